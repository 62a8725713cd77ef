#pragma once
// The program's start-up after the command line was parsed: language and message catalog, the
// translated text tables, the SSL check, the program settings with the data folder, the
// web-portal access data, the old-format check, and then the main window or one autostart run.
//
// Every message goes through the message seam and only in window mode (run mode 0); in an
// autostart the same situations either pass silently or end start-up. The neighbours that sit
// above this library (main window, autostart, shutdown countdown, text tables of the device
// and log libraries, libcurl) are reached through IStartupServices, so tests can drive the
// whole sequence with a message recorder.

#include "app/AppData.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// Exit statuses of the process. 0 when the main window closed normally or an autostart was
// carried out without failure or skipped by its settings; one status per way start-up ends
// early or an autostart went wrong.
enum EExitStatus {
    ExitOk = 0,
    ExitToolkit = 1,     // the toolkit could not start (in window form: no display)
    ExitCmdLine = 2,     // the command line could not be parsed
    ExitCombination = 3, // invalid or incomplete combination of options
    ExitSsl = 4,         // libcurl without SSL support
    ExitSettings = 5,    // program settings of a newer format not discarded, or unknown error
    ExitDataFolder = 6,  // data folder unusable and none chosen
    ExitOldFormat = 7,   // old-format log data left unconverted
    ExitCustomer = 8,    // the customer to open could not be opened
    ExitAutostartFailed = 9,    // the autostart ran; customers failed (listed in its protocol)
    ExitAutostartProtocol = 10, // the autostart ran; its protocol could not be written
    ExitPowerOffRefused = 11,   // the autostart ran well; the system refused the power-off
};

class IStartupServices
{
public:
    virtual ~IStartupServices() = default;
    // Builds the translated unit, state, scale and note-category texts.
    virtual void InitTextTables() = 0;
    // Whether libcurl reports SSL support.
    virtual bool HasCurlSsl() = 0;
    // Checks for old-format log data below basisordner and converts it; false when start-up
    // must end (data left unconverted).
    virtual bool CheckOldFormat(const wxString& basisordner, bool bSilent) = 0;
    // Creates the main window and shows it; false when the customer could not be opened (the
    // window object is gone again then).
    virtual bool OpenMainWindow() = 0;
    // One unattended autostart run. pAltKunden is null when no customer list was given.
    // ExitOk, ExitAutostartFailed or ExitAutostartProtocol.
    virtual int ExecuteAutostart(const TCfgTorvel& cfg, bool bConsole, const wxArrayString* pAltKunden) = 0;
    // The modal shutdown countdown after an autostart run. False when the power-off was
    // requested and the system refused it (the reason is reported on standard error).
    virtual bool ShowShutdownCountdown() = 0;
};

class CStartup
{
public:
    // exeDir: the executable's folder, where the catalog search starts.
    CStartup(TAppData& data, IStartupServices& services, const wxString& exeDir);
    virtual ~CStartup() = default;
    CStartup(const CStartup&) = delete;
    CStartup& operator=(const CStartup&) = delete;

    // Runs the start-up from the language on. True when the main window is open and the event
    // loop may start; otherwise GetExitStatus tells why the process ends.
    bool Run();
    int GetExitStatus() const { return m_ExitStatus; }

    // Language and message catalog. True when the catalog of the chosen language was added.
    bool LoadLanguage();
    // "Torvel.xml"; false when the program must end.
    bool LoadCfgTorvel();
    // The data folder; false when the program must end.
    bool CheckDatenpfad();
    // "TorvelWpA.cfg"; never ends the program.
    void LoadCfgPortal();

    // Folders searched for message catalogs: "res" beside the executable, and "res" beside a
    // folder named "build" three levels above the executable's folder.
    static wxArrayString GetCatalogDirs(const wxString& exeDir);

protected:
    // The two loaders whose results start-up turns into messages; tests replace them to reach
    // every result.
    virtual int LoadCfgTorvelFile(const wxString& file) { return m_Data.m_CfgTorvel.Load(file); }
    virtual int LoadCfgPortalFile(const wxString& file) { return m_Data.m_CfgPortal.Load(file); }

private:
    bool IsWindowMode() const { return m_Data.m_RunMode == 0; }
    bool End(int status);
    bool RunAutostart();

    TAppData& m_Data;
    IStartupServices& m_Services;
    wxString m_ExeDir;
    int m_ExitStatus = ExitOk;
};
