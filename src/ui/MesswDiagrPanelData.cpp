// The measured-value page's data side: refresh flags, profiles, graphs, loading days, notes
// and printing.

#include "ui/MesswDiagrPanel.h"

#include "app/ConfigTorvel.h"
#include "app/ConfigWindow.h"
#include "app/IndexItemContainer.h"
#include "app/MsgSeam.h"
#include "customer/ConfigKunde.h"
#include "diagram/MesswDiagrCanvas.h"
#include "diagram/MesswDiagrPrintout.h"
#include "diagram/MesswTageLoader.h"
#include "diagram/ProfilDlg.h"
#include "logfile/KundeDirs.h"
#include "ui/MainFrame.h"
#include "ui/notes/NotizenDsplPanel.h"
#include "ui/notes/NotizenListCtrl.h"
#include "ui/PagePrint.h"

#include <wx/choice.h>
#include <wx/intl.h>

// Start and customer flags win over setup and data, while notes stay independent. For example,
// REFRESH_KUNDE | REFRESH_DATEN gives bInit only, and REFRESH_SETUP | REFRESH_NOTIZEN gives bSetup
// and bNotizen.
TMesswRefreshPlan TMesswRefreshPlan::FromFlags(int flags)
{
    TMesswRefreshPlan plan;
    plan.bInit = (flags & (REFRESH_START | REFRESH_KUNDE)) != 0;
    // A new start rebuilds devices, graphs, log file list and days anyway.
    plan.bSetup = !plan.bInit && (flags & REFRESH_SETUP) != 0;
    plan.bDaten = !plan.bInit && (flags & REFRESH_DATEN) != 0;
    plan.bNotizen = (flags & REFRESH_NOTIZEN) != 0;
    return plan;
}

// With no flags pending, the page does nothing. Otherwise the flags are turned into a plan and the
// steps run in a fixed order: init, setup, data, notes.
void CMesswDiagrPanel::DoRefresh()
{
    if (m_RefreshFlags == 0)
        return;
    const TMesswRefreshPlan plan = TMesswRefreshPlan::FromFlags(m_RefreshFlags);
    // The flags are cleared before the steps run, so any flag set while they run stays pending for
    // the next refresh.
    m_RefreshFlags = 0;
    CMesswDiagrView& view = m_pCanvas->View();
    // The device list is rebuilt before InitDiagr because CreateGraphsData picks the graphs from
    // m_DevList.
    if (plan.bInit) {
        m_DevList.CreateFromSetup(m_pCfgKunde->SetupData);
        UpdateProfilChoice();
        InitDiagr();
    }
    // Flags gather while the page is not shown: each pending change is taken in, the setup
    // first, so the new data are loaded into the new graphs.
    if (plan.bSetup) {
        m_DevList.CreateFromSetup(m_pCfgKunde->SetupData);
        CreateGraphsData();
        view.RefreshDiagr(3);
    }
    if (plan.bDaten) {
        UpdateLogFileList();
        view.RefreshDiagr(1);
    }
    if (plan.bNotizen) {
        // The panel is refilled first because UpdateCanvasNotizen reads the times and the
        // selection from the panel's list.
        m_pNotizenPanel->UpdateNotizen();
        UpdateCanvasNotizen();
        view.RefreshDiagr(4);
    }
    // Only nonzero flags reach this line; flags that map to none of the four steps trip the
    // assert.
    wxASSERT_MSG(plan.bInit || plan.bSetup || plan.bDaten || plan.bNotizen, "Assert failure");
}

// The log file list is set before the first refresh so the canvas can ask for days. The caller
// must already have built m_DevList.
void CMesswDiagrPanel::InitDiagr()
{
    SetProfilToCanvas();
    UpdateLogFileList();
    CreateGraphsData();
    m_pCanvas->View().RefreshDiagr(0);
}

// The log file list is kept and only the graphs are rebuilt. bResetY chooses between the two
// refresh modes.
void CMesswDiagrPanel::ChangeProfil(bool bResetY)
{
    SetProfilToCanvas();
    CreateGraphsData();
    m_pCanvas->View().RefreshDiagr(bResetY ? 2 : 3);
}

// The title and the standard Y range come from the customer's current display profile.
void CMesswDiagrPanel::SetProfilToCanvas()
{
    const TProfil& profil = m_pCfgKunde->MesswProfile.GetAktuellProfil();
    m_pCanvas->SetTitel(profil.DiagrTitel);
    m_pCanvas->View().SetStandardRangeY(profil.YStdMin, profil.YStdMax);
}

// ChooseGraphs gives the analog and digital counts that size the new graph data. FillGraphsData
// then fills it from the same selection, the devices, the setup data and BezData.
void CMesswDiagrPanel::CreateGraphsData()
{
    const TGraphAuswahl auswahl = ChooseGraphs(m_pCfgKunde->MesswProfile.GetAktuellProfil(), m_DevList);
    TGraphsData* data = m_pCanvas->View().NewGraphsData(auswahl.AnzAnalog(), auswahl.AnzDigital());
    FillGraphsData(*data, auswahl, m_DevList, m_pCfgKunde->SetupData, m_pCfgKunde->BezData);
}

// The file list and the day loader both use this directory, so they read the same files.
wxString CMesswDiagrPanel::KundeLogXDir() const
{
    return GetKundeLogXDir(m_pCfgTorvel->Basisordner, m_pCfgTorvel->KundenVerwaltung.Aktuell);
}

void CMesswDiagrPanel::UpdateLogFileList()
{
    m_LogFileList.Set(KundeLogXDir(), nullptr, nullptr);
}

// The list is refilled from the profile names and the current profile is selected if it is found.
// The choice is disabled when IsNurDefault reports true.
void CMesswDiagrPanel::UpdateProfilChoice()
{
    const TMesswDiagrProfilData& profile = m_pCfgKunde->MesswProfile;
    TIndexItemContainer items(m_pProfilChoice);
    items.Clear();
    items.Append(profile.GetProfilNamen());
    const int pos = items.Position(profile.GetAktuell());
    if (pos >= 0)
        m_pProfilChoice->SetSelection(pos);
    m_pProfilChoice->Enable(!profile.IsNurDefault());
}

void CMesswDiagrPanel::OnChoiceProfil(wxCommandEvent&)
{
    const int sel = m_pProfilChoice->GetSelection();
    // When nothing is selected, nothing changes.
    if (sel == wxNOT_FOUND)
        return;
    // The choice sorts the names; the item's key is the profile's index.
    m_pCfgKunde->MesswProfile.SetAktuell(TIndexItemContainer(m_pProfilChoice).GetKey(sel));
    // A profile picked from the choice starts at its own Y range.
    ChangeProfil(true);
}

void CMesswDiagrPanel::OnProfileVerwalten(wxCommandEvent&)
{
    // The old name is read before the dialog runs, because the choice is refilled afterwards and
    // the two names are compared.
    const wxString altName = m_pProfilChoice->GetStringSelection();
    TMesswDiagrProfilData profile = m_pCfgKunde->MesswProfile;
    TCustomColors farben = m_pCfgTorvel->CustomColors;
    // The dialog works on the copies; they replace the customer's profiles and the user colours
    // only when it ends with OK.
    if (!RunProfilDlg(this, m_pCfgKunde->SetupData, m_DevList, m_pCfgKunde->BezData, profile, farben,
                      m_pCfgWindow ? &m_pCfgWindow->ProfilDlg : nullptr))
        return;
    m_pCfgKunde->MesswProfile = profile;
    m_pCfgTorvel->CustomColors = farben;
    // The changed profiles are stored before the choice is refilled from them.
    CMainFrame::StoreCfgKundeOf(this);
    UpdateProfilChoice();
    // Another profile starts at its own Y range; the same one keeps the user's zoom.
    ChangeProfil(m_pProfilChoice->GetStringSelection() != altName);
}

// The day loading is handed on together with the customer's log directory and the current file
// list.
void CMesswDiagrPanel::LoadMesswTage(TGraphsData& data, const TDatum& first, int n, int minDist, bool discard)
{
    ::LoadMesswTage(data, KundeLogXDir(), m_LogFileList, first, n, minDist, discard);
}

TDatum CMesswDiagrPanel::GetFirstLogTag()
{
    // If there are no log files, the result is a default TDatum.
    return m_LogFileList.GetCount() > 0 ? m_LogFileList[0].GetDatum() : TDatum();
}

TDatum CMesswDiagrPanel::GetLastLogTag()
{
    const int n = m_LogFileList.GetCount();
    // For n files the last one is at n - 1. If there are no files, the result is a default TDatum.
    return n > 0 ? m_LogFileList[n - 1].GetDatum() : TDatum();
}

TDatum CMesswDiagrPanel::GetPreLogTag(const TDatum& datum)
{
    // FindPreDay is only called on a non-empty list. An empty list or a negative index gives a
    // default TDatum.
    const int i = m_LogFileList.GetCount() > 0 ? m_LogFileList.FindPreDay(datum) : -1;
    return i >= 0 ? m_LogFileList[i].GetDatum() : TDatum();
}

TDatum CMesswDiagrPanel::GetNxtLogTag(const TDatum& datum)
{
    // This works like GetPreLogTag, using FindNxtDay.
    const int i = m_LogFileList.GetCount() > 0 ? m_LogFileList.FindNxtDay(datum) : -1;
    return i >= 0 ? m_LogFileList[i].GetDatum() : TDatum();
}

TDatum CMesswDiagrPanel::GetHeute()
{
    return TDatum(wxDateTime::Today());
}

void CMesswDiagrPanel::SetNotizenZeitraum(const TDatum& von, const TDatum& bis)
{
    // The panel's period decides which notes its list holds, so the canvas markers are rebuilt
    // right after it changes.
    m_pNotizenPanel->SetZeitraum(von, bis);
    UpdateCanvasNotizen();
}

void CMesswDiagrPanel::UpdateCanvasNotizen()
{
    // While the notes panel is hidden, the vector stays empty and the canvas shows no note
    // markers.
    std::vector<TDatumUhrzeit> zeitp;
    if (IsNotizenShown()) {
        const CNotizenListCtrl* list = m_pNotizenPanel->GetList();
        // The list shows the newest first; the canvas counts from the oldest.
        for (long pos = list->GetAnzNotizen() - 1; pos >= 0; --pos) {
            const int index = list->NoteIndexOfItemPos(pos);
            // Indices outside the note store are skipped. For example, list positions 0, 1 and 2
            // (newest first) become canvas entries 2, 1 and 0.
            if (index >= 0 && static_cast<unsigned>(index) < m_pNotizen->GetAnzNotizen())
                zeitp.push_back(m_pNotizen->GetNotiz(static_cast<unsigned>(index)).m_Zeitp);
        }
    }
    m_pCanvas->View().SetNotizZeitp(zeitp);
    UpdateCanvasNotizSel();
}

void CMesswDiagrPanel::UpdateCanvasNotizSel()
{
    const CNotizenListCtrl* list = m_pNotizenPanel->GetList();
    const long n = list->GetAnzNotizen();
    const long s = IsNotizenShown() ? list->GetFirstSelected() : -1;
    // The list position is mapped to the canvas order. With n = 3, a selection at position 0 (the
    // newest note) becomes canvas index 2. A hidden panel or no selection gives -1.
    m_pCanvas->View().SetNotizSel(s >= 0 && s < n ? static_cast<int>(n - 1 - s) : -1);
}

void CMesswDiagrPanel::ShowNotizAddDlg(const TDatumUhrzeit& zeitp)
{
    // The page sits in the main window's notebook; elsewhere there is no one to add notes.
    if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)))
        frame->ShowNotizAddDlg(zeitp);
}

void CMesswDiagrPanel::Print(wxPrintDialogData& printData)
{
    CMesswDiagrPrintout printout(m_pCanvas, wxString::Format("%s - %s", "Torvel", _("Messwertdiagramm")));
    // Only an Error result shows a message; a cancelled print ends silently.
    if (RunPagePrint(this, printout, printData) == EPrintResult::Error)
        MsgBox("1.067", _("Fehler beim Drucken."), wxOK | wxICON_EXCLAMATION, this);
}
