// A logged file of the HTTP logger, "/LOG/<year>/data_....log" (comm/LgrKWX.h): 10 header
// bytes, a value descriptor block, records with a CRC each.
// Promises checked: the read-out answers 0 (read), 3 (file error) or 6 (unknown device type);
// it makes at most one time point per whole record that follows the block; what it made for an
// answer other than 0 is not more than that either.
#include "FuzzUtil.h"

#include "comm/KwxFixture.h"

#include "comm/LgrKWX.h"
#include "device/LoggerData.h"

using namespace kwxfix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    CFakeHttpPort port;
    port.m_Files["/f"] = TBytes(data, data + size);
    CLgrKWX lgr;
    TLoggedData result;
    int fileSize = static_cast<int>(size);
    const int rc = lgr.ReadoutLoggedFile(&port, &result, "/f", &fileSize, 0, 0, nullptr, nullptr);
    FUZZ_CHECK(rc == 0 || rc == 3 || rc == 6);
    FUZZ_CHECK(static_cast<size_t>(result.GetAnzZeitp()) <= size / 14);
    if (rc != 0)
        return 0;
    // A listed size far above the file must neither allocate by it nor change the result.
    TLoggedData again;
    int bigSize = CLgrKWX::MaxFileSize;
    FUZZ_CHECK(lgr.ReadoutLoggedFile(&port, &again, "/f", &bigSize, 0, 0, nullptr, nullptr) == 0);
    FUZZ_CHECK(again.GetAnzZeitp() == result.GetAnzZeitp());
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    auto values = [](int a) {
        TBytes v;
        PutLe(v, a, 2);
        PutLe(v, a + 1, 2);
        PutLe(v, 7, 4);
        PutLe(v, 1, 1);
        return v;
    };
    const TBytes block = DescrBlock({
        {'C', 1, 1, 128, 0, 1, 2, u"T1"},
        {'C', 1, 1, 128, 35, 11, 2, u"E"},
        {'C', 1, 1, 128, 36, 11, 4, u""},
        {'D', 0, 2, 135, 256, 44, 1, u"D"},
    });
    auto str = [](const TBytes& b) { return std::string(b.begin(), b.end()); };
    seeds.Add("three-records",
              str(LoggedFile(block, {Record(TDatumUhrzeit(1, 2, 2024, 3, 4, 5, 0), values(100)),
                                     Record(TDatumUhrzeit(1, 2, 2024, 3, 5, 5, 0), values(-100)),
                                     Record(TDatumUhrzeit(31, 12, 2024, 23, 59, 59, 0), values(0))})));
    seeds.Add("bad-crc", str(LoggedFile(block, {Record(TDatumUhrzeit(1, 2, 2024, 3, 4, 5, 0), values(1), false),
                                                Record(TDatumUhrzeit(1, 2, 2024, 3, 5, 5, 0), values(2))})));
    seeds.Add("no-records", str(LoggedFile(block, {})));
}
