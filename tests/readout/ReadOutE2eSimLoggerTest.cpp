// torvel-simlogger as a person runs it by hand: the real executable with its default devices.
// What the README has a new user do (the devices taken from the logger, one read-out) stores a
// counter that rises, and the statistics give it bars. Its help names every device letter.

#include "ReadOutE2eFixture.h"
#include "app/ConfigTorvel.h"
#include "comm/Interface.h"
#include "comm/Logger.h"
#include "device/DevList.h"
#include "statistics/StatDataLoad.h"
#include "statistics/StatDiagrData.h"
#include "ui/setup/SetupRules.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <poll.h>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// The executable as a child whose standard output the test reads; ended with SIGTERM, as
// Ctrl-C ends it, when the test is done with it.
class TSimLoggerProcess
{
public:
    explicit TSimLoggerProcess(const std::vector<std::string>& args)
    {
        std::vector<std::string> store{TORVEL_SIMLOGGER};
        store.insert(store.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : store)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_Out = fds[0];
    }
    TSimLoggerProcess(const TSimLoggerProcess&) = delete;
    TSimLoggerProcess& operator=(const TSimLoggerProcess&) = delete;
    ~TSimLoggerProcess()
    {
        Stop();
        if (m_Out >= 0)
            ::close(m_Out);
    }

    // What it wrote until it had written `lines` lines or closed its output, at most 10 s.
    std::string Read(int lines)
    {
        std::string out;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_Out >= 0 && std::count(out.begin(), out.end(), '\n') < lines) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{m_Out, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::read(m_Out, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }

    // Ends it unless it ended by itself; its exit status, -1 when it had to be killed.
    int Stop()
    {
        if (m_Pid <= 0)
            return m_Status;
        ::kill(m_Pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 250; ++i) {
            if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                m_Pid = 0;
                m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return m_Status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, &status, 0);
        m_Pid = 0;
        return m_Status;
    }

private:
    pid_t m_Pid = -1;
    int m_Out = -1;
    int m_Status = -1;
};

// One counter value of the setup's devices: device index and value index.
using TZaehler = std::pair<int, int>;

// How the README has the simulated logger started, and what it prints of where it listens.
struct TByHandCase
{
    const char* name;
    std::vector<std::string> args;
    const char* listens; // pattern of its first line; the group is the port or the path
    int logger;
    int schnittstelle;
};

const TByHandCase kByHand[] = {
    {"Ethernet", {"--tcp", "0"}, "on 127\\.0\\.0\\.1:([0-9]+)", LOGGER_PXHUB, SST_TCP},
    {"serial", {"--serial"}, "on (/dev/[^ \\n]+)", LOGGER_VKORD, SST_SERIELL},
};

class SimLoggerByHandTest : public ReadOutE2eTest
{
protected:
    // The setup the wizard makes for the logger where it listens, its devices and storage
    // interval read from the logger ("<- Konfiguration vom Logger auslesen").
    static void SetupFromLogger(const TByHandCase& c, const std::string& where, TSetupData& setup)
    {
        setup = TSetupData();
        setup.Logger = c.logger;
        setup.Schnittstelle = c.schnittstelle;
        if (c.schnittstelle == SST_TCP) {
            setup.IP = "127.0.0.1";
            setup.Port = std::stoi(where);
        } else {
            // A USB adapter's number, linked to the pseudo-terminal as the README has it done.
            setup.UsbCom = 99;
            const wxString path = where;
            CComPort::SetDevicePathHook([path](int) { return path; });
        }
        setup.Verify();
        std::unique_ptr<CInterface> itf(CInterface::Create(setup));
        ASSERT_TRUE(itf && itf->Open());
        int typ = LOGGER_UNBEKANNT;
        ASSERT_TRUE(CLogger::DetectLoggerType(itf.get(), &typ));
        ASSERT_EQ(typ, c.logger);
        std::unique_ptr<CLogger> lgr(CLogger::Create(typ));
        ASSERT_NE(lgr, nullptr);
        TLgrHeader header;
        ASSERT_TRUE(lgr->ReadHeader(itf.get(), &header));
        int krit = 0;
        int wert = 0;
        ASSERT_TRUE(lgr->GetAbspKrit(itf.get(), &krit, &wert));
        ASSERT_TRUE(TakeLoggerCfg(setup, header, krit, wert));
        setup.Verify();
        itf->Close();
    }

    // The readings of every counter of the devices in the day files, per day, oldest first.
    std::map<TZaehler, std::map<TDatum, std::vector<int>>> Readings(const TSetupData& setup) const
    {
        CDevList devs;
        devs.CreateFromSetup(setup);
        std::map<TZaehler, std::map<TDatum, std::vector<int>>> out;
        for (int d = 0; d < devs.GetAnzDev(); ++d) {
            const CDevice& dev = devs.Dev(static_cast<unsigned>(d));
            for (int i = 0; i < dev.GetAnzAnalog(); ++i) {
                if (dev.IsEnergiewert(i, setup.GetDevLogMode(d)))
                    out[{d, i}];
            }
        }
        ForEachStoredFrame([&out](const TDatum& tag, const TUhrzeit&, const TZpMessw& mw) {
            for (auto& [z, days] : out) {
                if (mw.IsValidAnalog(z.first, z.second))
                    days[tag].push_back(
                        mw.m_DevMessw[static_cast<size_t>(z.first)].m_Analog[static_cast<size_t>(z.second)].m_Wert);
            }
        });
        return out;
    }

    // A counter of the read-out rises over its records, and the statistics' week view gives
    // each day the rise of that day as its bar; the two days of records hold at least one
    // whole day of sun, so one bar at least stands above zero.
    void ExpectBars(const TSetupData& setup) const
    {
        const auto readings = Readings(setup);
        ASSERT_FALSE(readings.empty()) << "no device of the installation has a counter";

        CDevList devs;
        devs.CreateFromSetup(setup);
        TCfgTorvel cfg;
        cfg.Basisordner = m_Dirs.Data();
        cfg.KundenVerwaltung.Aktuell = kKunde;
        CConfigKunde config;
        config.SetupData = setup;
        TLogFileList files;
        files.Set(LogX(), nullptr, nullptr);
        TStatDiagrData data(static_cast<int>(readings.size()));
        unsigned g = 0;
        for (const auto& entry : readings) {
            data.m_AttrPtrArr.Graph(g).m_Dev = entry.first.first;
            data.m_AttrPtrArr.Graph(g).m_Mw = entry.first.second;
            ++g;
        }

        g = 0;
        for (const auto& [z, days] : readings) {
            SCOPED_TRACE(::testing::Message() << "device " << z.first + 1 << ", value " << z.second);
            ASSERT_FALSE(days.empty());
            std::vector<int> all;
            for (const auto& day : days)
                all.insert(all.end(), day.second.begin(), day.second.end());
            EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
            EXPECT_GT(all.back(), all.front());

            int rising = 0;
            for (const auto& [tag, werte] : days) {
                data.m_ZeitpList.CreateNewStatZeitp(STAT_XRANGE_WOCHE, tag);
                TStatDataLoadParam param;
                param.pCfgTorvel = &cfg;
                param.pConfigKunde = &config;
                param.pLogFiles = &files;
                param.pDevList = &devs;
                LoadGraphsData(param, data.m_AttrPtrArr, data.m_ZeitpList);
                int found = 0;
                for (int i = 0; i < data.m_ZeitpList.GetAnzZeitp(); ++i) {
                    const TStatZeitp& zp = data.m_ZeitpList.Zeitp(i);
                    if (zp.m_DatumVon != tag)
                        continue;
                    ++found;
                    const TMwAnalog& bar = zp.m_Messw[g];
                    EXPECT_NE(bar.m_Einheit, 0) << tag.StrIso();
                    EXPECT_EQ(bar.m_Wert, werte.back() - werte.front()) << tag.StrIso();
                    rising += bar.m_Wert > 0 ? 1 : 0;
                }
                EXPECT_EQ(found, 1) << tag.StrIso();
            }
            EXPECT_GE(rising, 1);
            ++g;
        }
    }
};

// The logger as the README starts it (its default devices), set up and read out as the README
// says, on either transport.
TEST_F(SimLoggerByHandTest, DefaultInstallationGivesTheStatisticsBars)
{
    for (const TByHandCase& c : kByHand) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(!wxDirExists(LogX()) || wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE));
        TSimLoggerProcess lgr(c.args);
        const std::string started = lgr.Read(1);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(started, m, std::regex(c.listens))) << started;
        TSetupData setup;
        ASSERT_NO_FATAL_FAILURE(SetupFromLogger(c, m[1], setup));

        TMsgRecorder msgs;
        wxArrayString errors;
        ASSERT_TRUE(RunSilent(setup, &errors));
        // It records on while it runs: a record may come while it is read.
        for (const wxString& e : errors)
            EXPECT_EQ(e, kNichtGeloeschtNeueDaten);
        EXPECT_EQ(lgr.Stop(), 0);
        EXPECT_NO_FATAL_FAILURE(ExpectBars(setup));
    }
}

// The help names every device letter the loggers use with the program's name of its type.
TEST(SimLoggerHelpTest, NamesEveryDeviceLetter)
{
    TSimLoggerProcess help({"--help"});
    const std::string text = help.Read(1000);
    EXPECT_EQ(help.Stop(), 0);
    int letters = 0;
    for (int c = 0; c < 256; ++c) {
        const int code = SimLetterTypeCode(static_cast<char>(c));
        if (code < 0)
            continue;
        ++letters;
        std::unique_ptr<CDevice> dev(CDevice::Create(code));
        ASSERT_NE(dev, nullptr) << static_cast<char>(c);
        const std::string entry = std::string(1, static_cast<char>(c)) + "  " + dev->GetTypBez().ToStdString();
        EXPECT_NE(text.find(" " + entry + " "), std::string::npos) << entry << "\n" << text;
    }
    EXPECT_EQ(letters, 11);
}

} // namespace
