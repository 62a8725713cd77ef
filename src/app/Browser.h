#pragma once
// Opens an address in the desktop's default browser, or a file in the desktop's default
// application for its type. Every place that starts either goes through here, so a test can put
// a recorder in its place and never starts a real program.

#include <wx/string.h>

#include <functional>

// Gets the address and says whether a browser was started.
using TLaunchBrowserHook = std::function<bool(const wxString& url)>;

// Starts the default browser with `url`, or calls the hook when one is set. False when nothing
// could be started.
bool LaunchBrowser(const wxString& url);

// Replaces the launch for the whole process (tests); an empty hook restores the real one.
void SetLaunchBrowserHook(TLaunchBrowserHook hook);

// Gets the file's full path and says whether a program was started for it.
using TLaunchFileHook = std::function<bool(const wxString& path)>;

// Opens the file in the desktop's default application for its type, or calls the hook when
// one is set. False when nothing could be started.
bool LaunchDefaultApp(const wxString& path);

// Replaces that launch for the whole process (tests); an empty hook restores the real one.
void SetLaunchFileHook(TLaunchFileHook hook);
