#pragma once
// The page of a printout that shows a window's picture: both diagrams print what their canvas
// shows, drawn with the canvas's own coordinates, fonts and pens, and the DC scales it. The
// toolkit's printer DCs size a font as the screen does (a point size gives as many device
// units as it gives the screen pixels), so the user scale alone keeps texts, lines and marks
// in their proportion to the picture; nothing may be sized from the printer's resolution.

class wxDC;

// Text mapping mode, the paper's top left corner as the origin, and the largest uniform user
// scale with which a picture of width x height pixels fits the page (it touches the page's
// right or bottom edge). Returns that scale; 0 when a size is not above 0 (the DC is left at
// scale 1 then).
double ScalePictureToPage(wxDC& dc, int width, int height);
