#include "statistics/StatDataCache.h"

#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {
const std::string kHeader = "QK_TORVEL_LGS_FILE" + Hex("01 00");
const std::string kEmpty = kHeader + "Y>>><" + "M>>><" + "D>>><";

TStatCacheItem Item(int mw, int eh, int32_t erst, int32_t letzt)
{
    TStatCacheItem it;
    it.m_Mw = mw;
    it.m_Eh.m_Einheit = static_cast<TEinheit>(eh);
    it.m_Eh.m_pBereich = GetEhBereich(eh);
    it.m_WertErst = erst;
    it.m_WertLetzt = letzt;
    return it;
}

// Log file of 5 March 2024, modified 6 March 2024 at 01:02:03,004; two devices, the second
// without items.
std::unique_ptr<TStatCacheEntry> Entry(int span, int32_t letzt = -2)
{
    std::unique_ptr<TStatCacheEntry> e(new TStatCacheEntry);
    e->m_LogDatum = TDatum(5, 3, 2024);
    e->m_LogModZeit = TDatumUhrzeit(6, 3, 2024, 1, 2, 3, 4);
    e->m_LogSpan = span;
    e->m_DevItems.resize(2);
    e->m_DevItems[0].push_back(Item(3, 35, 1000, letzt));
    e->m_DevItems[0].push_back(Item(7, 0, 0, 0));
    return e;
}

// Entry() in the file: header (span only when given) and value block.
std::string EntryBytes(const char* span)
{
    return Hex("E8 07 03 05  E8 07 03 06  FC CE 38 00") + Hex(span) +
           Hex("02  02  03 23 E8 03 00 00 FE FF FF FF  07 00 00 00 00 00 00 00 00 00  00");
}

struct TCacheTest : CTempDirTest
{
    wxString statDir = m_Dirs.Path("stat");
    CStatDataCache cache{statDir};
    wxString File(int year) const { return statDir + wxString::Format("/stat%d.lgs", year); }

    void Put(const std::string& bytes, int year = 2024)
    {
        ASSERT_TRUE(MakeDirs(statDir));
        ASSERT_TRUE(WriteFileBytes(File(year), bytes));
    }
    int CountEntries() const
    {
        int n = cache.GetYearEntry() ? 1 : 0;
        for (int m = 1; m <= 12; ++m) {
            n += cache.GetMonthEntry(m) ? 1 : 0;
            for (int d = 1; d <= 31; ++d)
                n += cache.GetDayEntry(m, d) ? 1 : 0;
        }
        return n;
    }
};

void ExpectEntry(const TStatCacheEntry* e, int span, int32_t letzt = -2)
{
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_LogDatum, TDatum(5, 3, 2024));
    EXPECT_EQ(e->m_LogModZeit, TDatumUhrzeit(6, 3, 2024, 1, 2, 3, 4));
    EXPECT_EQ(e->m_LogSpan, span);
    ASSERT_EQ(e->m_DevItems.size(), 2u);
    ASSERT_EQ(e->m_DevItems[0].size(), 2u);
    EXPECT_TRUE(e->m_DevItems[1].empty());
    const TStatCacheItem* it = e->FindItem(0, 3);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->m_Eh.m_Einheit, 35);
    EXPECT_EQ(it->m_WertErst, 1000);
    EXPECT_EQ(it->m_WertLetzt, letzt);
    EXPECT_FALSE(e->FindItem(0, 7)->HasWert());
    EXPECT_EQ(e->FindItem(0, 4), nullptr);
    EXPECT_EQ(e->FindItem(1, 3), nullptr);
    EXPECT_EQ(e->FindItem(2, 3), nullptr);
}
} // namespace

TEST_F(TCacheTest, EmptyCacheIsTheHeaderAndThreeEmptySections)
{
    cache.Load(2024);
    EXPECT_FALSE(wxFileExists(File(2024)));
    ASSERT_TRUE(cache.Save());
    const std::string bytes = ReadFileBytes(File(2024));
    EXPECT_EQ(bytes.size(), 35u);
    EXPECT_EQ(ToHex(bytes.data(), bytes.size()), ToHex(kEmpty.data(), kEmpty.size()));
}

// Year, month and day records with the layout of each, in slot order whatever the order of storing.
TEST_F(TCacheTest, EntriesAreWrittenByteForByteInSlotOrder)
{
    cache.Load(2024);
    cache.SetDayEntry(12, 31, Entry(0));
    cache.SetDayEntry(2, 29, Entry(7)); // a day's span is not written
    cache.SetMonthEntry(11, Entry(0x1234));
    cache.SetMonthEntry(1, Entry(30));
    cache.SetYearEntry(Entry(300));
    EXPECT_TRUE(cache.IsChanged());
    ASSERT_TRUE(cache.Save());
    EXPECT_FALSE(cache.IsChanged());
    const std::string expected = kHeader + "Y>>>" + "Y" + EntryBytes("2C 01") + "<" + "M>>>" + "M" +
                                 Hex("01") + EntryBytes("1E 00") + "M" + Hex("0B") + EntryBytes("34 12") +
                                 "<" + "D>>>" + "D" + Hex("02 1D") + EntryBytes("") + "D" + Hex("0C 1F") +
                                 EntryBytes("") + "<";
    const std::string bytes = ReadFileBytes(File(2024));
    EXPECT_EQ(ToHex(bytes.data(), bytes.size()), ToHex(expected.data(), expected.size()));

    CStatDataCache back(statDir);
    back.Load(2024);
    EXPECT_FALSE(back.IsChanged());
    ExpectEntry(back.GetYearEntry(), 300);
    ExpectEntry(back.GetMonthEntry(1), 30);
    ExpectEntry(back.GetMonthEntry(11), 0x1234);
    ExpectEntry(back.GetDayEntry(2, 29), 0);
    ExpectEntry(back.GetDayEntry(12, 31), 0);
    EXPECT_EQ(back.GetMonthEntry(2), nullptr);
    EXPECT_EQ(back.GetDayEntry(12, 30), nullptr);
}

TEST_F(TCacheTest, VersionsZeroAndOneAreReadNewerOnesIgnored)
{
    const struct
    {
        const char* version;
        bool read;
    } cases[] = {{"00 00", true}, {"01 00", true}, {"02 00", false}, {"00 01", false}, {"FF FF", false}};
    for (const auto& c : cases) {
        Put("QK_TORVEL_LGS_FILE" + Hex(c.version) + "Y>>>Y" + EntryBytes("01 00") + "<M>>><D>>><");
        cache.Load(2024);
        EXPECT_EQ(cache.GetYearEntry() != nullptr, c.read) << c.version;
        EXPECT_FALSE(cache.IsChanged());
    }
}

TEST_F(TCacheTest, DamagedSectionsEmptyTheWholeYear)
{
    const std::string year = "Y>>>Y" + EntryBytes("01 00") + "<";
    const std::string month = "M>>>M" + Hex("03") + EntryBytes("01 00") + "<";
    const struct
    {
        const char* what;
        std::string bytes;
        int entries;
    } cases[] = {
        {"all good", kHeader + year + month + "D>>><", 2},
        {"ends after the year section", kHeader + year, 0},
        {"unknown record letter", kHeader + year + month + "D>>>X<", 0},
        {"wrong tag", kHeader + year + "m>>><D>>><", 0},
        {"month 0", kHeader + year + "M>>>M" + Hex("00") + EntryBytes("01 00") + "<D>>><", 0},
        {"month 13", kHeader + year + "M>>>M" + Hex("0D") + EntryBytes("01 00") + "<D>>><", 0},
        {"day 0", kHeader + year + month + "D>>>D" + Hex("01 00") + EntryBytes("") + "<", 0},
        {"day 32", kHeader + year + month + "D>>>D" + Hex("01 20") + EntryBytes("") + "<", 0},
        {"month 255 of a day", kHeader + year + month + "D>>>D" + Hex("FF 01") + EntryBytes("") + "<", 0},
        {"wrong magic", "QK_TORVEL_LOG_FILE" + Hex("01 00") + year + month + "D>>><", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        cache.Load(2024);
        EXPECT_EQ(CountEntries(), c.entries) << c.what;
        EXPECT_FALSE(cache.IsChanged()) << c.what;
    }
}

TEST_F(TCacheTest, LaterRecordOfTheSameSlotWins)
{
    Put(kHeader + "Y>>><M>>>M" + Hex("04") + EntryBytes("01 00") + "M" + Hex("04") + EntryBytes("02 00") +
        "<D>>>D" + Hex("04 1F") + EntryBytes("") + "<");
    cache.Load(2024);
    ExpectEntry(cache.GetMonthEntry(4), 2);
    ExpectEntry(cache.GetDayEntry(4, 31), 0); // a day the month does not have stays in its own slot
    EXPECT_EQ(CountEntries(), 2);
}

// Units 67 to 70 exist only in memory; a file that holds them (or worse) gives no reading.
TEST_F(TCacheTest, UnitsBeyondTheFileUnitsReadAsNoReading)
{
    const struct
    {
        const char* code;
        int eh;
    } cases[] = {{"23", 35}, {"42", 66}, {"43", 0}, {"46", 0}, {"FF", 0}};
    for (const auto& c : cases) {
        Put(kHeader + "Y>>>Y" + Hex("E8 07 03 05 E8 07 03 06 00 00 00 00 00 00  01 01") + Hex("05") +
            Hex(c.code) + Hex("01 00 00 00 02 00 00 00") + "<M>>><D>>><");
        cache.Load(2024);
        ASSERT_NE(cache.GetYearEntry(), nullptr);
        const TStatCacheItem* it = cache.GetYearEntry()->FindItem(0, 5);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->m_Eh.m_Einheit, c.eh) << c.code;
    }
}

// Cut at every length and with each byte flipped: never a crash, and a cut file never keeps
// a partial year.
TEST_F(TCacheTest, TruncatedAndFlippedFilesAreReadSafely)
{
    cache.Load(2024);
    cache.SetYearEntry(Entry(300));
    cache.SetMonthEntry(3, Entry(4));
    cache.SetDayEntry(3, 5, Entry(0));
    const std::string good = cache.Serialize();
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(cache.Parse(reinterpret_cast<const unsigned char*>(good.data()), n)) << n;
        EXPECT_EQ(CountEntries(), 0) << n;
    }
    ASSERT_TRUE(cache.Parse(reinterpret_cast<const unsigned char*>(good.data()), good.size()));
    EXPECT_EQ(CountEntries(), 3);
    for (size_t i = 0; i < good.size(); ++i) {
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ mask);
            const bool ok = cache.Parse(reinterpret_cast<const unsigned char*>(bad.data()), bad.size());
            EXPECT_LE(CountEntries(), ok ? 3 : 0) << i;
        }
    }
    // The same through the file reader, for a few cuts.
    for (size_t n : {size_t(0), size_t(19), size_t(24), good.size() - 1}) {
        Put(good.substr(0, n));
        cache.Load(2024);
        EXPECT_EQ(CountEntries(), 0) << n;
    }
}

TEST_F(TCacheTest, SaveCreatesTheFolderUnderTheUsersUmaskAndReplacesAtomically)
{
    // Like every other folder of the program: 0777 less the umask, so a data folder shared by a
    // group (umask 002) lets every member save a cache.
    const struct
    {
        mode_t umask;
        unsigned mode;
    } cases[] = {{002, 0775}, {022, 0755}, {077, 0700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        ASSERT_TRUE(!wxDirExists(statDir) || wxFileName::Rmdir(statDir, wxPATH_RMDIR_RECURSIVE));
        cache.Load(2025);
        cache.SetMonthEntry(2, Entry(1));
        const mode_t old = ::umask(c.umask);
        const bool saved = cache.Save();
        ::umask(old);
        ASSERT_TRUE(saved);
        struct stat st;
        ASSERT_EQ(::stat(statDir.fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }

    // Every failing step of the writer keeps the old file and leaves nothing behind.
    cache.SetMonthEntry(3, Entry(2));
    ExpectFailedWritesKeepTheFile(File(2025), [&] { return cache.Save(); });
    EXPECT_TRUE(cache.IsChanged());
    // The target is a folder: the rename fails, nothing is deleted.
    CStatDataCache other(statDir);
    other.Load(2026);
    ASSERT_TRUE(wxMkdir(File(2026)));
    ASSERT_TRUE(WriteFileBytes(File(2026) + "/keep", "x"));
    other.SetYearEntry(Entry(0));
    EXPECT_FALSE(other.Save());
    EXPECT_EQ(ReadFileBytes(File(2026) + "/keep"), "x");
}

// A file that is there but could not be read is never replaced, however many entries were
// computed meanwhile; an ignored (newer, damaged) file is replaced only once an entry was stored.
TEST_F(TCacheTest, CacheThatFailedToLoadIsNotSavedOverTheFile)
{
    ASSERT_TRUE(MakeDirs(File(2024)));
    cache.Load(2024);
    cache.SetYearEntry(Entry(0));
    EXPECT_FALSE(cache.Save());
    EXPECT_TRUE(wxDirExists(File(2024)));

    const std::string newer = "QK_TORVEL_LGS_FILE" + Hex("02 00") + "whatever";
    Put(newer, 2023);
    cache.Load(2023);
    EXPECT_FALSE(cache.IsChanged()); // the caller saves only a changed cache
    cache.SetYearEntry(Entry(0));
    ASSERT_TRUE(cache.Save());
    cache.Load(2023);
    ExpectEntry(cache.GetYearEntry(), 0);
}

// No statistics folder (the answer to a customer name that cannot be a folder): nothing is read
// from or written to the working folder.
TEST_F(TCacheTest, NoFolderNoFile)
{
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(MakeDirs(m_Dirs.Path("cwd")));
    ASSERT_TRUE(wxSetWorkingDirectory(m_Dirs.Path("cwd")));
    ASSERT_TRUE(WriteFileBytes("stat2024.lgs", kHeader + "Y>>>Y" + EntryBytes("01 00") + "<M>>><D>>><"));
    CStatDataCache none{wxString()};
    none.Load(2024);
    EXPECT_EQ(none.GetYearEntry(), nullptr);
    none.SetMonthEntry(1, Entry(0));
    EXPECT_FALSE(none.Save());
    EXPECT_EQ(ReadFileBytes("stat2024.lgs").size(), 20u + 5 + 1 + EntryBytes("01 00").size() + 10);
    ASSERT_TRUE(wxSetWorkingDirectory(cwd));
}

TEST_F(TCacheTest, SaveWithoutAYearAsserts)
{
    EXPECT_WX_ASSERT(EXPECT_FALSE(cache.Save()));
    EXPECT_FALSE(wxDirExists(statDir));
    EXPECT_WX_ASSERT(cache.SetMonthEntry(13, Entry(0)));
    EXPECT_WX_ASSERT(cache.SetDayEntry(1, 0, Entry(0)));
    EXPECT_WX_ASSERT(EXPECT_EQ(cache.GetDayEntry(0, 1), nullptr));
}
