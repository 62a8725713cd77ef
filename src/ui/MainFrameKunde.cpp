// The main window's customer commands of the "Datei" menu, and what the customer session asks
// of the window: the busy cursor and the dialog that chooses another customer.

#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/ComponentsGui.h"
#include "app/ConfigTorvel.h"
#include "customer/KundenAdminDlg.h"
#include "customer/KundenDlg.h"
#include "ui/MainPage.h"
#include "ui/setup/SetupDlg.h"

void CMainFrame::SetBusy(bool bBusy)
{
    if (bBusy)
        m_pKundeBusy = std::make_unique<CBusyCursor>(true, DlgParent());
    else
        m_pKundeBusy.reset();
}

bool CMainFrame::ChooseKunde(const wxString& datenpfad, const wxString& current, wxString& chosen)
{
    CKundenOpenDlg dlg(DlgParent(), datenpfad, current);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    chosen = dlg.GetKunde();
    return true;
}

bool CMainFrame::IsKundeWriteable() const
{
    return m_Kunde.IsWriteable();
}

bool CMainFrame::OpenKunde(const wxString& name, bool bAskOther)
{
    TCfgTorvel& cfg = App().m_CfgTorvel;
    if (m_Kunde.Open(cfg.Basisordner, name, bAskOther) != EKundeOpen::Opened)
        return false;
    cfg.KundenVerwaltung.Aktuell = m_Kunde.GetKunde();
    return true;
}

void CMainFrame::StoreCfgKundeOf(wxWindow* pPage)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(pPage)))
        frame->StoreCfgKunde();
}

bool CMainFrame::StoreCfgKunde()
{
    return GoesOn(m_Kunde.Store());
}

void CMainFrame::OnKundeOpen(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    if (!StoreCfgKunde())
        return;
    CKundenOpenDlg dlg(this, App().m_CfgTorvel.Basisordner, GetKunde());
    if (dlg.ShowModal() != wxID_OK || dlg.GetKunde() == GetKunde())
        return;
    if (OpenKunde(dlg.GetKunde(), false))
        RefreshControls(REFRESH_KUNDE);
}

void CMainFrame::OnKundeNeu(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    if (!StoreCfgKunde())
        return;
    TKundenVerwaltung& verw = App().m_CfgTorvel.KundenVerwaltung;
    CKundenAddDlg dlg(this, App().m_CfgTorvel.Basisordner, verw);
    if (dlg.ShowModal() != wxID_OK)
        return;
    const TKundenVerwaltung neu = dlg.GetKundenVerw();
    if (m_Kunde.OpenNew(App().m_CfgTorvel.Basisordner, neu.Aktuell, neu.bCopySetup, neu.CopyKunde) !=
        EKundeOpen::Opened) {
        // The dialog's choices are kept for next time.
        verw.bCopySetup = neu.bCopySetup;
        verw.CopyKunde = neu.CopyKunde;
        return;
    }
    verw = neu;
    RefreshControls(REFRESH_KUNDE);
    if (RunSetupDlg())
        RefreshControls(REFRESH_SETUP);
}

void CMainFrame::OnKundenVerw(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    TKundenVerwaltung verw = App().m_CfgTorvel.KundenVerwaltung;
    TAutostartCfgData autostart = App().m_CfgTorvel.AutostartCfgData;
    {
        CKundenAdminDlg dlg(this, App().m_CfgTorvel.Basisordner, verw, autostart);
        dlg.ShowModal();
    }
    App().m_CfgTorvel.KundenVerwaltung = verw;
    App().m_CfgTorvel.AutostartCfgData = autostart;
}

bool CMainFrame::RunSetupDlg()
{
    // The wizard edits copies; the customer takes them only from a finished run.
    CConfigKunde& cfg = GetCfgKunde();
    CSetupDlg dlg(this, cfg.SetupData, cfg.BezData);
    // The wizard stays open to a read-only customer, but not its write to the logger.
    dlg.AllowLoggerWrite(IsKundeWriteable());
    if (!dlg.RunWizard())
        return false;
    cfg.SetSetupData(dlg.m_SetupData);
    cfg.BezData = dlg.m_Bez;
    // Stored at once, not only when the window closes: a crash must not lose the new setup,
    // and an autostart run started meanwhile must read it. A store the user cancelled keeps
    // the setup in memory for the next one.
    StoreCfgKunde();
    return true;
}

void CMainFrame::OnSetup(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    if (RunSetupDlg())
        RefreshControls(REFRESH_SETUP);
}

bool CMainFrame::ChangeDatenpfad(const wxString& path)
{
    TCfgTorvel& cfg = App().m_CfgTorvel;
    if (m_Kunde.ChangeDatenpfad(path) != EKundeOpen::Opened)
        return false;
    cfg.Basisordner = path;
    cfg.KundenVerwaltung.Aktuell = m_Kunde.GetKunde();
    return true;
}
