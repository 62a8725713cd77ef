/*
 * These tests cover the unit-code functions: value text formatting with range substitution,
 * durations, state and digital texts, the code setters, data sizes, range records, decimals and
 * unit texts. Eh builds the TMwEinheit input from a raw code, optionally without its range record.
 * The EinheitTest fixture rebuilds the device texts before each of its tests. The plain TEST cases
 * skip that step and rely instead on a loaded TProgramCatalog or on indexing staying in bounds.
 * Expected strings come from literal tables, with UTF-8 text converted through wxString::FromUTF8.
 */
#include "device/Einheit.h"

#include "ProgramCatalog.h"
#include "support/AssertCatcher.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <climits>
#include <map>
#include <vector>

namespace {

TMwEinheit Eh(int code, bool mitBereich = true)
{
    TMwEinheit eh;
    eh.m_Einheit = static_cast<TEinheit>(code);
    // Codes without a record, such as 0 or 8, get a null pointer even when mitBereich is true. The
    // flag matters only for codes that have one.
    eh.m_pBereich = mitBereich ? GetEhBereich(code) : nullptr;
    return eh;
}

class EinheitTest : public ::testing::Test
{
protected:
    // Rebuilding the texts here means each fixture test sees built text tables, whatever ran
    // before it.
    void SetUp() override { RebuildDeviceTexts(); }
};

struct TWertFall
{
    int code;
    bool mitBereich;
    int value;
    // Passed as the style argument. The cases show 2 dropping trailing zeros, 0 keeping them, and
    // 1 adding thousands separators in the German test.
    int style;
    bool useStates;
    const char* expected;
};

// Values are scaled by the unit's decimals, so code 9 (one decimal) shows 215 as "21.5". Outside
// the range record (-2732..30000) the shown value becomes m_MinAnz or m_MaxAnz scaled the same
// way: -9999 gives "-999.9" and 99999 gives "9999.9". The limit itself is not replaced. Code 7 has
// five decimals, so 123456 gives "1.23456". Code 65 has three, so 31250 gives "31.250", or "31.25"
// with style 2.
TEST_F(EinheitTest, ValueTextsInTheCLocale)
{
    const TWertFall faelle[] = {
        {9, true, 215, 0, false, "21.5"},
        {9, true, -3000, 0, false, "-999.9"}, // below the range: shown value for below
        {9, true, 40000, 0, false, "9999.9"}, // above the range
        {9, true, -2732, 0, false, "-273.2"}, // the limit itself is valid
        {9, true, 30000, 0, false, "3000.0"},
        {9, false, -3000, 0, false, "-300.0"}, // no range record: no substitution
        {12, true, -1, 0, false, "-9999"},
        {12, true, 4001, 0, false, "9999"},
        {13, true, -1, 0, false, "-1"},
        {11, true, 1, 0, true, "Normal"},
        {11, true, 7, 0, true, "7"},
        {11, true, 1, 0, false, "1"},
        {52, true, 9, 0, true, "Störung"},
        {52, true, 12, 0, true, "12"}, // beyond the twelve states
        {53, true, -1, 0, true, "-1"},
        {1, true, 1, 0, true, "Ein"},
        {66, true, 0, 0, true, "Geschlossen"},
        {0, true, 123, 0, true, "- - -"},
        {0, true, 123, 0, false, "- - -"},
        {7, true, 123456, 0, false, "1.23456"},
        {65, true, 31250, 0, false, "31.250"},
        {65, true, 31250, 2, false, "31.25"}, // no trailing zeros
        {14, true, 500, 2, false, "50"},
        {4, true, -42, 0, false, "-42"},
        {99, true, 5, 0, true, "5"},         // unknown code: a plain number
        {68, true, 600, 0, false, "9999.9"}, // memory-only temperature with its range
        {68, true, -501, 0, false, "-999.9"},
    };
    for (const TWertFall& f : faelle)
        EXPECT_EQ(GetTextWert(Eh(f.code, f.mitBereich), f.value, f.style, f.useStates),
                  wxString::FromUTF8(f.expected))
            << "unit " << f.code << " value " << f.value;
}

// GetTextWertEh appends the unit text after a space. For code 43 with state texts, the value is
// shown as a duration: "s" below a minute, "m:ss min" below an hour, and "h:mm:ss h" above that,
// with the sign in front. INT_MIN is 2147483648 s, which is 596523 h 14 min 8 s, so its magnitude
// must be taken without overflow.
TEST_F(EinheitTest, ValueTextsWithUnit)
{
    const TWertFall faelle[] = {
        {9, true, 215, 0, false, "21.5 °C"},
        {35, true, 12345, 0, false, "1234.5 kWh"},
        {12, true, 800, 0, false, "800 W/m²"},
        {25, true, 150, 0, false, "1.50 kΩ"},
        {43, true, 3725, 0, true, "1:02:05 h"},
        {43, true, 125, 0, true, "2:05 min"},
        {43, true, 45, 0, true, "45 s"},
        {43, true, -125, 0, true, "-2:05 min"},
        {43, true, -45, 0, true, "-45 s"},
        {43, true, -3600, 0, true, "-1:00:00 h"},
        {43, true, 60, 0, true, "1:00 min"},
        {43, true, 59, 0, true, "59 s"},
        {43, true, 0, 0, true, "0 s"},
        {43, true, INT_MIN, 0, true, "-596523:14:08 h"},
        {43, true, 3725, 0, false, "3725 s"},
        {44, true, 90, 0, true, "90 min"}, // only unit 43 is a duration
        {1, true, 1, 0, true, "Ein"},      // state units have no unit text
        {0, true, 1, 0, false, "- - -"},
        {4, true, 17, 0, false, "17"},
    };
    for (const TWertFall& f : faelle)
        EXPECT_EQ(GetTextWertEh(Eh(f.code, f.mitBereich), f.value, f.style, f.useStates),
                  wxString::FromUTF8(f.expected))
            << "unit " << f.code << " value " << f.value;
}

// Code 0 always reads "- - -". With state texts off, other codes print 0 or 1. Codes 1, 2 and 66
// have their own pairs of texts, and the code-3 case shows other codes falling back to Aus/Ein.
TEST_F(EinheitTest, DigitalTexts)
{
    struct
    {
        int code;
        bool state;
        bool useStates;
        const char* expected;
    } const faelle[] = {
        {2, true, true, "Ja"},    {2, true, false, "1"},      {2, false, true, "Nein"},
        {0, true, true, "- - -"}, {0, false, false, "- - -"}, {1, false, true, "Aus"},
        {1, true, true, "Ein"},   {66, true, true, "Offen"},  {66, false, false, "0"},
        {3, true, true, "Ein"}, // any other code reads as off/on
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GetTextDigital(f.code, f.state, f.useStates), wxString::FromUTF8(f.expected))
            << "unit " << f.code;
}

// The two parts split what GetTextWertEh joins. A negative value still takes "h" when its size is
// over an hour. For other codes both functions assert and return an empty string, and the "x"
// start values prove that the result was overwritten.
TEST_F(EinheitTest, DurationPartsAssertForOtherUnits)
{
    EXPECT_EQ(GetTextDauerWert(Eh(43), 3725, 0), "1:02:05");
    EXPECT_EQ(GetTextDauerEh(Eh(43), -3725), "h");
    wxString wert = "x";
    wxString eh = "x";
    EXPECT_WX_ASSERT(wert = GetTextDauerWert(Eh(44), 3725, 0));
    EXPECT_WX_ASSERT(eh = GetTextDauerEh(Eh(42), 3725));
    EXPECT_EQ(wert, "");
    EXPECT_EQ(eh, "");
}

// On success the setter stores the code. On refusal it stores its third argument rather than
// leaving Temp01. The sampled cases put the analog limit between 66 and 67. Digital accepts only
// 0, 1, 2 and 66 among them. IsEhDigital excludes 0 even though SetEhDigital accepts it.
TEST_F(EinheitTest, UnitCodeSetters)
{
    struct
    {
        int code;
        bool analogOk;
        bool digitalOk;
    } const faelle[] = {
        {0, true, true},    {1, true, true},    {2, true, true},         {3, true, false},
        {43, true, false},  {66, true, true},   {67, false, false},      {70, false, false},
        {-1, false, false}, {71, false, false}, {INT_MAX, false, false},
    };
    for (const auto& f : faelle) {
        TEinheit eh = Temp01;
        EXPECT_EQ(SetEhAnalog(eh, f.code, dimlos), f.analogOk) << f.code;
        EXPECT_EQ(eh, f.analogOk ? f.code : dimlos) << f.code;
        eh = Temp01;
        EXPECT_EQ(SetEhDigital(eh, f.code, AusEin), f.digitalOk) << f.code;
        EXPECT_EQ(eh, f.digitalOk ? f.code : AusEin) << f.code;
        EXPECT_EQ(IsEhDigital(f.code), f.digitalOk && f.code != 0) << f.code;
    }
    EXPECT_TRUE(IsEhDauer(43));
    EXPECT_FALSE(IsEhDauer(42));
}

TEST_F(EinheitTest, DataSizesAndRanges)
{
    const int groessen[TAnzEinheitLog] = {0, 1, 1, 1, 4, 4, 4, 4, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4,
                                          2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 4, 4, 4, 4,
                                          4, 4, 4, 4, 4, 4, 1, 1, 2, 4, 4, 4, 4, 4, 4, 4, 2, 4, 4, 4, 1};
    for (int code = 0; code < TAnzEinheitLog; ++code)
        EXPECT_EQ(GetMwDataSize(code), groessen[code]) << code;
    // Codes past the size table, negative codes included, must assert and give 0; -5 proves the
    // assignment happened.
    for (int code : {67, 70, -1, 1000}) {
        int size = -5;
        EXPECT_WX_ASSERT(size = GetMwDataSize(code));
        EXPECT_EQ(size, 0) << code;
    }

    // The record stores both the valid limits and the shown replacements. With one decimal, the
    // replacements become the "-999.9" and "9999.9" seen in the value texts.
    const TEhBereich* temp = GetEhBereich(9);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_Min, -2732);
    EXPECT_EQ(temp->m_MinAnz, -9999);
    EXPECT_EQ(temp->m_Max, 30000);
    EXPECT_EQ(temp->m_MaxAnz, 99999);
    const TEhBereich* strahlung = GetEhBereich(12);
    ASSERT_NE(strahlung, nullptr);
    EXPECT_EQ(strahlung->m_Max, 4000);
    EXPECT_EQ(strahlung->m_MaxAnz, 9999);
    // Code 67 has no data size but does have a range record, and codes 68 to 70 share that same
    // record rather than having copies of it.
    const TEhBereich* modus = GetEhBereich(67);
    ASSERT_NE(modus, nullptr);
    EXPECT_EQ(modus->m_Min, -500);
    EXPECT_EQ(modus->m_Max, 500);
    for (int code = 68; code <= 70; ++code)
        EXPECT_EQ(GetEhBereich(code), modus) << code;
    for (int code : {0, 8, 10, 13, 66, 71, -1})
        EXPECT_EQ(GetEhBereich(code), nullptr) << code;
}

// Codes outside the table, 71 and -3, give 0 decimals instead of asserting.
TEST_F(EinheitTest, DecimalsOfTheTable)
{
    struct
    {
        int code;
        int dez;
    } const faelle[] = {{0, 0},  {4, 0},  {5, 1},  {6, 2},  {7, 5},  {9, 1},  {17, 2}, {34, 2}, {35, 1},
                        {36, 0}, {43, 0}, {50, 2}, {61, 2}, {62, 0}, {65, 3}, {70, 1}, {71, 0}, {-3, 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(GetEhDezimalen(f.code), f.dez) << f.code;
}

// Each row holds six codes, and its trailing comment names the first one. The last row holds codes
// 66 to 70. Codes 67 to 70 have texts and decimals here even though GetMwDataSize refuses them.
TEST_F(EinheitTest, UnitTextsAndDecimalsOfEveryCode)
{
    struct
    {
        const char* text;
        int dez;
    } const tabelle[TAnzEinheit] = {
        {"", 0},     {"", 0},     {"", 0},      {"", 0},       {"", 0},      {"", 1},       // 0
        {"", 2},     {"", 5},     {"K", 1},     {"°C", 1},     {"°C", 1},    {"", 0},       // 6
        {"W/m²", 0}, {"%", 0},    {"%", 1},     {"ppm", 0},    {"g/m³", 1},  {"bar", 2},    // 12
        {"mbar", 1}, {"Pa", 0},   {"°", 1},     {"V", 1},      {"V", 2},     {"A", 1},      // 18
        {"mA", 1},   {"kΩ", 2},   {"l/min", 0}, {"l/h", 0},    {"l/d", 0},   {"m³/min", 0}, // 24
        {"m³/h", 0}, {"m³/d", 0}, {"kW", 2},    {"kW", 1},     {"kWh", 2},   {"kWh", 1},    // 30
        {"MWh", 0},  {"km/h", 0}, {"m/s", 0},   {"mm/min", 1}, {"mm/h", 1},  {"mm/d", 1},   // 36
        {"s", 1},    {"s", 0},    {"min", 0},   {"h", 0},      {"d", 0},     {"Imp", 0},    // 42
        {"l", 0},    {"m³", 0},   {"€", 2},     {"$", 2},      {"", 0},      {"", 0},       // 48
        {"Hz", 2},   {"W", 0},    {"mm", 1},    {"cm", 1},     {"m", 1},     {"g", 1},      // 54
        {"kg", 1},   {"t", 2},    {"K", 0},     {"lx", 1},     {"Bq/m³", 0}, {"ct/kWh", 3}, // 60
        {"", 0},     {"°C", 1},   {"°C", 1},    {"°C", 1},     {"°C", 1},                   // 66
    };
    for (int code = 0; code < TAnzEinheit; ++code) {
        EXPECT_EQ(GetEhText(code), wxString::FromUTF8(tabelle[code].text)) << code;
        EXPECT_EQ(GetEhDezimalen(code), tabelle[code].dez) << code;
    }
}

// Codes with a state list map index i to the i-th text. The first index past the end prints as a
// number, so code 52 with twelve states shows 12 as "12". Codes without a list print 0 and 1 as
// digits.
TEST_F(EinheitTest, StateListsOfEveryCode)
{
    const std::vector<const char*> ausEin = {"Aus", "Ein"};
    const std::vector<const char*> betriebsart = {"Zeit/Auto", "Normal", "Abgesenkt", "Standby"};
    const std::vector<const char*> status = {"Nicht aktiv", "Normal",        "Abgesenkt", "Standby",
                                             "Frostschutz", "Ext. Raumsoll", "Urlaub",    "Feiertag",
                                             "Party",       "Störung",       "Wartung",   "Ext. VL.Soll"};
    const std::vector<const char*> quelle = {
        "Sonderbetrieb", "Fensterkontakt", "Extern", "Kalender", "Intern", "RQZ", "Ext. Raumsoll"};
    const std::map<int, std::vector<const char*>> listen = {
        {1, ausEin},  {2, {"Nein", "Ja"}}, {11, betriebsart},
        {52, status}, {53, quelle},        {66, {"Geschlossen", "Offen"}},
    };
    for (int code = 0; code < TAnzEinheit; ++code) {
        const auto it = listen.find(code);
        if (it == listen.end()) {
            // No state list: even with state texts on, the value is a number.
            EXPECT_EQ(GetTextZustand(Eh(code), 0), "0") << code;
            EXPECT_EQ(GetTextZustand(Eh(code), 1), "1") << code;
            continue;
        }
        const std::vector<const char*>& texte = it->second;
        for (size_t i = 0; i < texte.size(); ++i)
            EXPECT_EQ(GetTextZustand(Eh(code), static_cast<int>(i)), wxString::FromUTF8(texte[i]))
                << code << " " << i;
        EXPECT_EQ(GetTextZustand(Eh(code), static_cast<int>(texte.size())),
                  wxString::Format("%d", int(texte.size())))
            << code;
    }
}

// The test sets the C library locale and a wxLocale before formatting. Comma is the decimal
// separator, and style 1 adds dot grouping to the hours of a duration too, giving "1.234:00:05 h".
// Style 0 leaves the hours ungrouped.
TEST_F(EinheitTest, GermanLocaleSeparators)
{
    TScopedLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.IsOk());
    wxLocale loc(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT);
    EXPECT_EQ(GetTextWert(Eh(9), 215, 0, false), "21,5");
    EXPECT_EQ(GetTextWertEh(Eh(35), 1234567, 1, false), "123.456,7 kWh");
    EXPECT_EQ(GetTextWertEh(Eh(43), 1234 * 3600 + 5, 1, true), "1.234:00:05 h");
    EXPECT_EQ(GetTextWertEh(Eh(43), 1234 * 3600 + 5, 0, true), "1234:00:05 h");
}

TEST(EinheitTexte, EmptyBeforeStartUpBuildsThem)
{
    // Other tests build the tables; this one only checks that reading a unit text never
    // indexes outside them, whatever the order.
    EXPECT_EQ(GetEhText(-1), "");
    EXPECT_EQ(GetEhText(71), "");
    // Code 0 has an empty text in the table as well, so it reads "" whether or not the tables were
    // built.
    EXPECT_EQ(GetEhText(0), "");
}

// With the English catalog, unit and state texts are translated; code 47 reads "pulses" where the
// German table has "Imp". The duration format is unchanged.
TEST(EinheitTexte, EnglishCatalog)
{
    TProgramCatalog en("en");
    ASSERT_TRUE(en.IsOk());
    struct
    {
        int code;
        int value;
        bool useStates;
        const char* expected;
    } const faelle[] = {
        {9, 215, false, "21.5 °C"},
        {47, 12, false, "12 pulses"},
        {1, 1, true, "On"},
        {2, 0, true, "No"},
        {11, 2, true, "Reduced"},
        {52, 9, true, "Fault"},
        {52, 11, true, "Ext. flow setpoint"},
        {53, 1, true, "Window contact"},
        {43, 3725, true, "1:02:05 h"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GetTextWertEh(Eh(f.code), f.value, 0, f.useStates), wxString::FromUTF8(f.expected))
            << "unit " << f.code;
    EXPECT_EQ(GetTextDigital(66, true, true), "Open");
    EXPECT_EQ(GetTextDigital(2, true, true), "Yes");
}

// With the German catalog loaded explicitly, the texts match the literals of the tables above.
TEST(EinheitTexte, GermanCatalog)
{
    TProgramCatalog de("de");
    ASSERT_TRUE(de.IsOk());
    EXPECT_EQ(GetEhText(47), "Imp");
    EXPECT_EQ(GetEhText(25), wxString::FromUTF8("kΩ"));
    EXPECT_EQ(GetTextZustand(Eh(52), 4), "Frostschutz");
    EXPECT_EQ(GetTextZustand(Eh(53), 6), "Ext. Raumsoll");
    EXPECT_EQ(GetTextDigital(66, false, true), "Geschlossen");
}

} // namespace
