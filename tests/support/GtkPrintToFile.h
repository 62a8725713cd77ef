#pragma once
// Printing through the toolkit's own print path into a PDF file, as a user does who picks the
// file printer in the GTK print dialog: the program's wxPrinter shows the dialog, the dialog
// offers the file printer with the file name preset, and Print is pressed once the dialog has
// chosen that printer. Without a dialog GTK skips the file printer, so the dialog is the way.
//
// The GTK functions are looked up in the running process (the toolkit has loaded them), so the
// tests need no GTK headers.

#include <wx/string.h>

#include <functional>

class wxPrintDialogData;

// Removes an older `pdfPath`, presets `data` for A4 (orientation as `data` has it) and the file
// printer writing `pdfPath`, and runs `print`, which makes the program print with `data`. While
// `print` runs, each GTK print dialog that comes up is answered: Print once it has chosen the
// file printer; Cancel (and a test failure) when it chooses another printer or has none after
// 20 s, so a print never waits for a person. True when the dialog was answered with Print
// exactly once and the file is there.
bool PrintToPdfThroughGtkDialog(wxPrintDialogData& data, const wxString& pdfPath,
                                const std::function<void()>& print);
