#pragma once
// The drawing window of the measured-value diagram. Its time and value arithmetic, loading and
// cursor are the view (CMesswDiagrView); its geometry and picture come from the window-less
// layout and painter. The window keeps the drawn diagram in a bitmap and composes the cursor,
// note marks and zoom box over it on every paint, so moving the cursor redraws nothing else.
// Mouse and keys operate the view directly; the page is told through IMesswDiagrPage.

#include "diagram/MesswDiagrPage.h"
#include "diagram/MesswDiagrPainter.h"
#include "diagram/MesswDiagrView.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxDC;

class CMesswDiagrCanvas : public wxPanel
{
public:
    // page: kept, not owned. bEinTag: the one-day diagram (see CMesswDiagrView).
    CMesswDiagrCanvas(wxWindow* parent, IMesswDiagrPage* page, bool bEinTag);
    ~CMesswDiagrCanvas() override;

    CMesswDiagrView& View() { return m_View; }
    const TMesswDiagrGeom& Geom() const { return m_Geom; }
    void SetTitel(const wxString& titel) { m_Titel = titel; }
    const wxString& GetTitel() const { return m_Titel; }

    // 0 metrics, 1 legend width and layout, 2 and 3 layout (see TMesswDiagrGeom).
    void SetDrawMembers(int level);
    // Draws the picture the screen shows on one page of dc, scaled uniformly to fill the width
    // or height of `area` (device units, see PrintableArea). A canvas that has never been laid
    // out at a size above 0, or an empty area, draws nothing and gives false.
    bool PrintDiagr(wxDC& dc, const wxRect& area);
    // The picture a paint would show now (the cached diagram, drawn first when it is out of
    // date, with the overlays composed over it); invalid while the canvas has no size. The
    // bitmap is the canvas's frame buffer: valid until the next paint or size change.
    const wxBitmap& ComposePicture();
    // Computes the layout at this resolution instead of the screen's (pictures of a fixed
    // size and resolution, for tests and the benchmark). 0 takes the screen's again.
    void SetFixedPpi(int ppi);

    // Mouse drag and wheel state.
    int m_DragMode = 0; // 0 none, 1 zoom box analog, 2 zoom box digital, 3 pan analog, 4 pan digital
    wxPoint m_DragStart;
    TDiagrRect m_DragRect;
    int m_WheelRest = 0;

    // Applies a zoom box (width or height may be negative).
    void ZoomToRect(const TDiagrRect& r, bool bAnalog);

private:
    class THost : public IMesswDiagrHost
    {
    public:
        THost(CMesswDiagrCanvas& canvas, IMesswDiagrPage* page) : m_Canvas(canvas), m_pPage(page) {}
        void LoadMesswTage(TGraphsData& data, const TDatum& first, int n, int minDist, bool discard) override;
        TDatum GetFirstLogTag() override;
        TDatum GetLastLogTag() override;
        TDatum GetPreLogTag(const TDatum& datum) override;
        TDatum GetNxtLogTag(const TDatum& datum) override;
        void SetNotizenZeitraum(const TDatum& von, const TDatum& bis) override;
        TDatum GetHeute() override;
        void SetDrawMembers(int mode) override
        {
            if (m_bActive)
                m_Canvas.SetDrawMembers(mode);
        }
        void RequestRepaint() override
        {
            if (m_bActive)
                m_Canvas.Refresh(false);
        }
        // The view calls while the canvas is still being constructed; the canvas switches this
        // on once its members exist.
        bool m_bActive = false;

    private:
        CMesswDiagrCanvas& m_Canvas;
        IMesswDiagrPage* m_pPage;
    };

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnWindowCreate(wxWindowCreateEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // Draws the diagram into its bitmap when it is out of date and copies it into the frame.
    void PrepareFrame();
    void DrawDiagram(wxDC& dc);
    void DrawOverlays(wxDC& dc);
    // Down on a button: starts a drag (mode for the analog plot / digital area) or toggles a
    // legend row; false when nothing was hit.
    bool ButtonDown(wxMouseEvent& event, int modeAnalog, int modeDigital, bool bLeft);
    // The graph whose legend row holds the point: true and bDigital / index.
    bool HitLegend(int x, int y, bool& bDigital, int& index) const;
    void EndDrag();
    void Invalidate();
    // Point sizes times this give the fonts of the layout's resolution: 1 on the screen, the
    // fixed resolution's share of the screen's otherwise. screen: a DC of the screen.
    double ScreenFontScale(const wxDC& screen) const;

    THost m_Host;
    IMesswDiagrPage* m_pPage;
    CMesswDiagrView m_View;
    TMesswDiagrGeom m_Geom;
    wxString m_Titel;
    bool m_bCreated = false;
    int m_FixedPpi = 0;
    wxBitmap m_BmpDiagr, m_BmpFrame;

    wxDECLARE_EVENT_TABLE();
};
