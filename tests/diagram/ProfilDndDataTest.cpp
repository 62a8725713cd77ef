// The drag data of the profile dialogs: exact bytes, and readers that refuse every damaged or
// foreign record without reading beyond it or allocating for a count the bytes cannot hold.

#include "diagram/ProfilDndData.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Sizes the buffer with GetProfilMesswDndSize and expects the write to fill exactly that length,
// so the tests below compare whole records byte for byte.
std::vector<unsigned char> Bytes(const TProfilMesswDnd& d)
{
    std::vector<unsigned char> buf(GetProfilMesswDndSize(d.ana.size(), d.dig.size()));
    EXPECT_TRUE(WriteProfilMesswDnd(d, buf.data(), buf.size()));
    return buf;
}

// Same for the statistics record, whose size depends only on its one count of pairs.
std::vector<unsigned char> Bytes(const TStatProfilMesswDnd& d)
{
    std::vector<unsigned char> buf(GetStatProfilMesswDndSize(d.messw.size()));
    EXPECT_TRUE(WriteStatProfilMesswDnd(d, buf.data(), buf.size()));
    return buf;
}

TEST(ProfilDndData, LayoutIsPidThenCountedPairsInMachineOrder)
{
    TProfilMesswDnd d;
    d.pid = 0x01020304;
    d.ana = {{1, 2}};
    d.dig = {{0, -1}, {7, 300}};
    // Every field is an int32 written little-endian: pid, analog count 1, the pair (1, 2), digital
    // count 2, then (0, -1) as 00000000 FFFFFFFF and (7, 300) with 300 = 0x12C as 2C010000.
    EXPECT_EQ(ToHex(Bytes(d).data(), Bytes(d).size()), "04030201"
                                                       "01000000"
                                                       "01000000"
                                                       "02000000"
                                                       "02000000"
                                                       "00000000"
                                                       "FFFFFFFF"
                                                       "07000000"
                                                       "2C010000");
    TStatProfilMesswDnd s;
    s.pid = 5;
    s.messw = {{3, 4}};
    // The statistics record holds a single counted list: pid 5, count 1, pair (3, 4).
    EXPECT_EQ(ToHex(Bytes(s).data(), Bytes(s).size()), "05000000"
                                                       "01000000"
                                                       "03000000"
                                                       "04000000");

    unsigned char r[TRearrangeDndSize];
    WriteRearrangeDnd(TRearrangeDnd{9, 0x80000001u, 2}, r);
    // The rearrange record is three fixed fields of 4 bytes; the unsigned list 0x80000001 keeps
    // its top bit and appears as 01000080.
    EXPECT_EQ(ToHex(r, sizeof r), "09000000"
                                  "01000080"
                                  "02000000");
}

TEST(ProfilDndData, SizesAndRoundTrips)
{
    struct Case
    {
        size_t na, nd, size;
    };
    // The size is 12 + 8 × (analog + digital pairs), so 16 and 16 give 12 + 256 = 268.
    for (const Case& c : {Case{0, 0, 12}, Case{1, 0, 20}, Case{0, 3, 36}, Case{16, 16, 268}}) {
        SCOPED_TRACE(testing::Message() << c.na << "/" << c.nd);
        TProfilMesswDnd d;
        d.pid = GetDndProcessId();
        for (size_t i = 0; i < c.na; ++i)
            d.ana.emplace_back(static_cast<int>(i), static_cast<int>(i) * 3);
        for (size_t i = 0; i < c.nd; ++i)
            d.dig.emplace_back(static_cast<int>(i) + 1, -static_cast<int>(i));
        const std::vector<unsigned char> buf = Bytes(d);
        ASSERT_EQ(buf.size(), c.size);
        TProfilMesswDnd back;
        ASSERT_TRUE(ReadProfilMesswDnd(buf.data(), buf.size(), back));
        EXPECT_EQ(back.pid, d.pid);
        EXPECT_EQ(back.ana, d.ana);
        EXPECT_EQ(back.dig, d.dig);

        TStatProfilMesswDnd s;
        s.pid = d.pid;
        s.messw = d.ana;
        const std::vector<unsigned char> sbuf = Bytes(s);
        // With only one count the statistics record is 8 + 8 × pairs.
        ASSERT_EQ(sbuf.size(), 8 + 8 * c.na);
        TStatProfilMesswDnd sback;
        ASSERT_TRUE(ReadStatProfilMesswDnd(sbuf.data(), sbuf.size(), sback));
        EXPECT_EQ(sback.messw, s.messw);
    }
    unsigned char r[TRearrangeDndSize];
    WriteRearrangeDnd(TRearrangeDnd{-7, 42, 3}, r);
    TRearrangeDnd back;
    ASSERT_TRUE(ReadRearrangeDnd(r, sizeof r, back));
    EXPECT_EQ(back.pid, -7);
    EXPECT_EQ(back.list, 42u);
    EXPECT_EQ(back.row, 3);
}

TEST(ProfilDndData, SizeOfImpossibleCountsIsZeroAndWritesRefuseAWrongLength)
{
    // Counts this large would wrap the size computation; the sizers report 0 instead.
    const size_t huge = std::numeric_limits<size_t>::max() / 4;
    EXPECT_EQ(GetProfilMesswDndSize(huge, 0), 0u);
    EXPECT_EQ(GetProfilMesswDndSize(huge, huge), 0u);
    EXPECT_EQ(GetProfilMesswDndSize(0x10000000, 0x10000000), 0u); // over 2 GB
    EXPECT_EQ(GetStatProfilMesswDndSize(huge), 0u);
    // The statistics limit is 0x7FFFFFFF bytes: (0x7FFFFFFF − 8) / 8 = 268435454 pairs need
    // 2147483640 bytes, and one pair more needs 2147483648, so the sizer returns 0.
    EXPECT_EQ(GetStatProfilMesswDndSize((0x7FFFFFFFu - 8) / 8), 8 + 8 * ((0x7FFFFFFFu - 8) / 8));
    EXPECT_EQ(GetStatProfilMesswDndSize((0x7FFFFFFFu - 8) / 8 + 1), 0u);

    TProfilMesswDnd d;
    d.ana = {{1, 1}};
    // One analog pair needs exactly 20 bytes; the buffer is filled with 0xAA so the final check
    // proves that a short, long or null write changes no byte.
    std::vector<unsigned char> buf(40, 0xAA);
    EXPECT_FALSE(WriteProfilMesswDnd(d, buf.data(), 19));
    EXPECT_FALSE(WriteProfilMesswDnd(d, buf.data(), 21));
    EXPECT_FALSE(WriteProfilMesswDnd(d, nullptr, 20));
    EXPECT_EQ(buf, std::vector<unsigned char>(40, 0xAA));
}

// Records whose counts do not fit their bytes: each must be refused and leave the output as it was.
TEST(ProfilDndData, DamagedRecordsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string hex;
    };
    // Readers accept a record only when its length equals 12 + 8 × both counts, so a negative
    // count, a count larger than the bytes, a cut pair and a single trailing byte are all refused.
    const Case profil[] = {
        {"empty", ""},
        {"pid only", "01000000"},
        {"no digital count", "01000000 00000000"},
        {"negative analog count", "01000000 FFFFFFFF 00000000"},
        {"negative digital count", "01000000 00000000 FFFFFFFF"},
        {"most negative count", "01000000 00000080 00000000"},
        {"count beyond the bytes", "01000000 FFFFFF7F 00000000"},
        {"one pair short", "01000000 02000000 01000000 02000000 00000000"},
        {"pair cut", "01000000 01000000 01000000 0200"},
        {"one byte too many", "01000000 00000000 00000000 00"},
        {"digital count beyond", "01000000 00000000 01000000"},
        {"digital pair too many", "01000000 00000000 00000000 01000000 02000000"},
    };
    for (const Case& c : profil) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Hex(c.hex);
        TProfilMesswDnd out;
        // Set before the read so the checks after it show that a refused read leaves pid and pairs
        // unchanged.
        out.pid = 77;
        out.ana = {{5, 5}};
        EXPECT_FALSE(ReadProfilMesswDnd(bytes.data(), bytes.size(), out));
        EXPECT_EQ(out.pid, 77);
        EXPECT_EQ(out.ana, (TMesswPaare{{5, 5}}));
    }
    const Case stat[] = {
        {"empty", ""},
        {"pid only", "01000000"},
        {"negative count", "01000000 FFFFFFFF"},
        {"count beyond the bytes", "01000000 FFFFFF7F 00000000 00000000"},
        {"pair cut", "01000000 01000000 01000000 0200"},
        {"one byte too many", "01000000 00000000 00"},
        {"pair too many", "01000000 00000000 01000000 02000000"},
    };
    for (const Case& c : stat) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Hex(c.hex);
        TStatProfilMesswDnd out;
        out.pid = 77;
        EXPECT_FALSE(ReadStatProfilMesswDnd(bytes.data(), bytes.size(), out));
        EXPECT_EQ(out.pid, 77);
    }
    TProfilMesswDnd out;
    EXPECT_FALSE(ReadProfilMesswDnd(nullptr, 12, out));
    TStatProfilMesswDnd sout;
    EXPECT_FALSE(ReadStatProfilMesswDnd(nullptr, 8, sout));
    TRearrangeDnd rout;
    // A rearrange record is exactly 12 bytes, so one byte less or more is refused, as is a null
    // pointer with the right length.
    for (size_t len : {0u, 11u, 13u}) {
        const std::string bytes(len, '\0');
        EXPECT_FALSE(ReadRearrangeDnd(bytes.data(), bytes.size(), rout)) << len;
    }
    EXPECT_FALSE(ReadRearrangeDnd(nullptr, 12, rout));
}

// Every cut of a valid record is refused; every single flipped byte gives either a refusal or
// a record that writes back to exactly the bytes read.
TEST(ProfilDndData, CutAndFlippedRecords)
{
    TProfilMesswDnd d;
    d.pid = 1234;
    d.ana = {{0, 1}, {1, 15}};
    d.dig = {{0, 3}};
    const std::vector<unsigned char> good = Bytes(d);
    // Every prefix shorter than the full record must be refused.
    for (size_t len = 0; len < good.size(); ++len) {
        TProfilMesswDnd out;
        // A copy of exactly len bytes, so a read past it is caught by the sanitizers.
        const std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(len));
        // For length 0 the pointer passed is null, so the loop also covers an empty record given
        // as null.
        EXPECT_FALSE(ReadProfilMesswDnd(cut.empty() ? nullptr : cut.data(), len, out)) << len;
    }
    for (size_t pos = 0; pos < good.size(); ++pos) {
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> bad = good;
            bad[pos] ^= flip;
            TProfilMesswDnd out;
            // Flipping a byte of a count changes the length the record needs, so the exact-length
            // rule refuses it; a flip in pid or a value may be accepted, and writing it back must
            // reproduce the flipped bytes, so no byte of an accepted record is ignored.
            if (ReadProfilMesswDnd(bad.data(), bad.size(), out)) {
                EXPECT_EQ(Bytes(out), bad) << pos;
            }
        }
    }
    TStatProfilMesswDnd s;
    s.pid = 99;
    s.messw = {{2, 4}, {0, 0}};
    const std::vector<unsigned char> sgood = Bytes(s);
    for (size_t len = 0; len < sgood.size(); ++len) {
        const std::vector<unsigned char> cut(sgood.begin(), sgood.begin() + static_cast<long>(len));
        TStatProfilMesswDnd out;
        EXPECT_FALSE(ReadStatProfilMesswDnd(cut.empty() ? nullptr : cut.data(), len, out)) << len;
    }
    // The statistics record gets only the 0xFF flip per byte.
    for (size_t pos = 0; pos < sgood.size(); ++pos) {
        std::vector<unsigned char> bad = sgood;
        bad[pos] ^= 0xFF;
        TStatProfilMesswDnd out;
        if (ReadStatProfilMesswDnd(bad.data(), bad.size(), out)) {
            EXPECT_EQ(Bytes(out), bad) << pos;
        }
    }
}

TEST(ProfilDndData, RearrangeDropTakesOnlyOwnRowsOfThisList)
{
    const int32_t pid = GetDndProcessId();
    struct Case
    {
        const char* what;
        TRearrangeDnd data;
        int rows;
        int source;
    };
    const Case cases[] = {
        {"own row", {pid, 7, 2}, 4, 2},           {"first row", {pid, 7, 0}, 4, 0},
        {"last row", {pid, 7, 3}, 4, 3},          {"another process", {pid + 1, 7, 2}, 4, -1},
        {"another list", {pid, 8, 2}, 4, -1},     {"negative row", {pid, 7, -1}, 4, -1},
        {"row past the end", {pid, 7, 4}, 4, -1}, {"empty list", {pid, 7, 0}, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRearrangeSourceRow(c.data, pid, 7, c.rows), c.source) << c.what;
}

} // namespace
