/*
 * Builds the About box in one vertical sizer. The heading shows the program icon on both sides of
 * the bold program name, followed by the version line, the rights notice with the home-page link,
 * a rule and the OK button. The constructor fits the dialog to that sizer and centres it. A click
 * on the link goes to OnHomepage, which opens the address through LaunchBrowser. The close box
 * ends the dialog with wxID_CANCEL.
 */
#include "ui/AboutDlg.h"

#include "app/Browser.h"
#include "app/TextButton.h"
#include "app/Version.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "ui/TorvelIcon.xpm"

#ifndef TORVEL_HOMEPAGE_URL
#error "TORVEL_HOMEPAGE_URL (the maker's home page) comes from the build"
#endif

namespace {

// Year of the rights notice.
constexpr int kReleaseYear = 2025;
// Border between controls, in device-independent pixels.
constexpr int kBorder = 5;

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::Format(_("Info über %s"), "Torvel"), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    CreateControls();
    // SetSizeHints uses the sizer that CreateControls set: it fits the dialog to its contents and
    // makes that size the minimum.
    GetSizer()->SetSizeHints(this);
    Centre();
    // Without a Cancel button the toolkit would answer the close box with OK.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
}

wxString CAboutDlg::GetHomepageUrl()
{
    // The macro comes from the build; the #error above stops compiling when it is not defined.
    return TORVEL_HOMEPAGE_URL;
}

void CAboutDlg::CreateControls()
{
    // FromDIP scales the border with the screen's DPI: 5 becomes 10 at 200%.
    const int b = FromDIP(kBorder);
    // One bitmap serves both icons of the heading.
    const wxBitmap icon(torvel_xpm);

    auto* top = new wxBoxSizer(wxVERTICAL);
    // The sizer is attached first; controls added to it afterwards are still laid out by it.
    SetSizer(top);

    auto* head = new wxBoxSizer(wxHORIZONTAL);
    top->Add(head, 0, wxEXPAND | wxALL, b);
    head->Add(
        new wxStaticBitmap(this, wxID_STATIC, icon, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
        wxALIGN_CENTER_VERTICAL | wxRIGHT, b);
    auto* name = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the name the heading's spare width, which keeps the two icons at its
    // edges.
    head->Add(name, 1, wxALIGN_CENTER_VERTICAL);
    auto* product = new wxStaticText(this, wxID_STATIC, "Torvel", wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_CENTRE_HORIZONTAL, "staticText");
    wxFont big = product->GetFont();
    // The 28-pixel height is not scaled with DPI, unlike the borders; width 0 lets the font choose
    // its own.
    big.SetPixelSize(wxSize(0, 28));
    big.SetWeight(wxFONTWEIGHT_BOLD);
    product->SetFont(big);
    // Twice the border on each side keeps the name clear of the icons.
    name->Add(product, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 2 * b);
    head->Add(
        new wxStaticBitmap(this, wxID_STATIC, icon, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 0,
        wxALIGN_CENTER_VERTICAL | wxLEFT, b);

    // %02d pads the minor number to two digits, so minor 5 shows as 05. The suffix is converted
    // from UTF-8 and follows directly.
    auto* version = new wxStaticText(this, wxID_STATIC,
                                     wxString::Format(_("Version %d.%02d%s"), g_ProgramVersion.Major,
                                                      g_ProgramVersion.Minor,
                                                      wxString::FromUTF8(g_ProgramVersion.Suffix)),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticText");
    version->SetFont(version->GetFont().Bold());
    top->Add(version, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);

    auto* rights = new wxBoxSizer(wxVERTICAL);
    // The rights lines are set 2 pixels apart, and that gap is not scaled with DPI.
    top->Add(rights, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
    // TRANSLATORS: first line of the rights notice; the maker's name follows on the next line.
    rights->Add(new wxStaticText(this, wxID_STATIC, wxString::Format(_("Copyright © %d"), kReleaseYear),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);
    rights->Add(new wxStaticText(this, wxID_STATIC, "Vendrik GmbH", wxDefaultPosition, wxDefaultSize, 0,
                                 "staticText"),
                0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);
    auto* homepage = new wxBoxSizer(wxHORIZONTAL);
    rights->Add(homepage, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);
    homepage->Add(new wxStaticText(this, wxID_STATIC, _("Homepage:"), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText"),
                  0, wxALIGN_CENTER_VERTICAL | wxRIGHT, b);
    // No target of its own: the control opens the address its label shows.
    auto* link = new wxHyperlinkCtrl(this, wxID_ANY, GetHomepageUrl(), wxEmptyString);
    homepage->Add(link, 0, wxALIGN_CENTER_VERTICAL);
    // OnHomepage does not skip the event, so the control does not also open its own default
    // browser.
    link->Bind(wxEVT_HYPERLINK, &CAboutDlg::OnHomepage, this);

    top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
             wxEXPAND | wxALL, b);

    auto* ok = new CTextButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    top->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
    // As the default button, OK answers Enter; with the focus on it as well, the box closes at
    // once by keyboard.
    ok->SetDefault();
    ok->SetFocus();
}

void CAboutDlg::OnHomepage(wxHyperlinkEvent& event)
{
    // The event's URL is the control's address, which is also its label.
    LaunchBrowser(event.GetURL());
}
