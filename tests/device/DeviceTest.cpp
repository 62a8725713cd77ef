// The 21 device types: factory, counts, sizes, limits, standard names and counter flags.

#include "device/Device.h"

#include "ProgramCatalog.h"
#include "app/ByteArray.h"
#include "device/Messwerte.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using DevPtr = std::unique_ptr<CDevice>;

// Hands the result of CDevice::Create to a unique_ptr, so each loop pass deletes its device when
// the pointer goes out of scope. A null result stays null, and the tests check for that before
// they dereference it.
DevPtr Make(int code)
{
    return DevPtr(CDevice::Create(code));
}

// One expected row per first-generation type. Each row holds the factory code, the type name, the
// fixed analog and digital counts, the three sizes compared with GetLoggerMesswSize,
// GetLoggerFrameSize and GetLogMesswSize, the record type, three feature flags, and the value
// limits.
struct TTypRow
{
    int code;
    const char* name;
    int anzAna;
    int anzDig;
    int messwSize; // value part of the frame
    // Equals messwSize plus six when rtc is set, as the first test checks. For example, MK300
    // gives 55 + 6 = 61 and MK160 gives 28 + 0 = 28.
    int frameSize;
    int recordSize;
    int recordTyp;
    bool rtc;
    bool can;
    bool loggerBez;
    int min;
    int max;
};

// Eleven rows; together with the ten in kSecondGen they make the 21 codes that the null test
// counts. Rows with record type 0 share record size 14 and limits -500..3000, except MK140, whose
// maximum is 2500. Rows with record type 1 use 55 and -900..4000.
const TTypRow kFirstGen[] = {
    {48, "MK105", 3, 1, 7, 7, 14, 0, false, false, false, -500, 3000},
    {16, "MK110", 4, 2, 9, 9, 14, 0, false, false, false, -500, 3000},
    {32, "MK120", 6, 4, 13, 13, 14, 0, false, false, false, -500, 3000},
    {96, "MK130", 6, 5, 13, 13, 14, 0, false, false, false, -500, 3000},
    {80, "MK140", 5, 0, 13, 13, 14, 0, false, false, false, -500, 2500},
    {64, "MK150", 6, 4, 13, 13, 14, 0, false, false, false, -500, 3000},
    {128, "MK300", 24, 13, 55, 61, 55, 1, true, true, true, -900, 4000},
    {144, "MK210", 24, 3, 53, 59, 55, 1, true, false, false, -900, 4000},
    {112, "MK160", 13, 1, 28, 28, 55, 1, false, false, false, -900, 4000},
    {132, "MK410", 15, 0, 55, 61, 55, 1, true, true, false, -900, 4000},
    {133, "MK420", 18, 16, 55, 61, 55, 1, true, true, false, -900, 4000},
};

// Second-generation rows carry only code and name, because every property the tests check is the
// same for all of them.
struct TQ5Row
{
    int code;
    const char* name;
};

// Code 144 lies inside this range but belongs to kFirstGen. The set of 21 codes holds only while
// no code appears in both tables.
const TQ5Row kSecondGen[] = {
    {135, "PT510"}, {136, "PT520"}, {137, "PT530"}, {139, "PT540"}, {140, "PT550"},
    {141, "PT560"}, {142, "PT590"}, {143, "PT570"}, {145, "PT580"}, {146, "PT600"},
};

// Each first-generation type built from its code must report every column of its row. SCOPED_TRACE
// adds the type name to any failure message. ASSERT_NE ends the whole test before a null device
// would be dereferenced.
TEST(CDeviceTest, FirstGenerationTypesAnswerTheirTable)
{
    for (const TTypRow& r : kFirstGen) {
        SCOPED_TRACE(r.name);
        DevPtr dev = Make(r.code);
        ASSERT_NE(dev, nullptr);
        EXPECT_EQ(dev->GetDevTyp(), r.code);
        EXPECT_EQ(dev->GetTypBez(), r.name);
        EXPECT_TRUE(dev->HasAnzMesswFix());
        EXPECT_EQ(dev->GetAnzAnalog(), r.anzAna);
        EXPECT_EQ(dev->GetAnzDigital(), r.anzDig);
        EXPECT_EQ(dev->GetLoggerMesswSize(), r.messwSize);
        EXPECT_EQ(dev->GetLoggerFrameSize(), r.frameSize);
        EXPECT_EQ(dev->GetLogMesswSize(), r.recordSize);
        EXPECT_EQ(dev->GetLogRecordTyp(), r.recordTyp);
        EXPECT_EQ(dev->HasDevRTC(), r.rtc);
        EXPECT_EQ(dev->IsCanDev(), r.can);
        EXPECT_EQ(dev->HasLoggerBez(), r.loggerBez);
        EXPECT_EQ(dev->GetMinMesswert(), r.min);
        EXPECT_EQ(dev->GetMaxMesswert(), r.max);
        // A frame with a clock is the value part plus the six clock bytes.
        EXPECT_EQ(dev->GetLoggerFrameSize(), dev->GetLoggerMesswSize() + (r.rtc ? 6 : 0));
    }
}

// Second-generation types start without fixed counts, so both counts read 0 until set. Their
// record type is -1 and their limits are -2732..16000. Sizes and the clock flag are not checked
// for them.
TEST(CDeviceTest, SecondGenerationTypesStartWithoutValues)
{
    for (const TQ5Row& r : kSecondGen) {
        SCOPED_TRACE(r.name);
        DevPtr dev = Make(r.code);
        ASSERT_NE(dev, nullptr);
        EXPECT_EQ(dev->GetDevTyp(), r.code);
        EXPECT_EQ(dev->GetTypBez(), r.name);
        EXPECT_FALSE(dev->HasAnzMesswFix());
        EXPECT_EQ(dev->GetAnzAnalog(), 0);
        EXPECT_EQ(dev->GetAnzDigital(), 0);
        EXPECT_FALSE(dev->IsCanDev());
        EXPECT_TRUE(dev->HasLoggerBez());
        EXPECT_EQ(dev->GetLogRecordTyp(), -1);
        EXPECT_EQ(dev->GetMinMesswert(), -2732);
        EXPECT_EQ(dev->GetMaxMesswert(), 16000);
    }
}

TEST(CDeviceTest, EveryCodeOutsideTheTableGivesNull)
{
    std::set<int> known;
    for (const TTypRow& r : kFirstGen)
        known.insert(r.code);
    for (const TQ5Row& r : kSecondGen)
        known.insert(r.code);
    // A duplicate code in either table would shrink the set below 21, so this guards both tables
    // before the scan trusts them.
    ASSERT_EQ(known.size(), 21u);
    // Every other code from -1 through 256 must raise an assertion and still return null.
    for (int code = -1; code <= 256; ++code) {
        if (known.count(code))
            continue;
        SCOPED_TRACE(code);
        CDevice* dev = nullptr;
        // The assignment sits inside the macro so the value returned past the assertion can be
        // checked on the next line.
        EXPECT_WX_ASSERT(dev = CDevice::Create(code));
        EXPECT_EQ(dev, nullptr);
    }
}

// First-generation clones must keep their type and fixed counts. Second-generation clones must
// copy counts that were set on the original. Changing the original afterwards must not reach the
// clone.
TEST(CDeviceTest, CloneKeepsTheClassAndTheSecondGenerationCounts)
{
    for (const TTypRow& r : kFirstGen) {
        // The temporary from Make deletes the original at the end of this statement, so only the
        // clone survives.
        DevPtr clone(Make(r.code)->Clone());
        EXPECT_EQ(clone->GetDevTyp(), r.code);
        EXPECT_EQ(clone->GetAnzAnalog(), r.anzAna);
    }
    for (const TQ5Row& r : kSecondGen) {
        DevPtr dev = Make(r.code);
        dev->SetAnzAnalog(20);
        dev->SetAnzDigital(7);
        DevPtr clone(dev->Clone());
        EXPECT_EQ(clone->GetDevTyp(), r.code);
        EXPECT_EQ(clone->GetAnzAnalog(), 20);
        EXPECT_EQ(clone->GetAnzDigital(), 7);
        dev->SetAnzAnalog(1); // the clone is independent
        EXPECT_EQ(clone->GetAnzAnalog(), 20);
    }
}

// For each fixed-count type, both setters must assert, which gives exactly two caught assertions.
// Only the first message text is compared. The counts must be unchanged afterwards.
TEST(CDeviceTest, FixedCountsRefuseTheSetters)
{
    for (const TTypRow& r : kFirstGen) {
        SCOPED_TRACE(r.name);
        DevPtr dev = Make(r.code);
        {
            TAssertCatcher catcher;
            dev->SetAnzAnalog(10);
            dev->SetAnzDigital(10);
            ASSERT_EQ(catcher.Count(), 2);
            EXPECT_EQ(catcher.Messages()[0],
                      wxString::FromUTF8("Nicht möglich, da Gerät mit fixer Anzahl von Messwerten."));
        }
        EXPECT_EQ(dev->GetAnzAnalog(), r.anzAna);
        EXPECT_EQ(dev->GetAnzDigital(), r.anzDig);
    }
}

// Code 146 stores whatever the setters get, including -1, without a range check or an assertion.
TEST(CDeviceTest, SecondGenerationSettersStoreAnyValue)
{
    DevPtr dev = Make(146);
    dev->SetAnzAnalog(30);
    EXPECT_EQ(dev->GetAnzAnalog(), 30);
    dev->SetAnzAnalog(-1);
    EXPECT_EQ(dev->GetAnzAnalog(), -1);
    dev->SetAnzDigital(64);
    EXPECT_EQ(dev->GetAnzDigital(), 64);
}

TEST(CDeviceTest, TypesWithoutClockRefuseToReadIt)
{
    // 61 bytes is the largest frame size in kFirstGen, so the buffer is long enough for every type
    // read here.
    TByteArray frame(61);
    // Filling the frame with 7 makes the bytes non-zero, so a zero result cannot come from reading
    // zeros.
    for (int i = 0; i < frame.m_Size; ++i)
        frame[i] = 7;
    for (const TTypRow& r : kFirstGen) {
        if (r.rtc)
            continue;
        SCOPED_TRACE(r.name);
        // t starts with non-zero fields, so the zeros checked afterwards prove that the asserting
        // call still returned a cleared time.
        TDatumUhrzeit t(1, 1, 2000, 1, 1, 1, 1);
        EXPECT_WX_ASSERT(t = Make(r.code)->GetDevRtcZeit(frame));
        EXPECT_EQ(t.m_Datum.m_Tag, 0);
        EXPECT_EQ(t.m_Datum.m_Monat, 0);
        EXPECT_EQ(t.m_Datum.m_Jahr, 0);
        EXPECT_EQ(t.m_Zeit.GetMs(), 0);
    }
}

// ---- standard names ----------------------------------------------------------------------

struct TBezRow
{
    int code;
    bool analog;
    int index;
    bool kurz;
    int logMode;
    const char* expected; // "???" also expects an assertion
};

// kurz selects the short or long name, and logMode is passed as the third argument. Indexes are
// zero-based and names one-based, so index 7 gives "S8". On MK300, analog index 3 reads "Sensor 4"
// in mode 0, "Analog 4" in mode 1, and fails in mode 2.
const TBezRow kBez[] = {
    // Simple controllers: any index, even beyond the count.
    {48, true, 0, true, 0, "S1"},
    {48, true, 7, true, 0, "S8"},
    {16, true, 3, false, 0, "Sensor 4"},
    {96, false, 4, false, 0, "Ausgang 5"},
    {64, false, 0, true, 1, "A1"},
    // Heat meter: fixed names without numbers, no digital values.
    {80, true, 0, true, 0, "TV"},
    {80, true, 1, false, 0, "Rücklauftemperatur"},
    {80, true, 2, false, 0, "Volumenstrom"},
    {80, true, 3, true, 0, "kW"},
    {80, true, 4, false, 0, "Energie"},
    {80, true, 5, true, 0, "???"},
    {80, false, 0, true, 0, "???"},
    // MK300: sensors by logging mode, speed steps of outputs 1, 2, 6, 7, two meters.
    {128, true, 3, false, 0, "Sensor 4"},
    {128, true, 3, false, 1, "Analog 4"},
    {128, true, 3, false, 2, "???"},
    {128, true, 15, true, 1, "Ana16"},
    {128, true, 16, true, 0, "Drz1"},
    {128, true, 17, true, 0, "Drz2"},
    {128, true, 18, false, 0, "Drehz.A6"},
    {128, true, 19, true, 1, "Drz7"},
    {128, true, 20, true, 0, "kW1"},
    {128, true, 21, false, 0, "Energie 1"},
    {128, true, 22, false, 0, "Leistung 2"},
    {128, true, 23, true, 0, "kWh2"},
    {128, true, 24, true, 0, "???"},
    {128, true, -1, true, 0, "???"},
    {128, false, 12, false, 0, "Ausgang 13"},
    {128, false, 12, true, 1, "Dig13"},
    {128, false, 0, true, 2, "???"},
    // MK210.
    {144, true, 5, true, 0, "S6"},
    {144, true, 6, true, 0, "Ext1"},
    {144, true, 14, false, 0, "Ext.DL 9"},
    {144, true, 15, false, 0, "Drehz.A1"},
    {144, true, 16, true, 0, "Ana.A1"},
    {144, true, 17, false, 0, "Analogausgang 2"},
    {144, true, 18, true, 0, "kW1"},
    {144, true, 19, true, 0, "kWh1"},
    {144, true, 22, false, 0, "Leistung 3"},
    {144, true, 23, false, 0, "Energie 3"},
    {144, true, 24, false, 0, "???"},
    {144, false, 2, true, 0, "A3"},
    // MK160.
    {112, true, 2, true, 0, "S3"},
    {112, true, 3, true, 0, "Ext1"},
    {112, true, 8, false, 0, "Ext.DL 6"},
    {112, true, 9, true, 0, "Drz1"},
    {112, true, 10, true, 0, "Ana.A"},
    {112, true, 10, false, 0, "Analogausgang"},
    {112, true, 11, false, 0, "Leistung"},
    {112, true, 12, true, 0, "kWh"},
    {112, true, 13, true, 0, "???"},
    {112, false, 0, false, 0, "Ausgang 1"},
    // MK410 and MK420.
    {132, true, 8, true, 0, "Ana9"},
    {132, true, 9, true, 0, "kW1"},
    {132, true, 10, false, 0, "Energie 1"},
    {132, true, 13, false, 0, "Leistung 3"},
    {132, true, 14, true, 0, "kWh3"},
    {132, true, 15, true, 0, "???"},
    {132, false, 0, true, 0, "???"},
    {133, true, 11, false, 0, "Analog 12"},
    {133, true, 12, true, 0, "kW1"},
    {133, true, 17, false, 0, "Energie 3"},
    {133, true, 18, false, 0, "???"},
    {133, false, 15, false, 0, "Digital 16"},
    {133, false, 0, true, 1, "Dig1"},
};

// Each row builds its device, calls the analog or digital name lookup, and compares the result
// with the expected text. The trace shows type, kind, index, kurz and mode.
TEST(CDeviceTest, StandardNamesFollowTheTypeTables)
{
    for (const TBezRow& r : kBez) {
        DevPtr dev = Make(r.code);
        SCOPED_TRACE(wxString::Format("%s %s %d %d %d", dev->GetTypBez(), r.analog ? "ana" : "dig", r.index,
                                      r.kurz, r.logMode)
                         .ToStdString());
        const wxString expected = wxString::FromUTF8(r.expected);
        TAssertCatcher catcher;
        const wxString got = r.analog ? dev->GetStdBezAna(r.index, r.kurz, r.logMode)
                                      : dev->GetStdBezDig(r.index, r.kurz, r.logMode);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(catcher.Count() > 0, expected == "???");
    }
}

// With the English catalog loaded, the same lookups return translated names, for example "Speed
// O6" where kBez expects "Drehz.A6". ASSERT_TRUE stops the test if the catalog cannot be loaded.
TEST(CDeviceTest, StandardNamesComeThroughTheCatalog)
{
    TProgramCatalog en("en");
    ASSERT_TRUE(en.IsOk());
    EXPECT_EQ(Make(128)->GetStdBezAna(18, false, 0), "Speed O6");
    EXPECT_EQ(Make(128)->GetStdBezDig(2, true, 0), "O3");
    EXPECT_EQ(Make(80)->GetStdBezAna(1, false, 0), "Return temperature");
    EXPECT_EQ(Make(112)->GetStdBezAna(10, true, 0), "An.O");
    EXPECT_EQ(Make(142)->GetStdBezAna(14, false, 0), "External 9");
    EXPECT_EQ(Make(135)->GetStdBezDig(0, false, 0), "Digital 1");
    // The type names are not translated.
    EXPECT_EQ(Make(128)->GetTypBez(), "MK300");
}

// For logging modes 0 and 1, the long names of all analog and digital values go into a set. Its
// size matches the total count only if no two names coincide.
TEST(CDeviceTest, EveryValueOfAFirstGenerationTypeHasAName)
{
    for (const TTypRow& r : kFirstGen) {
        DevPtr dev = Make(r.code);
        for (int mode = 0; mode <= 1; ++mode) {
            std::set<wxString> names;
            for (int i = 0; i < r.anzAna; ++i)
                names.insert(dev->GetStdBezAna(i, false, mode));
            for (int i = 0; i < r.anzDig; ++i)
                names.insert(dev->GetStdBezDig(i, false, mode));
            // Every value gets a name of its own, so the lists stay distinguishable.
            EXPECT_EQ(static_cast<int>(names.size()), r.anzAna + r.anzDig) << r.name;
        }
    }
}

// ---- counters ----------------------------------------------------------------------------

struct TZaehlerRow
{
    int code;
    std::vector<int> zaehler; // counter indices (both flags)
};

// For each row, the listed indexes must be energy values and not momentary values, and every other
// index the reverse. Codes 142 and 146 are the only second-generation types listed. The remaining
// second-generation codes behave differently and are tested separately.
TEST(CDeviceTest, CounterValuesAreExactlyThoseOfTheTable)
{
    const TZaehlerRow rows[] = {
        {48, {}},
        {16, {}},
        {32, {}},
        {96, {}},
        {64, {}},
        {80, {4}},
        {112, {12}},
        {128, {21, 23}},
        {144, {19, 21, 23}},
        {132, {10, 12, 14}},
        {133, {13, 15, 17}},
        {142, {18, 20, 22}},
        {146, {18, 20, 22}},
    };
    for (const TZaehlerRow& r : rows) {
        DevPtr dev = Make(r.code);
        SCOPED_TRACE(dev->GetTypBez().ToStdString());
        // Types without fixed counts start at 0 values, so 64 indexes are scanned for them
        // instead.
        const int anz = dev->HasAnzMesswFix() ? dev->GetAnzAnalog() : 64;
        for (int i = 0; i < anz; ++i) {
            const bool zaehler = std::find(r.zaehler.begin(), r.zaehler.end(), i) != r.zaehler.end();
            EXPECT_EQ(dev->IsMomentanwert(i), !zaehler) << i;
            EXPECT_EQ(dev->IsEnergiewert(i, 0), zaehler) << i;
        }
    }
}

// In logging mode 1, MK300 also treats analog indexes 0..15 as energy values, while IsMomentanwert
// ignores the mode. Index 5, for example, is false in mode 0 but true in mode 1.
TEST(CDeviceTest, MK300CountsItsAnalogInputsOnTheCanBus)
{
    DevPtr dev = Make(128);
    for (int i = 0; i < 24; ++i) {
        const bool zaehler = i == 21 || i == 23;
        EXPECT_EQ(dev->IsEnergiewert(i, 1), zaehler || i <= 15) << i;
        EXPECT_EQ(dev->IsMomentanwert(i), !zaehler) << i;
    }
    // Other types ignore the logging mode.
    EXPECT_FALSE(Make(133)->IsEnergiewert(5, 1));
    // MK420 keeps index 13 as a counter in both modes, and index 5 stays false in mode 1.
    EXPECT_TRUE(Make(133)->IsEnergiewert(13, 1));
}

TEST(CDeviceTest, GenericSecondGenerationValuesAreAllCounters)
{
    // Every second-generation code except 142 and 146 is checked here. Each reports both flags
    // true for any sampled index and in either mode.
    for (int code : {135, 136, 137, 139, 140, 141, 143, 145}) {
        DevPtr dev = Make(code);
        for (int i : {0, 3, 18, 63}) {
            EXPECT_TRUE(dev->IsEnergiewert(i, 0)) << code << " " << i;
            EXPECT_TRUE(dev->IsEnergiewert(i, 1)) << code << " " << i;
            EXPECT_TRUE(dev->IsMomentanwert(i)) << code << " " << i;
        }
    }
}

} // namespace
