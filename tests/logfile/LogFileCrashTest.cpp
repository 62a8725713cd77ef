// Crash safety of day files: a process that writes and commits days (appending, or merging
// points among the stored frames) is killed at random moments, or its writes fail on the way;
// afterwards every day file is the old one or the new one whole, and the list of days shows no
// temporary file.
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include "LogFileTestUtil.h"
#include "app/AtomicFile.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <chrono>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

const int kDays = 6;
const int kOldFrames = 50;
const int kNewFrames = 400;

TZpMessw Values(int i)
{
    // The layout changes now and then, so appends write layout records too.
    if (i % 97 == 96)
        return MakeValues({{{{9, i}, {35, i * 1000}}, {{1, i % 2 == 0}}}, {{{13, i % 100}}, {}}});
    return MakeValues({{{{9, i}, {35, i * 1000}}, {{1, i % 2 == 0}}}});
}

// How the job writes the new frames into a day.
enum class EJob { Append, Merge };

class LogFileCrashTest : public CTempDirTest, public ::testing::WithParamInterface<EJob>
{
protected:
    TLogFileName Day(const wxString& folder, int d) const
    {
        return TLogFileName(folder, TDatum(d + 1, 6, 2023));
    }

    // The old days: kOldFrames frames each, ten seconds apart, so that merged points go among them.
    bool WriteOld(const wxString& folder)
    {
        for (int d = 0; d < kDays; ++d) {
            CLogFileWriter w;
            if (w.OpenNew(Day(folder, d)) != 0)
                return false;
            for (int i = 0; i < kOldFrames; ++i)
                if (!w.GetLogFile().WriteDataFrame(TUhrzeit(0, i / 6, i % 6 * 10, 0), Values(i), nullptr,
                                                   false))
                    return false;
            if (!w.Commit())
                return false;
        }
        return true;
    }

    // The job that is killed: every day written to and committed, one after the other. Appended
    // frames go an hour later; merged points every three seconds from the first old frame on,
    // some on the seconds of old frames.
    static bool WriteAll(const wxString& folder, const LogFileCrashTest& t)
    {
        CLogFileWriter w;
        for (int d = 0; d < kDays; ++d) {
            if (t.GetParam() == EJob::Merge) {
                std::vector<TZpMessw> werte;
                std::vector<TTagesPunkt> punkte;
                for (int i = kOldFrames; i < kOldFrames + kNewFrames; ++i)
                    werte.push_back(Values(i));
                for (int k = 0; k < kNewFrames; ++k)
                    punkte.push_back({TUhrzeit((5 + 3 * k) * 1000), &werte[static_cast<size_t>(k)], nullptr});
                if (w.WriteMerged(t.Day(folder, d), punkte) != 0)
                    return false;
            } else {
                if (w.OpenAppend(t.Day(folder, d)) != 0)
                    return false;
                for (int i = kOldFrames; i < kOldFrames + kNewFrames; ++i)
                    if (!w.GetLogFile().WriteDataFrame(TUhrzeit(1 + i / 3600, i / 60 % 60, i % 60, 0),
                                                       Values(i), nullptr, false))
                        return false;
            }
            if (!w.Commit())
                return false;
        }
        return true;
    }

    void SetUpReference()
    {
        const wxString ref = m_Dirs.Path("ref");
        ASSERT_TRUE(WriteOld(ref));
        for (int d = 0; d < kDays; ++d)
            m_Old.push_back(ReadFileBytes(Day(ref, d).GetFullPath()));
        ASSERT_TRUE(WriteAll(ref, *this));
        for (int d = 0; d < kDays; ++d) {
            m_New.push_back(ReadFileBytes(Day(ref, d).GetFullPath()));
            ASSERT_GT(m_New.back().size(), m_Old[d].size());
        }
    }

    void ResetToOld(const wxString& folder)
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        for (int d = 0; d < kDays; ++d) {
            ASSERT_TRUE(MakeDirs(Day(folder, d).GetPath()));
            ASSERT_TRUE(WriteFileBytes(Day(folder, d).GetFullPath(), m_Old[d]));
        }
    }

    // Every day is the old or the new one whole, reads to a clean end, and the list holds
    // exactly the days. Returns how many are new.
    int CheckDays(const wxString& folder)
    {
        int nNew = 0;
        for (int d = 0; d < kDays; ++d) {
            const std::string bytes = ReadFileBytes(Day(folder, d).GetFullPath());
            const bool isOld = bytes == m_Old[d];
            const bool isNew = bytes == m_New[d];
            EXPECT_TRUE(isOld || isNew) << "day " << d << ": " << bytes.size() << " bytes";
            nNew += isNew ? 1 : 0;
        }
        TLogFileList list(folder, nullptr, nullptr);
        EXPECT_EQ(list.GetCount(), kDays);
        for (int i = 0; i < list.GetCount(); ++i) {
            EXPECT_EQ(list[i].GetExt(), "log");
            CLogFile file;
            EXPECT_EQ(file.OpenRead(list[i]), 0);
            int rc = 0;
            for (int n = 0; n <= kOldFrames + kNewFrames && rc == 0; ++n)
                rc = file.ReadNextDataFrame(m_Buf, CLogFile::rmNext);
            EXPECT_EQ(rc, 1);
        }
        return nNew;
    }

    int TmpFiles(const wxString& folder) const
    {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "*.tmp");
        return static_cast<int>(files.size());
    }

    std::vector<std::string> m_Old;
    std::vector<std::string> m_New;
    TByteArray m_Buf;
};

TEST_P(LogFileCrashTest, KilledWriterLeavesOldOrNewDays)
{
    SetUpReference();
    const wxString folder = m_Dirs.Path("LogX");

    // How long an undisturbed run takes, to spread the kills over it; in a child of its own, as
    // the killed runs go, since a child can take twice what the same run takes here.
    ResetToOld(folder);
    const auto t0 = TClock::now();
    const pid_t calibration = fork();
    ASSERT_GE(calibration, 0);
    if (calibration == 0)
        _exit(WriteAll(folder, *this) ? 0 : 1);
    int calibrationStatus = 0;
    ASSERT_EQ(waitpid(calibration, &calibrationStatus, 0), calibration);
    const auto runUs = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - t0).count();
    ASSERT_TRUE(WIFEXITED(calibrationStatus) && WEXITSTATUS(calibrationStatus) == 0);
    EXPECT_EQ(CheckDays(folder), kDays);

    std::mt19937 rng(20240305);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1, static_cast<long>(runUs * 11 / 10)));
    const auto deadline = TClock::now() + std::chrono::seconds(30);
    int rounds = 0;
    int partial = 0;
    int leftTmp = 0;
    for (; rounds < 40 && TClock::now() < deadline; ++rounds) {
        ResetToOld(folder);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(WriteAll(folder, *this) ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        const int nNew = CheckDays(folder);
        if (nNew > 0 && nNew < kDays)
            ++partial;
        leftTmp += TmpFiles(folder);
        if (HasFailure())
            break;
    }
    EXPECT_GE(rounds, 5);
    std::cout << rounds << " kills, " << partial << " with some days new, " << leftTmp
              << " temporary files left behind (never listed)\n";
}

// Every write, sync, close and rename the job makes fails in turn: the failing day stays old,
// the days committed before it are new, and nothing in between exists.
TEST_P(LogFileCrashTest, InjectedFailuresLeaveOldOrNewDays)
{
    SetUpReference();
    const wxString folder = m_Dirs.Path("LogX");
    const auto deadline = TClock::now() + std::chrono::seconds(60);
    for (int failAt = 0; failAt < 200 && TClock::now() < deadline; ++failAt) {
        ResetToOld(folder);
        int calls = 0;
        bool fired = false;
        bool ok = false;
        {
            TAtomicFaultGuard fault([&](EAtomicStep) {
                if (calls++ == failAt)
                    fired = true;
                return calls - 1 == failAt;
            });
            ok = WriteAll(folder, *this);
        }
        EXPECT_EQ(ok, !fired);
        CheckDays(folder);
        EXPECT_EQ(TmpFiles(folder), 0) << "a failed write removes its temporary file";
        if (!fired)
            break; // every step of the job has failed once
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, LogFileCrashTest, ::testing::Values(EJob::Append, EJob::Merge),
                         [](const ::testing::TestParamInfo<EJob>& p) {
                             return p.param == EJob::Merge ? "Merge" : "Append";
                         });

} // namespace
