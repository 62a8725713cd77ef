/*
 * Reads the Ethernet logger's CAN node number and network settings into the dialog's members
 * before the dialog is shown, lets the user edit them, and writes them back at OK. ShowModal runs
 * ReadCfgFromLogger first, and OnOK runs WriteCfgToLogger, which runs CheckInput before opening
 * any connection. Each read or write opens its own interface through OpenPxHub, which detects the
 * logger type again every time. The interface object is destroyed when that function returns. The
 * number fields are bound to the members by integer validators, while the IP address is formatted
 * and parsed by hand.
 */
#include "comm/LgrPxHubCfgDlg.h"

#include "app/ComponentsGui.h"
#include "app/MsgSeam.h"
#include "app/TextButton.h"
#include "app/WindowPosGui.h"
#include "comm/Interface.h"
#include "comm/IpAdr.h"
#include "comm/Logger.h"
#include "device/SetupData.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valnum.h>

#include <memory>

namespace {

constexpr int B = 5;

// True only when the field has a validator and that validator moves the text into its bound
// member; a field without a validator counts as invalid.
bool TakeFromField(wxTextCtrl* ctrl)
{
    wxValidator* v = ctrl->GetValidator();
    return v && v->TransferFromWindow();
}

} // namespace

wxBEGIN_EVENT_TABLE(CLgrPxHubCfgDlg, wxDialog)
    EVT_BUTTON(wxID_OK, CLgrPxHubCfgDlg::OnOK)
wxEND_EVENT_TABLE()

CLgrPxHubCfgDlg::CLgrPxHubCfgDlg(wxWindow* parent, TSetupData* pSetupData)
    : m_pSetupData(pSetupData), m_CanNode(62)
{
    // The constructor does not construct the window itself, so the dialog is created here, before
    // any control gets it as parent.
    Create(parent, wxID_ANY, _("Logger-Einstellungen"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    CreateControls();
    // GetSizer is only set by CreateControls, so this call must come after it.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    FitToDisplay(this);
}

void CLgrPxHubCfgDlg::CreateControls()
{
    const int b = FromDIP(B);
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The validator is bound to *value, so TransferToWindow and TransferFromWindow move that
    // member; the width is given in dialog units and converted to pixels, e.g. 20 units for the
    // node field.
    auto field = [this](wxWindow* parent, int widthDlgUnits, int lo, int hi, int* value) {
        wxIntegerValidator<int> validator(value);
        validator.SetRange(lo, hi);
        return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(widthDlgUnits, 0)).x, -1), 0, validator);
    };

    auto* canBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("CAN-Bus"));
    wxWindow* can = canBox->GetStaticBox();
    canBox->Add(new wxStaticText(can, wxID_STATIC, _("Knoten-Nr.:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    // Node numbers 1 to 62; the member starts at 62 until the logger is read.
    m_pNodeCtrl = field(can, 20, 1, 62, &m_CanNode);
    canBox->Add(m_pNodeCtrl, 0, wxALL, b);
    top->Add(canBox, 0, wxEXPAND | wxALL, b);

    auto* ethBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Ethernet"));
    wxWindow* eth = ethBox->GetStaticBox();
    // Two columns: label, then field.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto addRow = [&](const wxString& label, wxTextCtrl* ctrl) {
        grid->Add(new wxStaticText(eth, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
        grid->Add(ctrl, 0, wxALL, b);
        return ctrl;
    };
    m_pIpCtrl = addRow(_("IP-Adresse:"), new wxTextCtrl(eth, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                         wxSize(ConvertDialogToPixels(wxSize(73, 0)).x, -1)));
    m_pIpCtrl->SetMaxLength(15);
    m_pPxNrCtrl = addRow(_("PX-Nr.:"), field(eth, 27, 0, 255, &m_NetCfg.PxNr));
    m_pHttpPortCtrl = addRow(_("HTTP-Port:"), field(eth, 33, 0, 65535, &m_NetCfg.HttpPort));
    m_pQkPortCtrl = addRow(_("QK-Port:"), field(eth, 33, 0, 65535, &m_NetCfg.QkPort));
    ethBox->Add(grid, 0, wxALL, b);
    top->Add(ethBox, 0, wxEXPAND | wxALL, b);

    CreateButtons(top);
    SetSizer(top);
}

void CLgrPxHubCfgDlg::CreateButtons(wxSizer* sizer)
{
    auto* buttons = new wxStdDialogButtonSizer;
    // As the default button, Enter reaches OnOK through the event table; Cancel has no handler and
    // ends the dialog with wxID_CANCEL.
    auto* ok = new CTextButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen")));
    buttons->Realize();
    ok->SetDefault();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(B));
}

int CLgrPxHubCfgDlg::ShowModal()
{
    if (!ReadCfgFromLogger())
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

namespace {

// The connection of the setup record, opened, with an Ethernet logger detected behind it. On
// failure the message of that site has been shown and the result is null.
std::unique_ptr<CInterface> OpenPxHub(const TSetupData& setup, CBusyCursor& busy, wxWindow* owner,
                                      const char* siteOpen)
{
    // The busy cursor is stopped before the message box so it is not shown over the message; the
    // caller gets a null interface.
    auto fail = [&](const char* site, const wxString& text) {
        busy.Stop();
        MsgBox(site, text, wxOK | wxICON_EXCLAMATION, owner);
        return std::unique_ptr<CInterface>();
    };
    std::unique_ptr<CInterface> itf(CInterface::Create(setup));
    if (!itf)
        return fail(siteOpen, _("Kommunikation mit Datenlogger nicht möglich."));
    if (!itf->Open())
        return fail(siteOpen, itf->GetErrTxt());
    int type = LOGGER_UNBEKANNT;
    if (!CLogger::DetectLoggerType(itf.get(), &type))
        return fail("1.059", _("Kommunikation mit Datenlogger nicht möglich."));
    // The node and network commands exist on the Ethernet logger only.
    if (type != setup.Logger || type != LOGGER_PXHUB)
        return fail("1.060", _("Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."));
    // Only an opened interface, on which a logger of the expected type has been detected, reaches
    // the caller.
    return itf;
}

} // namespace

bool CLgrPxHubCfgDlg::ReadCfgFromLogger()
{
    // All windows are disabled while the logger is being read, so no input arrives during the
    // exchange.
    wxWindowDisabler disabler;
    // The dialog is not visible yet.
    CBusyCursor busy(true, GetParent());
    std::unique_ptr<CInterface> itf = OpenPxHub(*m_pSetupData, busy, this, "1.058");
    if (!itf)
        return false;
    auto fail = [&](const char* site) {
        busy.Stop();
        MsgBox(site, _("Fehler bei Kommunikation mit Datenlogger."), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    CLgrPxHub logger;
    if (!logger.GetPxHubCanNode(itf.get(), &m_CanNode))
        return fail("1.061");
    if (!logger.GetPxHubNetCfg(itf.get(), &m_NetCfg))
        return fail("1.062");

    m_pNodeCtrl->GetValidator()->TransferToWindow();
    m_pIpCtrl->ChangeValue(
        wxString::Format("%d.%d.%d.%d", m_NetCfg.Ip[0], m_NetCfg.Ip[1], m_NetCfg.Ip[2], m_NetCfg.Ip[3]));
    m_pPxNrCtrl->GetValidator()->TransferToWindow();
    m_pHttpPortCtrl->GetValidator()->TransferToWindow();
    m_pQkPortCtrl->GetValidator()->TransferToWindow();
    return true;
}

wxString CLgrPxHubCfgDlg::CheckInput()
{
    if (!TakeFromField(m_pNodeCtrl))
        return _("Ungültige CAN-Knotennummer.");
    IpAdr ip;
    ip.Clear();
    if (!ip.FromStr(m_pIpCtrl->GetValue()))
        return _("Ungültige IP-Adresse.");
    // The IP address is copied byte by byte into the settings only after the whole text has been
    // parsed.
    for (unsigned i = 0; i < 4; ++i)
        m_NetCfg.Ip[i] = ip[i];
    if (!TakeFromField(m_pPxNrCtrl))
        return _("Ungültige PX-Nummer.");
    if (!TakeFromField(m_pHttpPortCtrl))
        return _("Ungültiger HTTP-Port.");
    if (!TakeFromField(m_pQkPortCtrl))
        return _("Ungültiger QK-Port.");
    return wxString();
}

bool CLgrPxHubCfgDlg::WriteCfgToLogger()
{
    // An invalid field keeps the dialog open before anything is sent.
    const wxString err = CheckInput();
    if (!err.empty()) {
        MsgBox("1.063", err, wxOK | wxICON_EXCLAMATION, this);
        return false;
    }

    wxWindowDisabler disabler;
    // The dialog is visible by now, so the busy cursor belongs to it.
    CBusyCursor busy(true, this);
    std::unique_ptr<CInterface> itf = OpenPxHub(*m_pSetupData, busy, this, "1.064");
    if (!itf)
        return false;
    auto fail = [&](const char* site) {
        busy.Stop();
        MsgBox(site, _("Fehler bei Kommunikation mit Datenlogger."), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    CLgrPxHub logger;
    // The node number is written first; if the network write then fails, the node number is
    // already written.
    if (!logger.SetPxHubCanNode(itf.get(), m_CanNode))
        return fail("1.065");
    if (!logger.SetPxHubNetCfg(itf.get(), &m_NetCfg))
        return fail("1.066");
    return true;
}

void CLgrPxHubCfgDlg::OnOK(wxCommandEvent&)
{
    // On failure the dialog stays open for correction or Cancel.
    if (WriteCfgToLogger())
        EndModal(wxID_OK);
}
