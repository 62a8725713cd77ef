#pragma once
// Printing through the toolkit's own print path into a PDF file, as a user does who picks the
// file printer in the GTK print dialog: the program's wxPrinter shows the dialog, the dialog
// offers the file printer with the file name preset, and Print is pressed once the dialog has
// chosen that printer. Without a dialog GTK skips the file printer, so the dialog is the way.
//
// The GTK functions are looked up in the running process (the toolkit has loaded them), so the
// tests need no GTK headers.

#include <wx/string.h>
#include <wx/timer.h>

class wxPrintDialogData;

// Presets `data` for printing on A4 into `pdfPath` through the file printer (orientation as
// `data` has it). False when the toolkit does not print through GTK here.
bool PrepareGtkPrintToPdf(wxPrintDialogData& data, const wxString& pdfPath);

// While it lives, answers the GTK print dialogs that come up: Print once the dialog has chosen
// the file printer; Cancel (and a test failure) when it chooses another printer or has none
// after 20 s, so a print never waits for a person.
class TGtkPrintDialogAnswer : public wxTimer
{
public:
    TGtkPrintDialogAnswer();
    ~TGtkPrintDialogAnswer() override;
    void Notify() override;
    int Printed() const { return m_Printed; }

private:
    int m_Printed = 0;
    int m_Ticks = 0;
};
