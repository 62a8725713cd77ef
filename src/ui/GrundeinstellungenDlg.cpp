/*
 * Builds and runs the dialog for the data folder and the portal's access data. The constructor
 * creates the controls, fills them from the values passed in and sizes the dialog to its sizer;
 * from then on the fields hold the edits until OK. The test button tries a login with the fields'
 * current texts and shows a drawn check mark on success, which any edit of either field hides
 * again. OnOK first switches the data folder through the conversion check and the main frame, and
 * only then copies the access data and lets the dialog end.
 */
#include "ui/GrundeinstellungenDlg.h"

#include "app/MsgSeam.h"
#include "app/TextButton.h"
#include "comm/HttpPortWebPortal.h"
#include "customer/LogFileOldConvertDlg.h"
#include "ui/MainFrame.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace {

// Border between controls, in device-independent pixels.
constexpr int kBorder = 5;
// Side of the check mark in pixels.
constexpr int kCheckSize = 20;

// Distance of point p from the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    // t is p's projection onto a-b as a fraction of its length, clamped to the ends: for a=(0,0),
    // b=(10,0), p=(15,3), t=1.5 becomes 1, the nearest point is b and the distance is hypot(5,3),
    // about 5.83.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A green check mark on a transparent ground, its edges smoothed through the alpha channel.
wxBitmap MakeCheckMark()
{
    wxImage image(kCheckSize, kCheckSize);
    // Without an alpha channel SetAlpha below would have nowhere to write.
    image.InitAlpha();
    // Half the stroke width: the strokes are 3.2 pixels wide.
    const double halfWidth = 1.6;
    for (int y = 0; y < kCheckSize; ++y) {
        for (int x = 0; x < kCheckSize; ++x) {
            // Distances are measured from the pixel's centre.
            const double px = x + 0.5;
            const double py = y + 0.5;
            // The mark is two strokes, down from (3.5,10.5) to (8,15) and up to (16.5,4.5); the
            // nearer one decides.
            const double d = std::min(SegmentDistance(px, py, 3.5, 10.5, 8.0, 15.0),
                                      SegmentDistance(px, py, 8.0, 15.0, 16.5, 4.5));
            // Coverage falls from 1 to 0 over one pixel across the stroke's edge: d up to 1.1 is
            // opaque, d=1.6 gives 0.5 (alpha 128), d from 2.1 on is transparent.
            const double cover = std::clamp(halfWidth + 0.5 - d, 0.0, 1.0);
            // Every pixel gets the same green; the alpha alone draws the shape.
            image.SetRGB(x, y, 0, 150, 0);
            image.SetAlpha(x, y, static_cast<unsigned char>(std::lround(cover * 255.0)));
        }
    }
    return wxBitmap(image);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CGrundeinstellungenDlg, wxDialog)
    EVT_BUTTON(CGrundeinstellungenDlg::ID_DATENPFAD, CGrundeinstellungenDlg::OnDatenpfad)
    EVT_BUTTON(CGrundeinstellungenDlg::ID_TEST_LOGIN, CGrundeinstellungenDlg::OnTestLogin)
    EVT_TEXT(CGrundeinstellungenDlg::ID_USER, CGrundeinstellungenDlg::OnZugangsdatenChanged)
    EVT_TEXT(CGrundeinstellungenDlg::ID_PASSWORD, CGrundeinstellungenDlg::OnZugangsdatenChanged)
    EVT_BUTTON(wxID_OK, CGrundeinstellungenDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CGrundeinstellungenDlg::CGrundeinstellungenDlg(CMainFrame* parent, const wxString& datenpfad,
                                               const TCfgPortal& cfgPortal)
    : wxDialog(parent, wxID_ANY, _("Grundeinstellungen"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_pMainFrame(parent), m_Datenpfad(datenpfad), m_CfgPortal(cfgPortal)
{
    CreateControls();
    FillControls();
    // Runs after FillControls, so the sizes follow the controls as filled.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void CGrundeinstellungenDlg::CreateControls()
{
    const int b = FromDIP(kBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Datenpfad von Torvel:")), 0, wxALL, b);

    auto* pfadRow = new wxBoxSizer(wxHORIZONTAL);
    // 180 dialog units wide, so the field's width follows the dialog's font.
    m_pDatenpfadCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                      wxSize(ConvertDialogToPixels(wxSize(180, -1)).x, -1), wxTE_READONLY);
    pfadRow->Add(m_pDatenpfadCtrl, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, b);
    pfadRow->Add(new wxButton(this, ID_DATENPFAD, _("Ändern...")), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(pfadRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, b);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Webportal - Zugangsdaten"));
    wxWindow* boxWin = box->GetStaticBox();
    // Three columns: label, field, and the button or the mark; only the fields' column takes extra
    // width.
    auto* grid = new wxFlexGridSizer(3, b, b);
    grid->AddGrowableCol(1);

    grid->Add(new wxStaticText(boxWin, wxID_STATIC, _("Benutzername:")), 0, wxALIGN_CENTER_VERTICAL);
    m_pUserCtrl = new wxTextCtrl(boxWin, ID_USER);
    grid->Add(m_pUserCtrl, 1, wxEXPAND);
    auto* testButton = new wxButton(boxWin, ID_TEST_LOGIN, _("Testen"));
    grid->Add(testButton, 0, wxALIGN_CENTER);

    grid->Add(new wxStaticText(boxWin, wxID_STATIC, _("Passwort:")), 0, wxALIGN_CENTER_VERTICAL);
    // Hidden characters: the password is never shown in the clear.
    m_pPasswordCtrl = new wxTextCtrl(boxWin, ID_PASSWORD, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxTE_PASSWORD);
    grid->Add(m_pPasswordCtrl, 1, wxEXPAND);
    m_pTestOkBitmap = new wxStaticBitmap(boxWin, wxID_STATIC, MakeCheckMark(), wxDefaultPosition,
                                         wxSize(kCheckSize, kCheckSize));
    // The place is kept while the mark is hidden, so the dialog does not jump.
    grid->Add(m_pTestOkBitmap, 0, wxALIGN_CENTER | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    // The password is typed before the test is started.
    testButton->MoveAfterInTabOrder(m_pPasswordCtrl);

    box->Add(grid, 1, wxEXPAND | wxALL, b);
    top->Add(box, 0, wxEXPAND | wxALL, b);

    top->AddSpacer(b);
    top->Add(CreateButtons(), 0, wxEXPAND | wxALL, b);
}

wxSizer* CGrundeinstellungenDlg::CreateButtons()
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new CTextButton(this, wxID_OK, _("&OK"));
    // Enter in a field activates OK.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen")));
    // Realize orders the buttons as the platform expects.
    buttons->Realize();
    return buttons;
}

void CGrundeinstellungenDlg::FillControls()
{
    // ChangeValue sends no text event, so filling the fields does not run OnZugangsdatenChanged.
    m_pDatenpfadCtrl->ChangeValue(m_Datenpfad);
    m_pUserCtrl->ChangeValue(m_CfgPortal.User);
    m_pPasswordCtrl->ChangeValue(m_CfgPortal.Password);
    // Hidden until a test succeeds; its place stays reserved in the grid.
    m_pTestOkBitmap->Hide();
}

void CGrundeinstellungenDlg::OnDatenpfad(wxCommandEvent&)
{
    TDirRequest request;
    request.message = _("Hauptverzeichnis für die Daten von Torvel wählen:");
    // Starts in the folder in the field, which may be one chosen earlier and not yet taken over.
    request.defaultPath = m_pDatenpfadCtrl->GetValue();
    request.parent = this;
    const wxString pfad = MsgChooseDir(request);
    // Taken over only with OK.
    if (!pfad.empty())
        m_pDatenpfadCtrl->ChangeValue(pfad);
}

void CGrundeinstellungenDlg::OnTestLogin(wxCommandEvent&)
{
    // What is typed now, not what is stored.
    wxString errTxt;
    const bool ok = CHttpPortWebPortal::TestLogin(m_pUserCtrl->GetValue(), m_pPasswordCtrl->GetValue(), &errTxt);
    // Show(false) also hides a mark left from an earlier successful test.
    m_pTestOkBitmap->Show(ok);
    if (!ok)
        MsgBox("1.119", errTxt, wxOK | wxICON_EXCLAMATION, this);
}

void CGrundeinstellungenDlg::OnZugangsdatenChanged(wxCommandEvent&)
{
    // A shown result belongs to the texts it was tested with.
    if (m_pTestOkBitmap->IsShown())
        m_pTestOkBitmap->Hide();
}

void CGrundeinstellungenDlg::OnOK(wxCommandEvent& event)
{
    const wxString pfad = m_pDatenpfadCtrl->GetValue();
    // The same folder as before skips both the check and the switch.
    if (pfad != m_Datenpfad) {
        // The dialog stays open when the new folder is refused; OK may be tried again.
        TLogFileOldConvert convert(this, pfad, false);
        if (!convert.CheckAndConvert())
            return;
        // Reached only when the data passed the check; if the main frame refuses too, m_Datenpfad
        // keeps the old folder, so a later Cancel takes nothing over.
        if (!m_pMainFrame->ChangeDatenpfad(pfad))
            return;
        // A second OK with this folder now skips the switch.
        m_Datenpfad = pfad;
        m_bDatenpfadChanged = true;
    }
    // The access data are copied only once the folder step has passed, so a refused folder leaves
    // them unchanged too.
    m_CfgPortal.User = m_pUserCtrl->GetValue();
    m_CfgPortal.Password = m_pPasswordCtrl->GetValue();
    // The toolkit ends the dialog with wxID_OK.
    event.Skip();
}
