// The HTTP logger's own web server, played by a loopback server in this process: what a GET
// sends, how statuses and broken transfers end, progress reports during a paced answer, and
// that answers cannot lead the connection anywhere else.

#include "comm/HttpPortLocal.h"
#include "httppeers/HttpLoggerPeer.h"
#include "httppeers/LoggerTree.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using TFault = CHttpLoggerPeer::TFault;

// Copies the buffer's bytes, NULs included, into a string for comparison. buf[0] is only read when
// at least one byte is held, so an empty buffer gives an empty string.
std::string Content(const THttpRecvBuf& buf)
{
    return buf.m_Size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(buf[0]), buf.m_Size);
}

TEST(HttpPortLocalUrlTest, BaseUrlKeepsAnHttpsSchemeAndAddsHttpOtherwise)
{
    const struct
    {
        const char* host;
        int port;
        const char* url;
    } cases[] = {
        {"192.168.1.20", 80, "http://192.168.1.20:80"},
        {"logger.lan", 8080, "http://logger.lan:8080"},
        {"https://logger.lan", 443, "https://logger.lan:443"},
        {"HTTPS://logger.lan", 443, "http://HTTPS://logger.lan:443"}, // the scheme test is exact
        {"http://logger.lan", 80, "http://http://logger.lan:80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHttpPortLocal::GetBaseUrl(c.host, c.port), c.url) << c.host;
}

// The text is a fixed headline, then the curl code with libcurl's description (7 is a failed
// connect). The detail string is added as a third line only when it is not empty.
TEST(HttpPortLocalUrlTest, CurlErrorTextHasHeadlineCodeAndDetail)
{
    EXPECT_EQ(CHttpPortLocal::GetCurlErrTxt(7, "Failed to connect"),
              "Fehler bei Kommunikation mit Datenlogger.\nFehlercode 7: Couldn't connect to server\nFailed to connect");
    EXPECT_EQ(CHttpPortLocal::GetCurlErrTxt(7, ""),
              "Fehler bei Kommunikation mit Datenlogger.\nFehlercode 7: Couldn't connect to server");
}

// SetUp writes the info file and one data file into the temp data folder before starting the peer,
// so both are there for the first request. Each test builds a fresh port through Port(), aimed at
// the loopback address and the peer's port.
class HttpPortLocalTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeDirs(m_Dirs.Data()));
        ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/infoh.log", m_Info));
        ASSERT_TRUE(WriteLoggerFile(Root(), m_DataPath, m_Data));
        ASSERT_TRUE(m_Peer.Start());
    }
    std::string Root() const { return m_Dirs.Data().ToStdString(); }
    CHttpPortLocal Port() const { return CHttpPortLocal("127.0.0.1", m_Peer.Port()); }

    // Info file with kind "KWX", two header lines, an eight-byte block and the year 2024 as its
    // only entry.
    const std::string m_Info = ComposeInfoFile({"KWX", "1 2 200", "storekrit: 60"}, std::string(8, '\0'), {"2024"});
    const std::string m_DataPath = DataFilePath(2024, 3, 1, 12, 0, 0);
    // 3000 bytes, a NUL, then "end" (3004 bytes in all). Comparing with Content shows that bytes
    // after the NUL arrive too.
    const std::string m_Data = std::string(3000, 'd') + std::string(1, '\0') + "end";
    CHttpLoggerPeer m_Peer{m_Dirs.Data().ToStdString()};
};

// Open issues one GET for the info file and keeps its body in the port's own receive buffer.
// GetFile fills the caller's buffer instead, so the port's buffer still holds the info file
// afterwards.
TEST_F(HttpPortLocalTest, OpenFetchesTheInfoFileWithTheLoggerCredential)
{
    CHttpPortLocal port = Port();
    ASSERT_TRUE(port.Open()) << port.GetErrTxt();
    EXPECT_EQ(Content(*port.GetRecvBuf()), m_Info);
    EXPECT_TRUE(port.GetErrTxt().empty());

    // A single request shows that Open makes no further round trip. Host carries the peer's
    // numeric port because the URL is built from address and port.
    const auto requests = m_Peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/LOG/infoh.log");
    EXPECT_EQ(requests[0].Header("User-Agent"), "Torvel/1.0");
    EXPECT_EQ(requests[0].Header("Authorization"), "Basic bWVyYmF0OnF1aXA="); // merbat:quip
    EXPECT_EQ(requests[0].Header("Host"), "127.0.0.1:" + std::to_string(m_Peer.Port()));

    THttpRecvBuf buf;
    ASSERT_TRUE(port.GetFile(m_DataPath, &buf));
    EXPECT_EQ(Content(buf), m_Data);
    EXPECT_EQ(Content(*port.GetRecvBuf()), m_Info);
}

// A 404 during GetFile returns false with an empty buffer and sets no error text. The same status
// during Open gives a two-line text with the path and the status number.
TEST_F(HttpPortLocalTest, NotFoundFailsGetFileQuietlyAndOpenWithTwoLines)
{
    CHttpPortLocal port = Port();
    ASSERT_TRUE(port.Open());
    THttpRecvBuf buf;
    EXPECT_FALSE(port.GetFile("/LOG/2024/data_2024_01_01_00_00_00.log", &buf));
    EXPECT_EQ(buf.m_Size, 0u); // the server's error page is not left in the buffer
    EXPECT_TRUE(port.GetErrTxt().empty());

    // The fault only affects later requests, so Open can be called again on the port that is
    // already open.
    m_Peer.SetFault("/LOG/infoh.log", TFault::Status(404));
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(port.GetErrTxt(), "Die Datei \"/LOG/infoh.log\" konnte nicht geladen werden.\nAllgemeine Fehlernummer: 404");
}

// Each status other than 200, 204 without a body included, fails Open and leaves the port's
// receive buffer empty. The fault set with an empty path reaches the info-file request.
TEST_F(HttpPortLocalTest, StatusOtherThan200IsAFailure)
{
    for (int status : {500, 503, 204, 401}) {
        m_Peer.SetFault("", TFault::Status(status));
        CHttpPortLocal port = Port();
        EXPECT_FALSE(port.Open()) << status;
        EXPECT_TRUE(port.GetErrTxt().EndsWith(wxString::Format("Allgemeine Fehlernummer: %d", status))) << port.GetErrTxt();
        EXPECT_EQ(port.GetRecvBuf()->m_Size, 0u);
    }
    // A wrong credential is the logger's 401.
    m_Peer.ClearFaults();
    m_Peer.SetCredential("merbat:other");
    CHttpPortLocal port = Port();
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(port.GetErrTxt().EndsWith("Allgemeine Fehlernummer: 401"));
}

// Status 200 with an empty body is a success: GetFile returns true and the buffer stays at size
// zero.
TEST_F(HttpPortLocalTest, EmptyBodyWith200IsASuccess)
{
    ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/info2024.log", ""));
    CHttpPortLocal port = Port();
    THttpRecvBuf buf;
    EXPECT_TRUE(port.GetFile("/LOG/info2024.log", &buf));
    EXPECT_EQ(buf.m_Size, 0u);
}

// The peer cuts the body short. HttpGet returns -1, leaves the buffer empty and reports curl code
// 18 (partial file) under the communication headline. GetFile fails in the same way.
TEST_F(HttpPortLocalTest, TransferCutOffMidBodyIsATransferFailure)
{
    m_Peer.SetFault(m_DataPath, TFault::CutOff());
    CHttpPortLocal port = Port();
    THttpRecvBuf buf;
    wxString errTxt;
    EXPECT_EQ(port.HttpGet(m_DataPath, &buf, &errTxt), -1);
    EXPECT_EQ(buf.m_Size, 0u);
    EXPECT_TRUE(errTxt.StartsWith("Fehler bei Kommunikation mit Datenlogger.\nFehlercode 18: ")) << errTxt;
    EXPECT_FALSE(port.GetFile(m_DataPath, &buf));
}

// The ternary keeps the closed port different from the peer's own port. The refused connection
// surfaces as curl code 7 under the communication headline.
TEST_F(HttpPortLocalTest, NoServerGivesTheCurlText)
{
    const int port = m_Peer.Port();
    CHttpPortLocal closed("127.0.0.1", port == 1 ? 2 : 1); // nothing listens on port 1 or 2 here
    EXPECT_FALSE(closed.Open());
    EXPECT_TRUE(closed.GetErrTxt().StartsWith("Fehler bei Kommunikation mit Datenlogger.\nFehlercode 7: "))
        << closed.GetErrTxt();
}

// A 1200 ms pause before the answer still succeeds, so any timeout the port sets lasts longer than
// that.
TEST_F(HttpPortLocalTest, SlowAnswerStillArrives)
{
    m_Peer.SetFault("/LOG/infoh.log", TFault::Delay(1200));
    CHttpPortLocal port = Port();
    ASSERT_TRUE(port.Open()) << port.GetErrTxt();
    EXPECT_EQ(Content(*port.GetRecvBuf()), m_Info);
}

// One progress report: the done count passed to the callback and the moment it arrived, so both
// the values and their spacing can be checked.
struct TReport
{
    int done;
    std::chrono::steady_clock::time_point at;
};
// pCbkObj is the vector given to SetProgressCallback, cast back. The third argument is ignored,
// and kind 1 is expected for these reports. The transfer completes while this returns 0.
int RecordReport(void* pCbkObj, int done, int, int kind)
{
    EXPECT_EQ(kind, 1);
    static_cast<std::vector<TReport>*>(pCbkObj)->push_back({done, std::chrono::steady_clock::now()});
    return 0;
}

TEST_F(HttpPortLocalTest, ChunkHeldBackIsReportedByTheTransferInfoCallback)
{
    // 1000 bytes, 100 ms, 1000 bytes, then a long pause before the rest: the second chunk is
    // reported from the transfer-info callback once 500 ms have passed, before the rest comes.
    m_Peer.SetFault(m_DataPath, TFault::Paced({{1000, 100}, {1000, 1300}}));
    std::vector<TReport> reports;
    // The buffer is sized to the body beforehand. GetCapacity later equals that size, so receiving
    // did not grow it.
    THttpRecvBuf buf(static_cast<unsigned>(m_Data.size()));
    buf.SetProgressCallback(&reports, &RecordReport);
    // Reports count on from m_Done: after the first 1000 bytes the report is 8000, after 2000 it
    // is 9000. At the end m_Done is 7000 + 3004 = 10004.
    buf.m_Total = 10000;
    buf.m_Done = 7000;
    CHttpPortLocal port = Port();
    ASSERT_TRUE(port.GetFile(m_DataPath, &buf));
    EXPECT_EQ(Content(buf), m_Data);
    EXPECT_EQ(buf.GetCapacity(), m_Data.size());
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0].done, 8000);
    EXPECT_EQ(reports[1].done, 9000);
    // Consecutive reports are at least about 500 ms apart (490 leaves room for timer slack). The
    // callback is therefore not called once per arriving chunk.
    EXPECT_GE(reports[1].at - reports[0].at, std::chrono::milliseconds(500));
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].at - reports[i - 1].at, std::chrono::milliseconds(490));
    EXPECT_EQ(buf.m_Done, 7000 + static_cast<int>(m_Data.size()));
}

// The 302 answer is a failure with its status at the end of the text. The peer sees only one
// request, so the redirect target is never fetched.
TEST_F(HttpPortLocalTest, RedirectIsNotFollowed)
{
    m_Peer.SetFault("/LOG/infoh.log", TFault::Redirect("http://127.0.0.1:" + std::to_string(m_Peer.Port()) +
                                                       "/LOG/2024/data_2024_03_01_12_00_00.log"));
    CHttpPortLocal port = Port();
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(port.GetErrTxt().EndsWith("Allgemeine Fehlernummer: 302"));
    EXPECT_EQ(m_Peer.Requests().size(), 1u);
}

// Each path climbs out of LOG, leaves LOG, or carries a query, a line break or an '@'. HttpGet and
// GetFile refuse all of them before sending, which the peer's empty request list confirms.
TEST_F(HttpPortLocalTest, PathsOutsideTheLogFolderAreNotRequested)
{
    CHttpPortLocal port = Port();
    THttpRecvBuf buf;
    for (const char* path : {"/LOG/../secret", "/index.html", "/LOG/x.log?a=b", "/LOG/x\r\nHost: evil.log",
                             "/LOG/@evil.example/x.log"}) {
        wxString errTxt;
        EXPECT_EQ(port.HttpGet(path, &buf, &errTxt), -1) << path;
        EXPECT_FALSE(port.GetFile(path, &buf)) << path;
    }
    EXPECT_TRUE(m_Peer.Requests().empty());
}

// Fetching "/LOG/clear.log" makes the peer answer "OK" and remove the logged data file while
// keeping the info file.
TEST_F(HttpPortLocalTest, ClearAnswersOkAndRemovesTheLoggedFiles)
{
    CHttpPortLocal port = Port();
    THttpRecvBuf buf;
    ASSERT_TRUE(port.GetFile("/LOG/clear.log", &buf));
    EXPECT_EQ(Content(buf), "OK");
    EXPECT_FALSE(LoggerFileExists(Root(), m_DataPath));
    EXPECT_TRUE(LoggerFileExists(Root(), "/LOG/infoh.log"));
}

} // namespace
