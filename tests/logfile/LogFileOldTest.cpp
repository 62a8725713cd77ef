// Old monthly log files: names, lists, headers and frames of both kinds, from synthetic files.
#include "logfile/LogFileOld.h"

#include "LogFileTestUtil.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

namespace {

// Each name is a kind letter, a four-digit year and a two-digit month before ".log". The cases
// show year and month still parsed from a malformed name (lower-case letter, seventh digit, month
// 13) while IsValid stays false; a name too short for the fields leaves kind, year and month at
// -1, 0 and 0.
TEST(LogFileOldNameTest, ParsesAndValidatesNames)
{
    struct
    {
        const char* file;
        int kind, jahr, monat;
        bool valid;
    } const cases[] = {
        {"Y200903.log", 1, 2009, 3, true},   {"U201012.log", 0, 2010, 12, true},
        {"Y20093.log", -1, 0, 0, false},     {"Y200913.log", 1, 2009, 13, false},
        {"Y200900.log", 1, 2009, 0, false},  {"u200903.log", -1, 2009, 3, false},
        {"X200903.log", -1, 2009, 3, false}, {"Y2009031.log", 1, 2009, 3, false},
        {"Yabcd03.log", 1, 0, 3, false},     {"Y0000-3.log", 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TLogFileOldName name("/old/Log", c.file);
        EXPECT_EQ(name.m_FileType, c.kind);
        EXPECT_EQ(name.m_Jahr, c.jahr);
        EXPECT_EQ(name.m_Monat, c.monat);
        EXPECT_EQ(name.IsValid(), c.valid);
        // The one-string form, folder and file joined, must agree on validity with the two-part
        // form.
        EXPECT_EQ(TLogFileOldName(wxString("/old/Log/") + c.file).IsValid(), c.valid);
    }

    // Built from parts, the name is composed again: kind 1 gives the letter Y, and month 3 is
    // padded to "03".
    const TLogFileOldName made("/old/Log2", 1, 2009, 3);
    EXPECT_EQ(made.GetFullPath(), "/old/Log2/Y200903.log");
    EXPECT_TRUE(made.IsValid());
    EXPECT_EQ(TLogFileOldName("/old", 0, 1999, 11).GetFullPath(), "/old/U199911.log");
    // Kind -1 has no letter, so no path is made and the name is invalid, as is a default-made one.
    const TLogFileOldName none("/old", -1, 2009, 3);
    EXPECT_EQ(none.GetFullPath(), "");
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(TLogFileOldName().IsValid());
}

// Kind 2 lies outside the mapping: it asserts and falls back to '/', the letter of kind -1. Only
// upper-case letters map back to a kind, so 'y' gives -1.
TEST(LogFileOldNameTest, KindLetters)
{
    EXPECT_EQ(GetFileTypeChar(0), wxT('U'));
    EXPECT_EQ(GetFileTypeChar(1), wxT('Y'));
    EXPECT_EQ(GetFileTypeChar(-1), wxT('/'));
    wxChar c = 0;
    EXPECT_WX_ASSERT(c = GetFileTypeChar(2));
    EXPECT_EQ(c, wxT('/'));
    EXPECT_EQ(GetFileTypeFromChar(wxT('U')), 0);
    EXPECT_EQ(GetFileTypeFromChar(wxT('Y')), 1);
    EXPECT_EQ(GetFileTypeFromChar(wxT('y')), -1);
    EXPECT_EQ(GetFileTypeFromChar(wxT('/')), -1);
}

// Writes synthetic old files into a folder under the test's temporary directory and builds their
// headers and frames.
class LogFileOldTest : public CTempDirTest
{
protected:
    wxString Folder() const { return m_Dirs.Data() + "/Log"; }
    void Put(const wxString& name, const std::string& bytes)
    {
        ASSERT_TRUE(MakeDirs(Folder()));
        ASSERT_TRUE(WriteFileBytes(Folder() + "/" + name, bytes));
    }
    // 7 + 1 + 4 + 30 + 1 + 16 = 59 bytes, the length of one Y frame; only the kind byte at offset
    // 7 differs between calls.
    static std::string HeaderY(unsigned char kindByte)
    {
        std::string h = Hex("01 02 02 00 F0 0F 00");
        h.push_back(static_cast<char>(kindByte));
        h += Hex("AA AA AA 00");
        for (int i = 0; i < 15; ++i)
            h += Hex("AA 00");
        h += Hex("FF");
        for (int i = 0; i < 8; ++i)
            h += Hex("AA 00");
        return h;
    }
    // 18 bytes, the length of one U frame.
    static std::string HeaderU() { return Hex("AA 55 AA 14 AA AA AA 00 AA 00 AA 00 AA 00 AA 00 AA 00"); }
    // A day byte, then 10, 20 and 30, which ReadFrame gives back as 10:20:30, then size - 4 fill
    // bytes that make up the record.
    static std::string Frame(int size, unsigned char day, unsigned char fill)
    {
        std::string f = {static_cast<char>(day), 10, 20, 30};
        f.append(static_cast<size_t>(size - 4), static_cast<char>(fill));
        return f;
    }
};

TEST_F(LogFileOldTest, ListsValidNamesByMonth)
{
    // Only three names count: letter U, a valid month and exactly six digits. Month 13, the Y
    // file, the seventh digit, the leading dot and the lower-case letter are left out.
    for (const char* n : {"U200912.log", "U201001.log", "U200901.log", "U200913.log", "Y200905.log",
                          "U2009011.log", ".U200902.log", "u200903.log"})
        Put(n, HeaderU());
    // A directory with a valid name is not listed either.
    ASSERT_TRUE(MakeDirs(Folder() + "/U200904.log"));
    TLogFileOldList list(Folder(), 0);
    // Entries come sorted by year and month, not in the order they were written: 2009-01, 2009-12,
    // 2010-01.
    ASSERT_EQ(list.m_ListSize, 3);
    EXPECT_EQ(list[0].GetFileName().GetFullName(), "U200901.log");
    EXPECT_EQ(list[1].GetFileName().GetFullName(), "U200912.log");
    EXPECT_EQ(list.Get(2).GetFileName().GetFullName(), "U201001.log");
    bool outsideValid = true;
    // An index past the end asserts and yields an invalid name rather than failing.
    EXPECT_WX_ASSERT(outsideValid = list[3].IsValid());
    EXPECT_FALSE(outsideValid);

    // Set scans again for another kind: kind 1 finds only Y200905, while kind -1 and a missing
    // folder give an empty list.
    list.Set(Folder(), 1);
    ASSERT_EQ(list.m_ListSize, 1);
    EXPECT_EQ(list[0].m_Monat, 5);
    list.Set(Folder(), -1);
    EXPECT_EQ(list.m_ListSize, 0);
    list.Set(Folder() + "/missing", 0);
    EXPECT_EQ(list.m_ListSize, 0);
    TLogFileOldList empty;
    EXPECT_EQ(empty.m_ListSize, 0);
}

// The count is length / 59 - 1, because the header takes one frame's length. For example, 59 * 3 +
// 20 = 197 gives 3 - 1 = 2, and the 20 trailing bytes are ignored.
TEST_F(LogFileOldTest, FrameCountsFromLength)
{
    struct
    {
        size_t length;
        int frames;
    } const cases[] = {{59 * 11, 10}, {59, 0}, {59 * 3 + 20, 2}, {59 + 58, 0}, {59 * 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string bytes = HeaderY(7);
        bytes.resize(c.length, '\x11');
        Put("Y200903.log", bytes);
        CLogFileOld file;
        ASSERT_EQ(file.OpenRead(TLogFileOldName(Folder(), "Y200903.log")), 0);
        EXPECT_EQ(file.GetAnzFrames(), c.frames);
        TByteArray rec(55);
        int n = 0;
        // The bound of 20 ends the loop even if ReadFrame keeps returning true past the counted
        // frames.
        while (n <= 20 && file.ReadFrame(nullptr, nullptr, &rec))
            ++n;
        EXPECT_EQ(n, c.frames) << "a trailing part shorter than a frame is not read";
    }
    // Shorter than the header: 3.
    Put("Y200903.log", std::string(50, '\0'));
    CLogFileOld file;
    // Fifty bytes, shorter than the 59-byte header, give 3 and leave the file closed.
    EXPECT_EQ(file.OpenRead(TLogFileOldName(Folder(), "Y200903.log")), 3);
    EXPECT_FALSE(file.IsOpened());
}

TEST_F(LogFileOldTest, HeaderNamesTheDeviceType)
{
    struct
    {
        unsigned char kindByte;
        int devTyp;
    } const cases[] = {{6, 0x90}, {7, 0x80}, {8, 0x70}, {9, 0x85}, {10, 0x84}, {11, -1}, {0, -1}};
    for (const auto& c : cases) {
        Put("Y200903.log", HeaderY(c.kindByte));
        CLogFileOld file;
        ASSERT_EQ(file.OpenRead(TLogFileOldName(Folder(), "Y200903.log")), 0);
        EXPECT_EQ(file.GetDevTyp(), c.devTyp) << int(c.kindByte);
        EXPECT_EQ(file.GetFileFrameSize(), 59);
        EXPECT_EQ(file.GetJahr(), 2009);
        EXPECT_EQ(file.GetMonat(), 3);
    }
    // A U header gives device type -1 and frame size 18, so one 18-byte frame after it counts as
    // one frame.
    Put("U200903.log", HeaderU() + Frame(18, 4, 0x55));
    CLogFileOld file;
    ASSERT_EQ(file.OpenRead(TLogFileOldName(Folder(), "U200903.log")), 0);
    EXPECT_EQ(file.GetDevTyp(), -1);
    EXPECT_EQ(file.GetFileFrameSize(), 18);
    EXPECT_EQ(file.GetAnzFrames(), 1);
}

// Both kinds read frames in order: the day byte, the time 10:20:30 with zero milliseconds, and a
// record of frame size - 4 bytes.
TEST_F(LogFileOldTest, ReadsFramesOfBothKinds)
{
    struct
    {
        const char* file;
        std::string header;
        int frameSize;
    } const cases[] = {{"U200903.log", HeaderU(), 18}, {"Y200903.log", HeaderY(6), 59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Put(c.file, c.header + Frame(c.frameSize, 1, 0xA1) + Frame(c.frameSize, 2, 0xB2) +
                        Frame(c.frameSize, 31, 0xC3));
        CLogFileOld file;
        ASSERT_EQ(file.OpenRead(TLogFileOldName(Folder(), c.file)), 0);
        ASSERT_EQ(file.GetAnzFrames(), 3);
        TByteArray rec(c.frameSize - 4);
        int day = 0;
        TUhrzeit t;
        const unsigned char fills[] = {0xA1, 0xB2, 0xC3};
        const int days[] = {1, 2, 31};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(file.ReadFrame(&day, &t, &rec));
            EXPECT_EQ(day, days[i]);
            EXPECT_EQ(t, TUhrzeit(10, 20, 30, 0));
            EXPECT_EQ(rec[0], fills[i]);
            EXPECT_EQ(rec[rec.m_Size - 1], fills[i]);
        }
        EXPECT_FALSE(file.ReadFrame(&day, &t, &rec));
        // SeekFrame is zero-based, so frame 1 is the second one, day 2; null time and record
        // pointers are accepted.
        ASSERT_TRUE(file.SeekFrame(1));
        ASSERT_TRUE(file.ReadFrame(&day, nullptr, nullptr));
        EXPECT_EQ(day, 2);

        // A record of the wrong size asserts and gets no more than it holds.
        TByteArray small(3);
        ASSERT_TRUE(file.SeekFrame(0));
        // The record of the wrong size asserts yet is filled as far as it reaches, so its third
        // byte is the first frame's fill.
        EXPECT_WX_ASSERT(file.ReadFrame(nullptr, nullptr, &small));
        EXPECT_EQ(small[2], 0xA1);
    }
}

// The Y frame bytes 11 17 3B 3A are day 17 and 23:59:58; the 999 milliseconds are not stored.
// Device type 0x85 writes kind byte 9, the same pairing the read table uses.
TEST_F(LogFileOldTest, WritesWhatItReads)
{
    CLogFileOld file;
    const TLogFileOldName y(Folder() + "2", 1, 2009, 3);
    ASSERT_EQ(file.OpenWrite(y, 0x85, 55), 0);
    TByteArray rec(55);
    for (int i = 0; i < 55; ++i)
        rec[i] = static_cast<unsigned char>(i);
    ASSERT_TRUE(file.WriteFrame(17, TUhrzeit(23, 59, 58, 999), rec));
    file.Close();
    std::string expected = HeaderY(9) + Hex("11 17 3B 3A");
    for (int i = 0; i < 55; ++i)
        expected.push_back(static_cast<char>(i));
    EXPECT_EQ(ReadFileBytes(y.GetFullPath()), expected);

    // OpenAppend takes the device type back from the header and adds after the stored frame, so
    // the count becomes 2.
    ASSERT_EQ(file.OpenAppend(y), 0);
    EXPECT_EQ(file.GetDevTyp(), 0x85);
    ASSERT_TRUE(file.WriteFrame(18, TUhrzeit(0, 0, 0, 0), rec));
    file.Close();
    ASSERT_EQ(file.OpenRead(y), 0);
    EXPECT_EQ(file.GetAnzFrames(), 2);

    const TLogFileOldName u(Folder(), 0, 2010, 1);
    // With record size 14, a 10-byte record asserts and is written padded with four zero bytes up
    // to the frame's length.
    ASSERT_EQ(file.OpenWrite(u, -1, 14), 0);
    TByteArray shortRec(10);
    for (int i = 0; i < 10; ++i)
        shortRec[i] = 0x77;
    EXPECT_WX_ASSERT(file.WriteFrame(1, TUhrzeit(1, 2, 3, 0), shortRec));
    file.Close();
    EXPECT_EQ(ReadFileBytes(u.GetFullPath()),
              HeaderU() + Hex("01 01 02 03") + std::string(10, '\x77') + std::string(4, '\0'));

    // A name with month 13 is refused with 1, the bad-name result.
    EXPECT_EQ(file.OpenWrite(TLogFileOldName(Folder(), "Y200913.log"), 0x90, 55), 1);
}

// Results: 1 bad name, 2 not opened (missing file), 3 bad header (an empty file too, for read and
// append), 4 unsupported format; each has its own text.
TEST_F(LogFileOldTest, OpenResultsAndTexts)
{
    CLogFileOld file;
    EXPECT_EQ(file.OpenRead(TLogFileOldName(Folder(), "Y200903.log")), 2);
    EXPECT_EQ(CLogFileOld::GetOpenErrTxt(2), "Die Datei konnte nicht geöffnet werden.");
    Put("Y200903.log", "");
    EXPECT_EQ(file.OpenRead(TLogFileOldName(Folder(), "Y200903.log")), 3);
    EXPECT_EQ(file.OpenAppend(TLogFileOldName(Folder(), "Y200903.log")), 3);
    // After a failed open on a bad name, kind and frame size read as -1 and 0.
    EXPECT_EQ(file.OpenRead(TLogFileOldName(Folder(), "Y2009.log")), 1);
    EXPECT_EQ(file.GetFileType(), -1);
    EXPECT_EQ(file.GetFileFrameSize(), 0);
    EXPECT_EQ(CLogFileOld::GetOpenErrTxt(1), "Ungültiger Dateiname.");
    EXPECT_EQ(CLogFileOld::GetOpenErrTxt(3), "Ungültiger Dateikopf.");
    EXPECT_EQ(CLogFileOld::GetOpenErrTxt(4), "Das Dateiformat wird nicht unterstützt.");
    wxString txt;
    // 0 is no error result: it asserts and gives the unknown-error text.
    EXPECT_WX_ASSERT(txt = CLogFileOld::GetOpenErrTxt(0));
    EXPECT_EQ(txt, "Unbekannter Fehler.");
    // Closed: nothing to count or read, and no crash.
    TAssertCatcher asserts;
    EXPECT_EQ(file.GetAnzFrames(), 0);
    EXPECT_FALSE(file.ReadFrame(nullptr, nullptr, nullptr));
    EXPECT_FALSE(file.SeekFrame(0));
}

// Cut at every byte: the header gives 3 or the frames that are whole are read.
TEST_F(LogFileOldTest, CutAtEveryByte)
{
    // A 59-byte header plus two 59-byte frames, 177 bytes in all.
    const std::string valid = HeaderY(8) + Frame(59, 1, 1) + Frame(59, 2, 2);
    for (size_t len = 0; len <= valid.size(); ++len) {
        Put("Y200903.log", valid.substr(0, len));
        CLogFileOld file;
        const int rc = file.OpenRead(TLogFileOldName(Folder(), "Y200903.log"));
        if (len < 59) {
            EXPECT_EQ(rc, 3) << len;
            continue;
        }
        ASSERT_EQ(rc, 0);
        // For example, len 117 gives 117 / 59 - 1 = 0, len 118 gives 1, and len 177 gives 2.
        const int whole = static_cast<int>(len / 59) - 1;
        EXPECT_EQ(file.GetAnzFrames(), whole) << len;
        TByteArray rec(55);
        int n = 0;
        while (n <= 3 && file.ReadFrame(nullptr, nullptr, &rec))
            ++n;
        EXPECT_EQ(n, whole) << len;
    }
}

} // namespace
