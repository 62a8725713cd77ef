/*
 * Checks the measured-value types of the device model: single analog and digital values, the
 * per-device sets, the per-time-point collection and the scale table. Copying a set or collection
 * is expected to run each analog value through Set, which turns a logged unit 10 value into a
 * displayable unit 67 to 70. Moving and copy assignment keep the logged form. Text checks rebuild
 * the translated tables first, so their results depend on the catalog or locale active at that
 * moment.
 */
#include "device/Messwerte.h"

#include "ProgramCatalog.h"
#include "support/AssertCatcher.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <map>
#include <vector>

namespace {

// Builds an analog value in its logged form: the unit code, the range GetEhBereich returns for
// that code and the raw number, with no conversion.
TMwAnalog Analog(int code, int wert)
{
    TMwAnalog mw;
    mw.m_Einheit = static_cast<TEinheit>(code);
    mw.m_pBereich = GetEhBereich(code);
    mw.m_Wert = wert;
    return mw;
}

TEST(TMwAnalog, SetSplitsTheModeTemperature)
{
    // The cases expect Set to read bits 9 and 10 of a unit 10 value as a mode added to 67, and the
    // low nine bits as the value. For example, 0x0235 has mode 1, so it gives unit 68 and value
    // 0x35 = 53. A negative value keeps its sign, so the low nine bits minus 512 are taken: 0x1CE
    // = 462, and 462 − 512 = −50.
    struct
    {
        int wert;
        int einheit;
        int ergebnis;
    } const faelle[] = {
        {0x0235, 68, 53},
        {0x06FF, 70, 255},
        {0x0000, 67, 0},
        {0x01FF, 67, 511},
        {0x0435, 69, 53},
        {0x7A35, 67 + 1, 53},                    // bits 11 and above are dropped
        {-512 + 0x1CE, 67 + 3, -50},             // 0xFFFFFFCE: mode bits 3, low bits 0x1CE
        {static_cast<int>(0xFFFFF9CE), 67, -50}, // negative, mode bits 0
        {-1, 70, -1},
    };
    for (const auto& f : faelle) {
        TMwAnalog mw;
        mw.Set(Analog(10, f.wert));
        EXPECT_EQ(mw.m_Einheit, f.einheit) << std::hex << f.wert;
        EXPECT_EQ(mw.m_Wert, f.ergebnis) << std::hex << f.wert;
        // Whatever the mode bits, the range is always the one of unit 67, not of the resulting
        // unit.
        EXPECT_EQ(mw.m_pBereich, GetEhBereich(67)) << std::hex << f.wert;
    }
}

TEST(TMwAnalog, SetCopiesOtherUnitsUnchanged)
{
    // Unit 9 is not split, so bits that would be mode bits for unit 10 pass through unchanged.
    TMwAnalog logged = Analog(9, 0x0635);
    TMwAnalog mw;
    mw.Set(logged);
    EXPECT_EQ(mw.m_Einheit, 9);
    EXPECT_EQ(mw.m_Wert, 0x0635);
    EXPECT_EQ(mw.m_pBereich, GetEhBereich(9));

    logged.m_pBereich = nullptr; // a layout without a range keeps none
    mw.Set(logged);
    EXPECT_EQ(mw.m_pBereich, nullptr);
}

TEST(TMwAnalog, DefaultsInitAndSetEhWert)
{
    // The texts come from tables built at run time; rebuilding here keeps the expected German
    // strings apart from whatever an earlier test loaded.
    RebuildDeviceTexts();
    const TMwAnalog leer;
    EXPECT_EQ(leer.m_Einheit, 0);
    EXPECT_EQ(leer.m_pBereich, nullptr);
    EXPECT_EQ(leer.m_Wert, 0);
    // A value with unit 0 shows the placeholder in every format tried.
    EXPECT_EQ(leer.GetTxt(0, false), "- - -");
    EXPECT_EQ(leer.GetTxtEh(1, true), "- - -");
    EXPECT_EQ(TMwDigital().GetTxt(true), "- - -");

    TMwAnalog mw;
    // Init takes unit and range from the given value, while the second argument supplies the
    // number behind the text checked below.
    mw.Init(Analog(12, 5), 4500);
    EXPECT_EQ(mw.m_Einheit, 12);
    EXPECT_EQ(mw.m_pBereich, GetEhBereich(12));
    EXPECT_EQ(mw.GetTxtEh(0, true), wxString::FromUTF8("9999 W/m²"));

    // In these cases SetEhWert keeps codes below 67 but replaces 67 and above, and negative codes,
    // with 4. It sets the number and leaves the range pointer as it was.
    struct
    {
        int code;
        int einheit;
    } const faelle[] = {{70, 4}, {-1, 4}, {67, 4}, {66, 66}, {0, 0}, {35, 35}};
    for (const auto& f : faelle) {
        TMwAnalog a = Analog(9, 1);
        a.SetEhWert(f.code, 77);
        EXPECT_EQ(a.m_Einheit, f.einheit) << f.code;
        EXPECT_EQ(a.m_Wert, 77);
        EXPECT_EQ(a.m_pBereich, GetEhBereich(9)) << "the range pointer stays";
    }
    // Unit 35 shows one decimal, so the raw 12345 reads as 1234.5; only GetTxtEh adds the unit
    // name.
    EXPECT_EQ(Analog(35, 12345).GetTxtEh(0, true), "1234.5 kWh");
    EXPECT_EQ(Analog(35, 12345).GetTxt(0, true), "1234.5");
}

TEST(TMwDigital, SetEhWertInitAndTexts)
{
    RebuildDeviceTexts();
    // For a digital value, codes 0, 1, 2 and 66 are kept; the other listed codes, 3, 67 and −5,
    // fall back to 1.
    struct
    {
        int code;
        int einheit;
    } const faelle[] = {{3, 1}, {0, 0}, {1, 1}, {2, 2}, {66, 66}, {67, 1}, {-5, 1}};
    for (const auto& f : faelle) {
        TMwDigital d;
        d.SetEhWert(f.code, true);
        EXPECT_EQ(d.m_Einheit, f.einheit) << f.code;
        EXPECT_TRUE(d.m_bZustand);
    }
    TMwDigital ja;
    ja.SetEhWert(2, true);
    TMwDigital nein;
    // Init copies the unit of ja but takes the state from its second argument, so nein reads as
    // the unit 2 text for false.
    nein.Init(ja, false);
    EXPECT_EQ(nein.m_Einheit, 2);
    EXPECT_EQ(nein.GetTxt(true), "Nein");
    EXPECT_EQ(ja.GetTxt(true), "Ja");
    EXPECT_EQ(ja.GetTxt(false), "1");
    TMwDigital kopie;
    kopie.Set(ja);
    EXPECT_EQ(kopie.m_Einheit, 2);
    EXPECT_TRUE(kopie.m_bZustand);
}

TEST(TDevMessw, CountsCopyAndMove)
{
    // Counts give that many default entries: unit 0 and state false.
    const TDevMessw leer(3, 2);
    EXPECT_EQ(leer.AnzAnalog(), 3);
    EXPECT_EQ(leer.AnzDigital(), 2);
    EXPECT_EQ(leer.m_Analog[2].m_Einheit, 0);
    EXPECT_FALSE(leer.m_Digital[1].m_bZustand);
    // Negative counts give empty sets rather than failing.
    const TDevMessw negativ(-4, -1);
    EXPECT_EQ(negativ.AnzAnalog(), 0);
    EXPECT_EQ(negativ.AnzDigital(), 0);

    TDevMessw logged(2, 1);
    logged.m_Analog[0] = Analog(10, 0x0235);
    logged.m_Analog[1] = Analog(9, 215);
    logged.m_Digital[0].SetEhWert(66, true);

    const TDevMessw kopie(logged); // copying makes a displayable set
    // The unit 10 entry went through Set, so 0x0235 became unit 68 and value 53; the unit 9 and
    // digital entries are unchanged.
    EXPECT_EQ(kopie.m_Analog[0].m_Einheit, 68);
    EXPECT_EQ(kopie.m_Analog[0].m_Wert, 53);
    EXPECT_EQ(kopie.m_Analog[1].m_Einheit, 9);
    EXPECT_EQ(kopie.m_Digital[0].m_Einheit, 66);
    EXPECT_TRUE(kopie.m_Digital[0].m_bZustand);

    // Containers move and assign logged sets without converting them.
    std::vector<TDevMessw> viele;
    for (int i = 0; i < 50; ++i)
        viele.push_back(logged);
    for (const TDevMessw& d : viele)
        ASSERT_EQ(d.m_Analog[0].m_Einheit, 68); // push_back copies
    // Each moved-in set is expected to keep unit 10 even after the vector has grown, so its
    // elements must be moved rather than passed through the converting copy constructor.
    std::vector<TDevMessw> bewegt;
    for (int i = 0; i < 50; ++i) {
        TDevMessw d(2, 1);
        d.m_Analog[0] = Analog(10, 0x0235);
        bewegt.push_back(std::move(d));
    }
    for (const TDevMessw& d : bewegt)
        ASSERT_EQ(d.m_Analog[0].m_Einheit, 10);
    TDevMessw zugewiesen;
    // Copy assignment, unlike the copy constructor, keeps the logged unit 10.
    zugewiesen = logged;
    EXPECT_EQ(zugewiesen.m_Analog[0].m_Einheit, 10);
}

TEST(TDevMessw, SetWithDifferentCountsCopiesOnlyCommonEntries)
{
    TDevMessw logged(3, 1);
    for (int i = 0; i < 3; ++i)
        logged.m_Analog[i] = Analog(4, i + 10);
    logged.m_Digital[0].SetEhWert(1, true);

    // When the counts differ, Set raises a wx assertion, keeps the target's own sizes, copies only
    // the entries both sets share and leaves the rest at defaults. Here klein takes analog 0 and 1
    // and digital 0, while gross takes analog 0 to 2.
    TDevMessw klein(2, 3);
    EXPECT_WX_ASSERT(klein.Set(logged));
    EXPECT_EQ(klein.AnzAnalog(), 2);
    EXPECT_EQ(klein.m_Analog[1].m_Wert, 11);
    EXPECT_EQ(klein.AnzDigital(), 3);
    EXPECT_TRUE(klein.m_Digital[0].m_bZustand);
    EXPECT_EQ(klein.m_Digital[2].m_Einheit, 0);

    TDevMessw gross(5, 0);
    EXPECT_WX_ASSERT(gross.Set(logged));
    EXPECT_EQ(gross.m_Analog[2].m_Wert, 12);
    EXPECT_EQ(gross.m_Analog[4].m_Einheit, 0);
}

TEST(TDevMessw, SetNamesTheCountThatDiffers)
{
    const TDevMessw logged(3, 1);
    // Each differing count raises its own assertion, whose message is the failed condition;
    // matching counts raise none.
    struct
    {
        int anzAna;
        int anzDig;
        std::vector<wxString> meldungen;
    } const faelle[] = {
        {3, 1, {}},
        {2, 1, {"logMw.AnzAnalog() == m_Analog.size()"}},
        {3, 0, {"logMw.AnzDigital() == m_Digital.size()"}},
        {4, 2, {"logMw.AnzAnalog() == m_Analog.size()", "logMw.AnzDigital() == m_Digital.size()"}},
    };
    for (const auto& f : faelle) {
        TDevMessw mw(f.anzAna, f.anzDig);
        // The catcher collects the assertions raised while it exists, one scope per case.
        TAssertCatcher catcher;
        mw.Set(logged);
        EXPECT_EQ(catcher.Messages(), f.meldungen) << f.anzAna << "/" << f.anzDig;
    }
}

TEST(TZpMessw, ValidIndices)
{
    TZpMessw zp;
    // Device 0 has three analog values and no digital ones, device 1 two digital and no analog. An
    // index is valid only when it is not negative and lies below that device's own count.
    zp.m_DevMessw.emplace_back(3, 0);
    zp.m_DevMessw.emplace_back(0, 2);
    EXPECT_EQ(zp.AnzDev(), 2);
    struct
    {
        int dev;
        int mw;
        bool analog;
        bool digital;
    } const faelle[] = {
        {0, 0, true, false},  {0, 2, true, false},  {0, 3, false, false},  {1, 1, false, true},
        {1, 2, false, false}, {2, 0, false, false}, {-1, 0, false, false}, {0, -1, false, false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(zp.IsValidAnalog(f.dev, f.mw), f.analog) << f.dev << "/" << f.mw;
        EXPECT_EQ(zp.IsValidDigital(f.dev, f.mw), f.digital) << f.dev << "/" << f.mw;
    }
    const TZpMessw kopie(zp);
    EXPECT_EQ(kopie.AnzDev(), 2);
}

TEST(TZpMessw, CopyConvertsMoveKeeps)
{
    TZpMessw logged;
    logged.m_DevMessw.emplace_back(1, 0);
    logged.m_DevMessw[0].m_Analog[0] = Analog(10, 0x0435);
    // Copying converts analog values as TDevMessw does: 0x0435 has mode 2, so it becomes unit 69
    // and value 53. Moving leaves them raw.
    const TZpMessw kopie(logged);
    EXPECT_EQ(kopie.m_DevMessw[0].m_Analog[0].m_Einheit, 69);
    EXPECT_EQ(kopie.m_DevMessw[0].m_Analog[0].m_Wert, 53);
    const TZpMessw bewegt(std::move(logged));
    EXPECT_EQ(bewegt.m_DevMessw[0].m_Analog[0].m_Einheit, 10);
    EXPECT_EQ(bewegt.m_DevMessw[0].m_Analog[0].m_Wert, 0x0435);
}

TEST(Skalen, SetSkalIdx)
{
    // Indices 0 to 37 are stored and accepted. Any other index returns false and sets the scale to
    // 0, not the old 5.
    struct
    {
        unsigned index;
        bool ok;
        int skal;
    } const faelle[] = {
        {0, true, 0}, {16, true, 16}, {37, true, 37}, {38, false, 0}, {static_cast<unsigned>(-1), false, 0}};
    for (const auto& f : faelle) {
        int skal = 5;
        EXPECT_EQ(SetSkalIdx(skal, f.index), f.ok) << f.index;
        EXPECT_EQ(skal, f.skal) << f.index;
    }
}

TEST(Skalen, GetSkalFaktor)
{
    // Scale 0 gives the unit's own factor. Any other scale gives the ratio in its name divided by
    // ten per decimal of the unit: scale 19 is 1 : 10, and unit 9 has one decimal, so 0.1 × 0.1 =
    // 0.01.
    struct
    {
        int skal;
        int einheit;
        double faktor;
    } const faelle[] = {
        {0, 0, 0},      {0, 7, 0.01},  {0, 6, 1},    {0, 9, 0.1},    {16, 9, 0.1},   {19, 9, 0.01},
        {1, 4, 100000}, {37, 4, 1e-7}, {0, 12, 0.1}, {0, 62, 0.01},  {0, 55, 0.001}, {0, 61, 0.1},
        {0, 52, 10},    {0, 70, 0.1},  {0, 43, 1},   {0, 65, 0.001}, {0, 39, 1},     {25, 35, 0.0001},
    };
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(GetSkalFaktor(f.skal, Analog(f.einheit, 0)), f.faktor)
            << "scale " << f.skal << " unit " << f.einheit;
    EXPECT_DOUBLE_EQ(GetSkalFaktor(19, Analog(9, 235)) * 235, 2.35);

    double faktor = 1;
    // An out-of-range scale, or unit code 71, asserts and yields 0; faktor is preset to 1 so that
    // a real assignment is visible.
    EXPECT_WX_ASSERT(faktor = GetSkalFaktor(38, Analog(9, 0)));
    EXPECT_EQ(faktor, 0);
    EXPECT_WX_ASSERT(faktor = GetSkalFaktor(-1, Analog(9, 0)));
    EXPECT_EQ(faktor, 0);
    faktor = 1;
    EXPECT_WX_ASSERT(faktor = GetSkalFaktor(0, Analog(71, 0)));
    EXPECT_EQ(faktor, 0);
}

TEST(Skalen, StandardFactorOfEveryUnit)
{
    // Scale 0 uses the unit's own factor; every code not listed has 1.
    const std::map<int, double> abweichend = {
        {0, 0},    {6, 100},  {7, 1000}, {11, 10},  {17, 10},  {21, 10},   {22, 10},    {23, 10},
        {24, 10},  {39, 10},  {52, 10},  {53, 10},  {61, 10},  {12, 0.1},  {15, 0.1},   {18, 0.1},
        {26, 0.1}, {27, 0.1}, {28, 0.1}, {63, 0.1}, {64, 0.1}, {62, 0.01}, {55, 0.001},
    };
    for (int code = 0; code < TAnzEinheit; ++code) {
        const auto it = abweichend.find(code);
        const double standard = it == abweichend.end() ? 1.0 : it->second;
        // GetSkalFaktor already divides by ten per decimal place, so the loop multiplies that
        // back: unit 9's 0.1 times 10 gives its standard 1.
        double teiler = 1.0;
        for (int i = 0; i < GetEhDezimalen(code); ++i)
            teiler *= 10.0;
        EXPECT_DOUBLE_EQ(GetSkalFaktor(0, Analog(code, 0)) * teiler, standard) << "unit " << code;
    }
}

TEST(Skalen, NamesInGerman)
{
    // The names are built under a German C locale and wxLocale, on which the dot-grouped thousands
    // in the expected strings rest. The test stops if that locale is missing.
    TScopedLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.IsOk());
    wxLocale loc(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT);
    InitSkalTxt();
    ASSERT_EQ(g_SkalTxt.GetCount(), 38u);
    const char* const erwartet[TAnzSkal] = {
        "Standard",      "100.000 : 1",   "50.000 : 1",  "20.000 : 1",  "10.000 : 1",    "5.000 : 1",
        "2.000 : 1",     "1.000 : 1",     "500 : 1",     "200 : 1",     "100 : 1",       "50 : 1",
        "20 : 1",        "10 : 1",        "5 : 1",       "2 : 1",       "1 : 1",         "1 : 2",
        "1 : 5",         "1 : 10",        "1 : 20",      "1 : 50",      "1 : 100",       "1 : 200",
        "1 : 500",       "1 : 1.000",     "1 : 2.000",   "1 : 5.000",   "1 : 10.000",    "1 : 20.000",
        "1 : 50.000",    "1 : 100.000",   "1 : 200.000", "1 : 500.000", "1 : 1.000.000", "1 : 2.000.000",
        "1 : 5.000.000", "1 : 10.000.000"};
    for (int i = 0; i < TAnzSkal; ++i)
        EXPECT_EQ(g_SkalTxt[i], erwartet[i]) << i;
    InitSkalTxt(); // a second build replaces the names
    EXPECT_EQ(g_SkalTxt.GetCount(), 38u);
}

TEST(Skalen, NamesThroughTheEnglishCatalog)
{
    // Creating the catalog rebuilds the tables, so the scale names read in English at once; its
    // destructor rebuilds them in German again.
    TProgramCatalog en("en");
    ASSERT_TRUE(en.IsOk());
    ASSERT_EQ(g_SkalTxt.GetCount(), 38u);
    EXPECT_EQ(g_SkalTxt[0], "Default");
    EXPECT_EQ(g_SkalTxt[16], "1 : 1");
}

} // namespace
