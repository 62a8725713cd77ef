// The units of the bars and the axes, legend and info box of the statistics diagram.

#include "statistics/StatDiagrCanvComp.h"

#include "statistics/StatDiagrData.h"
#include "statistics/StatDiagrMath.h"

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
    // Family 0 marks a unit that can't be converted. step is measured in the family's finest unit.
    int family; // 0 none
    double step;
};

// For example, EnergieMWh is 100000 steps of 0.01 kWh, and Stunden is 3600 seconds.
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

} // namespace

using namespace StatDiagr;

bool IsStatEinhOk(int eh)
{
    // Indexed by unit code: energy, durations, pulses, volumes, money, lengths, masses, and plain
    // numbers in whole steps or hundredths (tenths, code 5, are left out).
    static const bool s_StatEinhOk[TAnzEinheit] = {
        false, false, false, false, true,  false, true,  false, false, false, // 0-9
        false, false, false, false, false, false, false, false, false, false, // 10-19
        false, false, false, false, false, false, false, false, false, false, // 20-29
        false, false, false, false, true,  true,  true,  false, false, false, // 30-39
        false, false, false, true,  true,  true,  false, true,  true,  true,  // 40-49
        true,  true,  false, false, false, false, true,  true,  true,  true,  // 50-59
        true,  true,  false, false, false, false, false, false, false, false, // 60-69
        false,                                                                // 70
    };
    // Codes outside the table are rejected before it is indexed.
    return eh >= 0 && eh < TAnzEinheit && s_StatEinhOk[eh];
}

bool IsEinhGroeber(TEinheit a, TEinheit b)
{
    const TEhFam fa = GetFam(a), fb = GetFam(b);
    // True when b is coarser than a within the same known family; for example Energie01kWh against
    // EnergieMWh gives 100000 > 10.
    return fa.family != 0 && fa.family == fb.family && fb.step > fa.step;
}

bool IsEinhFeiner(TEinheit a, TEinheit b)
{
    const TEhFam fa = GetFam(a), fb = GetFam(b);
    return fa.family != 0 && fa.family == fb.family && fb.step < fa.step;
}

// Changes eh in place to the next finer unit. Returns false and leaves eh unchanged when there is
// no finer unit.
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
    // This is the multiplier from a source value to the target unit. For example, Minuten into
    // Sekunden gives 60/1 = 60. It is 1.0 for equal units, unknown units or mixed families.
    return fs.step / ft.step;
}

int pow10(int exponent)
{
    wxCHECK_MSG(exponent >= 0, 1, "exponent >= 0");
    int r = 1;
    // Multiplication stops before int overflow, so large exponents yield 1000000000. A negative
    // exponent yields 1.
    for (int i = 0; i < exponent && r <= std::numeric_limits<int>::max() / 10; ++i)
        r *= 10;
    return r;
}

// ---- X axis ---------------------------------------------------------------------------------

CStatXAchse::CStatXAchse() = default;
CStatXAchse::~CStatXAchse() = default;

// Builds one label row per line. Range 0 gives dates with weekdays. Range 1 gives day numbers,
// weekday names and a month caption. Range 2 gives month names and a year caption. Range 3 gives
// years. An empty list returns after clearing the rows.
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
        // Weekdays are counted on from the first date, so the time points are taken as consecutive
        // days.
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
    default: wxFAIL_MSG("Assert failure"); return;
    }
    // m_LabelWidths is filled by InitTextMetrics, which therefore has to run before this.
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
    // Gives the left edge of slot i, using the same formula the bar layouts use.
    return static_cast<int>((static_cast<int64_t>(i) * (m_Width - 1)) / m_AnzZp) + m_X0;
}

void CStatXAchse::GetLabelledSlots(int& first, int& last) const
{
    // If labels fit in a slot, every slot is labelled; otherwise labelling starts at slot
    // m_LabelStep-1.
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
    // An empty range is widened by one step. For example, 0..0 becomes 0..1 and 5..5 becomes 4..5.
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
    // Decimals are dropped until the largest magnitude is below 100 units of the kept precision.
    // With two decimals, d = 50 keeps both, while d = 5000 drops both and gives a divisor of 100.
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
    // Large ranges are shown in a coarser unit by growing the divisor; for example, Sekunden with
    // dd = 7200 are shown as Stunden divided by 3600.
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
    default: break;
    }
}

void CStatYAchse::SetHeight(int height)
{
    m_Height = std::max(height, 1);
    // h is the data span, in displayed units, that one label line needs. Seconds and minutes use
    // clock steps, then multiples of 60. Other units use 1, 2, 5 or 10 times a power of ten; for
    // example h = 37 gives r = 2, q = 3.7 and a step of 50.
    const double h = static_cast<double>(static_cast<int64_t>(m_Max) - m_Min) * (m_Spacing + 1) *
                     m_CharHeight / m_Height / m_Divisor;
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
        // A step beyond nine digits would not fit in int, so it is capped.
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
    // The last tick is the largest multiple of the step from the first tick that does not exceed
    // hi.
    m_LastTick = hi >= first ? static_cast<int>(first + (hi - first) / m_Step * m_Step) : m_FirstTick;
}

int CStatYAchse::GetPosY(int64_t value) const
{
    const int64_t range = static_cast<int64_t>(m_Max) - m_Min;
    if (range == 0)
        return m_Y0;
    // Values beyond ±2^40 cannot be on the plot; bounding them keeps the product in 64 bits.
    const int64_t v = std::clamp<int64_t>(value - m_Min, -(int64_t(1) << 40), int64_t(1) << 40);
    // Maps m_Min to m_Y0 and m_Max to m_Height-1 rows above it. Example: range 0..200, height 201
    // and m_Y0 400 put value 100 at 300.
    return Clamp64(m_Y0 - (v * (m_Height - 1)) / range);
}

wxString CStatYAchse::GetLabel(int64_t value) const
{
    wxString s;
    // value is already in displayed units, and it is divided by 10^m_Decimals for display.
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
    // One column is added for a sign or a leading zero. The sample label is a 2 followed by zeros,
    // with as many digits as the longer end; for example b = 1234 gives 2000.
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
    // With measure false, the earlier sizes are kept and the entries are only reflowed to
    // m_AvailWidth, with at least one column and rows rounded up.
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
    // Entries are placed row by row, left to right.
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
    // The height covers the title row, one row per item, and a total row when a total is set. The
    // width is the wider of the two columns or the title.
    m_Height = 2 * m_Margin + (n + 1) * m_CharHeight + n * m_RowGap + totalRow;
    width = m_Width;
    height = m_Height;
}

int CStatInfoBox::GetItemOfRow(int j) const
{
    // Rows are numbered from 1. In reverse order, row 1 shows the last item, so a stack's top bar
    // is listed first.
    return m_bReverse ? AnzItems() - j : j - 1;
}
