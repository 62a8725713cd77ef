// Time stamps of records that carry only the logger's step counter (10 s per step).
#include "readout/ReadOut.h"

#include "ReadOutTestUtil.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Time of the read-out, the anchor of the silent cases: a record with the current counter gets
// exactly this stamp.
const TDatumUhrzeit kRdOut = Zp(5, 3, 2024, 12, 0);

class ZeitstempelTest : public ::testing::Test
{
protected:
    // Every record gets one block of this single device's points.
    void SetUp() override { ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK110, 0, 0)); }

    // Runs the step on records with these counters.
    bool Run(const std::vector<int>& counters, int counterNow, bool bSilent, TDatumUhrzeit rdOut = kRdOut)
    {
        AddCounters(m_Data, m_Devs, counters);
        CReadOut job(nullptr, "/nowhere", bSilent, nullptr);
        // Reset before each run, so a test sees that the step wrote the count of dropped records.
        m_Verworfen = -1;
        return job.SetZeitstempel(m_Data, &m_Logger, counterNow, rdOut.GetWxDateTime(), m_Devs, &m_Busy, &m_Verworfen);
    }
    std::vector<TDatumUhrzeit> Stamps() const
    {
        std::vector<TDatumUhrzeit> out;
        for (const auto& zp : m_Data.m_ZpPtrArr)
            out.push_back(zp->m_Zeitstempel);
        return out;
    }
    std::vector<bool> Skipped() const
    {
        std::vector<bool> out;
        for (const auto& zp : m_Data.m_ZpPtrArr)
            out.push_back(zp->m_bSkip);
        return out;
    }

    CDevList m_Devs;
    TLoggedData m_Data;
    TFakeLogger m_Logger;
    TFakeBusyCursor m_Busy;
    TMsgRecorder m_Msgs; // the step shows no message at all
    int m_Verworfen = -1;
};

// The stamp every skipped or unplaced record is expected to keep.
const TDatumUhrzeit kNone(0, 0, 0, 0, 0, 0, 0);

// Silent runs: anchored at the time of the read-out, counted back step by step; records that
// cannot be placed are dropped and counted.
TEST_F(ZeitstempelTest, SilentRuns)
{
    // Each step is 10 s back from the anchor: with counter 1000 at 12:00:00, counter 980 is 20
    // steps = 200 s earlier, 11:56:40, and 990 is 11:58:20.
    struct
    {
        const char* name;
        std::vector<int> counters;
        int counterNow;
        TDatumUhrzeit rdOut;
        std::vector<TDatumUhrzeit> stamps;
        std::vector<bool> skipped;
        int verworfen;
    } const cases[] = {
        {"1000/990 at 12:00:00",
         {980, 985, 990},
         1000,
         kRdOut,
         {Zp(5, 3, 2024, 11, 56, 40), Zp(5, 3, 2024, 11, 57, 30), Zp(5, 3, 2024, 11, 58, 20)},
         {false, false, false},
         0},
        {"newest at the moment of reading", {7}, 7, kRdOut, {kRdOut}, {false}, 0},
        {"back over midnight into a leap day",
         {0, 3},
         6,
         Zp(1, 3, 2024, 0, 0, 30),
         {Zp(29, 2, 2024, 23, 59, 30), Zp(1, 3, 2024, 0, 0, 0)},
         {false, false},
         0},
        {"equal counters are an interruption", {5, 5, 6}, 6, kRdOut, {kNone, Zp(5, 3, 2024, 11, 59, 50), kRdOut}, {true, false, false}, 1},
        {"interruption before record 5 of 10",
         {100, 101, 102, 103, 104, 3, 4, 5, 6, 7},
         7,
         kRdOut,
         {kNone, kNone, kNone, kNone, kNone, Zp(5, 3, 2024, 11, 59, 20), Zp(5, 3, 2024, 11, 59, 30),
          Zp(5, 3, 2024, 11, 59, 40), Zp(5, 3, 2024, 11, 59, 50), kRdOut},
         {true, true, true, true, true, false, false, false, false, false},
         5},
        {"counter restarted after the newest record", {10, 20}, 5, kRdOut, {kNone, kNone}, {true, true}, 2},
        // The 24-bit counter starts again at 0 after 0xFFFFFF: a step on, not an interruption.
        {"counter wrapped between records",
         {0xFFFFFE, 0xFFFFFF, 0, 1},
         3,
         kRdOut,
         {Zp(5, 3, 2024, 11, 59, 10), Zp(5, 3, 2024, 11, 59, 20), Zp(5, 3, 2024, 11, 59, 30),
          Zp(5, 3, 2024, 11, 59, 40)},
         {false, false, false, false},
         0},
        {"counter wrapped after the newest record",
         {0xFFFFF0, 0xFFFFFA},
         4,
         kRdOut,
         {Zp(5, 3, 2024, 11, 56, 40), Zp(5, 3, 2024, 11, 58, 20)},
         {false, false},
         0},
        // A fall from a counter that had not nearly reached the top is a restart, wherever it was.
        {"restart from a high counter", {0x900000, 0x900001, 4}, 6, kRdOut,
         {kNone, kNone, Zp(5, 3, 2024, 11, 59, 40)}, {true, true, false}, 2},
        {"restart after the newest, from a high counter", {0x900000}, 5, kRdOut, {kNone}, {true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // AddCounters appends, so the records of the previous case are cleared first.
        m_Data.m_ZpPtrArr.clear();
        EXPECT_TRUE(Run(c.counters, c.counterNow, true, c.rdOut));
        EXPECT_EQ(Skipped(), c.skipped);
        EXPECT_EQ(m_Verworfen, c.verworfen);
        const auto stamps = Stamps();
        ASSERT_EQ(stamps.size(), c.stamps.size());
        for (size_t k = 0; k < stamps.size(); ++k) {
            // A skipped record must keep the unset stamp whatever the case lists for it.
            if (!c.skipped[k]) {
                EXPECT_EQ(stamps[k], c.stamps[k]) << "record " << k;
            } else {
                EXPECT_EQ(stamps[k], kNone) << "record " << k;
            }
        }
    }
}

// Nothing to do: absolute stamps from the logger, a device clock in the setup, no records.
// Not even an interactive run asks then.
TEST_F(ZeitstempelTest, NothingToDoAsksNothing)
{
    // The fake registers itself as the window side, so any question from the interactive job below
    // would reach it and fail the test.
    TFakeReadOutUi ui; // fails on any question
    const TDatumUhrzeit fromClock = Zp(1, 2, 2024, 3, 4, 5);

    TFakeLogger absolute(true);
    // Equal counters would be an interruption if the step ran; the records staying unskipped shows
    // that it did not.
    AddCounters(m_Data, m_Devs, {1, 1});
    m_Data.m_ZpPtrArr[0]->m_Zeitstempel = fromClock;
    CReadOut job(nullptr, "/nowhere", false, nullptr);
    int verworfen = -1;
    EXPECT_TRUE(job.SetZeitstempel(m_Data, &absolute, 5, kRdOut.GetWxDateTime(), m_Devs, &m_Busy, &verworfen));
    EXPECT_EQ(verworfen, 0);

    CDevList withClock;
    ASSERT_TRUE(withClock.AddDev(DEVTYP_MK110, 0, 0));
    ASSERT_TRUE(withClock.AddDev(DEVTYP_MK210, 0, 0));
    // A device with its own clock in the setup means the logged stamps stay as they are: the first
    // keeps its clock time, the second stays unset.
    ASSERT_TRUE(withClock[1].HasDevRTC());
    EXPECT_TRUE(job.SetZeitstempel(m_Data, &m_Logger, 5, kRdOut.GetWxDateTime(), withClock, &m_Busy, &verworfen));
    EXPECT_EQ(Stamps(), (std::vector<TDatumUhrzeit>{fromClock, kNone}));
    EXPECT_EQ(Skipped(), (std::vector<bool>{false, false}));

    TLoggedData empty;
    EXPECT_TRUE(job.SetZeitstempel(empty, &m_Logger, 5, kRdOut.GetWxDateTime(), m_Devs, &m_Busy, &verworfen));
    EXPECT_EQ(ui.m_ZeitbasisAsked, 0);
    // The cursor was never stopped, so no question was opened in any of the three runs.
    EXPECT_EQ(m_Busy.m_Stops, 0);
}

// Interactive runs: the time-base question first, the interruption question where the steps
// cannot tell; the busy cursor is stopped while a question is open and runs again after OK.
TEST_F(ZeitstempelTest, InteractiveAnswers)
{
    // When disconnected, the answer's time anchors the newest record and the current counter is
    // ignored: 990 gets 08:00, and 100 is 890 steps = 8900 s earlier, 05:31:40.
    const TDatum heute(5, 3, 2024);
    struct
    {
        const char* name;
        std::vector<int> counters;
        int counterNow;
        std::optional<TZeitbasisAntwort> basis;
        std::vector<std::optional<TUnterbrechungAntwort>> unterbrechung;
        bool result;
        std::vector<TDatumUhrzeit> stamps;
        std::vector<bool> skipped;
        int verworfen;
        // For an interruption the question gets the stamp of the first record after the break and
        // the count before it; with 30 minutes the record before the break is set 30 minutes
        // earlier, 11:58:20 becomes 11:28:20, and 10 is 100 s before that, 11:26:40.
        std::vector<std::pair<TDatumUhrzeit, int>> asked; // interruption questions: time stamp, count
    } const cases[] = {
        {"still connected", {980, 990}, 1000, Verbunden(), {}, true,
         {Zp(5, 3, 2024, 11, 56, 40), Zp(5, 3, 2024, 11, 58, 20)}, {false, false}, 0, {}},
        {"disconnected at 08:00 whatever the counters say", {100, 990}, 5, Getrennt(heute, TUhrzeit(8, 0, 0, 0)), {},
         true, {Zp(5, 3, 2024, 5, 31, 40), Zp(5, 3, 2024, 8, 0)}, {false, false}, 0, {}},
        {"interruption lasted 30 minutes", {10, 20, 20, 30}, 30, Verbunden(), {Dauer(30)}, true,
         {Zp(5, 3, 2024, 11, 26, 40), Zp(5, 3, 2024, 11, 28, 20), Zp(5, 3, 2024, 11, 58, 20), kRdOut},
         {false, false, false, false}, 0, {{Zp(5, 3, 2024, 11, 58, 20), 2}}},
        {"interruption discarded", {10, 20, 20, 30}, 30, Verbunden(), {Verwerfen()}, true,
         {kNone, kNone, Zp(5, 3, 2024, 11, 58, 20), kRdOut}, {true, true, false, false}, 2,
         {{Zp(5, 3, 2024, 11, 58, 20), 2}}},
        {"counter restarted, 30 minutes", {10, 20}, 5, Verbunden(), {Dauer(30)}, true,
         {Zp(5, 3, 2024, 11, 28, 20), Zp(5, 3, 2024, 11, 30)}, {false, false}, 0, {{kRdOut, 2}}},
        {"counter restarted, discarded", {10, 20}, 5, Verbunden(), {Verwerfen()}, true, {kNone, kNone},
         {true, true}, 2, {{kRdOut, 2}}},
        {"counter wrapped: no interruption to ask about", {0xFFFFFF, 1}, 3, Verbunden(), {}, true,
         {Zp(5, 3, 2024, 11, 59, 20), Zp(5, 3, 2024, 11, 59, 40)}, {false, false}, 0, {}},
        {"time base cancelled", {10, 20}, 30, std::nullopt, {}, false, {kNone, kNone}, {false, false}, 0, {}},
        {"interruption cancelled keeps the stamps so far", {10, 20, 20, 30}, 30, Verbunden(), {std::nullopt}, false,
         {kNone, kNone, Zp(5, 3, 2024, 11, 58, 20), kRdOut}, {false, false, false, false}, 0,
         {{Zp(5, 3, 2024, 11, 58, 20), 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Data.m_ZpPtrArr.clear();
        // A fresh cursor, running as at the start of a run.
        m_Busy = TFakeBusyCursor();
        TFakeReadOutUi ui(&m_Busy);
        ui.m_Zeitbasis.push_back(c.basis);
        for (const auto& u : c.unterbrechung)
            ui.m_Unterbrechung.push_back(u);
        EXPECT_EQ(Run(c.counters, c.counterNow, false), c.result);
        EXPECT_EQ(Stamps(), c.stamps);
        EXPECT_EQ(Skipped(), c.skipped);
        EXPECT_EQ(m_Verworfen, c.verworfen);
        EXPECT_EQ(ui.m_ZeitbasisAsked, 1);
        ASSERT_EQ(ui.m_UnterbrechungAsked.size(), c.asked.size());
        for (size_t k = 0; k < c.asked.size(); ++k) {
            EXPECT_EQ(ui.m_UnterbrechungAsked[k].zeitp, c.asked[k].first);
            EXPECT_EQ(ui.m_UnterbrechungAsked[k].anzahl, c.asked[k].second);
        }
        // The cursor was stopped at every question, the time base and each interruption alike.
        EXPECT_EQ(ui.m_BusyAtAsk, std::vector<bool>(1 + c.asked.size(), false));
        // After the last OK the cursor runs again; after a Cancel it stays stopped, so its state
        // equals the result.
        EXPECT_EQ(m_Busy.m_bBusy, c.result);
        // Every scripted answer was used, none left over.
        EXPECT_TRUE(ui.m_Zeitbasis.empty() && ui.m_Unterbrechung.empty());
    }
}

// Without a window side nobody can answer: an interactive run counts as cancelled and leaves
// the records as they were.
TEST_F(ZeitstempelTest, NoWindowSideCancels)
{
    // No window side exists here, so the interactive run cannot ask its first question.
    EXPECT_FALSE(Run({10, 20}, 30, false));
    EXPECT_EQ(Stamps(), (std::vector<TDatumUhrzeit>{kNone, kNone}));
    EXPECT_EQ(Skipped(), (std::vector<bool>{false, false}));
}

} // namespace
