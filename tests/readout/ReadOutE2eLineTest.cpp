// The read-out job end to end against the simulated serial logger on a pseudo-terminal and the
// Ethernet logger on a loopback TCP port.

#include "ReadOutE2eFixture.h"

#include <wx/filename.h>

namespace {

// --- serial and Ethernet loggers --------------------------------------------------------------

class SerialE2eTest : public ReadOutE2eTest
{
protected:
    void SetUp() override
    {
        ReadOutE2eTest::SetUp();
        m_Lgr.Core().SetDataLine("M", {kFrameMK150});
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(&error)) << error;
        const wxString path = m_Lgr.SlavePath();
        CComPort::SetDevicePathHook([path](int n) { return n == 3 ? path : wxString("/nonexistent"); });
        m_Devs.AddDev(DEVTYP_MK150, 0, 0);
    }
    // The points the logger holds with these counters, oldest first, as they must be stored:
    // the newest record lies (counter now - its counter) steps of 10 s before the read-out.
    void ExpectStoredCounters(const std::vector<uint32_t>& counters, uint32_t counterNow,
                              const wxDateTime& before, const wxDateTime& after)
    {
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), counters.size());
        for (size_t k = 0; k < counters.size(); ++k) {
            // Counters past 0xFFFFFF stand for the logger's wrapped 24-bit ones.
            const TDevMessw mw =
                Decode(m_Devs[0], SimLoggerMemory::PatternFrame(counters[k] & 0xFFFFFFu, 0, kFrameMK150));
            EXPECT_EQ(stored[k].analog, Analog(mw)) << k;
            EXPECT_EQ(stored[k].digital, Digital(mw)) << k;
            const wxTimeSpan back = wxTimeSpan::Seconds(10 * static_cast<long>(counterNow - counters[k]));
            const wxDateTime t = stored[k].zeitp.GetWxDateTime();
            // The day files keep whole seconds.
            EXPECT_TRUE(t >= before - back - wxTimeSpan::Seconds(1) && t <= after - back)
                << k << ": " << t.FormatISOCombined().ToStdString() << " "
                << (before - back).FormatISOCombined().ToStdString() << " "
                << (after - back).FormatISOCombined().ToStdString();
            if (k > 0) {
                const wxTimeSpan step = t - stored[k - 1].zeitp.GetWxDateTime();
                EXPECT_EQ(step.GetMilliseconds(), 10000 * static_cast<long>(counters[k] - counters[k - 1]))
                    << k;
            }
        }
    }

    SimSerialLogger m_Lgr;
    CDevList m_Devs;
};

std::vector<uint32_t> Counters(uint32_t first, int n)
{
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i)
        v.push_back(first + static_cast<uint32_t>(i));
    return v;
}

// The setup comes from the customer's Setup.xml; the logger is cleared after the read-out, so
// the second read-out finds nothing and leaves the day files as they are.
TEST_F(SerialE2eTest, SilentReadOutStoresEveryRecordAndClearsTheLogger)
{
    TMsgRecorder msgs;
    m_Lgr.Core().AppendPatternRecords(40, 5000, 1);
    m_Lgr.Core().SetStepCounter(5100);
    {
        CConfigKunde cfg;
        cfg.SetSetupData(LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 0));
        ASSERT_TRUE(cfg.StoreAs(GetKundeDir(m_Dirs.Data(), kKunde) + "/Setup.xml"));
    }
    CConfigKunde cfg;
    ASSERT_EQ(cfg.Load(GetKundeDir(m_Dirs.Data(), kKunde) + "/Setup.xml"), 0);

    wxArrayString errors;
    TProgress progress;
    const wxDateTime before = wxDateTime::UNow();
    ASSERT_TRUE(RunSilent(cfg.SetupData, &errors, &progress)) << errors.size();
    const wxDateTime after = wxDateTime::UNow();
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(progress.lastDone, 40);
    EXPECT_EQ(progress.lastTotal, 40);
    EXPECT_EQ(progress.kind, 0);
    ExpectStoredCounters(Counters(5000, 40), 5100, before, after);
    EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 1);

    const auto files = Snapshot();
    errors.Clear();
    EXPECT_FALSE(RunSilent(cfg.SetupData, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Logger hat keine neuen Daten.");
    EXPECT_EQ(Snapshot(), files);
}

// The 24-bit step counter starts again at 0 after 0xFFFFFF: the records across the wrap follow
// each other step by step, all are stored and the logger is cleared.
TEST_F(SerialE2eTest, StepCounterWrapIsNoInterruption)
{
    TMsgRecorder msgs;
    m_Lgr.Core().AppendPatternRecords(6, 0xFFFFFD, 1); // ... 0xFFFFFF, 0, 1, 2
    m_Lgr.Core().SetStepCounter(4);
    wxArrayString errors;
    const wxDateTime before = wxDateTime::UNow();
    ASSERT_TRUE(RunSilent(LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 0), &errors));
    const wxDateTime after = wxDateTime::UNow();
    EXPECT_TRUE(errors.empty()) << errors[0];
    ExpectStoredCounters(Counters(0xFFFFFD, 6), 0x1000004, before, after);
    EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
}

// Interactive, manual reset: the user places the records (still connected) and decides.
TEST_F(SerialE2eTest, ManualResetClearsOnlyOnYes)
{
    m_Lgr.Core().AppendPatternRecords(10, 200, 3);
    m_Lgr.Core().SetStepCounter(240);
    const TSetupData setup = LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 1);
    {
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxNO);
        m_Ui.m_Zeitbasis.push_back(Verbunden());
        const wxDateTime before = wxDateTime::UNow();
        ASSERT_TRUE(RunInteractive(setup));
        const wxDateTime after = wxDateTime::UNow();
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.084"});
        EXPECT_EQ(
            msgs.Messages()[0].text,
            "Die Daten wurden erfolgreich eingelesen.\nSoll der Datenspeicher des Loggers gelöscht werden?");
        EXPECT_EQ(msgs.Messages()[0].style & (wxYES_NO | wxICON_EXCLAMATION), wxYES_NO | wxICON_EXCLAMATION);
        std::vector<uint32_t> counters;
        for (int i = 0; i < 10; ++i)
            counters.push_back(200 + 3 * static_cast<uint32_t>(i));
        ExpectStoredCounters(counters, 240, before, after);
        EXPECT_NE(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
        EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 0);
    }
    // The same records again, all known as stored by the logger's own marks: nothing to place
    // in time, nothing to tell, nothing written; the logger is cleared on Yes.
    const auto files = Snapshot();
    TCursorMsgRecorder msgs(m_Busy);
    msgs.Answer(wxYES);
    ASSERT_TRUE(RunInteractive(setup));
    EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.084"}));
    EXPECT_EQ(m_Ui.m_ZeitbasisAsked, 1); // the first run's only
    EXPECT_EQ(Snapshot(), files);
    EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    EXPECT_EQ(msgs.m_BusyAtMsg, (std::vector<bool>{false}));
}

// The logger records one more point while the clearing question is open: the job reads what
// it added, stores it and clears; the next read-out finds the cleared logger empty, which is no
// failure.
TEST_F(SerialE2eTest, PointRecordedWhileTheClearQuestionIsOpenIsStoredBeforeTheClear)
{
    UseTestClock(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
    m_Lgr.Core().AppendPatternRecords(5, 300, 1);
    m_Lgr.Core().SetStepCounter(305);
    const TSetupData setup = LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 1);
    {
        TActingMsgRecorder msgs(m_Busy);
        msgs.OnSite("1.084", [this] {
            m_Lgr.Core().AppendPatternRecords(1, 305, 1);
            m_Lgr.Core().SetStepCounter(306);
            AdvanceClock(10);
        });
        msgs.Answer(wxYES);
        m_Ui.m_Zeitbasis.push_back(Verbunden());
        wxArrayString errors;
        ASSERT_TRUE(RunInteractive(setup, &errors));
        ASSERT_EQ(msgs.Sites(), (std::vector<wxString>{"1.084"}));
        EXPECT_TRUE(errors.empty());
        ExpectStoredCounters(Counters(300, 6), 306, TestNow(), TestNow());
        EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 1);
        EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    }
    const auto files = Snapshot();
    TMsgRecorder msgs;
    wxArrayString errors;
    EXPECT_FALSE(RunSilent(setup, &errors));
    EXPECT_EQ(errors, wxArrayString(1, "Logger hat keine neuen Daten."));
    EXPECT_FALSE(m_bLastFehler);
    EXPECT_EQ(Snapshot(), files);
}

// A silent run on the Ethernet logger, which records after the writing and before the
// clearing: the new point is read and stored before the logger is cleared. A logger that
// records at every look before the clear is caught up a few times, then left for the next
// run, which says so without failing and loses nothing. The PC clock goes on with the logger's
// steps, so that no record comes before the stored ones by its time.
TEST_F(ReadOutE2eTest, EthernetLoggerRecordingBeforeTheClearIsCaughtUp)
{
    UseTestClock(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
    SimTcpLogger lgr;
    lgr.Core().SetDataLine("M", {kFrameMK150});
    lgr.Core().AppendPatternRecords(4, 70, 2);
    lgr.Core().SetStepCounter(78);
    std::string error;
    ASSERT_TRUE(lgr.Start(0, &error)) << error;
    TSetupData setup = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK150, 0);
    setup.Port = lgr.Port();

    TMsgRecorder msgs;
    wxArrayString errors;
    TProgress progress;
    progress.actAtPhase = RDOUT_PHASE_FERTIG;
    progress.act = [&lgr] {
        lgr.Core().AppendPatternRecords(1, 78, 1);
        lgr.Core().SetStepCounter(79);
        AdvanceClock(10);
    };
    ASSERT_TRUE(RunSilent(setup, &errors, &progress));
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(Stored().size(), 5u);
    EXPECT_EQ(lgr.Core().Calls(0xAF), 1);
    EXPECT_EQ(lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);

    // Recording at every header request from here on: never still when asked.
    lgr.Core().AppendPatternRecords(3, 80, 1);
    lgr.Core().SetStepCounter(83);
    AdvanceClock(40);
    lgr.Core().SetRecordOnHeader(true);
    errors.Clear();
    ASSERT_TRUE(RunSilent(setup, &errors));
    // The steps it makes at every look take no time on the PC clock: by that clock a record
    // may come before the stored ones, and goes right after them.
    if (!errors.empty() && errors[0].Contains("nach der Uhr des Computers vor bereits gespeicherten Daten"))
        errors.RemoveAt(0);
    EXPECT_EQ(errors, wxArrayString(1, &kNichtGeloeschtNeueDaten));
    EXPECT_FALSE(m_bLastFehler); // nothing is lost: no failure for the autostart
    EXPECT_EQ(lgr.Core().Calls(0xAF), 1); // the first run's
    EXPECT_GT(Stored().size(), 8u);       // the three and some caught up

    lgr.Core().SetRecordOnHeader(false);
    // The steps it made at every look in no time catch up with the clock.
    AdvanceClock(10 * static_cast<int>(lgr.Core().GetStepCounter() - 83));
    errors.Clear();
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(lgr.Core().Calls(0xAF), 2);
    // Every record once, in order, none lost.
    const auto stored = Stored();
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK150, 0, 0));
    ASSERT_EQ(stored.size(), 5u + (lgr.Core().GetStepCounter() - 80));
    for (size_t k = 5; k < stored.size(); ++k) {
        const TDevMessw mw = Decode(devs[0], SimLoggerMemory::PatternFrame(80 + static_cast<uint32_t>(k - 5), 0,
                                                                             kFrameMK150));
        EXPECT_EQ(stored[k].analog, Analog(mw)) << k;
        EXPECT_LT(stored[k - 1].zeitp, stored[k].zeitp) << k;
    }
}

// A block answer cut short once is asked again; the stored points are still exactly the
// logger's.
TEST_F(SerialE2eTest, CutBlockIsReadAgain)
{
    TMsgRecorder msgs;
    m_Lgr.Core().AppendPatternRecords(30, 7000, 1);
    m_Lgr.Core().SetStepCounter(7030);
    m_Lgr.Core().AddFault({0xAC, ESimFault::Truncate, 1, 1, 3});
    const wxDateTime before = wxDateTime::UNow();
    ASSERT_TRUE(RunSilent(LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 0)));
    const wxDateTime after = wxDateTime::UNow();
    ExpectStoredCounters(Counters(7000, 30), 7030, before, after);
    EXPECT_GE(m_Lgr.Core().Calls(0xAC), 2);
}

// A logger that falls silent after its header leaves the stored day files byte for byte and
// itself uncleared.
TEST_F(SerialE2eTest, SilenceDuringTheReadOutChangesNothing)
{
    TMsgRecorder msgs;
    m_Lgr.Core().AppendPatternRecords(5, 100, 1);
    m_Lgr.Core().SetStepCounter(110);
    const TSetupData setup = LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 0);
    ASSERT_TRUE(RunSilent(setup));
    const auto files = Snapshot();
    ASSERT_EQ(files.size(), 1u);

    m_Lgr.Core().AppendPatternRecords(5, 120, 1);
    m_Lgr.Core().SetStepCounter(130);
    m_Lgr.Core().ResetStats();
    m_Lgr.Core().AddFault({0xAA, ESimFault::Silent, 2, -1, 0}); // the header answers once only
    wxArrayString errors;
    TProgress progress;
    EXPECT_FALSE(RunSilent(setup, &errors, &progress));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Fehler bei Kommunikation mit Datenlogger.");
    EXPECT_EQ(progress.phases, (std::vector<int>{0}));
    EXPECT_EQ(Snapshot(), files);
    EXPECT_NE(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 0);
}

// Records that cannot be placed in time (the counter went back) are dropped. Where records
// after them are stored, no read-out can store them any more: a silent run says so once and
// clears as usual. Where nothing after them could be placed, a read-out with someone to answer
// still can: a silent run leaves the logger uncleared and says so, run after run, storing
// nothing; an interactive one asks, saying so.
TEST_F(SerialE2eTest, RecordsDroppedInTimeStampingAreToldOfTruthfully)
{
    UseTestClock(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
    m_Lgr.Core().AppendPatternRecords(4, 900, 1);
    m_Lgr.Core().AppendPatternRecords(6, 50, 1); // the counter started again after 903
    m_Lgr.Core().SetStepCounter(60);
    const TSetupData setup = LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 0);
    {
        TMsgRecorder msgs;
        wxArrayString errors;
        ASSERT_TRUE(RunSilent(setup, &errors));
        ExpectStoredCounters(Counters(50, 6), 60, wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0),
                             wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
        EXPECT_TRUE(m_bLastFehler);
        EXPECT_EQ(errors, wxArrayString(1, wxString::FromUTF8("4 Zeitpunkte konnten wegen einer Unterbrechung der "
                                                              "Aufzeichnung zeitlich nicht zugeordnet werden und "
                                                              "wurden verworfen.")));
        EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    }

    // A new customer; the counter started again after the newest record.
    ASSERT_TRUE(wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE));
    m_Lgr.Core().AppendPatternRecords(4, 900, 1);
    m_Lgr.Core().ResetStats();
    const wxString nichtGeloescht = wxString::FromUTF8(
        "Der Datenspeicher des Loggers wurde nicht gelöscht, da 4 Zeitpunkte nur beim Auslesen mit Bedienung "
        "zeitlich zugeordnet werden können.");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        TMsgRecorder msgs;
        wxArrayString errors;
        RunSilent(setup, &errors);
        EXPECT_TRUE(m_bLastFehler); // records wait for someone to answer
        EXPECT_EQ(errors, wxArrayString(1, &nichtGeloescht));
        EXPECT_TRUE(Snapshot().empty());
        EXPECT_NE(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
        EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 0);
        AdvanceClock(3);
    }

    // The user chose to discard the records himself: no message calls them invalid.
    TSetupData manual = setup;
    manual.LogReset = 1;
    TCursorMsgRecorder msgs(m_Busy);
    msgs.Answer(wxNO);
    m_Ui.m_Zeitbasis.push_back(Verbunden());
    m_Ui.m_Unterbrechung.push_back(Verwerfen());
    RunInteractive(manual);
    ASSERT_EQ(msgs.Sites(), (std::vector<wxString>{"1.084"}));
    ASSERT_EQ(m_Ui.m_UnterbrechungAsked.size(), 1u);
    EXPECT_EQ(m_Ui.m_UnterbrechungAsked[0].anzahl, 4);
    EXPECT_EQ(msgs.m_BusyAtMsg, (std::vector<bool>{false}));
    EXPECT_FALSE(m_Busy.m_bBusy); // stopped when the run ended
    EXPECT_EQ(msgs.Messages()[0].text,
              "Die Daten wurden eingelesen, 4 Zeitpunkte wurden jedoch verworfen und nicht "
              "gespeichert.\nSoll der Datenspeicher des Loggers dennoch gelöscht werden?");
    EXPECT_TRUE(msgs.Messages()[0].style & wxNO_DEFAULT);
    EXPECT_TRUE(Snapshot().empty());
    EXPECT_NE(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
}

// Every check before reading stops the job with its message and leaves the logger and the
// stored data alone.
TEST_F(SerialE2eTest, ChecksAgainstTheSetupStopTheJob)
{
    m_Lgr.Core().AppendPatternRecords(3, 10, 1);
    const struct
    {
        const char* name;
        std::function<void(SimLoggerCore&, TSetupData&)> arrange;
        const char* site;
        const char* text;
    } cases[] = {
        {"no such port", [](SimLoggerCore&, TSetupData& s) { s.UsbCom = 4; }, "1.071", nullptr},
        {"silent probe",
         [](SimLoggerCore& c, TSetupData&) {
             c.AddFault({0x18, ESimFault::Silent, 1, -1, 0});
         },
         "1.072", "Kommunikation mit Datenlogger nicht möglich."},
        {"other logger", [](SimLoggerCore&, TSetupData& s) { s.Logger = LOGGER_PXHUB; }, "1.073",
         "Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."},
        {"mode silent",
         [](SimLoggerCore& c, TSetupData&) {
             c.AddFault({0x81, ESimFault::Silent, 1, -1, 0});
         },
         "1.074", "Fehler bei Kommunikation mit Datenlogger."},
        {"boot loader", [](SimLoggerCore& c, TSetupData&) { c.SetBootLoader(true); }, "1.075",
         "Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\nFür den Einsatz als "
         "Datenlogger muss er im Setup entsprechend konfiguriert werden."},
        {"header silent",
         [](SimLoggerCore& c, TSetupData&) {
             c.AddFault({0xAA, ESimFault::Silent, 1, -1, 0});
         },
         "1.076", "Fehler bei Kommunikation mit Datenlogger."},
        {"logging mode", [](SimLoggerCore&, TSetupData& s) { s.LogMode = LOGQ_CAN; }, "1.080",
         "Logging-Modus stimmt nicht mit Setupeinstellung überein."},
        {"device count", [](SimLoggerCore&, TSetupData& s) { s.AnzDev = 2; }, "1.077",
         "Anzahl der geloggten Geräte stimmt nicht mit Setupeinstellung überein."},
        {"device type", [](SimLoggerCore&, TSetupData& s) { s.DevID[0] = DEVTYP_MK110; }, "1.081",
         "Typ der geloggten Geräte stimmt nicht mit Setupeinstellung überein."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Lgr.Core().ClearFaults();
        m_Lgr.Core().SetBootLoader(false);
        m_Lgr.Core().ResetStats();
        TSetupData setup = LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 0);
        c.arrange(m_Lgr.Core(), setup);
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        wxArrayString errors;
        TProgress progress;
        EXPECT_FALSE(RunInteractive(setup, &errors, &progress));
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{c.site});
        if (c.text) {
            EXPECT_EQ(msgs.Messages()[0].text, wxString::FromUTF8(c.text));
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], msgs.Messages()[0].text);
        EXPECT_EQ(msgs.m_BusyAtMsg, std::vector<bool>{false});
        EXPECT_EQ(progress.phases, std::vector<int>{0});
        EXPECT_EQ(m_Lgr.Core().Calls(0xAC), 0);
        EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 0);
        EXPECT_TRUE(Snapshot().empty());
    }
}

// An Ethernet logger without a device clock that is never cleared: its records come again at
// every read-out, timed anew from that moment. Those stored before are recognised whether the
// step counter stood still, went on with the clock, or ran ahead of it; only new records are
// added, each once.
TEST_F(ReadOutE2eTest, NeverClearedLoggerWithoutDeviceClockStoresEveryRecordOnce)
{
    SimTcpLogger lgr;
    lgr.Core().SetDataLine("M", {kFrameMK150});
    lgr.Core().AppendPatternRecords(5, 1000, 1);
    lgr.Core().SetStepCounter(1005);
    std::string error;
    ASSERT_TRUE(lgr.Start(0, &error)) << error;
    TSetupData setup = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK150, 2);
    setup.Port = lgr.Port();
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK150, 0, 0));
    // The stored points: counter and time, in order.
    auto expectStored = [&](const std::vector<std::pair<uint32_t, wxDateTime>>& expected) {
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), expected.size());
        for (size_t k = 0; k < stored.size(); ++k) {
            const TDevMessw mw = Decode(devs[0], SimLoggerMemory::PatternFrame(expected[k].first, 0, kFrameMK150));
            EXPECT_EQ(stored[k].analog, Analog(mw)) << k;
            EXPECT_EQ(stored[k].zeitp, TDatumUhrzeit(expected[k].second)) << k;
        }
    };
    const wxDateTime t0(5, wxDateTime::Mar, 2024, 18, 48, 30);
    std::vector<std::pair<uint32_t, wxDateTime>> expected;
    for (uint32_t c = 1000; c < 1005; ++c)
        expected.emplace_back(c, t0 - wxTimeSpan::Seconds(10 * (1005 - c)));

    UseTestClock(t0);
    {
        TActingMsgRecorder msgs(m_Busy);
        m_Ui.m_Zeitbasis.push_back(Verbunden());
        ASSERT_TRUE(RunInteractive(setup));
        EXPECT_TRUE(msgs.Sites().empty());
        expectStored(expected);
    }
    // Read again 2 and 4 s later, the counter standing still: nothing new.
    const auto files = Snapshot();
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        AdvanceClock(2);
        TActingMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        m_Ui.m_Zeitbasis.push_back(Verbunden());
        EXPECT_FALSE(RunInteractive(setup));
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.121"});
        EXPECT_EQ(Snapshot(), files);
    }
    // Half a minute on, with two new records: they alone are added.
    AdvanceClock(26);
    lgr.Core().AppendPatternRecords(2, 1006, 1);
    lgr.Core().SetStepCounter(1008);
    wxArrayString errors;
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
    expected.emplace_back(1006, TestNow() - wxTimeSpan::Seconds(20));
    expected.emplace_back(1007, TestNow() - wxTimeSpan::Seconds(10));
    expectStored(expected);

    // Five days on the logger's clock has run three steps ahead: the two new records keep the
    // times worked out from the read-out.
    AdvanceClock(5 * 86400);
    lgr.Core().AppendPatternRecords(2, 1008 + 5 * 8640 + 1, 1);
    lgr.Core().SetStepCounter(1008 + 5 * 8640 + 3);
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
    expected.emplace_back(1008 + 5 * 8640 + 1, TestNow() - wxTimeSpan::Seconds(20));
    expected.emplace_back(1008 + 5 * 8640 + 2, TestNow() - wxTimeSpan::Seconds(10));
    expectStored(expected);
    EXPECT_EQ(lgr.Core().Calls(0xAF), 0);
}

// The Ethernet logger with a device that has its own clock: the records carry the clock's
// time stamps; with "never clear" the records already stored come again and add nothing.
TEST_F(ReadOutE2eTest, EthernetLoggerWithDeviceClockNeverCleared)
{
    SimTcpLogger lgr;
    lgr.Core().SetDataLine("Z", {kFrameMK210});
    std::vector<TDatumUhrzeit> stamps;
    auto append = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const int k = static_cast<int>(stamps.size());
            const TDatumUhrzeit t(5 + k / 3, 3, 2024, 22, 10 * (k % 3), 30, 0);
            lgr.Core().AppendRecord({ClockFrame(static_cast<uint8_t>(10 * k), t)}, static_cast<uint32_t>(k));
            stamps.push_back(t);
        }
    };
    append(7);
    std::string error;
    ASSERT_TRUE(lgr.Start(0, &error)) << error;
    TSetupData setup = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK210, 2);
    setup.Port = lgr.Port();

    TMsgRecorder msgs;
    wxArrayString errors;
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty());
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 7u);
    for (size_t k = 0; k < stored.size(); ++k) {
        EXPECT_EQ(stored[k].zeitp, stamps[k]) << k;
        EXPECT_EQ(stored[k].analog.at(0), 10 * static_cast<int>(k)) << k;
    }
    EXPECT_EQ(Snapshot().size(), 3u); // 5, 6 and 7 March
    EXPECT_EQ(lgr.Core().Calls(0xAF), 0);

    const auto files = Snapshot();
    EXPECT_FALSE(RunSilent(setup, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Logger hat keine neuen Daten.");
    EXPECT_EQ(Snapshot(), files);

    append(2);
    errors.Clear();
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty());
    stored = Stored();
    ASSERT_EQ(stored.size(), 9u);
    EXPECT_EQ(stored[8].zeitp, stamps[8]);
    EXPECT_EQ(lgr.Core().Calls(0xAF), 0);
    EXPECT_GE(lgr.Core().GetStats().connections, 3);
}

} // namespace
