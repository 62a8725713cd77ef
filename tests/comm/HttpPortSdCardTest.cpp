// The folder copied from an HTTP logger's SD card: how logger paths map to files, Open's
// checks and texts, and that nothing outside "<folder>/LOG" can be read through it.

#include "comm/HttpPortSdCard.h"
#include "httppeers/LoggerTree.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Copies the bytes, NULs included, into a string; buf[0] is read only when the buffer holds at
// least one byte.
std::string Content(const THttpRecvBuf& buf)
{
    return buf.m_Size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(buf[0]), buf.m_Size);
}

// The folder and the logger path are joined after dropping one trailing '/' or '\' from the
// folder. So "/" gives the logger path as it stands, and "/media/sd\" gives
// "/media/sd/LOG/infoh.log".
TEST(HttpPortSdCardPathTest, FolderAndLoggerPathMakeOneFile)
{
    const struct
    {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"/", "/LOG/infoh.log"},                       // the default folder
        {"/media/sd", "/media/sd/LOG/infoh.log"},
        {"/media/sd/", "/media/sd/LOG/infoh.log"},     // one trailing separator dropped
        {"/media/sd\\", "/media/sd/LOG/infoh.log"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHttpPortSdCard(c.folder).GetFilePath("/LOG/infoh.log"), c.expected) << c.folder;
}

// Only the info file is written here; each test adds its own files under the same data folder.
class HttpPortSdCardTest : public CTempDirTest
{
protected:
    std::string Root() const { return m_Dirs.Data().ToStdString(); }
    void SetUp() override
    {
        ASSERT_TRUE(MakeDirs(m_Dirs.Data()));
        ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/infoh.log", m_Info));
    }
    // The explicit length 8 makes the string keep all eight NULs; without it the literal would end
    // at the first one.
    const std::string m_Info = ComposeInfoFile({"KWX", "1 2 200", "storekrit: 60"}, std::string("\0\0\0\0\0\0\0\0", 8), {"2024"});
};

// The folder opens both with and without a trailing '/'. A second Open replaces the receive
// buffer's content instead of appending to it.
TEST_F(HttpPortSdCardTest, OpenReadsTheInfoFileWithAndWithoutTrailingSeparator)
{
    for (const wxString& folder : {m_Dirs.Data(), m_Dirs.Data() + "/"}) {
        CHttpPortSdCard port(folder);
        ASSERT_TRUE(port.Open()) << port.GetErrTxt();
        EXPECT_EQ(Content(*port.GetRecvBuf()), m_Info);
        EXPECT_TRUE(port.GetErrTxt().empty());
        // Opened again: the buffer is refilled, not appended to.
        ASSERT_TRUE(port.Open());
        EXPECT_EQ(Content(*port.GetRecvBuf()), m_Info);
    }
}

// A missing folder is reported with its own path and no file check. An existing folder without
// LOG/infoh.log is reported with the full file path and no status number.
TEST_F(HttpPortSdCardTest, OpenTellsAMissingFolderOrInfoFile)
{
    const wxString missing = m_Dirs.Path("nowhere");
    CHttpPortSdCard noFolder(missing);
    EXPECT_FALSE(noFolder.Open());
    EXPECT_EQ(noFolder.GetErrTxt(), wxString::FromUTF8("Der gewählte Datenpfad \"") + missing + "\" existiert nicht!");

    const wxString empty = m_Dirs.Path("empty");
    ASSERT_TRUE(MakeDirs(empty));
    CHttpPortSdCard noInfo(empty + "/");
    EXPECT_FALSE(noInfo.Open());
    EXPECT_EQ(noInfo.GetErrTxt(), "Die Datei \"" + empty + "/LOG/infoh.log\" konnte nicht geladen werden.");
}

// GetFile appends to whatever the caller's buffer holds: "old" plus three bytes gives six. An
// empty file succeeds and a missing file fails, and neither changes the six bytes. The error text
// stays empty, and the port's buffer still holds the info file.
TEST_F(HttpPortSdCardTest, GetFileAppendsAndLeavesTheErrorTextAlone)
{
    const std::string path = DataFilePath(2024, 3, 1, 12, 0, 0);
    ASSERT_TRUE(WriteLoggerFile(Root(), path, std::string("\x01\x00\xff", 3)));
    ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/2024/data_2024_03_02_00_00_00.log", ""));
    CHttpPortSdCard port(m_Dirs.Data());
    ASSERT_TRUE(port.Open());

    THttpRecvBuf buf;
    buf.Append(reinterpret_cast<const std::uint8_t*>("old"), 3);
    ASSERT_TRUE(port.GetFile(path, &buf));
    EXPECT_EQ(Content(buf), std::string("old\x01\x00\xff", 6));
    EXPECT_TRUE(port.GetFile("/LOG/2024/data_2024_03_02_00_00_00.log", &buf)); // empty file
    EXPECT_EQ(buf.m_Size, 6u);
    EXPECT_FALSE(port.GetFile("/LOG/2024/missing.log", &buf));
    EXPECT_EQ(buf.m_Size, 6u);
    EXPECT_TRUE(port.GetErrTxt().empty());
    EXPECT_EQ(Content(*port.GetRecvBuf()), m_Info);
}

// Paths outside LOG, paths with ".." or a backslash, a directory and a named pipe are all refused.
// Opening a pipe for reading with no writer would block under POSIX.
TEST_F(HttpPortSdCardTest, NothingOutsideTheLogFolderIsRead)
{
    ASSERT_TRUE(WriteFileBytes(m_Dirs.Data() + "/secret.txt", "secret"));
    ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/sub/x.log", "x"));
    ASSERT_EQ(::mkfifo((Root() + "/LOG/pipe.log").c_str(), 0600), 0);
    CHttpPortSdCard port(m_Dirs.Data());
    THttpRecvBuf buf;
    for (const char* path : {"/secret.txt", "/LOG/../secret.txt", "/LOG/sub/../../secret.txt", "/LOG/sub\\x.log",
                             "/LOG/pipe.log", "/LOG/sub"}) {
        EXPECT_FALSE(port.GetFile(path, &buf)) << path;
    }
    // None of the refused reads added bytes. The final success shows the refusals come from the
    // paths, not from a port that cannot read at all.
    EXPECT_EQ(buf.m_Size, 0u);
    EXPECT_TRUE(port.GetFile("/LOG/sub/x.log", &buf));
}

} // namespace
