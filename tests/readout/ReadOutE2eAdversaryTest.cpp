// The read-out under adversity, end to end against the simulated Ethernet logger on loopback
// and the serial logger on a pseudo-terminal: a logger swapped for another, a counter that
// restarted after an outside clear, a record file lost or older than the day files, a memory
// that went round or was refilled while the clear question waited, and a catch-up that cannot
// read. After each, every record the logger held is stored once or stays on the logger.

#include "ReadOutE2eFixture.h"

#include "comm/ComPort.h"
#include "peers/SimSerialLogger.h"

#include <wx/filename.h>

#include <memory>

namespace {

struct TTransport
{
    const char* name;
    bool bSerial;
};

void PrintTo(const TTransport& t, std::ostream* os)
{
    *os << t.name;
}

class AdversaryE2eTest : public ReadOutE2eTest, public ::testing::WithParamInterface<TTransport>
{
protected:
    void SetUp() override
    {
        ReadOutE2eTest::SetUp();
        std::string error;
        if (GetParam().bSerial) {
            m_pSerial = std::make_unique<SimSerialLogger>();
            m_pSerial->Core().SetDataLine("M", {kFrameMK150});
            ASSERT_TRUE(m_pSerial->Start(&error)) << error;
            const wxString path = m_pSerial->SlavePath();
            CComPort::SetDevicePathHook([path](int n) { return n == 3 ? path : wxString("/nonexistent"); });
            m_pLgr = m_pSerial.get();
        } else {
            m_pTcp = std::make_unique<SimTcpLogger>();
            m_pTcp->Core().SetDataLine("M", {kFrameMK150});
            ASSERT_TRUE(m_pTcp->Start(0, &error)) << error;
            m_Port = m_pTcp->Port();
            m_pLgr = m_pTcp.get();
        }
        Core().SetStepCounter(m_Counter);
        ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK150, 0, 0));
        UseTestClock(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
    }
    SimLoggerCore& Core() { return m_pLgr->Core(); }
    TSetupData Setup(int logReset) const
    {
        if (GetParam().bSerial)
            return LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, logReset);
        TSetupData s = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK150, logReset);
        s.Port = m_Port;
        return s;
    }
    // The reset modes this logger has: the serial one is always cleared.
    std::vector<int> Modes() const
    {
        return GetParam().bSerial ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2};
    }

    // Time and the logger's step counter go on together: n steps of 10 s.
    void Steps(int n)
    {
        AdvanceClock(10 * n);
        m_Counter += static_cast<uint32_t>(n);
        Core().SetStepCounter(m_Counter);
    }
    // The logger records now, at its current counter: the same values every time, or values
    // of their own; the record is expected in the day files at the moment it was made.
    void Record(bool bSameValues = false)
    {
        const std::vector<uint8_t> frame = bSameValues
                                               ? std::vector<uint8_t>(kFrameMK150, 0x21)
                                               : SimLoggerMemory::PatternFrame(m_Counter, 0, kFrameMK150);
        Core().AppendRecord({frame}, m_Counter);
        m_Made.push_back({frame, TestNow()});
    }
    // Records the logger holds, but no read-out can take any more.
    void Forget(size_t anz) { m_Made.resize(m_Made.size() - anz); }

    // The day files hold exactly these records, in this order, each within a step after the
    // moment it was made (the day files keep whole seconds).
    void ExpectStored(const std::vector<size_t>& indices) const
    {
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), indices.size());
        for (size_t k = 0; k < indices.size(); ++k) {
            const auto& [frame, made] = m_Made.at(indices[k]);
            EXPECT_EQ(stored[k].analog, Analog(Decode(m_Devs[0], frame))) << k;
            const wxDateTime t = stored[k].zeitp.GetWxDateTime();
            EXPECT_TRUE(t >= made - wxTimeSpan::Seconds(1) && t <= made + wxTimeSpan::Seconds(10))
                << k << ": stored " << t.FormatISOCombined().ToStdString() << ", made "
                << made.FormatISOCombined().ToStdString();
        }
    }
    std::vector<size_t> All() const
    {
        std::vector<size_t> v(m_Made.size());
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = i;
        return v;
    }
    bool Cleared() { return Core().GetStartAddress() == SimLoggerMemory::EMPTY; }
    // A new customer on an empty logger without faults.
    void Anew()
    {
        Core().ClearMemory();
        Core().ClearFaults();
        ASSERT_TRUE(MakeDirs(LogX()));
        ASSERT_TRUE(wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE));
        m_Made.clear();
    }
    // The logger records n times, a step apart.
    void RecordSteps(int n, bool bSameValues = false)
    {
        for (int i = 0; i < n; ++i) {
            Record(bSameValues);
            Steps(1);
        }
    }
    // The clear command goes unanswered: the logger keeps its records, as after a run killed
    // before it cleared.
    void FailClear() { Core().AddFault(TSimFault{0xAF, ESimFault::Silent, 1, -1, 0}); }

    std::unique_ptr<SimTcpLogger> m_pTcp;
    std::unique_ptr<SimSerialLogger> m_pSerial;
    SimPeerBase* m_pLgr = nullptr;
    int m_Port = 0;
    CDevList m_Devs;
    uint32_t m_Counter = 1000;
    std::vector<std::pair<std::vector<uint8_t>, wxDateTime>> m_Made;
};

const wxString kNichtGeloeschtFehler =
    wxString::FromUTF8("Der Datenspeicher des Loggers konnte nicht gelöscht werden.");

// A record file lost, damaged, or put back to the one before the last run, while the logger
// still holds the records that run stored (its clear failed, as after a run killed before it):
// the next run stores each record once, in every reset mode.
TEST_P(AdversaryE2eTest, StaleOrMissingRecordFileDoublesNothing)
{
    const char* const damages[] = {"missing", "truncated", "the one before the last run"};
    for (const int mode : Modes()) {
        for (const char* damage : damages) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", record file " << damage);
            Anew();
            wxArrayString errors;
            RecordSteps(3);
            ASSERT_TRUE(RunSilent(Setup(mode), &errors));
            const std::string before = ReadFileBytes(TAuslesestand::GetPath(LogX()));
            RecordSteps(3);
            if (mode != 2)
                FailClear();
            RunSilent(Setup(mode), &errors);
            Core().ClearFaults();
            ExpectStored(All());
            ASSERT_FALSE(Cleared());
            const wxString path = TAuslesestand::GetPath(LogX());
            if (damage == damages[0])
                ASSERT_TRUE(wxRemoveFile(path));
            else if (damage == damages[1])
                ASSERT_TRUE(WriteFileBytes(path, ReadFileBytes(path).substr(0, 40)));
            else
                ASSERT_TRUE(WriteFileBytes(path, before));
            // Read 7 s later within the counter's step: records read again come out later.
            AdvanceClock(7);
            Record();
            Steps(1);
            Record();
            Steps(1);
            errors.Clear();
            EXPECT_TRUE(RunSilent(Setup(mode), &errors));
            EXPECT_FALSE(m_bLastFehler) << (errors.empty() ? "" : errors[0]);
            ExpectStored(All());
            EXPECT_EQ(Cleared(), mode != 2);
        }
    }
}

// Another logger of the same type in the place of the customer's (a spare, or a customer folder
// copied for another site), its counter far above or below the stored one: its records keep
// the times their own steps give them; what was made before the stored newest is an overlap.
TEST_P(AdversaryE2eTest, SwappedLoggerIsNotMovedByTheStoredMarks)
{
    const struct
    {
        const char* name;
        uint32_t counter;
    } cases[] = {{"counter far above", 900000}, {"counter below", 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Anew();
        RecordSteps(3);
        wxArrayString errors;
        ASSERT_TRUE(RunSilent(Setup(0), &errors));
        Steps(360);
        // The other logger: a record of the day before and one of ten minutes ago.
        Core().ClearMemory();
        const wxDateTime now = TestNow();
        m_Counter = c.counter;
        TestNow() = now - wxTimeSpan::Days(1);
        Record();
        m_Counter += 8640 - 60;
        TestNow() = now - wxTimeSpan::Minutes(10);
        Record();
        m_Counter += 60;
        TestNow() = now;
        Core().SetStepCounter(m_Counter);
        errors.Clear();
        ASSERT_TRUE(RunSilent(Setup(0), &errors));
        EXPECT_FALSE(m_bLastFehler);
        // The record of the day before came before the stored ones.
        EXPECT_EQ(errors, wxArrayString(
                              1, "1 Zeitpunkt konnte wegen Zeitüberschneidung mit bereits vorhandenen Daten "
                                 "nicht ausgewertet werden."));
        ExpectStored({0, 1, 2, 4});
        m_Counter = 1000;
    }
}

// The logger lost power and its memory was emptied outside the program; its counter came round
// to the stored record's marks again at the same place, 5000 steps later, with the same
// values: that is no stored record, and the records are new.
TEST_P(AdversaryE2eTest, RecurringMarksAfterARestartAreNew)
{
    for (const int mode : Modes()) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Anew();
        m_Counter = 4998;
        Core().SetStepCounter(m_Counter);
        RecordSteps(3, true);
        if (mode != 2)
            FailClear();
        wxArrayString errors;
        RunSilent(Setup(mode), &errors);
        Core().ClearFaults();
        ExpectStored(All());
        // A power cut, the memory emptied, and the counter from 0 again.
        Core().ClearMemory();
        m_Counter = 0;
        Steps(4998);
        RecordSteps(3, true);
        errors.Clear();
        EXPECT_TRUE(RunSilent(Setup(mode), &errors));
        EXPECT_TRUE(errors.empty()) << errors[0];
        ExpectStored(All());
    }
}

// While the clear question waits, the logger's ring goes round past the last record read, or
// its memory is emptied and filled anew: which records are new cannot be told, so nothing is
// cleared; the next read-out takes what the logger holds.
TEST_P(AdversaryE2eTest, CatchUpRefusesAMemoryItCannotAccountFor)
{
    const struct
    {
        const char* name;
        bool bRing;
    } cases[] = {{"the ring went round", true}, {"emptied and refilled with 8", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Anew();
        RecordSteps(3);
        size_t firstHeld = 0; // the oldest record the logger still holds afterwards
        {
            TActingMsgRecorder msgs(m_Busy);
            msgs.OnSite("1.084", [&] {
                if (c.bRing) {
                    RecordSteps(Core().SlotCount() + 5);
                    firstHeld = m_Made.size() - static_cast<size_t>(Core().SlotCount());
                } else {
                    Core().ClearMemory();
                    RecordSteps(8);
                    firstHeld = 3;
                }
            });
            msgs.Answer(wxYES).Answer(wxOK);
            m_Ui.m_Zeitbasis.push_back(Verbunden());
            wxArrayString errors;
            ASSERT_TRUE(RunInteractive(Setup(1), &errors));
            EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.084", "1.085"}));
            EXPECT_EQ(errors, wxArrayString(1, kNichtGeloeschtNeueDaten));
        }
        EXPECT_FALSE(Cleared());
        wxArrayString errors;
        ASSERT_TRUE(RunSilent(Setup(1), &errors));
        EXPECT_TRUE(errors.empty()) << errors[0];
        std::vector<size_t> expected = {0, 1, 2};
        for (size_t i = std::max<size_t>(firstHeld, 3); i < m_Made.size(); ++i)
            expected.push_back(i);
        ExpectStored(expected);
        EXPECT_TRUE(Cleared());
    }
}

// The logger recorded while it was read, and what it added cannot be read: the run fails with
// the communication message and the logger is not cleared; the next run takes it all.
TEST_P(AdversaryE2eTest, CatchUpThatCannotReadIsAFailure)
{
    RecordSteps(3);
    TProgress progress;
    progress.actAtPhase = RDOUT_PHASE_FERTIG;
    progress.act = [this] {
        Record();
        Steps(1);
        Core().AddFault(TSimFault{0xAC, ESimFault::BadSum, 1, -1, 0});
        Core().ResetStats();
    };
    wxArrayString errors;
    ASSERT_TRUE(RunSilent(Setup(0), &errors, &progress));
    EXPECT_TRUE(m_bLastFehler);
    EXPECT_EQ(errors,
              wxArrayString(1, kNichtGeloeschtFehler + "\nFehler bei Kommunikation mit Datenlogger."));
    EXPECT_FALSE(Cleared());
    ExpectStored({0, 1, 2});
    Core().ClearFaults();
    errors.Clear();
    ASSERT_TRUE(RunSilent(Setup(0), &errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
    ExpectStored(All());
    EXPECT_TRUE(Cleared());
}

INSTANTIATE_TEST_SUITE_P(Loggers, AdversaryE2eTest,
                         ::testing::Values(TTransport{"Ethernet", false}, TTransport{"Serial", true}),
                         [](const ::testing::TestParamInfo<TTransport>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
