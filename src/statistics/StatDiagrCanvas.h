#pragma once
// The statistics diagram window and its printout.
//
// The canvas owns the diagram data (graphs and time points), the bar layout and the axes,
// legend and info box. The page creates the data (NewGraphsData), the time points (CreateZeitp),
// has them filled and then calls RefreshDiagr; in between only the background is painted, and
// the old bar layout, which points into the replaced time points, is already gone.
//
// Sizes are tenths of a millimetre converted with the DC's resolution divided by the window's
// content scale factor, so the screen and the printout share one layout; font sizes in points.
// GUI thread only.

#include "statistics/StatDiagrCanvComp.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/prntbase.h>

#include <memory>

class TStatDiagrData;
class TStatZeitpList;
class wxDC;
struct TDatum;

// What the canvas asks of its page: navigation keys, the grid tool, and the notes period
// whenever the time points changed.
class IStatDiagrPage
{
public:
    virtual ~IStatDiagrPage() = default;
    virtual void GotoLastLogTag() = 0;
    virtual void GotoFirstLogTag() = 0;
    virtual void GotoNxtZeitraum() = 0;
    virtual void GotoPreZeitraum() = 0;
    virtual void UpdateToolRaster() = 0;
    virtual void SetNotizenZeitraum() = 0;
};

class CStatDiagrCanvas : public wxPanel
{
public:
    CStatDiagrCanvas(wxWindow* parent, IStatDiagrPage* page);
    ~CStatDiagrCanvas() override;

    // Replaces the data by new data for that many graphs (owned by the canvas).
    TStatDiagrData* NewGraphsData(int anzGraphs);
    // Replaces the time points by those of the X range (0..3) around the date.
    TStatZeitpList* CreateZeitp(int xRange, const TDatum& datum);
    TStatDiagrData* GetData() const { return m_pData.get(); }

    // 0 customer opened or start, 1 other profile, 2 profile or setup changed, 3 only the
    // period changed (keeps a Y scale the user fitted), 4 X range of another resolution.
    void RefreshDiagr(int mode);
    void ShowRaster(bool bShow);
    bool IsRaster() const { return m_bRaster; }
    // Fits the Y axis to the data; nothing with the default range.
    void AutoScaleY();
    void ToggleLangBez();

    void DrawDiagram(wxDC& dc);
    // The diagram as laid out on the screen, scaled uniformly to fill the width or height of
    // `area` (device units, see PrintableArea).
    void PrintDiagr(wxDC& dc, const wxRect& area);

    // Read and written by the page.
    wxString m_Titel;
    int m_DiagrType = 0;

    // The state of the drawing, for the page and for tests.
    const wxRect& GetPlotRect() const { return m_RectPlot; }
    const wxRect& GetTitleRect() const { return m_RectTitel; }
    const CStatXAchse& GetXAchse() const { return m_XAchse; }
    const CStatYAchse& GetYAchse() const { return m_YAchse; }
    const CStatLegende& GetLegende() const { return m_Legende; }
    const CStatInfoBox& GetInfoBox() const { return m_InfoBox; }
    const CStatBars* GetBars() const { return m_pBars.get(); }
    int GetZpMaus() const { return m_iZpMaus; }
    bool IsDatenNeu() const { return m_bDatenNeu; }
    wxSize GetLayoutSize() const { return wxSize(m_ClientW, m_ClientH); }
    // Where the info box image of that size is drawn for the hovered time point.
    wxPoint GetInfoBoxPos(int w, int h) const;

private:
    void Reset();
    void SetDrawMembers(int type);
    void CalcLayout(wxDC& dc);
    void UpdateHover(const wxPoint& p);
    void UpdateHoverFromMouse();
    void DrawRaster(wxDC& dc);
    void DrawHover(wxDC& dc);
    void RenderAgain();
    // Pixels of tenths of a millimetre at a resolution.
    static int Mm(int tenths, int ppi) { return (ppi * tenths) / 254; }
    wxSize GetResolution(wxDC& dc) const;

    void OnWindowCreate(wxWindowCreateEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    bool m_bCreated = false;
    int m_FontTitel = 11;
    int m_FontLegende = 9;
    int m_FontAchse = 8;
    int m_PpiY = 96; // vertical resolution of the layout
    int m_AxisPen = 1;
    int m_GridPen = 1;
    int m_MarginX = 0;
    int m_MarginY = 0;
    int m_TitelGap = 0;
    int m_LegendeGap = 0;
    int m_TitelHeight = 0;
    int m_ClientW = 0;
    int m_ClientH = 0;
    wxRect m_RectTitel;
    wxRect m_RectPlot;
    IStatDiagrPage* m_pPanel;
    std::unique_ptr<TStatDiagrData> m_pData;
    wxBitmap m_BackBuffer;
    wxBitmap m_Image;
    bool m_bRedraw = true;
    bool m_bDatenNeu = true;
    bool m_bRaster = true;
    bool m_bLangBez = true;
    CStatXAchse m_XAchse;
    CStatYAchse m_YAchse;
    CStatLegende m_Legende;
    CStatInfoBox m_InfoBox;
    TStatBarsHolder m_pBars;
    int m_iZpMaus = -1;
    int m_iZpInfoBox = -1;
    wxBitmap m_InfoBoxImage;
    wxPoint m_MausPos;

    wxDECLARE_EVENT_TABLE();
};

// Prints the canvas's diagram, as laid out on the screen, on one page.
class CStatDiagrPrintout : public wxPrintout
{
public:
    CStatDiagrPrintout(CStatDiagrCanvas* canvas, const wxString& title);
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    CStatDiagrCanvas* m_pCanvas;
};
