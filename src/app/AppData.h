#pragma once
// The state the application object keeps for the whole run: the program's settings files and
// what the command line asked for. The application object registers its instance, so code in
// the libraries below it reaches the settings without the application class.

#include "app/ConfigLang.h"
#include "app/ConfigPortal.h"
#include "app/ConfigTorvel.h"

#include <wx/arrstr.h>
#include <wx/string.h>

struct TAppData
{
    TCfgLang m_CfgLang;        // language of the user interface
    TCfgPortal m_CfgPortal;    // web-portal user name and password
    TCfgTorvel m_CfgTorvel;    // program settings: data folder, customers, autostart, colours
    int m_RunMode = 0;         // 0 window, 1 standard autostart ("auto-qk"), 2 autostart ("auto")
    wxArrayString m_AltKunden; // customers of "customers", unsorted; "" is the own data
    bool m_bConsole = false;   // "console": no window at all
    bool m_bOpenKunde = false; // "open" given
    wxString m_OpenKunde;      // the customer named by "open"
};

// The registered instance; null when none is registered (tests register their own).
TAppData* GetAppData();
void SetAppData(TAppData* data);
