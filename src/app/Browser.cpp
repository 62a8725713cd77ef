/*
 * Sends browser and file launches to a process-wide hook when one is set, else to the toolkit's
 * default launchers. The setters replace the hook, and an empty hook makes the next launch real
 * again.
 */
#include "app/Browser.h"

#include <wx/utils.h>

#include <utility>

namespace {

TLaunchBrowserHook g_LaunchBrowserHook;
TLaunchFileHook g_LaunchFileHook;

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

bool LaunchDefaultApp(const wxString& path)
{
    if (g_LaunchFileHook)
        return g_LaunchFileHook(path);
    return wxLaunchDefaultApplication(path);
}

void SetLaunchFileHook(TLaunchFileHook hook)
{
    g_LaunchFileHook = std::move(hook);
}
