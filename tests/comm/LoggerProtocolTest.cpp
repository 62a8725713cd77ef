// The byte protocol of the serial and Ethernet loggers, checked on the wire: what each command
// sends, how answers are checked, how often a command is tried. The logger here is a script;
// the conversations with the simulated loggers are in LoggerPeerTest.cpp.

#include "ScriptedItf.h"

#include "app/ByteArray.h"
#include "comm/LgrReadout.h"
#include "comm/LgrVKordPxHub.h"
#include "device/DevList.h"
#include "device/Device.h"
#include "device/LoggerData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the protocol's waits instead of sleeping.
std::vector<int> g_Sleeps;
// Stands in for the protocol's sleep. Each requested wait is appended in milliseconds, so a test
// can compare the whole sequence: {50} after a rejected probe answer, or nine 1000s after three
// busy answers.
void RecordSleep(int ms) { g_Sleeps.push_back(ms); }

// Every test here runs with the sleep hook installed, so protocol pauses return at once and only
// their lengths are recorded in g_Sleeps.
class LoggerProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the hook goes in, so each test sees only its own waits.
        g_Sleeps.clear();
        CLgrBaseVKordPxHub::SetSleepHook(&RecordSleep);
    }
    // The hook is set through a static of the class, so it is reset here rather than left pointing
    // at RecordSleep for later tests.
    void TearDown() override { CLgrBaseVKordPxHub::SetSleepHook(nullptr); }

    // The logger object most tests call. RequestsOnTheWire builds its own CLgrPxHub for each case
    // instead.
    CLgrVKord m_Lgr;
};

// Answers every request with nothing, like a logger that never replies.
TBytes Silent(const TBytes&) { return {}; }

// Each command's single write is compared byte for byte. Framed commands are 0x20 0x10 cmd p 0 0 0
// sum, where sum is the 8-bit sum of the bytes before it: 0x20+0x10+0x32+5 = 0x67 for "set CAN
// node 5". An interval goes out as 128 + seconds/20, so 60 s gives 0x83 and 2400 s gives 128+120 =
// 248. A temperature goes out as its own value. CAN frame index 0 goes out as 0x01.
TEST_F(LoggerProtocolTest, RequestsOnTheWire)
{
    struct Case
    {
        const char* name;
        std::function<void(CLgrPxHub&, CInterface*)> call;
        TBytes request;
    };
    // Output targets for the calls; their values are not checked here.
    int i1 = 0, i2 = 0;
    TByteArray values;
    std::unique_ptr<CDevice> mk120(CDevice::Create(DEVTYP_MK120));
    const Case cases[] = {
        {"type probe", [&](CLgrPxHub&, CInterface* itf) { CLgrBaseVKordPxHub::ProbeLoggerType(itf, &i1); },
         {0x20, 0x10, 0x18, 0, 0, 0, 0, 0x48}},
        {"versions", [&](CLgrPxHub& l, CInterface* itf) { l.ReadVersions(itf, &i1, &i2); },
         {0x20, 0x10, 0x29, 0, 0, 0, 0, 0x59}},
        {"get CAN node", [&](CLgrPxHub& l, CInterface* itf) { l.GetPxHubCanNode(itf, &i1); },
         {0x20, 0x10, 0x31, 0, 0, 0, 0, 0x61}},
        {"get network", [&](CLgrPxHub& l, CInterface* itf) {
             TPxHubNetCfg cfg;
             l.GetPxHubNetCfg(itf, &cfg);
         },
         {0x20, 0x10, 0x33, 0, 0, 0, 0, 0x63}},
        {"set CAN node 5", [&](CLgrPxHub& l, CInterface* itf) { l.SetPxHubCanNode(itf, 5); },
         {0x20, 0x10, 0x32, 5, 0, 0, 0, 0x67}},
        {"mode", [&](CLgrPxHub& l, CInterface* itf) { l.GetMode(itf, &i1); }, {0x81}},
        {"set mode CAN", [&](CLgrPxHub& l, CInterface* itf) { l.SetMode(itf, 1); }, {0x22, 0x8C}},
        {"set mode data line", [&](CLgrPxHub& l, CInterface* itf) { l.SetMode(itf, 0); }, {0x22, 0x80}},
        {"interval 60 s", [&](CLgrPxHub& l, CInterface* itf) { l.SetAbspKrit(itf, 1, 60); }, {0x96, 0x83}},
        {"interval 2400 s", [&](CLgrPxHub& l, CInterface* itf) { l.SetAbspKrit(itf, 1, 2400); }, {0x96, 248}},
        {"temperature 30", [&](CLgrPxHub& l, CInterface* itf) { l.SetAbspKrit(itf, 2, 30); }, {0x96, 30}},
        {"CAN frame 0", [&](CLgrPxHub& l, CInterface* itf) { l.ReadMwCanFrame(itf, 0, &values, mk120.get(), &i1); },
         {0xAB, 0x01}},
        {"current values", [&](CLgrPxHub& l, CInterface* itf) { l.ReadMwDL1(itf, &values, mk120.get(), &i1); },
         {0xAB}},
        {"delete", [&](CLgrPxHub& l, CInterface* itf) { l.DeleteLoggedData(itf); }, {0xAF}},
        {"header", [&](CLgrPxHub& l, CInterface* itf) {
             TLgrHeader h;
             l.ReadHeader(itf, &h);
         },
         {0xAA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh silent interface and a fresh logger per case, so m_Writes holds only that case's
        // request.
        CScriptedItf itf(&Silent, 1);
        CLgrPxHub lgr;
        c.call(lgr, &itf);
        // ASSERT, so m_Writes[0] below is never read from an empty list.
        ASSERT_EQ(itf.m_Writes.size(), 1u);
        EXPECT_EQ(itf.m_Writes[0], c.request);
    }
}

TEST_F(LoggerProtocolTest, FramedAnswersAreAcknowledgedBeforeTheyAreChecked)
{
    // A wrong checksum still gets its "!C"; the probe and the versions then pause 50 ms.
    CScriptedItf itf([](const TBytes& r) { return r[0] == 0x20 ? TBytes{1, 2, 0xA8, 0x10, 0x00} : TBytes{}; }, 1);
    int type = 0;
    // The answer's bytes 1+2+0xA8+0x10 sum to 0xBB, not its last byte 0. The probe therefore
    // fails, but "!C" has already gone out as the second write.
    EXPECT_FALSE(CLgrBaseVKordPxHub::ProbeLoggerType(&itf, &type));
    ASSERT_EQ(itf.m_Writes.size(), 2u);
    EXPECT_EQ(itf.m_Writes[1], (TBytes{'!', 'C'}));
    // Exactly one 50 ms pause, recorded by the hook instead of slept.
    EXPECT_EQ(g_Sleeps, std::vector<int>{50});

    // A two-byte answer is not acknowledged.
    CScriptedItf two([](const TBytes&) { return TBytes{1, 2}; }, 1);
    // Too short to be a framed answer, so no acknowledgement is written and the request stays the
    // only write.
    EXPECT_FALSE(CLgrBaseVKordPxHub::ProbeLoggerType(&two, &type));
    EXPECT_EQ(two.m_Writes.size(), 1u);
}

// The type comes from the answer's third byte: 0xA2, 0xA8 and 0xD1 map to 168, 0xA3 maps to 163,
// anything else to -1. An answer of unknown type still counts as detected (true with -1); only
// silence makes DetectLoggerType return false.
TEST_F(LoggerProtocolTest, TypeProbeDecidesByTheThirdByte)
{
    const struct
    {
        std::uint8_t byte;
        int type;
    } cases[] = {{0xA2, 168}, {0xA8, 168}, {0xD1, 168}, {0xA3, 163}, {0x55, -1}};
    for (const auto& c : cases) {
        CScriptedItf itf([&](const TBytes& r) {
            // Only the probe request 0x20 is answered, with a frame whose last byte is 0+0+byte+7.
            return r[0] == 0x20 ? TBytes{0, 0, c.byte, 7, static_cast<std::uint8_t>(c.byte + 7)} : TBytes{};
        });
        int type = 0;
        EXPECT_TRUE(CLogger::DetectLoggerType(&itf, &type)) << int(c.byte);
        EXPECT_EQ(type, c.type) << int(c.byte);
    }
    CScriptedItf silent(&Silent);
    int type = 0;
    // Silence fails after three requests and overwrites the starting 0 with -1.
    EXPECT_FALSE(CLogger::DetectLoggerType(&silent, &type));
    EXPECT_EQ(type, -1);
    EXPECT_EQ(silent.Requests().size(), 3u);
}

TEST_F(LoggerProtocolTest, VersionsAndTheirTexts)
{
    CScriptedItf itf([](const TBytes&) { return TBytes{0, 0, 0x25, 123, 0x25 + 123}; });
    int v1 = 0, v2 = 0;
    // v1 comes from the fourth answer byte (123), v2 from the third (0x25).
    ASSERT_TRUE(m_Lgr.ReadVersions(&itf, &v1, &v2));
    EXPECT_EQ(v1, 123);
    EXPECT_EQ(v2, 0x25);
    CLgrPxHub px;
    // The same raw number is shown differently per logger class. 123 reads "12.3" for CLgrVKord
    // and "1.23" for CLgrPxHub. Boot sector 0x25 reads "2.5", and 205 reads "2.05".
    EXPECT_EQ(m_Lgr.GetFirmwareTxt(123), "12.3");
    EXPECT_EQ(px.GetFirmwareTxt(123), "1.23");
    EXPECT_EQ(m_Lgr.GetBootSectorTxt(0x25), "2.5");
    EXPECT_EQ(px.GetBootSectorTxt(205), "2.05");
}

// One value byte carries both criteria. Above 128 it is an interval of (v-128)*20 s: 131 gives 60,
// 129 gives 20. At 128 and below it is criterion 2 with the value as is, so 128 itself reads as
// criterion 2.
TEST_F(LoggerProtocolTest, StorageCriterion)
{
    const struct
    {
        std::uint8_t v;
        int krit, wert;
    } cases[] = {{128, 2, 128}, {131, 1, 60}, {129, 1, 20}, {30, 2, 30}, {0, 2, 0}};
    for (const auto& c : cases) {
        // Answer layout: the echo 0x95, the value, then the sum of the two.
        CScriptedItf itf([&](const TBytes&) { return TBytes{0x95, c.v, static_cast<std::uint8_t>(0x95 + c.v)}; });
        int krit = 0, wert = 0;
        ASSERT_TRUE(m_Lgr.GetAbspKrit(&itf, &krit, &wert));
        EXPECT_EQ(krit, c.krit) << int(c.v);
        EXPECT_EQ(wert, c.wert) << int(c.v);
    }

    // Values the command byte cannot hold would come back as the other criterion: refused.
    const struct
    {
        int krit, wert;
    } refused[] = {{1, 0}, {1, 19}, {1, 2560}, {1, -20}, {2, 129}, {2, -1}};
    // Each pair is turned down before any write. 1/0 and 1/19 give 0 steps, i.e. byte 128, which
    // reads back as criterion 2. 1/2560 gives 128+128 = 256, past a byte. 2/129 would read back as
    // an interval.
    for (const auto& r : refused) {
        // Echoes the value byte, so any write that did happen would be confirmed.
        CScriptedItf itf([](const TBytes& req) { return TBytes{req[1]}; });
        EXPECT_FALSE(m_Lgr.SetAbspKrit(&itf, r.krit, r.wert)) << r.krit << " " << r.wert;
        EXPECT_TRUE(itf.m_Writes.empty());
    }

    CScriptedItf echo([](const TBytes& req) { return TBytes{req[1]}; });
    // Success needs the answer to echo the value byte that was sent, 0x83 for 60 s.
    EXPECT_TRUE(m_Lgr.SetAbspKrit(&echo, 1, 60));
    CScriptedItf wrongEcho([](const TBytes&) { return TBytes{0x84}; });
    // A wrong echo (0x84 for 0x83) is a failed try; it is repeated until three writes have gone
    // out.
    EXPECT_FALSE(m_Lgr.SetAbspKrit(&wrongEcho, 1, 60));
    EXPECT_EQ(wrongEcho.m_Writes.size(), 3u);
    // Criterion 3 is neither kind: it raises a wx assertion and returns false.
    EXPECT_WX_ASSERT(EXPECT_FALSE(m_Lgr.SetAbspKrit(&echo, 3, 60)));
}

// The set request is 0x98, the count, eight node/frame pairs, and a sum. Slots at or past the
// count go out as zeros even when filled, as slot 5 is here. The get answer is the count, the
// eight pairs and a sum, with no command byte. Counts above 8 are refused in both directions.
TEST_F(LoggerProtocolTest, CanDeviceTable)
{
    TCanDevTable table;
    table.AnzDev = 2;
    table.SetNode(0, 1);
    table.SetFrame(0, 1);
    table.SetNode(1, 32);
    table.SetFrame(1, 2);
    table.SetNode(5, 9); // beyond the count: sent as zero
    CScriptedItf itf([](const TBytes&) { return TBytes{0x98}; });
    // The set is answered by the lone echo 0x98.
    ASSERT_TRUE(m_Lgr.SetCanDevTable(&itf, &table));
    TBytes expected{0x98, 2, 1, 1, 32, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    expected = WithSum(expected); // the sum covers the command byte
    EXPECT_EQ(itf.m_Writes.at(0), expected);

    // Reading it back.
    TBytes answer{3, 1, 1, 2, 1, 62, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    answer = WithSum(answer);
    CScriptedItf get([&](const TBytes&) { return answer; });
    TCanDevTable got;
    // Device 2 is read from the third pair, (62, 2).
    ASSERT_TRUE(m_Lgr.GetCanDevTable(&get, &got));
    EXPECT_EQ(got.AnzDev, 3);
    EXPECT_EQ(got.GetNode(2), 62);
    EXPECT_EQ(got.GetFrame(2), 2);

    // A table naming more than eight devices is not believed; neither is a count above 8 sent.
    answer[0] = 9;
    // The sum is recomputed, so the count of 9 is the only thing wrong.
    answer.back() = Sum8(TBytes(answer.begin(), answer.end() - 1));
    CScriptedItf nine([&](const TBytes&) { return answer; });
    EXPECT_FALSE(m_Lgr.GetCanDevTable(&nine, &got));
    table.AnzDev = 9;
    EXPECT_FALSE(m_Lgr.SetCanDevTable(&itf, &table));
    // The count of 9 is refused before writing: the list still holds only the earlier table.
    EXPECT_EQ(itf.m_Writes.size(), 1u);

    // Index 8 is past the eight slots, so it raises a wx assertion and gives 0.
    EXPECT_WX_ASSERT(EXPECT_EQ(got.GetNode(8), 0));
}

// A data-line answer is a device byte, the 13 value bytes and their sum; values[12] is 12*7 = 84.
// Every outcome comes from a single write. The lone byte 0xAB means not ready and yields READMW_OK
// with a wait of 10. A first byte of 0x10 is taken as another device. wait stays -1 whenever the
// call fails.
TEST_F(LoggerProtocolTest, CurrentValuesAreTriedOnce)
{
    std::unique_ptr<CDevice> mk120(CDevice::Create(DEVTYP_MK120)); // 13 value bytes
    TBytes good{0x20};
    for (int i = 0; i < 13; ++i)
        good.push_back(static_cast<std::uint8_t>(i * 7));
    good = WithSum(good);

    struct Case
    {
        const char* name;
        TBytes answer;
        int result;
        int wait; // -1: not written
    };
    TBytes badSum = good;
    // Flipping the sum's low bit keeps the length but breaks the check.
    badSum.back() ^= 1;
    const Case cases[] = {
        {"valid", good, READMW_OK, 0},
        {"not ready", {0xAB}, READMW_OK, 10},
        {"silent", {}, READMW_KEINE_ANTW, -1},
        {"short", TBytes(good.begin(), good.end() - 2), READMW_ZU_KURZ, -1},
        {"checksum", badSum, READMW_PRUEFSUMME, -1},
        {"other device", {0x10, 1, 2}, READMW_FREMD_DEV, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedItf itf([&](const TBytes&) { return c.answer; });
        TByteArray values;
        int wait = -1;
        EXPECT_EQ(m_Lgr.ReadMwDL1(&itf, &values, mk120.get(), &wait), c.result);
        EXPECT_EQ(wait, c.wait);
        EXPECT_EQ(itf.m_Writes.size(), 1u);
        if (c.wait == 0) {
            ASSERT_EQ(values.m_Size, 13);
            EXPECT_EQ(values[12], 84);
        }
    }

    // CAN: "not ready for w seconds" is 0xBA w (0xBA + w); 0xAB means nothing special there.
    const Case can[] = {
        {"valid", good, READMW_OK, 0},
        {"not ready", {0xBA, 25, 0xBA + 25}, READMW_OK, 25},
        {"not ready for no time", {0xBA, 0, 0xBA}, READMW_OK, 1}, // never mistaken for values
        {"not ready, bad sum", {0xBA, 25, 0}, READMW_PRUEFSUMME, -1},
        {"not ready, short", {0xBA, 25}, READMW_ZU_KURZ, -1},
        {"0xAB", {0xAB}, READMW_FREMD_DEV, -1},
    };
    // On CAN, a not-ready frame is checked like any framed answer: too short or a wrong sum fails.
    // A zero wait is reported as 1, since wait 0 marks values read.
    for (const Case& c : can) {
        SCOPED_TRACE(std::string("CAN ") + c.name);
        CScriptedItf itf([&](const TBytes&) { return c.answer; });
        TByteArray values;
        int wait = -1;
        EXPECT_EQ(m_Lgr.ReadMwCanFrame(&itf, 1, &values, mk120.get(), &wait), c.result);
        EXPECT_EQ(wait, c.wait);
        // Frame index 1 is requested as 0x02, the index plus one.
        EXPECT_EQ(itf.m_Writes.at(0), (TBytes{0xAB, 0x02}));
    }
}

// Two data-line devices share one answer: a type byte and its values, the next type byte and its
// values, then one sum over all of it. Each type byte must match its device, in order.
TEST_F(LoggerProtocolTest, CurrentValuesOfTwoDataLineDevices)
{
    std::unique_ptr<CDevice> d1(CDevice::Create(DEVTYP_MK120)); // 13 value bytes
    std::unique_ptr<CDevice> d2(CDevice::Create(DEVTYP_MK110)); // 9 value bytes
    TBytes answer{DEVTYP_MK120};
    for (int i = 0; i < 13; ++i)
        answer.push_back(static_cast<std::uint8_t>(100 + i));
    answer.push_back(DEVTYP_MK110);
    // The second block's length follows that device's own value size, which v2.m_Size must equal.
    for (int i = 0; i < d2->GetLoggerMesswSize(); ++i)
        answer.push_back(static_cast<std::uint8_t>(200 + i));
    answer = WithSum(answer);

    CScriptedItf itf([&](const TBytes&) { return answer; });
    TByteArray v1, v2;
    int wait = -1;
    ASSERT_EQ(m_Lgr.ReadMwDL2(&itf, &v1, d1.get(), &v2, d2.get(), &wait), READMW_OK);
    EXPECT_EQ(wait, 0);
    EXPECT_EQ(v1[0], 100);
    EXPECT_EQ(v2[0], 200);
    EXPECT_EQ(v2.m_Size, d2->GetLoggerMesswSize());

    TBytes swapped = answer;
    // Index 14 is the second type byte (1 + 13 values). Putting DEVTYP_MK120 there marks the
    // answer as coming from another device.
    swapped[14] = DEVTYP_MK120;
    CScriptedItf other([&](const TBytes&) { return swapped; });
    EXPECT_EQ(m_Lgr.ReadMwDL2(&other, &v1, d1.get(), &v2, d2.get(), &wait), READMW_FREMD_DEV);
}

// A header answer: 0x0F, mode, counter, [count], letters, start, end, sum.
TBytes Header(std::uint8_t mode, int counter, const std::string& letters, int start, int end)
{
    // The counter and both addresses take 3 bytes each, low byte first: 0x123456 goes out as 0x56
    // 0x34 0x12.
    TBytes h{0x0F, mode, static_cast<std::uint8_t>(counter), static_cast<std::uint8_t>(counter >> 8),
             static_cast<std::uint8_t>(counter >> 16)};
    // Only mode 0xDC carries a device count ahead of the letters.
    if (mode == 0xDC)
        h.push_back(static_cast<std::uint8_t>(letters.size()));
    h.insert(h.end(), letters.begin(), letters.end());
    for (int a : {start, end}) {
        h.push_back(static_cast<std::uint8_t>(a));
        h.push_back(static_cast<std::uint8_t>(a >> 8));
        h.push_back(static_cast<std::uint8_t>(a >> 16));
    }
    return WithSum(h);
}

// The lengths follow from the layout. 0xA8 with one letter is 1+1+3+1+6+1 = 13. 0xD1 with two
// letters is 14. 0xDC with a count byte and three letters is 16.
TEST_F(LoggerProtocolTest, HeaderLengthsAndLetters)
{
    EXPECT_EQ(Header(0xA8, 0, "N", 0, 0).size(), 13u);
    EXPECT_EQ(Header(0xD1, 0, "vZ", 0, 0).size(), 14u);
    EXPECT_EQ(Header(0xDC, 0, "NNN", 0, 0).size(), 16u);

    CScriptedItf itf([](const TBytes&) { return Header(0xD1, 0x123456, "vQ", 0, 0x100); });
    TLgrHeader h;
    // Mode 0xD1 gives LogMode 0. Letter 'v' maps to device 128, and the unknown 'Q' maps to -1.
    // The first device gets node 1 and source 1.
    ASSERT_TRUE(m_Lgr.ReadHeader(&itf, &h));
    EXPECT_EQ(h.LogMode, 0);
    ASSERT_EQ(h.Devs.size(), 2u);
    EXPECT_EQ(h.Devs[0].DevID, 128);
    EXPECT_EQ(h.Devs[1].DevID, -1); // unknown letter
    EXPECT_EQ(h.Devs[0].Knoten, 1);
    EXPECT_EQ(h.Devs[0].LogQuelle, 1);
}

// The CAN header lists three letters, and the device table read next must give the same count, so
// a table of 2 fails the header. Each device's node and record number come from the table; the
// third pair is (40, 2).
TEST_F(LoggerProtocolTest, CanHeaderNeedsAMatchingDeviceTable)
{
    for (int tableCount : {3, 2}) {
        TBytes table{static_cast<std::uint8_t>(tableCount), 1, 1, 2, 1, 40, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        table = WithSum(table);
        // The header request is 0xAA; any other request, the table read, gets the table.
        CScriptedItf itf([&](const TBytes& r) { return r[0] == 0xAA ? Header(0xDC, 5, "NMZ", 0, 0) : table; });
        TLgrHeader h;
        EXPECT_EQ(m_Lgr.ReadHeader(&itf, &h), tableCount == 3) << tableCount;
        if (tableCount == 3) {
            // Mode 0xDC gives LogMode 1, and 'Z' maps to device 144.
            EXPECT_EQ(h.LogMode, 1);
            EXPECT_EQ(h.Devs[2].Knoten, 40);
            EXPECT_EQ(h.Devs[2].Datensatz, 2);
            EXPECT_EQ(h.Devs[2].DevID, 144);
        }
    }
}

TEST_F(LoggerProtocolTest, DamagedHeaders)
{
    const TBytes good = Header(0xDC, 5, "NMZ", 0, 0);
    TBytes badSum = good;
    // Flips one bit of the sum.
    badSum.at(good.size() - 1) ^= 0x40;
    TBytes moreThanSent = good; // names four devices, sends three
    // Index 5 is the count byte, after 0x0F, the mode and three counter bytes. Dropping the last
    // byte leaves the answer one byte short.
    moreThanSent[5] = 4;
    moreThanSent.pop_back();
    TBytes nine = Header(0xDC, 5, "NNNNNNNNN", 0, 0);
    const struct
    {
        const char* name;
        TBytes answer;
    } cases[] = {
        {"checksum", badSum},
        {"count above the letters sent", moreThanSent},
        {"nine devices", nine},
        {"mode byte", Header(0x42, 5, "N", 0, 0)},
        {"first byte", {0x10}},
    };
    // Each damaged answer is a failed try, and ReadHeader gives up after three writes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedItf itf([&](const TBytes&) { return c.answer; });
        TLgrHeader h;
        EXPECT_FALSE(m_Lgr.ReadHeader(&itf, &h));
        EXPECT_EQ(itf.m_Writes.size(), 3u); // every failure counts as a try
    }
}

TEST_F(LoggerProtocolTest, ABusyLoggerIsWaitedForThreeTimes)
{
    CScriptedItf itf([](const TBytes&) { return TBytes{0xAA}; });
    TLgrHeader h;
    // The lone byte 0xAA means busy. Each busy answer closes the interface, waits 1000 ms three
    // times, and opens it again. Three busy answers therefore give three closes, three opens, nine
    // waits and false.
    EXPECT_FALSE(m_Lgr.ReadHeader(&itf, &h));
    EXPECT_EQ(itf.m_Writes.size(), 3u);
    EXPECT_EQ(itf.m_Closes, 3);
    EXPECT_EQ(itf.m_Opens, 3);
    EXPECT_EQ(g_Sleeps, std::vector<int>(9, 1000));

    // Busy twice, then the header: the busy cycles are not failed tries.
    int calls = 0;
    // The third request gets a valid header, so ReadHeader succeeds after two busy cycles.
    CScriptedItf twice([&](const TBytes&) { return ++calls <= 2 ? TBytes{0xAA} : Header(0xA8, 1, "N", 0, 0); }, 1);
    EXPECT_TRUE(m_Lgr.ReadHeader(&twice, &h));
}

// A CAN header that names no device matched an empty device list and then divided the memory by
// a record size of 0 (found by the fuzz target of the byte protocol): no device, no data.
TEST_F(LoggerProtocolTest, HeaderWithoutDevicesHasNoData)
{
    // Any request other than the header gets its own command byte echoed.
    CScriptedItf itf([](const TBytes& r) { return r[0] == 0xAA ? Header(0xDC, 7, "", 0, 0x100) : TBytes{r[0]}; });
    CDevList none;
    TLoggedData data;
    int counter = 0;
    EXPECT_EQ(m_Lgr.ReadoutLoggedData(&itf, &data, &counter, &none, nullptr, nullptr), RDOUT_KEINE_DATEN);
    EXPECT_EQ(data.GetAnzZeitp(), 0);
    // The counter is still taken from the header (7), even though there is no data.
    EXPECT_EQ(counter, 7);
    // 0xAC is the memory block request, the one whose record count the next test reads from byte
    // 4.
    for (const TBytes& req : itf.Requests())
        EXPECT_NE(req[0], 0xAC) << "no memory block is asked for";
}

// The header's start 0x200 lies past its end 0x100, so memory wraps. Each block answer is 16 bytes
// per record plus one, all 0x11, and always fails its sum. Each block size is tried four times and
// then halved by integer division, 255 → 127 → … → 1. After four failures with one record, the
// readout ends with RDOUT_KOMM_FEHLER and no records.
TEST_F(LoggerProtocolTest, EndlessChecksumErrorsHalveTheBlockDownToOneRecord)
{
    CDevList devs;
    // One MK120 gives 16-byte records and 255 records per serial request, hence the first block
    // size of 255.
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK120, 0, 0));
    std::vector<int> blockSizes;
    CScriptedItf itf([&](const TBytes& r) {
        if (r[0] == 0xAA)
            return Header(0xA8, 0, "N", 0x200, 0x100); // wrapped
        if (r[0] == 0xAC) {
            blockSizes.push_back(r[4]);
            TBytes answer(static_cast<size_t>(r[4]) * 16 + 1, 0x11);
            return answer; // the sum of 0x11s is never 0x11 for these sizes
        }
        return TBytes{r[0]};
    });
    TLoggedData data;
    int counter = 0;
    EXPECT_EQ(m_Lgr.ReadoutLoggedData(&itf, &data, &counter, &devs, nullptr, nullptr), RDOUT_KOMM_FEHLER);
    EXPECT_EQ(data.GetAnzZeitp(), 0);
    std::vector<int> expected;
    for (int p : {255, 127, 63, 31, 15, 7, 3, 1})
        expected.insert(expected.end(), 4, p);
    EXPECT_EQ(blockSizes, expected);
}

// B is 3 plus each device's frame: 3+13 = 16, 3+61+59 = 123, 3+9 = 12, 3+8*61 = 491. The expected
// requests equal 8192/R capped at 255 over serial and 512/R over TCP: 8192/128 = 64, 512/512 = 1.
TEST(LoggerMemoryTest, RecordSizes)
{
    const struct
    {
        std::vector<int> devs;
        int R, B, serial, tcp;
    } cases[] = {
        {{DEVTYP_MK120}, 16, 16, 255, 32},                          // frame 13
        {{DEVTYP_MK300, DEVTYP_MK210}, 128, 123, 64, 4},            // frames 61 and 59: slot 64, x 2
        {{DEVTYP_MK110}, 16, 12, 255, 32},                          // frame 9
        {std::vector<int>(8, DEVTYP_MK300), 512, 3 + 8 * 61, 16, 1}, // a TCP request holds one record
    };
    for (const auto& c : cases) {
        CDevList devs;
        for (int d : c.devs)
            ASSERT_TRUE(devs.AddDev(d, 0, 0));
        EXPECT_EQ(lgrmem::RecordSize(devs), c.R) << c.devs.size();
        EXPECT_EQ(lgrmem::BytesPerRecord(devs), c.B);
        EXPECT_EQ(lgrmem::RecordsPerRequest(false, c.R), c.serial);
        EXPECT_EQ(lgrmem::RecordsPerRequest(true, c.R), c.tcp);
    }
}

TEST(LoggerMemoryTest, AddressesAndRecordCounts)
{
    EXPECT_EQ(lgrmem::Lin(0x000200), 0x100);
    EXPECT_EQ(lgrmem::Lin(0x0FFEFF), 0x7FFFF);
    // Lin and LoggerAdr are each other's inverse on every listed linear address, including both
    // ends 0 and 0x7FFFF.
    for (int lin : {0, 0xFF, 0x100, 0x12345, 0x7FFFF})
        EXPECT_EQ(lgrmem::Lin(lgrmem::LoggerAdr(lin)), lin);

    // Both ends count, so equal start and end give one record.
    EXPECT_EQ(lgrmem::RecordCount(0, 0, 16), 1);
    EXPECT_EQ(lgrmem::RecordCount(0, 0x7FFFF, 16), 0x3FFFF / 16 + 1);
    // A start past the end wraps around. 0x200 to 0x100 gives 32768 records of 16 bytes, the same
    // as 0 to LoggerAdr(0x7FFF0), i.e. 0x80000/16.
    EXPECT_EQ(lgrmem::RecordCount(0x200, 0x100, 16), 32768); // wrapped
    EXPECT_EQ(lgrmem::RecordCount(0, lgrmem::LoggerAdr(0x7FFF0), 16), 32768);
}

TEST(LoggerTextsTest, NamesResultTextsAndCompatibility)
{
    EXPECT_EQ(CLogger::GetStdBez(168), "V-KORD");
    EXPECT_EQ(CLogger::GetStdBez(163), "PX-HUB");
    EXPECT_EQ(CLogger::GetStdBez(164), "KWX");
    EXPECT_EQ(CLogger::GetStdBez(135), "SD-Karte");
    EXPECT_WX_ASSERT(EXPECT_EQ(CLogger::GetStdBez(7), "???"));

    EXPECT_EQ(CLogger::GetRdOutErrTxt(1), "Logger hat keine neuen Daten.");
    EXPECT_EQ(CLogger::GetRdOutErrTxt(6), "Typ der geloggten Geräte wird nicht unterstützt.");
    // Error numbers 0 and 7 have no text: each raises a wx assertion and gives "Unbekannter
    // Fehler.".
    EXPECT_WX_ASSERT(EXPECT_EQ(CLogger::GetRdOutErrTxt(0), "Unbekannter Fehler."));
    EXPECT_WX_ASSERT(EXPECT_EQ(CLogger::GetRdOutErrTxt(7), "Unbekannter Fehler."));

    // Compatibility is one-way: 164 accepts 135, but 135 does not accept 164. A type of -1 is not
    // compatible.
    EXPECT_TRUE(CLogger::IsLoggerTypeCompatible(164, 135));
    EXPECT_FALSE(CLogger::IsLoggerTypeCompatible(135, 164));
    EXPECT_TRUE(CLogger::IsLoggerTypeCompatible(163, 163));
    EXPECT_FALSE(CLogger::IsLoggerTypeCompatible(-1, 168));

}

} // namespace
