/*
 * Prints a page's printout either through an installed runner or through wxPrinter with its
 * dialog. The runner lives in a function-local static: SetPagePrintRunner replaces it, and
 * RunPagePrint checks it on each call.
 */
#include "ui/PagePrint.h"

#include <wx/print.h>

namespace {

TPrintRunner& Runner()
{
    static TPrintRunner s_Runner;
    return s_Runner;
}

EPrintResult PrintWithToolkit(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)
{
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true)) {
        data = printer.GetPrintDialogData();
        return EPrintResult::Printed;
    }
    // A failure reported as wxPRINTER_CANCELLED counts as Cancelled; any other failure counts as
    // Error.
    if (wxPrinter::GetLastError() == wxPRINTER_CANCELLED)
        return EPrintResult::Cancelled;
    data = printer.GetPrintDialogData();
    return EPrintResult::Error;
}

} // namespace

EPrintResult RunPagePrint(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)
{
    if (Runner())
        return Runner()(parent, printout, data);
    return PrintWithToolkit(parent, printout, data);
}

void SetPagePrintRunner(TPrintRunner runner)
{
    Runner() = std::move(runner);
}
