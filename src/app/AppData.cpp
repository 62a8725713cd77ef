/*
 * Keeps the registered TAppData pointer; SetAppData(nullptr) unregisters it.
 */
#include "app/AppData.h"

namespace {

TAppData* g_pAppData = nullptr;

} // namespace

TAppData* GetAppData()
{
    return g_pAppData;
}

void SetAppData(TAppData* data)
{
    g_pAppData = data;
}
