#pragma once
// "Notizen verwalten": all notes of the open customer, the full text of the selected one, and
// adding, editing and deleting. A modeless dialog of the main window (id 6102); its add and
// edit dialogs (6207, 6208) are window-modal to it, so the main window stays usable.
//
// Changes go straight into the customer's notes and end with the main window's refresh with
// the notes flag, which also makes this dialog refill its list. Selection and the note being
// edited are kept by the note's identity, so notes added meanwhile (the main window's add
// dialog) never make an edit or a deletion hit another note.

#include "ui/notes/ModelessDlg.h"
#include "ui/notes/NotizRef.h"

class INotizenHost;
class CNotizEditDlg;
class CNotizenListCtrl;
class wxListEvent;
class wxTextCtrl;
class wxToolBar;
class wxUpdateUIEvent;
class wxWindowModalDialogEvent;
struct TWindowPos;

class CNotizenVerwDlg : public CDialogWithModelessEventsToParent
{
public:
    enum {
        ID_NOTIZ_ADD = 6203,
        ID_NOTIZ_DELETE = 6204,
        ID_NOTIZ_EDIT = 6205,
        ID_NOTIZEN_LIST = 6206,
        ID_NOTIZ_ADD_DLG = 6207,
        ID_NOTIZ_EDIT_DLG = 6208,
    };

    // The notes and the placement are not owned; the placement may be null.
    CNotizenVerwDlg(INotizenHost* pHost, wxWindowID id, TNotizen* pNotizen, TWindowPos* pPos);

    // Read-only: adding, editing and deleting are off. When shown, an open add or edit dialog
    // is closed without taking its note and the list is filled anew with the first note
    // selected (another customer's notes).
    void SetReadOnly(bool bReadOnly);
    bool IsReadOnly() const { return m_bReadOnly; }
    // Selects that note; before the first show it is remembered, while an add or edit dialog or
    // the delete question is open the request is dropped.
    void SelectNotiz(int index);
    // The notes changed: refills the list and keeps the selected note selected.
    void NotizenChanged();

    CNotizenListCtrl* GetList() const { return m_pList; }
    wxTextCtrl* GetTextCtrl() const { return m_pText; }
    wxToolBar* GetToolBar() const { return m_pToolBar; }
    CNotizEditDlg* GetNotizAddDlg() const { return m_pNotizAddDlg; }
    CNotizEditDlg* GetNotizEditDlg() const { return m_pNotizEditDlg; }

private:
    void CreateControls();
    void UpdateControls();
    // After every change of the selection: the text field shows the selected note's whole text
    // (empty without selection) and the selected note is remembered.
    void ShowSelText();
    void SetWindowModalDlgShown(bool shown);
    void NotifyHost();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSchliessen(wxCommandEvent& event);
    void OnUpdateAdd(wxUpdateUIEvent& event);
    void OnUpdateSel(wxUpdateUIEvent& event);
    void OnNotizAddDlgShow(wxCommandEvent& event);
    void OnNotizAddDlgClosed(wxWindowModalDialogEvent& event);
    void OnNotizEditDlgShow(wxCommandEvent& event);
    void OnNotizEditDlgClosed(wxWindowModalDialogEvent& event);
    void OnNotizDelete(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void NotizDelete();
    void NotizEditDlgShow();

    INotizenHost* m_pHost;
    TNotizen* m_pNotizen;
    TWindowPos* m_pPos;
    bool m_bReadOnly = false;
    int m_SelNotiz = -1;
    bool m_bWindowModalDlgShown = false;
    CNotizenListCtrl* m_pList = nullptr;
    wxTextCtrl* m_pText = nullptr;
    wxToolBar* m_pToolBar = nullptr;
    CNotizEditDlg* m_pNotizAddDlg = nullptr;
    CNotizEditDlg* m_pNotizEditDlg = nullptr;
    // The note the edit dialog was opened for.
    TNotizRef m_EditNotiz;
    // The selected note, for refilling the list after the notes changed under it.
    TNotizRef m_SelNotizRef;
    // This dialog's own change is being reported to the main window, which reports it back.
    bool m_bEigeneAenderung = false;

    wxDECLARE_EVENT_TABLE();
};
