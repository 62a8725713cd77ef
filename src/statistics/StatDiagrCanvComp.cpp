#include "statistics/StatDiagrCanvComp.h"

#include "statistics/StatDiagrData.h"

#include <wx/datetime.h>
#include <wx/debug.h>
#include <wx/numformatter.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// ---- Units ----

// Family and step size of a unit code, the step counted in the family's finest step.
struct TEhFam
{
    int family; // 0 none
    double step;
};

TEhFam GetFam(int eh)
{
    switch (eh) {
    case dimlos001: return {1, 1};
    case dimlos01: return {1, 10};
    case dimlos: return {1, 100};
    case Energie001kWh: return {2, 1};
    case Energie01kWh: return {2, 10};
    case EnergieMWh: return {2, 100000};
    case Sekunden: return {3, 1};
    case Minuten: return {3, 60};
    case Stunden: return {3, 3600};
    case Liter: return {4, 1};
    case Kubikmeter: return {4, 1000};
    case Millimeter01: return {5, 1};
    case Zentimeter01: return {5, 10};
    case Meter01: return {5, 1000};
    case Gramm01: return {6, 1};
    case Kilogramm01: return {6, 1000};
    case Tonnen001: return {6, 100000};
    default: return {0, 1};
    }
}

int SaturateInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int64_t Saturate64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<int64_t>::max() / 2;
    if (v <= -9.2e18)
        return std::numeric_limits<int64_t>::min() / 2;
    return static_cast<int64_t>(v);
}

// ---- Diagram data ----

int AnzGraphsOf(const TStatDiagrData* data)
{
    return data ? data->GetAnzGraphs() : 0;
}

const TStatZeitpList& ZeitpListOf(const TStatDiagrData* data)
{
    return data->m_ZeitpList;
}

int Clamp64(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, -1073741824, 1073741823));
}

} // namespace

bool IsStatEinhOk(int eh)
{
    switch (eh) {
    case 4: case 6: case 34: case 35: case 36: case 43: case 44: case 45: case 47: case 48:
    case 49: case 50: case 51: case 56: case 57: case 58: case 59: case 60: case 61:
        return true;
    default:
        return false;
    }
}

bool IsEinhGroeber(TEinheit a, TEinheit b)
{
    const TEhFam fa = GetFam(a), fb = GetFam(b);
    return fa.family != 0 && fa.family == fb.family && fb.step > fa.step;
}

bool IsEinhFeiner(TEinheit a, TEinheit b)
{
    const TEhFam fa = GetFam(a), fb = GetFam(b);
    return fa.family != 0 && fa.family == fb.family && fb.step < fa.step;
}

bool GetEinhFeiner(TEinheit& eh)
{
    switch (eh) {
    case Energie01kWh: eh = Energie001kWh; return true;
    case EnergieMWh: eh = Energie01kWh; return true;
    case dimlos: eh = dimlos01; return true;
    case dimlos01: eh = dimlos001; return true;
    case Minuten: eh = Sekunden; return true;
    case Stunden: eh = Minuten; return true;
    case Kubikmeter: eh = Liter; return true;
    case Zentimeter01: eh = Millimeter01; return true;
    case Meter01: eh = Zentimeter01; return true;
    case Kilogramm01: eh = Gramm01; return true;
    case Tonnen001: eh = Kilogramm01; return true;
    default: return false;
    }
}

double GetEinhFaktor(TEinheit target, TEinheit source)
{
    const TEhFam ft = GetFam(target), fs = GetFam(source);
    if (target == source || ft.family == 0 || ft.family != fs.family)
        return 1.0;
    return fs.step / ft.step;
}

int pow10(int exponent)
{
    wxCHECK_MSG(exponent >= 0, 1, "exponent >= 0");
    int r = 1;
    for (int i = 0; i < exponent && r <= std::numeric_limits<int>::max() / 10; ++i)
        r *= 10;
    return r;
}

// ---- X axis ---------------------------------------------------------------------------------

CStatXAchse::CStatXAchse() = default;
CStatXAchse::~CStatXAchse() = default;

void CStatXAchse::SetValRange(const TStatZeitpList& list)
{
    m_Rows.clear();
    m_Caption.clear();
    m_AnzZp = list.GetAnzZeitp();
    wxCHECK_RET(m_AnzZp != 0, "m_AnzZp != 0");
    const int range = list.GetXRange();
    auto row = [this](bool caption = false) {
        m_Caption.push_back(caption);
        m_Rows.push_back(std::make_unique<wxArrayString>());
        return m_Rows.back().get();
    };
    switch (range) {
    case 0: {
        wxArrayString* r = row();
        for (int i = 0; i < m_AnzZp; ++i)
            r->Add(list.Zeitp(i).m_Datum.StrMitWochentag());
        break;
    }
    case 1: {
        wxArrayString* r1 = row();
        wxArrayString* r2 = row();
        wxArrayString* r3 = row(true);
        const wxDateTime first = list.Zeitp(0).m_Datum.GetWxDateTime();
        int wd = first.GetWeekDay();
        for (int i = 0; i < m_AnzZp; ++i) {
            r1->Add(wxString::Format("%02d", i + 1));
            r2->Add(wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(wd), wxDateTime::Name_Abbr));
            wd = (wd + 1) % 7;
        }
        r3->Add(first.Format("%B %Y"));
        break;
    }
    case 2: {
        wxArrayString* r1 = row();
        wxArrayString* r2 = row(true);
        for (int i = 0; i < m_AnzZp; ++i)
            r1->Add(wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(i % 12), wxDateTime::Name_Abbr));
        r2->Add(wxString::Format("%04d", list.Zeitp(0).m_Datum.m_Jahr));
        break;
    }
    case 3: {
        wxArrayString* r = row();
        for (int i = 0; i < m_AnzZp; ++i)
            r->Add(wxString::Format("%04d", list.Zeitp(i).m_Datum.m_Jahr));
        break;
    }
    default:
        wxFAIL_MSG("Assert failure");
        return;
    }
    m_WidestLabel = m_LabelWidths[range];
    m_Spacing = range == 0 ? 0.5 : 1.0;
}

void CStatXAchse::InitTextMetrics(const IStatTextMetrics& tm)
{
    m_CharHeight = tm.GetCharHeight();
    const int cw = tm.GetCharWidth();
    m_LabelWidths[0] = 17 * cw;
    m_LabelWidths[1] = 3 * cw;
    m_LabelWidths[2] = 4 * cw;
    m_LabelWidths[3] = tm.GetTextWidth("0000");
}

int CStatXAchse::CalcHeight()
{
    const int rows = GetAnzRows();
    m_Height = m_CharHeight * rows + m_TopGap + (rows - 1) * m_RowGap;
    return m_Height;
}

void CStatXAchse::SetWidth(int width)
{
    m_Width = width;
    const int n = std::max(m_AnzZp, 1);
    const int w = std::max(width, 1);
    m_SlotWidth = width / n;
    // A plot narrower than a pixel labels only one slot instead of dividing by zero.
    const double k = std::floor(n * static_cast<double>(m_WidestLabel) * (m_Spacing + 1) / w + 1);
    m_LabelStep = static_cast<int>(std::clamp(k, 1.0, static_cast<double>(n)));
}

int CStatXAchse::GetPosX(int i) const
{
    if (m_AnzZp <= 0)
        return m_X0;
    return static_cast<int>((static_cast<int64_t>(i) * (m_Width - 1)) / m_AnzZp) + m_X0;
}

void CStatXAchse::GetLabelledSlots(int& first, int& last) const
{
    if (m_WidestLabel < m_SlotWidth) {
        first = 0;
        last = m_AnzZp - 1;
    } else {
        first = m_LabelStep - 1;
        last = m_AnzZp - m_LabelStep;
    }
}

// ---- Y axis ---------------------------------------------------------------------------------

void CStatYAchse::SetRange(TEinheit eh, int minimum, int maximum, bool bDefault)
{
    m_bDefault = bDefault;
    if (maximum < minimum)
        std::swap(minimum, maximum);
    if (minimum == maximum) {
        if (minimum > 0)
            --minimum;
        else
            ++maximum;
    }
    m_Min = minimum;
    m_Max = maximum;
    m_DataEinh = m_DisplayEinh = eh;

    const int64_t d = std::max(std::llabs(static_cast<long long>(minimum)), static_cast<long long>(maximum));
    const int p = GetEhDezimalen(eh);
    int drop = p;
    for (int i = 0; i < p; ++i) {
        if (d < 100LL * pow10(i)) {
            drop = i;
            break;
        }
    }
    m_Decimals = p - drop;
    m_Divisor = pow10(drop);

    const int64_t dd = d / m_Divisor;
    auto coarser = [this](TEinheit to, int mult) {
        m_DisplayEinh = to;
        m_Divisor *= mult;
    };
    switch (eh) {
    case Energie001kWh:
    case Energie01kWh:
        if (dd >= 10000)
            coarser(EnergieMWh, 1000);
        break;
    case Sekunden:
        if (dd > 7199)
            coarser(Stunden, 3600);
        else if (dd >= 120)
            coarser(Minuten, 60);
        break;
    case Minuten:
        if (dd >= 120)
            coarser(Stunden, 60);
        break;
    case Liter:
        if (dd >= 10000)
            coarser(Kubikmeter, 1000);
        break;
    case Millimeter01:
        if (dd >= 10000)
            coarser(Meter01, 1000);
        break;
    case Zentimeter01:
        if (dd >= 1000)
            coarser(Meter01, 100);
        break;
    case Gramm01:
        if (dd > 9999999)
            coarser(Tonnen001, 1000000);
        else if (dd >= 10000)
            coarser(Kilogramm01, 1000);
        break;
    case Kilogramm01:
        if (dd >= 10000)
            coarser(Tonnen001, 1000);
        break;
    default:
        break;
    }
}

void CStatYAchse::SetHeight(int height)
{
    m_Height = std::max(height, 1);
    const double h = static_cast<double>(static_cast<int64_t>(m_Max) - m_Min) * (m_Spacing + 1) * m_CharHeight /
                     m_Height / m_Divisor;
    int64_t step = 1;
    if (m_DisplayEinh == Sekunden || m_DisplayEinh == Minuten) {
        static const int s_Steps[] = {1, 2, 5, 10, 15, 30, 60};
        step = 0;
        for (int s : s_Steps) {
            if (s >= h) {
                step = s;
                break;
            }
        }
        if (step == 0)
            step = Saturate64(std::floor(h / 60)) * 60 + 60;
    } else if (h >= 1) {
        const int64_t t = Saturate64(h);
        int r = 0;
        for (int64_t x = t; x > 0; x /= 10)
            ++r;
        const double e = std::pow(10.0, r - 1);
        const double q = h / e;
        const int mult = q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10;
        step = (r > 9 && q > 1) ? 2000000000 : Saturate64(e * mult);
    }
    m_Step = static_cast<int>(std::clamp<int64_t>(step, 1, 2000000000));

    const int64_t lo = m_Min / m_Divisor;
    const int64_t hi = m_Max / m_Divisor;
    // Rounded up to a multiple of the step (toward zero for negative values).
    int64_t first = lo / m_Step * m_Step;
    if (first < lo)
        first += m_Step;
    m_FirstTick = static_cast<int>(first);
    m_LastTick = hi >= first ? static_cast<int>(first + (hi - first) / m_Step * m_Step) : m_FirstTick;
}

int CStatYAchse::GetPosY(int64_t value) const
{
    const int64_t range = static_cast<int64_t>(m_Max) - m_Min;
    if (range == 0)
        return m_Y0;
    // Values beyond ±2^40 cannot be on the plot; bounding them keeps the product in 64 bits.
    const int64_t v = std::clamp<int64_t>(value - m_Min, -(int64_t(1) << 40), int64_t(1) << 40);
    return Clamp64(m_Y0 - (v * (m_Height - 1)) / range);
}

wxString CStatYAchse::GetLabel(int64_t value) const
{
    wxString s;
    if (m_Decimals == 0)
        s = wxNumberFormatter::ToString(static_cast<long>(value), wxNumberFormatter::Style_WithThousandsSep);
    else
        s = wxNumberFormatter::ToString(static_cast<double>(value) / pow10(m_Decimals), m_Decimals,
                                        wxNumberFormatter::Style_WithThousandsSep);
    const wxString eh = GetEhText(m_DisplayEinh);
    if (!eh.empty())
        s += " " + eh;
    return s;
}

int CStatYAchse::CalcWidth(const IStatTextMetrics& tm)
{
    m_CharHeight = tm.GetCharHeight();
    const int a = m_Min / m_Divisor;
    const int b = m_Max / m_Divisor;
    auto digits = [](int v) {
        int n = 0;
        for (long long x = std::llabs(static_cast<long long>(v)); x > 0; x /= 10)
            ++n;
        return std::max(n, 1);
    };
    const int ca = digits(a) + (a < 1 ? 1 : 0);
    const int cb = digits(b) + (b <= 0 ? 1 : 0);
    int64_t sample;
    if (ca > cb)
        sample = a < 0 ? -2LL * pow10(std::max(ca - 2, 0)) : 2LL * pow10(ca - 1);
    else
        sample = b < 0 ? -2LL * pow10(std::max(cb - 2, 0)) : 2LL * pow10(cb - 1);
    m_AreaWidth = m_LabelGap + tm.GetTextWidth(GetLabel(sample)) + m_TickLen;
    return m_AreaWidth;
}

// ---- Legend ---------------------------------------------------------------------------------

int CStatLegende::AddItem(const wxString& text, const TColour& colour)
{
    m_Items.push_back({text, colour});
    return GetAnzItems() - 1;
}

int CStatLegende::CalcLayout(const IStatTextMetrics& tm, bool measure)
{
    if (measure) {
        m_CharHeight = tm.GetCharHeight();
        m_SquareHeight = static_cast<int>(m_CharHeight * 0.66);
        m_SquareWidth = static_cast<int>(m_SquareHeight * 1.5);
        m_TextGap = m_SquareWidth / 2;
        int widest = 0;
        for (const TItem& item : m_Items)
            widest = std::max(widest, tm.GetTextWidth(item.text));
        m_EntryWidth = m_TextGap + m_SquareWidth + widest;
    }
    m_Cols = std::max(1, m_AvailWidth / std::max(1, m_EntryWidth + m_ColGap));
    m_Rows = std::max(1, (GetAnzItems() + m_Cols - 1) / m_Cols);
    m_Height = m_CharHeight * m_Rows + (m_Rows - 1) * m_RowGap;
    return m_Height;
}

void CStatLegende::GetItemPos(int i, int& x, int& y) const
{
    const int c = i % m_Cols;
    const int r = i / m_Cols;
    x = m_X + c * (m_EntryWidth + m_ColGap);
    y = m_Y + r * (m_RowGap + m_CharHeight);
}

// ---- Info box -------------------------------------------------------------------------------

void CStatInfoBox::Clear()
{
    m_Items.clear();
    m_Titel.clear();
    m_Summe.clear();
    m_bReverse = false;
}

void CStatInfoBox::AddItem(const wxString& name, const TColour& colour, const wxString& value)
{
    m_Items.push_back({name, colour, value});
}

void CStatInfoBox::CalcSize(const IStatTextMetrics& tm, int& width, int& height)
{
    m_CharHeight = tm.GetCharHeight();
    m_WidestName = 0;
    m_WidestValue = 0;
    for (const TItem& item : m_Items) {
        m_WidestName = std::max(m_WidestName, tm.GetTextWidth(item.name));
        m_WidestValue = std::max(m_WidestValue, tm.GetTextWidth(item.value));
    }
    int totalRow = 0;
    if (!m_Summe.empty()) {
        m_WidestValue = std::max(m_WidestValue, tm.GetTextWidth(m_Summe));
        totalRow = m_CharHeight + m_RowGap;
    }
    const int n = AnzItems();
    m_Width = 2 * m_Margin + std::max(m_WidestName + m_ColGap + m_WidestValue, tm.GetTextWidth(m_Titel));
    m_Height = 2 * m_Margin + (n + 1) * m_CharHeight + n * m_RowGap + totalRow;
    width = m_Width;
    height = m_Height;
}

int CStatInfoBox::GetItemOfRow(int j) const
{
    return m_bReverse ? AnzItems() - j : j - 1;
}

// ---- Bar layouts ----------------------------------------------------------------------------

TStatBarGroup::TStatBarGroup(const TStatZeitp* zp) : m_pZeitp(zp)
{
    m_Bars.reserve(zp->m_Messw.size());
    for (const TMwAnalog& mw : zp->m_Messw) {
        auto bar = std::make_unique<TStatBar>();
        bar->m_pMessw = &mw;
        m_Bars.push_back(std::move(bar));
    }
}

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

const TStatBar& CStatBars::Bar(int iZp, int iGraph) const
{
    return *m_Groups[static_cast<size_t>(iZp)]->m_Bars[static_cast<size_t>(iGraph)];
}

bool CStatBars::IsOk(const TStatBar& bar)
{
    return bar.m_pMessw && IsStatEinhOk(bar.m_pMessw->m_Einheit);
}

int CStatBars::ValueInt(const TStatBar& bar)
{
    return SaturateInt(std::trunc(bar.m_pMessw->m_Wert * bar.m_Faktor));
}

int64_t CStatBars::Value64(const TStatBar& bar)
{
    return Saturate64(std::trunc(bar.m_pMessw->m_Wert * bar.m_Faktor));
}

void CStatBars::SetFaktoren()
{
    for (auto& g : m_Groups)
        for (auto& bar : g->m_Bars)
            bar->m_Faktor = GetEinhFaktor(m_EinhY, bar->m_pMessw->m_Einheit);
}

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
    m_bDefaultY = !bFound;
    if (!bFound)
        m_EinhY = m_EinhFein = Energie01kWh;
    SetFaktoren();
    InitMinMaxValues();
    if (m_bDefaultY)
        return;
    const TEinheit alt = m_EinhY;
    ScaleDownEinhForY();
    if (m_EinhY != alt) {
        SetFaktoren();
        InitMinMaxValues();
    }
}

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

void CStatBars::SetInfoBoxValues(int iZp, CStatInfoBox& box) const
{
    const TStatBarGroup& g = *m_Groups[static_cast<size_t>(iZp)];
    for (size_t j = 0; j < g.m_Bars.size() && j < box.m_Items.size(); ++j)
        box.m_Items[j].value = g.m_Bars[j]->m_pMessw->GetTxtEh(1, true);
}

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
        const int x = static_cast<int>((static_cast<int64_t>(xa.GetWidth() - 1) * static_cast<int64_t>(i)) / nZp) +
                      xa.GetLeft() + m;
        int64_t sumP = 0, sumQ = 0;
        int p = b, q = b;
        for (auto& bar : m_Groups[i]->m_Bars) {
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
            if (from == to)
                bar->m_Rect = {x, to, w, 0};
            else
                bar->m_Rect = {x, std::min(from, to), w, std::abs(to - from) + 1};
        }
    }
}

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
    int f = (2 * e) / 3;
    if (f % 2 == 0)
        --f;
    const int gg = (e - f) / 2;
    const int t = std::min(2 * f - 1, s);
    const int h = (s - t) / 2;
    const int top = m_RectDiagr.y;
    const int bottom = m_RectDiagr.y + m_RectDiagr.height - 1;
    const int from = iZp < 0 ? 0 : iZp;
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
    wxCHECK_RET(iZp >= 0 && iZp < AnzZeitp(), "iZp < AnzZeitp()");
    box.m_Titel = m_Groups[static_cast<size_t>(iZp)]->m_pZeitp->GetTxt();
    wxCHECK_RET(box.AnzItems() == AnzGraphs(), "pInfoBox->AnzItems() == AnzGraphs()");
    box.m_bReverse = false;
    SetInfoBoxValues(iZp, box);
}

void CStatBarsGruppiert::CalcPosSizeBars(const CStatXAchse& xa, const CStatYAchse& ya)
{
    m_RectDiagr = {xa.GetLeft(), xa.GetY() - (ya.GetHeight() - 1), xa.GetWidth(), ya.GetHeight()};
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
        const int l = static_cast<int>((static_cast<int64_t>(xa.GetWidth() - 1) * static_cast<int64_t>(i)) / nZp) +
                      xa.GetLeft() + m;
        const int r = l + a;
        int x = l + (a - n * w - gTotal + 1) / 2;
        for (auto& bar : m_Groups[i]->m_Bars) {
            if (x + w - 1 > r) {
                bar->m_Rect = {r, b, 0, 0};
            } else if (!IsOk(*bar)) {
                bar->m_Rect = {x, b, w, 0};
            } else {
                const int y = ya.GetPosY(Value64(*bar));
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
    wxCHECK_RET(iZp >= 0 && iZp < AnzZeitp(), "iZp < AnzZeitp()");
    box.m_Titel = m_Groups[static_cast<size_t>(iZp)]->m_pZeitp->GetTxt();
    wxCHECK_RET(box.AnzItems() == AnzGraphs(), "pInfoBox->AnzItems() == AnzGraphs()");
    box.m_bReverse = true;
    SetInfoBoxValues(iZp, box);
    box.m_Summe = ComputeInfoBoxSumme(iZp);
}

void CStatBarsGestapelt::CalcPosSizeBars(const CStatXAchse& xa, const CStatYAchse& ya)
{
    m_RectDiagr = {xa.GetLeft(), xa.GetY() - (ya.GetHeight() - 1), xa.GetWidth(), ya.GetHeight()};
    CalcPosSizeStacked(xa, ya, false);
}

// 100 % stacked

void CStatBarsGestapeltPrzt::InitByData()
{
    InitByDataCommon();
    InitProzent();
}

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
            if (!IsOk(*bar) || total == 0)
                continue;
            bar->m_Prozent = static_cast<int>(std::round(bar->m_pMessw->m_Wert * bar->m_Faktor * 1000.0 / total));
            (bar->m_Prozent < 0 ? q : p) += bar->m_Prozent;
        }
        maxP = std::max(maxP, p);
        minQ = std::min(minQ, q);
    }
    m_MaxPrzt = static_cast<int>(maxP);
    m_MinPrzt = static_cast<int>(minQ);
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
    wxCHECK_RET(iZp >= 0 && iZp < AnzZeitp(), "iZp < AnzZeitp()");
    box.m_Titel = m_Groups[static_cast<size_t>(iZp)]->m_pZeitp->GetTxt();
    wxCHECK_RET(box.AnzItems() == AnzGraphs(), "pInfoBox->AnzItems() == AnzGraphs()");
    box.m_bReverse = true;
    const TStatBarGroup& g = *m_Groups[static_cast<size_t>(iZp)];
    for (size_t j = 0; j < g.m_Bars.size() && j < box.m_Items.size(); ++j) {
        TMwAnalog mw;
        mw.m_Einheit = g.m_Bars[j]->m_pMessw->m_Einheit == ehKeine ? ehKeine : Prozent01;
        mw.m_pBereich = GetEhBereich(mw.m_Einheit);
        mw.m_Wert = g.m_Bars[j]->m_Prozent;
        box.m_Items[j].value = mw.GetTxtEh(1, true);
    }
}

void CStatBarsGestapeltPrzt::CalcPosSizeBars(const CStatXAchse& xa, const CStatYAchse& ya)
{
    m_RectDiagr = {xa.GetLeft(), xa.GetY() - (ya.GetHeight() - 1), xa.GetWidth(), ya.GetHeight()};
    CalcPosSizeStacked(xa, ya, true);
}

// ---- Holder ---------------------------------------------------------------------------------

void Create(TStatBarsHolder& bars, int diagrType, TStatDiagrData* data)
{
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
