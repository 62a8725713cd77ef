#pragma once
// The neighbours of start-up that sit above the app library: the device and log text tables,
// libcurl, the main window, the autostart run and the shutdown countdown.

#include "app/Startup.h"

class CTorvelApp;

class CAppStartupServices : public IStartupServices
{
public:
    explicit CAppStartupServices(CTorvelApp& app) : m_App(app) {}

    void InitTextTables() override;
    bool HasCurlSsl() override;
    bool CheckOldFormat(const wxString& basisordner, bool bSilent) override;
    bool OpenMainWindow() override;
    int ExecuteAutostart(const TCfgTorvel& cfg, bool bConsole, const wxArrayString* pAltKunden) override;
    bool ShowShutdownCountdown() override;

private:
    CTorvelApp& m_App;
};
