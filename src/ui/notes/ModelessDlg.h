#pragma once
// Bases of the dialogs that stay open beside their owner instead of blocking the program.
//
// Both end the same way: when the dialog hides with a return code (wxID_OK or wxID_CANCEL, set
// by its buttons or the close box), the owner is told by a queued event that carries the dialog
// as event object; the owner takes the result over and destroys the dialog in its handler. A
// dialog hidden while its return code is still wxID_NONE (one its owner destroys unasked) sends
// nothing. A modal run (ShowModal) behaves like a plain dialog and sends nothing either.
//
// Owners compare the event object with the dialog they hold before touching it: the dialog
// may have been destroyed between the queuing and the handling.

#include <wx/dialog.h>
#include <wx/event.h>

// The end of a modeless dialog: id = the dialog's id, event object = the dialog, integer =
// its return code (wxID_OK or wxID_CANCEL). Queued to the dialog's parent.
wxDECLARE_EVENT(EVT_MODELESS_DLG_CLOSED, wxCommandEvent);
#define EVT_MODELESS_DLG_CLOSED(id, func) wx__DECLARE_EVT1(EVT_MODELESS_DLG_CLOSED, id, wxCommandEventHandler(func))

// A dialog shown window-modal without a modal loop: ShowWindowModal disables the parent and
// returns at once; hiding enables the parent again and queues wxEVT_WINDOW_MODAL_DIALOG_CLOSED
// (id = the dialog's id, event object = the dialog) to it. The owner reads the return code from
// the dialog.
class CDialogWithOverriddenShowWindowModal : public wxDialog
{
public:
    ~CDialogWithOverriddenShowWindowModal() override;

    void ShowWindowModal() override;
    bool Show(bool show = true) override;

    bool IsShownWindowModal() const { return m_bShownWindowModal; }

protected:
    // Sets the return code a button stands for: the affirmative id gives wxID_OK, the escape id
    // (wxID_CANCEL when no escape id is set) wxID_CANCEL. Other buttons change nothing.
    void SetReturnCodeOfButton(int id);

private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    bool m_bShownWindowModal = false;

    wxDECLARE_EVENT_TABLE();
};

// A dialog shown modeless (Show(true)) that queues EVT_MODELESS_DLG_CLOSED to its parent when
// it ends.
class CDialogWithModelessEventsToParent : public CDialogWithOverriddenShowWindowModal
{
public:
    bool Show(bool show = true) override;

    // Queues EVT_MODELESS_DLG_CLOSED with the return code to the parent; nothing without one.
    void SendModelessClosedEventToParent();

private:
    // Shown modeless: neither modal nor window-modal.
    bool IsShownModeless() const { return IsShown() && !IsModal() && !IsShownWindowModal(); }

    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
