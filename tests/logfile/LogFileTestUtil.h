#pragma once
// Helpers for the log-file tests: values of a time point from short literals and the bytes of a
// file header and of the example and test layouts (Hex comes from support/TestUtil.h).

#include "device/LoggerData.h"
#include "device/Messwerte.h"
#include "support/TestUtil.h"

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

// Layout L1: one device of unknown type, one analog value of unit 4 (4 bytes); L2: the same with
// unit 13 (2 bytes). H1 and H2 are their layout records, tag included.
inline TZpMessw L1(int v)
{
    return MakeValues({{{{4, v}}, {}}});
}
inline TZpMessw L2(int v)
{
    return MakeValues({{{{13, v}}, {}}});
}
inline std::string H1()
{
    return "H<<<<" + Hex("01 FF FF 01 04 04 00") + ">>>>";
}
inline std::string H2()
{
    return "H<<<<" + Hex("01 FF FF 01 0D 02 00") + ">>>>";
}
