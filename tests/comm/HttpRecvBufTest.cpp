// The receive buffer of the HTTP connections: exact growth, bounds of the index operator, the
// 500 ms progress throttle on an injected clock and on the monotonic one; and what every HTTP
// connection refuses.

#include "comm/HttpPort.h"
#include "comm/HttpPortSdCard.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

std::int64_t g_NowMs = 0;
std::int64_t TestClock() { return g_NowMs; }

struct TReport
{
    int done, total, kind;
};
std::vector<TReport> g_Reports;
int RecordReport(void* pCbkObj, int done, int total, int kind)
{
    EXPECT_EQ(pCbkObj, &g_Reports);
    g_Reports.push_back({done, total, kind});
    return 0;
}

std::string Content(const THttpRecvBuf& buf)
{
    return buf.m_Size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(buf[0]), buf.m_Size);
}

const std::uint8_t* Bytes(const char* text) { return reinterpret_cast<const std::uint8_t*>(text); }

TEST(HttpRecvBufTest, GrowsToTheExactSizeOnlyWhenNeeded)
{
    THttpRecvBuf buf(8);
    EXPECT_EQ(buf.GetCapacity(), 8u);
    buf.Append(Bytes("abcde"), 5);
    EXPECT_EQ(buf.GetCapacity(), 8u);
    buf.Append(Bytes("fghij"), 5);
    EXPECT_EQ(buf.GetCapacity(), 10u);
    EXPECT_EQ(Content(buf), "abcdefghij");

    THttpRecvBuf other;
    EXPECT_EQ(other.GetCapacity(), 0u);
    other.Append(Bytes("XY"), 2);
    buf.Append(other);
    EXPECT_EQ(Content(buf), "abcdefghijXY");
    buf.Append(buf);
    EXPECT_EQ(Content(buf), "abcdefghijXYabcdefghijXY");

    buf.m_Size = 0; // as Open does: keeps the storage
    EXPECT_EQ(buf.GetCapacity(), 24u);
    buf.Clear();
    EXPECT_EQ(buf.GetCapacity(), 0u);
    EXPECT_EQ(buf.m_Size, 0u);
}

// Bytes that lie in the buffer's own storage are still there when it grows to take them.
TEST(HttpRecvBufTest, AppendsBytesOfItsOwnWhileGrowing)
{
    THttpRecvBuf buf(8);
    buf.Append(Bytes("abcdefgh"), 8);
    buf.Append(buf[0], 8);
    EXPECT_EQ(Content(buf), "abcdefghabcdefgh");
    buf.Append(buf[4], 4);
    EXPECT_EQ(Content(buf), "abcdefghabcdefghefgh");
    EXPECT_EQ(buf.GetCapacity(), 20u);
}

TEST(HttpRecvBufTest, IndexAtTheSizeAsserts)
{
    THttpRecvBuf buf;
    buf.Append(Bytes("ab"), 2);
    EXPECT_EQ(*buf[1], 'b');
    TAssertCatcher catcher;
    EXPECT_EQ(buf[2], nullptr);
    ASSERT_EQ(catcher.Count(), 1);
    EXPECT_TRUE(catcher.Messages()[0].Contains("index < m_Size")) << catcher.Messages()[0];
    const THttpRecvBuf empty;
    EXPECT_EQ(empty[0], nullptr);
}

class HttpProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Reports.clear();
        g_NowMs = 1'700'000'000'000;
        THttpRecvBuf::SetClock(&TestClock);
        m_Buf.SetProgressCallback(&g_Reports, &RecordReport);
        m_Buf.m_Total = 1000;
    }
    void TearDown() override { THttpRecvBuf::SetClock(nullptr); }

    THttpRecvBuf m_Buf;
};

TEST_F(HttpProgressTest, ReportsAtMostEvery500Ms)
{
    // First chunk: reported at once. Second chunk 100 ms later: held back and still pending.
    m_Buf.m_Done = 100;
    m_Buf.m_bReportPending = true;
    EXPECT_TRUE(m_Buf.ReportProgress());
    EXPECT_FALSE(m_Buf.m_bReportPending);
    g_NowMs += 100;
    m_Buf.m_Done = 200;
    m_Buf.m_bReportPending = true;
    EXPECT_FALSE(m_Buf.ReportProgress());
    EXPECT_TRUE(m_Buf.m_bReportPending);
    // The transfer-info call at 499 ms is still too early; at 500 ms the pending count goes out.
    g_NowMs += 399;
    EXPECT_FALSE(m_Buf.ReportProgress());
    g_NowMs += 1;
    EXPECT_TRUE(m_Buf.ReportProgress());
    EXPECT_FALSE(m_Buf.m_bReportPending);
    // A clock that went back reports nothing.
    g_NowMs -= 10'000;
    EXPECT_FALSE(m_Buf.ReportProgress());

    ASSERT_EQ(g_Reports.size(), 2u);
    EXPECT_EQ(g_Reports[0].done, 100);
    EXPECT_EQ(g_Reports[1].done, 200);
    for (const TReport& r : g_Reports) {
        EXPECT_EQ(r.total, 1000);
        EXPECT_EQ(r.kind, 1);
    }
}

// A monotonic clock may read anything at the start, 0 included; only the first call is free.
TEST_F(HttpProgressTest, FirstCallReportsWhateverTheClockSays)
{
    for (std::int64_t start : {std::int64_t(5), std::int64_t(0)}) {
        THttpRecvBuf buf;
        buf.SetProgressCallback(&g_Reports, &RecordReport);
        g_Reports.clear();
        g_NowMs = start;
        EXPECT_TRUE(buf.ReportProgress()) << start;
        EXPECT_EQ(g_Reports.size(), 1u) << start;
        g_NowMs += 100;
        EXPECT_FALSE(buf.ReportProgress()) << start;
        EXPECT_EQ(g_Reports.size(), 1u) << start;
    }
}

// The progress throttle runs on the monotonic clock, so the system time set back during a
// transfer cannot hold its reports up.
TEST(HttpProgressClockTest, DefaultClockIsMonotonic)
{
    using namespace std::chrono;
    THttpRecvBuf::SetClock(nullptr);
    const auto steadyMs = [] {
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    THttpRecvBuf buf;
    const std::int64_t before = steadyMs();
    EXPECT_TRUE(buf.ReportProgress());
    const std::int64_t after = steadyMs();
    EXPECT_GE(buf.GetLastReport(), before);
    EXPECT_LE(buf.GetLastReport(), after);
}

TEST(HttpPortBaseTest, ByteStreamCallsAssertAndFail)
{
    CHttpPortSdCard port("/");
    unsigned char bytes[4] = {};
    for (int call = 0; call < 2; ++call) {
        TAssertCatcher catcher;
        EXPECT_EQ(call == 0 ? port.Write(bytes, 4) : port.Read(bytes, 4), -1);
        ASSERT_EQ(catcher.Count(), 1);
        EXPECT_TRUE(catcher.Messages()[0].Contains(wxString::FromUTF8(
            "Diese Funktion wird von der Schnittstelle nicht unterstützt! Für die Datenübertragung sind HTTP "
            "spezifische Funktionen zu verwenden.")))
            << catcher.Messages()[0];
    }
    EXPECT_EQ(port.GetRetryCount(), 1);
}

TEST(HttpPortBaseTest, OnlyFilesBelowLogAreLoggerPaths)
{
    const struct
    {
        const char* path;
        bool ok;
    } cases[] = {
        {"/LOG/infoh.log", true},
        {"/LOG/info2024.log", true},
        {"/LOG/2024/data_2024_03_01_12_00_00.log", true},
        {"/LOG/clear.log", true},
        {"/LOG/", false},
        {"/LOG", false},
        {"LOG/infoh.log", false},
        {"/log/infoh.log", false},
        {"/LOG/../etc/passwd", false},
        {"/LOG/2024/..", false},
        {"/LOG/2024\\data.log", false},
        {"/LOG/a\nb.log", false},
        {"/LOG/a\tb.log", false},
        {"/LOG/a b.log", false},
        {"/LOG/a%2e%2e/x.log", false},
        {"/LOG/x.log?y=1", false},
        {"/LOG/x.log#y", false},
        {"/LOG/@evil.example/x.log", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHttpPortBase::IsLoggerFilePath(c.path), c.ok) << c.path;
    EXPECT_FALSE(CHttpPortBase::IsLoggerFilePath(wxString::FromUTF8("/LOG/ä.log")));
}

} // namespace
