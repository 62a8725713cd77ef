#pragma once
// Opens an address in the desktop's default browser. Every place that starts the browser goes
// through here, so a test can put a recorder in its place and never starts a real browser.

#include <wx/string.h>

#include <functional>

// Gets the address and says whether a browser was started.
using TLaunchBrowserHook = std::function<bool(const wxString& url)>;

// Starts the default browser with `url`, or calls the hook when one is set. False when nothing
// could be started.
bool LaunchBrowser(const wxString& url);

// Replaces the launch for the whole process (tests); an empty hook restores the real one.
void SetLaunchBrowserHook(TLaunchBrowserHook hook);
