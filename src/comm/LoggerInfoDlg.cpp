/*
 * Builds the logger info dialog and fills it from the logger before showing it. ShowModal first
 * calls ReadInfoFromLogger. That method creates and opens a connection from the setup record,
 * detects the logger type, creates the matching back-end and reads both version numbers. Only when
 * every step succeeds are the three labels set, the layout refitted and the dialog shown. Each
 * failing step shows its own message and ends the call without showing the dialog.
 */
#include "comm/LoggerInfoDlg.h"

#include "app/ComponentsGui.h"
#include "app/MsgSeam.h"
#include "app/TextButton.h"
#include "comm/Interface.h"
#include "comm/Logger.h"
#include "device/SetupData.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <memory>

namespace {

constexpr int B = 5;

} // namespace

CLoggerInfoDlg::CLoggerInfoDlg(wxWindow* parent, TSetupData* pSetupData, bool bFromSetup)
    : m_pSetupData(pSetupData), m_bFromSetup(bFromSetup), m_LoggerTyp(-1)
{
    Create(parent, wxID_ANY, _("Info - Logger"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void CLoggerInfoDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int b = FromDIP(B);
    // There are two columns, captions on the left and values on the right; only the value column
    // grows.
    auto* grid = new wxFlexGridSizer(2, b, 2 * b);
    grid->AddGrowableCol(1);
    // Adds a caption and an empty value label, and returns the value label so ShowModal can set
    // its text later.
    auto addRow = [&](const wxString& caption) {
        grid->Add(new wxStaticText(this, wxID_STATIC, caption), 0, wxALIGN_CENTER_VERTICAL);
        auto* value = new wxStaticText(this, wxID_ANY, wxEmptyString);
        grid->Add(value, 1, wxEXPAND);
        return value;
    };
    m_pLoggerTxt = addRow(_("Logger:"));
    m_pFirmwareTxt = addRow(_("Firmware:"));
    m_pBootSectorTxt = addRow(_("Bootsektor:"));
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2 * b);
    CreateButtons(top);
    SetSizer(top);
}

void CLoggerInfoDlg::CreateButtons(wxSizer* sizer)
{
    const int b = FromDIP(B);
    if (m_bFromSetup) {
        auto* buttons = new wxStdDialogButtonSizer;
        auto* ok = new CTextButton(this, wxID_OK, _("&Übernehmen"));
        buttons->AddButton(ok);
        buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen")));
        buttons->Realize();
        ok->SetDefault();
        sizer->Add(buttons, 0, wxEXPAND | wxALL, b);
    } else {
        auto* ok = new CTextButton(this, wxID_OK, _("&OK"));
        ok->SetDefault();
        sizer->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
    }
}

int CLoggerInfoDlg::ShowModal()
{
    int type = -1;
    wxString firmware;
    wxString bootSector;
    if (!ReadInfoFromLogger(type, firmware, bootSector))
        return wxID_CANCEL;
    // m_LoggerTyp is set only after a successful read, so it stays -1 whenever wxID_CANCEL is
    // returned.
    m_LoggerTyp = type;
    m_pLoggerTxt->SetLabel(CLogger::GetStdBez(type));
    m_pFirmwareTxt->SetLabel(firmware);
    m_pBootSectorTxt->SetLabel(bootSector);
    // The values may be wider than the empty labels were.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return wxDialog::ShowModal();
}

bool CLoggerInfoDlg::ReadInfoFromLogger(int& type, wxString& firmware, wxString& bootSector)
{
    // Every window stays disabled while the connection is used, so the user cannot act during the
    // blocking calls.
    wxWindowDisabler disabler;
    CBusyCursor busy(true, GetParent());
    auto fail = [&](const char* site, const wxString& text) {
        // The busy cursor is stopped before the message box appears, so the box is shown with the
        // normal cursor.
        busy.Stop();
        MsgBox(site, text, wxOK | wxICON_EXCLAMATION, this);
        return false;
    };

    std::unique_ptr<CInterface> itf(CInterface::Create(*m_pSetupData));
    if (!itf)
        return fail("1.053", _("Kommunikation mit Datenlogger nicht möglich."));
    if (!itf->Open())
        return fail("1.053", itf->GetErrTxt());
    if (!CLogger::DetectLoggerType(itf.get(), &type))
        return fail("1.054", _("Kommunikation mit Datenlogger nicht möglich."));
    // Detection can succeed yet report an unknown kind; this gets its own message here, before
    // Create would assert on the code.
    if (type == LOGGER_UNBEKANNT)
        return fail("1.055", _("Typ des Datenloggers wird nicht unterstützt."));

    std::unique_ptr<CLogger> logger(CLogger::Create(type));
    int version1 = 0;
    int version2 = 0;
    // Create gives null for an unknown code, so a null back-end is handled like a failed version
    // read.
    if (!logger || !logger->ReadVersions(itf.get(), &version1, &version2))
        return fail("1.056", _("Fehler bei Kommunikation mit Datenlogger."));
    firmware = logger->GetFirmwareTxt(version1);
    bootSector = logger->GetBootSectorTxt(version2);
    return true;
}
