// The whole read-out job against real peers on this machine: the simulated serial logger on a
// pseudo-terminal, the Ethernet logger on a loopback TCP port, the HTTP logger on a loopback
// web server and as an SD-card folder, and the web portal over loopback HTTPS. Each test reads
// into a customer folder of a temporary data folder and compares the day files with what the
// peer holds.
#include "readout/ReadOut.h"

#include "../comm/KwxFixture.h"
#include "ReadOutTestUtil.h"
#include "app/AppData.h"
#include "comm/ComPort.h"
#include "comm/CurlEasy.h"
#include "comm/HttpPortWebPortal.h"
#include "comm/LgrVKordPxHub.h"
#include "customer/ConfigKunde.h"
#include "device/SetupData.h"
#include "httppeers/HttpLoggerPeer.h"
#include "httppeers/LoggerTree.h"
#include "httppeers/PortalPeer.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "peers/SimLogger.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

const wxString kKunde = "Meier";

// What the job reported: the phases in order (repeats folded) and the reading progress.
struct TProgress
{
    std::vector<int> phases;
    int lesenCalls = 0;
    int lastDone = -1;
    int lastTotal = -1;
    int kind = -1;

    static void Cb(void* pObj, int phase, int done, int total, int kind)
    {
        auto* p = static_cast<TProgress*>(pObj);
        if (p->phases.empty() || p->phases.back() != phase)
            p->phases.push_back(phase);
        if (phase == RDOUT_PHASE_LESEN) {
            ++p->lesenCalls;
            p->lastDone = done;
            p->lastTotal = total;
            p->kind = kind;
        } else {
            EXPECT_EQ(done + total + kind, 0) << "phase " << phase;
        }
    }
};

// One stored point: its time stamp and every value of the first device.
struct TStored
{
    TDatumUhrzeit zeitp;
    std::vector<int> analog;
    std::vector<bool> digital;
};

std::vector<int> Analog(const TDevMessw& mw)
{
    std::vector<int> v;
    for (const TMwAnalog& a : mw.m_Analog)
        v.push_back(a.m_Wert);
    return v;
}

std::vector<bool> Digital(const TDevMessw& mw)
{
    std::vector<bool> v;
    for (const TMwDigital& d : mw.m_Digital)
        v.push_back(d.m_bZustand);
    return v;
}

// The values a device object makes of a logger frame.
TDevMessw Decode(const CDevice& dev, const std::vector<uint8_t>& frame)
{
    TByteArray f;
    f.SetSize(static_cast<int>(frame.size()));
    std::copy(frame.begin(), frame.end(), f.Data());
    TByteArray rec;
    rec.SetSize(dev.GetLogMesswSize());
    dev.GetDevMessw(rec, f);
    TDevMessw mw(dev.GetAnzAnalog(), dev.GetAnzDigital());
    dev.GetLogMessw(mw, rec);
    return mw;
}

class ReadOutE2eTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), kKunde)));
        CLgrBaseVKordPxHub::SetSleepHook([](int) {});
    }
    void TearDown() override
    {
        CLgrBaseVKordPxHub::SetSleepHook(nullptr);
        CComPort::SetDevicePathHook(nullptr);
    }

    wxString LogX() const { return GetKundeLogXDir(m_Dirs.Data(), kKunde); }

    // Every frame of every day file, oldest day first.
    std::vector<TStored> Stored() const
    {
        std::vector<TStored> out;
        const TLogFileList files(LogX(), nullptr, nullptr);
        for (int i = 0; i < files.GetCount(); ++i) {
            CLogFile file;
            EXPECT_EQ(file.OpenRead(files[i]), 0);
            for (int guard = 0; guard < 100000; ++guard) {
                TUhrzeit t;
                TZpMessw mw;
                if (file.ReadDataFrame(&t, &mw, CLogFile::rmNext) != 0)
                    break;
                out.push_back({TDatumUhrzeit(file.GetDatum(), t), Analog(mw.m_DevMessw.at(0)),
                               Digital(mw.m_DevMessw.at(0))});
            }
        }
        return out;
    }
    // The day files byte for byte, by path.
    std::map<wxString, std::string> Snapshot() const
    {
        std::map<wxString, std::string> out;
        const TLogFileList files(LogX(), nullptr, nullptr);
        for (int i = 0; i < files.GetCount(); ++i)
            out[files[i].GetFullPath()] = ReadFileBytes(files[i].GetFullPath());
        return out;
    }

    // One silent run without a parent, as the autostart makes it.
    bool RunSilent(const TSetupData& setup, wxArrayString* pErrors = nullptr, TProgress* pProgress = nullptr)
    {
        TProgress local;
        CReadOut job(nullptr, m_Dirs.Data(), true, pErrors);
        return job.ReadOutLoggerToLogFile(kKunde, setup, pProgress ? pProgress : &local, &TProgress::Cb);
    }
    bool RunInteractive(const TSetupData& setup, wxArrayString* pErrors = nullptr, TProgress* pProgress = nullptr)
    {
        TProgress local;
        CReadOut job(nullptr, m_Dirs.Data(), false, pErrors);
        return job.ReadOutLoggerToLogFile(kKunde, setup, pProgress ? pProgress : &local, &TProgress::Cb);
    }

    TFakeBusyCursor m_Busy;
    TFakeReadOutUi m_Ui{&m_Busy};
};

// --- serial and Ethernet loggers --------------------------------------------------------------

constexpr int kFrameMK150 = 13;

TSetupData LineSetup(int schnittstelle, int logger, int devId, int reset)
{
    TSetupData s;
    s.Schnittstelle = schnittstelle;
    s.UsbCom = 3;
    s.IP = "127.0.0.1";
    s.Logger = logger;
    s.LogMode = LOGQ_DL;
    s.AnzDev = 1;
    s.DevID[0] = devId;
    s.LogReset = reset;
    return s;
}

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
    void ExpectStoredCounters(const std::vector<uint32_t>& counters, uint32_t counterNow, const wxDateTime& before,
                              const wxDateTime& after)
    {
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), counters.size());
        for (size_t k = 0; k < counters.size(); ++k) {
            const TDevMessw mw = Decode(m_Devs[0], SimLoggerMemory::PatternFrame(counters[k], 0, kFrameMK150));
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
                EXPECT_EQ(step.GetMilliseconds(), 10000 * static_cast<long>(counters[k] - counters[k - 1])) << k;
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
        EXPECT_EQ(msgs.Messages()[0].text,
                  "Die Daten wurden erfolgreich eingelesen.\nSoll der Datenspeicher des Loggers gelöscht werden?");
        EXPECT_EQ(msgs.Messages()[0].style & (wxYES_NO | wxICON_EXCLAMATION), wxYES_NO | wxICON_EXCLAMATION);
        std::vector<uint32_t> counters;
        for (int i = 0; i < 10; ++i)
            counters.push_back(200 + 3 * static_cast<uint32_t>(i));
        ExpectStoredCounters(counters, 240, before, after);
        EXPECT_NE(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
        EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 0);
    }
    // The same records again, the newest anchored where it was stored: all not newer, told,
    // nothing written.
    const auto files = Snapshot();
    const TDatumUhrzeit newest = Stored().back().zeitp;
    TCursorMsgRecorder msgs(m_Busy);
    msgs.Answer(wxOK).Answer(wxYES);
    m_Ui.m_Zeitbasis.push_back(Getrennt(newest.m_Datum, newest.m_Zeit));
    ASSERT_TRUE(RunInteractive(setup));
    EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.091", "1.084"}));
    EXPECT_EQ(msgs.Messages()[0].text,
              "10 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden.");
    EXPECT_EQ(Snapshot(), files);
    EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
    EXPECT_EQ(msgs.m_BusyAtMsg, (std::vector<bool>{false, false}));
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

// Records that cannot be placed in time (the counter went back) are dropped and reported; a
// silent run then never clears the logger, an interactive one asks saying so.
TEST_F(SerialE2eTest, RecordsDroppedInTimeStampingKeepTheLoggerUncleared)
{
    m_Lgr.Core().AppendPatternRecords(4, 900, 1);
    m_Lgr.Core().AppendPatternRecords(6, 50, 1); // the counter started again after 903
    m_Lgr.Core().SetStepCounter(60);
    const TSetupData setup = LineSetup(SST_SERIELL, LOGGER_VKORD, DEVTYP_MK150, 0);
    {
        TMsgRecorder msgs;
        wxArrayString errors;
        const wxDateTime before = wxDateTime::UNow();
        ASSERT_TRUE(RunSilent(setup, &errors));
        const wxDateTime after = wxDateTime::UNow();
        ExpectStoredCounters(Counters(50, 6), 60, before, after);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], "4 Zeitpunkte wurden wegen ungültigem Zeitstempel nicht ausgewertet.");
        EXPECT_EQ(errors[1], "Der Datenspeicher des Loggers wurde nicht gelöscht, da nicht alle Zeitpunkte "
                             "gespeichert werden konnten.");
        EXPECT_NE(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
        EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 0);
    }

    TSetupData manual = setup;
    manual.LogReset = 1;
    const TDatumUhrzeit newest = Stored().back().zeitp;
    TCursorMsgRecorder msgs(m_Busy);
    msgs.Answer(wxOK).Answer(wxOK).Answer(wxNO);
    m_Ui.m_Zeitbasis.push_back(Getrennt(newest.m_Datum, newest.m_Zeit));
    m_Ui.m_Unterbrechung.push_back(Verwerfen());
    ASSERT_TRUE(RunInteractive(manual));
    ASSERT_EQ(msgs.Sites(), (std::vector<wxString>{"1.090", "1.091", "1.084"}));
    EXPECT_EQ(msgs.Messages()[0].text, "4 Zeitpunkte wurden wegen ungültigem Zeitstempel nicht ausgewertet.");
    ASSERT_EQ(m_Ui.m_UnterbrechungAsked.size(), 1u);
    EXPECT_EQ(m_Ui.m_UnterbrechungAsked[0].anzahl, 4);
    EXPECT_EQ(msgs.m_BusyAtMsg, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(m_Busy.m_bBusy); // stopped when the run ended
    EXPECT_EQ(msgs.Messages()[2].text, "Die Daten wurden eingelesen, 4 Zeitpunkte wurden jedoch verworfen und nicht "
                                       "gespeichert.\nSoll der Datenspeicher des Loggers dennoch gelöscht werden?");
    EXPECT_TRUE(msgs.Messages()[2].style & wxNO_DEFAULT);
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
        {"silent probe", [](SimLoggerCore& c, TSetupData&) { c.AddFault({0x18, ESimFault::Silent, 1, -1, 0}); },
         "1.072", "Kommunikation mit Datenlogger nicht möglich."},
        {"other logger", [](SimLoggerCore&, TSetupData& s) { s.Logger = LOGGER_PXHUB; }, "1.073",
         "Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."},
        {"mode silent", [](SimLoggerCore& c, TSetupData&) { c.AddFault({0x81, ESimFault::Silent, 1, -1, 0}); },
         "1.074", "Fehler bei Kommunikation mit Datenlogger."},
        {"boot loader", [](SimLoggerCore& c, TSetupData&) { c.SetBootLoader(true); }, "1.075",
         "Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\nFür den Einsatz als "
         "Datenlogger muss er im Setup entsprechend konfiguriert werden."},
        {"header silent", [](SimLoggerCore& c, TSetupData&) { c.AddFault({0xAA, ESimFault::Silent, 1, -1, 0}); },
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

// The Ethernet logger with a device that has its own clock: the records carry the clock's
// time stamps; with "never clear" the records already stored come again and add nothing.
TEST_F(ReadOutE2eTest, EthernetLoggerWithDeviceClockNeverCleared)
{
    constexpr int kFrameMK210 = 59;
    SimTcpLogger lgr;
    lgr.Core().SetDataLine("Z", {kFrameMK210});
    std::vector<TDatumUhrzeit> stamps;
    auto append = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const int k = static_cast<int>(stamps.size());
            const TDatumUhrzeit t(5 + k / 3, 3, 2024, 22, 10 * (k % 3), 30, 0);
            // Sensor words of kind 0 (no value) but the first, a temperature of k degrees.
            std::vector<uint8_t> frame(kFrameMK210, 0);
            frame[0] = static_cast<uint8_t>(10 * k);
            frame[1] = 0x20;
            const uint8_t rtc[] = {static_cast<uint8_t>(t.m_Zeit.m_Sek),   static_cast<uint8_t>(t.m_Zeit.m_Min),
                                   static_cast<uint8_t>(t.m_Zeit.m_Std),   static_cast<uint8_t>(t.m_Datum.m_Tag),
                                   static_cast<uint8_t>(t.m_Datum.m_Monat), static_cast<uint8_t>(t.m_Datum.m_Jahr - 2000)};
            std::copy(std::begin(rtc), std::end(rtc), frame.begin() + 53);
            lgr.Core().AppendRecord({frame}, static_cast<uint32_t>(k));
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

// --- HTTP logger, SD card, web portal -----------------------------------------------------------

using namespace kwxfix;

// One logged file: its start and the values of channel 0 of an MK300 on CAN node 1.
struct TKwxFile
{
    TDatumUhrzeit start;
    std::vector<std::pair<TDatumUhrzeit, int>> records;
};

TKwxFile KwxFile(int tag, int monat, int anz, int wert)
{
    TKwxFile f{TDatumUhrzeit(tag, monat, 2024, 10, 0, 0, 0), {}};
    for (int i = 0; i < anz; ++i)
        f.records.push_back({TDatumUhrzeit(tag, monat, 2024, 10, 5 * i, 0, 0), wert + i});
    return f;
}

std::string Str(const TBytes& b) { return std::string(b.begin(), b.end()); }

const TBytes g_Block = DescrBlock({TDescr{}});

// Writes the logger's tree below root: info file, the 2024 index, the logged files.
void WriteKwxTree(const std::string& root, const std::vector<TKwxFile>& files, const std::string& kind = "KWX")
{
    std::vector<std::string> index;
    for (const TKwxFile& f : files) {
        std::vector<TBytes> recs;
        for (const auto& r : f.records) {
            TBytes v;
            PutLe(v, r.second, 2);
            recs.push_back(Record(r.first, v));
        }
        const TBytes file = LoggedFile(g_Block, recs);
        const TDatumUhrzeit& s = f.start;
        const std::string path =
            DataPath(2024, s.m_Datum.m_Monat, s.m_Datum.m_Tag, s.m_Zeit.m_Std, s.m_Zeit.m_Min, s.m_Zeit.m_Sek);
        ASSERT_TRUE(WriteLoggerFile(root, path, Str(file)));
        index.push_back(IndexLine(path, file.size()));
    }
    ASSERT_TRUE(WriteLoggerFile(root, "/LOG/infoh.log", Str(InfoFile(g_Block, {"2024"}, InfoHead(kind)))));
    ASSERT_TRUE(WriteLoggerFile(root, "/LOG/info2024.log", Str(InfoFile(g_Block, index))));
}

TSetupData KwxSetup(int schnittstelle, int logger, int reset)
{
    TSetupData s;
    s.Schnittstelle = schnittstelle;
    s.Logger = logger;
    s.IP = "127.0.0.1";
    s.LgrSerNo = "ABC123";
    s.LogMode = LOGQ_CAN;
    s.AnzDev = 1;
    s.DevID[0] = DEVTYP_MK300;
    s.LogQuelle[0] = LOGQ_CAN;
    s.Knoten[0] = 1;
    s.Datensatz[0] = 1;
    s.LogReset = reset;
    return s;
}

class KwxE2eTest : public ReadOutE2eTest
{
protected:
    void SetUp() override
    {
        ReadOutE2eTest::SetUp();
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("logger")));
    }
    std::string Root() const { return m_Dirs.Path("logger").ToStdString(); }

    // The stored points are exactly the records of these files from index `from` on.
    void ExpectStored(const std::vector<TKwxFile>& files, size_t from = 0, size_t to = SIZE_MAX)
    {
        std::vector<std::pair<TDatumUhrzeit, int>> expected;
        for (size_t i = from; i < files.size() && i < to; ++i)
            expected.insert(expected.end(), files[i].records.begin(), files[i].records.end());
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), expected.size());
        for (size_t k = 0; k < stored.size(); ++k) {
            EXPECT_EQ(stored[k].zeitp, expected[k].first) << k;
            EXPECT_EQ(stored[k].analog.at(0), expected[k].second) << k;
        }
    }
    bool ClearRequested(const CHttpLoggerPeer& peer) const
    {
        for (const THttpRequest& r : peer.Requests()) {
            if (r.target == "/LOG/clear.log")
                return true;
        }
        return false;
    }
};

// The HTTP logger on the local network: every logged file read, automatic reset clears it
// through "/LOG/clear.log" without opening again; a second read-out finds nothing new.
TEST_F(KwxE2eTest, LocalLoggerReadAndCleared)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 4, 200), KwxFile(6, 3, 2, 300)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 0);
    setup.HttpPort = peer.Port();

    TMsgRecorder msgs;
    wxArrayString errors;
    TProgress progress;
    ASSERT_TRUE(RunSilent(setup, &errors, &progress));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(progress.kind, 1);
    ExpectStored(files);
    EXPECT_EQ(Snapshot().size(), 3u);
    EXPECT_TRUE(ClearRequested(peer));
    const auto requests = peer.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, "/LOG/clear.log");
    // One info fetch: clearing used the connection as it was.
    int infos = 0;
    for (const THttpRequest& r : requests)
        infos += r.target == "/LOG/infoh.log";
    EXPECT_EQ(infos, 1);

    // The peer removed its logged files; with an empty index there is nothing to read.
    const auto stored = Snapshot();
    WriteKwxTree(Root(), {});
    errors.Clear();
    EXPECT_FALSE(RunSilent(setup, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Logger hat keine neuen Daten.");
    EXPECT_EQ(Snapshot(), stored);
}

// A logged file cut off in transfer: the first file's points are stored, the read-out ends
// incomplete (phase 5, true) and the logger is not cleared; cut off in the first file, nothing
// is stored and the job fails.
TEST_F(KwxE2eTest, CutFileEndsTheReadOutIncomplete)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 4, 200), KwxFile(6, 3, 2, 300)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 0);
    setup.HttpPort = peer.Port();

    peer.SetFault(DataPath(2024, 3, 4, 10, 0, 0), CHttpLoggerPeer::TFault::CutOff());
    {
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        TProgress progress;
        EXPECT_FALSE(RunInteractive(setup, nullptr, &progress));
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.079"});
        EXPECT_EQ(msgs.Messages()[0].text, "Fehler bei Kommunikation mit Datenlogger.");
        EXPECT_TRUE(Snapshot().empty());
        EXPECT_FALSE(ClearRequested(peer));
    }

    peer.ClearFaults();
    peer.SetFault(DataPath(2024, 3, 5, 10, 0, 0), CHttpLoggerPeer::TFault::CutOff());
    TCursorMsgRecorder msgs(m_Busy);
    msgs.Answer(wxOK);
    TProgress progress;
    wxArrayString errors;
    EXPECT_TRUE(RunInteractive(setup, &errors, &progress));
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.079"});
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 5}));
    ExpectStored(files, 0, 1);
    EXPECT_FALSE(ClearRequested(peer));
}

// Files over three weeks: the user restricts the read-out to a period. Leaving out older files
// is what the period is for; a period that ends before the newest file leaves the read-out
// incomplete, and then the logger, which still holds the newer files, is not cleared.
TEST_F(KwxE2eTest, PeriodOfLoggedFiles)
{
    const std::vector<TKwxFile> files = {KwxFile(1, 3, 2, 100), KwxFile(10, 3, 2, 200), KwxFile(20, 3, 2, 300)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 0);
    setup.HttpPort = peer.Port();

    {
        TCursorMsgRecorder msgs(m_Busy);
        m_Ui.m_Zeitraum.push_back(TFakeReadOutUi::TZeitraumAntwort{false, TDatum(1, 3, 2024), TDatum(15, 3, 2024)});
        TProgress progress;
        ASSERT_TRUE(RunInteractive(setup, nullptr, &progress));
        ASSERT_EQ(m_Ui.m_ZeitraumAsked.size(), 1u);
        EXPECT_EQ(m_Ui.m_ZeitraumAsked[0].GetCount(), 3u);
        EXPECT_EQ(m_Ui.m_BusyAtAsk, std::vector<bool>{false});
        EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 5}));
        ExpectStored(files, 0, 2);
        EXPECT_FALSE(ClearRequested(peer));
    }
    {
        // Cancel ends the job before anything is read.
        TCursorMsgRecorder msgs(m_Busy);
        const auto before = Snapshot();
        m_Ui.m_Zeitraum.push_back(std::nullopt);
        EXPECT_FALSE(RunInteractive(setup));
        EXPECT_EQ(Snapshot(), before);
    }
    {
        // A period with no file: nothing new.
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        m_Ui.m_Zeitraum.push_back(TFakeReadOutUi::TZeitraumAntwort{false, TDatum(1, 4, 2024), TDatum(5, 4, 2024)});
        EXPECT_FALSE(RunInteractive(setup));
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.078"});
        EXPECT_EQ(msgs.Messages()[0].text, "Logger hat keine neuen Daten.");
    }

    // The listing starts at the newest stored day (10 March); a period from 12 March reads the
    // newest file alone and the read-out is complete.
    TCursorMsgRecorder msgs(m_Busy);
    m_Ui.m_Zeitraum.push_back(TFakeReadOutUi::TZeitraumAntwort{false, TDatum(12, 3, 2024), TDatum(25, 3, 2024)});
    TProgress progress;
    ASSERT_TRUE(RunInteractive(setup, nullptr, &progress));
    EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 4}));
    ExpectStored(files);
    EXPECT_TRUE(ClearRequested(peer));
}

// A folder copied from a controller's SD card: the setup names the SD card and the folder's info
// file the HTTP logger; a silent run with manual reset removes the logged files.
TEST_F(KwxE2eTest, SdCardFolderReadAndClearedWithoutAsking)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 1, 200)};
    WriteKwxTree(Root(), files);
    TSetupData setup = KwxSetup(SST_SDCARD, LOGGER_SDCARD, 1);
    setup.SdCardPath = Root();

    TMsgRecorder msgs;
    wxArrayString errors;
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty());
    ExpectStored(files);
    EXPECT_FALSE(LoggerFileExists(Root(), DataPath(2024, 3, 4, 10, 0, 0)));
    EXPECT_FALSE(LoggerFileExists(Root(), DataPath(2024, 3, 5, 10, 0, 0)));
    EXPECT_TRUE(LoggerFileExists(Root(), "/LOG/infoh.log"));
}

// A device the program does not know, named alike by the logger and the setup: the job stops
// with a message instead of reading with a shorter device list.
TEST_F(KwxE2eTest, UnknownDeviceStopsTheJob)
{
    WriteKwxTree(Root(), {KwxFile(4, 3, 2, 100)});
    TDescr unknown;
    unknown.devTyp = 0x99;
    ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/infoh.log",
                                Str(InfoFile(DescrBlock({unknown}), {"2024"}, InfoHead("KWX")))));
    TSetupData setup = KwxSetup(SST_SDCARD, LOGGER_KWX, 0);
    setup.SdCardPath = Root();
    setup.DevID[0] = -1;
    TMsgRecorder msgs;
    wxArrayString errors;
    {
        // The header and the device factory each assert on the unknown code.
        TAssertCatcher asserts;
        EXPECT_FALSE(RunSilent(setup, &errors));
        EXPECT_EQ(asserts.Count(), 2);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], wxString::FromUTF8("Typ der geloggten Geräte wird nicht unterstützt."));
    EXPECT_TRUE(Snapshot().empty());
    EXPECT_TRUE(LoggerFileExists(Root(), DataPath(2024, 3, 4, 10, 0, 0)));
}

// The web portal over HTTPS: the job logs in with the access data and reads; a refused login
// ends it at the connection with the portal's text and nothing written.
TEST_F(KwxE2eTest, WebPortal)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 2, 100), KwxFile(5, 3, 2, 200)};
    WriteKwxTree(Root(), files);
    ASSERT_TRUE(MakeDirs(m_Dirs.Path("work")));
    ASSERT_TRUE(MakeDirs(m_Dirs.Path("cfg")));
    CPortalPeer portal(m_Dirs.Path("work").ToStdString(), g_PortalHost.ToStdString(), Root());
    ASSERT_TRUE(portal.Start());
    portal.SetAccount("inst", "geheim");
    portal.SetSerial("abc123");
    CCurlEasy::SetCaFile(portal.CaFile());
    wxArrayString connectTo;
    connectTo.Add(portal.ConnectTo());
    CCurlEasy::SetConnectTo(connectTo);
    CHttpPortWebPortal::SetCookieFolder(m_Dirs.Path("cfg"));
    TAppData app;
    app.m_CfgPortal.User = "inst";
    app.m_CfgPortal.Password = "falsch";
    SetAppData(&app);
    struct TRestore
    {
        ~TRestore()
        {
            SetAppData(nullptr);
            CHttpPortWebPortal::SetCookieFolder("");
            CCurlEasy::SetConnectTo(wxArrayString());
            CCurlEasy::SetCaFile("");
        }
    } restore;
    const TSetupData setup = KwxSetup(SST_PORTAL, LOGGER_KWX, 2);

    {
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        EXPECT_FALSE(RunInteractive(setup));
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.071"});
        EXPECT_NE(msgs.Messages()[0].text.Find("Anmeldung beim Webportal fehlgeschlagen"), wxNOT_FOUND)
            << msgs.Messages()[0].text;
        EXPECT_TRUE(Snapshot().empty());
    }

    app.m_CfgPortal.Password = "geheim";
    TMsgRecorder msgs;
    wxArrayString errors;
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
    ExpectStored(files);
    EXPECT_TRUE(portal.Requests("/webi/LOG/clear.log").empty());
    EXPECT_EQ(portal.FailedHandshakes(), 0);
}

} // namespace
