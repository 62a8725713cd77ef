// Which records a logger without a device clock gave before, end to end against the simulated
// Ethernet logger: told by the logger's own step counter and memory, not by values and times.
// Each case is a timing in which values and times alone once lost or doubled a record.

#include "ReadOutE2eFixture.h"

#include <wx/filename.h>

#include <map>

namespace {

class StoredE2eTest : public ReadOutE2eTest
{
protected:
    void SetUp() override
    {
        ReadOutE2eTest::SetUp();
        m_Lgr.Core().SetDataLine("M", {kFrameMK150});
        m_Lgr.Core().SetStepCounter(m_Counter);
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;
        ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK150, 0, 0));
        UseTestClock(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
    }
    TSetupData Setup(int logReset) const
    {
        TSetupData s = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK150, logReset);
        s.Port = m_Lgr.Port();
        return s;
    }
    // Time and the logger's step counter go on together: n steps of 10 s.
    void Steps(int n)
    {
        AdvanceClock(10 * n);
        m_Counter += static_cast<uint32_t>(n);
        m_Lgr.Core().SetStepCounter(m_Counter);
    }
    // The logger records now, at its current counter: the same values every time, or values of
    // their own.
    void Record(bool bSameValues)
    {
        const std::vector<uint8_t> frame =
            bSameValues ? std::vector<uint8_t>(kFrameMK150, 0x21) : SimLoggerMemory::PatternFrame(m_Counter, 0, kFrameMK150);
        m_Lgr.Core().AppendRecord({frame}, m_Counter);
        m_Frames[m_Counter] = frame;
    }
    // The day files hold exactly the records of these counters, in this order.
    void ExpectStored(const std::vector<uint32_t>& counters) const
    {
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), counters.size());
        for (size_t k = 0; k < counters.size(); ++k)
            EXPECT_EQ(stored[k].analog, Analog(Decode(m_Devs[0], m_Frames.at(counters[k])))) << k;
    }
    bool Silent(int logReset, wxArrayString* pErrors)
    {
        pErrors->Clear();
        return RunSilent(Setup(logReset), pErrors);
    }

    SimTcpLogger m_Lgr;
    CDevList m_Devs;
    uint32_t m_Counter = 1000;
    std::map<uint32_t, std::vector<uint8_t>> m_Frames;
    TMsgRecorder m_Msgs;
};

// After a clear, the first records have the values of the stored newest one and lie near its
// time: they are new all the same, read a minute or a week later.
TEST_F(StoredE2eTest, RecordsAfterTheClearWithTheStoredValuesAreNew)
{
    const struct
    {
        const char* name;
        wxDateTime start;
        int neue;
        int stepsUntilRead;
    } cases[] = {
        {"one record 10 s after a run just after midnight, read a minute later",
         wxDateTime(6, wxDateTime::Mar, 2024, 0, 0, 5), 1, 6},
        {"three records, read a week after the clear", wxDateTime(6, wxDateTime::Mar, 2024, 12, 0, 0), 3, 7 * 8640},
    };
    std::vector<uint32_t> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseTestClock(c.start);
        Record(true);
        expected.push_back(m_Counter);
        Steps(1);
        wxArrayString errors;
        ASSERT_TRUE(Silent(0, &errors));
        EXPECT_TRUE(errors.empty()) << errors[0];
        for (int i = 0; i < c.neue; ++i) {
            Record(true);
            expected.push_back(m_Counter);
            Steps(1);
        }
        Steps(c.stepsUntilRead);
        ASSERT_TRUE(Silent(0, &errors));
        EXPECT_TRUE(errors.empty()) << errors[0];
        ExpectStored(expected);
        EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    }
}

// A logger never cleared whose memory was emptied outside the program: its one record, the
// stored newest, is first in memory. Read again when its time comes out 5 s later, it is
// known, not stored again.
TEST_F(StoredE2eTest, StoredRecordFirstInMemoryIsKnown)
{
    for (int i = 0; i < 3; ++i) {
        Record(false);
        Steps(1);
    }
    wxArrayString errors;
    ASSERT_TRUE(Silent(2, &errors));
    m_Lgr.Core().ClearMemory();
    Record(false);
    Steps(1);
    ASSERT_TRUE(Silent(2, &errors));
    ExpectStored({1000, 1001, 1002, 1003});

    AdvanceClock(15);
    m_Lgr.Core().SetStepCounter(++m_Counter);
    EXPECT_FALSE(Silent(2, &errors));
    EXPECT_EQ(errors, wxArrayString(1, "Logger hat keine neuen Daten."));
    EXPECT_FALSE(m_bLastFehler);
    ExpectStored({1000, 1001, 1002, 1003});
}

// The same values every 20 s, read again 10 s on while the counter stands: the stored newest
// and the record before it lie equally near the stored time. Nothing is new.
TEST_F(StoredE2eTest, EquallyNearNeighbourIsNotTakenForTheStoredRecord)
{
    for (int i = 0; i < 3; ++i) {
        Record(true);
        Steps(2);
    }
    wxArrayString errors;
    ASSERT_TRUE(Silent(2, &errors));
    ExpectStored({1000, 1002, 1004});
    const auto files = Snapshot();
    AdvanceClock(10);
    EXPECT_FALSE(Silent(2, &errors));
    EXPECT_EQ(errors, wxArrayString(1, "Logger hat keine neuen Daten."));
    EXPECT_EQ(Snapshot(), files);
}

// Records before an old restart of the counter, placed by the user in an interactive read-out
// and stored: later unattended runs of the never-cleared logger know them and do not fail.
TEST_F(StoredE2eTest, RecordsPlacedByTheUserAreKnownToLaterSilentRuns)
{
    m_Lgr.Core().AppendPatternRecords(4, 900, 1);
    for (uint32_t c = 900; c < 904; ++c)
        m_Frames[c] = SimLoggerMemory::PatternFrame(c, 0, kFrameMK150);
    m_Counter = 50; // the counter started again after 903
    for (int i = 0; i < 3; ++i) {
        Record(false);
        Steps(1);
    }
    {
        TCursorMsgRecorder msgs(m_Busy);
        m_Ui.m_Zeitbasis.push_back(Verbunden());
        m_Ui.m_Unterbrechung.push_back(Dauer(30));
        ASSERT_TRUE(RunInteractive(Setup(2)));
        EXPECT_TRUE(msgs.Sites().empty());
    }
    ExpectStored({900, 901, 902, 903, 50, 51, 52});

    wxArrayString errors;
    EXPECT_FALSE(Silent(2, &errors));
    EXPECT_EQ(errors, wxArrayString(1, "Logger hat keine neuen Daten."));
    EXPECT_FALSE(m_bLastFehler);
    Record(false);
    Steps(1);
    ASSERT_TRUE(Silent(2, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_FALSE(m_bLastFehler);
    ExpectStored({900, 901, 902, 903, 50, 51, 52, 53});
}

// A high counter falls to 0 a minute after the last read-out: few enough steps for the
// counter's wrap, but far more than the minute allows. It restarted; the records between the
// stored one and the fall follow the stored one by their steps, without a question, and the
// records after the fall are placed from the read-out time: all are stored, in order, once.
TEST_F(StoredE2eTest, FallThatTheTimeSinceRulesOutAsAWrapIsARestart)
{
    for (const bool bSilent : {true, false}) {
        SCOPED_TRACE(bSilent ? "silent" : "interactive");
        m_Lgr.Core().ClearMemory();
        if (wxFileName::DirExists(LogX())) {
            ASSERT_TRUE(wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE));
        }
        m_Counter = 0xF80000;
        m_Lgr.Core().SetStepCounter(m_Counter);
        Record(false);
        Steps(1);
        wxArrayString errors;
        ASSERT_TRUE(Silent(0, &errors));
        const wxDateTime stored = TestNow() - wxTimeSpan::Seconds(10);
        for (int i = 0; i < 5; ++i) {
            Record(false);
            Steps(1);
        }
        m_Counter = 0; // the logger lost power
        for (int i = 0; i < 3; ++i) {
            Record(false);
            Steps(1);
        }
        errors.Clear();
        if (bSilent) {
            ASSERT_TRUE(Silent(0, &errors));
        } else {
            // The time base is asked for the records after the fall; the interruption is not.
            TCursorMsgRecorder msgs(m_Busy);
            m_Ui.m_Zeitbasis.push_back(Verbunden());
            ASSERT_TRUE(RunInteractive(Setup(0), &errors));
            EXPECT_TRUE(msgs.Sites().empty());
            EXPECT_TRUE(m_Ui.m_UnterbrechungAsked.empty());
        }
        EXPECT_TRUE(errors.empty()) << errors[0];
        ExpectStored({0xF80000, 0xF80001, 0xF80002, 0xF80003, 0xF80004, 0xF80005, 0, 1, 2});
        const auto points = Stored();
        for (size_t k = 1; k < points.size(); ++k) {
            const wxDateTime t = points[k].zeitp.GetWxDateTime();
            EXPECT_TRUE(t >= stored + wxTimeSpan::Seconds(10 * static_cast<long>(k) - 1) &&
                        t <= stored + wxTimeSpan::Seconds(10 * static_cast<long>(k) + 10))
                << k << ": " << t.FormatISOCombined().ToStdString();
        }
        EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    }
}

} // namespace
