#pragma once
// Asking the system to power the computer off, the way a logged-in desktop user may: the
// service manager's "systemctl --no-ask-password poweroff", started directly with an argument
// vector (no shell) and waited for. The service manager answers at once; the power-off itself
// proceeds outside this program. Window-less.
//
// Only the shutdown countdown calls this, through its replaceable hook (ShutdownDlg.h), so no
// test can reach it; tests drive RunPowerOffCommand with harmless commands instead.

#include <wx/string.h>

#include <string>
#include <vector>

// The argument vector of the power-off request.
std::vector<std::string> GetPowerOffCommand();

// Starts argv[0] (looked up in PATH) with the arguments and waits for it. True when it ran and
// exited with status 0. Otherwise false and, when pErr is given, why: the command could not be
// started, or it refused with its exit status.
bool RunPowerOffCommand(const std::vector<std::string>& argv, wxString* pErr);

// RunPowerOffCommand with GetPowerOffCommand.
bool SystemPowerOff(wxString* pErr);
