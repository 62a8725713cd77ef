#pragma once
// Helpers for the log-file tests: values of a time point from short literals, and bytes
// from hex text.

#include "device/LoggerData.h"
#include "device/Messwerte.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct TTestDev
{
    std::vector<std::pair<int, int>> ana;  // {unit, value}
    std::vector<std::pair<int, bool>> dig; // {unit, state}
};

inline TZpMessw MakeValues(std::initializer_list<TTestDev> devs)
{
    TZpMessw zp;
    for (const TTestDev& d : devs) {
        TDevMessw mw;
        for (const auto& a : d.ana) {
            TMwAnalog v;
            v.m_Einheit = static_cast<TEinheit>(a.first);
            v.m_pBereich = GetEhBereich(a.first);
            v.m_Wert = a.second;
            mw.m_Analog.push_back(v);
        }
        for (const auto& g : d.dig) {
            TMwDigital v;
            v.m_Einheit = static_cast<TEinheit>(g.first);
            v.m_bZustand = g.second;
            mw.m_Digital.push_back(v);
        }
        zp.m_DevMessw.push_back(std::move(mw));
    }
    return zp;
}

// Device infos with these type codes and the value counts of the values.
inline TLoggedInfo MakeInfo(std::initializer_list<int> typen)
{
    TLoggedInfo info;
    for (int t : typen) {
        TLoggedDevInfo dev;
        dev.m_DevTyp = t;
        info.push_back(dev);
    }
    return info;
}

// "48 3C 3C" -> the bytes; blanks are ignored.
inline std::string Hex(const char* text)
{
    std::string out;
    int nibble = -1;
    for (const char* p = text; *p; ++p) {
        int v;
        if (*p >= '0' && *p <= '9')
            v = *p - '0';
        else if (*p >= 'A' && *p <= 'F')
            v = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'f')
            v = *p - 'a' + 10;
        else
            continue;
        if (nibble < 0)
            nibble = v;
        else {
            out.push_back(static_cast<char>(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

inline std::string FileHeaderBytes(int version = 1)
{
    std::string s = "QK_TORVEL_LOG_FILE";
    s.push_back(static_cast<char>(version & 0xFF));
    s.push_back(static_cast<char>(version >> 8));
    return s;
}

// The example device: type 0x90, analog units 9 (2 bytes) and 35 (4 bytes), three digital
// values of unit 1.
inline TZpMessw ExampleValues(int a0 = -12, int a1 = 123456, bool d0 = true, bool d1 = false, bool d2 = true)
{
    return MakeValues({{{{9, a0}, {35, a1}}, {{1, d0}, {1, d1}, {1, d2}}}});
}
inline const std::string& ExampleLayoutRecord()
{
    static const std::string s = "H<<<<" + Hex("01 90 00 02 09 02 23 04 03 01 01 01") + ">>>>";
    return s;
}
