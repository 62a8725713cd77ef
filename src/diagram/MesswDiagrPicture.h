#pragma once
// The measured-value diagram as a list of drawing primitives: polylines, rectangles, polygons,
// texts and clip changes, in drawing order. The window-less painter builds it; the canvas
// replays it on a device context, and tests read it. Each primitive names the part of the
// diagram it belongs to and, for graphs and legend rows, the graph's index.

#include "app/Colour.h"
#include "diagram/MesswDiagrLayout.h"

#include <wx/string.h>

#include <vector>

struct TDiagrPoint
{
    int x = 0, y = 0;
    bool operator==(const TDiagrPoint& o) const { return x == o.x && y == o.y; }
};

enum class EDiagrPenStyle { Solid, Dot, LongDash, Transparent };
enum class EDiagrPenCap { Round, Projecting, Butt };

struct TDiagrPen
{
    TColour col;
    int width = 1;
    EDiagrPenStyle style = EDiagrPenStyle::Solid;
    EDiagrPenCap cap = EDiagrPenCap::Round;
    bool miter = false; // join: miter, else round
};

struct TDiagrBrush
{
    TColour col;
    bool transparent = true;
};

// The part of the diagram a primitive draws.
enum class EDiagrRole {
    Titel,
    Frame,
    Grid,
    AxisX,
    LabelX,
    DateX,
    AxisY,
    LabelY,
    LegendSep,
    LegendSample,
    LegendText,
    GraphAna,
    DigFill,
    DigLine,
    Cursor,
    CursorText,
    ValueText,
    NotizMark,
    ZoomBox,
    Clip,
};

struct TDiagrPrim
{
    enum EKind { Polyline, Rect, Polygon, Text, Clip, NoClip };
    EKind kind = Polyline;
    EDiagrRole role = EDiagrRole::Frame;
    int index = -1; // graph or note index, -1 for none
    TDiagrPen pen;
    TDiagrBrush brush;
    std::vector<TDiagrPoint> pts; // Polyline, Polygon (odd-even fill)
    TDiagrRect rect;              // Rect, Clip; Text: top left and measured size
    wxString text;
    EDiagrFont font = DF_Achse;
};

using TDiagrPicture = std::vector<TDiagrPrim>;

const TColour kDiagrBackground(235, 235, 235);
const TColour kDiagrBlack(0, 0, 0);
const TColour kDiagrGrid(100, 100, 100);
const TColour kDiagrNotiz(255, 255, 0);
const TColour kDiagrNotizSel(0, 255, 255);

// Half way to white (the toolkit's lightness 150), for the digital fills.
inline TColour LightenColour(const TColour& c)
{
    auto half = [](unsigned char v) { return static_cast<unsigned char>(255 + 0.5 * (v - 255)); };
    return TColour(half(c.r), half(c.g), half(c.b), c.a);
}
