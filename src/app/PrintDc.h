#pragma once
// The page of a printout that shows a window's picture: both diagrams print what their canvas
// shows, drawn with the canvas's own coordinates, fonts and pens, and the DC scales it. The
// toolkit's printer DCs size a font as the screen does (a point size gives as many device
// units as it gives the screen pixels), so the user scale alone keeps texts, lines and marks
// in their proportion to the picture; nothing of the picture may be sized from the printer's
// resolution (only the margin around it, which is a length on the paper).

#include <wx/gdicmn.h>

class wxDC;
class wxPrintout;

// Office printers leave the outer 3 to 5 mm of the paper blank, and the toolkit's GTK printing
// reports no margins at all: a picture keeps at least this far from every edge of the paper.
constexpr double kPrintMarginMm = 5;

// The part of the printout's page that a picture may cover, in device units from the page's
// origin: the printable area the printer reports (the page within the paper), but on every
// side at least kPrintMarginMm from the paper's edge, measured with the printer's resolution.
// Empty when nothing of the page is left.
wxRect PrintableArea(const wxPrintout& printout);

// Text mapping mode, the top left corner of `area` (device units from the page's origin, as
// PrintableArea gives it) as the origin, and the largest uniform user scale with which a
// picture of width x height pixels fits the area (it touches the area's right or bottom edge).
// Returns that scale; 0 when a size or the area is not above 0 (the DC is left at scale 1 then).
double ScalePictureToPage(wxDC& dc, const wxRect& area, int width, int height);
