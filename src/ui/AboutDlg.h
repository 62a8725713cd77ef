#pragma once
// The About box: the program's icon, name and version, the rights notice and a link to the
// maker's home page. Modal; ends with wxID_OK from its OK button or wxID_CANCEL from the close
// box.

#include <wx/dialog.h>

class wxHyperlinkEvent;

class CAboutDlg : public wxDialog
{
public:
    explicit CAboutDlg(wxWindow* parent);

    // The home-page address the link shows and opens (fixed when the program is built).
    static wxString GetHomepageUrl();

private:
    void CreateControls();
    // Opens the link through the program's browser launch instead of the toolkit's own.
    void OnHomepage(wxHyperlinkEvent& event);
};
