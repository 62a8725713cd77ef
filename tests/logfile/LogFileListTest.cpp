/*
 * Checks how a day's log file name is built from a folder and a date (folder/yyyy/Dyyyy-mm-dd.log)
 * and how names and paths are parsed back into dates. It then checks how TLogFileList scans a
 * folder's year subfolders into a list of day files sorted by date. The list fixture creates files
 * under a temporary data folder. Optional from and to dates are passed by pointer, and null means
 * no limit. FindDay, FindPreDay and FindNxtDay are checked against fixed cases and against a
 * linear walk.
 */
#include "logfile/LogFileList.h"
#include "logfile/KundeDirs.h"

#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(LogFileNameTest, BuildsPathFromDate)
{
    const TLogFileName name("/f", TDatum(5, 3, 2024));
    EXPECT_EQ(name.GetFullPath(), "/f/2024/D2024-03-05.log");
    EXPECT_TRUE(name.IsValid());
    EXPECT_EQ(name.GetDatum(), TDatum(5, 3, 2024));

    // The path is formatted from the raw numbers even for an impossible date. IsValid fails, but
    // GetDatum still returns 30 February as given.
    const TLogFileName feb30("/f", 2024, 2, 30);
    EXPECT_EQ(feb30.GetFullPath(), "/f/2024/D2024-02-30.log");
    EXPECT_FALSE(feb30.IsValid());
    EXPECT_EQ(feb30.GetDatum(), TDatum(30, 2, 2024));

    // A default name is invalid with an empty date; Set fills in both.
    TLogFileName empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetDatum(), TDatum());
    empty.Set("/g/LogX", TDatum(31, 12, 1999));
    EXPECT_EQ(empty.GetFullPath(), "/g/LogX/1999/D1999-12-31.log");
    EXPECT_TRUE(empty.IsValid());
}

// The folder functions answer a name that is no folder with an empty path; a day file built on
// it must never be usable, or it would land in the working folder.
TEST(LogFileNameTest, EmptyFolderIsNeverValid)
{
    // Each constructor, given an empty folder, yields an invalid name.
    EXPECT_FALSE(TLogFileName("", TDatum(5, 3, 2024)).IsValid());
    EXPECT_FALSE(TLogFileName("", 2024, 3, 5).IsValid());
    EXPECT_FALSE(TLogFileName(wxString(), wxString("D2024-03-05.log")).IsValid());
    // A relative folder is a folder: a relative data folder stays relative.
    EXPECT_TRUE(TLogFileName("LogX", TDatum(5, 3, 2024)).IsValid());
}

struct TParseCase
{
    const char* name;
    bool valid;
    TDatum datum; // what the out parameter holds afterwards
};

TEST(LogFileNameTest, ParsesDailyFileNames)
{
    // When a name fits the pattern, out receives its numbers even for an impossible date
    // (2023-02-29, month 13, month 0). Any mismatch resets out to an empty TDatum instead of
    // leaving the preset 9.9.9999.
    const TParseCase cases[] = {
        {"D2024-03-05", true, {5, 3, 2024}},
        {"D1900-01-01", true, {1, 1, 1900}},
        {"D2024-02-29", true, {29, 2, 2024}},
        {"D2023-02-29", false, {29, 2, 2023}},
        {"D2024-13-01", false, {1, 13, 2024}},
        {"D2024-00-10", false, {10, 0, 2024}},
        {"D2024-3-05", false, {}},
        {"d2024-03-05", false, {}},
        {"D2024_03_05", false, {}},
        {"D2024-03-05x", false, {}},
        {"X2024-03-05", false, {}},
        {"D20a4-03-05", false, {}},
        {"D2024-0x-05", false, {}},
        {"D2024-03-5x", false, {}},
        {"", false, {}},
    };
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDatum out(9, 9, 9999);
        EXPECT_EQ(GetLogFileDatum(c.name, out), c.valid);
        EXPECT_EQ(out, c.datum);

        // The same rules apply to a name taken from a full path. For a folder plus a file name,
        // the path is kept as given even when the name is invalid.
        const TLogFileName fromPath(wxString("/f/2024/") + c.name + ".log");
        EXPECT_EQ(fromPath.IsValid(), c.valid);
        EXPECT_EQ(fromPath.GetDatum(), c.datum);
        const TLogFileName fromName("/f/2024", wxString(c.name) + ".log");
        EXPECT_EQ(fromName.IsValid(), c.valid);
        EXPECT_EQ(fromName.GetFullPath(), wxString("/f/2024/") + c.name + ".log");
    }
}

TEST(LogFileNameTest, ExtensionIsNotExamined)
{
    // Only the stem is parsed, so a .tmp copy still yields a valid name and date.
    const TLogFileName tmp("/f/2024/D2024-03-05.tmp");
    EXPECT_TRUE(tmp.IsValid());
    EXPECT_EQ(tmp.GetDatum(), TDatum(5, 3, 2024));
}

class LogFileListTest : public CTempDirTest
{
protected:
    // A customer's log folder, as the program composes it.
    wxString Folder() const { return GetKundeLogXDir(m_Dirs.Data(), "Maier"); }

    // The default content is one byte, which gives GetFileSize 1 in the listing test.
    void MakeFile(const wxString& relative, const std::string& bytes = "x")
    {
        const wxString path = Folder() + "/" + relative;
        ASSERT_TRUE(MakeDirs(path.BeforeLast('/')));
        ASSERT_TRUE(WriteFileBytes(path, bytes));
    }

    void MakeDays(std::initializer_list<const char*> days)
    {
        for (const char* day : days) {
            // The year folder is taken from the first four characters of the day.
            const wxString d(day); // "yyyy-mm-dd"
            MakeFile(d.Left(4) + "/D" + d + ".log");
        }
    }

    static std::vector<TDatum> Dates(const TLogFileList& list)
    {
        std::vector<TDatum> dates;
        for (int i = 0; i < list.GetCount(); ++i)
            dates.push_back(list[i].GetDatum());
        return dates;
    }
};

TEST_F(LogFileListTest, ListsDaysInDateOrderAcrossYears)
{
    // Files created out of order across three years must come back sorted by date.
    MakeDays({"2024-03-09", "2023-12-31", "2024-03-02", "2022-01-15", "2024-01-01"});
    const TLogFileList list(Folder(), nullptr, nullptr);
    const std::vector<TDatum> expected = {
        {15, 1, 2022}, {31, 12, 2023}, {1, 1, 2024}, {2, 3, 2024}, {9, 3, 2024}};
    EXPECT_EQ(Dates(list), expected);
    EXPECT_EQ(list[0].GetFullPath(), Folder() + "/2022/D2022-01-15.log");
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_TRUE(list[i].IsValid());
    EXPECT_EQ(list[0].GetFileSize(), 1u);
}

// Everything here is in the tree but is not a day file of the folder it lies in.
TEST_F(LogFileListTest, SkipsWhatIsNoDayFile)
{
    // Only this day is listed. Every other entry fails a rule for a day file or for its year
    // folder.
    MakeDays({"2024-03-05"});
    MakeFile("2024/D2023-12-31.log"); // day of another year
    MakeFile("2024/D2024-03-05.tmp"); // temporary copy of a day
    MakeFile("2024/D2024-3-06.log");
    MakeFile("2024/d2024-03-07.log");
    MakeFile("2024/D2024_03_08.log");
    MakeFile("2024/D2024-13-01.log");
    MakeFile("2024/.D2024-03-09.log"); // hidden
    MakeFile("2024/readme.txt");
    ASSERT_TRUE(MakeDirs(Folder() + "/2024/D2024-03-10.log")); // a folder with a day's name
    // A 1900 day, whose name GetLogFileDatum accepts, is still not listed from this year folder.
    MakeFile("1900/D1900-01-01.log");
    MakeFile("123/D0123-01-01.log");
    MakeFile("02024/D2024-04-01.log");
    MakeFile("abcd/D2024-04-02.log");
    MakeFile(".2024/D2024-04-03.log");
    MakeFile("2025", "a file, not a year folder");
    const TLogFileList list(Folder(), nullptr, nullptr);
    EXPECT_EQ(Dates(list), std::vector<TDatum>{TDatum(5, 3, 2024)});
}

struct TLimitCase
{
    const char* what;
    TDatum von;
    TDatum bis;
    std::vector<TDatum> expected;
};

TEST_F(LogFileListTest, LimitsSelectDays)
{
    MakeDays(
        {"2022-06-01", "2023-12-29", "2023-12-30", "2023-12-31", "2024-01-01", "2024-01-02", "2024-01-03"});
    // Both limits are inclusive. An invalid date counts as no limit, and a from date after the to
    // date gives an empty list.
    const TLimitCase cases[] = {
        {"both limits",
         {30, 12, 2023},
         {2, 1, 2024},
         {{30, 12, 2023}, {31, 12, 2023}, {1, 1, 2024}, {2, 1, 2024}}},
        {"from only", {2, 1, 2024}, {}, {{2, 1, 2024}, {3, 1, 2024}}},
        {"to only", {}, {29, 12, 2023}, {{1, 6, 2022}, {29, 12, 2023}}},
        {"one day", {31, 12, 2023}, {31, 12, 2023}, {{31, 12, 2023}}},
        {"invalid limits are off",
         {31, 2, 2023},
         {0, 13, 2024},
         {{1, 6, 2022},
          {29, 12, 2023},
          {30, 12, 2023},
          {31, 12, 2023},
          {1, 1, 2024},
          {2, 1, 2024},
          {3, 1, 2024}}},
        {"empty span", {3, 1, 2024}, {1, 1, 2024}, {}},
    };
    for (const TLimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        TLogFileList list;
        list.Set(Folder(), &c.von, &c.bis);
        EXPECT_EQ(Dates(list), c.expected);
    }
}

// Years outside the limits are not even opened: an unreadable folder there changes nothing.
TEST_F(LogFileListTest, YearsOutsideLimitsAreNotOpened)
{
    MakeDays({"2023-12-30", "2024-01-02"});
    MakeFile("2022/D2022-12-30.log");
    // Mode 0 removes all access to the 2022 folder. The mode is set back to 0755 at the end of the
    // test.
    ASSERT_EQ(::chmod((Folder() + "/2022").fn_str(), 0), 0);
    const TDatum von(30, 12, 2023), bis(2, 1, 2024);
    const TLogFileList list(Folder(), &von, &bis);
    EXPECT_EQ(Dates(list), (std::vector<TDatum>{{30, 12, 2023}, {2, 1, 2024}}));
    ::chmod((Folder() + "/2022").fn_str(), 0755);
}

TEST_F(LogFileListTest, MissingOrEmptyFolderGivesEmptyList)
{
    // The customer folder has not been created yet, so this scans a missing folder.
    EXPECT_EQ(TLogFileList(Folder(), nullptr, nullptr).GetCount(), 0);
    EXPECT_EQ(TLogFileList(m_Dirs.Data() + "/nothing/here", nullptr, nullptr).GetCount(), 0);
    // The empty folder stands for "no folder": the working folder is never scanned.
    MakeDays({"2024-03-05"});
    // The working folder is restored before the check so that a failure cannot leave it changed.
    const wxString oldCwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(Folder()));
    const TLogFileList list(wxString(), nullptr, nullptr);
    wxSetWorkingDirectory(oldCwd);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(LogFileListTest, SetRescans)
{
    // The list does not follow later changes to the folder; only a new Set scans it again.
    TLogFileList list(Folder(), nullptr, nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    MakeDays({"2024-03-05"});
    list.Set(Folder(), nullptr, nullptr);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(LogFileListTest, FileSizeOfMissingAndHugeFiles)
{
    MakeFile("2024/D2024-03-05.log", std::string(1000, 'a'));
    EXPECT_EQ(TLogFileName(Folder(), TDatum(5, 3, 2024)).GetFileSize(), 1000u);
    // A missing file reports 0xFFFFFFFF.
    EXPECT_EQ(TLogFileName(Folder(), TDatum(6, 3, 2024)).GetFileSize(), 0xFFFFFFFFu);

    // A sparse file just above 4 GiB takes no room on disk.
    const TLogFileName big(Folder(), TDatum(7, 3, 2024));
    ASSERT_TRUE(WriteFileBytes(big.GetFullPath(), ""));
    // 0x100000005 is 4 GiB plus 5 bytes. GetFileSize asserts and keeps only the low 32 bits, which
    // are 5.
    ASSERT_EQ(::truncate(big.GetFullPath().fn_str(), 0x100000005LL), 0);
    uint32_t size = 0;
    EXPECT_WX_ASSERT(size = big.GetFileSize());
    EXPECT_EQ(size, 5u);
}

struct TFindCase
{
    TDatum datum;
    int day;
    int pre;
    int nxt;
};

TEST_F(LogFileListTest, FindsDaysByDate)
{
    MakeDays({"2024-03-02", "2024-03-05", "2024-03-09"});
    const TLogFileList list(Folder(), nullptr, nullptr);
    ASSERT_EQ(list.GetCount(), 3);
    // Each case gives day, the index of the exact match or -1; pre, the last index with an earlier
    // date; and nxt, the first index with a later date. For example, 6.3.2024 lies between entries
    // 1 and 2.
    const TFindCase cases[] = {
        {{1, 3, 2024}, -1, -1, 0},  {{2, 3, 2024}, 0, -1, 1},  {{3, 3, 2024}, -1, 0, 1},
        {{5, 3, 2024}, 1, 0, 2},    {{6, 3, 2024}, -1, 1, 2},  {{9, 3, 2024}, 2, 1, -1},
        {{10, 3, 2024}, -1, 2, -1}, {{5, 3, 2025}, -1, 2, -1},
    };
    for (const TFindCase& c : cases) {
        SCOPED_TRACE(c.datum.StrIso().utf8_string());
        EXPECT_EQ(list.FindDay(c.datum), c.day);
        EXPECT_EQ(list.FindPreDay(c.datum), c.pre);
        EXPECT_EQ(list.FindNxtDay(c.datum), c.nxt);
    }
}

// Binary search over longer lists, checked against a linear walk.
TEST_F(LogFileListTest, FindAgreesWithLinearSearchOnLongList)
{
    // Lists of 0 to 9 files, one on every third day from 1 January. Querying all 31 January days
    // hits each file, each gap, and the dates before and after the list.
    for (int n = 0; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const wxString folder = m_Dirs.Data() + wxString::Format("/L%d", n);
        std::vector<TDatum> days;
        for (int i = 0; i < n; ++i) {
            days.emplace_back(1 + 3 * i, 1, 2024);
            const TLogFileName name(folder, days.back());
            ASSERT_TRUE(MakeDirs(name.GetPath()));
            ASSERT_TRUE(WriteFileBytes(name.GetFullPath(), "x"));
        }
        const TLogFileList list(folder, nullptr, nullptr);
        ASSERT_EQ(list.GetCount(), n);
        for (int tag = 1; tag <= 31; ++tag) {
            const TDatum d(tag, 1, 2024);
            int day = -1, pre = -1, nxt = -1;
            for (int i = 0; i < n; ++i) {
                if (days[i] == d)
                    day = i;
                if (days[i] < d)
                    pre = i;
                // nxt < 0 keeps the first later day, which relies on the days being created in
                // ascending order.
                if (days[i] > d && nxt < 0)
                    nxt = i;
            }
            EXPECT_EQ(list.FindDay(d), day) << tag;
            EXPECT_EQ(list.FindPreDay(d), pre) << tag;
            EXPECT_EQ(list.FindNxtDay(d), nxt) << tag;
        }
    }
}

TEST_F(LogFileListTest, IndexOutOfRangeAsserts)
{
    const TLogFileList list;
    // An index out of range asserts and returns an invalid name.
    EXPECT_WX_ASSERT(EXPECT_FALSE(list[0].IsValid()));
    EXPECT_WX_ASSERT(EXPECT_FALSE(list[-1].IsValid()));
}

} // namespace
