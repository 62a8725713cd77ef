// The main window's customer: opening it (lock, Setup.xml, Notes.log), storing it, and the
// customer commands of the "Datei" menu.

#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "app/ComponentsGui.h"
#include "app/ConfigTorvel.h"
#include "app/DatumUhrzeit.h"
#include "app/DirCheck.h"
#include "app/MsgSeam.h"
#include "customer/KundenAdminDlg.h"
#include "customer/KundenDlg.h"
#include "customer/LckKunde.h"
#include "logfile/KundeDirs.h"
#include "ui/MainPage.h"
#include "ui/SetupDlg.h"

#include <wx/datetime.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <string>

namespace {

wxString KundeFile(const wxString& datenpfad, const wxString& kunde, const wxString& name)
{
    const wxString dir = GetKundeDir(datenpfad, kunde);
    // A name that cannot be a folder has no files; the loaders then report the file missing.
    if (dir.empty())
        return wxString();
    return wxFileName(dir, name).GetFullPath();
}

// The question of 1.010 and 1.154 after a file of a newer format met at start-up.
wxString FrageAndererKunde()
{
    return _("Das Programm kann mit dem aktuell gewählten Kunden nicht weiter ausgeführt werden.\nMöchten Sie "
             "einen anderen Kunden auswählen?");
}

} // namespace

bool CMainFrame::IsKundeWriteable() const
{
    wxCHECK_MSG(m_pLckKunde, false, "m_pLckKunde");
    return m_pLckKunde->IsWriteable();
}

std::unique_ptr<CLckKunde> CMainFrame::LockKunde(const wxString& name)
{
    auto lock = std::make_unique<CLckKunde>();
    if (lock->Lock(App().m_CfgTorvel.Basisordner, name, false))
        return lock;
    if (lock->ShowMessageLockErr(DlgParent(), true))
        return lock; // read-only
    return nullptr;
}

void CMainFrame::SetLckKunde(std::unique_ptr<CLckKunde> lock)
{
    m_pLckKunde = std::move(lock);
}

bool CMainFrame::OpenKunde(const wxString& nameIn, bool bAskOther)
{
    wxString name = nameIn;
    for (;;) {
        CConfigKunde cfg;
        TNotizen notizen;
        std::unique_ptr<CLckKunde> lock = LockKunde(name);
        if (!lock)
            return false;
        int result = LoadKundeFileSetup(cfg, name, bAskOther);
        if (result == 0)
            result = LoadKundeFileNotes(notizen, name, bAskOther);
        if (result == 0) {
            App().m_CfgTorvel.KundenVerwaltung.Aktuell = name;
            m_CfgKunde = cfg;
            m_Notizen.Swap(notizen);
            SetLckKunde(std::move(lock));
            return true;
        }
        if (result != 2)
            return false;
        CKundenOpenDlg dlg(DlgParent(), App().m_CfgTorvel.Basisordner, name);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        // The tried customer's lock goes before the chosen one is locked: both may be the same
        // file, and a process's record locks on one file end together.
        lock.reset();
        name = dlg.GetKunde();
    }
}

int CMainFrame::LoadKundeFileSetup(CConfigKunde& cfg, const wxString& name, bool bAskOther)
{
    const wxString file = KundeFile(App().m_CfgTorvel.Basisordner, name, "Setup.xml");
    int load;
    {
        CBusyCursor busy(true, DlgParent());
        // A damaged file is copied to its backup by the loader itself.
        load = cfg.Load(file);
    }
    const wxString neuer = _("Das Format der Setupdatei wird nicht unterstützt.\nEine neuere Version von Torvel ist "
                             "dafür erforderlich!");
    switch (load) {
    case 0:
    case 1:
        return 0;
    case 2:
        MsgBox("1.008", _("Fehler beim Öffnen der Setupdatei.\nDie Einstellungen konnten nicht geladen werden."),
               wxOK | wxICON_EXCLAMATION, DlgParent());
        return 0;
    case 3:
        MsgBox("1.009", _("Fehlerhafte Setupdatei.\nDie Einstellungen konnten nicht geladen werden."),
               wxOK | wxICON_EXCLAMATION, DlgParent());
        return 0;
    case 4:
        if (bAskOther) {
            return MsgBox("1.010", neuer + "\n" + FrageAndererKunde(), wxYES_NO | wxICON_EXCLAMATION,
                          DlgParent()) == wxYES
                       ? 2
                       : 1;
        }
        MsgBox("1.011", neuer + "\n" + _("Der Ladevorgang wird abgebrochen."), wxOK | wxICON_EXCLAMATION,
               DlgParent());
        return 1;
    default:
        wxFAIL_MSG("unknown result of CConfigKunde::Load");
        MsgBox("1.012", _("Unbekannter Fehler."), wxOK | wxICON_EXCLAMATION, DlgParent());
        return 1;
    }
}

int CMainFrame::LoadKundeFileNotes(TNotizen& notes, const wxString& name, bool bAskOther)
{
    const wxString file = KundeFile(App().m_CfgTorvel.Basisordner, name, "Notes.log");
    int load;
    {
        CBusyCursor busy(true, DlgParent());
        load = file.empty() ? int(NOTIZEN_LOAD_FEHLT) : notes.Load(file);
    }
    const wxString neuer = _("Das Format der Notizendatei wird nicht unterstützt.\nEine neuere Version von Torvel ist "
                             "dafür erforderlich!");
    switch (load) {
    case NOTIZEN_LOAD_OK:
    case NOTIZEN_LOAD_FEHLT:
        return 0;
    case NOTIZEN_LOAD_NICHT_OFFEN:
        MsgBox("1.152",
               _("Fehler beim Öffnen der Notizendatei.") + "\n" + _("Die Notizen konnten nicht geladen werden."),
               wxOK | wxICON_EXCLAMATION, DlgParent());
        return 0;
    case NOTIZEN_LOAD_DEFEKT: {
        BackupCfgFile(file, TDatumUhrzeit(wxDateTime::Now()));
        const wxString detail = notes.GetAnzNotizen() == 0 ? _("Die Notizen konnten nicht geladen werden.")
                                                           : _("Die Notizen konnten nicht vollständig geladen werden.");
        MsgBox("1.153", _("Fehlerhafte Notizendatei.") + "\n" + detail, wxOK | wxICON_EXCLAMATION, DlgParent());
        return 0;
    }
    case NOTIZEN_LOAD_NEUER:
        if (bAskOther) {
            return MsgBox("1.154", neuer + "\n" + FrageAndererKunde(), wxYES_NO | wxICON_EXCLAMATION,
                          DlgParent()) == wxYES
                       ? 2
                       : 1;
        }
        MsgBox("1.155", neuer + "\n" + _("Der Ladevorgang wird abgebrochen."), wxOK | wxICON_EXCLAMATION,
               DlgParent());
        return 1;
    default:
        wxFAIL_MSG("unknown result of TNotizen::Load");
        MsgBox("1.156", _("Unbekannter Fehler."), wxOK | wxICON_EXCLAMATION, DlgParent());
        return 1;
    }
}

bool CMainFrame::StoreCfgKunde()
{
    wxCHECK_MSG(m_pLckKunde, true, "m_pLckKunde");
    return StoreWithLock(*m_pLckKunde, GetKunde());
}

bool CMainFrame::StoreWithLock(CLckKunde& lock, const wxString& name)
{
    if (!lock.IsWriteable())
        return true;
    bool bValid;
    {
        CBusyCursor busy(true, DlgParent());
        bValid = lock.Validate();
    }
    if (!bValid) {
        switch (lock.ShowMessageValidErr(DlgParent())) {
        case CLckKunde::VALID_NOSAVE: return true;
        case CLckKunde::VALID_CANCEL: return false;
        case CLckKunde::VALID_OVERWRITE: break;
        default: wxFAIL_MSG("unknown answer of ShowMessageValidErr"); return false;
        }
    }
    const bool bOk = StoreKundeFiles(name);
    // Only a file this program wrote itself becomes the new reference; a store that failed must
    // not take another user's change over as ours.
    if (m_bSetupWritten)
        lock.UpdateModificationTime();
    return bOk;
}

bool CMainFrame::StoreKundeFiles(const wxString& name)
{
    const wxString setup = KundeFile(App().m_CfgTorvel.Basisordner, name, "Setup.xml");
    const wxString notes = KundeFile(App().m_CfgTorvel.Basisordner, name, "Notes.log");
    CBusyCursor busy(true, DlgParent());
    m_bSetupWritten = !setup.empty() && m_CfgKunde.StoreAs(setup);
    if (!m_bSetupWritten) {
        busy.Stop();
        const int answer = MsgBox(
            "1.013",
            wxString::Format(
                _("Fehler beim Speichern der Einstellungen.\nDie Setupdatei \"%s\" konnte nicht geschrieben werden."),
                setup),
            wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION, DlgParent());
        if (answer != wxOK)
            return false;
        busy.Start();
    }
    if (m_Notizen.IsModified() && (notes.empty() || !m_Notizen.Save(notes))) {
        busy.Stop();
        const int answer = MsgBox("1.157",
                                  _("Fehler beim Speichern der Notizen.") + "\n" +
                                      wxString::Format(_("Die Datei \"%s\" konnte nicht geschrieben werden."), notes),
                                  wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION, DlgParent());
        return answer == wxOK;
    }
    return true;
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
    const wxString datenpfad = App().m_CfgTorvel.Basisordner;
    CKundenAddDlg dlg(this, datenpfad, verw);
    if (dlg.ShowModal() != wxID_OK)
        return;
    const TKundenVerwaltung neu = dlg.GetKundenVerw();
    // When the new customer cannot be opened, the dialog's choices are kept for next time.
    auto keepChoices = [&verw, &neu] {
        verw.bCopySetup = neu.bCopySetup;
        verw.CopyKunde = neu.CopyKunde;
    };

    bool bOpened = false;
    if (neu.bCopySetup) {
        std::string bytes;
        const wxString quelle = KundeFile(datenpfad, neu.CopyKunde, "Setup.xml");
        const wxString ziel = KundeFile(datenpfad, neu.Aktuell, "Setup.xml");
        if (!quelle.empty() && !ziel.empty() && ReadWholeFile(quelle, bytes, kMaxCfgFileBytes) == EFileRead::Ok &&
            AtomicWriteFile(ziel, bytes)) {
            if (!OpenKunde(neu.Aktuell, false)) {
                keepChoices();
                return;
            }
            bOpened = true;
        } else {
            MsgBox("1.016",
                   _("Fehler beim Kopieren der Setupdatei.\nDie gewählten Einstellungen konnten nicht übernommen "
                     "werden."),
                   wxOK | wxICON_EXCLAMATION, this);
        }
    }
    if (!bOpened) {
        // The customer open now stays intact until the new one is locked and stored.
        CConfigKunde altCfg = m_CfgKunde;
        TNotizen altNotizen;
        altNotizen.Swap(m_Notizen);
        m_CfgKunde.Clear();
        // The new customer is locked before its first store, so its Setup.xml is written under
        // the same claim as every later store.
        std::unique_ptr<CLckKunde> lock = LockKunde(neu.Aktuell);
        if (!lock || !StoreWithLock(*lock, neu.Aktuell)) {
            m_CfgKunde = altCfg;
            m_Notizen.Swap(altNotizen);
            keepChoices();
            return;
        }
        SetLckKunde(std::move(lock));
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
    CSetupDlg dlg(this, m_CfgKunde.SetupData, m_CfgKunde.BezData);
    if (!dlg.RunWizard())
        return false;
    m_CfgKunde.SetSetupData(dlg.m_SetupData);
    m_CfgKunde.BezData = dlg.m_Bez;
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
    // The same folder again would lock the open customer's file a second time, and ending the
    // old claim would end the new one with it.
    if (wxFileName::DirName(path).SameAs(wxFileName::DirName(cfg.Basisordner)))
        return true;
    if (!StoreCfgKunde())
        return false;
    const wxString altPfad = cfg.Basisordner;
    const TKundenVerwaltung altVerw = cfg.KundenVerwaltung;
    cfg.Basisordner = path;
    const wxString dir = GetKundeDir(path, cfg.KundenVerwaltung.Aktuell);
    if (dir.empty() || !wxFileName::DirExists(dir))
        cfg.KundenVerwaltung.Aktuell.clear();
    if (!OpenKunde(cfg.KundenVerwaltung.Aktuell, false)) {
        cfg.Basisordner = altPfad;
        cfg.KundenVerwaltung = altVerw;
        return false;
    }
    return true;
}
