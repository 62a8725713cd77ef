#pragma once
// Builds the measured-value diagram's picture as primitives (MesswDiagrPicture.h) from the
// view's state, the metrics and the layout: the cached diagram (title, frames, grid, axes,
// graphs, legends) and the overlays that change without redrawing it (cursor with its values,
// note marks, zoom box). Needs no window; text widths come from the text metrics, so the
// canvas passes its device context's metrics and a test passes fixed ones.

#include "diagram/MesswDiagrLayout.h"
#include "diagram/MesswDiagrPicture.h"
#include "diagram/MesswDiagrView.h"

// Metrics and layout of one canvas: what its layout step (levels 0 to 3) computes.
struct TMesswDiagrGeom
{
    TDiagrMetrics m;
    TDiagrLayout l;
    int legendWidth = 0;

    // 0: metrics at ppiX / ppiY (no layout); 1 and 3: the widest legend text, then the layout;
    // 2: the layout. Any other level asserts. The layout goes to the view's plot rectangle.
    void SetDrawMembers(int level, CMesswDiagrView& view, bool hasTitel, IDiagrTextMetrics& tm, int ppiX, int ppiY,
                        int width, int height);
};

class CMesswDiagrPainter
{
public:
    // Appends to `out`; everything given is kept by reference for the painter's life.
    CMesswDiagrPainter(const CMesswDiagrView& view, const TMesswDiagrGeom& geom, IDiagrTextMetrics& tm,
                       const wxString& titel, TDiagrPicture& out);

    // The whole cached picture (without background).
    void DrawDiagram();
    // Overlays: cursor line, date, time and values; note marks (the selected one last); the
    // zoom box of drag modes 1 and 2 (its width and height may be negative).
    void DrawCursorOverlay();
    void DrawNotizMarks();
    void DrawZoomBox(int dragMode, const TDiagrRect& dragRect);

    // Steps of DrawDiagram, public for the tests.
    void DrawTitel();
    void DrawRaster();
    void DrawFrameAnalog();
    void DrawFrameDigital();
    void DrawAxisX();
    void DrawAxisY();
    void DrawLegendDigital();
    void DrawLegendAnalog();
    void DrawGraphsAnalog(const TXKoordinaten& xk);
    void DrawDigitalFills(const TXKoordinaten& xk);
    void DrawDigitalOutlines(const TXKoordinaten& xk);

    TXTicks m_XTicks;
    TYTicks m_YTicks;

    // Pens of the graphs and the legend samples; an index beyond the graphs asserts and gives
    // a black pen.
    TDiagrPen PenDiagrGraphAnalog(int index, bool bDash) const;
    TDiagrPen PenDiagrGraphDigital(int index, bool bDash) const;
    TDiagrPen PenLegendGraphAnalog(int index) const;
    TDiagrPen PenLegendGraphDigital(int index) const;

    // Day offset of a note's time stamp from the base day: calendar days, so that a note keeps
    // its local day when a day of 23 or 25 hours lies between; -1 without a base day.
    static int NotizTagOffset(const TDatum& basisTag, const TDatumUhrzeit& zeitp);

    // Adds a line or a text; used by the point buffer too.
    void Line(EDiagrRole role, const TDiagrPen& pen, int x0, int y0, int x1, int y1, int index = -1);
    void Polyline(EDiagrRole role, const TDiagrPen& pen, std::vector<TDiagrPoint> pts, int index);

private:
    void Text(EDiagrRole role, EDiagrFont font, const wxString& text, int x, int y, int width, int index = -1);
    void Clip(const TDiagrRect& r);
    void NoClip();
    TDiagrPen Pen(const TColour& col, int width, EDiagrPenStyle style = EDiagrPenStyle::Solid) const;
    void DrawLegend(bool bDigital);
    int Py(double value) const;

    const CMesswDiagrView& m_View;
    const TDiagrMetrics& m_M;
    const TDiagrLayout& m_L;
    IDiagrTextMetrics& m_Tm;
    const wxString& m_Titel;
    TDiagrPicture& m_Out;
};
