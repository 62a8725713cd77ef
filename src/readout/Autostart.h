#pragma once
// The unattended autostart run, started once by the program's start-up in the autostart run
// modes, before any main window exists.

#include <wx/arrstr.h>

struct TCfgTorvel;

// Performs one autostart run with the data folder and autostart settings of cfg. bConsole
// selects the console runner (no window at all); otherwise the settings choose between the
// background runner and the runner in a modal status dialog. pAltKunden (may be null) replaces
// the configured customers. Failures of the run end up in its protocol, not with the caller.
// The runners come with the read-out; until then the run reads nothing out and writes no
// protocol.
void ExecuteAutostart(const TCfgTorvel& cfg, bool bConsole, const wxArrayString* pAltKunden);
