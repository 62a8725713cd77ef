/*
 * The shared body of the profile dialogs: it builds the window, tool bar, value pane and OK/Cancel
 * buttons, and runs the profile-list commands through the derived dialog's virtual list
 * operations. A command that changes the current profile first saves the controls into it with
 * TransferProfil(true) where its edits should survive, then changes the list and the choice, then
 * shows the new current profile with TransferProfil(false). Choice positions map to profile
 * indices through TIndexItemContainer keys. The derived dialog calls CreateDlg, then creates its
 * controls with the Create helpers, then FinishLayout. The placement is stored on OK, Cancel and
 * close.
 */
#include "diagram/ProfilDlgBase.h"

#include "app/IndexItemContainer.h"
#include "app/MsgSeam.h"
#include "app/NamedTool.h"
#include "app/TextButton.h"
#include "app/WindowPos.h"
#include "app/WindowPosGui.h"
#include "diagram/ProfilBitmaps.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <algorithm>

CProfilDlgBase::CProfilDlgBase(const TProfilDlgIds& ids, const TSetupData* pSetup, const CDevList* pDevList,
                               const TBezeichnungen* pBez, TWindowPos* pWindowPos)
    : m_pSetup(pSetup), m_pDevList(pDevList), m_pBez(pBez), m_pWindowPos(pWindowPos), m_Ids(ids)
{
}

void CProfilDlgBase::CreateDlg(wxWindow* parent, const wxSize& defaultSizeDu)
{
    wxDialog::Create(parent, wxID_ANY, _("Profile verwalten"), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    wxRect rect;
    // A stored placement is used only when its rectangle has a positive size; a missing one, or
    // one with width or height 0, falls back to the default size converted from dialog units.
    if (m_pWindowPos != nullptr) {
        m_bMax = m_pWindowPos->bMax;
        rect = m_pWindowPos->GetRectOnDisplay(parent);
    }
    if (rect.width <= 0 || rect.height <= 0) {
        const wxSize size = ConvertDialogToPixels(defaultSizeDu);
        rect = GetDefaultWindowRect(parent, size.x, size.y);
    }
    SetSize(rect);

    // Ids come from m_Ids, so each dialog family binds its own ids; OnHinzufuegen and
    // OnTreeBeginDrag are pure virtual, so these bindings reach the derived dialog's overrides.
    Bind(wxEVT_CHOICE, &CProfilDlgBase::OnChoiceProfil, this, m_Ids.choice);
    Bind(wxEVT_TOOL, &CProfilDlgBase::OnProfilLoeschen, this, m_Ids.loeschen);
    Bind(wxEVT_TOOL, &CProfilDlgBase::OnAlleProfileLoeschen, this, m_Ids.alleLoeschen);
    Bind(wxEVT_TOOL, &CProfilDlgBase::OnProfilHinzufuegen, this, m_Ids.neu);
    Bind(wxEVT_UPDATE_UI, &CProfilDlgBase::OnUpdateHinzufuegen, this, m_Ids.hinzufuegen);
    Bind(wxEVT_BUTTON, &CProfilDlgBase::OnHinzufuegen, this, m_Ids.hinzufuegen);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CProfilDlgBase::OnTreeBeginDrag, this, m_Ids.tree);
    Bind(wxEVT_BUTTON, &CProfilDlgBase::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CProfilDlgBase::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CProfilDlgBase::OnClose, this);
}

void CProfilDlgBase::FinishLayout()
{
    SetMinSizeWhole(this);
    CentreOnParent(wxBOTH);
    FitToDisplay(this);
    Layout();
    if (m_bMax)
        Maximize(true);
}

wxSizer* CProfilDlgBase::CreateToolBar()
{
    auto* toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    toolBar->AddControl(new wxStaticText(toolBar, wxID_STATIC, _("Anzeigeprofil:")));
    // 95 dialog units wide; -1 keeps the default height.
    m_pChoiceProfil = new wxChoice(toolBar, m_Ids.choice, wxDefaultPosition,
                                   wxSize(ConvertDialogToPixels(wxSize(95, 0)).x, -1));
    // UpdateProfilChoice calls the pure virtual list operations, so CreateToolBar must run from
    // the derived dialog after construction, not from the base constructor.
    UpdateProfilChoice();
    toolBar->AddControl(m_pChoiceProfil);
    auto add = [toolBar](int id, EProfilBild bild, const wxString& help) {
        AddNamedTool(toolBar, id, MakeProfilBitmap(bild), help);
    };
    add(m_Ids.loeschen, EProfilBild::ProfilLoeschen, _("Profil löschen"));
    toolBar->AddSeparator();
    add(m_Ids.alleLoeschen, EProfilBild::AlleProfileLoeschen, _("Alle Profile löschen"));
    add(m_Ids.neu, EProfilBild::ProfilNeu, _("Neues Profil hinzufügen"));
    // Realize is needed after the controls and tools are added, or the tool bar shows none of
    // them.
    toolBar->Realize();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(toolBar, 1, wxEXPAND);
    return sizer;
}

wxPanel* CProfilDlgBase::CreateMesswPane(wxWindow* parent)
{
    const int b = Border();
    auto* panel =
        new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(panel, wxID_STATIC, _("Verfügbare Messwerte:")), 0, wxALL | wxALIGN_BOTTOM, b);
    row->AddStretchSpacer();
    auto* button = new wxBitmapButton(panel, m_Ids.hinzufuegen, MakeProfilBitmap(EProfilBild::Hinzufuegen));
    button->SetToolTip(_("Hinzufügen"));
    row->Add(button, 0, wxALL | wxALIGN_BOTTOM, b);
    top->Add(row, 0, wxEXPAND);
    m_pTreeMessw = new wxTreeCtrl(panel, m_Ids.tree, wxDefaultPosition, wxDefaultSize,
                                  wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_HIDE_ROOT);
    // The tree scrolls: its items must not set the dialog's minimum size.
    m_pTreeMessw->SetMinSize(ConvertDialogToPixels(wxSize(80, 40)));
    top->Add(m_pTreeMessw, 1, wxEXPAND);
    panel->SetSizer(top);
    return panel;
}

wxTextCtrl* CProfilDlgBase::CreateTextTitel(wxWindow* parent)
{
    m_pTextTitel = new wxTextCtrl(parent, wxID_ANY, wxString());
    return m_pTextTitel;
}

wxSizer* CProfilDlgBase::CreateOkCancelSizer()
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new CTextButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen")));
    buttons->Realize();
    ok->SetFocus();
    return buttons;
}

void CProfilDlgBase::UpdateProfilChoice()
{
    TIndexItemContainer choice(m_pChoiceProfil);
    choice.Clear();
    choice.Append(GetProfilNamen());
    // The choice is selected at the position whose key is the current index; when that index is
    // not in the choice (pos -1) the selection is left unset.
    const int pos = choice.Position(GetAktuell());
    if (pos >= 0)
        m_pChoiceProfil->SetSelection(pos);
    // With only the automatic default profile there is nothing to choose, so the choice is
    // disabled.
    m_pChoiceProfil->Enable(!IsNurDefault());
}

bool CProfilDlgBase::HasSelectedMessw() const
{
    // Update-UI events can arrive before CreateMesswPane has made the tree.
    if (m_pTreeMessw == nullptr)
        return false;
    wxArrayTreeItemIds sel;
    m_pTreeMessw->GetSelections(sel);
    for (size_t i = 0; i < sel.size(); ++i) {
        if (m_pTreeMessw->GetItemData(sel[i]) != nullptr)
            return true;
    }
    return false;
}

void CProfilDlgBase::OnChoiceProfil(wxCommandEvent& /*event*/)
{
    const int pos = m_pChoiceProfil->GetSelection();
    // No selection: nothing to switch to.
    if (pos < 0)
        return;
    // The edits go into the old current profile before it changes; without this step they would be
    // lost when the new profile is loaded into the controls.
    TransferProfil(true);
    SetAktuell(TIndexItemContainer(m_pChoiceProfil).GetKey(pos));
    TransferProfil(false);
}

void CProfilDlgBase::OnProfilLoeschen(wxCommandEvent& /*event*/)
{
    const wxString text = wxString::Format(_("Profil \"%s\" wirklich löschen?"), GetAktuellName());
    if (MsgBox(m_Ids.siteLoeschen, text, wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
        return;
    // The deleted profile's edits are not saved: there is no TransferProfil(true) here.
    const int geloescht = GetAktuell();
    DeleteProfil(geloescht);
    if (IsNurDefault()) {
        UpdateProfilChoice();
    } else {
        TIndexItemContainer choice(m_pChoiceProfil);
        // Delete returns the position the removed entry had, and the same position is selected
        // again, clamped to the new last entry. Example: three entries, deleting position 2 gives
        // p 2 and n 2, so sel 1; a p of -1 gives sel 0.
        const int p = choice.Delete(geloescht);
        const int n = static_cast<int>(m_pChoiceProfil->GetCount());
        const int sel = std::min(std::max(p, 0), n - 1);
        m_pChoiceProfil->SetSelection(sel);
        SetAktuell(choice.GetKey(sel));
    }
    TransferProfil(false);
}

void CProfilDlgBase::OnAlleProfileLoeschen(wxCommandEvent& /*event*/)
{
    if (MsgBox(m_Ids.siteAlle, _("Wirklich alle Profile löschen?"), wxYES_NO | wxICON_EXCLAMATION, this) !=
        wxYES)
        return;
    // The choice is rebuilt from whatever list DeleteAllProfile leaves, and its current profile is
    // shown.
    DeleteAllProfile();
    UpdateProfilChoice();
    TransferProfil(false);
}

void CProfilDlgBase::OnProfilHinzufuegen(wxCommandEvent& /*event*/)
{
    // The controls are saved first so that a copy of the current profile (bCopy) includes edits
    // not yet transferred.
    TransferProfil(true);
    if (IsNurDefault()) {
        const int answer =
            MsgBox(m_Ids.siteBisherige,
                   _("Bisherige Einstellungen als Profil hinterlegen? Andernfalls werden sie verworfen."),
                   wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, this);
        // Cancel or closing the message box ends the command with the list unchanged.
        if (answer != wxYES && answer != wxNO)
            return;
        // Yes: the default's settings are kept as a named profile, a copy of the current one,
        // before the new profile is asked for; No stores nothing and goes on to the name dialog.
        if (answer == wxYES) {
            wxString name;
            bool bCopy = false;
            if (!RunAddDlg(true, name, bCopy))
                return;
            SetAktuell(AddProfil(name, true));
            UpdateProfilChoice();
        }
    }
    wxString name;
    bool bCopy = false;
    if (!RunAddDlg(false, name, bCopy))
        return;
    // Taken before AddProfil, which may change it: a list that held only the default is rebuilt
    // whole, otherwise the new name is appended and selected at the position Append returns.
    const bool bWarDefault = IsNurDefault();
    SetAktuell(AddProfil(name, bCopy));
    if (bWarDefault) {
        UpdateProfilChoice();
    } else {
        m_pChoiceProfil->SetSelection(TIndexItemContainer(m_pChoiceProfil).Append(name));
    }
    TransferProfil(false);
    // The title field gets the focus with its text selected so the new profile's title can be
    // typed over at once.
    m_pTextTitel->SetFocus();
    m_pTextTitel->SelectAll();
}

void CProfilDlgBase::OnUpdateHinzufuegen(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedMessw());
}

void CProfilDlgBase::StorePlacement()
{
    // With no placement record nothing is stored.
    if (m_pWindowPos != nullptr)
        m_pWindowPos->GetFromWindow(this);
}

void CProfilDlgBase::OnOK(wxCommandEvent& event)
{
    // OK saves the controls into the current profile before the dialog ends, so the copy taken by
    // the caller holds the last edits; Skip lets wxDialog's default handling end the modal run
    // with wxID_OK.
    TransferProfil(true);
    StorePlacement();
    event.Skip();
}

void CProfilDlgBase::OnCancel(wxCommandEvent& event)
{
    // Cancel saves nothing into the profiles; Skip lets the dialog end with wxID_CANCEL.
    StorePlacement();
    event.Skip();
}

void CProfilDlgBase::OnClose(wxCloseEvent& event)
{
    // Skip lets the default close handling proceed after the placement is stored.
    StorePlacement();
    event.Skip();
}
