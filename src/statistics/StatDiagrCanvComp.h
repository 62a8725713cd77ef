#pragma once
// The parts of the statistics diagram: the bar layouts (grouped, stacked, 100 % stacked) and the
// X axis, Y axis, legend and info box they are drawn with.
//
// Everything here computes in pixels of the DC the diagram is drawn on, but measures text only
// through IStatTextMetrics, so the numbers can be checked without a window. The units, axes,
// legend and info box are in StatDiagrCanvComp.cpp, the bar layouts in StatDiagrBars.cpp; the
// Draw members are defined in the GUI library (StatDiagrCanvCompDraw.cpp), and a program without
// windows never calls them.
//
// Values: a bar's value is the time point's TMwAnalog (raw integer in its unit's steps) times
// the bar's factor, the number of Y-unit steps per value step. Pixel arithmetic with values runs
// in 64 bits; a value that does not fit is saturated, never wrapped.

#include "app/Colour.h"
#include "device/Einheit.h"
#include "device/Messwerte.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxDC;
class TStatDiagrData;
class TStatZeitp;
class TStatZeitpList;

// Text measuring with the font the caller has selected (a DC in the GUI, a fixed table in tests).
class IStatTextMetrics
{
public:
    virtual ~IStatTextMetrics() = default;
    virtual int GetCharHeight() const = 0;
    virtual int GetCharWidth() const = 0;
    virtual int GetTextWidth(const wxString& text) const = 0;
};

struct TStatRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TStatRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// ---- Units of the bars ----------------------------------------------------------------------

// The unit codes a bar can show (energy, duration, volume, length, mass, plain numbers, pulses
// and money). Any other code gives an empty bar.
bool IsStatEinhOk(int eh);
// b is in a's family and has a coarser (Groeber) or finer (Feiner) step than a.
bool IsEinhGroeber(TEinheit a, TEinheit b);
bool IsEinhFeiner(TEinheit a, TEinheit b);
// The next finer unit of the family; false (unchanged) for a finest unit or one of no family.
bool GetEinhFeiner(TEinheit& eh);
// Target steps per source step within a family; 1.0 otherwise.
double GetEinhFaktor(TEinheit target, TEinheit source);
// 10^exponent; a negative exponent asserts and gives 1.
int pow10(int exponent);

// ---- Axes -----------------------------------------------------------------------------------

class CStatXAchse
{
public:
    CStatXAchse();
    ~CStatXAchse();
    CStatXAchse(const CStatXAchse&) = delete;
    CStatXAchse& operator=(const CStatXAchse&) = delete;

    // The label rows of the list's X range (0 week, 1 month, 2 year, 3 ten years).
    void SetValRange(const TStatZeitpList& list);
    // With the axis font.
    void InitTextMetrics(const IStatTextMetrics& tm);
    int CalcHeight();
    // W: the plot width. A width below 1 counts as 1, so nothing divides by zero.
    void SetWidth(int width);
    void SetLeft(int x) { m_X0 = x; }
    void SetY(int y) { m_Y = y; }
    // Left border of slot i; i = N gives the right border of the last slot.
    int GetPosX(int i) const;
    void Draw(wxDC& dc) const;

    void SetTopGap(int v) { m_TopGap = v; }
    void SetRowGap(int v) { m_RowGap = v; }
    void SetTickLen(int v) { m_TickLen = v; }

    int GetAnzZp() const { return m_AnzZp; }
    int GetWidth() const { return m_Width; }
    int GetLeft() const { return m_X0; }
    int GetY() const { return m_Y; }
    int GetSlotWidth() const { return m_SlotWidth; }
    int GetLabelStep() const { return m_LabelStep; }
    int GetHeight() const { return m_Height; }
    int GetCharHeight() const { return m_CharHeight; }
    int GetWidestLabel() const { return m_WidestLabel; }
    // Label rows: one text per time point, or a single caption.
    int GetAnzRows() const { return static_cast<int>(m_Rows.size()); }
    const wxArrayString& GetRow(int r) const { return *m_Rows[static_cast<size_t>(r)]; }
    // The row holds a single caption centred under the whole axis.
    bool IsCaptionRow(int r) const { return m_Caption[static_cast<size_t>(r)]; }
    // The first and last slot that carry labels; every k-th slot between them is labelled.
    void GetLabelledSlots(int& first, int& last) const;

private:
    int m_TopGap = 5;
    int m_RowGap = 1;
    int m_TickLen = 7;
    int m_CharHeight = 0;
    int m_LabelWidths[4] = {0, 0, 0, 0};
    int m_WidestLabel = 0;
    double m_Spacing = 1.0;
    int m_AnzZp = 0;
    std::vector<std::unique_ptr<wxArrayString>> m_Rows;
    std::vector<bool> m_Caption;
    int m_Height = 0;
    int m_Width = 0;
    int m_X0 = 0;
    int m_Y = 0;
    int m_SlotWidth = 0;
    int m_LabelStep = 1;
};

class CStatYAchse
{
public:
    void SetRange(TEinheit eh, int minimum, int maximum, bool bDefault);
    int CalcWidth(const IStatTextMetrics& tm);
    // H: the plot height; below 1 counts as 1.
    void SetHeight(int height);
    void SetLeft(int x) { m_X = x; }
    void SetBottom(int y) { m_Y0 = y; }
    int GetPosY(int64_t value) const;
    wxString GetLabel(int64_t value) const;
    void Draw(wxDC& dc) const;
    void SetAllowance(int below, int above)
    {
        m_AllowBelow = below;
        m_AllowAbove = above;
    }
    void SetLabelGap(int v) { m_LabelGap = v; }
    void SetTickLen(int v) { m_TickLen = v; }

    TEinheit GetDataEinh() const { return m_DataEinh; }
    TEinheit GetDisplayEinh() const { return m_DisplayEinh; }
    int GetMin() const { return m_Min; }
    int GetMax() const { return m_Max; }
    bool IsDefault() const { return m_bDefault; }
    int GetHeight() const { return m_Height; }
    int GetBottom() const { return m_Y0; }
    int GetLeft() const { return m_X; }
    int GetAreaWidth() const { return m_AreaWidth; }
    int GetStep() const { return m_Step; }
    int GetFirstTick() const { return m_FirstTick; }
    int GetLastTick() const { return m_LastTick; }
    int GetDecimals() const { return m_Decimals; }
    int GetDivisor() const { return m_Divisor; }

private:
    int m_LabelGap = 5;
    double m_Spacing = 1.5;
    int m_TickLen = 7;
    int m_AllowBelow = 0;
    int m_AllowAbove = 0;
    int m_CharHeight = 0;
    TEinheit m_DataEinh = Energie01kWh;
    TEinheit m_DisplayEinh = Energie01kWh;
    int m_Min = 0;
    int m_Max = 1;
    bool m_bDefault = true;
    int m_AreaWidth = 0;
    int m_Height = 1;
    int m_X = 0;
    int m_Y0 = 0;
    int m_Step = 1;
    int m_FirstTick = 0;
    int m_LastTick = 0;
    int m_Decimals = 0;
    int m_Divisor = 1;
};

class CStatLegende
{
public:
    struct TItem
    {
        wxString text;
        TColour colour;
    };

    int AddItem(const wxString& text, const TColour& colour);
    void Clear() { m_Items.clear(); }
    // measure: take the metrics of the legend font first. Returns the total height.
    int CalcLayout(const IStatTextMetrics& tm, bool measure);
    void Draw(wxDC& dc) const;
    // Top left corner of entry i (after CalcLayout).
    void GetItemPos(int i, int& x, int& y) const;

    void SetAvailWidth(int w) { m_AvailWidth = w; }
    void SetPos(int x, int y)
    {
        m_X = x;
        m_Y = y;
    }
    void SetColGap(int v) { m_ColGap = v; }
    void SetRowGap(int v) { m_RowGap = v; }

    int GetAnzItems() const { return static_cast<int>(m_Items.size()); }
    const TItem& GetItem(int i) const { return m_Items[static_cast<size_t>(i)]; }
    int GetHeight() const { return m_Height; }
    int GetCols() const { return m_Cols; }
    int GetRows() const { return m_Rows; }
    int GetEntryWidth() const { return m_EntryWidth; }
    int GetSquareWidth() const { return m_SquareWidth; }
    int GetSquareHeight() const { return m_SquareHeight; }
    int GetTextGap() const { return m_TextGap; }
    int GetCharHeight() const { return m_CharHeight; }

private:
    std::vector<TItem> m_Items;
    int m_ColGap = 10;
    int m_RowGap = 5;
    int m_CharHeight = 0;
    int m_AvailWidth = 0;
    int m_Height = 0;
    int m_X = 0;
    int m_Y = 0;
    int m_EntryWidth = 0;
    int m_SquareHeight = 0;
    int m_SquareWidth = 0;
    int m_TextGap = 0;
    int m_Cols = 1;
    int m_Rows = 1;
};

class CStatInfoBox
{
public:
    struct TItem
    {
        wxString name;
        TColour colour;
        wxString value;
    };

    void Clear();
    void AddItem(const wxString& name, const TColour& colour, const wxString& value);
    int AnzItems() const { return static_cast<int>(m_Items.size()); }
    void CalcSize(const IStatTextMetrics& tm, int& width, int& height);
    // On a DC whose origin is the box's top left corner and whose size is the box's.
    void Draw(wxDC& dc) const;
    // Row j (1-based) of the listing shows this item (the reverse flag applied).
    int GetItemOfRow(int j) const;

    void SetMargin(int v) { m_Margin = v; }
    void SetColGap(int v) { m_ColGap = v; }
    void SetRowGap(int v) { m_RowGap = v; }

    wxString m_Titel;
    bool m_bReverse = false;
    wxString m_Summe;
    std::vector<TItem> m_Items;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetWidestName() const { return m_WidestName; }
    int GetWidestValue() const { return m_WidestValue; }
    int GetMargin() const { return m_Margin; }
    int GetColGap() const { return m_ColGap; }
    int GetRowGap() const { return m_RowGap; }
    int GetCharHeight() const { return m_CharHeight; }

private:
    int m_Margin = 10;
    int m_ColGap = 10;
    int m_RowGap = 5;
    int m_CharHeight = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_WidestName = 0;
    int m_WidestValue = 0;
};

// ---- Bar layouts ----------------------------------------------------------------------------

struct TStatBar
{
    const TMwAnalog* m_pMessw = nullptr; // the time point's value (not owned)
    double m_Faktor = 0;                 // Y-unit steps per value step
    int m_Prozent = 0;                   // tenths of a percent (100 % layout)
    TStatRect m_Rect;
};

struct TStatBarGroup
{
    explicit TStatBarGroup(const TStatZeitp* zp);
    const TStatZeitp* m_pZeitp;
    std::vector<std::unique_ptr<TStatBar>> m_Bars;
};

// An out-of-range mark: a white box at the top or bottom of the plot with a black triangle in
// it (corners relative to the diagram, not to the box).
struct TStatMark
{
    TStatRect box;
    bool bUp = true;
    int px[3] = {0, 0, 0};
    int py[3] = {0, 0, 0};
};

class CStatBars
{
public:
    // One group per time point present now; the layout must not outlive these time points.
    explicit CStatBars(TStatDiagrData* data);
    virtual ~CStatBars();
    CStatBars(const CStatBars&) = delete;
    CStatBars& operator=(const CStatBars&) = delete;

    virtual void InitByData() = 0;
    virtual void InitByAxis(TEinheit eh) = 0;
    virtual TEinheit GetEinhForY() const = 0;
    virtual int GetMinForY() const = 0;
    virtual int GetMaxForY() const = 0;
    virtual void SetInfoBoxData(int iZp, CStatInfoBox& box) const = 0;
    virtual void CalcPosSizeBars(const CStatXAchse& x, const CStatYAchse& y) = 0;
    virtual void InitMinMaxValues() = 0;

    // Bars of time point iZp, or of all time points for -1, with their marks sized for ppiY,
    // the vertical resolution of the layout (not the DC's: a printed page scales the layout).
    void Draw(wxDC& dc, int iZp, int ppiY) const;
    // The marks of time point iZp (or all for -1), their size from the vertical resolution.
    std::vector<TStatMark> GetMarks(int ppiY, int iZp) const;

    int AnzZeitp() const { return static_cast<int>(m_Groups.size()); }
    int AnzGraphs() const;
    const TStatBar& Bar(int iZp, int iGraph) const;
    wxString ComputeInfoBoxSumme(int iZp) const;

    TStatDiagrData* m_pData;
    std::vector<std::unique_ptr<TStatBarGroup>> m_Groups;
    TEinheit m_EinhY = ehKeine;
    TEinheit m_EinhFein = ehKeine;
    int m_MinY = 0;
    int m_MaxY = 0;
    bool m_bDefaultY = false;
    TStatRect m_RectDiagr;

protected:
    void InitByDataCommon();
    void SetFaktoren();
    void ScaleDownEinhForY();
    void InitMinMaxGruppiert();
    void InitMinMaxGestapelt();
    // The box's title and order for time point iZp; false on a bad index or a box whose item
    // count is not the bar count (the title may then be set already).
    bool SetInfoBoxHead(int iZp, CStatInfoBox& box, bool bReverse) const;
    void SetInfoBoxValues(int iZp, CStatInfoBox& box) const;
    // The plot rectangle between the axes.
    void SetRectDiagr(const CStatXAchse& xa, const CStatYAchse& ya);
    void CalcPosSizeStacked(const CStatXAchse& x, const CStatYAchse& y, bool bProzent);
    // Bar value in Y-unit steps, saturated.
    static int ValueInt(const TStatBar& bar);
    static int64_t Value64(const TStatBar& bar);
    static bool IsOk(const TStatBar& bar);
};

class CStatBarsGruppiert : public CStatBars
{
public:
    using CStatBars::CStatBars;
    void InitByData() override;
    void InitByAxis(TEinheit eh) override;
    TEinheit GetEinhForY() const override { return m_EinhY; }
    int GetMinForY() const override { return m_MinY; }
    int GetMaxForY() const override { return m_MaxY; }
    void SetInfoBoxData(int iZp, CStatInfoBox& box) const override;
    void CalcPosSizeBars(const CStatXAchse& x, const CStatYAchse& y) override;
    void InitMinMaxValues() override;
};

class CStatBarsGestapelt : public CStatBars
{
public:
    using CStatBars::CStatBars;
    void InitByData() override;
    void InitByAxis(TEinheit eh) override;
    TEinheit GetEinhForY() const override { return m_EinhY; }
    int GetMinForY() const override { return m_MinY; }
    int GetMaxForY() const override { return m_MaxY; }
    void SetInfoBoxData(int iZp, CStatInfoBox& box) const override;
    void CalcPosSizeBars(const CStatXAchse& x, const CStatYAchse& y) override;
    void InitMinMaxValues() override;
};

class CStatBarsGestapeltPrzt : public CStatBarsGestapelt
{
public:
    using CStatBarsGestapelt::CStatBarsGestapelt;
    void InitByData() override;
    void InitByAxis(TEinheit eh) override { (void)eh, InitByData(); }
    TEinheit GetEinhForY() const override { return Prozent01; }
    int GetMinForY() const override { return m_MinPrzt; }
    int GetMaxForY() const override { return m_MaxPrzt; }
    void SetInfoBoxData(int iZp, CStatInfoBox& box) const override;
    void CalcPosSizeBars(const CStatXAchse& x, const CStatYAchse& y) override;
    void InitMinMaxValues() override;

    int m_MinPrzt = 0;
    int m_MaxPrzt = 0;

private:
    void InitProzent();
};

// The canvas's holder of its layout. Each function but Create asserts "m_pBars" on an empty
// holder and does nothing then (the getters give the default range).
using TStatBarsHolder = std::unique_ptr<CStatBars>;
// Type 0 grouped, 1 stacked, 2 100 % stacked; another type asserts and leaves the holder empty.
void Create(TStatBarsHolder& bars, int diagrType, TStatDiagrData* data);
void InitByData(TStatBarsHolder& bars);
void InitByAxis(TStatBarsHolder& bars, TEinheit eh);
TEinheit GetEinhForY(const TStatBarsHolder& bars);
bool IsDefaultForY(const TStatBarsHolder& bars);
int GetMinForY(const TStatBarsHolder& bars);
int GetMaxForY(const TStatBarsHolder& bars);
void SetInfoBoxData(const TStatBarsHolder& bars, int iZp, CStatInfoBox& box);
void CalcPosSizeBars(TStatBarsHolder& bars, const CStatXAchse& x, const CStatYAchse& y);
void Draw(const TStatBarsHolder& bars, wxDC& dc, int iZp, int ppiY);
