/*
 * The window-modal base disables the parent and tracks its own flag instead of a modal loop. Its
 * buttons and close box set a return code only while that flag is set, and hiding re-enables the
 * parent and queues the closed event when a code was set. The modeless class does the same for
 * Show(true): showing resets the code, and hiding with a code queues EVT_MODELESS_DLG_CLOSED. Each
 * handler skips the event so that the usual button and close handling still run.
 */
#include "ui/notes/ModelessDlg.h"

#include <wx/debug.h>

// What wxDEFINE_EVENT makes, with the name in parentheses: the event table macro of the same
// name must not expand here.
const wxEventTypeTag<wxCommandEvent>(EVT_MODELESS_DLG_CLOSED)(wxNewEventType());

// clang-format off
wxBEGIN_EVENT_TABLE(CDialogWithOverriddenShowWindowModal, wxDialog)
    EVT_BUTTON(wxID_ANY, CDialogWithOverriddenShowWindowModal::OnButton)
    EVT_CLOSE(CDialogWithOverriddenShowWindowModal::OnClose)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(CDialogWithModelessEventsToParent, CDialogWithOverriddenShowWindowModal)
    EVT_BUTTON(wxID_ANY, CDialogWithModelessEventsToParent::OnButton)
    EVT_CLOSE(CDialogWithModelessEventsToParent::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

CDialogWithOverriddenShowWindowModal::~CDialogWithOverriddenShowWindowModal()
{
    // Destroyed while still shown (the toolkit keeps the last visible window on the screen
    // until it goes): the parent must not stay disabled.
    if (m_bShownWindowModal && GetParent())
        GetParent()->Enable();
}

void CDialogWithOverriddenShowWindowModal::ShowWindowModal()
{
    // The parent is disabled before the dialog appears, so it takes no input in between.
    if (wxWindow* parent = GetParent())
        parent->Disable();
    m_bShownWindowModal = true;
    // A hide without a button or the close box then keeps wxID_NONE and posts nothing.
    SetReturnCode(wxID_NONE);
    Show(true);
}

bool CDialogWithOverriddenShowWindowModal::Show(bool show)
{
    // Clearing the flag below makes only the first hide after ShowWindowModal act.
    if (!show && IsShown() && m_bShownWindowModal) {
        wxWindow* parent = GetParent();
        if (parent)
            parent->Enable();
        // wxID_NONE marks a dialog hidden unasked, which the owner already knows about.
        if (parent && GetReturnCode() != wxID_NONE) {
            wxWindowModalDialogEvent event(wxEVT_WINDOW_MODAL_DIALOG_CLOSED, GetId());
            event.SetEventObject(this);
            wxPostEvent(parent->GetEventHandler(), event);
        }
        m_bShownWindowModal = false;
    }
    // The event is queued, so the owner handles it only after this hide has finished.
    return wxDialog::Show(show);
}

void CDialogWithOverriddenShowWindowModal::SetReturnCodeOfButton(int id)
{
    // The affirmative id is tested first; a button that is neither affirmative nor escape leaves
    // the code as it was.
    if (id == GetAffirmativeId())
        SetReturnCode(wxID_OK);
    else if (id == GetEscapeId() || (GetEscapeId() == wxID_ANY && id == wxID_CANCEL))
        SetReturnCode(wxID_CANCEL);
}

void CDialogWithOverriddenShowWindowModal::OnButton(wxCommandEvent& event)
{
    if (m_bShownWindowModal)
        SetReturnCodeOfButton(event.GetId());
    event.Skip();
}

void CDialogWithOverriddenShowWindowModal::OnClose(wxCloseEvent& event)
{
    if (m_bShownWindowModal)
        SetReturnCode(wxID_CANCEL);
    event.Skip();
}

bool CDialogWithModelessEventsToParent::Show(bool show)
{
    // The show != IsShown test makes repeated calls with the same value do nothing; modal and
    // window-modal runs are left to the base.
    if (show != IsShown() && !IsModal() && !IsShownWindowModal()) {
        if (show)
            SetReturnCode(wxID_NONE);
        else if (GetReturnCode() != wxID_NONE)
            SendModelessClosedEventToParent();
    }
    // The base acts only when its window-modal flag is set, so here it just shows or hides.
    return CDialogWithOverriddenShowWindowModal::Show(show);
}

void CDialogWithModelessEventsToParent::SendModelessClosedEventToParent()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    const int retCode = GetReturnCode();
    // A code other than OK or Cancel still posts in release builds.
    wxASSERT_MSG(retCode == wxID_OK || retCode == wxID_CANCEL, "retCode == wxID_OK || retCode == wxID_CANCEL");
    wxCommandEvent event(EVT_MODELESS_DLG_CLOSED, GetId());
    event.SetEventObject(this);
    event.SetInt(retCode);
    wxPostEvent(parent->GetEventHandler(), event);
}

void CDialogWithModelessEventsToParent::OnButton(wxCommandEvent& event)
{
    // While modeless the base's flag is clear, so only this handler sets the code.
    if (IsShownModeless())
        SetReturnCodeOfButton(event.GetId());
    event.Skip();
}

void CDialogWithModelessEventsToParent::OnClose(wxCloseEvent& event)
{
    if (IsShownModeless())
        SetReturnCode(wxID_CANCEL);
    event.Skip();
}
