/*
 * Builds the application object, which picks the console or the window form of the toolkit from
 * the --console option, parsed before the toolkit is set up. Start-up itself goes to CStartup with
 * CAppStartupServices; each early end stores its code in g_ExitStatus, which main reads after the
 * toolkit has ended. The constructor and destructor pair libcurl's global set-up, the
 * application-data pointer and the log switch.
 */
#include "main/Torvel.h"

#include "app/CfgPath.h"
#include "app/CmdLine.h"
#include "app/ComponentsGui.h"
#include "app/GuiMsgHandler.h"
#include "app/Startup.h"
#include "app/Utf8Locale.h"
#include "main/StartupServices.h"
#include "readout/ReadOutUiGui.h"
#include "ui/MainFrame.h"

#include <wx/apptrait.h>
#include <wx/cmdline.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <curl/curl.h>

#include <cstdio>

namespace {

// Set by every path that ends start-up early; read by main after the toolkit has ended.
int g_ExitStatus = ExitToolkit;

// Installed by OnInit only in the window form, and removed in OnExit.
CGuiMsgHandler g_GuiMsgHandler;
CReadOutUiGui g_ReadOutUi;

} // namespace

int GetTorvelExitStatus()
{
    return g_ExitStatus;
}

// The log state is saved before logging is switched off for the run, so the destructor can restore
// it.
CTorvelApp::CTorvelApp() : m_bLogWasEnabled(wxLog::IsEnabled())
{
    wxLog::EnableLogging(false);
    curl_global_init(CURL_GLOBAL_ALL);
    InitStandardPathsFileLayout();
    SetAppData(this);
}

CTorvelApp::~CTorvelApp()
{
    // Undone in the reverse order of the constructor.
    SetAppData(nullptr);
    curl_global_cleanup();
    wxLog::EnableLogging(m_bLogWasEnabled);
}

void CTorvelApp::InitStandardPathsFileLayout()
{
    ::InitStandardPathsFileLayout();
}

wxString CTorvelApp::GetCfgPath()
{
    return ::GetCfgPath();
}

bool CTorvelApp::Initialize(int& argc, wxChar** argv)
{
    // With arguments, a temporary initializer lets the parser run early to learn --console before
    // a base class is chosen; a parse error ends with ExitCmdLine.
    if (argc > 1) {
        wxInitializer init(argc, argv);
        if (!init.IsOk()) {
            std::fputs("Failed to initialize the wxWidgets library.\n", stderr);
            g_ExitStatus = ExitToolkit;
            return false;
        }
        wxCmdLineParser parser(argc, argv);
        FillCmdLineDesc(parser);
        if (parser.Parse(false) != 0) {
            g_ExitStatus = ExitCmdLine;
            return false;
        }
        m_bConsole = parser.Found("console");
    }

    // Anything before this point (the standard paths of the constructor, the parser's message
    // output) may have made the window form's traits; the console form needs its own.
    if (m_bConsole && m_traits) {
        // Deleting the stale traits makes CreateTraits build console traits.
        delete m_traits;
        m_traits = nullptr;
    }

    if (m_bConsole)
        return wxAppConsole::Initialize(argc, argv);
    if (!wxApp::Initialize(argc, argv)) {
        // The toolkit's own report goes to the log, which is off for the whole run.
        std::fputs("Failed to initialize the window toolkit (no display?).\n", stderr);
        g_ExitStatus = ExitToolkit;
        return false;
    }
    return true;
}

wxAppTraits* CTorvelApp::CreateTraits()
{
    if (m_bConsole)
        return wxAppConsole::CreateTraits();
    return wxApp::CreateTraits();
}

void CTorvelApp::CleanUp()
{
    if (m_bConsole)
        wxAppConsole::CleanUp();
    else
        wxApp::CleanUp();
}

bool CTorvelApp::OnInit()
{
    SetAppName("Torvel");
    wxStandardPaths::Get().UseAppInfo(wxStandardPaths::AppInfo_None);

    // wxApp::OnInit parses the command line; a false from there keeps ExitCombination unless
    // OnCmdLineError set ExitCmdLine.
    g_ExitStatus = ExitCombination;
    if (!wxApp::OnInit())
        return false;

    // Number and date formats of the C library follow the user's environment; no catalog yet.
    m_Locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
    KeepUtf8CType();

    if (!m_bConsole) {
        SetMsgHandler(&g_GuiMsgHandler);
        SetReadOutUi(&g_ReadOutUi);
        InstallGuiYield();
    }

    CAppStartupServices services(*this);
    CStartup startup(*this, services, GetExecutableDir());
    // Run's result is OnInit's: false ends the application without a main loop, with the status
    // read just before.
    const bool bWindow = startup.Run();
    g_ExitStatus = startup.GetExitStatus();
    return bWindow;
}

int CTorvelApp::OnExit()
{
    // Cleared before the base class ends, the reverse of OnInit.
    SetReadOutUi(nullptr);
    SetMsgHandler(nullptr);
    return wxApp::OnExit();
}

bool CTorvelApp::LoadCfgTorvel()
{
    CAppStartupServices services(*this);
    // A fresh CStartup for each call; nothing is kept between calls.
    return CStartup(*this, services, GetExecutableDir()).LoadCfgTorvel();
}

void CTorvelApp::LoadCfgPortal()
{
    CAppStartupServices services(*this);
    CStartup(*this, services, GetExecutableDir()).LoadCfgPortal();
}

void CTorvelApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    FillCmdLineDesc(parser);
}

bool CTorvelApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    TCmdLineOptions options;
    const ECmdLineCheck check = ApplyCmdLineRules(parser, options);
    m_RunMode = options.RunMode;
    m_AltKunden = options.AltKunden;
    m_bOpenKunde = options.bOpenKunde;
    m_OpenKunde = options.OpenKunde;
    // The options are stored even when the check fails; only Ok lets start-up continue.
    return check == ECmdLineCheck::Ok;
}

bool CTorvelApp::OnCmdLineHelp(wxCmdLineParser& parser)
{
    parser.Usage();
    return false;
}

bool CTorvelApp::OnCmdLineError(wxCmdLineParser&)
{
    g_ExitStatus = ExitCmdLine;
    return false;
}
