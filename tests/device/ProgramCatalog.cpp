/*
 * Keeps a language catalog loaded for a scope and rebuilds the device text tables on entering and
 * leaving it.
 */
#include "ProgramCatalog.h"

#include "device/Einheit.h"
#include "device/Messwerte.h"

void RebuildDeviceTexts()
{
    InitLogDataTxt();
    InitSkalTxt();
}

TProgramCatalog::TProgramCatalog(const wxString& lang)
{
    m_Catalog.emplace(lang);
    RebuildDeviceTexts();
}

TProgramCatalog::~TProgramCatalog()
{
    m_Catalog.reset();
    RebuildDeviceTexts();
}
