// What a read-out keeps of the logger for the next one, and how the next one uses it: the
// stored records told by their step counter and memory address, and new records placed after
// the stored newest one. Without windows or loggers.
#include "readout/ReadOutFilter.h"

#include "ReadOutTestUtil.h"
#include "device/LoggerData.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

namespace {

TAuslesestand Stand(int zaehler, int adresse, const TDatumUhrzeit& zeitp, bool bGeloescht = false)
{
    TAuslesestand s;
    s.m_bValid = true;
    s.m_Zaehler = zaehler;
    s.m_Adresse = adresse;
    s.m_Zeitp = zeitp;
    s.m_bGeloescht = bGeloescht;
    return s;
}

class AuslesestandTest : public CTempDirTest
{
};

// The record survives a store and load with milliseconds and marks; anything else in its place
// is no record, and the next read-out decides by the times.
TEST_F(AuslesestandTest, StoredAndLoadedOrInvalid)
{
    TAuslesestand s = Stand(0xFFFFFE, 0x7FFF0, TDatumUhrzeit(5, 3, 2024, 23, 59, 59, 987), true);
    s.m_ZaehlerAb = 7;
    s.m_AdresseAb = 16;
    ASSERT_TRUE(s.Store(m_Dirs.Data() + "/LogX"));
    TAuslesestand back;
    back.Load(m_Dirs.Data() + "/LogX");
    ASSERT_TRUE(back.m_bValid);
    EXPECT_EQ(back.m_Zaehler, 0xFFFFFE);
    EXPECT_EQ(back.m_Adresse, 0x7FFF0);
    EXPECT_EQ(back.m_ZaehlerAb, 7);
    EXPECT_EQ(back.m_AdresseAb, 16);
    EXPECT_EQ(back.m_Zeitp, s.m_Zeitp);
    EXPECT_TRUE(back.m_bGeloescht);
    // The day files keep whole seconds.
    EXPECT_TRUE(back.Describes(TDatumUhrzeit(5, 3, 2024, 23, 59, 59, 0)));
    EXPECT_FALSE(back.Describes(TDatumUhrzeit(5, 3, 2024, 23, 59, 58, 0)));
    EXPECT_FALSE(back.Describes(TDatumUhrzeit(6, 3, 2024, 23, 59, 59, 0)));

    const std::string good = ReadFileBytes(TAuslesestand::GetPath(m_Dirs.Data() + "/LogX"));
    auto replace = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t pos = text.find(from);
        EXPECT_NE(pos, std::string::npos) << from;
        return pos == std::string::npos ? text : text.replace(pos, from.size(), to);
    };
    const struct
    {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"cut", good.substr(0, good.size() / 2)},
        {"newer format", replace("format=\"1\"", "format=\"2\"")},
        {"counter beyond 24 bits", replace("Zaehler=\"16777214\"", "Zaehler=\"16777216\"")},
        {"no such time", replace("23:59:59.987", "24:00:00.000")},
        {"date with more", replace("2024-03-05", "2024-03-05x")},
        {"no address", replace("Adresse=\"524272\"", "Adr=\"524272\"")},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(WriteFileBytes(TAuslesestand::GetPath(m_Dirs.Data() + "/LogX"), d.bytes));
        back.m_bValid = true;
        back.Load(m_Dirs.Data() + "/LogX");
        EXPECT_FALSE(back.m_bValid);
    }
    back.Load(m_Dirs.Data() + "/missing");
    EXPECT_FALSE(back.m_bValid);
}

// The records up to the one that carries the stand's counter and address with the stored
// values are stored; the others are not, whatever their values and times.
TEST(SkipStoredTest, TheLoggersMarksTell)
{
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK110, 0, 0));
    struct TRec
    {
        int zaehler;
        int adresse;
        int wert;
    };
    const TDatumUhrzeit t = Zp(5, 3, 2024, 12, 0);
    const struct
    {
        const char* name;
        std::vector<TRec> records;
        TAuslesestand stand;
        int storedWert;
        int expected;  // SkipStored's result
        int davor;     // records before the stored run never stored
    } cases[] = {
        {"in the middle", {{10, 0, 1}, {11, 16, 2}, {12, 32, 3}}, Stand(11, 16, t), 2, 2, 0},
        {"first in memory", {{11, 16, 2}, {12, 32, 3}}, Stand(11, 16, t), 2, 1, 0},
        {"newest: nothing new", {{10, 0, 1}, {11, 16, 2}}, Stand(11, 16, t), 2, 2, 0},
        {"same counter and values elsewhere after a restart", {{11, 0, 2}, {12, 16, 3}, {11, 32, 2}},
         Stand(11, 32, t), 2, 3, 0},
        {"the slot holds another record now", {{11, 16, 5}}, Stand(11, 16, t), 2, 0, 0},
        {"memory emptied and refilled", {{40, 0, 2}, {41, 16, 2}}, Stand(11, 16, t), 2, 0, 0},
        {"the logger was cleared since", {{10, 0, 1}, {11, 16, 2}}, Stand(11, 16, t, true), 2, 0, 0},
        {"no marks (logged files)", {{10, 0, 1}, {11, 16, 2}}, Stand(-1, -1, t), 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoggedData data;
        for (const TRec& r : c.records) {
            AddStamped(data, devs, {TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0)}, r.wert);
            data.m_ZpPtrArr.back()->m_RelZeitstempel = r.zaehler;
            data.m_ZpPtrArr.back()->m_LoggerAdr = r.adresse;
        }
        TLoggedData storedData;
        AddStamped(storedData, devs, {t}, c.storedWert);
        TReadOutFilter filter(t);
        int davor = -1;
        EXPECT_EQ(filter.SkipStored(data, c.stand, storedData.m_ZpPtrArr[0]->m_ZpMessw, &davor), c.expected);
        EXPECT_EQ(davor, c.davor);
        for (size_t k = 0; k < c.records.size(); ++k)
            EXPECT_EQ(data.m_ZpPtrArr[k]->m_bSkip, static_cast<int>(k) < c.expected) << k;
        EXPECT_EQ(filter.m_AnzStored, c.expected);
        EXPECT_EQ(filter.m_AnzOld + filter.m_AnzInvalid, 0);
    }

    // Records the logger keeps before a run of stored ones were never stored: they stay to be placed.
    TLoggedData data;
    for (int k = 0; k < 4; ++k) {
        AddStamped(data, devs, {TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0)}, k);
        data.m_ZpPtrArr.back()->m_RelZeitstempel = 900 + k;
        data.m_ZpPtrArr.back()->m_LoggerAdr = 16 * k;
    }
    data.m_ZpPtrArr[2]->m_RelZeitstempel = 50; // the counter started again
    data.m_ZpPtrArr[3]->m_RelZeitstempel = 51;
    TAuslesestand stand = Stand(51, 48, t);
    stand.m_ZaehlerAb = 50;
    stand.m_AdresseAb = 32;
    TLoggedData storedData;
    AddStamped(storedData, devs, {t}, 3);
    TReadOutFilter filter(t);
    int davor = -1;
    EXPECT_EQ(filter.SkipStored(data, stand, storedData.m_ZpPtrArr[0]->m_ZpMessw, &davor), 4);
    EXPECT_EQ(davor, 2);
    EXPECT_FALSE(data.m_ZpPtrArr[1]->m_bSkip);
    EXPECT_TRUE(data.m_ZpPtrArr[2]->m_bSkip);
    EXPECT_EQ(filter.m_AnzStored, 2);
}

// New records keep the times worked out for them unless the first would not come after the
// stored newest point; then they follow it by their steps (one step where the counters cannot
// tell).
TEST(FollowStoredTest, NewRecordsComeAfterTheStoredNewest)
{
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK110, 0, 0));
    const TDatumUhrzeit ts(5, 3, 2024, 12, 0, 0, 400); // the stored newest, counter 100
    auto at = [](int sek, int ms) { return TDatumUhrzeit(5, 3, 2024, 12, 0, sek, ms); };
    const struct
    {
        const char* name;
        int standZaehler;
        std::vector<std::pair<int, TDatumUhrzeit>> records; // counter, worked-out time
        std::vector<TDatumUhrzeit> expected;
    } cases[] = {
        {"after it: unchanged", 100, {{101, at(9, 900)}, {102, at(19, 900)}}, {at(9, 900), at(19, 900)}},
        {"at it: one step after", 100, {{101, at(0, 400)}, {102, at(10, 400)}}, {at(10, 400), at(20, 400)}},
        {"after it in its second, which the day files keep: one step after", 100, {{101, at(0, 900)}},
         {at(10, 400)}},
        {"before it by its steps", 100, {{102, at(0, 0)}, {103, at(10, 0)}}, {at(20, 400), at(30, 400)}},
        {"the counter started again: one step", 100, {{3, at(0, 100)}}, {at(10, 400)}},
        {"no counter of the stand: one step", -1, {{101, at(0, 100)}}, {at(10, 400)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoggedData data;
        for (const auto& [zaehler, zeitp] : c.records) {
            AddStamped(data, devs, {zeitp});
            data.m_ZpPtrArr.back()->m_RelZeitstempel = zaehler;
        }
        TReadOutFilter filter(ts);
        filter.FollowStored(data, 0, Stand(c.standZaehler, c.standZaehler < 0 ? -1 : 16, ts), 10000);
        std::vector<TDatumUhrzeit> times;
        for (const auto& zp : data.m_ZpPtrArr)
            times.push_back(zp->m_Zeitstempel);
        EXPECT_EQ(times, c.expected);
    }
}

} // namespace
