/*
 * Holds the analog and digital values of one device (TDevMessw) and of one time point (TZpMessw),
 * copies logged values into them and gives their texts through the unit functions. It also builds
 * the scale list used to convert stored values: g_SkalTxt holds the labels, built by InitSkalTxt,
 * and GetSkalFaktor combines a scale row with a unit's decimals.
 */
#include "device/Messwerte.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/numformatter.h>

#include <algorithm>

// Labels of the scales, indexed like g_SkalFaktor; empty until InitSkalTxt runs.
wxArrayString g_SkalTxt;

namespace {

// Factor of each scale; row 0 stands for the unit's standard factor.
const double g_SkalFaktor[TAnzSkal] = {
    0,       100000,  50000,    20000,    10000,    5000,      2000,      1000,     500,    200,
    100,     50,      20,       10,       5,        2,         1,         0.5,      0.2,    0.1,
    0.05,    0.02,    0.01,     0.005,    0.002,    0.001,     0.0005,    0.0002,   0.0001, 0.00005,
    0.00002, 0.00001, 0.000005, 0.000002, 0.000001, 0.0000005, 0.0000002, 0.0000001};

// Factor of scale 0 for each unit code.
double StdFaktor(int eh)
{
    switch (eh) {
    case 0: return 0;
    case 6: return 100;
    case 7: return 1000;
    case 11:
    case 17:
    case 21:
    case 22:
    case 23:
    case 24:
    case 39:
    case 52:
    case 53:
    case 61: return 10;
    case 12:
    case 15:
    case 18:
    case 26:
    case 27:
    case 28:
    case 63:
    case 64: return 0.1;
    case 62: return 0.01;
    case 55: return 0.001;
    default: return 1;
    }
}

} // namespace

void TMwAnalog::Set(const TMwAnalog& logged)
{
    // Any unit other than 10 is copied whole, range pointer included.
    if (logged.m_Einheit != Temp01Modus) {
        *this = logged;
        return;
    }
    // The mode sits in bits 9 and 10; the low nine bits are a two's-complement number whose
    // sign is that of the whole value. Bits 11 and above carry nothing.
    const int modus = (logged.m_Wert & 0x600) >> 9;
    // Mode 0 to 3 selects unit 67 to 70, and the matching range pointer is set with it.
    m_Einheit = static_cast<TEinheit>(Temp01Modus0 + modus);
    m_pBereich = GetEhBereich(m_Einheit);
    m_Wert = logged.m_Wert & 0x1FF;
    // Turns the nine bits back into a signed value; for example, a logged -50 has bits 9 and 10
    // set, giving mode 3, and 0x1CE = 462 minus 512 gives -50.
    if (logged.m_Wert < 0)
        m_Wert -= 512;
}

void TMwAnalog::Init(const TMwAnalog& like, int value)
{
    m_Einheit = like.m_Einheit;
    m_pBereich = like.m_pBereich;
    m_Wert = value;
}

void TMwAnalog::SetEhWert(int code, int value)
{
    // An invalid code becomes dimlos (4), while the value is stored either way.
    SetEhAnalog(m_Einheit, code, dimlos);
    m_Wert = value;
}

wxString TMwAnalog::GetTxt(int style, bool useStates) const
{
    return GetTextWert(*this, m_Wert, style, useStates);
}

wxString TMwAnalog::GetTxtEh(int style, bool useStates) const
{
    return GetTextWertEh(*this, m_Wert, style, useStates);
}

void TMwDigital::Set(const TMwDigital& logged)
{
    m_Einheit = logged.m_Einheit;
    m_bZustand = logged.m_bZustand;
}

void TMwDigital::Init(const TMwDigital& like, bool state)
{
    m_Einheit = like.m_Einheit;
    m_bZustand = state;
}

void TMwDigital::SetEhWert(int code, bool state)
{
    // An invalid code becomes AusEin (1).
    SetEhDigital(m_Einheit, code, AusEin);
    m_bZustand = state;
}

wxString TMwDigital::GetTxt(bool useStates) const
{
    return GetTextDigital(m_Einheit, m_bZustand, useStates);
}

// Negative counts give empty vectors.
TDevMessw::TDevMessw(int anzAna, int anzDig)
    : m_Analog(static_cast<size_t>(anzAna > 0 ? anzAna : 0)),
      m_Digital(static_cast<size_t>(anzDig > 0 ? anzDig : 0))
{
}

// Sizes the copy like the source first, so Set copies every value, which also splits unit-10
// values.
TDevMessw::TDevMessw(const TDevMessw& logMw)
    : m_Analog(logMw.m_Analog.size()), m_Digital(logMw.m_Digital.size())
{
    Set(logMw);
}

void TDevMessw::Set(const TDevMessw& logMw)
{
    wxASSERT_MSG(logMw.AnzAnalog() == AnzAnalog(), "logMw.AnzAnalog() == m_Analog.size()");
    wxASSERT_MSG(logMw.AnzDigital() == AnzDigital(), "logMw.AnzDigital() == m_Digital.size()");
    // The assertions report size mismatches, and the minimum still keeps both loops inside both
    // vectors.
    const size_t anzAna = std::min(m_Analog.size(), logMw.m_Analog.size());
    for (size_t i = 0; i < anzAna; ++i)
        m_Analog[i].Set(logMw.m_Analog[i]);
    const size_t anzDig = std::min(m_Digital.size(), logMw.m_Digital.size());
    for (size_t i = 0; i < anzDig; ++i)
        m_Digital[i].Set(logMw.m_Digital[i]);
}

bool TZpMessw::IsValidAnalog(int iDev, int iMw) const
{
    return iDev >= 0 && iDev < AnzDev() && iMw >= 0 && iMw < m_DevMessw[iDev].AnzAnalog();
}

bool TZpMessw::IsValidDigital(int iDev, int iMw) const
{
    return iDev >= 0 && iDev < AnzDev() && iMw >= 0 && iMw < m_DevMessw[iDev].AnzDigital();
}

bool SetSkalIdx(int& skal, unsigned index)
{
    if (index < static_cast<unsigned>(TAnzSkal)) {
        skal = static_cast<int>(index);
        return true;
    }
    skal = 0;
    return false;
}

double GetSkalFaktor(const int& skal, const TMwAnalog& mw)
{
    wxCHECK_MSG(skal >= 0 && skal < TAnzSkal, 0.0, "scale index outside 0 to 37");
    wxCHECK_MSG(mw.m_Einheit >= 0 && mw.m_Einheit < TAnzEinheit, 0.0, "unit code outside 0 to 70");
    // Scale 0 takes the unit's own factor from StdFaktor; every other scale takes its row of
    // g_SkalFaktor.
    const double f = skal == 0 ? StdFaktor(mw.m_Einheit) : g_SkalFaktor[skal];
    double teiler = 1.0;
    for (int i = 0; i < GetEhDezimalen(mw.m_Einheit); ++i)
        teiler *= 10.0;
    // Divided by 10 to the power of the decimals; for example, unit 22 (2 decimals) at scale 16
    // (factor 1) gives 0.01, and unit 6 at scale 0 gives 100 / 100 = 1.
    return f / teiler;
}

void InitSkalTxt()
{
    g_SkalTxt.Clear();
    // Row 0 gets a word instead of a ratio, since its factor in the table is 0.
    g_SkalTxt.Add(_("Standard"));
    for (int s = 1; s < TAnzSkal; ++s) {
        const double a = g_SkalFaktor[s];
        long links = 1;
        long rechts = 1;
        // Factors of 1 or more read "a : 1" and smaller ones "1 : 1/a". For example, 0.0005 gives
        // "1 : 2,000" with the locale's separator.
        if (a >= 1)
            links = static_cast<long>(a);
        else
            rechts = static_cast<long>(1 / a + 0.5);
        g_SkalTxt.Add(wxString::Format(
            "%s : %s", wxNumberFormatter::ToString(links, wxNumberFormatter::Style_WithThousandsSep),
            wxNumberFormatter::ToString(rechts, wxNumberFormatter::Style_WithThousandsSep)));
    }
}

bool TDevMessw::SameValues(const TDevMessw& other) const
{
    if (m_Analog.size() != other.m_Analog.size() || m_Digital.size() != other.m_Digital.size())
        return false;
    for (size_t i = 0; i < m_Analog.size(); ++i) {
        // Compares unit code and stored value only; range pointers are not compared.
        if (m_Analog[i].m_Einheit != other.m_Analog[i].m_Einheit || m_Analog[i].m_Wert != other.m_Analog[i].m_Wert)
            return false;
    }
    for (size_t i = 0; i < m_Digital.size(); ++i) {
        if (m_Digital[i].m_Einheit != other.m_Digital[i].m_Einheit ||
            m_Digital[i].m_bZustand != other.m_Digital[i].m_bZustand)
            return false;
    }
    return true;
}

bool TZpMessw::SameValues(const TZpMessw& other) const
{
    // Point sets with different device counts differ, whatever their values.
    if (m_DevMessw.size() != other.m_DevMessw.size())
        return false;
    for (size_t d = 0; d < m_DevMessw.size(); ++d) {
        if (!m_DevMessw[d].SameValues(other.m_DevMessw[d]))
            return false;
    }
    return true;
}
