// The HTTP logger's info file: its lines, versions, storage interval and value descriptors, the
// detection of the logger kind and the operations the back-end refuses.
#include "KwxFixture.h"
#include "ScriptedItf.h"

#include "app/ByteArray.h"
#include "comm/KwxDescr.h"
#include "comm/LgrKWX.h"
#include "device/LoggerData.h"
#include "device/SetupData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace kwxfix;

namespace {

std::unique_ptr<THttpRecvBuf> Buf(const TBytes& bytes)
{
    auto buf = std::make_unique<THttpRecvBuf>();
    if (!bytes.empty())
        buf->Append(bytes.data(), static_cast<unsigned>(bytes.size()));
    return buf;
}

TBytes Str(const std::string& s) { return TBytes(s.begin(), s.end()); }

// A connection opened on an info file.
std::unique_ptr<CFakeHttpPort> OpenPort(const TBytes& info)
{
    auto port = std::make_unique<CFakeHttpPort>();
    port->m_Files["/LOG/infoh.log"] = info;
    EXPECT_TRUE(port->Open());
    return port;
}

// Each case gives the bytes, the start cursor, the expected line and the cursor afterwards. CR, LF
// and CRLF each end a line and are consumed. In "KWX\n\rA" the LF alone ends the first line at 4,
// and a second read from 4 treats the CR as an empty line ending at 5.
TEST(KwxInfo, ReadLine)
{
    struct Case
    {
        std::string bytes;
        unsigned start;
        const char* line;
        unsigned end;
    };
    const Case cases[] = {
        {"", 0, "", 0},
        {"KWX", 0, "KWX", 3},
        {"KWX\r\nA", 0, "KWX", 5},
        {"KWX\rA", 0, "KWX", 4},
        {"KWX\nA", 0, "KWX", 4},
        {"KWX\n\rA", 0, "KWX", 4},
        {"KWX\n\rA", 4, "", 5},
        {"\r\nA", 0, "", 2},
        {"\rA", 0, "", 1},
        {"\nA", 0, "", 1},
        {"\x01" "A", 0, "", 0},      // another control byte stops without moving
        {"KWX\tA", 0, "KWX", 3},     // a tab ends the line and stays
        {"a b c\r\n", 2, "b c", 7},
        {"KWX", 3, "", 3},
        {"KWX", 9, "", 9},           // a cursor beyond the end reads nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.bytes << "\" at " << c.start);
        // The buffer is held by the unique_ptr and passed on through a const reference, the same
        // way Parse is called in later tests.
        const auto pBuf = Buf(Str(c.bytes));
        const THttpRecvBuf& buf = *pBuf;
        unsigned pos = c.start;
        EXPECT_EQ(CLgrKWX::ReadLine(buf, &pos), c.line);
        EXPECT_EQ(pos, c.end);
    }
}

// ParseVersions wants three numbers separated by single spaces. The expected values show the dot
// dropped from the first two: "1.38" gives 138 and "2.01" gives 201. Trailing letters are dropped
// only from the first number, and only when enough digits remain: "1.38b" passes but "1.3b" fails.
TEST(KwxInfo, VersionLines)
{
    struct Case
    {
        const char* line;
        bool ok;
        int v1, v2, format;
    };
    const Case cases[] = {
        {"1.38b 2.01 200", true, 138, 201, 200},
        {"138 201 199", true, 138, 201, 199},
        {"1.38beta 2.01 200", true, 138, 201, 200},
        {"1.3b 2.01 200", false, 0, 0, 0},  // too short to lose its letter
        {"1.38 2.01b 200", false, 0, 0, 0}, // only the first number may carry letters
        {"1.38 2.01", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"1.38  2.01 200", false, 0, 0, 0},
        {"1.38 2.01 200 7", true, 138, 201, 200}, // what follows the third number is not read
        {"1.3.8 2 200", false, 0, 0, 0},
        {"99999999999 1 200", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TKwxInfoHeader h;
        ASSERT_EQ(CLgrKWX::ParseVersions(c.line, &h), c.ok);
        // The fields are compared only on success, because the table gives no values for the
        // failing lines.
        if (c.ok) {
            EXPECT_EQ(h.Version1, c.v1);
            EXPECT_EQ(h.Version2, c.v2);
            EXPECT_EQ(h.FormatVersion, c.format);
        }
    }
}

// The fixture's default head, read through a port that serves only the info file, gives versions
// 138 and 201, storage criterion 1 with value 300, and CAN mode.
TEST(KwxInfo, VersionsIntervalAndTexts)
{
    CLgrKWX lgr;
    auto port = OpenPort(InfoFile(DescrBlock({})));
    int v1 = 0, v2 = 0, krit = 0, wert = 0;
    ASSERT_TRUE(lgr.ReadVersions(port.get(), &v1, &v2));
    EXPECT_EQ(v1, 138);
    EXPECT_EQ(v2, 201);
    EXPECT_EQ(lgr.GetFirmwareTxt(v1), "1.38");
    EXPECT_EQ(lgr.GetBootSectorTxt(v2), "2.01");
    // The version text always has two decimals, so 5 becomes "0.05".
    EXPECT_EQ(lgr.GetFirmwareTxt(5), "0.05");
    ASSERT_TRUE(lgr.GetAbspKrit(port.get(), &krit, &wert));
    EXPECT_EQ(krit, 1);
    EXPECT_EQ(wert, 300);
    int mode = -1;
    ASSERT_TRUE(lgr.GetMode(port.get(), &mode));
    EXPECT_EQ(mode, LGRMODE_CAN);
}

// Format 199 still gives the versions; interval and header need 200 and a storage line.
TEST(KwxInfo, HeaderNeedsFormat200AndStorageLine)
{
    // Each case gives the head text, whether ReadVersions succeeds, and whether both GetAbspKrit
    // and ReadHeader succeed.
    struct Case
    {
        std::string head;
        bool versions;
        bool rest;
    };
    // The "storekrit:" line needs one space and a number. With no space, a non-digit, an empty
    // value or an empty line, only the versions are read. An unknown first line such as "KWY", or
    // a version line without its format number, fails every call.
    const Case cases[] = {
        {InfoHead("KWX", "1.38b 2.01 199"), true, false},
        {InfoHead("SDq5", "1.38b 2.01 200", "storekrit: 60", "\n"), true, true},
        {InfoHead("KWX", "1.38b 2.01 200", "storekrit:300"), true, false},
        {InfoHead("KWX", "1.38b 2.01 200", "storekrit: 3x"), true, false},
        {InfoHead("KWX", "1.38b 2.01 200", "storekrit: "), true, false},
        {InfoHead("KWX", "1.38b 2.01 200", ""), true, false},
        {InfoHead("KWY"), false, false},
        {InfoHead("KWX", "1.38b 2.01"), false, false},
    };
    // One CLgrKWX serves every case, and each case opens its own port.
    CLgrKWX lgr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        auto port = OpenPort(InfoFile(DescrBlock({}), {}, c.head));
        // a and b only receive the outputs of both calls; their values are not checked here.
        int a = 0, b = 0;
        TLgrHeader header;
        EXPECT_EQ(lgr.ReadVersions(port.get(), &a, &b), c.versions);
        EXPECT_EQ(lgr.GetAbspKrit(port.get(), &a, &b), c.rest);
        EXPECT_EQ(lgr.ReadHeader(port.get(), &header), c.rest);
    }
}

// An empty descriptor block still yields one device: DevID -1, source 1, node 1, data set 1, and
// no names.
TEST(KwxInfo, HeaderOfAnEmptyBlockHasOneUnknownDevice)
{
    CLgrKWX lgr;
    auto port = OpenPort(InfoFile(DescrBlock({})));
    TLgrHeader header;
    // Stale entries are set before the call. They show that Devs is replaced while LogMode keeps
    // its value.
    header.LogMode = 1;
    header.Devs.resize(3);
    ASSERT_TRUE(lgr.ReadHeader(port.get(), &header));
    ASSERT_EQ(header.Devs.size(), 1u);
    EXPECT_EQ(header.Devs[0].DevID, -1);
    EXPECT_EQ(header.Devs[0].LogQuelle, 1);
    EXPECT_EQ(header.Devs[0].Knoten, 1);
    EXPECT_EQ(header.Devs[0].Datensatz, 1);
    EXPECT_TRUE(header.Devs[0].BezAnalog.empty());
    EXPECT_EQ(header.LogMode, 1);
}

TEST(KwxInfo, HeaderDevicesAndNames)
{
    // The descriptor fields run kind letter, data set, node, device type, channel, unit byte,
    // value size and name. The 'C' kind gives source 1 and 'D' gives source 0.
    std::vector<TDescr> d;
    // An MK300 on node 3, data set 2: a sensor, a power value and the two parts of its counter.
    d.push_back({'C', 2, 3, 128, 0, 1, 2, u"Kollektor"});
    d.push_back({'C', 2, 3, 128, 34, 10, 2, u"Leistung"});
    d.push_back({'C', 2, 3, 128, 35, 11, 2, u"W\u00e4rme"});
    d.push_back({'C', 2, 3, 128, 36, 11, 2, u"ignored"});
    // A second-generation controller on the data line, interleaved with the first device.
    d.push_back({'D', 0, 5, 135, 256, 44, 1, u"Pumpe"});
    d.push_back({'C', 2, 3, 128, 16, 43, 1, u"Relais"});
    d.push_back({'D', 0, 5, 135, 2, 1, 2, u"T3"});
    CLgrKWX lgr;
    auto port = OpenPort(InfoFile(DescrBlock(d, 2), {"2024"}));
    TLgrHeader header;
    ASSERT_TRUE(lgr.ReadHeader(port.get(), &header));
    // There are two devices, in order of first appearance. The controller's values are gathered
    // under it even though they sit between the first device's values.
    ASSERT_EQ(header.Devs.size(), 2u);
    const TLgrHeaderDev& mk = header.Devs[0];
    EXPECT_EQ(mk.DevID, 128);
    EXPECT_EQ(mk.LogQuelle, 1);
    EXPECT_EQ(mk.Knoten, 3);
    EXPECT_EQ(mk.Datensatz, 2);
    // The analog names run up to the highest index, 21, which comes from the counter on channels
    // 35 and 36. Indexes with no descriptor hold "", as index 1 shows.
    ASSERT_EQ(mk.BezAnalog.size(), 22u);
    EXPECT_EQ(mk.BezAnalog[0], "Kollektor");
    EXPECT_EQ(mk.BezAnalog[1], "");
    EXPECT_EQ(mk.BezAnalog[20], "Leistung");
    // A two-part value takes its name from its low part on channel 35. The "ignored" name on the
    // high part is not used.
    EXPECT_EQ(mk.BezAnalog[21], wxString::FromUTF8("W\xC3\xA4rme")); // from the first part
    ASSERT_EQ(mk.BezDigital.size(), 1u);
    EXPECT_EQ(mk.BezDigital[0], "Relais");
    const TLgrHeaderDev& q5 = header.Devs[1];
    EXPECT_EQ(q5.DevID, 135);
    EXPECT_EQ(q5.LogQuelle, 0);
    EXPECT_EQ(q5.Knoten, 5);
    ASSERT_EQ(q5.BezAnalog.size(), 3u);
    EXPECT_EQ(q5.BezAnalog[2], "T3");
    ASSERT_EQ(q5.BezDigital.size(), 1u);
    EXPECT_EQ(q5.BezDigital[0], "Pumpe");
}

// Two descriptors on node 1, data set 1, with different device types (135 and 136) make ReadHeader
// fail.
TEST(KwxInfo, OneDeviceWithTwoTypesMakesTheHeaderUnreadable)
{
    CLgrKWX lgr;
    auto port = OpenPort(InfoFile(DescrBlock({{'C', 1, 1, 135, 0}, {'C', 1, 1, 136, 1}})));
    TLgrHeader header;
    EXPECT_FALSE(lgr.ReadHeader(port.get(), &header));
}

// A ninth device is skipped, but its values still take their place in the record.
TEST(KwxInfo, NinthDeviceSkippedButCounted)
{
    // Nodes 1 to 9 each get one 2-byte value on channel 0, and node 1 then gets a 4-byte value on
    // channel 1. Only 8 devices are kept. The record size is still 9 × 2 + 4 = 22. Node 1's second
    // value sits at 18, after the nine 2-byte values at 0, 2, …, 16.
    std::vector<TDescr> d;
    for (int i = 0; i < 9; ++i)
        d.push_back({'C', 1, static_cast<std::uint8_t>(i + 1), 135, 0, 1, 2});
    d.push_back({'C', 1, 1, 135, 1, 1, 4});
    const auto pBuf = Buf(DescrBlock(d));
    const THttpRecvBuf& buf = *pBuf;
    TKwxDescrList list;
    unsigned pos = 0;
    ASSERT_TRUE(list.Parse(buf, &pos));
    // A successful Parse leaves the cursor at the end of the block.
    EXPECT_EQ(pos, buf.m_Size);
    ASSERT_EQ(list.Devs.size(), 8u);
    EXPECT_EQ(list.RecSize, 22);
    ASSERT_EQ(list.Devs[0].Analog.size(), 2u);
    EXPECT_EQ(list.Devs[0].Analog[1].Pos, 18);
}

// Every damaged block must fail and leave the cursor at 0. A good block moves the cursor to the
// end of the buffer.
TEST(KwxInfo, BlockBoundsAndSizes)
{
    const TBytes good = DescrBlock({{'C', 1, 1, 135, 0, 1, 2}, {'C', 1, 1, 135, 1, 1, 4}});
    struct Case
    {
        const char* name;
        TBytes bytes;
        bool ok;
    };
    TBytes huge = good;
    huge[0] = huge[1] = huge[2] = huge[3] = 0xFF; // 131070 descriptors announced
    TBytes oddSize = good;
    // This byte sits past the 4 count bytes in the first descriptor; the case name says it becomes
    // a value size of 3.
    oddSize[4 + 10] = 3;
    // Dropping the final byte is the case named "unused bytes cut".
    TBytes noTail(good.begin(), good.end() - 1);
    const Case cases[] = {
        {"good", good, true},
        {"counts beyond the bytes", huge, false},
        {"value size 3", oddSize, false},
        {"unused bytes cut", noTail, false},
        {"only the counts", TBytes{0, 0, 0, 0}, false},
        {"empty", TBytes{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pBuf = Buf(c.bytes);
        const THttpRecvBuf& buf = *pBuf;
        TKwxDescrList list;
        unsigned pos = 0;
        EXPECT_EQ(list.Parse(buf, &pos), c.ok);
        EXPECT_EQ(pos, c.ok ? buf.m_Size : 0u);
    }
    // A cursor beyond the end.
    const auto pBuf = Buf(good);
    const THttpRecvBuf& buf = *pBuf;
    TKwxDescrList list;
    // A start cursor 5 bytes past the end fails even for a good block.
    unsigned pos = buf.m_Size + 5;
    EXPECT_FALSE(list.Parse(buf, &pos));
}

// Channel to value, per device type: kind A analog, D digital, L / H low or high part of a
// two-part value, - ignored.
TEST(KwxInfo, ChannelMapping)
{
    // Each case gives the device type, channel and unit byte, then the expected kind, index, unit
    // and unsigned flag.
    struct Case
    {
        int typ, ch, c;
        char kind;
        int index, unit;
        bool uns;
    };
    // Some samples for type 128: channels 0–15 are analog at index = channel, 16–28 are digital at
    // channel − 16, and from 30 on the values are analog at channel − 14 (30 → 16, 34 → 20).
    // Channels 35/36 are the two parts of index 21. Type 135 maps channels 0–63 to analog and
    // 256–319 to digital at channel − 256, and ignores the rest. A unit byte of 254 gives unit 0
    // in every type shown.
    const Case cases[] = {
        {16, 3, 1, 'A', 3, 9, false}, {16, 7, 1, 'D', 0, 1, false}, {16, 8, 254, 'D', 1, 0, false},
        {16, 4, 1, '-', 0, 0, false}, {16, 9, 1, '-', 0, 0, false},
        {48, 2, 1, 'A', 2, 9, false}, {48, 7, 1, 'D', 0, 1, false}, {48, 8, 1, '-', 0, 0, false},
        {32, 5, 1, 'A', 5, 9, false}, {32, 10, 1, 'D', 3, 1, false}, {32, 6, 1, '-', 0, 0, false},
        {64, 7, 9, 'D', 0, 1, false}, {64, 0, 254, 'A', 0, 0, false},
        {96, 11, 1, 'D', 4, 1, false}, {96, 12, 1, '-', 0, 0, false},
        {80, 1, 1, 'A', 1, 9, false}, {80, 2, 1, 'A', 2, 27, false}, {80, 3, 1, 'A', 3, 32, false},
        {80, 4, 1, 'A', 4, 34, false}, {80, 5, 1, '-', 0, 0, false},
        {112, 8, 2, 'A', 8, 12, false}, {112, 9, 1, 'D', 0, 1, false}, {112, 10, 1, 'A', 9, 3, false},
        {112, 11, 1, 'A', 10, 21, false}, {112, 12, 1, 'A', 11, 33, false}, {112, 13, 1, 'L', 12, 35, false},
        {112, 14, 1, 'H', 12, 35, false}, {112, 15, 1, '-', 0, 0, false},
        {128, 15, 15, 'A', 15, 45, true}, {128, 0, 17, 'A', 0, 47, true}, {128, 1, 1, 'A', 1, 9, false},
        {128, 16, 1, 'D', 0, 1, false}, {128, 28, 1, 'D', 12, 1, false}, {128, 29, 1, '-', 0, 0, false},
        {128, 30, 1, 'A', 16, 3, false}, {128, 30, 254, 'A', 16, 0, false}, {128, 33, 1, 'A', 19, 3, false},
        {128, 34, 1, 'A', 20, 32, false}, {128, 35, 1, 'L', 21, 35, false}, {128, 35, 254, 'L', 21, 0, false},
        {128, 36, 1, 'H', 21, 35, false}, {128, 37, 1, 'A', 22, 32, false}, {128, 39, 1, 'H', 23, 35, false},
        {128, 40, 1, '-', 0, 0, false},
        {132, 0, 1, 'A', 0, 9, false}, {132, 2, 3, 'A', 2, 27, false}, {132, 3, 1, 'A', 9, 32, false},
        {132, 4, 1, 'L', 10, 35, false}, {132, 5, 1, 'H', 10, 35, false}, {132, 6, 1, 'A', 3, 9, false},
        {132, 9, 1, 'A', 11, 32, false}, {132, 17, 1, 'H', 14, 35, false}, {132, 18, 1, '-', 0, 0, false},
        {133, 11, 1, 'A', 11, 9, false}, {133, 12, 1, '-', 0, 0, false}, {133, 16, 1, 'D', 0, 1, false},
        {133, 31, 1, 'D', 15, 1, false}, {133, 34, 1, 'A', 12, 32, false}, {133, 35, 1, 'L', 13, 35, false},
        {133, 42, 1, 'H', 17, 35, false}, {133, 43, 1, '-', 0, 0, false},
        {144, 14, 1, 'A', 14, 9, false}, {144, 15, 1, 'D', 0, 1, false}, {144, 17, 1, 'D', 2, 1, false},
        {144, 18, 1, 'A', 15, 3, false}, {144, 19, 1, 'A', 16, 21, false}, {144, 20, 1, 'A', 17, 21, false},
        {144, 21, 1, 'A', 18, 33, false}, {144, 22, 1, 'L', 19, 35, false}, {144, 29, 1, 'H', 23, 35, false},
        {144, 30, 1, '-', 0, 0, false},
        {135, 63, 21, 'A', 63, 54, false}, {135, 0, 44, 'A', 0, 2, false}, {135, 1, 255, 'A', 1, 4, false},
        {135, 64, 1, '-', 0, 0, false}, {135, 255, 1, '-', 0, 0, false}, {135, 256, 44, 'D', 0, 2, false},
        {135, 257, 78, 'D', 1, 66, false}, {135, 258, 254, 'D', 2, 0, false}, {135, 319, 9, 'D', 63, 1, false},
        {135, 320, 1, '-', 0, 0, false}, {146, 5, 78, 'A', 5, 66, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.typ << " channel " << c.ch << " unit byte " << c.c);
        TKwxDevDescr dev;
        dev.DevTyp = c.typ;
        // The fourth argument is the position in the record; each surviving value must report 6.
        dev.AddValue(c.ch, c.c, 2, 6, "n");
        // Each descriptor must land in at most one of the three lists, or be dropped.
        const size_t total = dev.Analog.size() + dev.Digital.size() + dev.Energie.size();
        if (c.kind == '-') {
            EXPECT_EQ(total, 0u);
            continue;
        }
        ASSERT_EQ(total, 1u);
        if (c.kind == 'A' || c.kind == 'D') {
            const TKwxValDescr& v = c.kind == 'A' ? dev.Analog.at(0) : dev.Digital.at(0);
            EXPECT_EQ(v.Index, c.index);
            EXPECT_EQ(v.Einheit, c.unit);
            EXPECT_EQ(v.bUnsigned, c.uns);
            EXPECT_EQ(v.Pos, 6);
        } else {
            const TKwxEnergyDescr& e = dev.Energie.at(0);
            EXPECT_EQ(e.Index, c.index);
            EXPECT_EQ(e.Einheit, c.unit);
            // A two-part entry created from one channel gets only that part's position. The other
            // part stays -1.
            EXPECT_EQ(c.kind == 'L' ? e.PosLow : e.PosHigh, 6);
            EXPECT_EQ(c.kind == 'L' ? e.PosHigh : e.PosLow, -1);
        }
    }
}

TEST(KwxInfo, UnitMaps)
{
    // The G map, on the sampled codes: 254 maps to 0, 255 maps to 1, and unlisted codes such as 0,
    // 6, 24 and 78 map to 4.
    const int g[][2] = {{1, 9}, {2, 12}, {13, 22}, {20, 37}, {21, 4}, {22, 26}, {23, 17}, {43, 1}, {44, 1},
                        {46, 10}, {255, 1}, {254, 0}, {0, 4}, {6, 4}, {24, 4}, {78, 4}};
    for (const auto& p : g)
        EXPECT_EQ(KwxEinheitG(p[0]), p[1]) << "G(" << p[0] << ")";
    // The T map differs from G. Here 255 maps to 4 like the other unlisted codes, and 254 still
    // maps to 0.
    const int t[][2] = {{1, 9}, {21, 54}, {24, 6}, {26, 58}, {35, 28}, {43, 1}, {44, 2}, {45, 11}, {53, 7},
                        {63, 23}, {67, 15}, {69, 55}, {78, 66}, {254, 0}, {255, 4}, {0, 4}, {25, 4},
                        {29, 4}, {34, 4}, {47, 4}, {64, 4}, {68, 4}, {79, 4}, {253, 4}};
    for (const auto& p : t)
        EXPECT_EQ(KwxEinheitT(p[0]), p[1]) << "T(" << p[0] << ")";
}

TEST(KwxInfo, ValuesAndTwoPartValues)
{
    // The values are little-endian and signed unless the flag says otherwise. At offset 0 with
    // size 2, 0xFFFE gives -2 or 65534. At offset 3 with size 4, the bytes 01 00 00 80 give
    // 0x80000001. Size 0 gives 0, and size 3 raises an assertion.
    const TBytes v = {0xFE, 0xFF, 0x80, 0x01, 0x00, 0x00, 0x80};
    EXPECT_EQ(ReadMwValue(v.data(), 0, 0, false), 0);
    EXPECT_EQ(ReadMwValue(v.data(), 0, 1, false), -2);
    EXPECT_EQ(ReadMwValue(v.data(), 0, 1, true), 254);
    EXPECT_EQ(ReadMwValue(v.data(), 0, 2, false), -2);
    EXPECT_EQ(ReadMwValue(v.data(), 0, 2, true), 65534);
    EXPECT_EQ(ReadMwValue(v.data(), 2, 1, false), -128);
    EXPECT_EQ(ReadMwValue(v.data(), 3, 4, false), static_cast<int>(0x80000001u));
    EXPECT_WX_ASSERT(EXPECT_EQ(ReadMwValue(v.data(), 0, 3, false), 0));

    // A default energy descriptor yields 0. The high part counts 10000 per unit, so low 1234 and
    // high 56 give 56 × 10000 + 1234 = 561234.
    TKwxEnergyDescr e;
    EXPECT_EQ(e.GetValue(v.data()), 0);
    TBytes parts;
    PutLe(parts, 1234, 2);
    PutLe(parts, 56, 2);
    e.PosLow = 0;
    e.SizeLow = 2;
    EXPECT_EQ(e.GetValue(parts.data()), 1234);
    e.PosHigh = 2;
    e.SizeHigh = 2;
    EXPECT_EQ(e.GetValue(parts.data()), 561234);
    TBytes big;
    PutLe(big, 0x7FFFFFFF, 4);
    // The descriptor is reset so that the low part from before no longer counts. A high part of
    // 0x7FFFFFFF exceeds the int range when scaled and comes out as INT_MAX.
    e = TKwxEnergyDescr();
    e.PosHigh = 0;
    e.SizeHigh = 4;
    EXPECT_EQ(e.GetValue(big.data()), INT_MAX);
}

TEST(KwxInfo, Names)
{
    TDescr d;
    // The name field starts at byte 18 of a descriptor and holds UTF-16. The decoder turns it into
    // UTF-8, and a lone surrogate becomes the replacement character.
    d.name = u"A\u00e4\U0001F600\xD800z"; // umlaut, a pair, a lone surrogate
    TBytes b = Descr(d);
    EXPECT_EQ(KwxDecodeName(b.data() + 18), wxString::FromUTF8("A\xC3\xA4\xF0\x9F\x98\x80\xEF\xBF\xBDz"));
    // With no terminating zero, the decoder stops after 31 characters.
    d.name = std::u16string(40, u'x'); // no zero within the field: 31 characters
    b = Descr(d);
    EXPECT_EQ(KwxDecodeName(b.data() + 18), wxString(31, 'x'));
    d.name = std::u16string(30, u'y') + u"\xD83D"; // a pair cut by the field's end
    b = Descr(d);
    EXPECT_EQ(KwxDecodeName(b.data() + 18), wxString(30, 'y') + wxString::FromUTF8("\xEF\xBF\xBD"));
}

// Detection over HTTP compares the info file's first line exactly and is case-sensitive: "KWX"
// works even without a line end, while "KWXX", "kwx", a trailing space or a leading control byte
// give -1. Detection still reports success in those cases.
TEST(KwxInfo, DetectionOverHttpSendsNothing)
{
    struct Case
    {
        std::string info;
        int type;
    };
    const Case cases[] = {
        {"KWX\r\n1 2 200\r\n", LOGGER_KWX}, {"SDq5\n", LOGGER_SDCARD}, {"KWX", LOGGER_KWX},
        {"KWXX\r\n", -1},                    {"kwx\r\n", -1},            {"", -1},
        {"\x01KWX\r\n", -1},                 {"SDq5 \r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        auto port = OpenPort(Str(c.info));
        int type = 0;
        EXPECT_TRUE(CLogger::DetectLoggerType(port.get(), &type)); // Write would assert
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(port->m_Requests.size(), 1u); // only the Open
    }
}

TEST(KwxInfo, FactoryAndCompatibility)
{
    for (int type : {LOGGER_KWX, LOGGER_SDCARD}) {
        // The factory builds a CLgrKWX for both the KWX and SD-card types.
        std::unique_ptr<CLogger> lgr(CLogger::Create(type));
        EXPECT_NE(dynamic_cast<CLgrKWX*>(lgr.get()), nullptr) << type;
    }
    // The compatibility relation holds only in the order KWX, SD card.
    EXPECT_TRUE(CLogger::IsLoggerTypeCompatible(LOGGER_KWX, LOGGER_SDCARD));
    EXPECT_FALSE(CLogger::IsLoggerTypeCompatible(LOGGER_SDCARD, LOGGER_KWX));
}

// Without an HTTP connection nothing is read; the operations of the other loggers are refused.
TEST(KwxInfo, OtherConnectionsAndRefusedOperations)
{
    // A scripted serial interface that answers nothing and a null interface are both refused
    // before any byte is sent. ReadoutLoggedFile then returns 2 instead of false.
    CLgrKWX lgr;
    CScriptedItf serial([](const TBytes&) { return TBytes(); });
    int a = 0, b = 0;
    TLgrHeader header;
    wxArrayString names(true);
    wxArrayInt sizes;
    TLoggedData data;
    int size = 100;
    for (CInterface* itf : {static_cast<CInterface*>(&serial), static_cast<CInterface*>(nullptr)}) {
        EXPECT_FALSE(lgr.ReadVersions(itf, &a, &b));
        EXPECT_FALSE(lgr.GetMode(itf, &a));
        EXPECT_FALSE(lgr.GetAbspKrit(itf, &a, &b));
        EXPECT_FALSE(lgr.ReadHeader(itf, &header));
        EXPECT_FALSE(lgr.GetLoggedFilesList(itf, &names, &sizes, nullptr));
        EXPECT_EQ(lgr.ReadoutLoggedFile(itf, &data, "/LOG/2024/x", &size, 0, 0, nullptr, nullptr), 2);
        EXPECT_FALSE(lgr.DeleteLoggedData(itf));
    }
    EXPECT_TRUE(serial.Requests().empty());

    // Over HTTP, the setters and the CAN table calls return false and the live-value reads return
    // 1. ReadoutLoggedData raises an assertion and returns 2. None of them sends a request after
    // the Open.
    auto port = OpenPort(InfoFile(DescrBlock({})));
    TCanDevTable table;
    TByteArray values;
    EXPECT_FALSE(lgr.SetMode(port.get(), 1));
    EXPECT_FALSE(lgr.SetAbspKrit(port.get(), 1, 60));
    EXPECT_FALSE(lgr.GetCanDevTable(port.get(), &table));
    EXPECT_FALSE(lgr.SetCanDevTable(port.get(), &table));
    EXPECT_EQ(lgr.ReadMwDL1(port.get(), &values, nullptr, &a), 1);
    EXPECT_EQ(lgr.ReadMwDL2(port.get(), &values, nullptr, &values, nullptr, &a), 1);
    EXPECT_EQ(lgr.ReadMwCanFrame(port.get(), 0, &values, nullptr, &a), 1);
    EXPECT_TRUE(lgr.HasDevLogQuelle());
    EXPECT_TRUE(lgr.HasLoggedFiles());
    EXPECT_TRUE(lgr.HasAbsTimeStamps());
    EXPECT_EQ(lgr.GetTimeStampUnitMs(), 10000);
    EXPECT_WX_ASSERT(EXPECT_EQ(lgr.ReadoutLoggedData(port.get(), &data, &a, nullptr, nullptr, nullptr), 2));
    EXPECT_EQ(port->m_Requests.size(), 1u);
}

} // namespace
