/*
 * Performs the start-up steps that need this application's own modules: the text tables, libcurl's
 * TLS support, the old-format check, the main frame, the autostart run mapped to an exit status,
 * and the power-off countdown. The only state is the application reference, whose main-frame
 * pointer is set and cleared here.
 */
#include "main/StartupServices.h"

#include "app/AppData.h"
#include "customer/LogFileOldConvertDlg.h"
#include "device/Einheit.h"
#include "device/Messwerte.h"
#include "logfile/Notizen.h"
#include "main/Torvel.h"
#include "readout/autostart/AsProtocolFile.h"
#include "readout/autostart/AutostartWithinDialog.h"
#include "readout/autostart/ShutdownDlg.h"
#include "ui/MainFrame.h"

#include <curl/curl.h>
#include <wx/filename.h>

#include <cstdio>

void CAppStartupServices::InitTextTables()
{
    InitLogDataTxt();
    InitSkalTxt();
    // The note category texts are translated only once, here, so the message catalog must already
    // be loaded.
    InitNotizKategorieTxt();
}

bool CAppStartupServices::HasCurlSsl()
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // curl_version_info may give null; SSL support is one bit in its feature mask.
    return info && (info->features & CURL_VERSION_SSL);
}

bool CAppStartupServices::CheckOldFormat(const wxString& basisordner, bool bSilent)
{
    // At start-up there is no window yet; an autostart cannot ask and ends instead.
    TLogFileOldConvert job(nullptr, basisordner, bSilent);
    return job.CheckAndConvert();
}

bool CAppStartupServices::OpenMainWindow()
{
    m_App.m_pMainFrame = new CMainFrame();
    // On a failed Init the frame is deleted and the pointer cleared, so the application never
    // keeps a half-built window.
    if (!m_App.m_pMainFrame->Init()) {
        delete m_App.m_pMainFrame;
        m_App.m_pMainFrame = nullptr;
        return false;
    }
    // The application's pointer goes with the window, whoever closes it.
    CMainFrame* frame = m_App.m_pMainFrame;
    CTorvelApp* app = &m_App;
    frame->Bind(wxEVT_DESTROY, [frame, app](wxWindowDestroyEvent& event) {
        event.Skip();
        // Both checks keep the handler from clearing the pointer on another window's destroy
        // event, or once the application already holds a newer frame.
        if (event.GetEventObject() == frame && app->m_pMainFrame == frame)
            app->m_pMainFrame = nullptr;
    });
    // Shown while frozen, so the first paint comes after Thaw.
    m_App.m_pMainFrame->Freeze();
    m_App.m_pMainFrame->Show();
    m_App.m_pMainFrame->Thaw();
    m_App.SetTopWindow(m_App.m_pMainFrame);
    return true;
}

int CAppStartupServices::ExecuteAutostart(const TCfgTorvel& cfg, bool bConsole,
                                          const wxArrayString* pAltKunden)
{
    // Only AutostartOk and AutostartKundenFailed return early; AutostartNoProtocol, and any other
    // value, gives ExitAutostartProtocol.
    switch (::ExecuteAutostart(cfg, bConsole, pAltKunden)) {
    case AutostartOk: return ExitOk;
    case AutostartKundenFailed: return ExitAutostartFailed;
    case AutostartNoProtocol: break;
    }
    return ExitAutostartProtocol;
}

bool CAppStartupServices::ShowShutdownCountdown()
{
    CShutdownDlg dlg(nullptr, 30);
    dlg.ShowModal();
    if (dlg.GetPowerOffError().empty())
        return true;
    // The countdown comes after the protocol was written: the refusal joins the run's block,
    // and standard error and the exit status tell a scheduler as well.
    std::fprintf(stderr, "%s\n", static_cast<const char*>(dlg.GetPowerOffError().utf8_str()));
    std::fflush(stderr);
    // Without application data, only standard error carries the refusal; a failed protocol save is
    // reported there too, and the result stays false.
    if (const TAppData* data = GetAppData()) {
        const wxString file = wxFileName(data->m_CfgTorvel.Basisordner, "Autostarts.txt").GetFullPath();
        CAsProtocolFile protocol(file);
        protocol.AppendToNewestBlock("  > " + dlg.GetPowerOffError());
        if (!protocol.Save()) {
            const wxString txt =
                wxString::Format(_("Das Autostart-Protokoll \"%s\" konnte nicht geschrieben werden."), file);
            std::fprintf(stderr, "%s\n", static_cast<const char*>(txt.utf8_str()));
        }
    }
    return false;
}
