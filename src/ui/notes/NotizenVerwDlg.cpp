/*
 * Keeps the management dialog and its list in step with the shared notes. Each change runs the
 * same way: the window-modal add or edit dialog, or the delete question, sets
 * m_bWindowModalDlgShown so other commands and SelectNotiz requests do nothing meanwhile. When it
 * ends, the notes are changed, the list is refilled or patched, and ShowSelText shows the
 * selection again. NotifyHost then reports the change, and m_bEigeneAenderung turns the echoed
 * NotizenChanged into a no-op. TNotizRef copies taken before a dialog or question opens find the
 * note again afterwards, although notes added meanwhile shift the indices.
 */
#include "ui/notes/NotizenVerwDlg.h"

#include "app/MsgSeam.h"
#include "app/NamedTool.h"
#include "app/TextButton.h"
#include "app/ToolBitmaps.h"
#include "app/WindowPos.h"
#include "app/WindowPosGui.h"
#include "ui/notes/NotizEditDlg.h"
#include "ui/notes/NotizenHost.h"
#include "ui/notes/NotizenListCtrl.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

constexpr int kBorder = 5;

// A note for today at 00:00:00, category 0, no CAN node.
TNotiz HeuteNotiz()
{
    return TNotiz(TDatumUhrzeit(TDatum(wxDateTime::Today()), TUhrzeit()));
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CNotizenVerwDlg, CDialogWithModelessEventsToParent)
    EVT_INIT_DIALOG(CNotizenVerwDlg::OnInitDialog)
    EVT_BUTTON(wxID_CLOSE, CNotizenVerwDlg::OnSchliessen)
    EVT_UPDATE_UI(CNotizenVerwDlg::ID_NOTIZ_ADD, CNotizenVerwDlg::OnUpdateAdd)
    EVT_MENU(CNotizenVerwDlg::ID_NOTIZ_ADD, CNotizenVerwDlg::OnNotizAddDlgShow)
    EVT_WINDOW_MODAL_DIALOG_CLOSED(CNotizenVerwDlg::ID_NOTIZ_ADD_DLG, CNotizenVerwDlg::OnNotizAddDlgClosed)
    EVT_UPDATE_UI(CNotizenVerwDlg::ID_NOTIZ_DELETE, CNotizenVerwDlg::OnUpdateSel)
    EVT_UPDATE_UI(CNotizenVerwDlg::ID_NOTIZ_EDIT, CNotizenVerwDlg::OnUpdateSel)
    EVT_MENU(CNotizenVerwDlg::ID_NOTIZ_DELETE, CNotizenVerwDlg::OnNotizDelete)
    EVT_MENU(CNotizenVerwDlg::ID_NOTIZ_EDIT, CNotizenVerwDlg::OnNotizEditDlgShow)
    EVT_WINDOW_MODAL_DIALOG_CLOSED(CNotizenVerwDlg::ID_NOTIZ_EDIT_DLG, CNotizenVerwDlg::OnNotizEditDlgClosed)
    EVT_LIST_ITEM_SELECTED(CNotizenVerwDlg::ID_NOTIZEN_LIST, CNotizenVerwDlg::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(CNotizenVerwDlg::ID_NOTIZEN_LIST, CNotizenVerwDlg::OnItemDeselected)
    EVT_LIST_ITEM_ACTIVATED(CNotizenVerwDlg::ID_NOTIZEN_LIST, CNotizenVerwDlg::OnItemActivated)
    EVT_LIST_KEY_DOWN(CNotizenVerwDlg::ID_NOTIZEN_LIST, CNotizenVerwDlg::OnListKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

CNotizenVerwDlg::CNotizenVerwDlg(INotizenHost* pHost, wxWindowID id, TNotizen* pNotizen, TWindowPos* pPos)
    : m_pHost(pHost), m_pNotizen(pNotizen), m_pPos(pPos)
{
    wxWindow* pParent = pHost ? pHost->GetNotizenParent() : nullptr;
    wxRect rect;
    if (m_pPos)
        rect = m_pPos->GetRect();
    // A missing placement, or one with zero or negative width or height, counts as unset. The
    // dialog then gets 450 by 250 dialog units of the parent, or 675 by 400 pixels without a
    // parent, and is centred below.
    const bool bDefault = rect.width <= 0 || rect.height <= 0;
    if (bDefault) {
        const wxSize size = pParent ? pParent->ConvertDialogToPixels(wxSize(450, 250)) : wxSize(675, 400);
        rect = GetDefaultWindowRect(pParent, size.x, size.y);
    }
    // Placed after its creation: given to Create, the position was taken under a window manager
    // for somewhere near it (by the frame lower and to the right) the second time it opened.
    Create(pParent, id, _("Notizen verwalten"), wxDefaultPosition, rect.GetSize(),
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    CreateControls();
    SetMinSizeWhole(this);
    if (bDefault)
        Centre(wxBOTH);
    else
        Move(rect.GetPosition());
    FitToDisplay(this);
    Layout();
    if (m_pPos && m_pPos->bMax)
        Maximize(true);
    // Once the dialog has its real size, the first size event widens the last column to the free
    // width.
    m_pList->SetFitLastColumn();
}

void CNotizenVerwDlg::CreateControls()
{
    // FromDIP scales the border to the display's DPI.
    const int b = FromDIP(kBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_pToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    AddNamedTool(m_pToolBar, ID_NOTIZ_ADD, MakeToolBild(EToolBild::NotizAdd), _("Neue Notiz hinzufügen"));
    AddNamedTool(m_pToolBar, ID_NOTIZ_DELETE, MakeToolBild(EToolBild::NotizDelete), _("Notiz löschen"));
    AddNamedTool(m_pToolBar, ID_NOTIZ_EDIT, MakeToolBild(EToolBild::NotizEdit), _("Notiz bearbeiten"));
    m_pToolBar->Realize();
    top->Add(m_pToolBar, 0, wxEXPAND);

    auto* panel = new wxPanel(this);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    auto* splitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3DSASH | wxSP_3DBORDER | wxBORDER_NONE, "splitter");
    splitter->SetMinimumPaneSize(ConvertDialogToPixels(wxSize(0, 16)).y);
    // With gravity 1.0 the list pane takes every change of height, so the text pane keeps its
    // height when the dialog is resized.
    splitter->SetSashGravity(1.0);
    m_pList = new CNotizenListCtrl(splitter, ID_NOTIZEN_LIST, m_pNotizen, false);
    m_pText = new wxTextCtrl(splitter, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY);
    // Both scroll: the notes must not set the dialog's minimum size, and each keeps a few lines
    // in view however far the window or the sash is moved.
    m_pList->SetMinSize(ConvertDialogToPixels(wxSize(150, 48)));
    m_pText->SetMinSize(ConvertDialogToPixels(wxSize(150, 32)));
    // A negative sash position counts from the bottom, so the text pane starts 75 dialog units
    // high.
    splitter->SplitHorizontally(m_pList, m_pText, -ConvertDialogToPixels(wxSize(0, 75)).y);
    panelSizer->Add(splitter, 1, wxEXPAND);
    panel->SetSizer(panelSizer);
    top->Add(panel, 1, wxEXPAND | wxALL, b);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new CTextButton(this, wxID_CLOSE, _("&Schließen")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, b);
    // Closing the window and Escape count as a click on it.
    SetAffirmativeId(wxID_CLOSE);
}

void CNotizenVerwDlg::SetReadOnly(bool bReadOnly)
{
    // While hidden, only the flag changes.
    m_bReadOnly = bReadOnly;
    if (!IsShown())
        return;
    // Another customer: what was being written belongs to the previous one.
    if (m_pNotizAddDlg) {
        m_pNotizAddDlg->Destroy();
        m_pNotizAddDlg = nullptr;
    } else if (m_pNotizEditDlg) {
        m_pNotizEditDlg->Destroy();
        m_pNotizEditDlg = nullptr;
    }
    m_EditNotiz = TNotizRef();
    m_bWindowModalDlgShown = false;
    // With m_SelNotiz reset, UpdateControls selects the first note of the new list.
    m_SelNotiz = -1;
    UpdateControls();
}

void CNotizenVerwDlg::SelectNotiz(int index)
{
    if (!IsShown()) {
        m_SelNotiz = index;
        return;
    }
    if (m_bWindowModalDlgShown)
        return;
    m_pList->SelectNotiz(index);
    ShowSelText();
}

void CNotizenVerwDlg::NotizenChanged()
{
    // Our own changes have brought the list up to date already.
    if (!IsShown() || m_bEigeneAenderung)
        return;
    // The list's indices are those from before the change; the remembered note is not.
    const TNotizRef sel = m_SelNotizRef;
    m_pList->FillList();
    // Find gives -1 when the remembered note was deleted or changed; nothing is reselected then.
    const int index = sel.Find(*m_pNotizen);
    if (index >= 0)
        m_pList->SelectNotiz(index);
    ShowSelText();
}

void CNotizenVerwDlg::UpdateControls()
{
    m_pList->FillList();
    m_pText->ChangeValue(wxString());
    // m_SelNotiz holds the request SelectNotiz stored before the first show. An index that is not
    // listed selects nothing.
    if (m_SelNotiz != -1)
        m_pList->SelectNotiz(m_SelNotiz);
    else
        m_pList->SelectFirst();
    ShowSelText();
}

void CNotizenVerwDlg::ShowSelText()
{
    const int index = m_pList->GetSelNotiz();
    // Renewed on every display, so NotizenChanged can find the note again; index -1 gives a
    // reference to no note.
    m_SelNotizRef = TNotizRef(*m_pNotizen, index);
    m_pText->ChangeValue(index >= 0 ? m_pNotizen->GetNotiz(static_cast<unsigned>(index)).m_Text : wxString());
}

void CNotizenVerwDlg::SetWindowModalDlgShown(bool shown)
{
    // Each show must pair with one close; two opens or two closes in a row assert.
    wxASSERT_MSG(shown != m_bWindowModalDlgShown, "shown != m_bWindowModalDlgShown");
    m_bWindowModalDlgShown = shown;
}

void CNotizenVerwDlg::NotifyHost()
{
    if (!m_pHost)
        return;
    // The host's refresh calls back into NotizenChanged, which this flag makes return at once,
    // since the list is already current.
    m_bEigeneAenderung = true;
    m_pHost->NotizenChanged();
    m_bEigeneAenderung = false;
}

void CNotizenVerwDlg::OnInitDialog(wxInitDialogEvent& event)
{
    UpdateControls();
    event.Skip();
}

void CNotizenVerwDlg::OnSchliessen(wxCommandEvent& event)
{
    if (m_pPos)
        m_pPos->GetFromWindow(this);
    // Skip passes the click on to the default handling, which closes the dialog.
    event.Skip();
}

void CNotizenVerwDlg::OnUpdateAdd(wxUpdateUIEvent& event)
{
    event.Enable(!m_bReadOnly);
}

void CNotizenVerwDlg::OnUpdateSel(wxUpdateUIEvent& event)
{
    // Delete and edit need a selected note; this is checked on each UI update.
    event.Enable(!m_bReadOnly && m_pList->GetSelNotiz() >= 0);
}

void CNotizenVerwDlg::OnNotizAddDlgShow(wxCommandEvent&)
{
    // The tool is off then; a command that arrives all the same must not add.
    if (m_bReadOnly || m_bWindowModalDlgShown)
        return;
    // A second add dialog cannot open, since m_bWindowModalDlgShown stays set until
    // OnNotizAddDlgClosed.
    wxCHECK_RET(m_pNotizAddDlg == nullptr, "m_pNotizAddDlg == __null");
    m_pNotizAddDlg = new CNotizEditDlg(this, ID_NOTIZ_ADD_DLG, HeuteNotiz(), true);
    // ShowWindowModal returns at once; the result arrives in OnNotizAddDlgClosed, and the flag
    // marks the wait.
    m_pNotizAddDlg->ShowWindowModal();
    SetWindowModalDlgShown(true);
}

void CNotizenVerwDlg::OnNotizAddDlgClosed(wxWindowModalDialogEvent& event)
{
    // The dialog may have been closed by a customer change after it queued this event.
    if (!m_pNotizAddDlg || event.GetEventObject() != m_pNotizAddDlg)
        return;
    if (m_pNotizAddDlg->GetReturnCode() == wxID_OK && !m_bReadOnly) {
        // AddNotiz returns the index the new note got. The list is refilled because the new note
        // can change which indices the period holds.
        const unsigned index = m_pNotizen->AddNotiz(m_pNotizAddDlg->m_Notiz);
        m_pList->FillList();
        m_pList->SelectNotiz(static_cast<int>(index));
        ShowSelText();
        NotifyHost();
    }
    // Destroyed whether the dialog ended with OK or not, and the pointer is cleared so the next
    // add can open.
    m_pNotizAddDlg->Destroy();
    m_pNotizAddDlg = nullptr;
    SetWindowModalDlgShown(false);
}

void CNotizenVerwDlg::OnNotizEditDlgShow(wxCommandEvent&)
{
    NotizEditDlgShow();
}

void CNotizenVerwDlg::NotizEditDlgShow()
{
    if (m_bReadOnly || m_bWindowModalDlgShown)
        return;
    wxCHECK_RET(m_pNotizEditDlg == nullptr, "m_pNotizEditDlg == __null");
    const int index = m_pList->GetSelNotiz();
    if (index < 0)
        return;
    // Taken before the dialog opens, so the close handler finds the note even if notes were added
    // meanwhile.
    m_EditNotiz = TNotizRef(*m_pNotizen, index);
    m_pNotizEditDlg = new CNotizEditDlg(this, ID_NOTIZ_EDIT_DLG, m_pNotizen->GetNotiz(static_cast<unsigned>(index)), false);
    m_pNotizEditDlg->ShowWindowModal();
    SetWindowModalDlgShown(true);
}

void CNotizenVerwDlg::OnNotizEditDlgClosed(wxWindowModalDialogEvent& event)
{
    if (!m_pNotizEditDlg || event.GetEventObject() != m_pNotizEditDlg)
        return;
    // The note the dialog was opened for, wherever it is now.
    const int alt = m_EditNotiz.Find(*m_pNotizen);
    if (m_pNotizEditDlg->GetReturnCode() == wxID_OK && !m_bReadOnly && alt >= 0) {
        // SetNotiz returns the note's index after the change, which can differ from alt.
        const int neu = static_cast<int>(m_pNotizen->SetNotiz(static_cast<unsigned>(alt), m_pNotizEditDlg->m_Notiz));
        // Redrawing the one item is enough only if the note kept its index and is still listed.
        // Otherwise the list is refilled: for example, alt 4 becoming neu 7 reorders the items in
        // between.
        if (neu == alt && m_pList->ItemPosOfNoteIndex(neu) >= 0) {
            m_pList->RefreshNotiz(neu);
        } else {
            m_pList->FillList();
        }
        m_pList->SelectNotiz(neu);
        ShowSelText();
        NotifyHost();
    }
    m_pNotizEditDlg->Destroy();
    m_pNotizEditDlg = nullptr;
    // Cleared so that no reference outlives the dialog.
    m_EditNotiz = TNotizRef();
    SetWindowModalDlgShown(false);
}

void CNotizenVerwDlg::OnNotizDelete(wxCommandEvent&)
{
    NotizDelete();
}

void CNotizenVerwDlg::NotizDelete()
{
    if (m_bReadOnly || m_bWindowModalDlgShown)
        return;
    // Taken before the question, as for the edit dialog, because notes can be added while it is
    // open.
    const TNotizRef notiz(*m_pNotizen, m_pList->GetSelNotiz());
    if (!notiz.IsSet())
        return;
    // While the question is open it counts as a window-modal dialog: add, edit, delete and
    // SelectNotiz do nothing.
    SetWindowModalDlgShown(true);
    const int answer = MsgBox("1.158", _("Notiz wirklich löschen?"), wxYES_NO | wxICON_EXCLAMATION, this);
    SetWindowModalDlgShown(false);
    if (answer != wxYES)
        return;
    // Notes added while the question was open have moved the note.
    const int index = notiz.Find(*m_pNotizen);
    // DeleteNotiz needs the note listed and asserts otherwise, so an unlisted note is left alone.
    if (index < 0 || m_pList->ItemPosOfNoteIndex(index) < 0)
        return;
    // The list goes first and renumbers its indices as the deletion will. For example, listed
    // indices 3, 4, 5 with 4 deleted become 3, 4. Only then are the notes changed.
    if (m_pList->DeleteNotiz(index)) {
        m_pNotizen->Delete(static_cast<unsigned>(index));
        m_pText->ChangeValue(wxString());
        // Dropped so a later NotizenChanged does not look for the deleted note.
        m_SelNotizRef = TNotizRef();
        NotifyHost();
    }
}

void CNotizenVerwDlg::OnItemSelected(wxListEvent& event)
{
    // The text and m_SelNotizRef follow the new selection; Skip lets the event rise further.
    ShowSelText();
    event.Skip();
}

void CNotizenVerwDlg::OnItemDeselected(wxListEvent& event)
{
    // Without a selection the text empties and the reference names no note.
    ShowSelText();
    event.Skip();
}

void CNotizenVerwDlg::OnItemActivated(wxListEvent&)
{
    if (!m_bReadOnly)
        NotizEditDlgShow();
}

void CNotizenVerwDlg::OnListKeyDown(wxListEvent& event)
{
    // Only the Delete key is handled here; every other key goes on through Skip.
    if (event.GetKeyCode() != WXK_DELETE) {
        event.Skip();
        return;
    }
    // The same conditions as the delete tool's update handler.
    if (!m_bReadOnly && m_pList->GetSelNotiz() >= 0)
        NotizDelete();
}
