// Damaged files from the HTTP logger: the info file and a logged file cut at every byte and with
// single bytes changed. Every operation must end with a result (never a crash, a hang, a read
// outside the buffer or an allocation by a count). Run under AddressSanitizer with
// -DTORVEL_ASAN=ON.
#include "KwxFixture.h"

#include "comm/LgrKWX.h"
#include "device/LoggerData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

using namespace kwxfix;

namespace {

const std::vector<TDescr> g_Descr = {
    {'C', 1, 1, 128, 0, 1, 2, u"T1"},
    {'C', 1, 1, 128, 35, 11, 2, u"E"},
    {'C', 1, 1, 128, 36, 11, 4, u""},
    {'D', 0, 2, 135, 256, 44, 1, u"D"},
};

TBytes Values(int a)
{
    TBytes v;
    PutLe(v, a, 2);
    PutLe(v, a + 1, 2);
    PutLe(v, 7, 4);
    PutLe(v, 1, 1);
    return v;
}

// Every operation on the info file; returns whether ReadHeader succeeded.
bool UseInfo(const TBytes& info)
{
    CFakeHttpPort port;
    port.m_Files["/LOG/infoh.log"] = info;
    port.m_Files["/LOG/info2024.log"] = info;
    EXPECT_TRUE(port.Open());
    CLgrKWX lgr;
    int a = 0, b = 0;
    lgr.ReadVersions(&port, &a, &b);
    lgr.GetAbspKrit(&port, &a, &b);
    CLogger::DetectLoggerType(&port, &a);
    TLgrHeader header;
    const bool ok = lgr.ReadHeader(&port, &header);
    if (ok) {
        EXPECT_GE(header.Devs.size(), 1u);
        EXPECT_LE(header.Devs.size(), 8u);
    }
    wxArrayString names(true);
    wxArrayInt sizes;
    lgr.GetLoggedFilesList(&port, &names, &sizes, nullptr);
    EXPECT_EQ(names.size(), sizes.size());
    for (int s : sizes)
        EXPECT_TRUE(s >= 0 && s <= CLgrKWX::MaxFileSize);
    // The listing may at most ask for the info file twice and every listed year once.
    EXPECT_LE(port.m_Requests.size(), info.size() + 2);
    return ok;
}

// Reads the logged file; the result must be one of the file results and the points bounded by
// the whole records present.
int UseLogged(const TBytes& file, size_t recordStart, size_t recLen, int* pAnz)
{
    CFakeHttpPort port;
    port.m_Files["/f"] = file;
    CLgrKWX lgr;
    TLoggedData data;
    int size = static_cast<int>(file.size());
    const int rc = lgr.ReadoutLoggedFile(&port, &data, "/f", &size, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(rc == 0 || rc == 3 || rc == 6) << rc;
    EXPECT_LE(static_cast<size_t>(data.GetAnzZeitp()), file.size() / 14);
    if (file.size() >= recordStart && recLen > 0)
        *pAnz = data.GetAnzZeitp();
    return rc;
}

TEST(KwxRobust, InfoFileCutAtEveryByte)
{
    const TBytes block = DescrBlock(g_Descr);
    const std::string head = InfoHead();
    const TBytes info = InfoFile(block, {"2024"});
    ASSERT_TRUE(UseInfo(info));
    const size_t blockEnd = head.size() + block.size();
    for (size_t len = 0; len <= info.size(); ++len) {
        SCOPED_TRACE(len);
        const bool ok = UseInfo(TBytes(info.begin(), info.begin() + len));
        EXPECT_EQ(ok, len >= blockEnd);
    }
}

TEST(KwxRobust, InfoFileWithChangedBytes)
{
    const TBytes info = InfoFile(DescrBlock(g_Descr), {"2024", "2023"});
    const std::uint8_t masks[] = {0xFF, 0x01, 0x80, 0x10};
    TAssertCatcher asserts; // an unknown device type in the header asserts on the way
    for (size_t pos = 0; pos < info.size(); ++pos) {
        for (std::uint8_t mask : masks) {
            SCOPED_TRACE(testing::Message() << "byte " << pos << " mask " << int(mask));
            TBytes changed = info;
            changed[pos] ^= mask;
            UseInfo(changed);
        }
    }
    for (const wxString& m : asserts.Messages())
        EXPECT_TRUE(m.Contains("SetDevId")) << m;
}

TEST(KwxRobust, LoggedFileCutAtEveryByte)
{
    const TBytes block = DescrBlock(g_Descr);
    const TBytes file = LoggedFile(block, {Record(TDatumUhrzeit(1, 2, 2024, 3, 4, 5, 0), Values(100)),
                                           Record(TDatumUhrzeit(1, 2, 2024, 3, 5, 5, 0), Values(-100)),
                                           Record(TDatumUhrzeit(1, 2, 2024, 3, 6, 5, 0), Values(0))});
    const size_t recordStart = 10 + block.size();
    const size_t recLen = 9 + 14;
    ASSERT_EQ(file.size(), recordStart + 3 * recLen);
    for (size_t len = 0; len <= file.size(); ++len) {
        SCOPED_TRACE(len);
        int anz = -1;
        const int rc = UseLogged(TBytes(file.begin(), file.begin() + len), recordStart, recLen, &anz);
        EXPECT_EQ(rc, len >= recordStart ? 0 : 3);
        if (len >= recordStart) {
            EXPECT_EQ(anz, static_cast<int>((len - recordStart) / recLen));
        }
    }
}

TEST(KwxRobust, LoggedFileWithChangedBytes)
{
    const TBytes block = DescrBlock(g_Descr);
    const TBytes file = LoggedFile(block, {Record(TDatumUhrzeit(1, 2, 2024, 3, 4, 5, 0), Values(100)),
                                           Record(TDatumUhrzeit(1, 2, 2024, 3, 5, 5, 0), Values(-100))});
    const std::uint8_t masks[] = {0xFF, 0x01, 0x80, 0x10};
    for (size_t pos = 0; pos < file.size(); ++pos) {
        for (std::uint8_t mask : masks) {
            SCOPED_TRACE(testing::Message() << "byte " << pos << " mask " << int(mask));
            TBytes changed = file;
            changed[pos] ^= mask;
            int anz = 0;
            UseLogged(changed, 0, 0, &anz);
        }
    }
}

} // namespace
