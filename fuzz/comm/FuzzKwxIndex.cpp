// The HTTP logger's index lines: "/LOG/info<year>.log" lists the logged files of a year with
// their sizes (comm/LgrKWX.h). The input is the index of 2024 behind a valid info file naming
// that year.
// Promises checked: the listing ends with a result, gives names and sizes of equal count, only
// logged-file paths (an index may name a file of another year's folder, but never one outside
// "/LOG"), in ascending order, sizes from 0 to MaxFileSize; a listing from a day gives a part of
// the whole listing.
#include "FuzzUtil.h"

#include "comm/KwxFixture.h"

#include "comm/LgrKWX.h"

using namespace kwxfix;

namespace {

const std::vector<TDescr> g_Descr = {{'C', 1, 1, 128, 0, 1, 2, u"T1"}, {'D', 0, 2, 135, 256, 44, 1, u"D"}};

bool List(const TBytes& index, const TDatumUhrzeit* from, wxArrayString& names, wxArrayInt& sizes)
{
    CFakeHttpPort port;
    port.m_Files["/LOG/infoh.log"] = InfoFile(DescrBlock(g_Descr), {"2024"});
    port.m_Files["/LOG/info2024.log"] = index;
    FUZZ_CHECK(port.Open());
    CLgrKWX lgr;
    const bool ok = lgr.GetLoggedFilesList(&port, &names, &sizes, from);
    FUZZ_CHECK(names.size() == sizes.size());
    for (size_t i = 0; i < names.size(); ++i) {
        FUZZ_CHECK(CLgrKWX::IsLoggedFilePath(names[i]));
        FUZZ_CHECK(sizes[i] >= 0 && sizes[i] <= CLgrKWX::MaxFileSize);
        if (i > 0)
            FUZZ_CHECK(names[i - 1] <= names[i]);
    }
    FUZZ_CHECK(port.m_Requests.size() <= 3);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    const TBytes index(data, data + size);
    wxArrayString all(true);
    wxArrayInt allSizes;
    const bool ok = List(index, nullptr, all, allSizes);
    const TDatumUhrzeit from(5, 3, 2024, 0, 0, 0, 0);
    wxArrayString part(true);
    wxArrayInt partSizes;
    const bool okFrom = List(index, &from, part, partSizes);
    if (ok && okFrom) {
        FUZZ_CHECK(part.size() <= all.size());
        for (size_t i = 0; i < part.size(); ++i)
            FUZZ_CHECK(all.Index(part[i]) != wxNOT_FOUND);
    }
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    auto str = [](const TBytes& b) { return std::string(b.begin(), b.end()); };
    const TBytes block = DescrBlock(g_Descr);
    seeds.Add("three-files", str(InfoFile(block, {DataPath(2024, 3, 4, 23, 0, 0) + " 100",
                                                  DataPath(2024, 3, 5, 0, 0, 0) + " 2048",
                                                  DataPath(2024, 12, 31, 23, 59, 59) + " 0"})));
    seeds.Add("empty-year", str(InfoFile(block, {})));
    seeds.Add("lf-lines", str(InfoFile(block, {DataPath(2024, 1, 1, 0, 0, 0) + " 5"},
                                       InfoHead("KWX", "1.38b 2.01 200", "storekrit: 300", "\n"))));
}
