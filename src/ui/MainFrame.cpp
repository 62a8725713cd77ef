/*
 * Implements the main window's notebook of pages and the state of its commands. RefreshControls is
 * the hub: after a command changed the customer, setup or notes it updates the title, the note
 * dialogs and command states, shows or removes the current-values page to suit the logger, and ORs
 * the flags into each page's m_RefreshFlags. Only the current page acts on them at once; the
 * others keep them. TAutoRefreshOff brackets a command, pausing the current page's refresh and
 * resuming it on whichever page is current at the end. EnableCommand switches a command in the
 * menu and the toolbar together.
 */
#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/ComponentsGui.h"
#include "ui/DisplayPanel.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"
#include "ui/MesswDiagrPanel.h"
#include "ui/notes/NotizEditDlg.h"
#include "ui/notes/NotizenVerwDlg.h"
#include "ui/StatDiagrPanel.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
    EVT_CLOSE(CMainFrame::OnClose)
    EVT_MENU(wxID_EXIT, CMainFrame::OnExit)
    EVT_MENU(wxID_NEW, CMainFrame::OnKundeNeu)
    EVT_MENU(wxID_OPEN, CMainFrame::OnKundeOpen)
    EVT_MENU(ID_KUNDEN_VERW, CMainFrame::OnKundenVerw)
    EVT_MENU(ID_SETUP, CMainFrame::OnSetup)
    EVT_MENU(ID_NOTIZ_ADD, CMainFrame::OnNotizAdd)
    EVT_MENU(ID_NOTIZEN_VERW, CMainFrame::OnNotizenVerw)
    EVT_MODELESS_DLG_CLOSED(ID_NOTIZ_ADD_DLG, CMainFrame::OnNotizAddDlgEnd)
    EVT_MODELESS_DLG_CLOSED(ID_NOTIZEN_VERW_DLG, CMainFrame::OnNotizenVerwDlgEnd)
    EVT_MENU(ID_EXPORT_DATEN, CMainFrame::OnExportCsv)
    EVT_MENU(ID_EXPORT_NOTIZEN, CMainFrame::OnExportCsv)
    EVT_MENU(wxID_PRINT, CMainFrame::OnPrint)
    EVT_MENU(ID_LOGGER_AUSLESEN, CMainFrame::OnLoggerAuslesen)
    EVT_MENU(ID_LOGGER_LOESCHEN, CMainFrame::OnLoggerDatenLoeschen)
    EVT_UPDATE_UI(ID_LOGGER_EINSTELLUNGEN, CMainFrame::OnUpdateLoggerEinstellungen)
    EVT_MENU(ID_LOGGER_EINSTELLUNGEN, CMainFrame::OnLoggerEinstellungen)
    EVT_UPDATE_UI(ID_LOGGER_WEB, CMainFrame::OnUpdateWebInterface)
    EVT_MENU(ID_LOGGER_WEB, CMainFrame::OnLoggerWebOberflaeche)
    EVT_MENU(ID_LOGGER_INFO, CMainFrame::OnLoggerInfo)
    EVT_MENU_RANGE(ID_LANG_FIRST, ID_LANG_LAST, CMainFrame::OnLanguage)
    EVT_MENU(ID_GRUNDEINSTELLUNGEN, CMainFrame::OnGrundeinstellungen)
    EVT_MENU(ID_AUTOSTART, CMainFrame::OnAutostart)
    EVT_MENU(ID_MANUAL, CMainFrame::OnManual)
    EVT_MENU(wxID_ABOUT, CMainFrame::OnAbout)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_MAIN_NOTEBOOK, CMainFrame::OnNotebookPageSelected)
wxEND_EVENT_TABLE()
// clang-format on

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // The pages point at the customer's data: they go before the data does (the session's
    // lock goes first of the data, taking its lock file with it).
    DestroyChildren();
}

TAppData& CMainFrame::App()
{
    // Without application data it asserts and hands out a static empty TAppData, so callers always
    // get a reference.
    TAppData* data = GetAppData();
    wxASSERT_MSG(data, "no application data");
    static TAppData s_Leer;
    return data ? *data : s_Leer;
}

wxWindow* CMainFrame::DlgParent()
{
    // A frame whose window is not created yet has no native handle; dialogs then open without a
    // parent.
    return GetHandle() ? this : nullptr;
}

const wxString& CMainFrame::GetKunde() const
{
    return App().m_CfgTorvel.KundenVerwaltung.Aktuell;
}

CMainFrame::TAutoRefreshOff::TAutoRefreshOff(CMainFrame& frame) : m_Frame(frame)
{
    // The page current when the command starts is the one paused.
    if (CMainPage* page = m_Frame.GetCurrentMainPage())
        page->EnableAutoRefresh(false);
}

CMainFrame::TAutoRefreshOff::~TAutoRefreshOff()
{
    // The page current now: a refresh during the command may have changed it.
    if (CMainPage* page = m_Frame.GetCurrentMainPage())
        page->EnableAutoRefresh(true);
}

void CMainFrame::CreateNotebook()
{
    m_pNotebook = new wxNotebook(this, ID_MAIN_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0);
    m_pNotebook->AddPage(
        new CMesswDiagrPanel(m_pNotebook, &GetCfgKunde(), &GetNotizen(), &App().m_CfgTorvel, &m_CfgWindow),
        _("Messwertdiagramm"), false);
    m_pNotebook->AddPage(
        new CStatDiagrPanel(m_pNotebook, &GetCfgKunde(), &GetNotizen(), &App().m_CfgTorvel, &m_CfgWindow),
        _("Statistik"), false);
    // Created with the notebook as parent but added only through ShowDisplayPage, which puts it at
    // iDsplPage.
    m_pDsplPanel = new CDisplayPanel(m_pNotebook, &GetCfgKunde());
    ShowDisplayPage(true);
    if (wxWindow* page = m_pNotebook->GetCurrentPage())
        page->SetFocus();
}

void CMainFrame::ShowDisplayPage(bool bShow)
{
    wxCHECK_RET(m_pNotebook && m_pDsplPanel, "no notebook");
    // Inserting at iDsplPage needs at least that many pages before it.
    wxCHECK_RET(iDsplPage <= static_cast<int>(m_pNotebook->GetPageCount()),
                "iDsplPage <= m_pNotebook->GetPageCount()");
    const bool bIn = static_cast<int>(m_pNotebook->GetPageCount()) > iDsplPage &&
                     m_pNotebook->GetPage(iDsplPage) == m_pDsplPanel;
    if (bShow && !bIn) {
        // Hidden when it was taken out; the notebook cannot select a hidden page.
        m_pDsplPanel->Show();
        m_pNotebook->InsertPage(iDsplPage, m_pDsplPanel, _("Aktuelle Messwerte"), false);
    } else if (!bShow && bIn) {
        // ChangeSelection sends no page-changed event, so the leaving page is told by hand here.
        if (m_pNotebook->GetSelection() == iDsplPage) {
            // The page left stops its own refresh; the diagram catches up with its flags.
            m_pDsplPanel->OnPageSelected(false);
            m_pNotebook->ChangeSelection(0);
        }
        // RemovePage leaves the panel alive as the notebook's child, so it can be inserted again;
        // hidden, it is not drawn over the current page.
        m_pNotebook->RemovePage(iDsplPage);
        m_pDsplPanel->Hide();
    }
}

CMainPage* CMainFrame::GetCurrentMainPage()
{
    if (!m_pNotebook)
        return nullptr;
    // An empty notebook has no current page and asserts here.
    auto* pPage = dynamic_cast<CMainPage*>(m_pNotebook->GetCurrentPage());
    wxASSERT_MSG(pPage, "pPage");
    return pPage;
}

CMainPage* CMainFrame::RefreshControls(int flags)
{
    if (flags & (REFRESH_START | REFRESH_KUNDE)) {
        UpdateTitle();
        // A note being added belongs to the old customer and is dropped.
        if (m_pNotizAddDlg) {
            m_pNotizAddDlg->Destroy();
            m_pNotizAddDlg = nullptr;
        }
        // The management dialog shows the new customer's notes, with its write permission.
        if (m_pNotizenVerwDlg)
            m_pNotizenVerwDlg->SetReadOnly(!IsKundeWriteable());
        UpdateNotizCommands();
        UpdateReadoutCommand();
    } else if ((flags & REFRESH_NOTIZEN) && m_pNotizenVerwDlg) {
        m_pNotizenVerwDlg->NotizenChanged();
    }
    // Runs before the flags are handed out, so a page inserted now receives them as well.
    if (flags & (REFRESH_START | REFRESH_KUNDE | REFRESH_SETUP))
        ShowDisplayPage(HasDisplayPage(GetCfgKunde().SetupData.Logger));
    if (!m_pNotebook)
        return nullptr;
    for (size_t i = 0; i < m_pNotebook->GetPageCount(); ++i) {
        auto* pPage = dynamic_cast<CMainPage*>(m_pNotebook->GetPage(i));
        // A page that is not a CMainPage stops the refresh here and returns nullptr.
        wxCHECK_MSG(pPage, nullptr, "pPage");
        pPage->m_RefreshFlags |= flags;
    }
    CMainPage* pCur = GetCurrentMainPage();
    // Only the current page acts on the flags now; the others keep them in m_RefreshFlags.
    if (pCur)
        pCur->DoRefresh();
    // After the refresh, as removing the display page may have changed the current page.
    UpdatePrintCommand();
    return pCur;
}

void CMainFrame::OnNotebookPageSelected(wxBookCtrlEvent& event)
{
    event.Skip();
    // The first selection, when the notebook fills, has no page to leave.
    if (event.GetOldSelection() == wxNOT_FOUND || !m_pNotebook)
        return;
    const int alt = event.GetOldSelection();
    const int neu = event.GetSelection();
    // The old index can lie beyond the pages after a removal, which yields nullptr and the check
    // below.
    auto* pOldPage = alt < static_cast<int>(m_pNotebook->GetPageCount())
                         ? dynamic_cast<CMainPage*>(m_pNotebook->GetPage(static_cast<size_t>(alt)))
                         : nullptr;
    auto* pCurPage = neu >= 0 && neu < static_cast<int>(m_pNotebook->GetPageCount())
                         ? dynamic_cast<CMainPage*>(m_pNotebook->GetPage(static_cast<size_t>(neu)))
                         : nullptr;
    wxCHECK_RET(pOldPage, "pOldPage");
    wxCHECK_RET(pCurPage, "pCurPage");
    pOldPage->OnPageSelected(false);
    pCurPage->OnPageSelected(true);
    // The page the event names: the notebook may still report the old one as current while
    // it tells of the change.
    EnableCommand(wxID_PRINT, pCurPage->CanPrint());
}

void CMainFrame::EnableCommand(int id, bool bEnable)
{
    // A command missing from the menu bar or the toolbar is skipped there, so each id may appear
    // in either or both.
    if (m_pMenuBar && m_pMenuBar->FindItem(id))
        m_pMenuBar->Enable(id, bEnable);
    if (m_pToolBar && m_pToolBar->FindById(id))
        m_pToolBar->EnableTool(id, bEnable);
}

void CMainFrame::UpdateNotizCommands()
{
    // Adding a note depends on the customer's write permission and whether the management dialog
    // is open; management needs no add dialog open.
    EnableCommand(ID_NOTIZ_ADD, IsNotizAddEnabled(IsKundeWriteable(), m_pNotizenVerwDlg != nullptr));
    EnableCommand(ID_NOTIZEN_VERW, m_pNotizAddDlg == nullptr);
}

void CMainFrame::UpdateReadoutCommand()
{
    for (int id : {ID_LOGGER_AUSLESEN, ID_LOGGER_LOESCHEN})
        EnableCommand(id, IsCommandAllowed(id));
}

bool CMainFrame::IsCommandAllowed(int id) const
{
    // A command that does not change the logger is always allowed; one that does needs a writable
    // customer.
    return !IsLoggerChangingCommand(id) || IsKundeWriteable();
}

void CMainFrame::UpdatePrintCommand()
{
    CMainPage* page = GetCurrentMainPage();
    EnableCommand(wxID_PRINT, page && page->CanPrint());
}

void CMainFrame::UpdateTitle()
{
    SetTitle(MainFrameTitle(GetKunde(), IsKundeWriteable()));
}

void CMainFrame::OnUpdateLoggerEinstellungen(wxUpdateUIEvent& event)
{
    // Both the setup and the customer's write permission must allow the settings command.
    event.Enable(IsLoggerEinstellungenEnabled(GetCfgKunde().SetupData) &&
                 IsCommandAllowed(ID_LOGGER_EINSTELLUNGEN));
}

void CMainFrame::OnUpdateWebInterface(wxUpdateUIEvent& event)
{
    event.Enable(IsWebInterfaceEnabled(GetCfgKunde().SetupData));
}
