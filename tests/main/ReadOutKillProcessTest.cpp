// The unattended read-out of the real executable killed by its process id at moments around its
// writes (the day files, the record file "Auslesestand.xml", the clear of the logger), then run
// again until it ends by itself: every record the simulated Ethernet logger held is in the day
// files exactly once, in order, with its values, at its time; and once more after the logger
// recorded one more. The device has no clock: the records' times come from the logger's step
// counter, which goes on with the real time the executable reads. In the cases "AmongStored"
// earlier read-outs in this process stored records with the PC clock right and then an hour
// ahead; the killed run, with the clock right again, writes the rest at their own times in among
// the points stored an hour late.

#include "TorvelProcess.h"

#include "app/ConfigTorvel.h"
#include "app/DatumUhrzeit.h"
#include "customer/ConfigKunde.h"
#include "device/DevList.h"
#include "device/Device.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "peers/SimLogger.h"
#include "readout/ReadOut.h"
#include "readout/ReadOutStand.h"
#include "support/StoredPoints.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int kFrameMK150 = 13;
constexpr int64_t kStepMs = 10000; // the logger's step counter goes on every 10 s
constexpr int kRecords = 700;
constexpr uint32_t kC0 = 400000; // the counter when a case begins
const wxString kKunde = "Meier";

// Where a case ends its first run.
enum class EKillAt
{
    Command,     // the logger carried out a command (its answer not yet sent), plus a delay
    FileBegun,   // a temporary copy of the file appeared beside it
    FileInPlace, // the file was renamed into place
};

enum class EFile
{
    None,
    Yesterday, // the day file of the older day
    Today,     // the day file of the newer day
    Record,    // Auslesestand.xml
};

struct TKillMoment
{
    const char* name;
    EKillAt at;
    uint8_t cmd; // Command: counted from the end command (0xAD) on
    EFile file;  // FileBegun, FileInPlace
    int nth;     // the nth such command or file event of the run
    int delayMs; // after the event; the moment it hits depends on the machine's speed
    bool bClears; // exists only where the logger is cleared
    bool bMode1;  // also with reset mode 1, which a silent run treats as mode 0
};

constexpr uint8_t kCmdHeader = 0xAA;
constexpr uint8_t kCmdEnd = 0xAD;
constexpr uint8_t kCmdClear = 0xAF;

const std::vector<TKillMoment> kMoments = {
    {"EndCommand", EKillAt::Command, kCmdEnd, EFile::None, 1, 0, false, false},
    {"End2ms", EKillAt::Command, kCmdEnd, EFile::None, 1, 2, false, false},
    {"End4ms", EKillAt::Command, kCmdEnd, EFile::None, 1, 4, false, true},
    {"End6ms", EKillAt::Command, kCmdEnd, EFile::None, 1, 6, false, false},
    {"End8ms", EKillAt::Command, kCmdEnd, EFile::None, 1, 8, false, false},
    {"End12ms", EKillAt::Command, kCmdEnd, EFile::None, 1, 12, false, false},
    {"YesterdayBegun", EKillAt::FileBegun, 0, EFile::Yesterday, 1, 0, false, false},
    {"YesterdayInPlace", EKillAt::FileInPlace, 0, EFile::Yesterday, 1, 0, false, true},
    {"TodayBegun", EKillAt::FileBegun, 0, EFile::Today, 1, 0, false, false},
    {"TodayInPlace", EKillAt::FileInPlace, 0, EFile::Today, 1, 0, false, true},
    {"RecordFileBegun", EKillAt::FileBegun, 0, EFile::Record, 1, 0, false, true},
    {"RecordFileInPlace", EKillAt::FileInPlace, 0, EFile::Record, 1, 0, false, false},
    // The check whether the logger recorded since the reading, before it is cleared.
    {"HeaderBeforeClear", EKillAt::Command, kCmdHeader, EFile::None, 1, 0, true, false},
    {"Cleared", EKillAt::Command, kCmdClear, EFile::None, 1, 0, true, true},
    {"RecordFileAfterClear", EKillAt::FileInPlace, 0, EFile::Record, 2, 0, true, false},
};

// A run that writes records in among stored points puts the record file in place before the day
// file (with the record that holds once that file is there), then the day file, then its own
// record file. Its records all go into today's file.
const std::vector<TKillMoment> kAmongStoredMoments = {
    {"EndCommand", EKillAt::Command, kCmdEnd, EFile::None, 1, 0, false, false},
    {"RecordBeforeTodayBegun", EKillAt::FileBegun, 0, EFile::Record, 1, 0, false, true},
    {"RecordBeforeTodayInPlace", EKillAt::FileInPlace, 0, EFile::Record, 1, 0, false, false},
    {"TodayBegun", EKillAt::FileBegun, 0, EFile::Today, 1, 0, false, false},
    {"TodayInPlace", EKillAt::FileInPlace, 0, EFile::Today, 1, 0, false, true},
    {"RecordFileInPlace", EKillAt::FileInPlace, 0, EFile::Record, 2, 0, false, false},
    {"Cleared", EKillAt::Command, kCmdClear, EFile::None, 1, 0, true, true},
};

struct TKillCase
{
    int reset; // 0: cleared after every read-out; 1: silent runs clear without asking; 2: never
    TKillMoment moment;
    bool bAmongStored; // records stored an hour late before; the killed run writes in among them
};

void PrintTo(const TKillCase& c, std::ostream* os)
{
    *os << "reset " << c.reset << ", " << (c.bAmongStored ? "among stored, " : "") << c.moment.name;
}

std::vector<TKillCase> KillCases()
{
    std::vector<TKillCase> cases;
    for (const bool bAmongStored : {false, true}) {
        for (const int reset : {0, 1, 2}) {
            for (const TKillMoment& m : bAmongStored ? kAmongStoredMoments : kMoments) {
                if ((reset != 2 || !m.bClears) && (reset != 1 || m.bMode1))
                    cases.push_back({reset, m, bAmongStored});
            }
        }
    }
    return cases;
}

std::string Iso(const wxDateTime& t)
{
    return t.Format("%Y-%m-%d %H:%M:%S.%l").ToStdString();
}

// One record the logger made.
struct TRecord
{
    uint32_t counter = 0;
    std::vector<uint8_t> frame;
    wxDateTime made;    // the moment the counter reached its value
    bool bLate = false; // read while the PC clock was an hour ahead: stored an hour after made
};

constexpr int64_t kAheadMs = 3600 * 1000;

// The PC clock an hour ahead, for a read-out in this process.
wxDateTime ClockAhead()
{
    return wxDateTime::UNow() + wxTimeSpan::Milliseconds(kAheadMs);
}

// A processor this process may run on.
int OneCpu()
{
    // Each share of this executable that runs in parallel takes a processor of its own, so that
    // they do not crowd one processor with their children.
    const char* share = std::getenv("GTEST_SHARD_INDEX");
    int skip = share ? std::atoi(share) : 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return -1;
    skip %= std::max(1, CPU_COUNT(&set));
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set) && skip-- == 0)
            return cpu;
    }
    return -1;
}

// Ends the running child at the case's moment: from the logger's serving thread (a command),
// where the child waits for the answer, or from a thread that watches the customer's folders (a
// file), at once or after the delay. That thread shares its processor with the child, which
// runs at the lowest priority: woken by the event of the child's own call, it runs before the
// child goes on. The watch is bounded: it looks at its stop flag at least every 20 ms.
class TKiller
{
public:
    TKiller(const TKillMoment& moment, TRunningChild& child, int cpu)
        : m_Moment(moment), m_Child(child), m_Cpu(cpu)
    {
    }
    ~TKiller() { Disarm(); }
    TKiller(const TKiller&) = delete;
    TKiller& operator=(const TKiller&) = delete;

    // folder and name: where the case's file appears, and its name there (commands need neither).
    bool Arm(SimLoggerCore& core, const wxString& folder, const std::string& name)
    {
        m_pCore = &core;
        m_Name = name;
        if (m_Moment.at != EKillAt::Command) {
            m_Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (m_Fd < 0 || ::inotify_add_watch(m_Fd, folder.fn_str(), IN_CREATE | IN_MOVED_TO) < 0)
                return false;
        } else {
            core.SetCommandHook([this](uint8_t cmd, int) { OnCommand(cmd); });
        }
        m_Thread = std::thread([this] { Watch(); });
        return true;
    }
    void Disarm()
    {
        if (m_pCore)
            m_pCore->SetCommandHook(nullptr);
        m_pCore = nullptr;
        m_bStop = true;
        m_Cv.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Fd >= 0)
            ::close(m_Fd);
        m_Fd = -1;
    }
    bool Reached() const { return m_bReached; }
    bool Sent() const { return m_bSent; }

private:
    void OnCommand(uint8_t cmd)
    {
        if (cmd == kCmdEnd)
            m_bEndSeen = true;
        if (m_bEndSeen && cmd == m_Moment.cmd && ++m_Count == m_Moment.nth)
            Reach();
    }
    void OnFile(uint32_t mask, const std::string& name)
    {
        const bool bBegun = (mask & IN_CREATE) && name.size() > m_Name.size() + 5 &&
                            name.compare(0, m_Name.size() + 1, m_Name + ".") == 0 &&
                            name.compare(name.size() - 4, 4, ".tmp") == 0;
        const bool bInPlace = (mask & IN_MOVED_TO) && name == m_Name;
        if ((m_Moment.at == EKillAt::FileBegun ? bBegun : bInPlace) && ++m_Count == m_Moment.nth)
            Reach();
    }
    void Reach()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bReached = true;
        m_KillAt = TClock::now() + std::chrono::milliseconds(m_Moment.delayMs);
        if (m_Moment.delayMs == 0)
            m_bSent = m_Child.Signal(SIGKILL);
        else
            m_Cv.notify_all();
    }
    void Watch()
    {
        if (m_Cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(m_Cpu, &set);
            ::pthread_setaffinity_np(::pthread_self(), sizeof set, &set);
        }
        alignas(inotify_event) char buf[4096];
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_bStop) {
            if (m_bReached && !m_bSent && m_Moment.delayMs > 0) {
                if (TClock::now() >= m_KillAt) {
                    m_bSent = m_Child.Signal(SIGKILL);
                    return;
                }
                m_Cv.wait_until(lock, m_KillAt);
                continue;
            }
            if (m_Fd < 0) {
                m_Cv.wait_for(lock, std::chrono::milliseconds(20));
                continue;
            }
            lock.unlock();
            pollfd pfd{m_Fd, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, 20);
            std::vector<std::pair<uint32_t, std::string>> events;
            if (ready > 0) {
                const ssize_t n = ::read(m_Fd, buf, sizeof buf);
                for (ssize_t at = 0; n > 0 && at < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                    events.emplace_back(e->mask, e->len > 0 ? std::string(e->name) : std::string());
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
            for (const auto& e : events) {
                if (!m_bReached)
                    OnFile(e.first, e.second);
            }
            lock.lock();
        }
    }

    const TKillMoment m_Moment;
    TRunningChild& m_Child;
    const int m_Cpu;
    SimLoggerCore* m_pCore = nullptr;
    std::string m_Name;
    int m_Fd = -1;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bReached{false};
    std::atomic<bool> m_bSent{false};
    bool m_bEndSeen = false; // serving thread only
    int m_Count = 0;         // one thread only: the serving one or the watching one
    TClock::time_point m_KillAt{};
};

class ReadOutKillProcessTest : public CTempDirTest, public ::testing::WithParamInterface<TKillCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK150, 0, 0));
        MakeRecords();
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;

        ASSERT_TRUE(MakeDirs(GetKundeLogXDir(m_Dirs.Data(), wxString())));
        // The customer's folders as an earlier read-out leaves them, so that their files can
        // be watched from the start.
        for (const TDatum& d : {m_Yesterday, m_Today})
            ASSERT_TRUE(MakeDirs(wxFileName(DayPath(d)).GetPath()));
        m_Setup = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK150, GetParam().reset);
        m_Setup.Port = m_Lgr.Port();
        CConfigKunde kunde;
        kunde.SetSetupData(m_Setup);
        ASSERT_TRUE(kunde.StoreAs(GetKundeDir(m_Dirs.Data(), kKunde) + "/Setup.xml"));

        TCfgTorvel cfg;
        cfg.Basisordner = m_Dirs.Data();
        cfg.AutostartCfgData.bLoggerAuslesen = true;
        cfg.AutostartCfgData.Kunden.Add(kKunde);
        const wxString cfgDir = m_Dirs.Config() + "/Vendrik/Torvel";
        ASSERT_TRUE(MakeDirs(cfgDir));
        ASSERT_TRUE(cfg.Store(cfgDir + "/Torvel.xml"));
        for (const EFile f : {EFile::Yesterday, EFile::Today, EFile::Record})
            m_Before[f] = std::nullopt;
        if (!GetParam().bAmongStored)
            Hold(m_Records.size());
    }

    // About 700 records over yesterday and today, the newest made 10 s ago, none within half
    // a minute of midnight (where a step's doubt would move a record to the other day).
    void MakeRecords()
    {
        // In the first 90 s of a day today would have no record: wait until it can (bounded).
        wxDateTime now = wxDateTime::UNow();
        const wxTimeSpan sinceMidnight = now - now.GetDateOnly();
        if (sinceMidnight < wxTimeSpan::Seconds(90)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(
                (wxTimeSpan::Seconds(91) - sinceMidnight).GetMilliseconds().GetValue()));
        }
        m_Lgr.Core().SetDataLine("M", {kFrameMK150});
        m_T0 = wxDateTime::UNow();
        m_ClockFrom = TClock::now();
        m_Lgr.Core().FollowClock(kC0, static_cast<int>(kStepMs));
        const wxDateTime newest = MadeAt(kC0 - 1);
        const wxDateTime midnight = newest.GetDateOnly();
        m_Today = TDatum(midnight);
        m_Yesterday = TDatum(midnight - wxDateSpan::Day());
        // Spaced so that at least an hour of them lies before midnight.
        const int64_t spanS = (newest - midnight).GetSeconds().GetValue() + 3600;
        const int64_t perRecord = (kRecords - 1) * kStepMs / 1000;
        const uint32_t spacing = static_cast<uint32_t>(std::max<int64_t>(6, (spanS + perRecord - 1) / perRecord));
        for (int i = 0; i < kRecords; ++i) {
            const uint32_t counter = kC0 - 1 - static_cast<uint32_t>(kRecords - 1 - i) * spacing;
            if ((MadeAt(counter) - midnight).Abs() < wxTimeSpan::Seconds(30))
                continue;
            m_Records.push_back(Make(counter));
        }
    }
    // Waits until the logger's counter is phaseMs into one of its steps (at most a step).
    void WaitForPhase(int64_t phaseMs) const
    {
        const int64_t elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - m_ClockFrom).count();
        const int64_t wait = ((phaseMs - elapsed) % kStepMs + kStepMs) % kStepMs;
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    wxDateTime MadeAt(uint32_t counter) const
    {
        return m_T0 + wxTimeSpan::Milliseconds((static_cast<int64_t>(counter) - kC0) * kStepMs);
    }
    TRecord Make(uint32_t counter) const
    {
        TRecord r;
        r.counter = counter;
        r.made = MadeAt(counter);
        r.frame = SimLoggerMemory::PatternFrame(counter, 0, kFrameMK150);
        return r;
    }
    // The logger records the records up to index n (exclusive) it does not hold yet.
    void Hold(size_t n)
    {
        for (; m_Held < n; ++m_Held)
            m_Lgr.Core().AppendRecord({m_Records[m_Held].frame}, m_Records[m_Held].counter);
    }
    // The logger records one more now, with this counter.
    void Append(uint32_t counter)
    {
        m_Records.push_back(Make(counter));
        Hold(m_Records.size());
    }

    // The earlier read-outs of the cases among stored points, in this process, on the same
    // logger: the records up to an hour before the newest with the PC clock right, those of the
    // next twenty minutes with it an hour ahead (they go an hour late into today's file, and the
    // record file says the clock was found ahead). The logger then holds the rest as well, which
    // the executable, with the clock right, writes at their own times before those late points.
    // So that it needs no other day file, the records it writes are all of today, and the late
    // points stay today.
    void StoreWithClockAhead()
    {
        const wxDateTime midnight = m_Today.GetWxDateTime();
        const wxDateTime newest = m_Records.back().made;
        wxDateTime endAhead = newest - wxTimeSpan::Minutes(40);
        const wxDateTime latest = midnight + wxDateSpan::Day() - wxTimeSpan::Minutes(62);
        if (endAhead > latest)
            endAhead = latest;
        if (endAhead < midnight + wxTimeSpan::Seconds(30))
            endAhead = midnight + wxTimeSpan::Seconds(30);
        const wxDateTime endRight = endAhead - wxTimeSpan::Minutes(20);
        const auto upTo = [this](const wxDateTime& t) {
            return static_cast<size_t>(std::count_if(m_Records.begin(), m_Records.end(),
                                                     [&t](const TRecord& r) { return r.made <= t; }));
        };
        const size_t nRight = upTo(endRight);
        const size_t nAhead = upTo(endAhead);
        ASSERT_GT(nRight, 0u);
        ASSERT_GT(nAhead, nRight) << "no record read with the clock ahead";
        ASSERT_LT(nAhead, m_Records.size()) << "no record left for the killed run";
        for (size_t i = nRight; i < nAhead; ++i)
            m_Records[i].bLate = true;

        Hold(nRight);
        ASSERT_NO_FATAL_FAILURE(RunHere(nullptr));
        Hold(nAhead);
        ASSERT_NO_FATAL_FAILURE(RunHere(&ClockAhead));
        TAuslesestand stand;
        stand.Load(LogX());
        ASSERT_TRUE(stand.m_bValid);
        // Measured from where the record lies in its step at each run: an hour within a step.
        EXPECT_NEAR(stand.m_VorlaufS, kAheadMs / 1000, kStepMs / 1000);
        Hold(m_Records.size());
    }
    // A silent read-out in this process by the given clock (null: the system's).
    void RunHere(CReadOut::TClock clock)
    {
        CReadOut::SetClock(clock);
        wxArrayString errors;
        CReadOut job(nullptr, m_Dirs.Data(), true, &errors);
        const bool ok =
            job.ReadOutLoggerToLogFile(kKunde, m_Setup, nullptr, [](void*, int, int, int, int) {});
        CReadOut::SetClock(nullptr);
        std::string texts;
        for (const wxString& t : errors)
            texts += "\"" + t.ToStdString(wxConvUTF8) + "\" ";
        ASSERT_TRUE(ok) << texts;
        ASSERT_FALSE(job.HasFehler()) << texts;
    }

    wxString LogX() const { return GetKundeLogXDir(m_Dirs.Data(), kKunde); }
    wxString DayPath(const TDatum& d) const { return TLogFileName(LogX(), d).GetFullPath(); }

    static TProcessResult Run(TRunningChild* child = nullptr, int cpu = -1)
    {
        TProcessOptions options;
        options.args = {"--auto", "--console"};
        options.unsetEnv.push_back("DISPLAY");
        // The killed run, at the lowest priority, gets next to no processor on a busy machine.
        options.timeoutMs = 120000;
        options.child = child;
        options.cpu = cpu;
        options.niceness = child ? 19 : 0;
        return RunTorvel(options);
    }

    // The first run, ended at the case's moment; empty when it was, else why not.
    std::string RunKilled()
    {
        const TKillMoment& m = GetParam().moment;
        wxString folder = LogX();
        std::string name = "Auslesestand.xml";
        if (m.file == EFile::Yesterday || m.file == EFile::Today) {
            const wxFileName day(DayPath(m.file == EFile::Yesterday ? m_Yesterday : m_Today));
            folder = day.GetPath();
            name = std::string(day.GetFullName().utf8_str());
        }
        for (const EFile f : {EFile::Yesterday, EFile::Today, EFile::Record})
            m_Before[f] = Content(f);
        TRunningChild child;
        const int cpu = OneCpu();
        TKiller killer(m, child, cpu);
        if (!killer.Arm(m_Lgr.Core(), folder, name))
            return "the folder could not be watched";
        const TProcessResult r = Run(&child, cpu);
        killer.Disarm();
        if (r.termSignal == SIGKILL && killer.Sent())
            return "";
        std::ostringstream out;
        out << "not killed at its moment (" << (killer.Reached() ? "reached too late" : "never reached")
            << "): the run " << (r.bExited ? "ended with status " + std::to_string(r.exitStatus) : "ended otherwise")
            << (r.bKilledRunning ? ", ran into the time limit" : "");
        return out.str();
    }

    wxString PathOf(EFile f) const
    {
        return f == EFile::Yesterday ? DayPath(m_Yesterday)
               : f == EFile::Today   ? DayPath(m_Today)
                                     : RecordPath();
    }
    wxString RecordPath() const { return TAuslesestand::GetPath(LogX()); }
    std::optional<std::string> Content(EFile f) const
    {
        if (!wxFileExists(PathOf(f)))
            return std::nullopt;
        return ReadFileBytes(PathOf(f));
    }
    // Whether the file is not as it was before the killed run.
    bool Changed(EFile f) const { return Content(f) != m_Before.at(f); }
    // Whether the record file names, beside its record, the one that holds once a day file is
    // in place: as a run that writes in among stored points leaves it before that file.
    bool RecordBeforeDay() const
    {
        const std::optional<std::string> record = Content(EFile::Record);
        return record && record->find("<Kommend") != std::string::npos;
    }

    // Empty when the killed run left what its moment stands for; else what shows that the kill
    // came later. (A kill at a command is carried out while the child waits for the answer.)
    std::string Late() const
    {
        const TKillMoment& m = GetParam().moment;
        const bool bToday = Changed(EFile::Today);
        // The run's own record file, not the one it puts before a day file.
        const bool bRecord = Changed(EFile::Record) && !RecordBeforeDay();
        const bool bCleared = m_Lgr.Core().GetStartAddress() == SimLoggerMemory::EMPTY;
        // Among stored points the first record file comes before today's file.
        const int nRunsRecord = GetParam().bAmongStored ? 2 : 1;
        if (m.at == EKillAt::FileBegun)
            return Changed(m.file) ? "the file was in place" : "";
        if (m.at != EKillAt::FileInPlace)
            return "";
        if (m.file == EFile::Yesterday && bToday)
            return "today's file was in place too";
        if (m.file == EFile::Today && bRecord)
            return "the record file was in place too";
        if (m.file == EFile::Record && m.nth < nRunsRecord && bToday)
            return "today's file was in place too";
        if (m.file == EFile::Record && m.nth == nRunsRecord && bCleared)
            return "the logger was cleared";
        return "";
    }

    // Every stored point with the values of its device, oldest first.
    std::vector<TStored> Stored() const { return StoredPoints(LogX()); }
    // The values the program makes of a frame.
    TDevMessw Decode(const std::vector<uint8_t>& frame) const { return ::Decode(m_Devs[0], frame); }

    // Empty when the day files hold every record once, with its values, at its time (from a
    // second before the moment it was made to a step after it; an hour later where it was read
    // while the PC clock was ahead), their points in strictly increasing time; else the first
    // difference. Pattern frames repeat their values now and then: a point is the record with
    // its values whose time it has.
    std::string CheckStored() const
    {
        const std::vector<TStored> stored = Stored();
        std::multimap<std::pair<std::vector<int>, std::vector<bool>>, size_t> byValues;
        for (size_t i = 0; i < m_Records.size(); ++i) {
            const TDevMessw mw = Decode(m_Records[i].frame);
            byValues.emplace(std::make_pair(Analog(mw), Digital(mw)), i);
        }
        const auto from = [this](size_t i) {
            return m_Records[i].made + wxTimeSpan::Milliseconds(m_Records[i].bLate ? kAheadMs : 0);
        };
        const auto text = [this](size_t i) {
            return "record " + std::to_string(m_Records[i].counter) + " (made " + Iso(m_Records[i].made) +
                   (m_Records[i].bLate ? ", read an hour late" : "") + ")";
        };
        std::vector<std::optional<wxDateTime>> at(m_Records.size()); // where each is stored first
        std::ostringstream out;
        int doubled = 0;
        for (size_t k = 0; k < stored.size(); ++k) {
            const wxDateTime t = stored[k].zeitp.GetWxDateTime();
            if (k > 0 && !(stored[k - 1].zeitp < stored[k].zeitp) && out.str().empty())
                out << "point " << k << " at " << Iso(t) << " does not follow "
                    << Iso(stored[k - 1].zeitp.GetWxDateTime());
            const auto same = byValues.equal_range(std::make_pair(stored[k].analog, stored[k].digital));
            const auto own = std::find_if(same.first, same.second, [&](const auto& e) {
                return t >= from(e.second) - wxTimeSpan::Seconds(1) &&
                       t <= from(e.second) + wxTimeSpan::Milliseconds(kStepMs);
            });
            if (own == same.second) {
                if (out.str().empty()) {
                    out << "point " << k << " at " << Iso(t) << " is no record at its time";
                    if (same.first != same.second)
                        out << " but has the values of " << text(same.first->second);
                }
                continue;
            }
            const size_t i = own->second;
            if (at[i]) {
                if (doubled++ == 0 && out.str().empty())
                    out << text(i) << " stored twice, at " << Iso(*at[i]) << " and " << Iso(t);
                continue;
            }
            at[i] = t;
        }
        const auto missing = static_cast<size_t>(std::count(at.begin(), at.end(), std::nullopt));
        const auto first = std::find(at.begin(), at.end(), std::nullopt);
        if (first != at.end() && out.str().empty())
            out << text(static_cast<size_t>(first - at.begin())) << " not stored";
        if (!out.str().empty()) {
            out << "; " << stored.size() << " points stored, " << m_Records.size() << " records, " << doubled
                << " stored twice, " << missing << " missing";
        }
        return out.str();
    }

    // The temporary copies below the customer's LogX folder.
    std::vector<wxString> TempCopies() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(LogX(), &files, "*.tmp");
        return std::vector<wxString>(files.begin(), files.end());
    }

    // What a killed run left: points per day file, the record file, temporary copies, the logger.
    std::string Left() const
    {
        std::ostringstream out;
        const std::vector<TStored> stored = Stored();
        for (const EFile f : {EFile::Yesterday, EFile::Today}) {
            const TDatum& d = f == EFile::Today ? m_Today : m_Yesterday;
            out << (f == EFile::Today ? "today " : "yesterday ");
            if (!Content(f)) {
                out << "no file, ";
                continue;
            }
            out << std::count_if(stored.begin(), stored.end(), [&d](const TStored& s) {
                return s.zeitp.m_Datum == d;
            }) << (Changed(f) ? " points, " : " points as before, ");
        }
        out << (!Content(EFile::Record)  ? "no record file, "
                : RecordBeforeDay()      ? "record file naming a day file to come, "
                : Changed(EFile::Record) ? "record file, "
                                         : "record file as before, ")
            << "temporary copies: " << TempCopies().size() << ", logger "
            << (m_Lgr.Core().GetStartAddress() == SimLoggerMemory::EMPTY ? "cleared" : "not cleared");
        return out.str();
    }

    SimTcpLogger m_Lgr;
    CDevList m_Devs;
    TSetupData m_Setup;
    size_t m_Held = 0; // the records the logger holds (or held before a clear)
    wxDateTime m_T0;   // when the counter was kC0
    TClock::time_point m_ClockFrom;
    TDatum m_Yesterday;
    TDatum m_Today;
    std::vector<TRecord> m_Records;
    std::map<EFile, std::optional<std::string>> m_Before; // the files before the killed run
};

// Killed at the case's moment, then a run that ends by itself stores what is missing and no
// record twice; a third run after the logger recorded one more adds exactly that one, and the
// temporary copies of the killed run are gone. The first run begins early in a step of the
// counter and the others more than five seconds later in one: every record read again gets a
// time seconds later than the one it was stored with, as a run an hour later may.
TEST_P(ReadOutKillProcessTest, EveryRecordOnceAfterAKill)
{
    const TKillCase& c = GetParam();
    const auto begin = TClock::now();
    std::ostringstream journal;
    journal << "reset " << c.reset << ", " << (c.bAmongStored ? "among stored, " : "") << c.moment.name
            << ": ";
    if (c.bAmongStored) {
        ASSERT_NO_FATAL_FAILURE(StoreWithClockAhead());
        journal << "before it " << Left() << "; ";
    }

    std::string notKilled = RunKilled();
    // A moment after a delay may come after the end on a fast machine; a moment of an event
    // the run makes must come.
    if (c.moment.delayMs == 0) {
        EXPECT_EQ(notKilled, "");
    }
    if (notKilled.empty() && !Late().empty())
        notKilled = "killed too late (" + Late() + ")";
    journal << (notKilled.empty() ? "killed, " : notKilled + ", ") << Left();

    WaitForPhase(5500);
    TProcessResult r = Run();
    ASSERT_TRUE(r.bExited) << journal.str();
    EXPECT_EQ(r.exitStatus, 0) << r.err << journal.str();
    const std::string second = CheckStored();
    EXPECT_EQ(second, "") << "after the run that ended by itself; " << journal.str();
    journal << "; second run: " << (second.empty() ? "every record once" : second);
    if (c.reset != 2) {
        EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY) << journal.str();
    }

    Append(m_Lgr.Core().GetStepCounter());
    r = Run();
    ASSERT_TRUE(r.bExited) << journal.str();
    EXPECT_EQ(r.exitStatus, 0) << r.err << journal.str();
    const std::string third = CheckStored();
    EXPECT_EQ(third, "") << "after one more record; " << journal.str();
    journal << "; third run: " << (third.empty() ? "every record once" : third);
    const std::vector<wxString> temps = TempCopies();
    EXPECT_TRUE(temps.empty()) << temps.front() << "; " << journal.str();

    journal << " (" << std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - begin).count()
            << " ms)";
    if (!HasFailure())
        std::cout << journal.str() << "\n";
    if (!notKilled.empty())
        GTEST_SKIP() << "the kill moment was not reached: " << notKilled;
}

INSTANTIATE_TEST_SUITE_P(Moments, ReadOutKillProcessTest, ::testing::ValuesIn(KillCases()),
                         [](const ::testing::TestParamInfo<TKillCase>& p) {
                             return "Reset" + std::to_string(p.param.reset) +
                                    (p.param.bAmongStored ? "_AmongStored_" : "_") + p.param.moment.name;
                         });

} // namespace
