// The simulated logger's protocol engine and ring memory, fed bytes directly (no transport).

#include "peers/RawClient.h"
#include "peers/SimLoggerCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Tests the simulated logger's protocol engine and its ring memory by handing request bytes
// straight to SimLoggerCore::Feed and comparing the answer bytes, with no transport in between.
// The memory tests pin the address mapping, slot sizes and record layouts that the core's header
// and block answers build on. The core tests then cover the type probe, mode changes, malformed
// input and acknowledgements, headers, settings, Ethernet commands, current values, faults, block
// reads across the ring's end, the clock-following counter and the command hook. Each test builds
// its own cores, so call numbers and fault rules start from one.
TBytes Feed(SimLoggerCore& core, const TBytes& in, bool* drop = nullptr)
{
    TBytes out;
    // Feed reports true when a disconnect fault wants the connection dropped; the helper passes
    // that on only when the caller asked for it.
    const bool d = core.Feed(in.data(), in.size(), out);
    if (drop)
        *drop = d;
    return out;
}

} // namespace

TEST(SimLoggerMemory, AddressesMapToLinearAndBack)
{
    struct TCase
    {
        uint32_t address;
        uint32_t linear;
        bool canonical; // the address is the one the linear address maps back to
    };
    // The cases show bit 8 of an address is not used: each 0x200 of address space holds 0x100
    // linear bytes, so 0x023456 gives (0x023456 >> 9) << 8 | 0x56 = 0x11A56. Addresses with bit 8
    // set, like 0x000100 or 0x07FFFF, still map, but Address never returns them; 0xFFFEFF shows
    // the top bits fall away too.
    const TCase cases[] = {
        {0x000000, 0x00000, true}, {0x0000FF, 0x000FF, true},  {0x000200, 0x00100, true},
        {0x0002FF, 0x001FF, true}, {0x0FFEFF, 0x7FFFF, true},  {0x023456, 0x11A56, true},
        {0x07FFFF, 0x3FFFF, false}, {0x000100, 0x00000, false}, {0xFFFEFF, 0x7FFFF, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SimLoggerMemory::Lin(c.address), c.linear) << std::hex << c.address;
        if (c.canonical) {
            EXPECT_EQ(SimLoggerMemory::Address(c.linear), c.address) << std::hex << c.linear;
        }
    }
}

TEST(SimLoggerMemory, SlotSizeFollowsLargestFrameAndDeviceCount)
{
    struct TCase
    {
        std::vector<int> frames;
        int slot;
    };
    // The largest frame plus three counter bytes, rounded up to a power of two, times the device
    // count: 20 + 3 = 23 rounds to 32, and three devices make 96. A 126-byte frame would need 129
    // bytes and throws.
    const TCase cases[] = {
        {{5}, 8}, {{6}, 16}, {{13}, 16}, {{29}, 32}, {{61, 59}, 128}, {{125}, 128}, {{20, 20, 20}, 96},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SimLoggerMemory::SlotSizeFor(c.frames), c.slot) << c.frames[0];
    EXPECT_THROW(SimLoggerMemory::SlotSizeFor({126}), std::invalid_argument);
}

TEST(SimLoggerMemory, RingWrapsAndMovesTheStart)
{
    SimLoggerMemory mem;
    mem.Configure({13}, ESimLayout::DataLine1);
    // 13-byte frames take 16-byte slots, so the linear range up to 0x7FFFF holds 32768 records.
    ASSERT_EQ(mem.SlotCount(), 32768);
    EXPECT_EQ(mem.Start(), SimLoggerMemory::EMPTY);

    std::vector<std::vector<uint8_t>> frames = {std::vector<uint8_t>(13, 0x11)};
    mem.Append(frames, 0);
    EXPECT_EQ(mem.Start(), 0u);
    EXPECT_EQ(mem.End(), 0u);
    for (uint32_t k = 1; k < 32768; ++k)
        mem.Append(frames, k);
    // Full but not yet wrapped: the end is the last slot, the start still 0.
    EXPECT_EQ(mem.Start(), 0u);
    EXPECT_EQ(mem.End(), SimLoggerMemory::Address(0x7FFF0));
    // The 32769th record overwrites slot 0, so the oldest record left is in slot 1, at linear 16,
    // with counter 1.
    mem.Append(frames, 32768);
    EXPECT_EQ(mem.End(), 0u);
    EXPECT_EQ(mem.Start(), SimLoggerMemory::Address(16));
    EXPECT_EQ(Get24(mem.Record(0), 13), 32768u);
    EXPECT_EQ(Get24(mem.Record(16), 13), 1u);
}

TEST(SimLoggerMemory, RecordLayoutPerMode)
{
    SimLoggerMemory mem;
    // Two data-line devices lay out frame one, the three counter bytes, then frame two: 61 + 3 +
    // 59 = 123 bytes in a 128-byte slot, the counter at 61 and the second frame at 64 to 122.
    mem.Configure({61, 59}, ESimLayout::DataLine2);
    EXPECT_EQ(mem.SlotSize(), 128);
    EXPECT_EQ(mem.RecordBytes(), 123);
    mem.Append({std::vector<uint8_t>(61, 0xA1), std::vector<uint8_t>(59, 0xB2)}, 0x010203);
    TBytes rec = mem.Record(0);
    EXPECT_EQ(rec[60], 0xA1);
    EXPECT_EQ(Get24(rec, 61), 0x010203u);
    EXPECT_EQ(rec[64], 0xB2);
    EXPECT_EQ(rec[122], 0xB2);

    // CAN records put the counter first, lowest byte first, then the frames back to back: 3 + 4 +
    // 2 = 9 bytes.
    mem.Configure({4, 2}, ESimLayout::Can);
    mem.Append({TBytes{1, 2, 3, 4}, TBytes{5, 6}}, 0x0A0B0C);
    EXPECT_EQ(mem.Record(0), (TBytes{0x0C, 0x0B, 0x0A, 1, 2, 3, 4, 5, 6}));
}

TEST(SimLoggerCore, TypeProbeByKindAndMode)
{
    struct TCase
    {
        ESimLoggerKind kind;
        std::string letters;
        bool boot;
        uint8_t probe;
        uint8_t mode;
    };
    const TCase cases[] = {
        {ESimLoggerKind::Serial, "M", false, 0xA8, 0xA8},
        {ESimLoggerKind::Serial, "MN", false, 0xD1, 0xD1},
        {ESimLoggerKind::Serial, "M", true, 0xA2, 0xA2},
        {ESimLoggerKind::Ethernet, "M", false, 0xA3, 0xA8},
    };
    for (const TCase& c : cases) {
        SimLoggerCore core(c.kind);
        core.SetDataLine(c.letters, std::vector<int>(c.letters.size(), 13));
        core.SetBootLoader(c.boot);
        // The request's last byte is the 8-bit sum of the seven before it (0x20 + 0x10 + 0x18 =
        // 0x48); the answer's sum covers the bytes after its 0x10 0x18 prefix, probe + 0x01.
        EXPECT_EQ(Feed(core, {0x20, 0x10, 0x18, 0, 0, 0, 0, 0x48}),
                  (TBytes{0x10, 0x18, c.probe, 0x01, static_cast<uint8_t>(c.probe + 1)}))
            << c.letters << c.boot;
        // 0x81 is the mode query; the Ethernet logger's probe answers 0xA3 while its mode stays
        // 0xA8.
        EXPECT_EQ(Feed(core, {0x81}), TBytes{c.mode}) << c.letters << c.boot;
    }
}

TEST(SimLoggerCore, BootLoaderTakesTheModeOnlyWhenToldTo)
{
    for (bool takes : {false, true}) {
        SimLoggerCore core(ESimLoggerKind::Ethernet);
        core.SetCan("vx", {10, 10}, {{3, 1}, {4, 2}});
        core.AppendPatternRecords(2, 100, 1);
        core.SetBootLoader(true);
        core.SetBootLoaderTakesMode(takes);
        // 0x22 0x8C asks for CAN mode; a boot loader not told to take it stays silent and keeps
        // both its transfer mode and the two records.
        EXPECT_EQ(Feed(core, {0x22, 0x8C}), takes ? TBytes{0x8C} : TBytes{}) << takes;
        EXPECT_EQ(core.IsBootLoader(), !takes);
        EXPECT_EQ(Feed(core, {0x81}), TBytes{takes ? SIM_MODE_CAN : SIM_MODE_BOOT});
        // Leaving the transfer mode loses what the boot loader held.
        EXPECT_EQ(core.GetEndAddress() == SimLoggerMemory::EMPTY, takes) << takes;
    }
}

TEST(SimLoggerCore, MalformedRequestsGoUnansweredAndAcksAreSkipped)
{
    SimLoggerCore core;
    core.SetVersions(123, 0x21);
    // The sum should be 0x48, so 0x49 is dropped as malformed and no call of 0x18 is counted; the
    // 0xAC request likewise misses its sum by one.
    EXPECT_TRUE(Feed(core, {0x20, 0x10, 0x18, 0, 0, 0, 0, 0x49}).empty());
    EXPECT_TRUE(Feed(core, {0xAC, 0, 0, 0, 1, 0xAE}).empty());
    EXPECT_EQ(core.GetStats().malformed, 2);
    EXPECT_EQ(core.Calls(0x18), 0);

    // A request in single bytes, with acknowledgements and noise around it, gets one answer.
    TBytes out;
    // Fed one byte at a time, the two "!C" pairs (0x21 0x43) count as acknowledgements, the lone
    // 0x00 is skipped, and the framed 0x29 request with sum 0x59 is answered once, second version
    // byte before the first.
    for (uint8_t b : TBytes{0x21, 0x43, 0x00, 0x20, 0x10, 0x29, 0, 0, 0, 0, 0x59, 0x21, 0x43})
        core.Feed(&b, 1, out);
    EXPECT_EQ(out, (TBytes{0x10, 0x29, 0x21, 123, static_cast<uint8_t>(0x21 + 123)}));
    EXPECT_EQ(core.GetStats().acks, 2);
    EXPECT_EQ(core.Calls(0x29), 1);
}

TEST(SimLoggerCore, HeaderLengthsAndFieldsPerMode)
{
    struct TCase
    {
        bool can;
        std::string letters;
        std::vector<int> frames;
        uint8_t mode;
        size_t length;
    };
    // A header is 0x0F, mode, three counter bytes, a count byte in CAN only, one byte per letter,
    // three start and three end address bytes, and the sum: 13 for one letter, 14 for two, 16 for
    // CAN with three.
    const TCase cases[] = {
        {false, "M", {13}, 0xA8, 13},
        {false, "MN", {61, 59}, 0xD1, 14},
        {true, "JNH", {20, 20, 20}, 0xDC, 16},
    };
    for (const TCase& c : cases) {
        SimLoggerCore core;
        if (c.can)
            core.SetCan(c.letters, c.frames, {{1, 1}, {1, 2}, {2, 1}});
        else
            core.SetDataLine(c.letters, c.frames);
        core.SetStepCounter(0x123456);
        core.AppendPatternRecords(3, 100, 1);
        const TBytes h = Feed(core, {0xAA});
        ASSERT_EQ(h.size(), c.length) << c.letters;
        EXPECT_EQ(h[0], 0x0F);
        EXPECT_EQ(h[1], c.mode);
        EXPECT_EQ(Get24(h, 2), 0x123456u);
        const size_t at = c.can ? 6 : 5;
        if (c.can) {
            EXPECT_EQ(h[5], c.letters.size());
        }
        EXPECT_EQ(std::string(h.begin() + static_cast<long>(at), h.begin() + static_cast<long>(at + c.letters.size())),
                  c.letters);
        EXPECT_EQ(Get24(h, at + c.letters.size()), 0u);
        // Three records on an empty ring fill slots 0 to 2, so the end address names the third
        // slot, not the byte past it.
        EXPECT_EQ(Get24(h, at + c.letters.size() + 3),
                  SimLoggerMemory::Address(2u * static_cast<uint32_t>(core.RecordSlotSize())));
        EXPECT_EQ(h.back(), Sum8(h, 0, h.size() - 1));
    }
}

TEST(SimLoggerCore, SettingsCommandsEchoAndStore)
{
    SimLoggerCore core;
    // 0x96 stores the criterion byte and echoes it; 0x95 reads it back with the sum of command and
    // value, 0x95 + 0x83 = 0x118 cut to 0x18.
    EXPECT_EQ(Feed(core, {0x96, 0x83}), TBytes{0x83});
    EXPECT_EQ(core.GetAbspKritByte(), 0x83);
    EXPECT_EQ(Feed(core, {0x95}), (TBytes{0x95, 0x83, 0x18}));

    EXPECT_EQ(Feed(core, {0x22, 0x8C}), TBytes{0x8C});
    EXPECT_EQ(Feed(core, {0x81}), TBytes{0xDC});
    EXPECT_EQ(Feed(core, {0x22, 0x80}), TBytes{0x80});
    EXPECT_EQ(Feed(core, {0x81}), TBytes{0xA8});

    // The table's checksum covers the command byte; slots above the count travel as zeros.
    TBytes set = {0x98, 2, 1, 5, 2, 6};
    // The write is 18 bytes, command, count and eight node/frame pairs, before its sum; the 0x97
    // answer leaves out the command byte, so its sum covers only 17 bytes.
    set.resize(18, 0);
    set.push_back(Sum8(set));
    EXPECT_EQ(Feed(core, set), TBytes{0x98});
    TBytes want = {2, 1, 5, 2, 6};
    want.resize(17, 0);
    want.push_back(Sum8(want));
    EXPECT_EQ(Feed(core, {0x97}), want);
    // A wrong sum with count 7 gets no answer and leaves the stored count at 2.
    set[18] = static_cast<uint8_t>(set[18] + 1);
    set[1] = 7;
    EXPECT_TRUE(Feed(core, set).empty());
    EXPECT_EQ(core.GetCanDevCount(), 2);

    core.AppendPatternRecords(5, 0, 1);
    // 0xAF empties the memory, so both addresses read 0xFFFFFF; the earlier 0x22 0x80 left one
    // data-line letter, putting them at offsets 6 and 9 of a 13-byte header.
    EXPECT_EQ(Feed(core, {0xAF}), TBytes{0xAF});
    const TBytes h = Feed(core, {0xAA});
    ASSERT_EQ(h.size(), 13u);
    EXPECT_EQ(Get24(h, 6), 0xFFFFFFu);
    EXPECT_EQ(Get24(h, 9), 0xFFFFFFu);
    EXPECT_EQ(Feed(core, {0xAD}), TBytes{0xAD});
}

TEST(SimLoggerCore, EthernetNetworkBlockAndCanNode)
{
    SimLoggerCore core(ESimLoggerKind::Ethernet);
    const std::array<uint8_t, 17> block = {4, 3, 2, 1, 8, 7, 6, 5, 12, 11, 10, 9, 42, 0x58, 0x1B, 0x90, 0x1F};
    core.SetNetBlock(block);
    // Two leading bytes, the 17 block bytes in wire order, then their 8-bit sum.
    const TBytes got = Feed(core, FramedRequest(0x33));
    ASSERT_EQ(got.size(), 20u);
    EXPECT_EQ(TBytes(got.begin() + 2, got.begin() + 19), TBytes(block.begin(), block.end()));
    EXPECT_EQ(got[19], Sum8(got, 2, 17));

    // The framed 0x34 only acknowledges; the next 18 bytes are taken as the new block and its sum
    // and acknowledged again once stored.
    EXPECT_EQ(Feed(core, FramedRequest(0x34)), (TBytes{'!', 'C'}));
    TBytes next(17, 0x33);
    next.push_back(Sum8(next));
    EXPECT_EQ(Feed(core, next), (TBytes{'!', 'C'}));
    EXPECT_EQ(core.GetNetBlock()[0], 0x33);

    // The framed 0x32 carrying 9 sets the CAN node, and 0x31 reports it in the same seven-byte
    // form.
    EXPECT_EQ(Feed(core, FramedRequest(0x32, 9)), (TBytes{0x10, 0x32, 9, 0, 0, 0, 9}));
    EXPECT_EQ(Feed(core, FramedRequest(0x31)), (TBytes{0x10, 0x31, 9, 0, 0, 0, 9}));

    SimLoggerCore serial(ESimLoggerKind::Serial);
    // The network commands belong to the Ethernet logger; the serial one leaves them unanswered.
    EXPECT_TRUE(Feed(serial, FramedRequest(0x33)).empty());
}

TEST(SimLoggerCore, CurrentValuesPerModeAndNotReady)
{
    SimLoggerCore one;
    one.SetDataLine("M", {13});
    one.SetCurrentValues(0, {1, 2, 3});
    // The type byte 0x40 comes from letter M; the sum covers type and values, 0x40 + 1 + 2 + 3 =
    // 0x46.
    EXPECT_EQ(Feed(one, {0xAB}), (TBytes{0x40, 1, 2, 3, 0x46}));
    // Busy on call 2 turns the data-line answer into the single not-ready byte 0xAB.
    one.AddFault({0xAB, ESimFault::Busy, 2, 1, 0});
    EXPECT_EQ(Feed(one, {0xAB}), TBytes{0xAB});

    SimLoggerCore two;
    two.SetDataLine("MN", {13, 13});
    two.SetCurrentValues(0, {1});
    two.SetCurrentValues(1, {2, 3}, 0x41);
    // Each device sends a type byte and its values; the second overrides its type with 0x41, and
    // one sum closes all: 0x40 + 1 + 0x41 + 5 = 0x87.
    EXPECT_EQ(Feed(two, {0xAB}), (TBytes{0x40, 1, 0x41, 2, 3, 0x87}));

    SimLoggerCore can;
    can.SetCan("JN", {8, 8}, {{1, 1}, {1, 2}});
    can.SetCanFrameValues(1, 0x10, {9, 9});
    EXPECT_EQ(Feed(can, {0xAB, 0x01}), (TBytes{0x10, 9, 9, 0x22}));
    // Frame 2 has no values and gets nothing, yet it still counts as call 2, so the Busy rule on
    // call 3 hits the next request: 0xBA, 7 seconds, sum 0xC1.
    EXPECT_TRUE(Feed(can, {0xAB, 0x02}).empty());
    can.AddFault({0xAB, ESimFault::Busy, 3, 1, 7});
    EXPECT_EQ(Feed(can, {0xAB, 0x01}), (TBytes{0xBA, 7, 0xC1}));
}

TEST(SimLoggerCore, FaultsHitOnlyTheCallsTheyName)
{
    struct TCase
    {
        ESimFault kind;
        int param;
        TBytes second;
        bool drop;
    };
    // Each rule hits call 2 only: BadSum adds one to the sum byte, Truncate with 1 drops the last
    // byte, Disconnect sends the first of the three bytes and asks for the drop.
    const TCase cases[] = {
        {ESimFault::Silent, 0, {}, false},
        {ESimFault::BadSum, 0, {0x95, 0x83, 0x19}, false},
        {ESimFault::Truncate, 1, {0x95, 0x83}, false},
        {ESimFault::Disconnect, 0, {0x95}, true},
    };
    const TBytes good = {0x95, 0x83, 0x18};
    for (const TCase& c : cases) {
        SimLoggerCore core;
        core.SetAbspKritByte(0x83);
        core.AddFault({0x95, c.kind, 2, 1, c.param});
        bool drop = false;
        EXPECT_EQ(Feed(core, {0x95}, &drop), good);
        EXPECT_FALSE(drop);
        EXPECT_EQ(Feed(core, {0x95}, &drop), c.second) << static_cast<int>(c.kind);
        EXPECT_EQ(drop, c.drop);
        EXPECT_EQ(Feed(core, {0x95}), good) << static_cast<int>(c.kind);
    }

    SimLoggerCore core;
    // Count -1 keeps the rule from call 1 on; each call gives five bytes, and two calls differ.
    core.AddFault({0x95, ESimFault::Garbage, 1, -1, 5});
    const TBytes g1 = Feed(core, {0x95});
    EXPECT_EQ(g1.size(), 5u);
    EXPECT_NE(Feed(core, {0x95}), g1);

    // A silenced delete is not carried out.
    core.AppendPatternRecords(1, 0, 1);
    // Silent skips the command as well as its answer, so the one record stays and the end address
    // is still 0.
    core.AddFault({0xAF, ESimFault::Silent, 1, 1, 0});
    EXPECT_TRUE(Feed(core, {0xAF}).empty());
    EXPECT_EQ(core.GetEndAddress(), 0u);
}

TEST(SimLoggerCore, HeaderNamingMoreDevicesThanItSends)
{
    SimLoggerCore core;
    core.SetCan("JNH", {20, 20, 20}, {{1, 1}, {1, 2}, {2, 1}});
    // Param 2 on call 1 raises the count byte from 3 to 5 while only 16 bytes, with a matching
    // sum, are sent; call 2 is normal again.
    core.AddFault({0xAA, ESimFault::HeaderCountExtra, 1, 1, 2});
    const TBytes h = Feed(core, {0xAA});
    ASSERT_EQ(h.size(), 16u); // 13 + 3 letters, while the count byte promises 5
    EXPECT_EQ(h[5], 5);
    EXPECT_EQ(h.back(), Sum8(h, 0, 15));
    EXPECT_EQ(Feed(core, {0xAA})[5], 3);
}

TEST(SimLoggerCore, BlockReadCrossesTheEndOfAWrappedRing)
{
    SimLoggerCore core;
    core.SetDataLine("M", {13});
    // 32773 records overwrite slots 0 to 4 with counters 32768 to 32772, leaving the oldest,
    // counter 5, at linear 80, so the start lies past the end.
    core.AppendPatternRecords(32768 + 5, 0, 1);
    const uint32_t start = core.GetStartAddress();
    const uint32_t end = core.GetEndAddress();
    EXPECT_GT(start, end);
    EXPECT_EQ(SimLoggerMemory::Lin(start), 5u * 16);

    // Twelve records from slot 32760: eight to the ring's end (counters 32760 to 32767), then four
    // from slot 0 (32768 to 32771), each as a whole 16-byte slot with the counter at 13, and one
    // sum at the end.
    const TBytes ans = Feed(core, BlockRequest(SimLoggerMemory::Address(32760u * 16), 12));
    ASSERT_EQ(ans.size(), 12u * 16 + 1);
    for (uint32_t j = 0; j < 12; ++j) {
        const uint32_t counter = j < 8 ? 32760 + j : 32768 + (j - 8);
        EXPECT_EQ(Get24(ans, j * 16 + 13), counter) << j;
        const TBytes frame(ans.begin() + j * 16, ans.begin() + j * 16 + 13);
        EXPECT_EQ(frame, SimLoggerMemory::PatternFrame(counter, 0, 13)) << j;
    }
    EXPECT_EQ(ans.back(), Sum8(ans, 0, ans.size() - 1));
}

// A counter that follows the clock goes on by whole steps since it was set, no faster; setting
// it again stops it.
TEST(SimLoggerCore, CounterFollowsTheClock)
{
    using TClock = std::chrono::steady_clock;
    SimLoggerCore core;
    const auto from = TClock::now();
    core.FollowClock(0xFFFFFE, 40);
    std::this_thread::sleep_for(std::chrono::milliseconds(130));
    const uint32_t counter = Get24(Feed(core, {0xAA}), 2);
    const auto steps = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - from).count() / 40;
    // 0xFFFFFE + 3 or more steps wraps past 24 bits.
    EXPECT_GE(counter, 1u);
    // The core reads the system clock, not this steady one, so this only checks the counter never
    // runs ahead: 0xFFFFFE + steps, kept to 24 bits, is steps - 2.
    EXPECT_LE(static_cast<int64_t>(counter), steps - 2);
    core.SetStepCounter(7);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(core.GetStepCounter(), 7u);
    EXPECT_THROW(core.FollowClock(1, 0), std::invalid_argument);
}

// The hook hears every well-formed command once it was carried out, with its call number; the
// clear has already emptied the memory then.
TEST(SimLoggerCore, CommandHookAfterEachCommand)
{
    SimLoggerCore core;
    core.AppendPatternRecords(3, 100, 1);
    std::vector<std::pair<uint8_t, int>> heard;
    core.SetCommandHook([&heard](uint8_t cmd, int call) { heard.emplace_back(cmd, call); });
    Feed(core, {0xAA});
    Feed(core, {0xAC, 0x00, 0x00, 0x00, 0x02, 0x01}); // bad sum: not carried out
    // Three one-byte commands in one feed are each carried out and heard in order; call numbers
    // count per command, so the second header request is call 2.
    Feed(core, {0xAD, 0xAA, 0xAF});
    Feed(core, FramedRequest(0x29));
    const std::vector<std::pair<uint8_t, int>> expected = {{0xAA, 1}, {0xAD, 1}, {0xAA, 2}, {0xAF, 1}, {0x29, 1}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(core.GetStartAddress(), SimLoggerMemory::EMPTY);
    core.SetCommandHook(nullptr);
    // With the hook cleared, a further command is heard by nobody.
    Feed(core, {0xAD});
    EXPECT_EQ(heard.size(), expected.size());
}
