#pragma once
// The main window. Created in two steps: the constructor makes the object without its window,
// Init opens the customer and builds the window.

#include <wx/frame.h>
#include <wx/string.h>

class CMainFrame : public wxFrame
{
public:
    // No window yet. The caller owns the object until Init has succeeded and deletes it after
    // a failed Init.
    CMainFrame();

    // Opens the customer named by "open", else the one open last (falling back to the own
    // data when that one cannot be loaded), and creates the window titled "Torvel", not yet
    // shown. False when the customer named by "open" cannot be loaded.
    bool Init();

    // The customer shown; "" is the own data.
    const wxString& GetKunde() const { return m_Kunde; }

private:
    wxString m_Kunde;
};
