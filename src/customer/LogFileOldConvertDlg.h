#pragma once
// The conversion of old monthly log data as the user sees it: the check of a data folder with
// its question, and the modal progress dialog that converts all customers (or one) and reports
// what could not be converted. The work itself is done by TLogFileOldKundeConvert
// (LogFileOldConvert.h).

#include "customer/LogFileOldConvert.h"

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxBoxSizer;
class wxGauge;
class wxStaticText;
class wxWindow;

// Decides whether a data folder still needs converting, asks the user and runs the conversion.
// A short-lived job object.
class TLogFileOldConvert
{
public:
    // parent: of the question and the dialog; null at start-up. autostart: no question may be
    // asked (an unattended run).
    TLogFileOldConvert(wxWindow* parent, const wxString& dataPath, bool autostart);
    TLogFileOldConvert(const TLogFileOldConvert&) = delete;
    TLogFileOldConvert& operator=(const TLogFileOldConvert&) = delete;

    // True when the program may go on with this data folder: it was converted before, holds no
    // old data, or the user agreed to the conversion (message 1.095), which then ran. False when
    // old data is left unconverted: the user declined, or an autostart cannot ask. After true
    // the own "LogX" folder exists (when it can be made) and the folder counts as converted,
    // also when the conversion reported problems.
    bool CheckAndConvert();

private:
    wxWindow* m_pParent;
    wxString m_DataPath;
    bool m_bAutostart;
};

// "%1$d von %2$d Datei(en) konvertiert", the plural form chosen by total.
wxString GetFilesText(int done, int total);

// The modal progress dialog of the conversion. It starts its work 20 ms after it is shown,
// converts, shows message 1.094 with the report when something could not be converted, and
// ends itself with wxID_OK. It cannot be closed while it works.
//
// With all customers (kunde null) it takes each customer's lock while converting it, so that
// no other running program writes the same files; a customer whose lock is refused is passed
// over with the lock's text in the report. With one customer the caller must hold that
// customer's lock (the administration dialog does).
class CLogFileOldConvertDlg : public wxDialog
{
public:
    // kunde: the one customer to convert, or null for all customers (the own data first). Not
    // owned; it must live as long as the dialog.
    CLogFileOldConvertDlg(wxWindow* parent, const wxString& dataPath, const wxString* kunde);
    ~CLogFileOldConvertDlg() override;

    void OnConvertProgress(int done, int total);

    // The report of the last run (empty when everything was converted); for tests and callers
    // that want to know.
    const wxString& GetReport() const { return m_Report; }
    // The own data was passed over because another running program held its lock.
    bool IsEigeneDatenGesperrt() const { return m_bEigeneDatenGesperrt; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void InitControls();
    void ResetStatus();
    void UpdateAndYield();

    wxString m_DataPath;
    const wxString* m_pKunde;
    bool m_bFirstProgress = true;
    wxTimer m_Timer;
    wxString m_Report;
    bool m_bEigeneDatenGesperrt = false;

    wxStaticText* m_pTxtKunde = nullptr;
    wxGauge* m_pGaugeKunden = nullptr;
    wxStaticText* m_pTxtStatus = nullptr;
    wxGauge* m_pGaugeFiles = nullptr;
    wxBoxSizer* m_pSizerFiles = nullptr;
    wxStaticText* m_pTxtFiles = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The plain progress function handed to the converter; pCbkObj is the dialog.
void WrapperToObjConvertLogCallback(void* pCbkObj, int done, int total);
