/*
 * Describes each unit code through the row table g_EhTab and turns stored integer values into
 * display text. InitLogDataTxt translates the bracketed keys of that table and of the state lists
 * into g_EhTxt and g_ZustandTxt, and every text function reads those arrays, so before that call
 * they are empty and unit texts come out empty. GetTextWert replaces out-of-range values through a
 * g_Bereich row, divides by the unit's decimals and formats. GetTextWertEh and GetTextDauer append
 * the unit text, and unit 43 is shown as a duration.
 */
#include "device/Einheit.h"

#include "app/QKArrayString.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/numformatter.h>

#include <cstdlib>

namespace {

// State lists shared by several units; index into g_ZustandTxt.
enum TZustandListe {
    // Marks a unit without a state list; GetZustandListe tests for it before indexing
    // g_ZustandTxt.
    zlKeine = -1,
    zlAusEin = 0,
    zlNeinJa,
    zlGeschlossenOffen,
    zlBetriebsart,
    zlHeizkreisStatus,
    zlHeizkreisQuelle,
    // Number of state lists; it sizes g_ZustandKeys and g_ZustandTxt, so a new list goes before
    // it.
    zlAnzahl
};

// brKeiner marks a unit without a range; every other value indexes g_Bereich, so this order must
// match its rows.
enum TBereichIdx { brKeiner = -1, brTemp = 0, brStrahlung, brTempModus };

// Fields in TEhBereich order: lowest valid value, value shown below it, highest valid value, value
// shown above it, all in stored integer form. For example, a unit-12 value of 4500 is above 4000
// and is shown as 9999.
const TEhBereich g_Bereich[] = {
    {-2732, -9999, 30000, 99999}, // unit 9
    {0, -9999, 4000, 9999},       // unit 12
    {-500, -9999, 500, 99999},    // units 67 to 70
};

// One row per unit code, indexed by the code itself, so g_EhTab must keep TAnzEinheit rows in code
// order.
struct TEhZeile
{
    const char* key; // bracketed translation key of the unit text, "" for none
    // Power of ten that the stored integer is divided by, both for display and in GetSkalFaktor.
    int dezimalen;
    int zustand;  // TZustandListe
    int dataSize; // bytes in a log-file frame, -1 for memory-only units
    int bereich;  // TBereichIdx
};

// clang-format off
const TEhZeile g_EhTab[TAnzEinheit] = {
    {"",           0, zlKeine,            0, brKeiner},   // 0
    {"",           0, zlAusEin,           1, brKeiner},   // 1
    {"",           0, zlNeinJa,           1, brKeiner},   // 2
    {"",           0, zlKeine,            1, brKeiner},   // 3
    {"",           0, zlKeine,            4, brKeiner},   // 4
    {"",           1, zlKeine,            4, brKeiner},   // 5
    {"",           2, zlKeine,            4, brKeiner},   // 6
    {"",           5, zlKeine,            4, brKeiner},   // 7
    {wxTRANSLATE("[K]"),       1, zlKeine, 2, brKeiner},   // 8
    {wxTRANSLATE("[°C]"),      1, zlKeine, 2, brTemp},     // 9
    {wxTRANSLATE("[°C]"),      1, zlKeine, 2, brKeiner},   // 10
    {"",           0, zlBetriebsart,      1, brKeiner},   // 11
    {wxTRANSLATE("[W/m²]"),    0, zlKeine, 2, brStrahlung}, // 12
    {wxTRANSLATE("[%]"),       0, zlKeine, 2, brKeiner},   // 13
    {wxTRANSLATE("[%]"),       1, zlKeine, 2, brKeiner},   // 14
    {wxTRANSLATE("[ppm]"),     0, zlKeine, 2, brKeiner},   // 15
    {wxTRANSLATE("[g/m³]"),    1, zlKeine, 2, brKeiner},   // 16
    {wxTRANSLATE("[bar]"),     2, zlKeine, 2, brKeiner},   // 17
    {wxTRANSLATE("[mbar]"),    1, zlKeine, 2, brKeiner},   // 18
    {wxTRANSLATE("[Pa]"),      0, zlKeine, 2, brKeiner},   // 19
    {wxTRANSLATE("[°]"),       1, zlKeine, 2, brKeiner},   // 20
    {wxTRANSLATE("[V]"),       1, zlKeine, 2, brKeiner},   // 21
    {wxTRANSLATE("[V]"),       2, zlKeine, 4, brKeiner},   // 22
    {wxTRANSLATE("[A]"),       1, zlKeine, 2, brKeiner},   // 23
    {wxTRANSLATE("[mA]"),      1, zlKeine, 2, brKeiner},   // 24
    {wxTRANSLATE("[kΩ]"),      2, zlKeine, 2, brKeiner},   // 25
    {wxTRANSLATE("[l/min]"),   0, zlKeine, 2, brKeiner},   // 26
    {wxTRANSLATE("[l/h]"),     0, zlKeine, 2, brKeiner},   // 27
    {wxTRANSLATE("[l/d]"),     0, zlKeine, 2, brKeiner},   // 28
    {wxTRANSLATE("[m³/min]"),  0, zlKeine, 2, brKeiner},   // 29
    {wxTRANSLATE("[m³/h]"),    0, zlKeine, 2, brKeiner},   // 30
    {wxTRANSLATE("[m³/d]"),    0, zlKeine, 2, brKeiner},   // 31
    {wxTRANSLATE("[kW]"),      2, zlKeine, 4, brKeiner},   // 32
    {wxTRANSLATE("[kW]"),      1, zlKeine, 4, brKeiner},   // 33
    {wxTRANSLATE("[kWh]"),     2, zlKeine, 4, brKeiner},   // 34
    {wxTRANSLATE("[kWh]"),     1, zlKeine, 4, brKeiner},   // 35
    {wxTRANSLATE("[MWh]"),     0, zlKeine, 4, brKeiner},   // 36
    {wxTRANSLATE("[km/h]"),    0, zlKeine, 2, brKeiner},   // 37
    {wxTRANSLATE("[m/s]"),     0, zlKeine, 2, brKeiner},   // 38
    {wxTRANSLATE("[mm/min]"),  1, zlKeine, 2, brKeiner},   // 39
    {wxTRANSLATE("[mm/h]"),    1, zlKeine, 2, brKeiner},   // 40
    {wxTRANSLATE("[mm/d]"),    1, zlKeine, 2, brKeiner},   // 41
    {wxTRANSLATE("[s]"),       1, zlKeine, 4, brKeiner},   // 42
    {wxTRANSLATE("[s]"),       0, zlKeine, 4, brKeiner},   // 43
    {wxTRANSLATE("[min]"),     0, zlKeine, 4, brKeiner},   // 44
    {wxTRANSLATE("[h]"),       0, zlKeine, 4, brKeiner},   // 45
    {wxTRANSLATE("[d]"),       0, zlKeine, 4, brKeiner},   // 46
    {wxTRANSLATE("[Imp]"),     0, zlKeine, 4, brKeiner},   // 47
    {wxTRANSLATE("[l]"),       0, zlKeine, 4, brKeiner},   // 48
    {wxTRANSLATE("[m³]"),      0, zlKeine, 4, brKeiner},   // 49
    {wxTRANSLATE("[€]"),       2, zlKeine, 4, brKeiner},   // 50
    {wxTRANSLATE("[$]"),       2, zlKeine, 4, brKeiner},   // 51
    {"",           0, zlHeizkreisStatus,  1, brKeiner},   // 52
    {"",           0, zlHeizkreisQuelle,  1, brKeiner},   // 53
    {wxTRANSLATE("[Hz]"),      2, zlKeine, 2, brKeiner},   // 54
    {wxTRANSLATE("[W]"),       0, zlKeine, 4, brKeiner},   // 55
    {wxTRANSLATE("[mm]"),      1, zlKeine, 4, brKeiner},   // 56
    {wxTRANSLATE("[cm]"),      1, zlKeine, 4, brKeiner},   // 57
    {wxTRANSLATE("[m]"),       1, zlKeine, 4, brKeiner},   // 58
    {wxTRANSLATE("[g]"),       1, zlKeine, 4, brKeiner},   // 59
    {wxTRANSLATE("[kg]"),      1, zlKeine, 4, brKeiner},   // 60
    {wxTRANSLATE("[t]"),       2, zlKeine, 4, brKeiner},   // 61
    {wxTRANSLATE("[K]"),       0, zlKeine, 2, brKeiner},   // 62
    {wxTRANSLATE("[lx]"),      1, zlKeine, 4, brKeiner},   // 63
    {wxTRANSLATE("[Bq/m³]"),   0, zlKeine, 4, brKeiner},   // 64
    {wxTRANSLATE("[ct/kWh]"),  3, zlKeine, 4, brKeiner},   // 65
    {"",           0, zlGeschlossenOffen, 1, brKeiner},   // 66
    {wxTRANSLATE("[°C]"),      1, zlKeine, -1, brTempModus}, // 67
    {wxTRANSLATE("[°C]"),      1, zlKeine, -1, brTempModus}, // 68
    {wxTRANSLATE("[°C]"),      1, zlKeine, -1, brTempModus}, // 69
    {wxTRANSLATE("[°C]"),      1, zlKeine, -1, brTempModus}, // 70
};

// The stored value is the index into a list. For the three digital lists, index 0 is the false
// state and 1 the true one, as GetTextDigital reads them.
const char* const g_ZustAusEin[] = {wxTRANSLATE("[Aus]"), wxTRANSLATE("[Ein]")};
const char* const g_ZustNeinJa[] = {wxTRANSLATE("[Nein]"), wxTRANSLATE("[Ja]")};
const char* const g_ZustGeschlossenOffen[] = {wxTRANSLATE("[Geschlossen]"), wxTRANSLATE("[Offen]")};
const char* const g_ZustBetriebsart[] = {
    wxTRANSLATE("[Zeit/Auto]"), wxTRANSLATE("[Normal]"), wxTRANSLATE("[Abgesenkt]"),
    wxTRANSLATE("[Standby]")};
const char* const g_ZustHeizkreisStatus[] = {
    wxTRANSLATE("[Nicht aktiv]"), wxTRANSLATE("[Normal]"), wxTRANSLATE("[Abgesenkt]"),
    wxTRANSLATE("[Standby]"), wxTRANSLATE("[Frostschutz]"), wxTRANSLATE("[Ext. Raumsoll]"),
    wxTRANSLATE("[Urlaub]"), wxTRANSLATE("[Feiertag]"), wxTRANSLATE("[Party]"),
    wxTRANSLATE("[Störung]"), wxTRANSLATE("[Wartung]"), wxTRANSLATE("[Ext. VL.Soll]")};
const char* const g_ZustHeizkreisQuelle[] = {
    wxTRANSLATE("[Sonderbetrieb]"), wxTRANSLATE("[Fensterkontakt]"), wxTRANSLATE("[Extern]"),
    wxTRANSLATE("[Kalender]"), wxTRANSLATE("[Intern]"), wxTRANSLATE("[RQZ]"),
    wxTRANSLATE("[Ext. Raumsoll]")};
// clang-format on

struct TZustandKeys
{
    const char* const* keys;
    int anz;
};

// N is deduced from the array, so a list's count cannot drift from its length.
template <int N> constexpr TZustandKeys ZustandKeys(const char* const (&keys)[N])
{
    return {keys, N};
}

// In the order of TZustandListe.
const TZustandKeys g_ZustandKeys[zlAnzahl] = {
    ZustandKeys(g_ZustAusEin),      ZustandKeys(g_ZustNeinJa),          ZustandKeys(g_ZustGeschlossenOffen),
    ZustandKeys(g_ZustBetriebsart), ZustandKeys(g_ZustHeizkreisStatus), ZustandKeys(g_ZustHeizkreisQuelle)};

// The translated texts, built by InitLogDataTxt.
wxArrayString g_EhTxt;
// One translated list per TZustandListe value, in the same order as g_ZustandKeys.
wxArrayString g_ZustandTxt[zlAnzahl];

bool IsEhCode(int eh)
{
    // Accepts the memory-only codes 67 to 70 too; only GetMwDataSize and SetEhAnalog use the
    // narrower log range.
    return eh >= 0 && eh < TAnzEinheit;
}

wxArrayString Translate(const char* const* keys, int anz)
{
    // The keys are UTF-8 whatever the C library's character type is.
    wxString texts[TAnzEinheit];
    // The buffer has TAnzEinheit slots, which is enough for the unit table and for every state
    // list; the second bound keeps the loop inside it.
    for (int i = 0; i < anz && i < TAnzEinheit; ++i)
        texts[i] = wxString::FromUTF8(keys[i]);
    return QKArrayString(anz, texts, QKTransBracketed);
}

// The state list of a unit, or null.
const wxArrayString* GetZustandListe(int eh)
{
    // Null both for an invalid code and for a unit marked zlKeine; callers take null to mean "show
    // the number".
    if (!IsEhCode(eh) || g_EhTab[eh].zustand == zlKeine)
        return nullptr;
    return &g_ZustandTxt[g_EhTab[eh].zustand];
}

wxString GetListText(const wxArrayString& liste, size_t index)
{
    // An index beyond the list gives an empty text. Before InitLogDataTxt the arrays have no
    // entries, so every lookup lands here.
    return index < liste.GetCount() ? liste[index] : wxString();
}

} // namespace

void InitLogDataTxt()
{
    // Translate takes an array of key pointers, so the key column is first gathered from the rows;
    // units with "" keep an empty text.
    const char* keys[TAnzEinheit];
    for (int i = 0; i < TAnzEinheit; ++i)
        keys[i] = g_EhTab[i].key;
    // Gives one entry per code, so GetEhText can index g_EhTxt by the unit code directly.
    g_EhTxt = Translate(keys, TAnzEinheit);
    for (int i = 0; i < zlAnzahl; ++i)
        g_ZustandTxt[i] = Translate(g_ZustandKeys[i].keys, g_ZustandKeys[i].anz);
}

// Units 67 to 70 all get a pointer to the same row.
const TEhBereich* GetEhBereich(int eh)
{
    if (!IsEhCode(eh) || g_EhTab[eh].bereich == brKeiner)
        return nullptr;
    return &g_Bereich[g_EhTab[eh].bereich];
}

bool SetEhAnalog(TEinheit& eh, int code, int fallback)
{
    // Accepts 0 to 66, the digital codes included; the memory-only codes are refused, so code 68
    // stores the fallback and returns false.
    if (code >= 0 && code < TAnzEinheitLog) {
        eh = static_cast<TEinheit>(code);
        return true;
    }
    eh = static_cast<TEinheit>(fallback);
    return false;
}

bool SetEhDigital(TEinheit& eh, int code, int fallback)
{
    // Only 0 and the three digital codes pass; an analog code such as 9 stores the fallback.
    if (code == ehKeine || IsEhDigital(code)) {
        eh = static_cast<TEinheit>(code);
        return true;
    }
    eh = static_cast<TEinheit>(fallback);
    return false;
}

bool IsEhDigital(int eh)
{
    return eh == AusEin || eh == NeinJa || eh == GeschlossenOffen;
}

bool IsEhDauer(int eh)
{
    // Only unit 43: unit 42 has one decimal and stays a plain number.
    return eh == Sekunden;
}

int GetMwDataSize(int eh)
{
    // Codes 67 to 70 fail the check, so their -1 in the table is never returned.
    wxCHECK_MSG(eh >= 0 && eh < TAnzEinheitLog, 0, "GetMwDataSize");
    return g_EhTab[eh].dataSize;
}

int GetEhDezimalen(int eh)
{
    // An invalid code gets 0 decimals, so GetTextWert prints it as a whole number.
    return IsEhCode(eh) ? g_EhTab[eh].dezimalen : 0;
}

wxString GetEhText(int eh)
{
    return IsEhCode(eh) ? GetListText(g_EhTxt, eh) : wxString();
}

wxString GetTextZustand(const TMwEinheit& eh, int index)
{
    const wxArrayString* liste = GetZustandListe(eh.m_Einheit);
    // A negative index or one past the list falls through to the number; for example,
    // HeizkreisQuelle with index 9 gives "9".
    if (liste && index >= 0 && static_cast<size_t>(index) < liste->GetCount())
        return (*liste)[index];
    return wxString::Format("%d", index);
}

wxString GetTextWert(const TMwEinheit& eh, int value, int style, bool useStates)
{
    // Unit 0 gets the placeholder before states, range or decimals are looked at.
    if (eh.m_Einheit == ehKeine)
        return "- - -";
    // With useStates, a state list wins over range and decimals (units 1, 2, 11, 52, 53, 66);
    // without it those values print as numbers.
    if (useStates && GetZustandListe(eh.m_Einheit))
        return GetTextZustand(eh, value);
    // The limits themselves are valid. For example, a unit-9 value of -3000 is below -2732,
    // becomes -9999, and with one decimal shows as -999.9.
    if (eh.m_pBereich) {
        if (value < eh.m_pBereich->m_Min)
            value = eh.m_pBereich->m_MinAnz;
        else if (value > eh.m_pBereich->m_Max)
            value = eh.m_pBereich->m_MaxAnz;
    }
    const int dez = GetEhDezimalen(eh.m_Einheit);
    // The divisor is 10 to the power of the decimals. For example, a unit-17 value of 215 with 2
    // decimals gives 215 / 100 = 2.15.
    if (dez > 0) {
        double divisor = 1.0;
        for (int i = 0; i < dez; ++i)
            divisor *= 10.0;
        return wxNumberFormatter::ToString(value / divisor, dez, style);
    }
    // The integer overload prints no decimal separator for units without decimals.
    return wxNumberFormatter::ToString(static_cast<long>(value), style);
}

wxString GetTextWertEh(const TMwEinheit& eh, int value, int style, bool useStates)
{
    // Only with useStates; otherwise unit 43 prints as a number followed by its unit text.
    if (useStates && IsEhDauer(eh.m_Einheit))
        return GetTextDauer(eh, value, style);
    wxString txt = GetTextWert(eh, value, style, useStates);
    const wxString ehTxt = GetEhText(eh.m_Einheit);
    // Units with an empty text, such as 3 to 7, get no trailing space.
    if (!ehTxt.empty())
        txt << " " << ehTxt;
    return txt;
}

wxString GetTextDauerWert(const TMwEinheit& eh, int seconds, int style)
{
    wxCHECK_MSG(IsEhDauer(eh.m_Einheit), wxString(), "GetTextDauerWert");
    // The sign is kept apart because hours, minutes and seconds are computed from the magnitude.
    const wxString sign = seconds < 0 ? "-" : "";
    // 64 bits: the magnitude of the lowest int does not fit into an int.
    const long long s = std::llabs(static_cast<long long>(seconds));
    // Minutes and seconds within the hour. For example, 3725 s gives 1 hour, 2 minutes, 5 seconds,
    // shown as "1:02:05".
    const int minuten = static_cast<int>((s % 3600) / 60);
    const int sekunden = static_cast<int>(s % 60);
    if (s >= 3600) {
        // The hours go through the number formatter, so style applies to them alone.
        const wxString stunden = wxNumberFormatter::ToString(static_cast<wxLongLong_t>(s / 3600), style);
        return wxString::Format("%s%s:%02d:%02d", sign, stunden, minuten, sekunden);
    }
    if (s < 60)
        return wxString::Format("%d", seconds);
    // From one minute to under an hour; for example, -125 s gives "-2:05".
    return wxString::Format("%s%d:%02d", sign, minuten, sekunden);
}

wxString GetTextDauerEh(const TMwEinheit& eh, int seconds)
{
    wxCHECK_MSG(IsEhDauer(eh.m_Einheit), wxString(), "GetTextDauerEh");
    // Same thresholds on the magnitude as GetTextDauerWert, so the number and the unit agree; for
    // example, -90 s gives the minute text.
    const long long s = std::llabs(static_cast<long long>(seconds));
    if (s >= 3600)
        return GetEhText(Stunden);
    if (s < 60)
        return GetEhText(Sekunden);
    return GetEhText(Minuten);
}

wxString GetTextDauer(const TMwEinheit& eh, int seconds, int style)
{
    wxString txt = GetTextDauerWert(eh, seconds, style);
    const wxString ehTxt = GetTextDauerEh(eh, seconds);
    if (!ehTxt.empty())
        txt << " " << ehTxt;
    return txt;
}

wxString GetTextDigital(int eh, bool state, bool useStates)
{
    if (eh == ehKeine)
        return "- - -";
    if (!useStates)
        return state ? "1" : "0";
    // Any code other than 2 and 66, a non-digital one included, takes the off/on list.
    const wxArrayString& liste = eh == NeinJa             ? g_ZustandTxt[zlNeinJa]
                                 : eh == GeschlossenOffen ? g_ZustandTxt[zlGeschlossenOffen]
                                                          : g_ZustandTxt[zlAusEin];
    // Before InitLogDataTxt the list is empty and the result is an empty text.
    return GetListText(liste, state ? 1 : 0);
}
