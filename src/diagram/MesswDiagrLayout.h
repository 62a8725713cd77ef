#pragma once
// Geometry of the measured-value diagram, computed without a window: the physical sizes of
// pens, gaps and marks (fixed lengths in tenths of a millimetre, converted with the drawing
// surface's resolution), the text metrics of its fonts, the division of the client area into
// title, digital area, analog plot, legend column and value column, and the tick steps.
//
// Text extents come through IDiagrTextMetrics, so a test gives exact numbers and the canvas
// measures with its device context. All results are pixels of the drawing surface.

#include <wx/string.h>

#include <cstdint>

class TGraphAttr;

// The diagram's fonts (all Swiss, normal style): title 11 pt, cursor date 9 pt, value 9 pt
// normal and bold, axis 8 pt.
enum EDiagrFont { DF_Titel, DF_CursorDatum, DF_Wert, DF_WertFett, DF_Achse, DF_Anz };

class IDiagrTextMetrics
{
public:
    virtual ~IDiagrTextMetrics() = default;
    virtual int GetCharHeight(EDiagrFont font) = 0;
    virtual int GetCharWidth(EDiagrFont font) = 0;
    virtual int GetTextWidth(EDiagrFont font, const wxString& text) = 0;
};

// tenths of a millimetre -> pixels at ppi (integer division, as the layout relies on it).
inline int MmToPx(int tenths, int ppi)
{
    return tenths * ppi / 254;
}

// What level 0 of the layout measures: pixel sizes and font metrics.
struct TDiagrMetrics
{
    int ppiX = 0, ppiY = 0, ppiA = 0;

    int legSepThick = 0, legSepThin = 0;     // legend separators (ppiY)
    int legSample = 0, legSampleEmph = 0;    // legend sample pens (ppiY)
    int axisPen = 0, framePen = 0, gridPen = 0, cursorPen = 0; // (ppiA)
    int graphPen = 0, graphPenEmph = 0, zoomPen = 0;           // (ppiA)
    int sampleLen = 0;                       // legend line sample (ppiX)
    int tickLen = 0;                         // ticks of both axes (ppiA)
    int notizSize = 0;                       // note triangles (ppiY)
    int digStep = 0;                         // on to off level of a digital graph (ppiY)
    int minZoomBox = 0;                      // smallest mouse zoom box (ppiA)
    int marginX = 0, marginY = 0;            // outer margins
    int gapCursorDatum = 0, gapDigTop = 0, digBandGap = 0, gapDigAna = 0; // (ppiY)
    int gapBelowPlot = 0, gapLabelLines = 0;                            // (ppiY)
    int gapYLabels = 0, gapLegVal = 0, gapSampleText = 0, gapPlotLeg = 0; // (ppiX)

    // Character heights of the fonts.
    int hTitel = 0, hCursorDatum = 0, hWert = 0, hAchse = 0;
    int dateColNeed = 0;    // 17 characters of the cursor date font
    int valColWidth = 0;    // 16 characters of the bold value font
    int yLabelWidth = 0;    // 3 characters of the axis font
    int w00 = 0, w0000 = 0, w000000 = 0, w000000000 = 0; // "00", "00:00", "00:00:00", "00:00:00,000"
    int dateLabelWidth = 0; // 17 characters of the axis font

    // ppiX, ppiY: the surface's resolution already divided by the window's content scale.
    void Compute(int ppiXIn, int ppiYIn, IDiagrTextMetrics& tm);
};

struct TDiagrRect
{
    int x = 0, y = 0, w = 0, h = 0;
    // Half-open: x <= px < x + w and y <= py < y + h.
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The layout of one client size.
struct TDiagrLayout
{
    int W = 0, H = 0;
    int top = 0;         // below the top band
    int wL = 0, wR = 0, wLeg = 0;
    TDiagrRect titel, digital, analog, legend, values;
    int pitch = 0;       // digital step height + band gap: the row pitch of bands and legends

    // legendWidth: the widest legend text (bold value font). anzDig: digital graphs.
    void Compute(const TDiagrMetrics& m, int width, int height, bool bCursor, bool hasTitel, int anzDig,
                 int legendWidth);

    // Digital band i: on level, off level; centres of the legend rows.
    int DigOn(const TDiagrMetrics& m, int i) const { return digital.y + m.digBandGap / 2 + i * pitch; }
    int DigOff(const TDiagrMetrics& m, int i) const { return DigOn(m, i) + m.digStep; }
    int DigRow(const TDiagrMetrics& m, int i) const
    {
        return digital.y + m.digBandGap / 2 + m.digStep / 2 + i * pitch;
    }
    int AnaRow(const TDiagrMetrics& m, int i) const
    {
        return analog.y + m.digBandGap / 2 + m.digStep / 2 + i * pitch;
    }
};

// Time labels: form 0 "HH", 1 "HH:MM", 2 "HH:MM:SS", 3 "HH:MM:SS,mmm"; first tick and step in ms.
struct TXTicks
{
    int form = 0;
    int64_t first = 0;
    int64_t step = 86400000;
};
TXTicks CalcXTicks(double xMin, double xMax, int plotWidth, const TDiagrMetrics& m);

struct TYTicks
{
    int first = 0;
    int step = 1;
};
TYTicks CalcYTicks(double yMin, double yMax, int plotHeight, int axisCharHeight);

// The standard name; with a user's name the long form "std - user" or the short form "user";
// ":" appended with bColon.
wxString GetLegendText(const TGraphAttr& attr, bool bLang, bool bColon);
