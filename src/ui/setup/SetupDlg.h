#pragma once
// The setup wizard: three pages that edit private copies of a customer's setup record and value
// names. Nothing reaches the customer until the last page is finished; the caller reads
// m_SetupData and m_Bez after RunWizard gave true. Runs modally on the GUI thread.

#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"

#include <wx/wizard.h>

// A wizard page that fills its controls from the working data when it is entered and takes
// them back when it is left, in either direction and on finish.
class CSetupWizardPage : public wxWizardPageSimple
{
public:
    explicit CSetupWizardPage(wxWizard* parent) : wxWizardPageSimple(parent) {}
    virtual void UpdatePage() = 0;
    virtual bool UpdatePageData() = 0;
};

class CSetupDlg : public wxWizard
{
public:
    CSetupDlg(wxWindow* parent, const TSetupData& setup, const TBezeichnungen& bez);
    ~CSetupDlg() override;

    // True when the last page was finished with "OK"; false when cancelled.
    bool RunWizard();
    // Whether the data-logging page may write its configuration to the logger (true at
    // construction). Not for a customer opened read-only: the write changes what the logger
    // records, and a logger may clear its memory for it.
    void AllowLoggerWrite(bool bAllow);
    // The toolkit's form that takes the first page stays callable.
    using wxWizard::RunWizard;
    // Shown inside the display: the toolkit lays the wizard out and centres it on the screen
    // first, which may leave it reaching past the display's client area.
    int ShowModal() override;

    TSetupData m_SetupData;
    TBezeichnungen m_Bez;
    CDevList m_DevList;
    wxWizardPage* m_pFirstPage = nullptr;

private:
    void CreatePages();
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);

    wxDECLARE_EVENT_TABLE();
};
