#pragma once
// Measured values in memory: one analog value, one digital value, the values of one device and
// the values of all devices at one time point; and the 38 scales of the measured-value diagram.
//
// Logged values (as a logger or a log file delivers them) may carry unit 10, a temperature with
// a mode number in bits 9 and 10. Before a value is shown it is copied through TMwAnalog::Set,
// which splits it into one of the memory-only units 67 to 70.

#include "device/Einheit.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// One analog value: unit part (code and range record) and the value in the unit's smallest
// step. The default is unit 0 ("no value"), no range, value 0.
struct TMwAnalog : TMwEinheit
{
    int32_t m_Wert = 0;

    // Copies a logged value; unit 10 becomes 67 + mode with the value's low nine bits as a
    // signed number and the range of the new unit. Any other unit is copied unchanged.
    void Set(const TMwAnalog& logged);
    // Unit and range of like, the given value.
    void Init(const TMwAnalog& like, int value);
    // Unit code when 0 to 66, else dimlos; the range pointer is left as it is.
    void SetEhWert(int code, int value);

    // The value without / with its unit text (style: 1 thousands separators, 2 no trailing
    // zeros). Unit 0 gives "- - -".
    wxString GetTxt(int style, bool useStates) const;
    wxString GetTxtEh(int style, bool useStates) const;
};

static_assert(sizeof(TMwAnalog) <= 2 * sizeof(void*), "an analog value takes the unit's padding");

// One digital value: unit 0 none, 1 off/on, 2 no/yes, 66 closed/open; and its state.
struct TMwDigital
{
    TEinheit m_Einheit = ehKeine;
    bool m_bZustand = false;

    void Set(const TMwDigital& logged);
    void Init(const TMwDigital& like, bool state);
    // Unit code when 0, 1, 2 or 66, else AusEin.
    void SetEhWert(int code, bool state);
    // "- - -" for unit 0; the state word with useStates, else "1" or "0".
    wxString GetTxt(bool useStates) const;
};

// The values of one device, in the device's value order.
//
// Copy construction converts: the copy has the same counts and its entries are copied through
// TMwAnalog::Set, so a copy is ready for display. Moving and assignment keep every value
// unchanged (containers may move sets around without converting them).
struct TDevMessw
{
    std::vector<TMwAnalog> m_Analog;
    std::vector<TMwDigital> m_Digital;

    TDevMessw() = default;
    // anzAna default analog and anzDig default digital values; a negative count gives none.
    TDevMessw(int anzAna, int anzDig);
    TDevMessw(const TDevMessw& logMw);
    TDevMessw(TDevMessw&&) noexcept = default;
    TDevMessw& operator=(const TDevMessw&) = default;
    TDevMessw& operator=(TDevMessw&&) noexcept = default;

    int AnzAnalog() const { return static_cast<int>(m_Analog.size()); }
    int AnzDigital() const { return static_cast<int>(m_Digital.size()); }

    // Copies every value of a set of the same device through TMwAnalog::Set / TMwDigital::Set.
    // Differing counts assert; then only the entries both sets hold are copied.
    void Set(const TDevMessw& logMw);
    // The same counts, and every value with the same unit code and the same number or state:
    // what a day file keeps of a record.
    bool SameValues(const TDevMessw& other) const;
};

// The values of all devices at one time point, one TDevMessw per device in setup order.
// Copying copies each device's set through its converting copy constructor, so a copied point
// is a displayable one; keep logged points that go to a file by reference or move them.
struct TZpMessw
{
    std::vector<TDevMessw> m_DevMessw;

    int AnzDev() const { return static_cast<int>(m_DevMessw.size()); }
    // Whether the point has that device and the device a value of that index.
    bool IsValidAnalog(int iDev, int iMw) const;
    bool IsValidDigital(int iDev, int iMw) const;
    // The same devices with the same values (TDevMessw::SameValues).
    bool SameValues(const TZpMessw& other) const;
};

// Scales of the measured-value diagram: 0 "Standard" (the unit's own factor), 1 to 37 fixed
// ratios from 100.000 : 1 down to 1 : 10.000.000.
constexpr int TAnzSkal = 38;

// The translated scale names, index = scale; empty until InitSkalTxt has run.
extern wxArrayString g_SkalTxt;

// index 0 to 37: skal = index, true. Otherwise skal = 0 (Standard), false.
bool SetSkalIdx(int& skal, unsigned index);
// The factor by which the diagram multiplies m_Wert: the scale's factor (the unit's standard
// factor for scale 0) divided by 10^decimals of the unit. A scale outside 0 to 37 or a unit
// outside 0 to 70 asserts and gives 0.
double GetSkalFaktor(const int& skal, const TMwAnalog& mw);
// Builds the 38 scale names in the current language and locale; called once at start-up after
// the message catalog is loaded. A second call rebuilds them.
void InitSkalTxt();
