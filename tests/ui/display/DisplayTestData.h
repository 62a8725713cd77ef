#pragma once
// Current-value answers of two controllers and the texts the current-values page must show for
// them; shared by the tests of the page's requests and of the page itself.

#include "device/Einheit.h"
#include "device/Messwerte.h"

#include <cstdint>
#include <vector>

// A controller MK105 frame: S1 30.0 °C, S2 -10.0 °C, S3 below range, output A1 on.
inline const std::vector<uint8_t> kMK105 = {0x2C, 0x01, 0x9C, 0xFF, 0x00, 0x80, 0x20};
// A controller MK110 frame: S1 to S4 20.0, 21.0, 22.0, 23.0 °C, outputs A1 off, A2 on.
inline const std::vector<uint8_t> kMK110 = {0xC8, 0x00, 0xD2, 0x00, 0xDC, 0x00, 0xE6, 0x00, 0x40};

// The text of a temperature in tenths of a degree, with its unit.
inline wxString Temp(int zehntel)
{
    TMwAnalog a;
    a.m_Einheit = Temp01;
    a.m_pBereich = GetEhBereich(Temp01);
    a.m_Wert = zehntel;
    return a.GetTxtEh(1, true);
}

// The state text of an output.
inline wxString DigTxt(bool on)
{
    TMwDigital d;
    d.m_Einheit = AusEin;
    d.m_bZustand = on;
    return d.GetTxt(true);
}
