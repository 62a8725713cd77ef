#pragma once
// Unit codes of measured values, their valid ranges and the texts of values with their units.
//
// Every measured value carries a unit code 0 to 70. Codes 0 to 66 occur in log files and logged
// data; 67 to 70 are temperature variants that exist only in memory (a logged unit-10 value is
// split into them by TMwAnalog::Set). Digital units are 1, 2 and 66; 0 means "no value"; every
// other code is an analog unit. A value is stored as an integer in the unit's smallest step:
// 215 with one decimal means 21.5.
//
// The unit and state texts are translated once by InitLogDataTxt at start-up; until then (and
// in a program that never calls it) every unit and state text is empty.

#include <wx/string.h>

#include <cstdint>

enum TEinheit : int32_t {
    ehKeine = 0,           // no value
    AusEin = 1,            // digital off/on
    NeinJa = 2,            // digital no/yes
    ZahlByte = 3,          // plain number, one byte in a log file
    dimlos = 4,            // plain number
    dimlos01 = 5,          // plain number, 1 decimal
    dimlos001 = 6,         // plain number, 2 decimals
    dimlos000001 = 7,      // plain number, 5 decimals
    Kelvin01 = 8,          // K, 1 decimal
    Temp01 = 9,            // °C, 1 decimal, with a valid range
    Temp01Modus = 10,      // °C with a mode number in bits 9 and 10 of the value
    Betriebsart = 11,      // state: time/auto, normal, lowered, standby
    Strahlung = 12,        // W/m², with a valid range
    Prozent = 13,          // %
    Prozent01 = 14,        // %, 1 decimal
    ppm = 15,              // ppm
    GrammProM3_01 = 16,    // g/m³, 1 decimal
    Bar001 = 17,           // bar, 2 decimals
    Millibar01 = 18,       // mbar, 1 decimal
    Pascal = 19,           // Pa
    Winkel01 = 20,         // °, 1 decimal
    Volt01 = 21,           // V, 1 decimal
    Volt001 = 22,          // V, 2 decimals
    Ampere01 = 23,         // A, 1 decimal
    Milliampere01 = 24,    // mA, 1 decimal
    Kiloohm001 = 25,       // kΩ, 2 decimals
    LiterProMin = 26,      // l/min
    LiterProStd = 27,      // l/h
    LiterProTag = 28,      // l/d
    M3ProMin = 29,         // m³/min
    M3ProStd = 30,         // m³/h
    M3ProTag = 31,         // m³/d
    Leistung001kW = 32,    // kW, 2 decimals
    Leistung01kW = 33,     // kW, 1 decimal
    Energie001kWh = 34,    // kWh, 2 decimals
    Energie01kWh = 35,     // kWh, 1 decimal
    EnergieMWh = 36,       // MWh
    KmProStd = 37,         // km/h
    MeterProSek = 38,      // m/s
    MmProMin01 = 39,       // mm/min, 1 decimal
    MmProStd01 = 40,       // mm/h, 1 decimal
    MmProTag01 = 41,       // mm/d, 1 decimal
    Sekunden01 = 42,       // s, 1 decimal
    Sekunden = 43,         // s; shown as a duration with state texts on
    Minuten = 44,          // min
    Stunden = 45,          // h
    Tage = 46,             // d
    Impulse = 47,          // pulses
    Liter = 48,            // l
    Kubikmeter = 49,       // m³
    Euro001 = 50,          // €, 2 decimals
    Dollar001 = 51,        // $, 2 decimals
    HeizkreisStatus = 52,  // state: twelve operating states of a heating circuit
    HeizkreisQuelle = 53,  // state: seven sources of a heating circuit's mode
    Hertz001 = 54,         // Hz, 2 decimals
    Watt = 55,             // W
    Millimeter01 = 56,     // mm, 1 decimal
    Zentimeter01 = 57,     // cm, 1 decimal
    Meter01 = 58,          // m, 1 decimal
    Gramm01 = 59,          // g, 1 decimal
    Kilogramm01 = 60,      // kg, 1 decimal
    Tonnen001 = 61,        // t, 2 decimals
    Kelvin = 62,           // K
    Lux01 = 63,            // lx, 1 decimal
    Becquerel = 64,        // Bq/m³
    CentProKWh0001 = 65,   // ct/kWh, 3 decimals
    GeschlossenOffen = 66, // digital closed/open
    Temp01Modus0 = 67,     // °C split from unit 10, mode 0 (memory only)
    Temp01Modus1 = 68,     // mode 1
    Temp01Modus2 = 69,     // mode 2
    Temp01Modus3 = 70      // mode 3
};

// Number of unit codes (0 to 70) and of the codes that may appear in files and logged data.
constexpr int TAnzEinheit = 71;
constexpr int TAnzEinheitLog = 67;

// Valid range of a unit, in the unit's stored integer form: a value below m_Min is shown as
// m_MinAnz, a value above m_Max as m_MaxAnz; the limits themselves are valid.
struct TEhBereich
{
    int32_t m_Min;
    int32_t m_MinAnz;
    int32_t m_Max;
    int32_t m_MaxAnz;
};

// The unit part that an analog value and an analog entry of a log-file layout begin with. The
// text functions read only this; the range pointer is not owned (it points into the constant
// range table or is null).
struct TMwEinheit
{
    // The pointer first: an analog value's number then fills the padding after the code, which
    // makes the diagram's day arrays (millions of values) a third smaller.
    const TEhBereich* m_pBereich = nullptr;
    TEinheit m_Einheit = ehKeine;
};

// Builds the translated unit and state texts; called once at start-up after the message
// catalog is loaded. Calling it again rebuilds them in the catalog's current language.
void InitLogDataTxt();

// Range record of unit 9, of unit 12, or the shared one of units 67 to 70; null otherwise.
const TEhBereich* GetEhBereich(int eh);

// Store code when it is a valid analog code (0 to 66) or digital code (0, 1, 2, 66) and return
// true; otherwise store the fallback and return false. The log-file reader passes dimlos and
// AusEin as fallbacks.
bool SetEhAnalog(TEinheit& eh, int code, int fallback);
bool SetEhDigital(TEinheit& eh, int code, int fallback);

bool IsEhDigital(int eh);
inline bool IsEhDigital(const TMwEinheit& mw)
{
    return IsEhDigital(mw.m_Einheit);
}
// Unit 43: a duration in seconds, shown as h:mm:ss with state texts on.
bool IsEhDauer(int eh);

// Bytes of an analog value of this unit in a log-file frame (0, 1, 2 or 4). Only codes 0 to
// 66 have a size; any other code asserts and gives 0.
int GetMwDataSize(int eh);

// Number of decimals of a unit (0 for codes outside 0 to 70).
int GetEhDezimalen(int eh);
// The translated unit text without brackets ("°C", "kWh"); empty for units without text and
// for codes outside 0 to 70.
wxString GetEhText(int eh);

// Value texts. style holds wxNumberFormatter's style flags (1 thousands separators, 2 no
// trailing zeros); decimal and thousands separators are those of the current locale.
//
// State text at index of the unit's state list; the index as a number when the unit has no
// list or the index lies outside it.
wxString GetTextZustand(const TMwEinheit& eh, int index);
// The value without unit: "- - -" for unit 0, the state text with useStates for units with a
// state list, else the number with the unit's decimals (out-of-range values replaced first).
wxString GetTextWert(const TMwEinheit& eh, int value, int style, bool useStates);
// GetTextWert plus " " and the unit text; a duration for unit 43 with useStates.
wxString GetTextWertEh(const TMwEinheit& eh, int value, int style, bool useStates);
// Duration of unit 43: "h:mm:ss" from an hour on, "m:ss" from a minute on, else the seconds.
// Other units assert and give an empty text.
wxString GetTextDauerWert(const TMwEinheit& eh, int seconds, int style);
// Unit text matching GetTextDauerWert: h, min or s. Other units assert and give "".
wxString GetTextDauerEh(const TMwEinheit& eh, int seconds);
wxString GetTextDauer(const TMwEinheit& eh, int seconds, int style);
// Digital value: "- - -" for unit 0; with useStates the state word (no/yes for 2,
// closed/open for 66, off/on otherwise); without it "1" or "0".
wxString GetTextDigital(int eh, bool state, bool useStates);
