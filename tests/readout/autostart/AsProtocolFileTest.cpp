// The autostart protocol "Autostarts.txt": the block of a run, the newest on top, the limit on
// the old blocks, and an old file that must not be lost.
#include "readout/autostart/AsProtocolFile.h"

#include "readout/SystemLocale.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Start time of the run in every test; the block header shows it as 2025-03-07 06:15:00.
const TDatumUhrzeit kStart(7, 3, 2025, 6, 15, 0, 0);

// Converts each literal from UTF-8, so non-ASCII text arrives the same whatever the current locale
// is.
wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString a;
    for (const char* t : texts)
        a.Add(wxString::FromUTF8(t));
    return a;
}

class AsProtocolFileTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeDirs(m_Dirs.Data()));
        // m_Locale is a member and is therefore set up before SetUp runs; the expected bytes in
        // these tests assume UTF-8 as the system encoding.
        ASSERT_TRUE(m_Locale.IsOk()) << "the German locale de_DE.UTF-8 is not generated";
    }

    wxString File() const { return m_Dirs.Data() + "/Autostarts.txt"; }

    // One run as the autostart does it.
    bool Run(const TAsResult& result)
    {
        CAsProtocolFile file(File());
        // The limit the autostart uses; OldContentIsCutToWholeBlocks traces what it does to longer
        // old content.
        file.LimitLines(1000);
        file.InsertResult(result);
        return file.Save();
    }

    TSystemLocale m_Locale{"de_DE.UTF-8"};
};

TEST_F(AsProtocolFileTest, FirstRunWritesItsBlockAlone)
{
    ASSERT_TRUE(Run(TAsResult(kStart, "[-c]")));
    // A run without failures gets '[erfolgreich]' after the time, and its argument text '[-c]'
    // stands between the title and the time. The block ends with an empty line.
    EXPECT_EQ(ReadFileBytes(File()), "# Autostart [-c] 2025-03-07 06:15:00 [erfolgreich]\n\n");
}

TEST_F(AsProtocolFileTest, FailedCustomersWithTheirTexts)
{
    // With empty arguments nothing stands between the title and the time, and when there are
    // failures the status after the trailing space stays empty.
    TAsResult result(kStart, "");
    // Each text becomes a '- ' item, and its further lines are indented to match. A final LF adds
    // no line, an empty middle line stays as an indented blank, and an empty text gives a bare '-
    // '.
    result.AddFailed("Meier", Texts({"Zeile A\nZeile B\nZeile C", "endet mit LF\n", "mit\n\nLeerzeile", ""}));
    // A customer without texts gets only its '> ' line.
    result.AddFailed("Ohne Text", wxArrayString());
    result.AddFailed(wxString::FromUTF8(" eigene Daten"), Texts({"Logger antwortet nicht."}));
    ASSERT_EQ(result.GetFailedCount(), 3);
    ASSERT_TRUE(Run(result));
    EXPECT_EQ(ReadFileBytes(File()), "# Autostart 2025-03-07 06:15:00 \n"
                                     "  > Meier\n"
                                     "    - Zeile A\n"
                                     "      Zeile B\n"
                                     "      Zeile C\n"
                                     "    - endet mit LF\n"
                                     "    - mit\n"
                                     "      \n"
                                     "      Leerzeile\n"
                                     "    - \n"
                                     "  > Ohne Text\n"
                                     "  >  eigene Daten\n"
                                     "    - Logger antwortet nicht.\n"
                                     "\n");
    // Index 3 is past the three failures: the getter raises a wxWidgets assertion, and the test
    // expects an empty name back.
    EXPECT_WX_ASSERT(EXPECT_EQ(result.GetFailed(3).m_Kunde, ""));
}

TEST_F(AsProtocolFileTest, LineAddedAfterTheRunEndsTheNewestBlock)
{
    TAsResult result(kStart, "");
    result.AddFailed("Meier", Texts({"Logger antwortet nicht."}));
    ASSERT_TRUE(Run(result));
    ASSERT_TRUE(Run(TAsResult(kStart, "")));
    CAsProtocolFile file(File());
    // The line goes into the top block, before the empty line that closes it; the older block
    // below is not touched.
    file.AppendToNewestBlock("  > Herunterfahren abgelehnt");
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadFileBytes(File()), "# Autostart 2025-03-07 06:15:00 [erfolgreich]\n"
                                     "  > Herunterfahren abgelehnt\n"
                                     "\n"
                                     "# Autostart 2025-03-07 06:15:00 \n"
                                     "  > Meier\n"
                                     "    - Logger antwortet nicht.\n"
                                     "\n");

    // A file without a block of the program's gets nothing.
    ASSERT_TRUE(WriteFileBytes(File(), "fremd\n"));
    CAsProtocolFile other(File());
    // Save still succeeds and writes the foreign content back unchanged.
    other.AppendToNewestBlock("  > x");
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(ReadFileBytes(File()), "fremd\n");
}

TEST_F(AsProtocolFileTest, NewestBlockOnTopAndEveryLineEndsInLineFeed)
{
    // Old lines with any line end, the last without one.
    ASSERT_TRUE(WriteFileBytes(File(), "# Autostart 2025-03-06 06:00:00 \r\n  > M\xC3\xBCller\r\n\rlast"));
    TAsResult result(kStart, "");
    result.AddFailed(wxString::FromUTF8("Müller"), Texts({"Fehler"}));
    ASSERT_TRUE(Run(result));
    // CRLF and a lone CR both count as line ends, which is why an empty line appears before
    // 'last'. The last line gets its LF added on save.
    EXPECT_EQ(ReadFileBytes(File()), "# Autostart 2025-03-07 06:15:00 \n  > M\xC3\xBCller\n    - Fehler\n\n"
                                     "# Autostart 2025-03-06 06:00:00 \n  > M\xC3\xBCller\n\nlast\n");
}

TEST_F(AsProtocolFileTest, OldContentIsCutToWholeBlocks)
{
    struct
    {
        const char* what;
        int anzLines;
        std::vector<int> blockStarts; // lines beginning with "# "
        // Number of old lines that are expected to remain below the new block.
        int remain;
    } const cases[] = {
        {"1001 lines, last block at 900", 1001, {0, 450, 900}, 900},
        {"a block starting at index 1000", 1001, {0, 1000}, 1000},
        {"only line 0 starts a block", 1200, {0}, 0},
        {"no block start at all", 1500, {}, 0},
        {"1000 lines stay whole", 1000, {0, 999}, 1000},
        {"a user's line beginning with '# ' counts", 1001, {0, 900, 950}, 950},
        {"a block start beyond index 1000 does not", 1100, {0, 500, 1001}, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string old;
        std::vector<std::string> lines;
        for (int i = 0; i < c.anzLines; ++i) {
            const bool start =
                std::find(c.blockStarts.begin(), c.blockStarts.end(), i) != c.blockStarts.end();
            // Only the listed indices begin with '# '; every other line begins with two spaces, so
            // it never counts as a block start.
            lines.push_back((start ? "# block " : "  > line ") + std::to_string(i));
            old += lines.back() + "\n";
        }
        ASSERT_TRUE(WriteFileBytes(File(), old));
        ASSERT_TRUE(Run(TAsResult(kStart, "")));
        std::string expected = "# Autostart 2025-03-07 06:15:00 [erfolgreich]\n\n";
        for (int i = 0; i < c.remain; ++i)
            expected += lines[static_cast<size_t>(i)] + "\n";
        EXPECT_EQ(ReadFileBytes(File()), expected);
    }
}

TEST_F(AsProtocolFileTest, OldFileThatCannotBeReadIsNeverReplaced)
{
    // Bytes that are not UTF-8, the system encoding here.
    const std::string fremd = "# Autostart 2025-03-06 06:00:00 \n  > M\xFCller\n\n";
    ASSERT_TRUE(WriteFileBytes(File(), fremd));
    {
        CAsProtocolFile file(File());
        // The unreadable file shows up in IsReadOk, and Save refuses, so the bytes stay exactly as
        // written.
        EXPECT_FALSE(file.IsReadOk());
        file.InsertResult(TAsResult(kStart, ""));
        EXPECT_FALSE(file.Save());
    }
    EXPECT_EQ(ReadFileBytes(File()), fremd);

    // A file the user may write but not read.
    const std::string old = "# Autostart 2025-03-06 06:00:00 [erfolgreich]\n\n";
    ASSERT_TRUE(WriteFileBytes(File(), old));
    // Opening both folders to everyone lets the user without root reach the file; mode 0222 leaves
    // the file writable but not readable.
    for (const wxString& dir : {m_Dirs.Root(), m_Dirs.Data()})
        ASSERT_EQ(::chmod(dir.fn_str(), 0777), 0);
    ASSERT_EQ(::chmod(File().fn_str(), 0222), 0);
    const wxString path = File();
    // The child returns 1 if Save wrote anyway, 2 if the file was read after all, and 0 when both
    // failed as expected.
    EXPECT_EQ(RunWithoutRoot([&path] {
                  CAsProtocolFile file(path);
                  file.InsertResult(TAsResult(kStart, ""));
                  return file.Save() ? 1 : file.IsReadOk() ? 2 : 0;
              }),
              0);
    // Made readable again so that the test can compare the bytes.
    ASSERT_EQ(::chmod(File().fn_str(), 0644), 0);
    EXPECT_EQ(ReadFileBytes(File()), old);

    // A named pipe in the file's place: reading it would wait for a writer that never comes.
    ASSERT_TRUE(wxRemoveFile(File()));
    ASSERT_EQ(::mkfifo(File().fn_str(), 0644), 0);
    {
        CAsProtocolFile file(File());
        EXPECT_FALSE(file.IsReadOk());
        // A pipe is neither read nor moved aside; the stat check after this block confirms it is
        // still in place.
        EXPECT_FALSE(file.MoveAside(kStart, nullptr));
        file.InsertResult(TAsResult(kStart, ""));
        EXPECT_FALSE(file.Save());
    }
    struct stat st{};
    ASSERT_EQ(::stat(File().fn_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A folder in the file's place.
    ASSERT_TRUE(wxRemoveFile(File()));
    ASSERT_TRUE(MakeDirs(File()));
    CAsProtocolFile file(File());
    EXPECT_FALSE(file.IsReadOk());
    EXPECT_FALSE(file.Save());
    // Save fails and the folder remains.
    EXPECT_TRUE(wxDirExists(File()));
}

// An old file that cannot be read is moved aside whole under a name that says so, and a new
// protocol starts; a second one moved in the same second does not replace the first.
TEST_F(AsProtocolFileTest, OldFileThatCannotBeReadIsMovedAsideWhole)
{
    // The aside name carries the start date and the time as hhmmss; a second move in the same
    // second adds '_2'.
    const wxString aside = m_Dirs.Data() + "/Autostarts_unlesbar_2025-03-07_061500.txt";
    const wxString aside2 = m_Dirs.Data() + "/Autostarts_unlesbar_2025-03-07_061500_2.txt";
    const std::string fremd = "# Autostart 2025-03-06 06:00:00 \n  > M\xFCller\n\n";
    const std::string block = "# Autostart 2025-03-07 06:15:00 [erfolgreich]\n\n";
    // The same unreadable content is written twice: the first move takes the plain name, and the
    // second finds that name taken.
    for (const wxString& expected : {aside, aside2}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(WriteFileBytes(File(), fremd));
        CAsProtocolFile file(File());
        ASSERT_FALSE(file.IsReadOk());
        wxString moved;
        ASSERT_TRUE(file.MoveAside(kStart, &moved));
        EXPECT_EQ(moved, expected);
        // After the move, the object holds an empty protocol, so it counts as read and the new
        // block is written alone.
        EXPECT_TRUE(file.IsReadOk());
        EXPECT_EQ(file.GetLineCount(), 0u);
        file.InsertResult(TAsResult(kStart, ""));
        ASSERT_TRUE(file.Save());
        EXPECT_EQ(ReadFileBytes(File()), block);
        EXPECT_EQ(ReadFileBytes(moved), fremd);
    }
    EXPECT_EQ(ReadFileBytes(aside), fremd);

    // A file the user may write but not read: moved with its mode, by the user himself.
    const std::string old = "# Autostart 2025-03-06 06:00:00 [erfolgreich]\n\n";
    ASSERT_TRUE(WriteFileBytes(File(), old));
    for (const wxString& dir : {m_Dirs.Root(), m_Dirs.Data()})
        ASSERT_EQ(::chmod(dir.fn_str(), 0777), 0);
    ASSERT_EQ(::chmod(File().fn_str(), 0222), 0);
    const wxString path = File();
    EXPECT_EQ(RunWithoutRoot([&path] {
                  CAsProtocolFile file(path);
                  wxString moved;
                  // Returns 1 when the unreadable file was read or could not be moved, and 2 when
                  // the new protocol could not be saved.
                  if (file.IsReadOk() || !file.MoveAside(TDatumUhrzeit(8, 3, 2025, 7, 0, 0, 0), &moved))
                      return 1;
                  file.InsertResult(TAsResult(kStart, ""));
                  return file.Save() ? 0 : 2;
              }),
              0);
    // Named after the time passed to MoveAside, not after kStart. The moved file keeps mode 0222,
    // so it is made readable before the check.
    const wxString aside3 = m_Dirs.Data() + "/Autostarts_unlesbar_2025-03-08_070000.txt";
    ASSERT_EQ(::chmod(aside3.fn_str(), 0644), 0);
    EXPECT_EQ(ReadFileBytes(aside3), old);
    EXPECT_EQ(ReadFileBytes(File()), block);

    // A readable file stays; so does a folder in the file's place, which is no protocol.
    {
        CAsProtocolFile file(File());
        wxString moved;
        // A readable file is not moved aside and keeps its content.
        EXPECT_FALSE(file.MoveAside(kStart, &moved));
        EXPECT_EQ(ReadFileBytes(File()), block);
    }
    ASSERT_TRUE(wxRemoveFile(File()));
    ASSERT_TRUE(MakeDirs(File()));
    CAsProtocolFile file(File());
    wxString moved;
    // A folder in the file's place is neither moved nor read.
    EXPECT_FALSE(file.MoveAside(TDatumUhrzeit(9, 3, 2025, 7, 0, 0, 0), &moved));
    EXPECT_TRUE(wxDirExists(File()));
    EXPECT_FALSE(file.IsReadOk());
}

TEST_F(AsProtocolFileTest, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(WriteFileBytes(File(), "# Autostart 2025-03-06 06:00:00 [erfolgreich]\n\n"));
    ExpectFailedWritesKeepTheFile(File(), [this] { return Run(TAsResult(kStart, "[-c]")); });
}

TEST(AsProtocolFileLatin1Test, SingleByteSystemEncoding)
{
    // Found or made once per run; when the locale cannot be had, the test is skipped instead of
    // failed.
    const TLatin1Locale& latin1 = GetLatin1Locale();
    if (!latin1.error.empty())
        GTEST_SKIP() << latin1.error;
    TTempDirs dirs;
    ASSERT_TRUE(MakeDirs(dirs.Data()));
    const wxString path = dirs.Data() + "/Autostarts.txt";
    ASSERT_TRUE(WriteFileBytes(path, "# Autostart 2025-03-06 06:00:00 \n  > M\xFCller\n\n"));
    // Set after the file is written and before the protocol object reads it, so both reading and
    // saving use the single-byte encoding.
    TSystemLocale locale(TLatin1Locale::Name(), latin1.locPath);
    ASSERT_TRUE(locale.IsOk());

    CAsProtocolFile file(path);
    ASSERT_TRUE(file.IsReadOk());
    TAsResult result(kStart, "");
    // The euro sign has no byte in this encoding; the rest of its line is kept.
    result.AddFailed(wxString::FromUTF8("Bäcker €"), Texts({"Fehler"}));
    file.InsertResult(result);
    ASSERT_TRUE(file.Save());
    // The new block is written in the single-byte encoding, and the old block's bytes stay as they
    // were read.
    EXPECT_EQ(ReadFileBytes(path), "# Autostart 2025-03-07 06:15:00 \n  > B\xE4\x63ker \n    - Fehler\n\n"
                                   "# Autostart 2025-03-06 06:00:00 \n  > M\xFCller\n\n");
}

} // namespace
