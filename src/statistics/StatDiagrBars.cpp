// The bar layouts of the statistics diagram: Y unit and range from the data, bar rectangles
// from the axes, the info box's values and the out-of-range marks.

#include "statistics/StatDiagrCanvComp.h"

#include "statistics/StatDiagrData.h"
#include "statistics/StatDiagrMath.h"

#include <wx/debug.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace StatDiagr;

namespace {

int AnzGraphsOf(const TStatDiagrData* data)
{
    return data ? data->GetAnzGraphs() : 0;
}

const TStatZeitpList& ZeitpListOf(const TStatDiagrData* data)
{
    return data->m_ZeitpList;
}

} // namespace

// ---- Bar layouts ----------------------------------------------------------------------------

TStatBarGroup::TStatBarGroup(const TStatZeitp* zp) : m_pZeitp(zp)
{
    // Each bar stores the address of its measurement inside zp->m_Messw, so the time point must
    // outlive the group, and its measurement list must not be reallocated while the group exists.
    m_Bars.reserve(zp->m_Messw.size());
    for (const TMwAnalog& mw : zp->m_Messw) {
        auto bar = std::make_unique<TStatBar>();
        bar->m_pMessw = &mw;
        m_Bars.push_back(std::move(bar));
    }
}

// With null data no groups are built, so AnzGraphs() returns 0 and both layout routines return
// without placing bars.
CStatBars::CStatBars(TStatDiagrData* data) : m_pData(data)
{
    if (!data)
        return;
    const TStatZeitpList& list = ZeitpListOf(data);
    m_Groups.reserve(static_cast<size_t>(list.GetAnzZeitp()));
    for (int i = 0; i < list.GetAnzZeitp(); ++i)
        m_Groups.push_back(std::make_unique<TStatBarGroup>(&list.Zeitp(i)));
}

CStatBars::~CStatBars() = default;

int CStatBars::AnzGraphs() const
{
    return AnzGraphsOf(m_pData);
}

// No bounds check is made here; iZp and iGraph must already be valid indexes into the groups and
// their bars.
const TStatBar& CStatBars::Bar(int iZp, int iGraph) const
{
    return *m_Groups[static_cast<size_t>(iZp)]->m_Bars[static_cast<size_t>(iGraph)];
}

// A bar only counts if it has a measurement and that measurement's unit is accepted by the
// IsStatEinhOk table; min/max, sums, layout and marks all skip bars that fail this.
bool CStatBars::IsOk(const TStatBar& bar)
{
    return bar.m_pMessw && IsStatEinhOk(bar.m_pMessw->m_Einheit);
}

// The raw value is multiplied by the factor into the Y unit, then truncated toward zero and
// saturated to int; for example 12.7 with factor 10 gives 127.
int CStatBars::ValueInt(const TStatBar& bar)
{
    return SaturateInt(std::trunc(bar.m_pMessw->m_Wert * bar.m_Faktor));
}

int64_t CStatBars::Value64(const TStatBar& bar)
{
    return Saturate64(std::trunc(bar.m_pMessw->m_Wert * bar.m_Faktor));
}

// The factors depend on m_EinhY, so this must run again after every change of m_EinhY and before
// any ValueInt/Value64 or min/max computation.
void CStatBars::SetFaktoren()
{
    for (auto& g : m_Groups)
        for (auto& bar : g->m_Bars)
            bar->m_Faktor = GetEinhFaktor(m_EinhY, bar->m_pMessw->m_Einheit);
}

// The scan goes graph by graph across all time points. The first usable unit sets both the
// coarsest unit (m_EinhY) and the finest unit (m_EinhFein). Later units of the same family only
// widen that pair, and units of other families are ignored.
void CStatBars::InitByDataCommon()
{
    bool bFound = false;
    const int nGraphs = m_Groups.empty() ? 0 : static_cast<int>(m_Groups[0]->m_Bars.size());
    for (int g = 0; g < nGraphs; ++g) {
        for (auto& grp : m_Groups) {
            if (g >= static_cast<int>(grp->m_Bars.size()) || !IsOk(*grp->m_Bars[static_cast<size_t>(g)]))
                continue;
            const TEinheit eh = grp->m_Bars[static_cast<size_t>(g)]->m_pMessw->m_Einheit;
            if (!bFound) {
                m_EinhY = m_EinhFein = eh;
                bFound = true;
            } else if (IsEinhGroeber(m_EinhY, eh)) {
                m_EinhY = eh;
            } else if (IsEinhFeiner(m_EinhFein, eh)) {
                m_EinhFein = eh;
            }
        }
    }
    // If no bar is usable, the axis falls back to 0.1 kWh and is flagged as default, and no finer
    // unit is tried.
    m_bDefaultY = !bFound;
    if (!bFound)
        m_EinhY = m_EinhFein = Energie01kWh;
    SetFaktoren();
    InitMinMaxValues();
    if (m_bDefaultY)
        return;
    // The min/max values are first taken in the coarsest unit. If a finer unit still fits into
    // int, factors and min/max are computed again in that unit.
    const TEinheit alt = m_EinhY;
    ScaleDownEinhForY();
    if (m_EinhY != alt) {
        SetFaktoren();
        InitMinMaxValues();
    }
}

// Each pass moves u one unit finer. f converts u into the current Y unit and is below 1. Example:
// from EnergieMWh to 0.1 kWh, f = 10/100000 = 0.0001, so the limit is about 214748; a m_MaxY of
// 300 passes and the Y unit moves. The loop ends at the finest seen unit, at a unit without a
// finer one, or when the range would not fit.
void CStatBars::ScaleDownEinhForY()
{
    TEinheit u = m_EinhY;
    while (m_EinhY != m_EinhFein && GetEinhFeiner(u)) {
        const double f = GetEinhFaktor(m_EinhY, u);
        wxCHECK_RET(f < 1.0, "faktor < 1.0");
        if (m_MinY < f * -2147483648.0 || m_MaxY > f * 2147483647.0)
            break;
        m_EinhY = u;
    }
}

// Min and max start at 0, so the grouped Y range always includes the zero line. Without any usable
// bar the range is 0..200.
void CStatBars::InitMinMaxGruppiert()
{
    bool bAny = false;
    m_MinY = 0;
    m_MaxY = 0;
    for (auto& g : m_Groups)
        for (auto& bar : g->m_Bars)
            if (IsOk(*bar)) {
                bAny = true;
                const int v = ValueInt(*bar);
                m_MinY = std::min(m_MinY, v);
                m_MaxY = std::max(m_MaxY, v);
            }
    if (!bAny) {
        m_MaxY = 200;
        wxASSERT_MSG(m_EinhY == Energie01kWh, "CStatBarsGruppiert::GetEinhForY() == TEinheit::Energie01kWh");
    }
}

// For each time point, positive values add into p and negative ones into q, because stacks grow
// away from zero in both directions. For example, values 5, -3 and 7 give p = 12 and q = -3. The
// axis spans the largest positive stack and the most negative stack, clamped into int.
void CStatBars::InitMinMaxGestapelt()
{
    bool bAny = false;
    int64_t maxP = 0, minQ = 0;
    for (auto& g : m_Groups) {
        int64_t p = 0, q = 0;
        for (auto& bar : g->m_Bars)
            if (IsOk(*bar)) {
                bAny = true;
                const int v = ValueInt(*bar);
                (v < 0 ? q : p) += v;
            }
        maxP = std::max(maxP, p);
        minQ = std::min(minQ, q);
    }
    m_MaxY = static_cast<int>(std::min<int64_t>(maxP, std::numeric_limits<int>::max()));
    m_MinY = static_cast<int>(std::max<int64_t>(minQ, std::numeric_limits<int>::min()));
    if (!bAny) {
        m_MinY = 0;
        m_MaxY = 200;
        wxASSERT_MSG(m_EinhY == Energie01kWh, "CStatBarsGestapelt::GetEinhForY() == TEinheit::Energie01kWh");
    }
}

// The box must already hold one item per graph. When it doesn't, false is returned with the title
// already set, and callers then skip the values.
bool CStatBars::SetInfoBoxHead(int iZp, CStatInfoBox& box, bool bReverse) const
{
    wxCHECK_MSG(iZp >= 0 && iZp < AnzZeitp(), false, "iZp < AnzZeitp()");
    box.m_Titel = m_Groups[static_cast<size_t>(iZp)]->m_pZeitp->GetTxt();
    wxCHECK_MSG(box.AnzItems() == AnzGraphs(), false, "pInfoBox->AnzItems() == AnzGraphs()");
    box.m_bReverse = bReverse;
    return true;
}

// The X axis line is the bottom row of the plot. For example, axis y 400 and height 300 give a top
// of 101, covering rows 101..400.
void CStatBars::SetRectDiagr(const CStatXAchse& xa, const CStatYAchse& ya)
{
    m_RectDiagr = {xa.GetLeft(), xa.GetY() - (ya.GetHeight() - 1), xa.GetWidth(), ya.GetHeight()};
}

// iZp is not checked here; callers only reach this after SetInfoBoxHead succeeds. Each value is
// written in its measurement's own unit, and surplus bars or items are ignored.
void CStatBars::SetInfoBoxValues(int iZp, CStatInfoBox& box) const
{
    const TStatBarGroup& g = *m_Groups[static_cast<size_t>(iZp)];
    for (size_t j = 0; j < g.m_Bars.size() && j < box.m_Items.size(); ++j)
        box.m_Items[j].value = g.m_Bars[j]->m_pMessw->GetTxtEh(1, true);
}

// A total is only shown for two or more graphs. It is built in the finest usable unit, starting
// from m_EinhY. Each addition is truncated and saturated, and an empty string is returned when no
// bar is usable or the total leaves the int32 range.
wxString CStatBars::ComputeInfoBoxSumme(int iZp) const
{
    wxCHECK_MSG(iZp >= 0 && iZp < AnzZeitp(), wxString(), "iZp < AnzZeitp()");
    if (AnzGraphs() < 2)
        return wxString();
    const TStatBarGroup& g = *m_Groups[static_cast<size_t>(iZp)];
    TEinheit eh = m_EinhY;
    bool bAny = false;
    for (auto& bar : g.m_Bars)
        if (IsOk(*bar)) {
            bAny = true;
            if (IsEinhFeiner(eh, bar->m_pMessw->m_Einheit))
                eh = bar->m_pMessw->m_Einheit;
        }
    if (!bAny)
        return wxString();
    int64_t sum = 0;
    for (auto& bar : g.m_Bars)
        if (IsOk(*bar))
            sum = Saturate64(std::trunc(GetEinhFaktor(eh, bar->m_pMessw->m_Einheit) * bar->m_pMessw->m_Wert +
                                        static_cast<double>(sum)));
    if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min())
        return wxString();
    TMwAnalog mw;
    mw.m_Einheit = eh;
    mw.m_pBereich = GetEhBereich(eh);
    mw.m_Wert = static_cast<int32_t>(sum);
    return mw.GetTxtEh(1, true);
}

// Each slot keeps a margin of 15% on each side; for example a slot width of 100 gives m = 15 and a
// bar width of 70. Positive values stack upward from the zero line b and negative values stack
// downward, each with its own running sum.
void CStatBars::CalcPosSizeStacked(const CStatXAchse& xa, const CStatYAchse& ya, bool bProzent)
{
    const int n = AnzGraphs();
    if (n == 0)
        return;
    const int nZp = std::max(xa.GetAnzZp(), 1);
    const int s = xa.GetSlotWidth();
    const int m = static_cast<int>(s * 0.3 * 0.5);
    const int a = s - 2 * m;
    const int w = std::max(a, 1);
    const int b = ya.GetPosY(0);
    for (size_t i = 0; i < m_Groups.size(); ++i) {
        // The slot's left edge is computed in 64 bits, (width-1)*i/nZp, which is the same formula
        // as CStatXAchse::GetPosX.
        const int x =
            static_cast<int>((static_cast<int64_t>(xa.GetWidth() - 1) * static_cast<int64_t>(i)) / nZp) +
            xa.GetLeft() + m;
        int64_t sumP = 0, sumQ = 0;
        int p = b, q = b;
        for (auto& bar : m_Groups[i]->m_Bars) {
            // An unusable bar gets zero height at the current top of the positive stack, so it
            // takes no space in the stack.
            if (!IsOk(*bar)) {
                bar->m_Rect = {x, p, w, 0};
                continue;
            }
            const int64_t v = bProzent ? bar->m_Prozent : Value64(*bar);
            int from, to;
            if (v < 0) {
                sumQ += v;
                from = q;
                q = ya.GetPosY(sumQ);
                to = q;
            } else {
                sumP += v;
                from = p;
                p = ya.GetPosY(sumP);
                to = p;
            }
            // The rectangle covers both the previous stack end and the new one, hence the +1. When
            // the two ends fall on the same row, the bar gets zero height.
            if (from == to)
                bar->m_Rect = {x, to, w, 0};
            else
                bar->m_Rect = {x, std::min(from, to), w, std::abs(to - from) + 1};
        }
    }
}

// Arrows are made for time points whose usable bars go past the plot's top or bottom. An iZp below
// 0 means all time points. The mark height e is 3.5 mm in device pixels; for example ppiY 96 gives
// 3360/254 = 13.
std::vector<TStatMark> CStatBars::GetMarks(int ppiY, int iZp) const
{
    std::vector<TStatMark> marks;
    const int n = AnzGraphs();
    if (m_Groups.empty() || n == 0)
        return marks;
    const int e = (ppiY * 35) / 254;
    // Group width: from the first bar of the first time point to the right end of its last bar
    // with a width.
    int s = 0;
    const TStatBarGroup& g0 = *m_Groups[0];
    for (int j = static_cast<int>(g0.m_Bars.size()) - 1; j >= 0; --j) {
        const TStatRect& r = g0.m_Bars[static_cast<size_t>(j)]->m_Rect;
        if (r.width >= 1) {
            s = r.x + r.width - g0.m_Bars[0]->m_Rect.x;
            break;
        }
    }
    // f is forced odd so the arrow tip can sit on a middle pixel. With e = 13: f = 8, which
    // becomes 7, then gg = 3, and the triangle width t is min(13, s).
    int f = (2 * e) / 3;
    if (f % 2 == 0)
        --f;
    const int gg = (e - f) / 2;
    const int t = std::min(2 * f - 1, s);
    // h centres the triangle of width t within the group width s.
    const int h = (s - t) / 2;
    const int top = m_RectDiagr.y;
    const int bottom = m_RectDiagr.y + m_RectDiagr.height - 1;
    const int from = iZp < 0 ? 0 : iZp;
    // An iZp past the end is clamped to the last time point. With iZp negative, the whole range is
    // covered.
    const int to = iZp < 0 ? AnzZeitp() - 1 : std::min(iZp, AnzZeitp() - 1);
    for (int i = from; i <= to; ++i) {
        const TStatBarGroup& g = *m_Groups[static_cast<size_t>(i)];
        if (g.m_Bars.empty())
            continue;
        bool bAbove = false, bBelow = false;
        for (auto& bar : g.m_Bars) {
            if (!IsOk(*bar))
                continue;
            if (bar->m_Rect.y < top)
                bAbove = true;
            if (bar->m_Rect.y + bar->m_Rect.height - 1 > bottom)
                bBelow = true;
        }
        const int x = g.m_Bars[0]->m_Rect.x;
        if (bAbove) {
            // The up arrow has its tip at row gg and its base at row f+gg-1 from the top of the
            // plot. The down arrow below mirrors this at the bottom.
            TStatMark mk;
            mk.box = {x, top, s, e};
            mk.bUp = true;
            const int px[3] = {h, h + t / 2, t + h - 1};
            const int py[3] = {f + gg - 1, gg, f + gg - 1};
            for (int k = 0; k < 3; ++k) {
                mk.px[k] = x + px[k];
                mk.py[k] = top + py[k];
            }
            marks.push_back(mk);
        }
        if (bBelow) {
            TStatMark mk;
            const int y = bottom - e + 1;
            mk.box = {x, y, s, e};
            mk.bUp = false;
            const int px[3] = {h, h + t / 2, t + h - 1};
            const int py[3] = {gg, f + gg - 1, gg};
            for (int k = 0; k < 3; ++k) {
                mk.px[k] = x + px[k];
                mk.py[k] = y + py[k];
            }
            marks.push_back(mk);
        }
    }
    return marks;
}

// Grouped

void CStatBarsGruppiert::InitByData()
{
    InitByDataCommon();
}

// The axis imposes the unit here; only the factors are recomputed, and min/max are left as they
// were.
void CStatBarsGruppiert::InitByAxis(TEinheit eh)
{
    m_EinhY = eh;
    SetFaktoren();
}

void CStatBarsGruppiert::InitMinMaxValues()
{
    InitMinMaxGruppiert();
}

void CStatBarsGruppiert::SetInfoBoxData(int iZp, CStatInfoBox& box) const
{
    if (SetInfoBoxHead(iZp, box, false))
        SetInfoBoxValues(iZp, box);
}

// The gap is 20% of each bar's share, and the bars are centred inside the slot's inner width a.
// Example: slot 100 and three graphs give m = 15 and a = 70, a/n = 23, gap = 4, gTotal = 8, w =
// 20, with the first bar offset 1 pixel.
void CStatBarsGruppiert::CalcPosSizeBars(const CStatXAchse& xa, const CStatYAchse& ya)
{
    SetRectDiagr(xa, ya);
    const int n = AnzGraphs();
    if (n == 0)
        return;
    const int nZp = std::max(xa.GetAnzZp(), 1);
    const int s = xa.GetSlotWidth();
    const int m = static_cast<int>(s * 0.3 * 0.5);
    const int a = s - 2 * m;
    const int gap = static_cast<int>((a / n) * 0.2);
    const int gTotal = (n - 1) * gap;
    const int w = std::max((a - gTotal) / n, 1);
    const int b = ya.GetPosY(0);
    for (size_t i = 0; i < m_Groups.size(); ++i) {
        const int l =
            static_cast<int>((static_cast<int64_t>(xa.GetWidth() - 1) * static_cast<int64_t>(i)) / nZp) +
            xa.GetLeft() + m;
        const int r = l + a;
        int x = l + (a - n * w - gTotal + 1) / 2;
        for (auto& bar : m_Groups[i]->m_Bars) {
            // Because w is at least 1, many graphs can overflow a narrow slot; bars past the right
            // edge get an empty rectangle at r.
            if (x + w - 1 > r) {
                bar->m_Rect = {r, b, 0, 0};
            } else if (!IsOk(*bar)) {
                bar->m_Rect = {x, b, w, 0};
            } else {
                const int y = ya.GetPosY(Value64(*bar));
                // Screen y grows downward, so y > b means a negative value, and the bar runs from
                // the zero line down to y.
                if (y == b)
                    bar->m_Rect = {x, b, w, 0};
                else if (y > b)
                    bar->m_Rect = {x, b, w, y - b + 1};
                else
                    bar->m_Rect = {x, y, w, b - y + 1};
            }
            x += w + gap;
        }
    }
}

// Stacked

void CStatBarsGestapelt::InitByData()
{
    InitByDataCommon();
}

void CStatBarsGestapelt::InitByAxis(TEinheit eh)
{
    m_EinhY = eh;
    SetFaktoren();
}

void CStatBarsGestapelt::InitMinMaxValues()
{
    InitMinMaxGestapelt();
}

void CStatBarsGestapelt::SetInfoBoxData(int iZp, CStatInfoBox& box) const
{
    if (!SetInfoBoxHead(iZp, box, true))
        return;
    SetInfoBoxValues(iZp, box);
    // Only the stacked layouts fill in a total row.
    box.m_Summe = ComputeInfoBoxSumme(iZp);
}

void CStatBarsGestapelt::CalcPosSizeBars(const CStatXAchse& xa, const CStatYAchse& ya)
{
    SetRectDiagr(xa, ya);
    CalcPosSizeStacked(xa, ya, false);
}

// 100 % stacked

void CStatBarsGestapeltPrzt::InitByData()
{
    InitByDataCommon();
    InitProzent();
}

// Each bar gets a per-mille share of the sum of absolute values at its time point. For example, 30
// and -10 give a total of 40, so the shares are 750 and -250. The shares use the unrounded scaled
// value, while the total uses truncated ints, so the sums can differ slightly from 1000.
void CStatBarsGestapeltPrzt::InitProzent()
{
    bool bAny = false;
    int64_t maxP = 0, minQ = 0;
    for (auto& g : m_Groups) {
        int64_t total = 0;
        for (auto& bar : g->m_Bars)
            if (IsOk(*bar)) {
                bAny = true;
                total += std::llabs(static_cast<long long>(ValueInt(*bar)));
            }
        int64_t p = 0, q = 0;
        for (auto& bar : g->m_Bars) {
            bar->m_Prozent = 0;
            // A time point whose usable values sum to zero in absolute terms leaves all of its
            // shares at 0 rather than dividing by zero.
            if (!IsOk(*bar) || total == 0)
                continue;
            bar->m_Prozent =
                static_cast<int>(std::round(bar->m_pMessw->m_Wert * bar->m_Faktor * 1000.0 / total));
            (bar->m_Prozent < 0 ? q : p) += bar->m_Prozent;
        }
        maxP = std::max(maxP, p);
        minQ = std::min(minQ, q);
    }
    m_MaxPrzt = static_cast<int>(maxP);
    m_MinPrzt = static_cast<int>(minQ);
    // With no usable bar at all, the per-mille range falls back to 0..1000.
    if (!bAny) {
        m_MinPrzt = 0;
        m_MaxPrzt = 1000;
    }
}

void CStatBarsGestapeltPrzt::InitMinMaxValues()
{
    InitMinMaxGestapelt();
}

void CStatBarsGestapeltPrzt::SetInfoBoxData(int iZp, CStatInfoBox& box) const
{
    if (!SetInfoBoxHead(iZp, box, true))
        return;
    const TStatBarGroup& g = *m_Groups[static_cast<size_t>(iZp)];
    for (size_t j = 0; j < g.m_Bars.size() && j < box.m_Items.size(); ++j) {
        TMwAnalog mw;
        // The per-mille share is shown in the Prozent01 unit, except for bars without a unit,
        // which stay without one.
        mw.m_Einheit = g.m_Bars[j]->m_pMessw->m_Einheit == ehKeine ? ehKeine : Prozent01;
        mw.m_pBereich = GetEhBereich(mw.m_Einheit);
        mw.m_Wert = g.m_Bars[j]->m_Prozent;
        box.m_Items[j].value = mw.GetTxtEh(1, true);
    }
}

void CStatBarsGestapeltPrzt::CalcPosSizeBars(const CStatXAchse& xa, const CStatYAchse& ya)
{
    SetRectDiagr(xa, ya);
    CalcPosSizeStacked(xa, ya, true);
}

// ---- Holder ---------------------------------------------------------------------------------

void Create(TStatBarsHolder& bars, int diagrType, TStatDiagrData* data)
{
    // The holder is emptied first, so an unknown type leaves it null. Type 0 is grouped, 1 is
    // stacked and 2 is 100% stacked.
    bars.reset();
    switch (diagrType) {
    case 0: bars = std::make_unique<CStatBarsGruppiert>(data); break;
    case 1: bars = std::make_unique<CStatBarsGestapelt>(data); break;
    case 2: bars = std::make_unique<CStatBarsGestapeltPrzt>(data); break;
    default: wxFAIL_MSG("Assert failure"); break;
    }
}

void InitByData(TStatBarsHolder& bars)
{
    // These wrappers tolerate an empty holder. The getters return the default axis: 0.1 kWh,
    // flagged default, range 0..200.
    wxCHECK_RET(bars, "m_pBars");
    bars->InitByData();
}

void InitByAxis(TStatBarsHolder& bars, TEinheit eh)
{
    wxCHECK_RET(bars, "m_pBars");
    bars->InitByAxis(eh);
}

TEinheit GetEinhForY(const TStatBarsHolder& bars)
{
    wxCHECK_MSG(bars, Energie01kWh, "m_pBars");
    return bars->GetEinhForY();
}

bool IsDefaultForY(const TStatBarsHolder& bars)
{
    wxCHECK_MSG(bars, true, "m_pBars");
    return bars->m_bDefaultY;
}

int GetMinForY(const TStatBarsHolder& bars)
{
    wxCHECK_MSG(bars, 0, "m_pBars");
    return bars->GetMinForY();
}

int GetMaxForY(const TStatBarsHolder& bars)
{
    wxCHECK_MSG(bars, 200, "m_pBars");
    return bars->GetMaxForY();
}

void SetInfoBoxData(const TStatBarsHolder& bars, int iZp, CStatInfoBox& box)
{
    wxCHECK_RET(bars, "m_pBars");
    bars->SetInfoBoxData(iZp, box);
}

void CalcPosSizeBars(TStatBarsHolder& bars, const CStatXAchse& x, const CStatYAchse& y)
{
    wxCHECK_RET(bars, "m_pBars");
    bars->CalcPosSizeBars(x, y);
}
