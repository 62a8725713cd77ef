// Which records a read-out brings are stored already and where the new ones go: the one rule,
// without windows or loggers. Each table row is a logger memory, the day files' newest points
// and the record of the last read-out as a user's PCs, power cuts and killed runs leave them.
#include "readout/ReadOutStored.h"

#include "ReadOutTestUtil.h"
#include "device/LoggerData.h"

#include <gtest/gtest.h>

namespace {

constexpr int kUnit = 10000;

// One record in memory: counter, address, value (the first analog value carries it).
struct TRec
{
    int zaehler;
    int adresse;
    int wert;
};

class ReadOutStoredTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK110, 0, 0)); }

    TZpMessw Messw(int wert) const
    {
        TLoggedData d;
        AddStamped(d, m_Devs, {Zp(1, 1, 2024, 0, 0)}, wert);
        return d.m_ZpPtrArr[0]->m_ZpMessw;
    }
    void Fill(TLoggedData& data, const std::vector<TRec>& recs) const
    {
        for (const TRec& r : recs) {
            AddStamped(data, m_Devs, {TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0)}, r.wert);
            data.m_ZpPtrArr.back()->m_RelZeitstempel = r.zaehler;
            data.m_ZpPtrArr.back()->m_LoggerAdr = r.adresse;
        }
    }
    // Day-file points: (time, value), oldest first.
    std::vector<TStoredZeitp> Points(const std::vector<std::pair<TDatumUhrzeit, int>>& pts) const
    {
        std::vector<TStoredZeitp> out;
        for (const auto& [t, w] : pts)
            out.push_back(TStoredZeitp{t, Messw(w)});
        return out;
    }
    static std::vector<bool> Skips(const TLoggedData& data)
    {
        std::vector<bool> out;
        for (const auto& zp : data.m_ZpPtrArr)
            out.push_back(zp->m_bSkip);
        return out;
    }

    CDevList m_Devs;
};

const TDatumUhrzeit kT = Zp(5, 3, 2024, 12, 0);
TDatumUhrzeit GanzeSekundeOf(TDatumUhrzeit t)
{
    t.m_Zeit.m_MSek = 0;
    return t;
}
TDatumUhrzeit Plus(const TDatumUhrzeit& t, int64_t ms)
{
    return t.PlusMs(ms);
}

// Which records count as stored before any is placed in time: the marks of the stand where they
// belong to this memory, the points written after a stand that fell behind, nothing else.
TEST_F(ReadOutStoredTest, WhatIsStoredBeforeThePlacing)
{
    const TDatumUhrzeit t1 = Plus(kT, 10000), t2 = Plus(kT, 20000);
    const struct
    {
        const char* name;
        std::vector<TRec> records;
        TAuslesestand stand;
        std::vector<std::pair<TDatumUhrzeit, int>> dayFiles; // newest points, oldest first
        int counterNow;
        TDatumUhrzeit rdOut;
        int anzStored; // records 0 .. anzStored-1 stored
        bool bGenau;   // and every later one is new
    } cases[] = {
        {"marks in the middle",
         {{10, 0, 1}, {11, 16, 2}, {12, 32, 3}},
         Stand(11, 16, kT),
         {{kT, 2}},
         13,
         Plus(kT, 20000),
         2,
         true},
        {"marks first in memory",
         {{11, 16, 2}, {12, 32, 3}},
         Stand(11, 16, kT),
         {{kT, 2}},
         13,
         Plus(kT, 20000),
         1,
         true},
        {"marks on the newest: nothing new",
         {{10, 0, 1}, {11, 16, 2}},
         Stand(11, 16, kT),
         {{kT, 2}},
         12,
         Plus(kT, 10000),
         2,
         true},
        {"same counter and values at another address after a restart",
         {{11, 0, 2}, {12, 16, 3}, {11, 32, 2}},
         Stand(11, 32, kT),
         {{kT, 2}},
         12,
         Plus(kT, 10000),
         3,
         true},
        {"the slot holds another record now",
         {{11, 16, 5}},
         Stand(11, 16, kT),
         {{kT, 2}},
         12,
         Plus(kT, 10000),
         0,
         true},
        {"memory emptied and refilled",
         {{40, 0, 2}, {41, 16, 2}},
         Stand(11, 16, kT),
         {{kT, 2}},
         42,
         Plus(kT, 310000),
         0,
         true},
        {"cleared since",
         {{10, 0, 1}, {11, 16, 2}},
         Stand(11, 16, kT, true),
         {{kT, 2}},
         12,
         Plus(kT, 10000),
         0,
         true},
        {"records left before the stored run are stored or never storable",
         {{900, 0, 0}, {901, 16, 1}, {50, 32, 2}, {51, 48, 3}},
         Stand(51, 48, kT),
         {{kT, 3}},
         52,
         Plus(kT, 10000),
         4,
         true},
        // After a power cut and an outside clear the counter came round to the same marks at the
        // same place, 5000 steps (14 h) later: no stored record.
        {"a recurrence of the marks far later by this run's clock",
         {{4998, 0, 7}, {4999, 16, 7}, {5000, 32, 7}},
         Stand(5000, 32, kT),
         {{kT, 7}},
         5001,
         Plus(kT, 5001LL * kUnit),
         0,
         true},
        {"the PC clock set two hours on since",
         {{4998, 0, 7}, {4999, 16, 7}, {5000, 32, 7}},
         Stand(5000, 32, kT),
         {{kT, 7}},
         5003,
         Plus(kT, 2 * 3600000LL + 30000),
         3,
         true},
        {"the PC clock set a day on since: the records before the marks are the stored points",
         {{997, 0, 4}, {998, 16, 5}, {999, 32, 6}, {1000, 48, 7}, {1001, 64, 8}},
         Stand(1000, 48, kT),
         {{Plus(kT, -30000), 4}, {Plus(kT, -20000), 5}, {Plus(kT, -10000), 6}, {kT, 7}},
         1002,
         Plus(kT, 24 * 3600000LL + 20000),
         4,
         true},
        {"a day later, the records before the marks are others: a recurrence",
         {{997, 0, 1}, {998, 16, 5}, {999, 32, 6}, {1000, 48, 7}, {1001, 64, 8}},
         Stand(1000, 48, kT),
         {{Plus(kT, -30000), 4}, {Plus(kT, -20000), 5}, {Plus(kT, -10000), 6}, {kT, 7}},
         1002,
         Plus(kT, 24 * 3600000LL + 20000),
         0,
         true},
        {"the PC clock set an hour back since",
         {{4998, 0, 7}, {4999, 16, 7}, {5000, 32, 7}},
         Stand(5000, 32, kT),
         {{kT, 7}},
         5003,
         Plus(kT, -3600000LL + 30000),
         3,
         true},
        {"the counter fell after the marks: their time cannot be told, they count",
         {{5000, 32, 7}, {3, 48, 8}},
         Stand(5000, 32, kT),
         {{kT, 7}},
         4,
         Plus(kT, 40 * 3600000LL),
         1,
         true},
        // A run killed after its day files, before its record: the points after the stand's are
        // the records after its marks, one by one.
        {"stand behind the day files: the points after it matched",
         {{99, 0, 1}, {100, 16, 2}, {101, 32, 3}, {102, 48, 4}, {103, 64, 5}},
         Stand(100, 16, kT),
         {{kT, 2}, {t1, 3}, {t2, 4}},
         104,
         Plus(kT, 40000),
         4,
         true},
        {"stand behind the day files, cleared after it: matched from the first record",
         {{101, 0, 3}, {102, 16, 4}, {103, 32, 5}},
         Stand(100, 16, kT, true),
         {{kT, 2}, {t1, 3}, {t2, 4}},
         104,
         Plus(kT, 40000),
         2,
         true},
        {"stand behind the day files, cleared again since: the same values, but not the steps",
         {{150, 0, 7}, {151, 16, 7}, {152, 32, 7}},
         Stand(100, 16, kT, true),
         {{kT, 7}, {t1, 7}, {t2, 7}},
         153,
         Plus(kT, 530000),
         0,
         false},
        {"stand behind the day files, the points do not match: its marks are a lower bound",
         {{99, 0, 1}, {100, 16, 2}, {101, 32, 9}, {102, 48, 4}},
         Stand(100, 16, kT),
         {{kT, 2}, {t1, 3}, {t2, 4}},
         103,
         Plus(kT, 30000),
         2,
         false},
        {"no stand", {{10, 0, 1}, {11, 16, 2}}, TAuslesestand(), {{kT, 2}}, 12, Plus(kT, 10000), 0, false},
        {"a stand beyond the day files (restored from a backup)",
         {{10, 0, 1}, {11, 16, 2}},
         Stand(11, 16, t2),
         {{kT, 2}},
         12,
         Plus(kT, 10000),
         0,
         false},
        {"a stand without marks",
         {{10, 0, 1}, {11, 16, 2}},
         Stand(-1, -1, kT),
         {{kT, 2}},
         12,
         Plus(kT, 10000),
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoggedData data;
        Fill(data, c.records);
        const auto pts = Points(c.dayFiles);
        TReadOutStored rule(c.stand, pts.back().m_Zeitstempel, pts, kUnit);
        TReadOutFilter filter(pts.back().m_Zeitstempel);
        rule.Vorher(data, filter, c.counterNow, c.rdOut.GetWxDateTime(), true);
        std::vector<bool> expected(c.records.size(), false);
        for (int k = 0; k < c.anzStored; ++k)
            expected[static_cast<size_t>(k)] = true;
        EXPECT_EQ(Skips(data), expected);
        EXPECT_EQ(filter.m_AnzStored, c.anzStored);
        EXPECT_EQ(rule.IsGenau(), c.bGenau);
    }
}

// Records recorded after the stored one and before a fall of the counter are placed from the
// stored one's time by their steps, without a question; the rest is left to the read-out time.
TEST_F(ReadOutStoredTest, RecordsBeforeAFallFollowTheStoredOne)
{
    const struct
    {
        const char* name;
        std::vector<TRec> records;
        int counterNow;
        int iErst;                     // where the read-out time takes over
        std::vector<int64_t> placedMs; // times of records 1 .. iErst-1 after kT
    } cases[] = {
        {"a fall after two records",
         {{100, 0, 1}, {101, 16, 2}, {102, 32, 3}, {0, 48, 4}, {1, 64, 5}},
         2,
         3,
         {10000, 20000}},
        {"the counter fell after the newest",
         {{100, 0, 1}, {101, 16, 2}, {103, 32, 3}},
         5,
         3,
         {10000, 30000}},
        {"no fall: the read-out time places them all", {{100, 0, 1}, {101, 16, 2}, {102, 32, 3}}, 103, 1, {}},
        {"a fall right after the stored one", {{100, 0, 1}, {0, 16, 2}}, 3, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoggedData data;
        Fill(data, c.records);
        const auto pts = Points({{kT, 1}});
        TReadOutStored rule(Stand(100, 0, kT), kT, pts, kUnit);
        TReadOutFilter filter(kT);
        EXPECT_EQ(rule.Vorher(data, filter, c.counterNow, Plus(kT, 60000).GetWxDateTime(), true), c.iErst);
        for (int k = 1; k < c.iErst; ++k)
            EXPECT_EQ(data.m_ZpPtrArr[static_cast<size_t>(k)]->m_Zeitstempel,
                      Plus(kT, c.placedMs[static_cast<size_t>(k - 1)]))
                << k;
        for (size_t k = static_cast<size_t>(c.iErst); k < c.records.size(); ++k)
            EXPECT_FALSE(data.m_ZpPtrArr[k]->m_Zeitstempel.IsValid()) << k;
    }
}

// New records keep the times the read-out time gave them unless one would not come after the
// stored newest point or the record before it in the day files' whole seconds; then it goes a
// second after that one, and those after it keep their own times unless they too come before.
// Only where the stored record was found, or the memory was emptied since by this logger:
// marks that no record carries move nothing, nor does a logger whose counter tells of more time
// than has passed since the stored record.
TEST_F(ReadOutStoredTest, NewRecordsFollowOnlyAStoredRecordFound)
{
    const TDatumUhrzeit ts(5, 3, 2024, 12, 0, 0, 400); // the stored newest, counter 100 at 16
    auto at = [](int sek, int ms) { return TDatumUhrzeit(5, 3, 2024, 12, 0, sek, ms); };
    const TDatumUhrzeit dayBefore = Zp(4, 3, 2024, 13, 0);
    const struct
    {
        const char* name;
        TAuslesestand stand;
        std::vector<std::pair<TRec, TDatumUhrzeit>> records; // the stored one first: value 1
        std::vector<TDatumUhrzeit> kept;
    } cases[] = {
        {"after it: unchanged",
         Stand(100, 16, ts),
         {{{100, 16, 1}, {}}, {{101, 32, 2}, at(9, 900)}, {{102, 48, 3}, at(19, 900)}},
         {at(9, 900), at(19, 900)}},
        {"at it: a second after, the next at its own time",
         Stand(100, 16, ts),
         {{{100, 16, 1}, {}}, {{101, 32, 2}, at(0, 400)}, {{102, 48, 3}, at(10, 400)}},
         {at(1, 0), at(10, 400)}},
        {"in its second, which the day files keep: a second after",
         Stand(100, 16, ts),
         {{{100, 16, 1}, {}}, {{101, 32, 2}, at(0, 900)}},
         {at(1, 0)}},
        {"before it: a second after, then its own time",
         Stand(100, 16, ts),
         {{{100, 16, 1}, {}},
          {{102, 32, 2}, Zp(5, 3, 2024, 11, 59, 40)},
          {{103, 48, 3}, Zp(5, 3, 2024, 11, 59, 50)},
          {{104, 64, 4}, at(30, 0)}},
         {at(1, 0), at(2, 0), at(30, 0)}},
        {"the counter started again: a second after",
         Stand(100, 16, ts),
         {{{100, 16, 1}, {}}, {{3, 32, 2}, at(0, 100)}},
         {at(1, 0)}},
        // A power cut after two records, read with the PC clock an hour behind: the records
        // after the fall were made after those before it.
        {"after a fall before the stored one: a second after the record before",
         Stand(100, 16, ts),
         {{{100, 16, 1}, {}},
          {{101, 32, 2}, {}},
          {{3, 48, 3}, Plus(ts, -3600000)},
          {{4, 64, 4}, Plus(ts, -3590000)}},
         {at(10, 400), at(11, 0), at(12, 0)}},
        {"after a fall, the clock right: their own times",
         Stand(100, 16, ts),
         {{{100, 16, 1}, {}}, {{101, 32, 2}, {}}, {{3, 48, 3}, at(45, 0)}, {{4, 64, 4}, at(55, 0)}},
         {at(10, 400), at(45, 0), at(55, 0)}},
        {"a power cut right after the clear, the clock behind",
         Stand(100, 16, ts, true),
         {{{3, 0, 2}, Plus(ts, -7200000)}, {{4, 16, 3}, Plus(ts, -7190000)}},
         {at(1, 0), at(2, 0)}},
        // After a clear, records far older than the stored one are not from this logger's
        // memory since: their own times and the overlap rule decide.
        {"cleared, then a logger with a record of the day before",
         Stand(100, 16, ts, true),
         {{{3, 0, 2}, dayBefore}, {{8643, 16, 3}, at(30, 0)}},
         {at(30, 0)}},
        // Another logger of the same type in its place, its counter far on: its records keep
        // their own times, and those not after the stored point are overlaps.
        {"a swapped logger: marks not found, nothing moves",
         Stand(100, 16, ts),
         {{{900000, 0, 2}, dayBefore}, {{900001, 16, 3}, at(30, 0)}},
         {at(30, 0)}},
        // The stored records gone from memory (not found at their place), another logger there:
        // its counter, below or above, tells of more time than has passed since the stored
        // record, so its records are no new ones; one that started since is new.
        {"another logger, its counter far below: own times",
         Stand(100000, 16, ts),
         {{{50000, 0, 2}, Plus(ts, -7200000)}, {{50723, 16, 3}, at(30, 0)}},
         {at(30, 0)}},
        {"cleared, then another logger, its counter far above: own times",
         Stand(100000, 16, ts, true),
         {{{5000000, 0, 2}, Plus(ts, -7200000)}, {{5000723, 16, 3}, at(30, 0)}},
         {at(30, 0)}},
        {"another logger started since: new, at own times",
         Stand(100000, 16, ts),
         {{{2, 0, 2}, at(20, 0)}, {{3, 16, 3}, at(30, 0)}},
         {at(20, 0), at(30, 0)}},
        {"no marks: nothing moves",
         Stand(-1, -1, ts),
         {{{101, 32, 2}, Zp(5, 3, 2024, 11, 59, 50)}, {{102, 48, 3}, at(30, 0)}},
         {at(30, 0)}},
        // Nothing tells where the stored records end, but a record in the stored point's second
        // with other values is not that point: it moves on to the next second.
        {"no marks, other values in the stored second",
         Stand(-1, -1, ts),
         {{{101, 32, 2}, at(0, 100)}, {{102, 48, 3}, at(10, 100)}},
         {at(1, 0), at(11, 0)}},
        {"no marks, the stored values in the stored second: taken for it",
         Stand(-1, -1, ts),
         {{{101, 32, 1}, at(0, 100)}, {{102, 48, 3}, at(10, 100)}},
         {at(10, 100)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoggedData data;
        for (const auto& [r, t] : c.records) {
            Fill(data, {r});
            data.m_ZpPtrArr.back()->m_Zeitstempel = t;
        }
        const auto pts = Points({{ts, 1}});
        TReadOutStored rule(c.stand, GanzeSekundeOf(ts), pts, kUnit);
        TReadOutFilter filter(GanzeSekundeOf(ts));
        const int last = c.records.back().first.zaehler;
        rule.Vorher(data, filter, last + 1, Plus(ts, 60000).GetWxDateTime(), true);
        rule.Nachher(data, filter, Plus(ts, 60000).GetWxDateTime());
        std::vector<TDatumUhrzeit> kept;
        for (const auto& zp : data.m_ZpPtrArr) {
            if (!zp->m_bSkip)
                kept.push_back(zp->m_Zeitstempel);
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(filter.m_AnzNeuOffen, 0);
    }
}

// Records known as new that still come out not newer than the newest kept: in the hour that
// comes twice in autumn their instant is later and only the local time repeats, which the day
// files cannot hold (an overlap, never storable); otherwise they and every record after them
// stay on the logger for a later read-out. Records not known as new are overlaps.
TEST_F(ReadOutStoredTest, KnownNewRecordsLeftOutStayOnTheLogger)
{
    const int64_t erster = LokalZuUtcMs(TDatumUhrzeit(25, 10, 2026, 2, 50, 0, 0), 120);
    const int64_t mittag = LokalZuUtcMs(Zp(5, 3, 2024, 12, 0));
    const struct
    {
        const char* name;
        int64_t lastKept;
        std::vector<int64_t> records; // instants, in logged order
        bool bNeu;
        std::vector<bool> skipped;
        int anzOld;
        int anzNeuOffen;
    } cases[] = {
        {"the repeated hour",
         erster,
         {erster + 300000, erster + 900000, erster + 4500000},
         true,
         {false, true, false},
         1,
         0},
        {"known new, not later", mittag, {mittag - 60000, mittag + 600000}, true, {true, true}, 0, 2},
        {"not known new: overlap", mittag, {mittag - 60000, mittag + 600000}, false, {true, false}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoggedData data;
        Fill(data, std::vector<TRec>(c.records.size(), TRec{1, 0, 1}));
        for (size_t i = 0; i < c.records.size(); ++i)
            data.m_ZpPtrArr[i]->SetZeitUtc(c.records[i]);
        TReadOutFilter filter(UtcMsZuLokal(c.lastKept));
        if (c.bNeu) {
            filter.m_iNeuAb = 0;
            filter.m_LastKeptUtcMs = c.lastKept;
            filter.m_NeuLastKeptLokal = UtcMsZuLokal(c.lastKept);
        }
        filter.SkipOldZeitp(data);
        EXPECT_EQ(Skips(data), c.skipped);
        EXPECT_EQ(filter.m_AnzOld, c.anzOld);
        // Overlaps of new records are told apart: in reset mode 2 they are no old records read again.
        EXPECT_EQ(filter.m_AnzNeuUeberschneidung, c.bNeu ? c.anzOld : 0);
        EXPECT_EQ(filter.m_AnzNeuOffen, c.anzNeuOffen);
        EXPECT_EQ(filter.AnzNochSpeicherbar(false), c.anzNeuOffen);
    }
}

// The PC clock against the logger's steps, where the counter links the stored record to now:
// how far it was set since that record was read, what the stand knew of it before, and where
// the new records go. A clock found ahead and then set back by as much was put right: the
// records keep their own times, before the stored newest; a clock behind places them by their
// steps from the stored one; where the counter fell, they follow it a second apart.
TEST_F(ReadOutStoredTest, PcClockSetSinceTheStoredRecord)
{
    constexpr int64_t kStunde = 3600000;
    const TDatumUhrzeit ts(5, 3, 2024, 12, 0, 0, 0); // where record 100 was stored
    const int64_t tsMs = LokalZuUtcMs(ts);
    const struct
    {
        const char* name;
        int standVersatzS, standVorlaufS;
        int64_t uhrMs;  // this run's clock against the one that stored record 100
        bool bNeustart; // the counter fell between: nothing links the record to now
        int64_t korrekturMs;
        int vorlaufS;                // the new stand's
        std::vector<int64_t> keptMs; // the new records' instants, against tsMs
        int versatzS;                // the new stand's
    } cases[] = {
        {"right", 0, 0, 0, false, 0, 0, {10000, 20000}, 0},
        {"set ahead: stored late, the clock ahead known", 0, 0, kStunde, false, 0, 3600,
         {kStunde + 10000, kStunde + 20000}, 0},
        {"put right after it was ahead: own times, before the stored one", 0, 3600, -kStunde, false, kStunde, 0,
         {-kStunde + 10000, -kStunde + 20000}, 0},
        {"set back: by their steps from the stored one", 0, 0, -kStunde, false, 0, -3600, {10000, 20000}, 3600},
        {"still back: by their steps from the stored one", 3599, -3600, 0, false, 0, -3600, {10000, 20000}, 3599},
        {"behind by what measurements may be off: by the clock", 0, -90, -5000, false, 0, -90, {5000, 15000}, 0},
        {"set back further than it was ahead: right by as much, then by their steps", 0, 180, -kStunde, false,
         180000, 180 - 3600, {-180000 + 10000, -180000 + 20000}, 3420},
        {"put right, but the counter started again: nothing to go by", 0, 3600, -kStunde, true, 0, 3600,
         {1000, 2000}, 3582},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAuslesestand stand = Stand(100, 16, ts);
        stand.SetZeitUtc(tsMs);
        stand.m_VersatzS = c.standVersatzS;
        stand.m_VorlaufS = c.standVorlaufS;
        TLoggedData data;
        const int erster = c.bNeustart ? 0 : 101;
        Fill(data, {{100, 16, 1}, {erster, 32, 2}, {erster + 1, 48, 3}});
        const int counterNow = erster + 2;
        // The read-out's clock: record 100 was made at its own time then, less its Versatz;
        // the clock stands uhrMs from that one.
        const int64_t rdOut = tsMs - c.standVersatzS * 1000 + 30000 + c.uhrMs;
        for (int i = 1; i < 3; ++i)
            data.m_ZpPtrArr[static_cast<size_t>(i)]->SetZeitUtc(rdOut - (counterNow - (erster + i - 1)) * kUnit);
        const wxDateTime rdOutZeit(static_cast<wxLongLong>(rdOut));
        TReadOutStored rule(stand, ts, Points({{ts, 1}}), kUnit);
        TReadOutFilter filter(ts);
        rule.Vorher(data, filter, counterNow, rdOutZeit, true);
        EXPECT_EQ(rule.GetKorrekturMs(), c.korrekturMs);
        rule.Nachher(data, filter, rdOutZeit);
        std::vector<int64_t> kept;
        for (const auto& zp : data.m_ZpPtrArr) {
            if (!zp->m_bSkip)
                kept.push_back(zp->GetZeitUtc() - tsMs);
        }
        EXPECT_EQ(kept, c.keptMs);
        const TAuslesestand neu = rule.NeuerStand(data);
        EXPECT_EQ(neu.m_VorlaufS, c.vorlaufS);
        EXPECT_EQ(neu.m_VersatzS, c.versatzS);
        // Records that went before the stored newest leave it the day files' newest point.
        EXPECT_EQ(neu.m_Neuester.has_value(), c.keptMs.back() < 0);
        EXPECT_TRUE(neu.Describes(c.keptMs.back() < 0 ? ts : neu.m_Zeitp));
    }

    // Nothing new: the next run measures the clock against the same record again, so the
    // record file keeps what it knew rather than counting the setting twice.
    TAuslesestand stand = Stand(100, 16, ts);
    stand.SetZeitUtc(tsMs);
    stand.m_VorlaufS = 3600;
    TLoggedData data;
    Fill(data, {{100, 16, 1}});
    const wxDateTime rdOutZeit(static_cast<wxLongLong>(tsMs + 10000 - kStunde));
    TReadOutStored rule(stand, ts, Points({{ts, 1}}), kUnit);
    TReadOutFilter filter(ts);
    rule.Vorher(data, filter, 101, rdOutZeit, true);
    rule.Nachher(data, filter, rdOutZeit);
    EXPECT_EQ(rule.GetKorrekturMs(), kStunde);
    EXPECT_EQ(rule.NeuerStand(data).m_VorlaufS, 3600);

    // The day file's merge moved the newest record on (its second was taken; when summer time
    // ends, past the repeated hour): it was stored that much later than the clock said, and the
    // next run measures the clock against its own time.
    TLoggedData gemischt;
    Fill(gemischt, {{100, 16, 1}, {101, 32, 2}});
    const int64_t rdOut = tsMs + 20000;
    gemischt.m_ZpPtrArr[1]->SetZeitUtc(rdOut - kUnit);
    const wxDateTime rdOutRecht(static_cast<wxLongLong>(rdOut));
    stand.m_VorlaufS = 0;
    TReadOutStored regel(stand, ts, Points({{ts, 1}}), kUnit);
    TReadOutFilter filter2(ts);
    regel.Vorher(gemischt, filter2, 102, rdOutRecht, true);
    regel.Nachher(gemischt, filter2, rdOutRecht);
    gemischt.m_ZpPtrArr[1]->PlusMs(3601000);
    EXPECT_EQ(regel.NeuerStand(gemischt).m_VersatzS, 3601);
}

} // namespace
