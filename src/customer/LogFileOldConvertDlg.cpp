/*
 * Checks a data folder for monthly log data in the old format and, once the user agrees, converts
 * it in a modal progress dialog. TLogFileOldConvert::CheckAndConvert decides what happens: the
 * folder may already be marked, may hold no old data, or the user is asked, the dialog is run and
 * the folder is then marked. The dialog starts its work from a one-shot timer after it is shown.
 * It walks the customers from GetConvertKunden and calls ConvertOldKunde for each one, passing
 * WrapperToObjConvertLogCallback so that progress reaches OnConvertProgress. It yields to the UI
 * between steps, shows the collected report and ends itself with wxID_OK.
 */
#include "customer/LogFileOldConvertDlg.h"

#include "app/Components.h"
#include "app/ComponentsGui.h"
#include "app/MsgSeam.h"

#include <wx/font.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>

// --- TLogFileOldConvert ---

TLogFileOldConvert::TLogFileOldConvert(wxWindow* parent, const wxString& dataPath, bool autostart)
    : m_pParent(parent), m_DataPath(dataPath), m_bAutostart(autostart)
{
}

bool TLogFileOldConvert::CheckAndConvert()
{
    // A folder that is already marked is never searched for old data again.
    if (IsDataFolderConverted(m_DataPath))
        return true;

    if (HasOldFormatData(m_DataPath)) {
        // An autostart cannot ask the user, so the old data stays unconverted and the caller gets
        // false.
        if (m_bAutostart)
            return false;
        const wxString text = wxString(_("Torvel nutzt ein neues Datenformat.")) + "\n\n" +
                              _("Um fortfahren zu können, müssen bereits vorhandene Daten in das neue "
                                "Datenformat konvertiert werden.") +
                              "\n" + _("Dieser Vorgang kann einige Minuten dauern.");
        // Any answer other than OK leaves the folder unmarked, so the next call asks again.
        if (MsgBox("1.095", text, wxOK | wxCANCEL | wxICON_EXCLAMATION, m_pParent) != wxOK)
            return false;
        // A null kunde makes the dialog convert all customers.
        CLogFileOldConvertDlg dlg(m_pParent, m_DataPath, nullptr);
        // ShowModal returns only after EndModal in OnTimer, so the conversion has finished by the
        // next line.
        dlg.ShowModal();
        // The own data cannot be converted from the customer administration: when another
        // running program held its lock, the folder stays unconverted so the next start
        // offers the conversion again.
        if (dlg.IsEigeneDatenGesperrt())
            return true;
    }

    // From here on the folder counts as converted, also after a conversion with problems;
    // single customers can still be converted from the customer administration.
    MarkDataFolderConverted(m_DataPath);
    // This line is also reached when no old data was found, so that folder is marked as well and
    // is not searched again.
    return true;
}

// --- CLogFileOldConvertDlg ---

wxString GetFilesText(int done, int total)
{
    // wxPLURAL picks the form by total: total 1 gives "1 von 1 Datei", total 3 gives "...
    // Dateien". The positional %1$d and %2$d let a translation reorder the numbers.
    return wxString::Format(
        wxPLURAL("%1$d von %2$d Datei konvertiert", "%1$d von %2$d Dateien konvertiert", total), done, total);
}

void WrapperToObjConvertLogCallback(void* pCbkObj, int done, int total)
{
    // A null object only asserts and returns, so no progress is shown.
    wxCHECK_RET(pCbkObj, "pCbkObj");
    // The converter hands back the `this` that OnTimer passed to ConvertOldKunde.
    static_cast<CLogFileOldConvertDlg*>(pCbkObj)->OnConvertProgress(done, total);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CLogFileOldConvertDlg, wxDialog)
    EVT_INIT_DIALOG(CLogFileOldConvertDlg::OnInitDialog)
    EVT_TIMER(wxID_ANY, CLogFileOldConvertDlg::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

CLogFileOldConvertDlg::CLogFileOldConvertDlg(wxWindow* parent, const wxString& dataPath,
                                             const wxString* kunde)
    // A caption only: no close box, the dialog must not be closed while it works.
    : wxDialog(parent, wxID_ANY, wxString::Format("%s - %s", "Torvel", _("Datenkonvertierung")),
               wxDefaultPosition, wxDefaultSize, wxCAPTION),
      m_DataPath(dataPath), m_pKunde(kunde), m_Timer(this)
{
    // FromDIP scales the 5 and 18 pixels to the display's DPI.
    const int border = FromDIP(5);
    const int gaugeHeight = FromDIP(18);
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The controls carry names so that tests and accessibility tools can find them.

    m_pTxtKunde =
        new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                         wxSize(ConvertDialogToPixels(wxSize(220, 0)).x, -1), wxST_NO_AUTORESIZE, "TxtKunde");
    // The customer label is 220 dialog units wide, so the dialog width follows the font. With
    // wxST_NO_AUTORESIZE, later labels do not change that width.
    top->Add(m_pTxtKunde, 0, wxEXPAND | wxALL, border);
    // The range of 100 holds only until OnTimer sets the number of customers.
    m_pGaugeKunden = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, gaugeHeight),
                                 wxGA_HORIZONTAL, wxDefaultValidator, "GaugeKunden");
    top->Add(m_pGaugeKunden, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);

    auto* status = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    // The status controls are children of the static box, as wxStaticBoxSizer expects.
    wxWindow* box = status->GetStaticBox();
    m_pTxtStatus = new wxStaticText(box, wxID_ANY, wxString(), wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1), 0, "TxtStatus");
    status->Add(m_pTxtStatus, 0, wxEXPAND | wxALL, border);
    m_pGaugeFiles = new wxGauge(box, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, gaugeHeight),
                                wxGA_HORIZONTAL, wxDefaultValidator, "GaugeFiles");
    status->Add(m_pGaugeFiles, 0, wxEXPAND | wxALL, border);
    // The files text gets a sizer of its own so that OnConvertProgress can lay it out again after
    // giving it a minimum width.
    m_pSizerFiles = new wxBoxSizer(wxVERTICAL);
    // wxST_ELLIPSIZE_START cuts an overlong text from the left.
    m_pTxtFiles = new wxStaticText(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE, "TxtFiles");
    m_pSizerFiles->Add(m_pTxtFiles, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, border);
    status->Add(m_pSizerFiles, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
    top->Add(status, 0, wxEXPAND | wxALL, border);

    // The dialog is sized to its controls once here, then centred.
    SetSizerAndFit(top);
    Centre();
}

CLogFileOldConvertDlg::~CLogFileOldConvertDlg()
{
    // Stopping the timer keeps a pending tick from reaching a destroyed dialog.
    m_Timer.Stop();
}

void CLogFileOldConvertDlg::OnInitDialog(wxInitDialogEvent& event)
{
    InitControls();
    // The work starts 20 ms later, inside the running modal loop, so that EndModal in OnTimer has
    // a loop to end.
    m_Timer.StartOnce(20);
    // Skip lets the base class handling of the event run as well.
    event.Skip();
}

void CLogFileOldConvertDlg::InitControls()
{
    m_pTxtKunde->SetLabel(wxString());
    m_pGaugeKunden->SetValue(0);
    ResetStatus();
}

void CLogFileOldConvertDlg::ResetStatus()
{
    m_pTxtStatus->SetLabel(_("Initialisieren..."));
    m_pGaugeFiles->SetValue(0);
    m_pTxtFiles->SetLabel(wxString());
    // This reset runs for each customer, so the next progress call sets the width and gauge range
    // from that customer's total.
    m_bFirstProgress = true;
}

void CLogFileOldConvertDlg::UpdateAndYield()
{
    PaintPending();
    // The job window scope of OnTimer keeps this window enabled during the yield.
    g_UiYield.YieldThrottled(nullptr, false);
}

void CLogFileOldConvertDlg::OnTimer(wxTimerEvent&)
{
    TJobWindowScope jobWindow(this);
    // Which customers are listed depends on m_pKunde, where null means all.
    const wxArrayString kunden = GetConvertKunden(m_DataPath, m_pKunde);
    const int n = static_cast<int>(kunden.size());
    // The range is never 0. With no customers the loop is skipped and the gauge ends at 0 of 1.
    m_pGaugeKunden->SetRange(n > 0 ? n : 1);
    // Clearing the report here means GetReport holds only this run.
    m_Report.clear();

    for (int i = 0; i < n; ++i) {
        ResetStatus();
        const wxString& kunde = kunden[static_cast<size_t>(i)];
        const wxString displayName = GetConvertKundeDisplayName(kunde);
        m_pTxtKunde->SetLabel(wxString::Format(_("Kunde (%1$d von %2$d): %3$s"), i + 1, n, displayName));
        // The value is set before the conversion, for example 0 of 3 for the first customer, so
        // the bar grows as customers finish.
        m_pGaugeKunden->SetValue(i);
        UpdateAndYield();

        wxArrayString errors;
        // The third argument is true only when all customers are converted. Only a failed
        // conversion of the entry with an empty name sets the flag that CheckAndConvert reads.
        if (!ConvertOldKunde(m_DataPath, kunde, m_pKunde == nullptr, errors, this,
                             &WrapperToObjConvertLogCallback) &&
            kunde.empty())
            m_bEigeneDatenGesperrt = true;
        AddConvertReport(m_Report, displayName, errors);
    }

    m_pGaugeKunden->SetValue(n);
    m_pTxtStatus->SetLabel(_("Konvertierung beendet."));
    // The files gauge is filled to its range whatever the last progress value was.
    m_pGaugeFiles->SetValue(m_pGaugeFiles->GetRange());
    m_pTxtFiles->SetLabel(wxString());
    UpdateAndYield();
    // The closing status stays in view for half a second, painted.
    wxStopWatch shown;
    // Sleeping in 10 ms steps and painting between them keeps the window drawn for 500 ms, which
    // one long sleep would not.
    do {
        wxMilliSleep(10);
        PaintPending();
    } while (shown.Time() < 500);

    // The report is shown with the progress dialog as its parent, before the dialog ends.
    if (!m_Report.empty())
        MsgBox("1.094", m_Report, wxOK | wxICON_EXCLAMATION, this);
    // This is the only exit, and it gives wxID_OK whether or not errors occurred.
    EndModal(wxID_OK);
}

void CLogFileOldConvertDlg::OnConvertProgress(int done, int total)
{
    // The file counts come from dividing by kUnitsPerMonth. With 4, done 10 and total 48 show "2
    // von 12".
    const int units = TLogFileOldKundeConvert::kUnitsPerMonth;
    if (m_bFirstProgress) {
        m_pTxtStatus->SetLabel(_("Daten konvertieren..."));
        // Wide enough for the final numbers, so the line keeps its width while they grow.
        const wxString widest = GetFilesText(total / units, total / units);
        wxSize extent = m_pTxtFiles->GetTextExtent(widest);
        // Proportional fonts get two character widths of slack.
        if (!m_pTxtFiles->GetFont().IsFixedWidth())
            extent.x += 2 * m_pTxtFiles->GetCharWidth();
        m_pTxtFiles->SetMinSize(wxSize(extent.x, -1));
        // Both layouts are needed so the new minimum width takes effect; the dialog itself is not
        // refitted.
        m_pSizerFiles->Layout();
        Layout();
        Refresh();
        m_pGaugeFiles->SetRange(total > 0 ? total : 1);
        m_pGaugeFiles->SetValue(0);
        m_bFirstProgress = false;
    }
    m_pTxtFiles->SetLabel(GetFilesText(done / units, total / units));
    // The value is clamped because it must not exceed the gauge's range.
    m_pGaugeFiles->SetValue(std::min(done, m_pGaugeFiles->GetRange()));
    // Each callback repaints and yields, so the UI stays responsive while the converter works.
    UpdateAndYield();
}
