/*
 * Builds the wizard page where the logger type, its connection and the read-out reset mode are
 * chosen, and moves these values between the controls and the shared TSetupData record. The four
 * connection panels are created once and owned by the page. ReCreateInterfacePages puts into the
 * choicebook only the panels the current logger type supports, so the book's pages must change
 * together with m_SetupData.Logger. UpdatePage fills the controls from the record, and
 * UpdatePageData reads them back and runs the record's checks. Each event handler first reads the
 * controls back, then changes the record, rebuilds the type-dependent parts and refills everything
 * through UpdatePage.
 */
#include "ui/setup/SetupPageLoggerVerbindung.h"

#include "app/MsgSeam.h"
#include "comm/ComPort.h"
#include "comm/Logger.h"
#include "comm/LoggerInfoDlg.h"
#include "comm/LoggerSuchenDlg.h"
#include "ui/setup/SetupRules.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CSetupPage_LoggerVerbindung, CSetupWizardPage)
    EVT_CHOICE(ID_SETUP_LOGGER, CSetupPage_LoggerVerbindung::OnLoggerTypeChoice)
    EVT_BUTTON(ID_SETUP_COM_TEST, CSetupPage_LoggerVerbindung::OnTestConnection)
    EVT_BUTTON(ID_SETUP_TCP_TEST, CSetupPage_LoggerVerbindung::OnTestConnection)
    EVT_BUTTON(ID_SETUP_PORTAL_TEST, CSetupPage_LoggerVerbindung::OnTestConnection)
    EVT_BUTTON(ID_SETUP_COM_SUCHEN, CSetupPage_LoggerVerbindung::OnLoggerSuchen)
    EVT_BUTTON(ID_SETUP_SD_BROWSE, CSetupPage_LoggerVerbindung::OnSdCardPathBrowse)
wxEND_EVENT_TABLE()
// clang-format on

CSetupPage_LoggerVerbindung::CSetupPage_LoggerVerbindung(wxWizard* parent, TSetupData& setupData)
    : CSetupWizardPage(parent), m_SetupData(setupData), m_Port(setupData.Port)
{
    // CreateControls also fills the choices and shows the record's values, so the page is complete
    // before the sizer is fitted to it.
    CreateControls();
    GetSizer()->Fit(this);
}

CSetupPage_LoggerVerbindung::~CSetupPage_LoggerVerbindung()
{
    // The choicebook holds only the panels of the current logger type; the page owns all four.
    while (m_pItfBook->GetPageCount() > 0)
        m_pItfBook->RemovePage(0);
    // RemovePage leaves each panel alive, so after the loop the book owns none of the four and
    // each is deleted here exactly once.
    delete m_pPanelSeriell;
    delete m_pPanelEthernet;
    delete m_pPanelPortal;
    delete m_pPanelSdCard;
}

void CSetupPage_LoggerVerbindung::CreateControls()
{
    // One border width, scaled for the display's DPI, used for every gap on the page.
    const int b = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* titel = new wxStaticText(this, wxID_STATIC, _("Datenlogger / Verbindung:"));
    titel->SetFont(GetFont().Bold());
    top->Add(titel, 0, wxALL, b);

    auto* zeile = new wxBoxSizer(wxHORIZONTAL);
    top->Add(zeile, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
    zeile->Add(new wxStaticText(this, wxID_STATIC, _("Datenlogger:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    // wxCB_SORT orders the entries by their text, so list positions do not follow the order of
    // appending; a selection is mapped back to a type only through client data.
    m_pLoggerChoice =
        new wxChoice(this, ID_SETUP_LOGGER, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
    zeile->Add(m_pLoggerChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Verbindung zum Datenlogger"));
    top->Add(box, 0, wxEXPAND | wxALL, b);
    // The book is a child of the static box, as wxStaticBoxSizer expects for windows placed inside
    // it.
    m_pItfBook = new wxChoicebook(box->GetStaticBox(), ID_SETUP_ITF_BOOK);
    box->Add(m_pItfBook, 0, wxEXPAND | wxALL, b);

    // Each interface panel gets a vertical sizer and carries its tab title as its window name,
    // which AddPage later reads back through GetName.
    auto newPanel = [this](const wxString& name) {
        auto* panel = new wxPanel(m_pItfBook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxNO_BORDER, name);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        return panel;
    };
    // One labelled row: a fixed label, a control in the middle that takes the spare width, and a
    // fixed control at the right.
    auto rowOf = [b](wxPanel* panel, const wxString& label, wxWindow* middle, wxWindow* right) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        panel->GetSizer()->Add(row, 0, wxEXPAND, 0);
        row->Add(new wxStaticText(panel, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
        row->Add(middle, 1, wxALIGN_CENTER_VERTICAL | wxALL, b);
        row->Add(right, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    };

    m_pPanelSeriell = newPanel(_("Serielle Schnittstelle (USB)"));
    m_pPortChoice = new wxChoice(m_pPanelSeriell, ID_SETUP_COM_PORT);
    rowOf(m_pPanelSeriell, _("Anschluss:"), m_pPortChoice,
          new wxButton(m_pPanelSeriell, ID_SETUP_COM_TEST, _("Testen")));
    m_pPanelSeriell->GetSizer()->Add(
        new wxButton(m_pPanelSeriell, ID_SETUP_COM_SUCHEN, _("Logger suchen...")), 0, wxALIGN_RIGHT | wxALL,
        b);

    m_pPanelEthernet = newPanel(_("Ethernet (LAN, Internet)"));
    auto* grid = new wxGridBagSizer(0, 0);
    m_pPanelEthernet->GetSizer()->Add(grid, 1, wxEXPAND, 0);
    m_pIpTxt = new wxTextCtrl(m_pPanelEthernet, ID_SETUP_IP);
    // The validator is bound to m_Port, not to the record: UpdatePage loads m_Port and pushes it
    // into the field, and UpdatePageData pulls it back; values outside 0 to 65535 are rejected.
    wxIntegerValidator<int> portValidator(&m_Port);
    portValidator.SetRange(0, 65535);
    m_pPortTxt = new wxTextCtrl(m_pPanelEthernet, ID_SETUP_PORT, wxString(), wxDefaultPosition, wxDefaultSize,
                                0, portValidator);
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    grid->Add(new wxStaticText(m_pPanelEthernet, wxID_STATIC, _("IP / Domain:")), wxGBPosition(0, 0),
              wxGBSpan(1, 1), flags, b);
    grid->Add(m_pIpTxt, wxGBPosition(0, 1), wxGBSpan(1, 4), flags | wxEXPAND, b);
    grid->Add(new wxStaticText(m_pPanelEthernet, wxID_STATIC, _("Port:")), wxGBPosition(1, 0), wxGBSpan(1, 1),
              flags, b);
    grid->Add(m_pPortTxt, wxGBPosition(1, 1), wxGBSpan(1, 1), flags, b);
    grid->Add(new wxButton(m_pPanelEthernet, ID_SETUP_TCP_TEST, _("Testen")), wxGBPosition(1, 4),
              wxGBSpan(1, 1), flags | wxALIGN_CENTER_HORIZONTAL, b);
    // Column 1 holds the port field and the start of the address field, so the address grows with
    // the panel while the test button stays in column 4.
    grid->AddGrowableCol(1);

    m_pPanelPortal = newPanel(_("Webportal"));
    m_pSerNoTxt = new wxTextCtrl(m_pPanelPortal, ID_SETUP_SERNO);
    rowOf(m_pPanelPortal, _("Seriennummer:"), m_pSerNoTxt,
          new wxButton(m_pPanelPortal, ID_SETUP_PORTAL_TEST, _("Testen")));

    m_pPanelSdCard = newPanel(_("Lokaler Datenträger (SD-Karte)"));
    // Read-only, so the path changes only through the browse button.
    m_pSdPathTxt =
        new wxTextCtrl(m_pPanelSdCard, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    rowOf(m_pPanelSdCard, _("Pfad:"), m_pSdPathTxt,
          new wxButton(m_pPanelSdCard, ID_SETUP_SD_BROWSE, _("Durchsuchen...")));

    // All four panels are added here only so InitChoices can measure the book at its largest;
    // ReCreateInterfacePages removes them again straight after.
    m_pItfBook->AddPage(m_pPanelSeriell, m_pPanelSeriell->GetName(), false);
    m_pItfBook->AddPage(m_pPanelEthernet, m_pPanelEthernet->GetName(), false);
    m_pItfBook->AddPage(m_pPanelPortal, m_pPanelPortal->GetName(), false);
    m_pItfBook->AddPage(m_pPanelSdCard, m_pPanelSdCard->GetName(), false);

    top->AddSpacer(2 * b);

    auto* reset = new wxBoxSizer(wxHORIZONTAL);
    top->Add(reset, 0, wxEXPAND, 0);
    reset->Add(new wxStaticText(this, wxID_STATIC, _("Datenspeicher beim Auslesen löschen:")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, b);
    m_pResetChoice = new wxChoice(this, ID_SETUP_LOG_RESET);
    reset->Add(m_pResetChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);

    // Order matters: InitChoices measures the book while all panels are still in it, and
    // UpdatePage needs the filled choices to select entries.
    InitChoices();
    UpdatePage();
}

void CSetupPage_LoggerVerbindung::InitChoices()
{
    // Each entry carries its type code as client data owned by the choice; because the list is
    // sorted, this is the only way back from a selection to a type.
    for (int typ : {LOGGER_PXHUB, LOGGER_KWX, LOGGER_VKORD, LOGGER_SDCARD})
        m_pLoggerChoice->Append(CLogger::GetStdBez(typ), new TLoggerClientData(typ));
    // Sized while every interface page is in it, the connection box keeps one size for all types.
    m_pItfBook->SetMinSize(m_pItfBook->GetBestSize());
    // From here on the book holds only the panels for m_SetupData.Logger.
    ReCreateInterfacePages();
    // The port list is positional, entry n being port n, which is why UsbCom is used directly as a
    // selection index.
    for (int n = 0; n < CLoggerSuchenDlg::PORT_COUNT; ++n)
        m_pPortChoice->Append(CComPort::GetPortName(n));
    // Measured while the list has all three entries, so the control does not shrink when the
    // serial logger offers only two.
    InitLogResetBox(true);
    m_pResetChoice->SetMinSize(m_pResetChoice->GetBestSize());
    InitLogResetBox(false);
}

void CSetupPage_LoggerVerbindung::ReCreateInterfacePages()
{
    // Removed panels stay children of the book and stay alive for reuse; hiding them keeps the
    // ones not added back out of sight.
    while (m_pItfBook->GetPageCount() > 0) {
        m_pItfBook->GetPage(0)->Hide();
        m_pItfBook->RemovePage(0);
    }
    std::vector<wxPanel*> panels;
    // The order of each list sets the tab order; an unknown type leaves the book empty, which
    // makes the assertion in UpdatePage fire.
    switch (m_SetupData.Logger) {
    case LOGGER_VKORD: panels = {m_pPanelSeriell}; break;
    case LOGGER_PXHUB: panels = {m_pPanelSeriell, m_pPanelEthernet}; break;
    case LOGGER_KWX: panels = {m_pPanelEthernet, m_pPanelPortal, m_pPanelSdCard}; break;
    case LOGGER_SDCARD: panels = {m_pPanelSdCard}; break;
    default: break;
    }
    for (wxPanel* panel : panels) {
        panel->Show();
        m_pItfBook->AddPage(panel, panel->GetName(), false);
    }
}

// bAll true gives all three entries whatever the type; false drops the last one for LOGGER_VKORD.
// Positions 0, 1 and 2 are the values stored in LogReset.
void CSetupPage_LoggerVerbindung::InitLogResetBox(bool bAll)
{
    m_pResetChoice->Clear();
    m_pResetChoice->Append(_("automatisch"));
    m_pResetChoice->Append(_("manuell"));
    // The serial logger cannot keep its data after a read-out.
    if (bAll || m_SetupData.Logger != LOGGER_VKORD)
        m_pResetChoice->Append(_("niemals"));
}

void CSetupPage_LoggerVerbindung::UpdatePage()
{
    // Searched by client data because the sorted choice does not keep append order; a type not in
    // the list leaves the previous selection.
    for (unsigned i = 0; i < m_pLoggerChoice->GetCount(); ++i) {
        auto* data = static_cast<TLoggerClientData*>(m_pLoggerChoice->GetClientObject(i));
        if (data && data->m_Typ == m_SetupData.Logger) {
            m_pLoggerChoice->SetSelection(static_cast<int>(i));
            break;
        }
    }

    wxPanel* panel = nullptr;
    // The panel follows Schnittstelle, not the logger type, and it must be among the pages
    // ReCreateInterfacePages added for that type; otherwise the assertion below fires and the book
    // keeps its selection.
    switch (m_SetupData.Schnittstelle) {
    case SST_SERIELL: panel = m_pPanelSeriell; break;
    case SST_TCP: panel = m_pPanelEthernet; break;
    case SST_PORTAL: panel = m_pPanelPortal; break;
    case SST_SDCARD: panel = m_pPanelSdCard; break;
    default: wxFAIL_MSG("UpdatePage"); break;
    }
    bool bIbPageSelected = false;
    for (size_t i = 0; panel && i < m_pItfBook->GetPageCount(); ++i) {
        if (m_pItfBook->GetPage(i) == panel) {
            // ChangeSelection, unlike SetSelection, sends no page-change events.
            m_pItfBook->ChangeSelection(i);
            bIbPageSelected = true;
            break;
        }
    }
    wxASSERT_MSG(bIbPageSelected, "bIbPageSelected");

    m_pPortChoice->SetSelection(m_SetupData.UsbCom);
    m_pIpTxt->SetValue(m_SetupData.IP);
    // One field serves two record values: HttpPort for LOGGER_KWX and Port for every other type.
    // After switching to LOGGER_KWX, for example, the same field shows HttpPort.
    m_Port = m_SetupData.Logger == LOGGER_KWX ? m_SetupData.HttpPort : m_SetupData.Port;
    // Pushes m_Port into the text field; setting m_Port alone would not change what is shown.
    m_pPortTxt->GetValidator()->TransferToWindow();
    m_pSerNoTxt->SetValue(m_SetupData.LgrSerNo);
    m_pSdPathTxt->SetValue(m_SetupData.SdCardPath);
    m_pResetChoice->SetSelection(m_SetupData.LogReset);
}

bool CSetupPage_LoggerVerbindung::UpdatePageData()
{
    UpdatePageData(false);
    return true;
}

void CSetupPage_LoggerVerbindung::UpdatePageData(bool bOnlyInterface)
{
    // The old type is kept because the port field still holds the value of the type it was loaded
    // with.
    const int alterTyp = m_SetupData.Logger;
    const int sel = m_pLoggerChoice->GetSelection();
    // With no selection the type stays unchanged.
    if (sel != wxNOT_FOUND)
        m_SetupData.Logger = static_cast<TLoggerClientData*>(m_pLoggerChoice->GetClientObject(sel))->m_Typ;

    wxWindow* page = m_pItfBook->GetCurrentPage();
    if (page && page == m_pPanelSeriell)
        m_SetupData.Schnittstelle = SST_SERIELL;
    else if (page && page == m_pPanelEthernet)
        m_SetupData.Schnittstelle = SST_TCP;
    else if (page && page == m_pPanelPortal)
        m_SetupData.Schnittstelle = SST_PORTAL;
    else if (page && page == m_pPanelSdCard)
        m_SetupData.Schnittstelle = SST_SDCARD;
    else
        wxFAIL_MSG("UpdatePageData");

    m_SetupData.UsbCom = m_pPortChoice->GetSelection();
    m_SetupData.IP = m_pIpTxt->GetValue();
    // Text that is no port number is not taken; m_Port keeps the value shown before.
    m_pPortTxt->GetValidator()->TransferFromWindow();
    // The field writes back to the port it was filled from, even when the type just changed.
    if (alterTyp == LOGGER_KWX)
        m_SetupData.HttpPort = m_Port;
    else
        m_SetupData.Port = m_Port;
    m_SetupData.LgrSerNo = m_pSerNoTxt->GetValue();
    m_SetupData.SdCardPath = m_pSdPathTxt->GetValue();
    const int reset = m_pResetChoice->GetSelection();
    // Any selection other than 1 or 2 is stored as mode 0. This includes wxNOT_FOUND (-1), which
    // is returned after the list was cleared.
    m_SetupData.SetLoggerResetMode(reset == 1 || reset == 2 ? reset : 0);

    // The partial check runs while the page is still being edited, so only the interface and reset
    // rules adjust the record.
    if (bOnlyInterface) {
        m_SetupData.Verify_InterfaceConfig();
        m_SetupData.Verify_LoggerResetMode();
    } else {
        m_SetupData.Verify();
    }
}

void CSetupPage_LoggerVerbindung::OnLoggerTypeChoice(wxCommandEvent&)
{
    // The controls are read back under the old type first, so the port goes to the right record
    // field; then the pages, the reset list and all controls follow the new type.
    UpdatePageData(true);
    ReCreateInterfacePages();
    InitLogResetBox(false);
    UpdatePage();
}

void CSetupPage_LoggerVerbindung::TakeFoundLogger(int typ)
{
    // A logger of a kind the program does not know leaves the type as it was.
    if (TSetupData::IsLoggerValid(typ))
        m_SetupData.Logger = typ;
    // Runs even when the type was kept, so the interface and reset mode are made to fit the type
    // before the pages are rebuilt.
    m_SetupData.Verify_InterfaceConfig();
    m_SetupData.Verify_LoggerResetMode();
    ReCreateInterfacePages();
    InitLogResetBox(false);
    UpdatePage();
}

void CSetupPage_LoggerVerbindung::OnTestConnection(wxCommandEvent&)
{
    UpdatePageData(true);
    // The dialog gets the live record, so it tests the values just read back; on OK the type it
    // reports is taken.
    CLoggerInfoDlg dlg(GetParent(), &m_SetupData, true);
    if (dlg.ShowModal() == wxID_OK)
        TakeFoundLogger(dlg.m_LoggerTyp);
}

void CSetupPage_LoggerVerbindung::OnLoggerSuchen(wxCommandEvent&)
{
    UpdatePageData(true);
    CLoggerSuchenDlg dlg(this);
    if (dlg.ShowModal() != wxID_OK)
        return;
    // A selected port outside the port list is ignored, since it indexes both m_LoggerTyp and the
    // port choice.
    if (dlg.m_SelPort < 0 || dlg.m_SelPort >= CLoggerSuchenDlg::PORT_COUNT)
        return;
    // The port is stored before TakeFoundLogger, whose UpdatePage then selects it in the port
    // choice.
    m_SetupData.UsbCom = dlg.m_SelPort;
    TakeFoundLogger(dlg.m_LoggerTyp[dlg.m_SelPort]);
}

void CSetupPage_LoggerVerbindung::OnSdCardPathBrowse(wxCommandEvent&)
{
    TDirRequest req;
    req.message = _("Pfad zu den Daten der SD-Karte wählen:");
    req.defaultPath = m_pSdPathTxt->GetValue();
    req.parent = this;
    // An empty result leaves the shown path unchanged; the record takes the path only when
    // UpdatePageData runs.
    const wxString path = MsgChooseDir(req);
    if (!path.empty())
        m_pSdPathTxt->SetValue(path);
}
