/*
 * The statistics page puts a tool bar over a splitter that holds the statistics canvas above the
 * notes panel. On refresh flags, on profile changes and on navigation it rebuilds the device list,
 * the energy-value graphs and the log file list, then loads the statistics through LoadGraphsData
 * with a busy cursor and progress window. m_Nav holds the X range and the current date. The Goto
 * methods and the date dialog move it, and ShowAktDatum reloads and redraws. The calls have a
 * required order: build m_DevList before CreateGraphsData, and set the log file list and the
 * graphs before LoadStatData.
 */
#include "ui/StatDiagrPanel.h"

#include "app/AppData.h"
#include "app/ComponentsGui.h"
#include "app/ConfigTorvel.h"
#include "app/ConfigWindow.h"
#include "app/IndexItemContainer.h"
#include "app/MsgSeam.h"
#include "app/NamedTool.h"
#include "app/ToolBitmaps.h"
#include "customer/ConfigKunde.h"
#include "logfile/KundeDirs.h"
#include "logfile/Notizen.h"
#include "statistics/StatDataLoad.h"
#include "statistics/StatDiagrData.h"
#include "statistics/StatProfilDlg.h"
#include "ui/DatumDlg.h"
#include "ui/MainFrame.h"
#include "ui/PagePrint.h"
#include "ui/notes/NotizenDsplPanel.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <memory>

namespace {

// The busy cursor and the progress window of a statistics load.
class TStatLoadUi : public IStatLoadUi
{
public:
    // The progress counter is held by reference, so this object must not outlive it. LoadStatData
    // keeps it on the stack for a single load.
    TStatLoadUi(wxWindow* parent, int& anzProgress) : m_pParent(parent), m_AnzProgress(anzProgress) {}
    void StartBusy() override { m_Busy.Start(); }
    void StopBusy() override { m_Busy.Stop(); }
    void ShowProgress(int range) override
    {
        // Each call replaces any earlier progress window and increases the page's count of shown
        // progress windows.
        m_pProgress = std::make_unique<CProgressInfo>(wxString(), range, m_pParent);
        ++m_AnzProgress;
    }
    void SetProgress(int value) override
    {
        // Calls before ShowProgress or after HideProgress have no effect.
        if (m_pProgress)
            m_pProgress->SetProgress(value);
    }
    void HideProgress() override { m_pProgress.reset(); }

private:
    wxWindow* m_pParent;
    int& m_AnzProgress;
    CBusyCursor m_Busy{false};
    std::unique_ptr<CProgressInfo> m_pProgress;
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CStatDiagrPanel, wxPanel)
    EVT_CHOICE(ID_STAT_PROFIL_CHOICE, CStatDiagrPanel::OnChoiceProfil)
    EVT_TOOL(ID_STAT_PROFILE_VERW, CStatDiagrPanel::OnProfileVerwalten)
    EVT_TOOL(ID_STAT_RASTER, CStatDiagrPanel::OnToolRaster)
    EVT_TOOL(ID_STAT_NOTIZEN, CStatDiagrPanel::OnToolNotizen)
    EVT_CHOICE(ID_STAT_XRANGE_CHOICE, CStatDiagrPanel::OnChoiceRangeX)
    EVT_TOOL(ID_STAT_TAG_WAEHLEN, CStatDiagrPanel::OnTagWaehlen)
    EVT_TOOL(ID_STAT_VORHERIGER, CStatDiagrPanel::OnVorherigerZeitraum)
    EVT_TOOL(ID_STAT_NAECHSTER, CStatDiagrPanel::OnNaechsterZeitraum)
    EVT_TOOL(ID_STAT_AUTOSKAL_Y, CStatDiagrPanel::OnAutoskalierungY)
wxEND_EVENT_TABLE()
// clang-format on

CStatDiagrPanel::CStatDiagrPanel(wxWindow* parent, CConfigKunde* pConfig, TNotizen* pNotizen,
                                 TCfgTorvel* pCfgTorvel, TCfgWindow* pCfgWindow)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTAB_TRAVERSAL | wxWANTS_CHARS | wxBORDER_SUNKEN, "panel"),
      m_pConfig(pConfig), m_pNotizen(pNotizen), m_pCfgTorvel(pCfgTorvel), m_pCfgWindow(pCfgWindow)
{
    // The controls must exist before the X-range choice is set. Its positions (1 week, 1 month, 1
    // year, 10 years) stand for the navigator's X ranges, and GetXRangeEnum turns a position back
    // into a range.
    CreateControls();
    m_pXRangeChoice->SetSelection(m_Nav.GetXRange());
    UpdateToolRaster();
}

CStatDiagrPanel::~CStatDiagrPanel() = default;

wxToolBar* CStatDiagrPanel::CreateToolBar()
{
    auto* tb = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER, "toolbar");
    tb->AddControl(new wxStaticText(tb, wxID_STATIC, " " + _("Anzeigeprofil:")));
    // wxCB_SORT sorts the names, so a position is not a profile index; TIndexItemContainer keeps
    // each item's profile key. The width is 95 dialog units.
    m_pProfilChoice =
        new wxChoice(tb, ID_STAT_PROFIL_CHOICE, wxDefaultPosition,
                     wxSize(ConvertDialogToPixels(wxSize(95, 0)).GetWidth(), -1), 0, nullptr, wxCB_SORT);
    tb->AddControl(m_pProfilChoice);
    AddNamedTool(tb, ID_STAT_PROFILE_VERW, MakeToolBild(EToolBild::Profile), _("Profile verwalten") + "...");
    tb->AddSeparator();
    AddNamedTool(tb, ID_STAT_RASTER, MakeToolBild(EToolBild::Raster), _("Raster ein-/ausblenden"),
                 wxITEM_CHECK);
    AddNamedTool(tb, ID_STAT_NOTIZEN, MakeToolBild(EToolBild::Notizen), _("Notizen ein-/ausblenden"),
                 wxITEM_CHECK);
    tb->AddSeparator();
    m_pXRangeChoice = new wxChoice(tb, ID_STAT_XRANGE_CHOICE);
    // wxPLURAL picks the singular or plural form for the given count, here 1 or 10.
    m_pXRangeChoice->Append(wxString::Format(wxPLURAL("%d Woche", "%d Wochen", 1), 1));
    m_pXRangeChoice->Append(wxString::Format(wxPLURAL("%d Monat", "%d Monate", 1), 1));
    m_pXRangeChoice->Append(wxString::Format(wxPLURAL("%d Jahr", "%d Jahre", 1), 1));
    m_pXRangeChoice->Append(wxString::Format(wxPLURAL("%d Jahr", "%d Jahre", 10), 10));
    tb->AddControl(m_pXRangeChoice);
    AddNamedTool(tb, ID_STAT_TAG_WAEHLEN, MakeToolBild(EToolBild::TagWaehlen), _("Tag wählen") + "...");
    AddNamedTool(tb, ID_STAT_VORHERIGER, MakeToolBild(EToolBild::VorherigerTag), _("Vorheriger Zeitraum"));
    AddNamedTool(tb, ID_STAT_NAECHSTER, MakeToolBild(EToolBild::NaechsterTag), _("Nächster Zeitraum"));
    tb->AddSeparator();
    AddNamedTool(tb, ID_STAT_AUTOSKAL_Y, MakeToolBild(EToolBild::AutoY), _("Autoskalierung Y-Achse"));
    // Realize lays out the tools and must come after the last one is added.
    tb->Realize();
    return tb;
}

void CStatDiagrPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_pToolBar = CreateToolBar();
    sizer->Add(m_pToolBar, 0, wxEXPAND);
    const int h = ConvertDialogToPixels(wxSize(0, 15)).GetHeight();
    // A negative sash position counts from the bottom, so the notes pane gets 2.5 tool rows. For
    // example, h = 20 pixels gives -50, a notes pane 50 pixels high.
    m_SashPos = static_cast<int>(-2.5 * h);
    m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxSP_3DSASH | wxSP_BORDER | wxBORDER_NONE, "splitter");
    m_pSplitter->SetMinimumPaneSize(h);
    // With gravity 1.0, the canvas takes all of the growth when the page is resized.
    m_pSplitter->SetSashGravity(1.0);
    m_pCanvas = new CStatDiagrCanvas(m_pSplitter, this);
    m_pNotizenPanel = new CNotizenDsplPanel(m_pSplitter, m_pNotizen);
    // The splitter starts with the canvas only, because ShowNotizen returns early when the split
    // state already matches. The call below then does the split.
    m_pNotizenPanel->Hide();
    m_pSplitter->Initialize(m_pCanvas);
    sizer->Add(m_pSplitter, 1, wxEXPAND);
    ShowNotizen(true);
    sizer->Fit(this);
}

// ---- Refresh --------------------------------------------------------------------------------

void CStatDiagrPanel::DoRefresh()
{
    // The flags are cleared even when they turn out to be zero.
    const int flags = m_RefreshFlags;
    m_RefreshFlags = 0;
    if (flags == 0)
        return;
    // Any bit outside the five known refresh flags trips the assert.
    wxASSERT_MSG(
        (flags & ~(REFRESH_START | REFRESH_KUNDE | REFRESH_SETUP | REFRESH_DATEN | REFRESH_NOTIZEN)) == 0,
        "DoRefresh");
    if (flags & (REFRESH_START | REFRESH_KUNDE)) {
        m_DevList.CreateFromSetup(m_pConfig->SetupData);
        UpdateProfilChoice();
        InitDiagr();
    } else {
        // A setup change and new data together: new graphs over the new log-file list, loaded
        // once; the period may have moved, so the X axis and the notes follow as at the start.
        const bool bSetup = (flags & REFRESH_SETUP) != 0;
        const bool bDaten = (flags & REFRESH_DATEN) != 0;
        if (bSetup) {
            m_DevList.CreateFromSetup(m_pConfig->SetupData);
            CreateGraphsData();
        }
        if (bDaten) {
            UpdateLogFileList();
            SetDatumLastLogTag();
        }
        if (bSetup || bDaten) {
            LoadStatData();
            // Setup and data together use mode 0, setup alone uses 2, and data alone uses 3. For
            // example, REFRESH_DATEN alone reloads for the last log day and redraws with 3.
            m_pCanvas->RefreshDiagr(bSetup && bDaten ? 0 : bSetup ? 2 : 3);
        }
    }
    // Only the notes panel is refilled; the canvas is not redrawn for notes.
    if (flags & REFRESH_NOTIZEN)
        m_pNotizenPanel->UpdateNotizen();
}

// The list is refilled from the statistics profile names and selects the current profile's
// position. It is disabled when IsNurDefault reports true.
void CStatDiagrPanel::UpdateProfilChoice()
{
    const TStatDiagrProfilData& profile = m_pConfig->StatProfile;
    TIndexItemContainer items(m_pProfilChoice);
    items.Clear();
    items.Append(profile.GetProfilNamen());
    const int pos = items.Position(profile.GetAktuell());
    m_pProfilChoice->SetSelection(pos);
    m_pProfilChoice->Enable(!profile.IsNurDefault());
}

// The title and the diagram type are written straight into the canvas fields; nothing is redrawn
// here.
void CStatDiagrPanel::SetProfilToCanvas()
{
    const TStatProfil& profil = m_pConfig->StatProfile.GetAktuellProfil();
    m_pCanvas->m_Titel = profil.DiagrTitel;
    m_pCanvas->m_DiagrType = profil.GetDiagrType();
}

void CStatDiagrPanel::UpdateLogFileList()
{
    m_LogFileList.Set(GetKundeLogXDir(m_pCfgTorvel->Basisordner, m_pCfgTorvel->KundenVerwaltung.Aktuell),
                      nullptr, nullptr);
}

void CStatDiagrPanel::SetDatumLastLogTag()
{
    m_Nav.SetDatumLastLogTag(m_LogFileList);
}

void CStatDiagrPanel::CreateGraphsData()
{
    const TStatProfil& profil = m_pConfig->StatProfile.GetAktuellProfil();
    std::vector<const TStatProfilGraph*> usable;
    for (const TStatProfilGraph& g : profil.Graphs) {
        // A graph is kept only if its device index is inside the device list and its Mw is an
        // analog value that IsEnergiewert accepts for that device's log mode.
        if (g.Dev < 0 || g.Dev >= m_DevList.GetAnzDev())
            continue;
        const CDevice& dev = m_DevList[static_cast<unsigned>(g.Dev)];
        const int logMode = m_pConfig->SetupData.GetDevLogMode(g.Dev);
        if (g.Mw < 0 || g.Mw >= dev.GetAnzAnalog() || !dev.IsEnergiewert(g.Mw, logMode))
            continue;
        // At most eight graphs are kept, in profile order. For example, ten usable graphs leave
        // the last two out.
        if (usable.size() == 8)
            break;
        usable.push_back(&g);
    }
    TStatDiagrData* data = m_pCanvas->NewGraphsData(static_cast<int>(usable.size()));
    for (size_t k = 0; k < usable.size(); ++k) {
        const TStatProfilGraph& g = *usable[k];
        const CDevice& dev = m_DevList[static_cast<unsigned>(g.Dev)];
        TStatGraphAttr& attr = data->m_AttrPtrArr.Graph(static_cast<unsigned>(k));
        attr.m_Dev = g.Dev;
        attr.m_Mw = g.Mw;
        const wxString std = dev.GetStdBezAna(g.Mw, true, m_pConfig->SetupData.GetDevLogMode(g.Dev));
        // With more than one device, the standard name is prefixed with the 1-based device number:
        // device 0 gives "1/" followed by the name.
        attr.m_StdBez = m_DevList.GetAnzDev() > 1 ? wxString::Format("%d/", g.Dev + 1) + std : std;
        attr.m_Bez = m_pConfig->BezData.Dev(g.Dev).GetBezAnalog(g.Mw);
        attr.m_Col = g.Col;
        attr.m_bColOk = true;
    }
}

bool CStatDiagrPanel::IsKundeReadOnly() const
{
    // Without a main frame nobody holds a lock for us: never write the cache then.
    const auto* frame =
        dynamic_cast<const CMainFrame*>(wxGetTopLevelParent(const_cast<CStatDiagrPanel*>(this)));
    // The cache is written only when a main frame exists and reports the customer as writeable.
    return !frame || !frame->IsKundeWriteable();
}

void CStatDiagrPanel::LoadStatData()
{
    TStatDiagrData* data = m_pCanvas->GetData();
    // If there is no graph data yet, an empty set is made, so the loader always gets an attribute
    // array.
    if (!data)
        data = m_pCanvas->NewGraphsData(0);
    // The time points are built from the navigator's X range and current date before loading.
    TStatZeitpList* list = m_pCanvas->CreateZeitp(m_Nav.GetXRange(), m_Nav.GetAktDatum());
    TStatLoadUi ui(this, m_AnzProgress);
    TStatDataLoadParam param;
    param.pUi = &ui;
    param.bReadOnly = IsKundeReadOnly();
    param.pCfgTorvel = m_pCfgTorvel;
    param.pConfigKunde = m_pConfig;
    param.pLogFiles = &m_LogFileList;
    param.pDevList = &m_DevList;
    LoadGraphsData(param, data->m_AttrPtrArr, *list);
    // m_AnzLoad counts the completed load calls.
    ++m_AnzLoad;
}

void CStatDiagrPanel::InitDiagr()
{
    // The log file list must be set before SetDatumLastLogTag reads it. The graphs must exist
    // before LoadStatData fills them.
    SetProfilToCanvas();
    UpdateLogFileList();
    SetDatumLastLogTag();
    CreateGraphsData();
    LoadStatData();
    m_pCanvas->RefreshDiagr(0);
}

void CStatDiagrPanel::ChangeProfil(bool bOtherProfil)
{
    // The log file list, the current date and the X range are kept. Mode 1 is used for another
    // profile and 2 for the same one.
    SetProfilToCanvas();
    CreateGraphsData();
    LoadStatData();
    m_pCanvas->RefreshDiagr(bOtherProfil ? 1 : 2);
}

void CStatDiagrPanel::ShowDatum(const TDatum& datum)
{
    // The date is set without a check and the statistics are reloaded for it.
    m_Nav.SetAktDatum(datum);
    ShowAktDatum();
}

void CStatDiagrPanel::ShowAktDatum()
{
    // Each move of the period reloads before redrawing with mode 3.
    LoadStatData();
    m_pCanvas->RefreshDiagr(3);
}

// ---- Navigation -----------------------------------------------------------------------------

const TStatZeitpList* CStatDiagrPanel::GetShownZeitp() const
{
    const TStatDiagrData* data = m_pCanvas->GetData();
    // This is null until the canvas has graph data.
    return data ? &data->m_ZeitpList : nullptr;
}

void CStatDiagrPanel::GotoLastLogTag()
{
    // The navigator reports whether the date changed; only then is the page reloaded.
    if (m_Nav.GotoLastLogTag(m_LogFileList))
        ShowAktDatum();
}

void CStatDiagrPanel::GotoFirstLogTag()
{
    // This is the same as GotoLastLogTag, except that the navigator also gets the shown time
    // points (possibly null).
    if (m_Nav.GotoFirstLogTag(m_LogFileList, GetShownZeitp()))
        ShowAktDatum();
}

void CStatDiagrPanel::GotoNxtZeitraum()
{
    if (m_Nav.GotoNxtZeitraum(m_LogFileList, GetShownZeitp()))
        ShowAktDatum();
}

void CStatDiagrPanel::GotoPreZeitraum()
{
    if (m_Nav.GotoPreZeitraum(m_LogFileList, GetShownZeitp()))
        ShowAktDatum();
}

// ---- Notes, grid ----------------------------------------------------------------------------

void CStatDiagrPanel::ShowNotizen(bool bShow)
{
    // If the split state already matches, nothing is done, and the tool state stays as it was.
    if (m_pSplitter->IsSplit() == bShow)
        return;
    if (bShow) {
        m_pSplitter->SplitHorizontally(m_pCanvas, m_pNotizenPanel, m_SashPos);
    } else {
        // The sash position is saved before unsplitting so the next split restores the user's
        // height.
        m_SashPos = m_pSplitter->GetSashPosition();
        wxWindow* focus = wxWindow::FindFocus();
        const bool bFocusInNotes =
            focus && (focus == m_pNotizenPanel || m_pNotizenPanel->IsDescendant(focus));
        m_pSplitter->Unsplit(m_pNotizenPanel);
        // The focus moves to the canvas only if it was in the notes panel that is being hidden.
        if (bFocusInNotes)
            m_pCanvas->SetFocus();
    }
    // The check tool follows the shown state, also when the change comes from code.
    m_pToolBar->ToggleTool(ID_STAT_NOTIZEN, bShow);
}

bool CStatDiagrPanel::IsNotizenShown() const
{
    return m_pSplitter->IsSplit();
}

void CStatDiagrPanel::UpdateToolRaster()
{
    // The tool is toggled only when its state differs from the canvas, so calling this again is
    // harmless.
    if (m_pToolBar->GetToolState(ID_STAT_RASTER) != m_pCanvas->IsRaster())
        m_pToolBar->ToggleTool(ID_STAT_RASTER, m_pCanvas->IsRaster());
}

void CStatDiagrPanel::SetNotizenZeitraum()
{
    TStatZeitraum z;
    // The notes period runs from the first period's start to the last period's end. When
    // GetStatZeitraum fails, the panel keeps its old period.
    if (GetStatZeitraum(GetShownZeitp(), z))
        m_pNotizenPanel->SetZeitraum(z.firstVon, z.lastBis);
}

// ---- Handlers -------------------------------------------------------------------------------

void CStatDiagrPanel::OnChoiceProfil(wxCommandEvent&)
{
    TIndexItemContainer items(m_pProfilChoice);
    const int sel = m_pProfilChoice->GetSelection();
    if (sel == wxNOT_FOUND)
        return;
    m_pConfig->StatProfile.SetAktuell(items.GetKey(sel));
    ChangeProfil(true);
}

bool CStatDiagrPanel::RunProfilDlg()
{
    // The dialog works on copies; they replace the customer's profiles and the user colours only
    // when it ends with OK.
    TStatDiagrProfilData profile = m_pConfig->StatProfile;
    TCustomColors farben = m_pCfgTorvel->CustomColors;
    if (!RunStatProfilDlg(this, m_pConfig->SetupData, m_DevList, m_pConfig->BezData, profile, farben,
                          m_pCfgWindow ? &m_pCfgWindow->StatProfDlg : nullptr))
        return false;
    m_pConfig->StatProfile = profile;
    m_pCfgTorvel->CustomColors = farben;
    // The changed profiles are stored before the caller refills the choice from them.
    CMainFrame::StoreCfgKundeOf(this);
    return true;
}

void CStatDiagrPanel::OnProfileVerwalten(wxCommandEvent&)
{
    // The old name is read before the dialog runs, because the choice is refilled afterwards and
    // the two names are compared.
    const wxString alt = m_pProfilChoice->GetStringSelection();
    if (!RunProfilDlg())
        return;
    UpdateProfilChoice();
    // A different selected name counts as another profile and uses refresh mode 1.
    ChangeProfil(m_pProfilChoice->GetStringSelection() != alt);
}

void CStatDiagrPanel::OnToolRaster(wxCommandEvent&)
{
    m_pCanvas->ShowRaster(!m_pCanvas->IsRaster());
    UpdateToolRaster();
}

void CStatDiagrPanel::OnToolNotizen(wxCommandEvent&)
{
    ShowNotizen(!IsNotizenShown());
}

void CStatDiagrPanel::OnChoiceRangeX(wxCommandEvent&)
{
    const TStatXRange alt = m_Nav.GetXRange();
    // The new range always reloads. Mode 3 is used when IsXRangeZtAuflEqual holds for the old and
    // new range, otherwise mode 4.
    m_Nav.SetXRange(GetXRangeEnum(m_pXRangeChoice->GetSelection()));
    LoadStatData();
    m_pCanvas->RefreshDiagr(IsXRangeZtAuflEqual(alt, m_Nav.GetXRange()) ? 3 : 4);
}

void CStatDiagrPanel::OnTagWaehlen(wxCommandEvent&)
{
    // The dialog starts at the current date; cancelling leaves the period unchanged.
    CDatumDlg dlg(this, m_Nav.GetAktDatum());
    if (dlg.ShowModal() == wxID_OK)
        ShowDatum(dlg.GetDatum());
}

void CStatDiagrPanel::OnVorherigerZeitraum(wxCommandEvent&)
{
    GotoPreZeitraum();
}

void CStatDiagrPanel::OnNaechsterZeitraum(wxCommandEvent&)
{
    GotoNxtZeitraum();
}

void CStatDiagrPanel::OnAutoskalierungY(wxCommandEvent&)
{
    // This only rescales the shown data; nothing is reloaded.
    m_pCanvas->AutoScaleY();
}

// ---- Printing -------------------------------------------------------------------------------

void CStatDiagrPanel::Print(wxPrintDialogData& printData)
{
    const wxString title = wxString::Format("%s - %s", "Torvel", _("Statistik"));
    CStatDiagrPrintout printout(m_pCanvas, title);
    // Only an Error result shows a message; a cancelled print ends silently.
    if (RunPagePrint(this, printout, printData) == EPrintResult::Error)
        MsgBox("1.143", _("Fehler beim Drucken."), wxOK | wxICON_EXCLAMATION, this);
}
