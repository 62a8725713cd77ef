#pragma once
// The whole read-out job against real peers on this machine: the simulated serial logger on a
// pseudo-terminal, the Ethernet logger on a loopback TCP port, the HTTP logger on a loopback
// web server and as an SD-card folder, and the web portal over loopback HTTPS. Each test reads
// into a customer folder of a temporary data folder and compares the day files with what the
// peer holds. This header holds what the end-to-end tests share.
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
#include "support/StoredPoints.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

inline const wxString kKunde = "Meier";

// Frame sizes of a device without a clock (letter "M") and of one with a clock of its own
// (letter "Z") on the data line.
constexpr int kFrameMK150 = 13;
constexpr int kFrameMK210 = 59;

// A frame of the device with a clock: sensor words of kind 0 (no value) but the first, a
// temperature of `grad` degrees; the clock bytes hold t, the moment the record was made.
inline std::vector<uint8_t> ClockFrame(uint8_t grad, const TDatumUhrzeit& t)
{
    std::vector<uint8_t> frame(kFrameMK210, 0);
    frame[0] = grad;
    frame[1] = 0x20;
    const uint8_t rtc[] = {static_cast<uint8_t>(t.m_Zeit.m_Sek),    static_cast<uint8_t>(t.m_Zeit.m_Min),
                           static_cast<uint8_t>(t.m_Zeit.m_Std),    static_cast<uint8_t>(t.m_Datum.m_Tag),
                           static_cast<uint8_t>(t.m_Datum.m_Monat), static_cast<uint8_t>(t.m_Datum.m_Jahr - 2000)};
    std::copy(std::begin(rtc), std::end(rtc), frame.begin() + 53);
    return frame;
}

// What the job reported: the phases in order (repeats folded) and the reading progress.
struct TProgress
{
    std::vector<int> phases;
    int lesenCalls = 0;
    int lastDone = -1;
    int lastTotal = -1;
    int kind = -1;
    // Runs once when the job reports this phase (-1: never), e.g. to let the logger record
    // after the writing and before the clearing of a silent run.
    int actAtPhase = -1;
    std::function<void()> act;

    static void Cb(void* pObj, int phase, int done, int total, int kind)
    {
        auto* p = static_cast<TProgress*>(pObj);
        if (p->phases.empty() || p->phases.back() != phase)
            p->phases.push_back(phase);
        if (phase == p->actAtPhase && p->act) {
            p->actAtPhase = -1;
            p->act();
        }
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

// The strict recorder that lets the logger move on while a message is open: the action of a
// site runs once, when the first message of that site comes.
class TActingMsgRecorder : public TCursorMsgRecorder
{
public:
    using TCursorMsgRecorder::TCursorMsgRecorder;
    TActingMsgRecorder& OnSite(const wxString& site, std::function<void()> act)
    {
        m_Acts[site] = std::move(act);
        return *this;
    }
    int ShowMessage(const TMsgRequest& request) override
    {
        const auto it = m_Acts.find(request.site);
        if (it != m_Acts.end()) {
            const auto act = it->second;
            m_Acts.erase(it);
            act();
        }
        return TCursorMsgRecorder::ShowMessage(request);
    }

private:
    std::map<wxString, std::function<void()>> m_Acts;
};

// What the job says when the logger recorded between reading and clearing.
inline const wxString kNichtGeloeschtNeueDaten = wxString::FromUTF8(
    "Der Datenspeicher des Loggers wurde nicht gelöscht, da der Logger seit dem Auslesen weitere Daten "
    "aufgezeichnet hat. Sie werden beim nächsten Auslesen übernommen.");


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
        CReadOut::SetClock(nullptr);
        CLgrBaseVKordPxHub::SetSleepHook(nullptr);
        CComPort::SetDevicePathHook(nullptr);
    }

    wxString LogX() const { return GetKundeLogXDir(m_Dirs.Data(), kKunde); }

    // The time of the read-out from here on: the test's own, so that it goes on together with
    // the simulated logger's step counter (AdvanceClock).
    static wxDateTime& TestNow()
    {
        static wxDateTime now;
        return now;
    }
    static void UseTestClock(const wxDateTime& start)
    {
        TestNow() = start;
        CReadOut::SetClock([] { return TestNow(); });
    }
    static void AdvanceClock(int seconds) { TestNow() += wxTimeSpan::Seconds(seconds); }

    // Calls f with the day, time and values of every frame of every day file, oldest day first.
    void ForEachStoredFrame(const std::function<void(const TDatum&, const TUhrzeit&, const TZpMessw&)>& f) const
    {
        ::ForEachStoredFrame(LogX(), f);
    }
    // Every frame of every day file with the values of the first device, oldest day first.
    std::vector<TStored> Stored() const { return StoredPoints(LogX()); }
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
        const bool ok = job.ReadOutLoggerToLogFile(kKunde, setup, pProgress ? pProgress : &local, &TProgress::Cb);
        m_bLastFehler = job.HasFehler();
        return ok;
    }
    bool RunInteractive(const TSetupData& setup, wxArrayString* pErrors = nullptr,
                        TProgress* pProgress = nullptr)
    {
        TProgress local;
        CReadOut job(nullptr, m_Dirs.Data(), false, pErrors);
        return job.ReadOutLoggerToLogFile(kKunde, setup, pProgress ? pProgress : &local, &TProgress::Cb);
    }

    TFakeBusyCursor m_Busy;
    TFakeReadOutUi m_Ui{&m_Busy};
    bool m_bLastFehler = false; // what the last silent run's job said of itself
};
