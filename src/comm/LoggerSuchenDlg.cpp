/*
 * Searches every available serial port for a logger and lets the user pick one. The dialog opens
 * with both buttons disabled. A one-shot timer then runs the search, adding a list row for each
 * port where a logger of known type answered and storing that type in m_LoggerTyp under the port
 * index. Afterwards Cancel is enabled, and when something was found the last row is selected and
 * Übernehmen enabled. Confirming by button or by activating a row stores the port in m_SelPort and
 * ends with wxID_OK.
 */
#include "comm/LoggerSuchenDlg.h"

#include "app/ComponentsGui.h"
#include "app/MsgSeam.h"
#include "app/TextButton.h"
#include "comm/ComPort.h"
#include "comm/Logger.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

constexpr int B = 5;
// Every port is opened at this one rate for the probe.
constexpr int BAUD = 115200;

} // namespace

wxBEGIN_EVENT_TABLE(CLoggerSuchenDlg, wxDialog)
    EVT_INIT_DIALOG(CLoggerSuchenDlg::OnInitDialog)
    EVT_TIMER(CLoggerSuchenDlg::ID_TIMER, CLoggerSuchenDlg::OnTimer)
    EVT_LIST_ITEM_ACTIVATED(CLoggerSuchenDlg::ID_LOGGER_LIST, CLoggerSuchenDlg::OnLoggerSelected)
    EVT_BUTTON(wxID_OK, CLoggerSuchenDlg::OnOK)
wxEND_EVENT_TABLE()

CLoggerSuchenDlg::CLoggerSuchenDlg(wxWindow* parent) : m_Timer(this, ID_TIMER)
{
    // Each port index holds LOGGER_UNBEKANNT until a search finds a logger on it.
    for (int& typ : m_LoggerTyp)
        typ = LOGGER_UNBEKANNT;
    // A caption only: the dialog ends through its buttons, never while it searches.
    Create(parent, wxID_ANY, _("Logger suchen"), wxDefaultPosition, wxDefaultSize, wxCAPTION);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CLoggerSuchenDlg::~CLoggerSuchenDlg()
{
    m_Timer.Stop();
}

void CLoggerSuchenDlg::CreateControls()
{
    const int b = FromDIP(B);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    wxWindow* box = statusBox->GetStaticBox();
    m_pStatusTxt = new wxStaticText(box, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    statusBox->Add(m_pStatusTxt, 0, wxEXPAND | wxALL, b);
    // The range 100 is replaced by the number of available ports once the search starts.
    m_pGauge = new wxGauge(box, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, FromDIP(18)), wxGA_HORIZONTAL);
    statusBox->Add(m_pGauge, 0, wxEXPAND | wxALL, b);
    top->Add(statusBox, 0, wxEXPAND | wxALL, b);

    m_pList = new wxListCtrl(this, ID_LOGGER_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 50)),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    // The second column takes the rest of the list's 200 dialog units, less 4 pixels.
    const int col0 = ConvertDialogToPixels(wxSize(60, 0)).x;
    m_pList->AppendColumn(_("Anschluss"), wxLIST_FORMAT_LEFT, col0);
    m_pList->AppendColumn(_("Logger"), wxLIST_FORMAT_LEFT, ConvertDialogToPixels(wxSize(200, 0)).x - col0 - 4);
    top->Add(m_pList, 1, wxEXPAND | wxALL, b);

    CreateButtons(top);
    SetSizer(top);
}

void CLoggerSuchenDlg::CreateButtons(wxSizer* sizer)
{
    auto* buttons = new wxStdDialogButtonSizer;
    m_pOkBtn = new CTextButton(this, wxID_OK, _("&Übernehmen"));
    m_pCancelBtn = new CTextButton(this, wxID_CANCEL, _("&Abbrechen"));
    buttons->AddButton(m_pOkBtn);
    buttons->AddButton(m_pCancelBtn);
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(B));
}

void CLoggerSuchenDlg::InitSearch()
{
    m_pStatusTxt->SetLabel(_("Initialisieren..."));
    m_pGauge->SetValue(0);
    m_pList->DeleteAllItems();
    m_pOkBtn->Disable();
    m_pCancelBtn->Disable();
}

void CLoggerSuchenDlg::OnInitDialog(wxInitDialogEvent& event)
{
    InitSearch();
    // The search blocks, so it starts from a short timer and the dialog can appear with its
    // initial status before the first port is probed.
    m_Timer.StartOnce(20);
    event.Skip();
}

int CLoggerSuchenDlg::SearchLogger()
{
    CBusyCursor busy(true, this);
    // A first pass marks and counts the available ports, so the gauge's range is known before the
    // slow probes start.
    bool available[PORT_COUNT];
    int count = 0;
    for (int n = 0; n < PORT_COUNT; ++n) {
        m_LoggerTyp[n] = LOGGER_UNBEKANNT;
        available[n] = CComPort::IsPortAvailable(n);
        if (available[n])
            ++count;
    }
    m_pGauge->SetRange(count);

    int k = 0;
    for (int n = 0; n < PORT_COUNT; ++n) {
        if (!available[n])
            continue;
        m_pStatusTxt->SetLabel(wxString::Format(_("Suche läuft: %s"), CComPort::GetPortName(n)));
        // The gauge advances before the port is opened, so ports that fail to open still count;
        // the final SetValue(count) fills the gauge.
        m_pGauge->SetValue(k++);
        PaintPending();

        CComPort port(n, BAUD);
        if (!port.Open())
            continue;
        int type = LOGGER_UNBEKANNT;
        if (CLogger::DetectLoggerType(&port, &type) && type != LOGGER_UNBEKANNT) {
            const long row = m_pList->InsertItem(m_pList->GetItemCount(), CComPort::GetPortName(n));
            m_pList->SetItem(row, 1, CLogger::GetStdBez(type));
            // The row keeps the port index, which CheckSelection reads back into m_SelPort;
            // m_LoggerTyp is indexed by the same number.
            m_pList->SetItemData(row, n);
            PaintPending();
            m_LoggerTyp[n] = type;
        }
        port.Close();
    }
    m_pGauge->SetValue(count);
    return m_pList->GetItemCount();
}

void CLoggerSuchenDlg::OnTimer(wxTimerEvent&)
{
    const int n = SearchLogger();
    if (n < 1) {
        m_pStatusTxt->SetLabel(_("Keinen Logger gefunden!"));
    } else {
        m_pStatusTxt->SetLabel(wxString::Format(wxPLURAL("%d Logger gefunden!", "%d Logger gefunden!", n), n));
        // The last row found is preselected, so Übernehmen takes it without a click in the list.
        m_pList->SetItemState(n - 1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_pList->SetFocus();
        m_pOkBtn->Enable();
    }
    // Cancel is enabled in both outcomes; Übernehmen stays disabled when nothing was found.
    m_pCancelBtn->Enable();
}

bool CLoggerSuchenDlg::CheckSelection()
{
    // Searching from -1 starts at the first row; with single selection, at most one row can match.
    const long row = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0) {
        MsgBox("1.057", _("Kein Logger ausgewählt."), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    m_SelPort = static_cast<int>(m_pList->GetItemData(row));
    return true;
}

void CLoggerSuchenDlg::OnLoggerSelected(wxListEvent&)
{
    if (CheckSelection())
        EndModal(wxID_OK);
}

// Handling wxID_OK here means a click closes the dialog only when a row is selected.
void CLoggerSuchenDlg::OnOK(wxCommandEvent&)
{
    if (CheckSelection())
        EndModal(wxID_OK);
}
