// The drag data of the profile dialogs (diagram/ProfilDndData.h). The first input byte chooses
// the format (0 values of a display profile, 1 values of a statistics profile, 2 a row being
// rearranged); the rest is the record.
// Promises checked: a refused record leaves the output as it was; an accepted one has counts
// that give exactly its length, is written back to the same bytes, and a writer refuses any
// other length without writing; GetRearrangeSourceRow gives -1 for another process or list and
// otherwise -1 or a row in 0..rowCount-1, whatever rowCount.
#include "FuzzUtil.h"

#include "diagram/ProfilDndData.h"

#include <climits>
#include <cstring>

namespace {

const TMesswPaare kSentinel = {{-5, -6}};

template <typename TWrite>
void CheckWriter(const std::uint8_t* rec, size_t len, TWrite write)
{
    std::vector<unsigned char> buf(len + 1, 0xA5);
    FUZZ_CHECK(write(buf.data(), len));
    FUZZ_CHECK(std::memcmp(buf.data(), rec, len) == 0);
    FUZZ_CHECK(buf[len] == 0xA5);
    // Any other length is refused and nothing is written.
    std::vector<unsigned char> other(len + 9, 0x5A);
    FUZZ_CHECK(!write(other.data(), len + 8));
    if (len >= 4)
        FUZZ_CHECK(!write(other.data(), len - 4));
    for (unsigned char b : other)
        FUZZ_CHECK(b == 0x5A);
}

void CheckRows(const TRearrangeDnd& d)
{
    const int counts[] = {INT_MIN, -1, 0, 1, 2, d.row, d.row == INT_MAX ? INT_MAX : d.row + 1, INT_MAX};
    for (int rowCount : counts) {
        const int own = GetRearrangeSourceRow(d, d.pid, d.list, rowCount);
        FUZZ_CHECK(own == -1 || (own >= 0 && own < rowCount));
        FUZZ_CHECK(own == ((d.row >= 0 && d.row < rowCount) ? d.row : -1));
        FUZZ_CHECK(GetRearrangeSourceRow(d, d.pid ^ 1, d.list, rowCount) == -1);
        FUZZ_CHECK(GetRearrangeSourceRow(d, d.pid, d.list + 1, rowCount) == -1);
        FUZZ_CHECK(GetRearrangeSourceRow(d, static_cast<int32_t>(~static_cast<uint32_t>(d.pid)), ~d.list, rowCount) == -1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    if (size == 0)
        return 0;
    const std::uint8_t* rec = data + 1;
    const size_t len = size - 1;
    switch (data[0] % 3) {
    case 0: {
        TProfilMesswDnd out;
        out.pid = 77;
        out.ana = kSentinel;
        out.dig = kSentinel;
        if (!ReadProfilMesswDnd(rec, len, out)) {
            FUZZ_CHECK(out.pid == 77 && out.ana == kSentinel && out.dig == kSentinel);
            return 0;
        }
        FUZZ_CHECK(GetProfilMesswDndSize(out.ana.size(), out.dig.size()) == len);
        CheckWriter(rec, len, [&](void* buf, size_t n) { return WriteProfilMesswDnd(out, buf, n); });
        break;
    }
    case 1: {
        TStatProfilMesswDnd out;
        out.pid = 77;
        out.messw = kSentinel;
        if (!ReadStatProfilMesswDnd(rec, len, out)) {
            FUZZ_CHECK(out.pid == 77 && out.messw == kSentinel);
            return 0;
        }
        FUZZ_CHECK(GetStatProfilMesswDndSize(out.messw.size()) == len);
        CheckWriter(rec, len, [&](void* buf, size_t n) { return WriteStatProfilMesswDnd(out, buf, n); });
        break;
    }
    default: {
        TRearrangeDnd out;
        out.pid = 77;
        out.list = 78;
        out.row = 79;
        if (!ReadRearrangeDnd(rec, len, out)) {
            FUZZ_CHECK(len != TRearrangeDndSize);
            FUZZ_CHECK(out.pid == 77 && out.list == 78 && out.row == 79);
            // Whatever a receiver holds when the data were refused names no row of another list.
            CheckRows(out);
            return 0;
        }
        FUZZ_CHECK(len == TRearrangeDndSize);
        unsigned char buf[TRearrangeDndSize];
        WriteRearrangeDnd(out, buf);
        FUZZ_CHECK(std::memcmp(buf, rec, len) == 0);
        CheckRows(out);
        break;
    }
    }
    return 0;
}

namespace {
// A fixed process id keeps the committed seeds the same from run to run.
const int32_t kPid = 4242;

template <typename T, typename TWrite>
std::string Record(char format, const T& d, size_t len, TWrite write)
{
    std::string s(len + 1, '\0');
    s[0] = format;
    FUZZ_CHECK(write(d, &s[1], len));
    return s;
}
} // namespace

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    TProfilMesswDnd m;
    m.pid = kPid;
    seeds.Add("messw_empty", Record('\0', m, GetProfilMesswDndSize(0, 0), WriteProfilMesswDnd));
    m.ana = {{0, 0}, {0, 3}, {2, 15}};
    m.dig = {{1, 0}};
    seeds.Add("messw_values", Record('\0', m, GetProfilMesswDndSize(3, 1), WriteProfilMesswDnd));
    m.ana.clear();
    m.dig = {{7, 63}, {0, 1}};
    seeds.Add("messw_digital", Record('\0', m, GetProfilMesswDndSize(0, 2), WriteProfilMesswDnd));

    TStatProfilMesswDnd s;
    s.pid = kPid;
    seeds.Add("stat_empty", Record('\1', s, GetStatProfilMesswDndSize(0), WriteStatProfilMesswDnd));
    s.messw = {{0, 4}, {3, 9}};
    seeds.Add("stat_values", Record('\1', s, GetStatProfilMesswDndSize(2), WriteStatProfilMesswDnd));

    TRearrangeDnd r;
    r.pid = kPid;
    r.list = 0x10002;
    r.row = 3;
    unsigned char buf[TRearrangeDndSize];
    WriteRearrangeDnd(r, buf);
    seeds.Add("rearrange", "\2" + std::string(reinterpret_cast<const char*>(buf), sizeof buf));
}
