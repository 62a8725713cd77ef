// The HTTP logger's logged files: listing (index files over the network, the folder copied from
// the SD card), reading one into time points, and deleting them.
#include "KwxFixture.h"

#include "comm/HttpPortSdCard.h"
#include "comm/LgrKWX.h"
#include "device/LoggerData.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>

using namespace kwxfix;

namespace {

// Bytes of the text without a terminating zero, so "OK" gives exactly two bytes.
TBytes Str(const std::string& s) { return TBytes(s.begin(), s.end()); }

// Copies a listing's names into a std::vector so that EXPECT_EQ compares the whole list at once
// and prints it on failure.
std::vector<std::string> Names(const wxArrayString& a)
{
    std::vector<std::string> v;
    for (const wxString& s : a)
        v.push_back(s.ToStdString());
    return v;
}

// The sizes as a vector, for the same whole-list comparison.
std::vector<int> Sizes(const wxArrayInt& a) { return std::vector<int>(a.begin(), a.end()); }

// One descriptor of device type 135 on channel 0, used as the well-formed block between head and
// lines of every info and index file here.
const TBytes g_Block = DescrBlock({{'C', 1, 1, 135, 0, 1, 2, u"T1"}});
// The day listings start from. Its 12:00 does not count: the 5 March file logged at 00:00 is still
// listed, while the 4 March one at 23:59:59 is not.
const TDatumUhrzeit g_5March(5, 3, 2024, 12, 0, 0, 0);

// A logger with index files for 2022 to 2024; the 2024 index is given.
std::unique_ptr<CFakeHttpPort> IndexedLogger(const std::vector<std::string>& lines2024,
                                             const std::vector<std::string>& years = {"2024", "2022", "2023"})
{
    // The years are given out of order (2024, 2022, 2023), so the order seen in the results comes
    // from the listing and not from infoh.log.
    auto port = std::make_unique<CFakeHttpPort>();
    port->m_Files["/LOG/infoh.log"] = InfoFile(g_Block, years);
    port->m_Files["/LOG/info2022.log"] = InfoFile(g_Block, {DataPath(2022, 6, 1, 0, 0, 0) + " 100"});
    port->m_Files["/LOG/info2023.log"] = InfoFile(g_Block, {DataPath(2023, 12, 31, 23, 59, 59) + " 101"});
    port->m_Files["/LOG/info2024.log"] = InfoFile(g_Block, lines2024);
    // Open fetches "/LOG/infoh.log" itself, so that path is already the first entry of m_Requests
    // before any listing runs.
    EXPECT_TRUE(port->Open());
    return port;
}

// Out of order and with 4 March just before midnight, so sorting and the day filter both show. The
// line after the empty one would fail the whole listing if it were parsed, as BadIndexLinesFail
// shows.
const std::vector<std::string> g_Lines2024 = {
    DataPath(2024, 3, 5, 13, 0, 0) + " 444", DataPath(2024, 3, 4, 23, 59, 59) + " 111",
    DataPath(2024, 12, 31, 23, 0, 0) + " 333", DataPath(2024, 3, 5, 0, 0, 0) + " 222",
    "", // the index ends at an empty line
    "anything"};

TEST(KwxList, IndexFilesFromADay)
{
    CLgrKWX lgr;
    auto port = IndexedLogger(g_Lines2024);
    // A sorted string array; the three matches come out as 5 March 00:00, 5 March 13:00, 31
    // December.
    wxArrayString names(true);
    wxArrayInt sizes;
    ASSERT_TRUE(lgr.GetLoggedFilesList(port.get(), &names, &sizes, &g_5March));
    EXPECT_EQ(Names(names), (std::vector<std::string>{DataPath(2024, 3, 5, 0, 0, 0), DataPath(2024, 3, 5, 13, 0, 0),
                                                      DataPath(2024, 12, 31, 23, 0, 0)}));
    // The sizes follow the sorted names, not the index order where 444 comes first, so each size
    // lands at the position its name got.
    EXPECT_EQ(Sizes(sizes), (std::vector<int>{222, 444, 333}));
    // Earlier years' indices are not even fetched.
    EXPECT_EQ(port->m_Requests, (std::vector<std::string>{"/LOG/infoh.log", "/LOG/info2024.log"}));
}

TEST(KwxList, IndexFilesWithoutValidDay)
{
    CLgrKWX lgr;
    // A default-constructed time stamp counts as no day, the same as a null pointer: every year's
    // index is read.
    const TDatumUhrzeit invalid;
    for (const TDatumUhrzeit* from : {static_cast<const TDatumUhrzeit*>(nullptr), &invalid}) {
        auto port = IndexedLogger(g_Lines2024);
        wxArrayString names(true);
        wxArrayInt sizes;
        // Entries already in the arrays are dropped: the result has 6 entries, not 7.
        names.Add("old");
        sizes.Add(1);
        ASSERT_TRUE(lgr.GetLoggedFilesList(port.get(), &names, &sizes, from));
        ASSERT_EQ(names.size(), 6u);
        EXPECT_EQ(names[0], DataPath(2022, 6, 1, 0, 0, 0));
        EXPECT_EQ(names[2], DataPath(2024, 3, 4, 23, 59, 59));
        // All six are sorted across years: 2022's 100, 2023's 101, then 2024's four, although
        // infoh.log names 2024 first.
        EXPECT_EQ(Sizes(sizes), (std::vector<int>{100, 101, 111, 222, 444, 333}));
    }
}

// One bad line, or a year text that is not a year, fails the whole listing; nothing outside
// "/LOG" is asked for.
TEST(KwxList, BadIndexLinesFail)
{
    const std::string good = DataPath(2024, 3, 5, 0, 0, 0);
    const std::string cases[] = {
        good,                                         // no size
        good + " 12a",                                // size not a number
        good + " -5",                                 // negative size
        good + " 2000000000",                         // implausible size
        good + "  12",                                // two blanks
        "/LOG/../../etc/passwd 12",                   // leaves the folder
        "/etc/data_2024_03_05_00_00_00.log 5",        // another folder
        "/LOG/2024/data_2024_3_5_00_00_00.log 12",    // not the logged-file form
        "/LOG/2024/data_2024_03_05_00_00_00.log.x 1", // not the logged-file form
        "/LOG/2024/../2024/data_2024_03_05_00_0.log 1",
    };
    CLgrKWX lgr;
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        // The good line comes first, so a failure can only come from the bad one. The null day
        // keeps the date filter from skipping it.
        auto port = IndexedLogger({DataPath(2024, 3, 6, 0, 0, 0) + " 5", line});
        wxArrayString names(true);
        wxArrayInt sizes;
        EXPECT_FALSE(lgr.GetLoggedFilesList(port.get(), &names, &sizes, nullptr));
    }
    // The year texts of infoh.log are checked too. A year that is not four digits, or that would
    // lead outside "/LOG", fails the listing, and no request ever holds "..".
    for (const std::string& year : {std::string("../x"), std::string("24"), std::string("2024/../..")}) {
        SCOPED_TRACE(year);
        auto port = IndexedLogger(g_Lines2024, {"2024", year});
        wxArrayString names(true);
        wxArrayInt sizes;
        EXPECT_FALSE(lgr.GetLoggedFilesList(port.get(), &names, &sizes, nullptr));
        for (const std::string& r : port->m_Requests)
            EXPECT_EQ(r.find(".."), std::string::npos) << r;
    }
}

TEST(KwxList, UnreadableIndexFails)
{
    CLgrKWX lgr;
    struct Case
    {
        const char* name;
        TBytes index; // the 2024 index; empty = missing
    };
    // In "format 199" the versions line ends in 199 instead of the default head's 200, and the
    // index is refused. In "block cut" a single byte follows the head where the descriptor block
    // should start.
    const Case cases[] = {
        {"missing", {}},
        {"format 199", InfoFile(g_Block, {}, InfoHead("KWX", "1 2 199"))},
        {"block cut", Str(InfoHead() + "\x01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No index lines here; each case then replaces or removes the 2024 index.
        auto port = IndexedLogger({});
        if (c.index.empty())
            port->m_Files.erase("/LOG/info2024.log");
        else
            port->m_Files["/LOG/info2024.log"] = c.index;
        wxArrayString names(true);
        wxArrayInt sizes;
        EXPECT_FALSE(lgr.GetLoggedFilesList(port.get(), &names, &sizes, &g_5March));
    }
    // The info file itself must have a readable head and block.
    CFakeHttpPort port;
    // A head and a year line but no descriptor block. The fake's Open only fetches, so it still
    // succeeds, and the failure comes from the listing.
    port.m_Files["/LOG/infoh.log"] = Str(InfoHead() + "2024\r\n");
    ASSERT_TRUE(port.Open());
    wxArrayString names(true);
    wxArrayInt sizes;
    EXPECT_FALSE(lgr.GetLoggedFilesList(&port, &names, &sizes, nullptr));
}

class KwxSdCard : public CTempDirTest
{
protected:
    // Writes size bytes of 'x', so the size the listing reports is exactly size.
    void File(const std::string& rel, size_t size)
    {
        const wxString path = m_Dirs.Path(rel);
        ASSERT_TRUE(MakeDirs(wxFileName(path).GetPath()));
        ASSERT_TRUE(WriteFileBytes(path, std::string(size, 'x')));
    }
    // Only well-formed data files in four-digit year folders are meant to be listed. The
    // dot-prefixed copy, notes.txt, the name with a one-digit month and day, the 20x5 folder, the
    // plain file 2026 and the folder named like a logged file must all be passed over.
    void MakeCard()
    {
        File("LOG/infoh.log", 10);
        File("LOG/2023/data_2023_12_31_23_59_59.log", 1);
        File("LOG/2024/data_2024_03_04_23_59_59.log", 2);
        File("LOG/2024/data_2024_03_05_00_00_00.log", 50);
        File("LOG/2024/data_2024_07_01_10_00_00.log", 7);
        File("LOG/2024/.data_2024_07_01_10_00_00.log", 3);
        File("LOG/2024/notes.txt", 3);
        File("LOG/2024/data_2024_3_5_00_00_00.log", 3);
        File("LOG/2025/data_2025_01_01_00_00_00.log", 0);
        File("LOG/20x5/data_2025_01_02_00_00_00.log", 4);
        File("LOG/2026", 4); // a file, not a year folder
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("LOG/2024/data_2024_08_01_00_00_00.log")));
    }
};

TEST_F(KwxSdCard, ListFromADay)
{
    MakeCard();
    CLgrKWX lgr;
    // The root is given with a trailing slash here and without one in the following tests.
    CHttpPortSdCard card(m_Dirs.Root() + "/");
    wxArrayString names(true);
    wxArrayInt sizes;
    ASSERT_TRUE(lgr.GetLoggedFilesList(&card, &names, &sizes, &g_5March));
    EXPECT_EQ(Names(names), (std::vector<std::string>{DataPath(2024, 3, 5, 0, 0, 0), DataPath(2024, 7, 1, 10, 0, 0),
                                                      DataPath(2025, 1, 1, 0, 0, 0)}));
    // The empty 2025 file is still listed, with size 0.
    EXPECT_EQ(Sizes(sizes), (std::vector<int>{50, 7, 0}));

    // The same arrays again: the three earlier entries are replaced, and the result is the five
    // files from 2023 on.
    ASSERT_TRUE(lgr.GetLoggedFilesList(&card, &names, &sizes, nullptr));
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], DataPath(2023, 12, 31, 23, 59, 59));
    EXPECT_EQ(Sizes(sizes), (std::vector<int>{1, 2, 50, 7, 0}));
}

TEST_F(KwxSdCard, ListWithoutLogFolderFails)
{
    CLgrKWX lgr;
    // Nothing has been created under the root, so there is no LOG folder and the listing fails.
    // Deleting in the same state succeeds.
    CHttpPortSdCard card(m_Dirs.Root());
    wxArrayString names(true);
    wxArrayInt sizes;
    EXPECT_FALSE(lgr.GetLoggedFilesList(&card, &names, &sizes, nullptr));
}

TEST_F(KwxSdCard, DeleteRemovesLoggedFilesOnly)
{
    CLgrKWX lgr;
    CHttpPortSdCard card(m_Dirs.Root());
    EXPECT_TRUE(lgr.DeleteLoggedData(&card)); // no "/LOG": nothing to delete

    MakeCard();
    File("LOG/2023/keep.txt", 1);
    File("LOG/abcd/x.log", 1);
    // Only logged files in year folders are removed. Other files in those folders, infoh.log,
    // files in folders that are not years and the plain file 2026 stay.
    EXPECT_TRUE(lgr.DeleteLoggedData(&card));
    // 2025 held nothing but one logged file, and the emptied year folder is removed as well.
    EXPECT_FALSE(wxDirExists(m_Dirs.Path("LOG/2025")));
    EXPECT_TRUE(wxFileExists(m_Dirs.Path("LOG/2023/keep.txt")));
    EXPECT_FALSE(wxFileExists(m_Dirs.Path("LOG/2023/data_2023_12_31_23_59_59.log")));
    EXPECT_FALSE(wxFileExists(m_Dirs.Path("LOG/2024/data_2024_03_05_00_00_00.log")));
    EXPECT_TRUE(wxFileExists(m_Dirs.Path("LOG/2024/notes.txt")));
    EXPECT_TRUE(wxFileExists(m_Dirs.Path("LOG/infoh.log")));
    EXPECT_TRUE(wxFileExists(m_Dirs.Path("LOG/abcd/x.log")));
    EXPECT_TRUE(wxFileExists(m_Dirs.Path("LOG/2026")));
}

TEST(KwxDelete, OverHttpTheLoggerMustAnswerOk)
{
    struct Case
    {
        const char* answer; // null: the fetch fails
        bool ok;
    };
    // Only an answer that begins with upper-case "OK" counts, and anything after it, such as a
    // line end, is allowed.
    const Case cases[] = {{"OK", true}, {"OKAY\r\n", true}, {"O", false}, {"NO", false}, {"", false},
                          {"ok", false}, {nullptr, false}};
    CLgrKWX lgr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "(no answer)");
        CFakeHttpPort port;
        // With no entry for clear.log, the fake's GetFile returns false.
        if (c.answer)
            port.m_Files["/LOG/clear.log"] = Str(c.answer);
        EXPECT_EQ(lgr.DeleteLoggedData(&port), c.ok);
        // No Open is called, so the one request is the delete request itself, also when the answer
        // is refused.
        EXPECT_EQ(port.m_Requests, std::vector<std::string>{"/LOG/clear.log"});
    }
}

// An MK300 with temperatures, a power value with its two-part counter and a relay.
std::vector<TDescr> Mk300Descr()
{
    // Channel 34 fills analog 20, and the two size-2 halves at channels 35 and 36 form analog 21.
    // Channel 16 with unit 43 becomes digital 0, and channel 29 takes one record byte whose value
    // is not checked.
    return {
        {'C', 1, 1, 128, 0, 1, 2, u"T1"},
        {'C', 1, 1, 128, 1, 1, 2, u"T2"},
        {'C', 1, 1, 128, 29, 1, 1, u"ignored"},
        {'C', 1, 1, 128, 34, 10, 2, u"Leistung"},
        {'C', 1, 1, 128, 35, 11, 2, u"W\u00e4rme"},
        {'C', 1, 1, 128, 36, 11, 2, u""},
        {'C', 1, 1, 128, 16, 43, 1, u"Relais"},
    };
}

// The values in descriptor order and sizes: 2+2+1+2+2+2+1 = 12 bytes, with 0x5A in the byte of
// channel 29.
TBytes Mk300Values(int t1, int t2, int power, int low, int high, int relay)
{
    TBytes v;
    PutLe(v, t1, 2);
    PutLe(v, t2, 2);
    PutLe(v, 0x5A, 1);
    PutLe(v, power, 2);
    PutLe(v, low, 2);
    PutLe(v, high, 2);
    PutLe(v, relay, 1);
    return v;
}

// Keeps each progress call's done, total and kind; Cb reaches the object through the void pointer
// passed to ReadoutLoggedFile.
struct TProgress
{
    std::vector<std::vector<int>> calls;
    static int Cb(void* obj, int done, int total, int kind)
    {
        static_cast<TProgress*>(obj)->calls.push_back({done, total, kind});
        return 0;
    }
};

TEST(KwxReadout, RecordsOfAnMk300)
{
    const TDatumUhrzeit t1(5, 3, 2024, 13, 45, 10, 0);
    const TDatumUhrzeit t3(5, 3, 2024, 13, 50, 10, 0);
    const TBytes rec1 = Record(t1, Mk300Values(4100, -1000, 345, 1234, 56, 1));
    // Same time as rec1, but with a damaged CRC.
    const TBytes rec2 = Record(t1, Mk300Values(1, 2, 3, 4, 5, 1), false);
    const TBytes rec3 = Record(t3, Mk300Values(4000, -900, -5, -1, 0, 0));
    TBytes file = LoggedFile(DescrBlock(Mk300Descr()), {rec1, rec2, rec3});
    // Half of rec1 at the end: a partial record adds no time point, as the count of 3 shows.
    file.insert(file.end(), rec1.begin(), rec1.begin() + rec1.size() / 2); // half a record
    const std::string path = DataPath(2024, 3, 5, 0, 0, 0);

    CFakeHttpPort port;
    port.m_Files[path] = file;
    CLgrKWX lgr;
    TLoggedData data;
    TProgress progress;
    // The listed size is the hint, and the buffer handed to GetFile has exactly that capacity.
    int size = static_cast<int>(file.size());
    // Progress starts at done 1000 of total 5000, so this read is counted as part of a larger
    // transfer. One report has nothing received yet, and the last has 1000 plus the file's byte
    // count.
    ASSERT_EQ(lgr.ReadoutLoggedFile(&port, &data, path, &size, 1000, 5000, &progress, &TProgress::Cb), 0);
    EXPECT_EQ(progress.calls,
              (std::vector<std::vector<int>>{{1000, 5000, 1}, {1000 + static_cast<int>(file.size()), 5000, 1}}));
    EXPECT_EQ(port.m_Capacities, std::vector<unsigned>{static_cast<unsigned>(file.size())});

    ASSERT_EQ(data.GetAnzZeitp(), 3);
    const TLoggedInfo& info = *data.m_ZpPtrArr[0]->m_pInfo;
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].m_DevTyp, 128);
    // The device type sets the counts: 24 analog and 13 digital names for type 128, however few
    // descriptors the file has.
    ASSERT_EQ(info[0].m_BezAnalog.size(), 24u); // the MK300's own counts
    ASSERT_EQ(info[0].m_BezDigital.size(), 13u);
    EXPECT_EQ(info[0].m_BezAnalog[1], "T2");
    EXPECT_EQ(info[0].m_BezAnalog[20], "Leistung");
    // The descriptor's UTF-16 name arrives as a wxString.
    EXPECT_EQ(info[0].m_BezAnalog[21], wxString::FromUTF8("W\xC3\xA4rme"));
    EXPECT_EQ(info[0].m_BezDigital[0], "Relais");

    const TLoggedZeitp& p1 = *data.m_ZpPtrArr[0];
    EXPECT_EQ(p1.m_Zeitstempel, t1);
    const TDevMessw& m1 = p1.m_ZpMessw.m_DevMessw.at(0);
    EXPECT_EQ(m1.m_Analog[0].m_Einheit, Temp01);
    EXPECT_EQ(m1.m_Analog[0].m_Wert, 32767); // above the MK300's 4000
    EXPECT_EQ(m1.m_Analog[1].m_Wert, -9999); // below its -900
    EXPECT_EQ(m1.m_Analog[20].m_Einheit, Leistung001kW);
    EXPECT_EQ(m1.m_Analog[20].m_Wert, 345);
    EXPECT_EQ(m1.m_Analog[21].m_Einheit, Energie01kWh);
    // The counter halves combine as high × 10000 + low: 56 × 10000 + 1234 = 561234. In rec3, low
    // -1 and high 0 give -1, so the low half is read signed.
    EXPECT_EQ(m1.m_Analog[21].m_Wert, 561234);
    EXPECT_EQ(m1.m_Digital[0].m_Einheit, AusEin);
    EXPECT_TRUE(m1.m_Digital[0].m_bZustand);

    // The record with the wrong CRC stays as created.
    const TLoggedZeitp& p2 = *data.m_ZpPtrArr[1];
    // A record that fails its CRC still gives a time point, but its stamp and values stay at their
    // initial zeros.
    EXPECT_EQ(p2.m_Zeitstempel, TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(p2.m_ZpMessw.m_DevMessw.at(0).m_Analog[0].m_Einheit, ehKeine);
    EXPECT_EQ(p2.m_ZpMessw.m_DevMessw.at(0).m_Analog[0].m_Wert, 0);

    const TDevMessw& m3 = data.m_ZpPtrArr[2]->m_ZpMessw.m_DevMessw.at(0);
    EXPECT_EQ(data.m_ZpPtrArr[2]->m_Zeitstempel, t3);
    EXPECT_EQ(m3.m_Analog[0].m_Wert, 4000); // the limits themselves are kept
    EXPECT_EQ(m3.m_Analog[1].m_Wert, -900);
    EXPECT_EQ(m3.m_Analog[20].m_Wert, -5);
    EXPECT_EQ(m3.m_Analog[21].m_Wert, -1);
    EXPECT_FALSE(m3.m_Digital[0].m_bZustand);
}

TEST(KwxReadout, SecondGenerationCountsAndNames)
{
    // Source 'D' descriptors: channels from 256 up are digital (256 is digital 0, 257 is digital
    // 1), and lower ones are analog.
    const std::vector<TDescr> d = {
        {'D', 0, 1, 135, 2, 1, 2, u"Speicher"},
        {'D', 0, 1, 135, 256, 44, 1, u"Freigabe"},
        {'D', 0, 1, 135, 257, 78, 1, u"Klappe"},
        {'D', 0, 1, 135, 5, 45, 4, u"Zähler"},
    };
    TBytes values;
    PutLe(values, 17000, 2); // above 160.0 degrees: the substitute value
    PutLe(values, 1, 1);
    PutLe(values, 0, 1);
    // A 4-byte value is kept whole: 123456789.
    PutLe(values, 123456789, 4);
    // The last second of a year, stored with year byte 25.
    const TDatumUhrzeit t(31, 12, 2025, 23, 59, 59, 0);
    const TBytes file = LoggedFile(DescrBlock(d), {Record(t, values)});
    CFakeHttpPort port;
    port.m_Files["/f"] = file;
    CLgrKWX lgr;
    TLoggedData data;
    int size = 1 << 30; // a listed size is only a capped hint for the buffer
    ASSERT_EQ(lgr.ReadoutLoggedFile(&port, &data, "/f", &size, 0, 0, nullptr, nullptr), 0);
    // The huge hint is capped at MaxReserve.
    EXPECT_EQ(port.m_Capacities, std::vector<unsigned>{CLgrKWX::MaxReserve});
    ASSERT_EQ(data.GetAnzZeitp(), 1);
    const TLoggedDevInfo& info = data.m_ZpPtrArr[0]->m_pInfo->at(0);
    EXPECT_EQ(info.m_DevTyp, 135);
    // The counts follow the highest channel: analog channel 5 gives 6 names, and digital 256 and
    // 257 give 2. Channels without a descriptor keep an empty name and ehKeine.
    ASSERT_EQ(info.m_BezAnalog.size(), 6u);
    EXPECT_EQ(info.m_BezAnalog[2], "Speicher");
    EXPECT_EQ(info.m_BezAnalog[0], "");
    ASSERT_EQ(info.m_BezDigital.size(), 2u);
    EXPECT_EQ(info.m_BezDigital[1], "Klappe");
    const TDevMessw& m = data.m_ZpPtrArr[0]->m_ZpMessw.m_DevMessw.at(0);
    EXPECT_EQ(data.m_ZpPtrArr[0]->m_Zeitstempel, t);
    EXPECT_EQ(m.m_Analog[2].m_Wert, 32767);
    EXPECT_EQ(m.m_Analog[5].m_Einheit, Betriebsart);
    EXPECT_EQ(m.m_Analog[5].m_Wert, 123456789);
    EXPECT_EQ(m.m_Analog[0].m_Einheit, ehKeine);
    EXPECT_EQ(m.m_Digital[0].m_Einheit, NeinJa);
    EXPECT_TRUE(m.m_Digital[0].m_bZustand);
    EXPECT_EQ(m.m_Digital[1].m_Einheit, static_cast<TEinheit>(66));
    EXPECT_FALSE(m.m_Digital[1].m_bZustand);
}

TEST(KwxReadout, FailedFiles)
{
    // A record with two value bytes, so no failure below can come from a file that lacks records.
    const TBytes rec = Record(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0), {0, 0});
    struct Case
    {
        const char* name;
        bool present;
        TBytes file;
        int result;
    };
    // The results are 2 when the fetch fails, and 3 for a file too short, without devices or with
    // two device types. They are 6 for a device type the back-end does not know and 0 for a valid
    // file without records.
    const Case cases[] = {
        {"fetch fails", false, {}, 2},
        {"empty", true, {}, 3},
        {"header only", true, TBytes(10, 0), 3},
        {"no devices", true, LoggedFile(DescrBlock({}), {}), 3},
        {"two types", true, LoggedFile(DescrBlock({{'C', 1, 1, 135, 0}, {'C', 1, 1, 136, 1}}), {rec}), 3},
        {"unknown type", true, LoggedFile(DescrBlock({{'C', 1, 1, 0x99, 0}}), {rec}), 6},
        {"no records", true, LoggedFile(DescrBlock({{'C', 1, 1, 135, 0}}), {}), 0},
    };
    CLgrKWX lgr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeHttpPort port;
        if (c.present)
            port.m_Files["/f"] = c.file;
        TLoggedData data;
        int size = -7; // a negative hint reserves nothing
        EXPECT_EQ(lgr.ReadoutLoggedFile(&port, &data, "/f", &size, 0, 0, nullptr, nullptr), c.result);
        // Every case, the valid one included, leaves no time points.
        EXPECT_EQ(data.GetAnzZeitp(), 0);
        // The negative hint leaves the buffer at capacity 0 when it reaches GetFile.
        EXPECT_EQ(port.m_Capacities, std::vector<unsigned>{0u});
    }
}

TEST(KwxFixture, CrcIsTheStandardOne)
{
    const std::string s = "123456789";
    // The usual check value of this CRC for the nine digits.
    EXPECT_EQ(Crc32Ieee(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()), 0xCBF43926u);
}

} // namespace
