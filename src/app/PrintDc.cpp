#include "app/PrintDc.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Where the paper's top left corner lies, in device units. The GTK printer DC undoes GTK's
// page margins as if every page stood upright, so on a landscape page its origin lies off the
// paper's corner (by the bottom margin less the top one). Its cairo context still knows where
// the paper is: without a clip, the clip box is the whole paper in the DC's device units.
// Other DCs (memory, PostScript) have no cairo context here and put their origin right.
wxPoint PaperOrigin(wxDC& dc)
{
    auto* printer = wxDynamicCast(&dc, wxPrinterDC);
    if (printer == nullptr || dc.GetImpl()->GetCairoContext() == nullptr)
        return wxPoint();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(*printer));
    if (!gc)
        return wxPoint();
    double x = 0, y = 0, w = 0, h = 0;
    gc->GetClipBox(&x, &y, &w, &h);
    int dw = 0, dh = 0;
    dc.GetSize(&dw, &dh);
    // Only a box of the paper's size is the paper (cairo rounds the page up to whole points).
    if (std::abs(w - dw) > 0.01 * dw || std::abs(h - dh) > 0.01 * dh)
        return wxPoint();
    return wxPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

} // namespace

wxRect PrintableArea(const wxPrintout& printout)
{
    int pageW = 0, pageH = 0, ppiX = 0, ppiY = 0;
    printout.GetPageSizePixels(&pageW, &pageH);
    printout.GetPPIPrinter(&ppiX, &ppiY);
    const int mx = static_cast<int>(std::lround(ppiX * kPrintMarginMm / 25.4));
    const int my = static_cast<int>(std::lround(ppiY * kPrintMarginMm / 25.4));
    const wxRect paper = printout.GetPaperRectPixels();
    const int left = std::max(0, paper.x + mx);
    const int top = std::max(0, paper.y + my);
    const int right = std::min(pageW, paper.x + paper.width - mx);
    const int bottom = std::min(pageH, paper.y + paper.height - my);
    if (right <= left || bottom <= top)
        return wxRect();
    return wxRect(left, top, right - left, bottom - top);
}

double ScalePictureToPage(wxDC& dc, const wxRect& area, int width, int height)
{
    dc.SetMapMode(wxMM_TEXT);
    dc.SetUserScale(1, 1);
    dc.SetLogicalOrigin(0, 0);
    dc.SetDeviceOrigin(0, 0);
    if (width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0)
        return 0;
    const wxPoint origin = PaperOrigin(dc);
    dc.SetDeviceOrigin(origin.x + area.x, origin.y + area.y);
    const double scale =
        std::min(static_cast<double>(area.height) / height, static_cast<double>(area.width) / width);
    dc.SetUserScale(scale, scale);
    return scale;
}
