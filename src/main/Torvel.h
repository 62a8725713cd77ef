#pragma once
// The one application object. It owns the program settings, the language, the web-portal
// access data and the parsed command line (TAppData), and in window mode the main window.
//
// Start-up runs the command line, language and catalog, settings and data folder, and then
// either opens the main window (OnInit returns true, the event loop runs) or performs exactly
// one autostart run and returns false, which ends the process. With "console" the toolkit
// starts in its console form and needs no display.

#include "app/AppData.h"

#include <wx/app.h>
#include <wx/intl.h>

class CMainFrame;

class CTorvelApp : public wxApp, public TAppData
{
public:
    CTorvelApp();
    ~CTorvelApp() override;

    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;
    void CleanUp() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnCmdLineHelp(wxCmdLineParser& parser) override;
    bool OnCmdLineError(wxCmdLineParser& parser) override;

    // "Torvel.xml" into m_CfgTorvel; false means the program must end.
    bool LoadCfgTorvel();
    // "TorvelWpA.cfg" into m_CfgPortal; never ends the program.
    void LoadCfgPortal();

    static void InitStandardPathsFileLayout();
    static wxString GetCfgPath();

    wxLocale m_Locale;
    CMainFrame* m_pMainFrame = nullptr;
    bool m_bLogWasEnabled;

protected:
    wxAppTraits* CreateTraits() override;
};

wxDECLARE_APP(CTorvelApp);

// The status the process ends with when the toolkit's entry returned -1 (start-up ended
// early, or the toolkit could not start). See EExitStatus in app/Startup.h.
int GetTorvelExitStatus();
