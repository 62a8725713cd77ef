// The HTTP logger's info file "/LOG/infoh.log" (comm/LgrKWX.h, comm/KwxDescr.h): kind line,
// version line, storage line, value descriptor block and year lines, as the logger sends them.
// Promises checked: every operation on it ends with a result; a header read names 1 to 8
// devices; the descriptor block's devices are at most 8 and every value lies inside the
// record it describes; the listing gives names and sizes of equal count, logged-file paths only,
// in ascending order, with sizes from 0 to MaxFileSize, and asks for no more files than there
// are lines.
#include "FuzzUtil.h"

#include "comm/KwxFixture.h"

#include "comm/HttpPort.h"
#include "comm/KwxDescr.h"
#include "comm/LgrKWX.h"

using namespace kwxfix;

namespace {

void CheckDescr(const TKwxDescrList& list)
{
    FUZZ_CHECK(list.Devs.size() <= TKwxDescrList::TAnzDevMax);
    FUZZ_CHECK(list.RecSize >= 0);
    for (const TKwxDevDescr& d : list.Devs) {
        for (const auto* vals : {&d.Analog, &d.Digital}) {
            for (const TKwxValDescr& v : *vals) {
                FUZZ_CHECK(v.Size == 0 || v.Size == 1 || v.Size == 2 || v.Size == 4);
                FUZZ_CHECK(v.Pos >= 0 && v.Pos + v.Size <= list.RecSize);
                FUZZ_CHECK(v.Index >= 0);
            }
        }
        for (const TKwxEnergyDescr& e : d.Energie) {
            FUZZ_CHECK(e.PosLow == -1 || (e.PosLow >= 0 && e.PosLow + e.SizeLow <= list.RecSize));
            FUZZ_CHECK(e.PosHigh == -1 || (e.PosHigh >= 0 && e.PosHigh + e.SizeHigh <= list.RecSize));
        }
        FUZZ_CHECK(d.GetAnzAnalog() >= 0 && d.GetAnzDigital() >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    const TBytes info(data, data + size);

    // The parsers on their own.
    THttpRecvBuf buf;
    if (size > 0)
        buf.Append(data, static_cast<unsigned>(size));
    unsigned pos = 0;
    TKwxInfoHeader header;
    if (CLgrKWX::ParseInfoHeader(&header, buf, &pos, false)) {
        FUZZ_CHECK(pos <= size);
        TKwxDescrList list;
        const bool ok = list.Parse(buf, &pos);
        FUZZ_CHECK(pos <= size);
        if (ok)
            CheckDescr(list);
    }
    CLgrKWX::GetInfoKind(buf);

    // The back-end on a logger that serves it.
    CFakeHttpPort port;
    port.m_Files["/LOG/infoh.log"] = info;
    port.m_Files["/LOG/info2024.log"] = info;
    FUZZ_CHECK(port.Open());
    CLgrKWX lgr;
    int a = 0, b = 0;
    lgr.ReadVersions(&port, &a, &b);
    if (lgr.GetAbspKrit(&port, &a, &b))
        FUZZ_CHECK(a == 1);
    int type = 0;
    CLogger::DetectLoggerType(&port, &type);
    TLgrHeader lh;
    if (lgr.ReadHeader(&port, &lh))
        FUZZ_CHECK(lh.Devs.size() >= 1 && lh.Devs.size() <= 8);
    wxArrayString names(true);
    wxArrayInt sizes;
    port.m_Requests.clear();
    lgr.GetLoggedFilesList(&port, &names, &sizes, nullptr);
    FUZZ_CHECK(names.size() == sizes.size());
    for (size_t i = 0; i < names.size(); ++i) {
        FUZZ_CHECK(CLgrKWX::IsLoggedFilePath(names[i]));
        FUZZ_CHECK(sizes[i] >= 0 && sizes[i] <= CLgrKWX::MaxFileSize);
        if (i > 0)
            FUZZ_CHECK(names[i - 1] <= names[i]);
    }
    FUZZ_CHECK(port.m_Requests.size() <= size + 2);
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    const std::vector<TDescr> descr = {
        {'C', 1, 1, 128, 0, 1, 2, u"T1"},
        {'C', 1, 1, 128, 35, 11, 2, u"E"},
        {'C', 1, 1, 128, 36, 11, 4, u""},
        {'D', 0, 2, 135, 256, 44, 1, u"D"},
        {'C', 1, 3, 135, 1, 254, 0, u"frei"},
    };
    auto str = [](const TBytes& b) { return std::string(b.begin(), b.end()); };
    seeds.Add("kwx-one-year", str(InfoFile(DescrBlock(descr), {"2024"})));
    seeds.Add("kwx-years", str(InfoFile(DescrBlock(descr, 2), {"2022", "2023", "2024"})));
    seeds.Add("sdq5-lf", str(InfoFile(DescrBlock({descr[0]}), {"2025"},
                                      InfoHead("SDq5", "1.12 1.00 200", "storekrit: 60", "\n"))));
    seeds.Add("no-descr", str(InfoFile(DescrBlock({}), {})));
}
