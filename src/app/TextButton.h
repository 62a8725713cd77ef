#pragma once
// Push buttons whose text GTK draws exactly as the program gives it, in the program's language.
//
// wxGTK turns a button with one of the toolkit's standard ids (wxID_OK, wxID_CANCEL, wxID_CLOSE,
// ...) into a GTK stock button when its text is empty or equals the toolkit's own text for that
// id, and GTK translates a stock button's text into the language of the system's locale, not
// the program's: an English program on a German system would show "Abbrechen". These buttons
// keep their standard id, so the dialog's Enter, Escape, validation and return codes work as
// for any standard button, but are always drawn as plain text buttons.

#include <wx/button.h>

class CTextButton : public wxButton
{
public:
    CTextButton(wxWindow* parent, wxWindowID id, const wxString& label,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxButtonNameStr);

    // Also every later change of the text is drawn as given.
    void SetLabel(const wxString& label) override;
};

// Gives a button that the toolkit made itself (a wizard's) a text drawn as given; the text may
// carry a mnemonic ("&Weiter >").
void SetButtonText(wxButton* button, const wxString& label);
