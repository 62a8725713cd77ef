#pragma once
// How a notebook page prints: through the toolkit's printer with its print dialog, or through
// a runner a test puts in (to draw the printout on a page of its own, or to make printing fail
// or be cancelled).

#include <functional>

class wxPrintDialogData;
class wxPrintout;
class wxWindow;

enum class EPrintResult { Printed, Cancelled, Error };

// Prints with the print dialog shown. On Printed (and on Error) the settings the user chose are
// copied into `data`, so the next print starts with them; Cancelled leaves them unchanged.
using TPrintRunner = std::function<EPrintResult(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)>;

EPrintResult RunPagePrint(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data);
// Replaces the toolkit's printing; an empty runner restores it.
void SetPagePrintRunner(TPrintRunner runner);
