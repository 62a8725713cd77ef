// Bytes of the daily log file: header, layout record and data frame, written and read back.
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include "LogFileTestUtil.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

namespace {

// Fixture on a temporary data folder. Every test here uses the one day file for 5.3.2024 under the
// LogX subfolder, so PutFile and WriteOne overwrite the same path.
class LogFileFormatTest : public CTempDirTest
{
protected:
    // The name puts the file in a year subfolder, giving .../LogX/2024/D2024-03-05.log, as
    // WriteNewCreatesLogAndYearFolders confirms.
    TLogFileName Day() const { return TLogFileName(m_Dirs.Data() + "/LogX", TDatum(5, 3, 2024)); }

    // Writes one time point into a new file in place and returns the file's bytes.
    std::string WriteOne(const TUhrzeit& t, const TZpMessw& values, const TLoggedInfo* info)
    {
        CLogFile file;
        // OpenWriteNew returns 0 on success and writes the file header at once. The first
        // WriteDataFrame then writes the 'H' layout record before the 'D' frame, as the expected
        // bytes below show.
        EXPECT_EQ(file.OpenWriteNew(Day()), 0);
        EXPECT_TRUE(file.WriteDataFrame(t, values, info, false));
        file.Close();
        return ReadFileBytes(Day().GetFullPath());
    }

    void PutFile(const std::string& bytes)
    {
        // The year folder must exist before the bytes can be written. This lets read tests feed
        // headers and records that the writer never produces.
        ASSERT_TRUE(MakeDirs(Day().GetPath()));
        ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), bytes));
    }
};

TEST_F(LogFileFormatTest, ExampleDeviceGivesTheDocumentedBytes)
{
    const TLoggedInfo info = MakeInfo({0x90});
    // The frame holds 0x44, the 'D' tag, then hour 7, minute 5 and second 9. Next come analog -12
    // in two little-endian bytes (F4 FF) and 123456 in four (40 E2 01 00). Last, the digital
    // states true, false and true are packed from the top bit down into one byte: 1010 0000 = A0.
    const std::string expected =
        FileHeaderBytes() + ExampleLayoutRecord() + Hex("44 07 05 09 F4 FF 40 E2 01 00 A0");

    EXPECT_EQ(WriteOne(TUhrzeit(7, 5, 9, 0), ExampleValues(), &info), expected);

    // The writer through a temporary copy gives the same bytes.
    {
        // The frame goes through the CLogFile the writer holds. Commit must succeed before the day
        // file is compared with the bytes written in place.
        CLogFileWriter writer;
        ASSERT_EQ(writer.OpenNew(Day()), 0);
        ASSERT_TRUE(writer.GetLogFile().WriteDataFrame(TUhrzeit(7, 5, 9, 0), ExampleValues(), &info, false));
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(ReadFileBytes(Day().GetFullPath()), expected);

    CLogFile file;
    ASSERT_EQ(file.OpenRead(Day()), 0);
    // OpenRead parses the header: the file just written reports version 1 and the date it was
    // opened for.
    EXPECT_EQ(file.GetVersion(), 1u);
    EXPECT_EQ(file.GetDatum(), TDatum(5, 3, 2024));
    // t starts at 1:01:01.001, so each field, the milliseconds included, must be overwritten by
    // the read.
    TUhrzeit t(1, 1, 1, 1);
    TZpMessw mw;
    // ReadDataFrame returns 0 when it has decoded a frame.
    ASSERT_EQ(file.ReadDataFrame(&t, &mw, CLogFile::rmNext), 0);
    EXPECT_EQ(t.m_Std, 7);
    EXPECT_EQ(t.m_Min, 5);
    EXPECT_EQ(t.m_Sek, 9);
    EXPECT_EQ(t.m_MSek, 0);
    ASSERT_EQ(mw.AnzDev(), 1);
    ASSERT_EQ(mw.m_DevMessw[0].AnzAnalog(), 2);
    ASSERT_EQ(mw.m_DevMessw[0].AnzDigital(), 3);
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[0].m_Einheit, 9);
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[0].m_Wert, -12);
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[1].m_Einheit, 35);
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[1].m_Wert, 123456);
    EXPECT_EQ(mw.m_DevMessw[0].m_Digital[0].m_Einheit, 1);
    EXPECT_TRUE(mw.m_DevMessw[0].m_Digital[0].m_bZustand);
    EXPECT_FALSE(mw.m_DevMessw[0].m_Digital[1].m_bZustand);
    EXPECT_TRUE(mw.m_DevMessw[0].m_Digital[2].m_bZustand);
    ASSERT_EQ(file.GetLayout().m_Dev.size(), 1u);
    EXPECT_EQ(file.GetLayout().m_Dev[0].m_DevTyp, 0x90);
    // The 10 bytes per frame after the tag are 3 time bytes, 2 and 4 analog bytes, and 1 byte for
    // the three digital states. The layout's own GetFrameSize (7 in EqualityIgnoresRangesOnly)
    // leaves out the time.
    EXPECT_EQ(file.GetFrameSize(), 10);
    // There is no second frame, so the next read returns 1.
    EXPECT_EQ(file.ReadDataFrame(&t, &mw, CLogFile::rmNext), 1);
}

// One time point per row, written and read back: the frame's bytes after the tag and what
// the values read back as.
struct TFrameCase
{
    const char* name;
    TZpMessw values;
    bool withInfo;
    std::string layoutBytes; // record after 'H'
    std::string frameBytes;  // after 'D', time 12:34:56 included
    TZpMessw readBack;
};

TEST_F(LogFileFormatTest, FramesRoundTrip)
{
    // After the device count, each device has a two-byte little-endian type, then an analog count
    // with a unit and a byte size per value, then a digital count with one unit per state. For
    // example, 01 90 00 02 03 01 03 01 00 is one device of type 0x90 with two one-byte values of
    // unit 3 and no digital states. Values are stored little-endian in their size and read back
    // sign-extended: 255 in one byte reads as -1, and 0x12345 in two bytes keeps 45 23.
    const std::vector<TFrameCase> cases = {
        {"no devices", TZpMessw(), true, "<<<<" + Hex("00") + ">>>>", Hex("0C 22 38"), TZpMessw()},
        {"unknown type without info", MakeValues({{{{4, 7}}, {}}}), false,
         "<<<<" + Hex("01 FF FF 01 04 04 00") + ">>>>", Hex("0C 22 38 07 00 00 00"),
         MakeValues({{{{4, 7}}, {}}})},
        {"one byte FF reads as -1", MakeValues({{{{3, 255}, {3, -1}}, {}}}), true,
         "<<<<" + Hex("01 90 00 02 03 01 03 01 00") + ">>>>", Hex("0C 22 38 FF FF"),
         MakeValues({{{{3, -1}, {3, -1}}, {}}})},
        {"16 bits keep only the low bits", MakeValues({{{{13, 0x12345}}, {}}}), true,
         "<<<<" + Hex("01 90 00 01 0D 02 00") + ">>>>", Hex("0C 22 38 45 23"),
         MakeValues({{{{13, 0x2345}}, {}}})},
        {"unit 0 takes no bytes", MakeValues({{{{0, 99}, {4, -2}}, {}}}), true,
         "<<<<" + Hex("01 90 00 02 00 00 04 04 00") + ">>>>", Hex("0C 22 38 FE FF FF FF"),
         MakeValues({{{{0, 0}, {4, -2}}, {}}})},
        {"ninth digital value in the second byte",
         MakeValues({{{},
                      {{1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {2, false},
                       {66, true}}}}),
         true, "<<<<" + Hex("01 90 00 00 09 01 01 01 01 01 01 01 02 42") + ">>>>", Hex("0C 22 38 00 80"),
         MakeValues({{{},
                      {{1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {1, false},
                       {2, false},
                       {66, true}}}})},
        {"two devices in order", MakeValues({{{{9, 215}}, {{1, true}}}, {{}, {{2, true}}}}), true,
         "<<<<" + Hex("02 90 00 01 09 02 01 01 90 00 00 01 02") + ">>>>", Hex("0C 22 38 D7 00 80 80"),
         MakeValues({{{{9, 215}}, {{1, true}}}, {{}, {{2, true}}}})},
    };
    for (const TFrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Info holds one entry of type 0x90 per device, so withInfo decides whether the layout
        // record carries 90 00 or FF FF.
        TLoggedInfo info = MakeInfo({});
        for (int i = 0; i < c.values.AnzDev(); ++i)
            info.push_back(MakeInfo({0x90})[0]);
        // The time bytes 0C 22 38 are 12, 34 and 56. The 789 milliseconds are not stored.
        const std::string bytes = WriteOne(TUhrzeit(12, 34, 56, 789), c.values, c.withInfo ? &info : nullptr);
        EXPECT_EQ(bytes, FileHeaderBytes() + "H" + c.layoutBytes + "D" + c.frameBytes);

        CLogFile file;
        ASSERT_EQ(file.OpenRead(Day()), 0);
        TUhrzeit t;
        TZpMessw mw =
            MakeValues({{{{9, 1}, {9, 2}}, {{1, true}}}, {{}, {}}, {{}, {}}}); // resized by the read
        ASSERT_EQ(file.ReadDataFrame(&t, &mw, CLogFile::rmNext), 0);
        // The milliseconds read back as 0 because the frame has no byte for them.
        EXPECT_EQ(t, TUhrzeit(12, 34, 56, 0));
        ASSERT_EQ(mw.AnzDev(), c.readBack.AnzDev());
        for (int d = 0; d < mw.AnzDev(); ++d) {
            const TDevMessw& got = mw.m_DevMessw[d];
            const TDevMessw& want = c.readBack.m_DevMessw[d];
            ASSERT_EQ(got.AnzAnalog(), want.AnzAnalog());
            ASSERT_EQ(got.AnzDigital(), want.AnzDigital());
            for (int a = 0; a < got.AnzAnalog(); ++a) {
                EXPECT_EQ(got.m_Analog[a].m_Einheit, want.m_Analog[a].m_Einheit) << "analog " << a;
                EXPECT_EQ(got.m_Analog[a].m_Wert, want.m_Analog[a].m_Wert) << "analog " << a;
                // Ranges are not part of the file, so every value read back has a null range
                // pointer.
                EXPECT_EQ(got.m_Analog[a].m_pBereich, nullptr) << "analog " << a;
            }
            for (int l = 0; l < got.AnzDigital(); ++l) {
                EXPECT_EQ(got.m_Digital[l].m_Einheit, want.m_Digital[l].m_Einheit) << "digital " << l;
                EXPECT_EQ(got.m_Digital[l].m_bZustand, want.m_Digital[l].m_bZustand) << "digital " << l;
            }
        }
        // Each file holds exactly one frame, so the second read returns 1.
        EXPECT_EQ(file.ReadDataFrame(&t, &mw, CLogFile::rmNext), 1);
    }
}

TEST_F(LogFileFormatTest, UnknownTypeIsWrittenAsFFFFAndReadAsMinusOne)
{
    // MakeInfo with -1 as the type, which has no two-byte form other than FF FF.
    const TLoggedInfo info = MakeInfo({-1});
    const std::string bytes = WriteOne(TUhrzeit(0, 0, 0, 0), MakeValues({{{}, {}}}), &info);
    // substr(20) skips the header: an 18-byte magic plus two version bytes. With a device that has
    // no values, only the tag and three zero time bytes follow the layout.
    EXPECT_EQ(bytes.substr(20), "H<<<<" + Hex("01 FF FF 00 00") + ">>>>" + Hex("44 00 00 00"));
    CLogFile file;
    ASSERT_EQ(file.OpenRead(Day()), 0);
    // Null time and value pointers still consume the frame and load the layout.
    ASSERT_EQ(file.ReadDataFrame(nullptr, nullptr, CLogFile::rmNext), 0);
    EXPECT_EQ(file.GetLayout().m_Dev.at(0).m_DevTyp, -1);
}

// Invalid codes in a layout record do not fail the read: units are replaced (with an
// assertion), sizes are kept, and the values after an unknown size keep their places.
TEST_F(LogFileFormatTest, InvalidCodesInLayoutRecord)
{
    // The layout is one device of type 0x90 with three analog values (unit 70 size 2, unit 4 size
    // 3, unit 4 size 2) and digital units 3 and 1. The frame after time 1:02:03 holds 05 00, then
    // AA BB CC, then 07 00, then digital byte 40.
    PutFile(FileHeaderBytes() + "H<<<<" + Hex("01 90 00 03 46 02 04 03 04 02 02 03 01") + ">>>>" +
            Hex("44 01 02 03 05 00 AA BB CC 07 00 40"));
    CLogFile file;
    ASSERT_EQ(file.OpenRead(Day()), 0);
    TZpMessw mw;
    TAssertCatcher asserts;
    ASSERT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmNext), 0);
    EXPECT_GE(asserts.Count(), 3); // unit 70, size 3, digital unit 3 (and the decoder's size 3)
    const TLogFileDevLayout& dev = file.GetLayout().m_Dev.at(0);
    EXPECT_EQ(dev.m_Analog.at(0).m_Einheit, dimlos);
    EXPECT_EQ(dev.m_Analog.at(1).m_Size, 3);
    EXPECT_EQ(dev.m_Digital.at(0), AusEin);
    EXPECT_EQ(dev.m_Digital.at(1), AusEin);
    ASSERT_EQ(mw.m_DevMessw.at(0).AnzAnalog(), 3);
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[0].m_Wert, 5);
    // The three-byte value reads as 0 but its bytes are skipped, so the third value still reads 7
    // from 07 00.
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[1].m_Wert, 0);
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[2].m_Wert, 7);
    // 0x40 sets only the second bit from the top, so the first state is false and the second true.
    EXPECT_FALSE(mw.m_DevMessw[0].m_Digital[0].m_bZustand);
    EXPECT_TRUE(mw.m_DevMessw[0].m_Digital[1].m_bZustand);
}

// OpenRead returns 0 for versions 0 and 1, 4 for any larger version, and 3 for a wrong or short
// magic or a missing version byte.
TEST_F(LogFileFormatTest, HeaderResults)
{
    struct
    {
        const char* name;
        std::string bytes;
        int expected;
    } const cases[] = {
        {"version 1", FileHeaderBytes(1), 0},
        {"version 0", FileHeaderBytes(0), 0},
        {"version 2", FileHeaderBytes(2), 4},
        {"version 256", FileHeaderBytes(256), 4},
        {"wrong magic", "QK_TORVEL_LOG_FILf" + Hex("01 00"), 3},
        {"short version", "QK_TORVEL_LOG_FILE" + Hex("01"), 3},
        {"short magic", "QK_TORVEL", 3},
        {"empty", "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(c.bytes);
        CLogFile file;
        EXPECT_EQ(file.OpenRead(Day()), c.expected);
        // After a failed open the file is closed and holds version 0 and an empty date.
        EXPECT_EQ(file.IsOpened(), c.expected == 0);
        if (c.expected != 0) {
            EXPECT_EQ(file.GetVersion(), 0u);
            EXPECT_EQ(file.GetDatum(), TDatum());
        }
    }
}

TEST_F(LogFileFormatTest, OpenResultsOfNamesAndMissingFiles)
{
    CLogFile file;
    // A name with 30 February gives 1 in every open mode.
    EXPECT_EQ(file.OpenRead(TLogFileName(m_Dirs.Data(), 2024, 2, 30)), 1);
    EXPECT_EQ(file.OpenWriteNew(TLogFileName(m_Dirs.Data(), 2024, 2, 30)), 1);
    EXPECT_EQ(file.OpenAppend(TLogFileName(m_Dirs.Data(), 2024, 2, 30)), 1);
    // A valid name with no file behind it gives 2.
    EXPECT_EQ(file.OpenRead(Day()), 2);
    // A folder where the file should be.
    ASSERT_TRUE(MakeDirs(Day().GetFullPath()));
    // A folder at the file's path gives 2 for both reading and writing, and nothing stays open.
    EXPECT_EQ(file.OpenRead(Day()), 2);
    EXPECT_EQ(file.OpenWriteNew(Day()), 2);
    EXPECT_FALSE(file.IsOpened());
}

TEST_F(LogFileFormatTest, WriteNewCreatesLogAndYearFolders)
{
    CLogFile file;
    ASSERT_EQ(file.OpenWriteNew(Day()), 0);
    file.Close();
    // Opening for writing creates the LogX and year folders, and Close leaves only the header in
    // the file.
    EXPECT_EQ(ReadFileBytes(m_Dirs.Data() + "/LogX/2024/D2024-03-05.log"), FileHeaderBytes());
}

// Layout equality compares device types, units, sizes, and the counts of devices, analog values
// and digital states, but not the range pointers.
TEST(LogFileLayoutTest, EqualityIgnoresRangesOnly)
{
    TLogFileLayout base;
    // Without info, the device type becomes -1 and the first range is taken from unit 9, as the
    // checks at the end show.
    base.BuildFromValues(ExampleValues(), nullptr);
    TLogFileLayout sameNoRange = base;
    sameNoRange.m_Dev[0].m_Analog[0].m_pBereich = nullptr;
    EXPECT_TRUE(base == sameNoRange);

    auto changed = [&base](auto change) {
        TLogFileLayout l = base;
        change(l);
        return l;
    };
    const TLogFileLayout differing[] = {
        changed([](TLogFileLayout& l) { l.m_Dev[0].m_DevTyp = 0x80; }),
        changed([](TLogFileLayout& l) { l.m_Dev[0].m_Analog[1].m_Einheit = Energie001kWh; }),
        changed([](TLogFileLayout& l) { l.m_Dev[0].m_Analog[1].m_Size = 2; }),
        changed([](TLogFileLayout& l) { l.m_Dev[0].m_Analog.pop_back(); }),
        changed([](TLogFileLayout& l) { l.m_Dev[0].m_Digital[2] = NeinJa; }),
        changed([](TLogFileLayout& l) { l.m_Dev[0].m_Digital.push_back(AusEin); }),
        changed([](TLogFileLayout& l) { l.m_Dev.push_back(l.m_Dev[0]); }),
        TLogFileLayout(),
    };
    for (const TLogFileLayout& l : differing) {
        EXPECT_TRUE(l != base);
        EXPECT_FALSE(l == base);
    }
    // 7 = 2 + 4 analog bytes + 1 byte for three digital states; the layout counts no time bytes.
    EXPECT_EQ(base.GetFrameSize(), 7);
    EXPECT_EQ(base.m_Dev[0].m_DevTyp, -1);
    EXPECT_EQ(base.m_Dev[0].m_Analog[0].m_pBereich, GetEhBereich(9));
}

TEST(LogFileLayoutTest, WriteFailsOnAClosedFile)
{
    TLogFileLayout layout;
    wxFFile closed;
    // On a wxFFile that was never opened, both Write and Read report false.
    EXPECT_FALSE(layout.Write(closed));
    EXPECT_FALSE(layout.Read(closed, 1));
}

TEST(LogFileErrTxtTest, TextsOfOpenResults)
{
    EXPECT_EQ(CLogFile::GetOpenErrTxt(1), "Ungültiger Dateiname.");
    EXPECT_EQ(CLogFile::GetOpenErrTxt(2), "Die Datei konnte nicht geöffnet werden.");
    EXPECT_EQ(CLogFile::GetOpenErrTxt(3), "Ungültiger Dateikopf.");
    EXPECT_EQ(CLogFile::GetOpenErrTxt(4), "Das Dateiformat wird nicht unterstützt.");
    EXPECT_EQ(CLogFile::GetOpenErrTxt(5), "Fehlerhafte Datei.");
    wxString txt;
    // Codes outside 1 to 5 assert and fall back to the generic text.
    EXPECT_WX_ASSERT(txt = CLogFile::GetOpenErrTxt(0));
    EXPECT_EQ(txt, "Unbekannter Fehler.");
    EXPECT_WX_ASSERT(txt = CLogFile::GetOpenErrTxt(6));
    EXPECT_EQ(txt, "Unbekannter Fehler.");
}

} // namespace

namespace {

// Misuse by a caller asserts and then does nothing harmful: no frame is decoded from an empty
// or foreign buffer, nothing is written to a closed file.
TEST(LogFileMisuseTest, EmptyBuffersAndClosedFiles)
{
    // The file object is never opened.
    CLogFile file;
    TZpMessw values = ExampleValues();
    TUhrzeit t(1, 2, 3, 4);
    TByteArray empty;
    // The empty buffer asserts, and both outputs keep their values.
    EXPECT_WX_ASSERT(file.ReadDataFrameBuffer(empty, &t, &values));
    EXPECT_EQ(t, TUhrzeit(1, 2, 3, 4));
    EXPECT_EQ(values.m_DevMessw.at(0).m_Analog.at(1).m_Wert, 123456);
    EXPECT_FALSE(file.WriteDataFrame(t, values, nullptr, false));
    TByteArray buf;
    // On a closed file the read returns 1, the same code as the end of the frames, and the buffer
    // stays empty.
    EXPECT_EQ(file.ReadNextDataFrame(buf, CLogFile::rmNext), 1);
    EXPECT_EQ(buf.m_Size, 0);
    // ReadLastDataFrame reports failure as false instead of a code.
    EXPECT_EQ(file.ReadDataFrame(&t, &values, CLogFile::rmFileLast), 1);
    EXPECT_FALSE(file.ReadLastDataFrame(&t, &values));
}

} // namespace
