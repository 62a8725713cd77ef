#pragma once
// The folder that holds the program's own configuration files (Lang.xml, Torvel.xml,
// TorvelWpA.cfg, Window.xml, the web portal's cookie file).
//
// A file or folder named "UseLocalCfg.ini" beside the executable keeps the configuration there
// (portable use). Otherwise it lies in the user's configuration area: "~/.Vendrik/Torvel" when
// that folder already exists (the older layout), else "Vendrik/Torvel" in the XDG configuration
// folder when that exists, else "~/.Vendrik/Torvel" again.

#include <wx/string.h>

// Chooses the standard-paths file layout once per process, before any configuration file is
// read. The layout in force must still be the classic one (asserted).
void InitStandardPathsFileLayout();

// The configuration folder, full path without a trailing separator. Evaluated anew on every
// call; creates the vendor and program folders (one level each, mode 0777 less the umask) when
// they are missing. A failed creation is not reported: the path is returned anyway.
wxString GetCfgPath();

// The same rules for an executable in exeDir (tests use their own folder).
wxString GetCfgPathFor(const wxString& exeDir);

// The folder of the running executable, without a trailing separator.
wxString GetExecutableDir();
