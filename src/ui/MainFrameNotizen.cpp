// The main window's notes commands: the modeless add-note dialog (6101) and the modeless notes
// management dialog (6102), and their ends, which reach the frame as queued events. None of
// them switches the current page's automatic refresh off.

#include "ui/MainFrame.h"

#include "app/MsgSeam.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"
#include "ui/notes/NotizEditDlg.h"
#include "ui/notes/NotizenVerwDlg.h"

#include <wx/intl.h>
#include <wx/toolbar.h>

void CMainFrame::OnNotizAdd(wxCommandEvent&)
{
    ShowNotizAddDlg(TDatumUhrzeit(TDatum(wxDateTime::Today()), TUhrzeit()));
}

void CMainFrame::ShowNotizAddDlg(const TDatumUhrzeit& zeit)
{
    if (m_pNotizAddDlg) {
        m_pNotizAddDlg->Raise();
        m_pNotizAddDlg->SetFocus();
        return;
    }
    // The menu item is off for such a customer, but the diagram's key reaches here directly:
    // a note that could never be stored must not be written first.
    if (!IsKundeWriteable()) {
        MsgBox("1.120", _("Der Kunde ist schreibgeschützt.\nEs können keine Notizen hinzugefügt werden."),
               wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    m_pNotizAddDlg = new CNotizEditDlg(this, ID_NOTIZ_ADD_DLG, TNotiz(zeit), true);
    m_pNotizAddDlg->Show(true);
    UpdateNotizCommands();
}

void CMainFrame::OnNotizenVerw(wxCommandEvent&)
{
    ShowNotizenVerwDlg(-1);
}

void CMainFrame::NotizenChanged()
{
    RefreshControls(REFRESH_NOTIZEN);
}

void CMainFrame::ShowNotizenVerwDlg(int index)
{
    if (m_pNotizenVerwDlg) {
        if (index != -1)
            m_pNotizenVerwDlg->SelectNotiz(index);
        m_pNotizenVerwDlg->Raise();
        m_pNotizenVerwDlg->SetFocus();
        return;
    }
    // Off while the add-note dialog is open.
    if (m_pNotizAddDlg || (m_pToolBar && !m_pToolBar->GetToolEnabled(ID_NOTIZEN_VERW)))
        return;
    m_pNotizenVerwDlg =
        new CNotizenVerwDlg(this, ID_NOTIZEN_VERW_DLG, &GetNotizen(), &m_CfgWindow.NotizenVerwDlg);
    m_pNotizenVerwDlg->SetReadOnly(!IsKundeWriteable());
    if (index != -1)
        m_pNotizenVerwDlg->SelectNotiz(index);
    m_pNotizenVerwDlg->Show(true);
    UpdateNotizCommands();
}

void CMainFrame::OnNotizAddDlgEnd(wxCommandEvent& event)
{
    // A dialog closed by a customer change after it queued its end is gone already.
    if (!m_pNotizAddDlg || event.GetEventObject() != m_pNotizAddDlg)
        return;
    CNotizEditDlg* dlg = m_pNotizAddDlg;
    m_pNotizAddDlg = nullptr;
    if (event.GetInt() == wxID_OK && IsKundeWriteable()) {
        GetNotizen().AddNotiz(dlg->m_Notiz);
        RefreshControls(REFRESH_NOTIZEN);
    }
    dlg->Destroy();
    UpdateNotizCommands();
}

void CMainFrame::OnNotizenVerwDlgEnd(wxCommandEvent& event)
{
    if (!m_pNotizenVerwDlg || event.GetEventObject() != m_pNotizenVerwDlg)
        return;
    m_pNotizenVerwDlg->Destroy();
    m_pNotizenVerwDlg = nullptr;
    UpdateNotizCommands();
}
