#pragma once
// The measured-value diagram without its window: the standard time ranges, the visible time
// and value windows with zoom and scroll, the loaded days around the visible ones, the day
// navigation and the cursor. The canvas draws what this object decides; every rule can be
// tested without a display.
//
// Time axis: milliseconds from midnight of the base day m_BasisTag (day 0 of the day arrays);
// day k covers k × 86400000 .. k × 86400000 + 86399999. Values: the drawn values of the analog
// graphs, limited to TYMinTotal .. TYMaxTotal with a span of at least TYZoomInRangeMax.
//
// The plot rectangle (pixels) comes from the canvas's layout. A plot of zero or negative size
// makes the pixel conversions give the window's edge and leaves the windows as they are.

#include "app/DatumUhrzeit.h"
#include "customer/MesswDiagrProfilData.h"
#include "diagram/MesswDiagrData.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <memory>
#include <vector>

class IMesswDiagrHost;

enum TStdXRange { SXR_1Tag = 0, SXR_2Tage = 1, SXR_3Tage = 2, SXR_7Tage = 3 };
constexpr int TAnzStdXRange = 4;
constexpr int TMsProTag = 86400000;

constexpr double TYMinTotal = -70;
constexpr double TYMaxTotal = 280;
constexpr double TYZoomInRangeMax = 5;
// The profiles' stored ranges are limited to the same values when they are read.
static_assert(TYMinTotal == TProfil::YStdGrenzeMin && TYMaxTotal == TProfil::YStdGrenzeMax &&
                  TYZoomInRangeMax == TProfil::YStdMinSpan,
              "Y limits of the diagram and of the profiles differ");

// 0..3 is returned as it is; anything else asserts and gives SXR_1Tag.
TStdXRange GetStdXRangeEnum(int index);
// Days shown (and loaded on each side), minimum distance of loaded records (ms), smallest
// visible span (ms) of a range.
int GetStdXRangeTage(int index);
int GetStdXRangeMinDist(int index);
int GetStdXRangeMinSpan(int index);

// Pixel x of the visible time points, and the neighbours that draw the lines into the edges.
struct TXKoordinaten
{
    std::vector<std::vector<int>> m_XArr; // one per visible day, x of its visible points
    std::vector<int> m_ZpStart;           // per visible day: index of its first visible point
    int m_Tag1 = -1, m_TZp1 = -1;         // first visible point
    int m_TagN = -1, m_TZpN = -1;         // last visible point
    // 0 none, 1 a point of the edge day outside the window, 2 a point of the day beside it,
    // 3 the neighbour record of the graph data.
    int m_PreMode = 0;
    int64_t m_PreX = 0;
    int m_PreTag = -1, m_PreTZp = -1;
    int m_NxtMode = 0;
    int64_t m_NxtX = 0;
    int m_NxtTag = -1, m_NxtTZp = -1;
    int m_DsplTag1 = -1; // day index of the first visible day, -1 when the set is empty
};

class CMesswDiagrView
{
public:
    // bEinTag: only SXR_1Tag, a smallest span of 100 ms. The host is kept, not owned.
    CMesswDiagrView(IMesswDiagrHost& host, bool bEinTag);
    ~CMesswDiagrView();
    CMesswDiagrView(const CMesswDiagrView&) = delete;
    CMesswDiagrView& operator=(const CMesswDiagrView&) = delete;

    // The state after construction.
    void Reset();
    // The four range texts of the page's choice ("%d Tag" / "%d Tage").
    static wxArrayString GetStdXRangeTexts();

    // Replaces the graph data (the loaded days go with it); the cursor's date is kept for the
    // next load.
    TGraphsData* NewGraphsData(int anzAna, int anzDig);
    TGraphsData* GetGraphsData() { return m_pGraphsData.get(); }
    const TGraphsData* GetGraphsData() const { return m_pGraphsData.get(); }

    void SetStandardRangeX(int index);
    int GetStandardRangeX() const { return m_StdRangeX; }
    // An invalid range asserts ("invalid range") and changes nothing.
    void SetStandardRangeY(double stdYMin, double stdYMax);
    void GetStandardRangeY(double& stdYMin, double& stdYMax) const;
    // 0 full reset, 1 reload to the end, 2 standard Y and reload, 3 reload, 4 repaint.
    void RefreshDiagr(int mode);

    void ShowCursor(bool show);
    void ShowRaster(bool show);
    void ToggleLangBez();
    void SetNotizZeitp(const std::vector<TDatumUhrzeit>& zeitp) { m_NotizZeitp = zeitp; }
    void SetNotizSel(int sel) { m_NotizSel = sel; }
    void SetPlotRect(int left, int top, int width, int height);

    // Time window.
    void SetDsplRangeX(int64_t von, int64_t bis);
    void ZoomX(double span, double anchor);
    void ZoomInXAt(double anchor);
    void ZoomOutXAt(double anchor);
    void ZoomInX();
    void ZoomOutX();
    void ScrollX(bool forward);
    void ScrollPixels(int dx, int dy);
    void AlignDayBegin();
    void AlignDayEnd();
    void ShowZeitp(int64_t pos, int mode);
    bool IsMaxZoomInX() const;
    bool IsMaxZoomOutX() const;
    bool IsInDsplX(double pos) const { return pos >= m_DsplXMin && pos <= m_DsplXMax; }
    int GetMinSpanX() const;
    int GetMaxSpanX() const;
    int GetAnzDsplTage() const;
    int GetDsplTagIdx1() const { return static_cast<int>(m_DsplXMin / TMsProTag); }
    int GetDsplTagIdxN() const { return static_cast<int>(m_DsplXMax / TMsProTag); }
    TDatum GetDsplTag1() const;
    TDatum GetDsplTagN() const;

    // Value window.
    void SetDsplRangeY(double min, double max);
    void ZoomY(double span, double anchor);
    void ZoomInYAt(double anchor);
    void ZoomOutYAt(double anchor);
    void ZoomInY();
    void ZoomOutY();
    void ScrollY(bool up);
    void SetStandardY();
    void AutoScaleY();
    bool IsMaxZoomInY() const { return m_DsplYMax - m_DsplYMin <= TYZoomInRangeMax; }
    bool IsMaxZoomOutY() const { return m_DsplYMax - m_DsplYMin >= TYMaxTotal - TYMinTotal; }

    // Pixels and positions / values in the plot rectangle.
    int64_t XOfPos(double pos) const;
    double PosOfX(int x) const;
    int64_t YOfValue(double v) const;
    double ValueOfY(int y) const;

    // Drawn value of an analog value of graph a: 0 for no unit, the step level for digital
    // units, else the scaled value. Counts for the scale: unit 1..70 and inside its range.
    static double GetDrawValue(const TGraphAttrAna& a, const TMwAnalog& v);
    static bool IsDrawable(const TMwAnalog& v);
    bool GetXKoordinaten(TXKoordinaten& xk) const;
    bool GetMinMaxAnalog(double& min, double& max) const;

    // Loading, day navigation and cursor.
    void LoadMesswData(bool bReload, bool bKeepCursor);
    void SetNewDsplTag1(const TDatum& datum, bool bAsLast, bool bTolerant);
    bool IsLastTagBarelyVisible() const;
    TDatum GetAktTag() const;
    void NotifyDsplTage();
    void NaechsteTage(int n);
    void VorherigeTage(int n);
    void ShowTag(const TDatum& datum);
    void MoveCursorToTotalBegin();
    void MoveCursorToTotalEnd();
    void ChangeStandardRangeX(int index);
    void SetCursorZp(int iTag, int iTZp);
    void MoveCursorForward(bool bBig);
    void MoveCursorBackward(bool bBig);
    void CursorToDayBegin();
    void CursorToDayEnd();
    void SetCursorAtX(int x);
    bool IsCursorVisible() const;
    bool HasCursorPos() const { return m_CursorTag != -1; }
    // Position of a time point on the time axis.
    int64_t ZpPos(int iTag, int iTZp) const;
    bool FindNearestZp(int64_t pos, int& iTag, int& iTZp, bool bOnlyVisible) const;

    // State, read by the canvas and the tests.
    bool m_bEinTag;
    int m_StdRangeX = SXR_1Tag;
    double m_StdYMin = -10, m_StdYMax = 130;
    TDatum m_BasisTag;
    int m_TotalX = 2 * TMsProTag - 1;
    TDatum m_NewDsplTag1;
    TDatum m_DsplTag1;
    int m_AnzDsplTage = 0;
    std::vector<TDatumUhrzeit> m_NotizZeitp;
    int m_NotizSel = -1;
    bool m_bRedraw = false;
    double m_DsplXMin = 0, m_DsplXMax = TMsProTag - 1;
    double m_DsplYMin = -10, m_DsplYMax = 130;
    bool m_bCursor = true;
    int m_CursorTag = -1, m_CursorTZp = -1;
    TDatum m_CursorDatum;
    bool m_bRaster = true;
    bool m_bLangBez = true;
    int m_PlotLeft = 0, m_PlotTop = 0, m_PlotWidth = 0, m_PlotHeight = 0;

private:
    // The picture must be drawn again / only composed again.
    void Invalidate();
    void Repaint();
    void LimitY(double m, double s);
    int64_t Span() const { return static_cast<int64_t>(m_DsplXMax - m_DsplXMin); }
    bool HasTage() const;
    // Cursor across a day move: remembered before, placed after.
    struct TCursorMerk
    {
        bool bVisibleDay = false;
        int dayOffset = 0;
        int ms = 0;
    };
    TCursorMerk MerkCursor() const;
    void PlaceCursor(const TCursorMerk& merk);
    void FinishDayMove();
    // Puts the cursor on the point a move found (tag, zp) and brings it into view with the
    // given ShowZeitp mode; visFirst/visLast are the days visible before the move, jump tells
    // that the move loaded another day.
    void PlaceMovedCursor(int tag, int zp, bool jump, int visFirst, int visLast, int showMode);
    // The cursor to the first (or last) time point of its day, or the window to the shown
    // day's edge when the cursor is on no shown day with points.
    void CursorToDayEdge(bool bEnd);
    bool NextZpWithPoints(int& iTag, int& iTZp) const;
    bool PrevZpWithPoints(int& iTag, int& iTZp) const;

    IMesswDiagrHost& m_Host;
    std::unique_ptr<TGraphsData> m_pGraphsData;
};
