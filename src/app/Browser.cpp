#include "app/Browser.h"

#include <wx/utils.h>

#include <utility>

namespace {

TLaunchBrowserHook g_LaunchBrowserHook;

} // namespace

bool LaunchBrowser(const wxString& url)
{
    if (g_LaunchBrowserHook)
        return g_LaunchBrowserHook(url);
    return wxLaunchDefaultBrowser(url);
}

void SetLaunchBrowserHook(TLaunchBrowserHook hook)
{
    g_LaunchBrowserHook = std::move(hook);
}
