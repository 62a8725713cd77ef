/*
 * Builds the setup wizard from three pages chained in a fixed order: connection, data logging and
 * value names. All three edit the dialog's own copies of the setup record and the names, plus a
 * device list built from that record. On each page change, the page being left writes its controls
 * back into that data. The page being entered then refills its controls from it, so a later page
 * sees the edits of an earlier one. AllowLoggerWrite finds the data-logging page as the first
 * page's successor, so it depends on the chain order set in CreatePages.
 */
#include "ui/setup/SetupDlg.h"

#include "app/TextButton.h"
#include "app/WindowPosGui.h"
#include "ui/setup/SetupPageDatenlogging.h"
#include "ui/setup/SetupPageLoggerVerbindung.h"
#include "ui/setup/SetupPageMesswBez.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CSetupDlg, wxWizard)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, CSetupDlg::OnPageChanging)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, CSetupDlg::OnPageChanged)
wxEND_EVENT_TABLE()
// clang-format on

CSetupDlg::CSetupDlg(wxWindow* parent, const TSetupData& setup, const TBezeichnungen& bez)
    : m_SetupData(setup), m_Bez(bez), m_DevList(m_SetupData)
{
    Create(parent, wxID_ANY, _("Setup"), wxNullBitmap, wxDefaultPosition,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreatePages();
    if (auto* back = dynamic_cast<wxButton*>(FindWindow(wxID_BACKWARD)))
        SetButtonText(back, _("< Zurück"));
    if (auto* cancel = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL)))
        SetButtonText(cancel, _("Abbrechen"));
}

CSetupDlg::~CSetupDlg() = default;

void CSetupDlg::CreatePages()
{
    auto* verbindung = new CSetupPage_LoggerVerbindung(this, m_SetupData);
    GetPageAreaSizer()->Add(verbindung, 0, 0, 0);
    auto* logging = new CSetupPage_Datenlogging(this, m_SetupData, m_DevList);
    GetPageAreaSizer()->Add(logging, 0, 0, 0);
    auto* namen = new CSetupPage_MesswBez(this, m_Bez, m_DevList, m_SetupData);
    GetPageAreaSizer()->Add(namen, 0, 0, 0);
    wxWizardPageSimple::Chain(verbindung, logging);
    wxWizardPageSimple::Chain(logging, namen);
    // RunWizard and AllowLoggerWrite both start from this pointer, so CreatePages must run before
    // either is called.
    m_pFirstPage = verbindung;
}

int CSetupDlg::ShowModal()
{
    FitToDisplay(this);
    return wxWizard::ShowModal();
}

void CSetupDlg::AllowLoggerWrite(bool bAllow)
{
    // The chain from CreatePages puts the data-logging page right after the first page; if the
    // cast fails, wxCHECK_RET reports it and returns without changing anything.
    auto* logging = dynamic_cast<CSetupPage_Datenlogging*>(m_pFirstPage->GetNext());
    wxCHECK_RET(logging, "no data-logging page");
    logging->AllowLoggerWrite(bAllow);
}

bool CSetupDlg::RunWizard()
{
    return wxWizard::RunWizard(m_pFirstPage);
}

void CSetupDlg::OnPageChanging(wxWizardEvent& event)
{
    auto* pCurPage = dynamic_cast<CSetupWizardPage*>(event.GetPage());
    if (!pCurPage) {
        wxFAIL_MSG("pCurPage");
        return;
    }
    // Every page leaves its entries in the working data, whichever way the user goes.
    pCurPage->UpdatePageData();
    // A true direction means forward, which on the last page is the finish; there GetNext is null
    // and only the page's own data transfer happens.
    if (event.GetDirection()) {
        wxWizardPage* next = pCurPage->GetNext();
        if (!next)
            return;
        auto* pNextPage = dynamic_cast<CSetupWizardPage*>(next);
        wxCHECK_RET(pNextPage, "pNextPage");
        // The page to be shown is refreshed before it appears, so it shows what the page just left
        // wrote into the shared data.
        pNextPage->UpdatePage();
    } else {
        wxWizardPage* prev = pCurPage->GetPrev();
        if (!prev)
            return;
        auto* pPrevPage = dynamic_cast<CSetupWizardPage*>(prev);
        wxCHECK_RET(pPrevPage, "pPrevPage");
        pPrevPage->UpdatePage();
    }
}

void CSetupDlg::OnPageChanged(wxWizardEvent& event)
{
    auto* forward = dynamic_cast<wxButton*>(FindWindow(wxID_FORWARD));
    if (!forward)
        return;
    wxWizardPage* page = event.GetPage();
    // Only a page without a successor shows "OK", since going forward from it finishes the wizard.
    SetButtonText(forward, page && page->GetNext() ? _("Weiter >") : _("OK"));
}
