// The measured-value page: its windows, tool bar and the tools' handlers.

#include "ui/MesswDiagrPanel.h"

#include "app/NamedTool.h"
#include "app/ToolBitmaps.h"
#include "diagram/MesswDiagrCanvas.h"
#include "ui/DatumDlg.h"
#include "ui/notes/NotizenDsplPanel.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CMesswDiagrPanel, wxPanel)
    EVT_CHOICE(CMesswDiagrPanel::ID_PROFIL, CMesswDiagrPanel::OnChoiceProfil)
    EVT_MENU(CMesswDiagrPanel::ID_PROFILE_VERWALTEN, CMesswDiagrPanel::OnProfileVerwalten)
    EVT_MENU(CMesswDiagrPanel::ID_CURSOR, CMesswDiagrPanel::OnToolCursor)
    EVT_MENU(CMesswDiagrPanel::ID_RASTER, CMesswDiagrPanel::OnToolRaster)
    EVT_MENU(CMesswDiagrPanel::ID_NOTIZEN, CMesswDiagrPanel::OnToolNotizen)
    EVT_CHOICE(CMesswDiagrPanel::ID_RANGE_X, CMesswDiagrPanel::OnChoiceRangeX)
    EVT_MENU(CMesswDiagrPanel::ID_TAG_WAEHLEN, CMesswDiagrPanel::OnTagWaehlen)
    EVT_MENU(CMesswDiagrPanel::ID_VORHERIGE_WOCHE, CMesswDiagrPanel::OnVorherigeWoche)
    EVT_MENU(CMesswDiagrPanel::ID_VORHERIGER_TAG, CMesswDiagrPanel::OnVorherigerTag)
    EVT_MENU(CMesswDiagrPanel::ID_NAECHSTER_TAG, CMesswDiagrPanel::OnNaechsterTag)
    EVT_MENU(CMesswDiagrPanel::ID_NAECHSTE_WOCHE, CMesswDiagrPanel::OnNaechsteWoche)
    EVT_MENU(CMesswDiagrPanel::ID_ZOOM_IN, CMesswDiagrPanel::OnZoomIn)
    EVT_MENU(CMesswDiagrPanel::ID_ZOOM_OUT, CMesswDiagrPanel::OnZoomOut)
    EVT_MENU(CMesswDiagrPanel::ID_AUTO_Y, CMesswDiagrPanel::OnAutoskalierungY)
    EVT_MENU(CMesswDiagrPanel::ID_STANDARD_Y, CMesswDiagrPanel::OnStandardskalierungY)
    EVT_LIST_ITEM_SELECTED(CNotizenDsplPanel::ID_NOTIZEN_LIST, CMesswDiagrPanel::OnNotizSelected)
wxEND_EVENT_TABLE()
// clang-format on

CMesswDiagrPanel::CMesswDiagrPanel(wxWindow* parent, CConfigKunde* pCfgKunde, TNotizen* pNotizen,
                                   TCfgTorvel* pCfgTorvel, TCfgWindow* pCfgWindow)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL | wxWANTS_CHARS,
              "panel"),
      m_pCfgKunde(pCfgKunde), m_pNotizen(pNotizen), m_pCfgTorvel(pCfgTorvel), m_pCfgWindow(pCfgWindow)
{
    // The order matters. CreateControls makes the tool bar and canvas that the next two calls
    // read, and those calls bring the cursor and raster check tools into line with the view's
    // state.
    CreateControls();
    UpdateToolCursor();
    UpdateToolRaster();
    // m_StdRangeX is used as an index into the choice, whose items are the view's standard range
    // texts in the same order. SetSelection sends no EVT_CHOICE, so the view is not changed here.
    m_pRangeChoice->SetSelection(m_pCanvas->View().m_StdRangeX);
}

CMesswDiagrPanel::~CMesswDiagrPanel() = default;

void CMesswDiagrPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    CreateToolBar();
    sizer->Add(m_pToolBar, 0, wxEXPAND);

    // Negative: counted from the bottom, so the notes keep their height when the page grows.
    const int dlu15 = ConvertDialogToPixels(wxSize(0, 15)).y;
    // For dlu15 = 30 pixels this gives -75, so the notes pane starts 75 pixels above the
    // splitter's bottom edge. The cast truncates toward zero.
    m_SashPos = static_cast<int>(-2.5 * dlu15);
    m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxSP_3DSASH | wxSP_3DBORDER | wxBORDER_NONE, "splitter");
    // Neither pane can be dragged smaller than 15 dialog units. Gravity 1.0 gives all of a resize
    // to the top pane, the canvas, which matches the sash counted from the bottom.
    m_pSplitter->SetMinimumPaneSize(dlu15);
    m_pSplitter->SetSashGravity(1.0);
    m_pCanvas = new CMesswDiagrCanvas(m_pSplitter, this, false);
    m_pNotizenPanel = new CNotizenDsplPanel(m_pSplitter, m_pNotizen);
    // The splitter starts with the canvas alone, so IsNotizenShown is false and ShowNotizen(true)
    // below does split it.
    m_pNotizenPanel->Hide();
    m_pSplitter->Initialize(m_pCanvas);
    sizer->Add(m_pSplitter, 1, wxEXPAND);
    SetSizer(sizer);
    // Splits at m_SashPos and checks the notes tool, so the page opens with notes shown.
    ShowNotizen(true);
}

void CMesswDiagrPanel::CreateToolBar()
{
    m_pToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER, "toolbar");
    // The kind defaults to a normal tool. The three show/hide tools pass wxITEM_CHECK so that
    // ToggleTool can mark their state.
    auto tool = [this](int id, EToolBild bild, const wxString& text, wxItemKind kind = wxITEM_NORMAL) {
        AddNamedTool(m_pToolBar, id, MakeToolBild(bild), text, kind);
    };
    m_pToolBar->AddControl(new wxStaticText(m_pToolBar, wxID_STATIC, " " + _("Anzeigeprofil:")));
    // The choice is 95 dialog units wide with the default height and starts empty. wxCB_SORT keeps
    // the profile names in alphabetical order, not the order they were added.
    m_pProfilChoice = new wxChoice(m_pToolBar, ID_PROFIL, wxDefaultPosition,
                                   wxSize(ConvertDialogToPixels(wxSize(95, 0)).x, -1), wxArrayString(), wxCB_SORT);
    m_pToolBar->AddControl(m_pProfilChoice);
    tool(ID_PROFILE_VERWALTEN, EToolBild::Profile, _("Profile verwalten") + "...");
    m_pToolBar->AddSeparator();
    tool(ID_CURSOR, EToolBild::Cursor, _("Cursor ein-/ausblenden"), wxITEM_CHECK);
    tool(ID_RASTER, EToolBild::Raster, _("Raster ein-/ausblenden"), wxITEM_CHECK);
    tool(ID_NOTIZEN, EToolBild::Notizen, _("Notizen ein-/ausblenden"), wxITEM_CHECK);
    m_pToolBar->AddSeparator();
    // The items come in the view's order of standard ranges. OnChoiceRangeX maps the selected
    // index back with GetStdXRangeEnum.
    m_pRangeChoice = new wxChoice(m_pToolBar, ID_RANGE_X, wxDefaultPosition, wxDefaultSize,
                                  CMesswDiagrView::GetStdXRangeTexts());
    m_pToolBar->AddControl(m_pRangeChoice);
    tool(ID_TAG_WAEHLEN, EToolBild::TagWaehlen, _("Tag wählen"));
    tool(ID_VORHERIGE_WOCHE, EToolBild::VorherigeWoche, _("Vorherige Woche"));
    tool(ID_VORHERIGER_TAG, EToolBild::VorherigerTag, _("Vorheriger Tag"));
    tool(ID_NAECHSTER_TAG, EToolBild::NaechsterTag, _("Nächster Tag"));
    tool(ID_NAECHSTE_WOCHE, EToolBild::NaechsteWoche, _("Nächste Woche"));
    m_pToolBar->AddSeparator();
    tool(ID_ZOOM_IN, EToolBild::ZoomIn, _("Zeitachse hineinzoomen"));
    tool(ID_ZOOM_OUT, EToolBild::ZoomOut, _("Zeitachse herauszoomen"));
    m_pToolBar->AddSeparator();
    tool(ID_AUTO_Y, EToolBild::AutoY, _("Autoskalierung Y-Achse"));
    tool(ID_STANDARD_Y, EToolBild::StandardY, _("Standardskalierung Y-Achse"));
    // Called after the last tool and control, so that all of them are laid out in the bar.
    m_pToolBar->Realize();
}

void CMesswDiagrPanel::ShowNotizen(bool show)
{
    // Leaving early when nothing changes keeps the saved sash position from being overwritten, and
    // avoids splitting a splitter that is already split.
    if (show == IsNotizenShown())
        return;
    if (show) {
        m_pSplitter->SplitHorizontally(m_pCanvas, m_pNotizenPanel, m_SashPos);
    } else {
        // The position is saved before Unsplit, so the next show restores the height the user
        // left.
        m_SashPos = m_pSplitter->GetSashPosition();
        wxWindow* focus = wxWindow::FindFocus();
        // If focus is on the notes panel or any window inside it, focus moves to the canvas after
        // the pane disappears.
        const bool bFocusInNotizen = focus && (focus == m_pNotizenPanel || m_pNotizenPanel->IsDescendant(focus));
        m_pSplitter->Unsplit(m_pNotizenPanel);
        if (bFocusInNotizen)
            m_pCanvas->SetFocus();
    }
    // The tool follows the splitter's state also when code, not a click, shows or hides the notes.
    m_pToolBar->ToggleTool(ID_NOTIZEN, show);
}

bool CMesswDiagrPanel::IsNotizenShown() const
{
    return m_pSplitter->IsSplit();
}

void CMesswDiagrPanel::UpdateToolCursor()
{
    // Toggles the tool only when its check state differs from the view's cursor flag, so calling
    // this again with no change does nothing.
    if (m_pToolBar->GetToolState(ID_CURSOR) != m_pCanvas->View().m_bCursor)
        m_pToolBar->ToggleTool(ID_CURSOR, m_pCanvas->View().m_bCursor);
}

void CMesswDiagrPanel::UpdateToolRaster()
{
    if (m_pToolBar->GetToolState(ID_RASTER) != m_pCanvas->View().m_bRaster)
        m_pToolBar->ToggleTool(ID_RASTER, m_pCanvas->View().m_bRaster);
}

void CMesswDiagrPanel::OnToolCursor(wxCommandEvent&)
{
    m_pCanvas->View().ShowCursor(!m_pCanvas->View().m_bCursor);
}

void CMesswDiagrPanel::OnToolRaster(wxCommandEvent&)
{
    m_pCanvas->View().ShowRaster(!m_pCanvas->View().m_bRaster);
}

void CMesswDiagrPanel::OnToolNotizen(wxCommandEvent&)
{
    // Toggles the pane first, because UpdateCanvasNotizen comes after it and the diagram is then
    // redrawn.
    ShowNotizen(!IsNotizenShown());
    UpdateCanvasNotizen();
    m_pCanvas->View().RefreshDiagr(4);
}

void CMesswDiagrPanel::OnChoiceRangeX(wxCommandEvent&)
{
    m_pCanvas->View().ChangeStandardRangeX(GetStdXRangeEnum(m_pRangeChoice->GetSelection()));
}

void CMesswDiagrPanel::OnTagWaehlen(wxCommandEvent&)
{
    // The date dialog starts at the day now shown. On cancel the view stays as it was.
    CDatumDlg dlg(this, m_pCanvas->View().GetAktTag());
    if (dlg.ShowModal() == wxID_OK)
        m_pCanvas->View().ShowTag(dlg.GetDatum());
}

void CMesswDiagrPanel::OnVorherigeWoche(wxCommandEvent&)
{
    // Seven days is one week back; the other stepping tools use 1 or 7 days in either direction.
    m_pCanvas->View().VorherigeTage(7);
}

void CMesswDiagrPanel::OnVorherigerTag(wxCommandEvent&)
{
    m_pCanvas->View().VorherigeTage(1);
}

void CMesswDiagrPanel::OnNaechsterTag(wxCommandEvent&)
{
    m_pCanvas->View().NaechsteTage(1);
}

void CMesswDiagrPanel::OnNaechsteWoche(wxCommandEvent&)
{
    m_pCanvas->View().NaechsteTage(7);
}

void CMesswDiagrPanel::OnZoomIn(wxCommandEvent&)
{
    m_pCanvas->View().ZoomInX();
}

void CMesswDiagrPanel::OnZoomOut(wxCommandEvent&)
{
    m_pCanvas->View().ZoomOutX();
}

void CMesswDiagrPanel::OnAutoskalierungY(wxCommandEvent&)
{
    m_pCanvas->View().AutoScaleY();
}

void CMesswDiagrPanel::OnStandardskalierungY(wxCommandEvent&)
{
    m_pCanvas->View().SetStandardY();
}

void CMesswDiagrPanel::OnNotizSelected(wxListEvent& event)
{
    UpdateCanvasNotizSel();
    m_pCanvas->View().RefreshDiagr(4);
    // Skip lets the list event go on to other handlers after the diagram has marked the selected
    // note.
    event.Skip();
}
