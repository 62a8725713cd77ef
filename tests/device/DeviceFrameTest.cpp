// Frame and record decoding of the first-generation device types, byte by byte.

#include "device/DeviceFrame.h"

#include "app/ByteArray.h"
#include "device/Device.h"
#include "device/Messwerte.h"
#include "support/AssertCatcher.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using DevPtr = std::unique_ptr<CDevice>;

// The eleven type codes that the every-byte and every-size tests below loop over.
const int kFirstGen[] = {48, 16, 32, 96, 80, 64, 128, 144, 112, 132, 133};

// The shared hex parser's bytes as a frame, padded with zeros (or cut) to size when one is
// given.
TByteArray Hex(const char* text, int size = -1)
{
    const std::string bytes = ::Hex(text);
    // A negative size keeps the parsed length. Otherwise bytes past the text are zero, so Hex("",
    // 61) is a zeroed 61-byte frame, the way most tests start.
    TByteArray a(size < 0 ? static_cast<int>(bytes.size()) : size);
    for (int i = 0; i < a.m_Size; ++i)
        a[i] = i < static_cast<int>(bytes.size()) ? static_cast<unsigned char>(bytes[static_cast<size_t>(i)])
                                                  : 0;
    return a;
}

TByteArray Filled(int size, unsigned char value)
{
    TByteArray a(size);
    for (int i = 0; i < size; ++i)
        a[i] = value;
    return a;
}

// Little-endian, as the frames hold their words: Put16(a, 0, 0x200A) writes 0A 20. A negative
// value goes in as two's complement, so -25 becomes E7 FF.
void Put16(TByteArray& a, int pos, int v)
{
    a[pos] = static_cast<unsigned char>(v & 0xFF);
    a[pos + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// Sized for the device's own analog and digital counts, which is the size GetLogMessw accepts.
TDevMessw ValuesFor(const CDevice& dev)
{
    return TDevMessw(dev.GetAnzAnalog(), dev.GetAnzDigital());
}

// Frame -> record -> values, the way the logger back-ends use the three operations.
TDevMessw Decode(const CDevice& dev, const TByteArray& frame, TByteArray* recordOut = nullptr)
{
    // The record has the device's logged size. GetDevMessw fills it from the frame, then
    // GetLogMessw turns it into units and values, and both steps must succeed.
    TByteArray record(dev.GetLogMesswSize());
    EXPECT_TRUE(dev.GetDevMessw(record, frame));
    TDevMessw values = ValuesFor(dev);
    EXPECT_TRUE(dev.GetLogMessw(values, record));
    if (recordOut)
        *recordOut = record;
    return values;
}

void ExpectAnalog(const TMwAnalog& mw, int unit, int value, const char* what)
{
    EXPECT_EQ(mw.m_Einheit, unit) << what;
    EXPECT_EQ(mw.m_Wert, value) << what;
}

// ---- building blocks ---------------------------------------------------------------------

TEST(DeviceFrameTest, SensorWords)
{
    struct
    {
        int word;
        int unit;
        int value;
    } cases[] = {
        {0x20FF, 9, 255},                                             // kind 2, temperature
        {0xAF9C, 9, -100},                                            // sign bit, low 12 bits 0xF9C
        {0xAC7A, 9, -9999},                                           // -902, below the measuring range
        {0xAC7B, 9, -9999},                                           // -901 is already out of range
        {0xAC7C, 9, -900},    {0x2FA0, 9, 4000}, {0x2FA1, 9, 0x7FFF}, // 4001
        {0x30C8, 27, 800},                                            // kind 3, flow times 4
        {0xB001, 27, -16380},                                         // negative flow keeps its sign
        {0x9000, 1, 1},                                               // kind 1, sign bit is the digital state
        {0x1FFF, 1, 0},       {0x0123, 0, 0},                         // kind 0, no value
        {0x6190, 12, 400},                                            // kind 6, irradiance
        {0x7235, 10, 0x235},                                          // kind 7, temperature with mode bits
        {0xF1CE, 10, -3634},                                          // mode bits are split only for display
    };
    // Each word goes in low byte first. The top bit is a sign, bits 12 to 14 a kind, and the low
    // 12 bits a value that is sign-extended when the sign is set: 0xAF9C is kind 2 with 0xF9C -
    // 0x1000 = -100. Kind 2 keeps -900 to 4000 and reports -9999 below that and 0x7FFF above. Kind
    // 3 multiplies by four, so 0xB001 gives -4095 * 4 = -16380.
    for (const auto& c : cases) {
        TMwAnalog mw;
        GetLogSensorMessw(mw, static_cast<unsigned char>(c.word & 0xFF),
                          static_cast<unsigned char>(c.word >> 8));
        EXPECT_EQ(mw.m_Einheit, c.unit) << std::hex << c.word;
        EXPECT_EQ(mw.m_Wert, c.value) << std::hex << c.word;
        // Sensor values are stored with the unit's range.
        EXPECT_EQ(mw.m_pBereich, GetEhBereich(c.unit)) << std::hex << c.word;
    }
    EXPECT_NE(GetEhBereich(9), nullptr);
}

TEST(DeviceFrameTest, UnusedSensorKindsAssert)
{
    // Kinds 4 and 5, with or without the sign bit, assert and clear the value set before (unit 9,
    // 123) to unit 0 and value 0.
    for (int word : {0x4000, 0x5123, 0xC001, 0xDFFF}) {
        TMwAnalog mw;
        mw.SetEhWert(9, 123);
        EXPECT_WX_ASSERT(GetLogSensorMessw(mw, static_cast<unsigned char>(word & 0xFF),
                                           static_cast<unsigned char>(word >> 8)));
        EXPECT_EQ(mw.m_Einheit, 0);
        EXPECT_EQ(mw.m_Wert, 0);
    }
}

TEST(DeviceFrameTest, MeterPower)
{
    struct
    {
        const char* bytes; // fraction byte, 24-bit power
        int expected;
    } cases[] = {
        {"80 00 01 00", 2565},      {"80 00 FF FF", -2565},     {"FF 00 00 00", 9},
        {"00 00 00 00", 0},         {"19 00 00 00", 0},         // 25 * 5 / 128 rounds down to 0
        {"1A 00 00 00", 1},         {"00 00 00 80", -83886080}, // smallest 24-bit power
        {"1A 00 00 80", -83886081},                             // the fraction adds to the magnitude
        {"FF FF FF 7F", 83886079},                              // largest, fraction 9
        {"FF FF FF FF", -19},                                   // p = -1 with fraction 9
    };
    // The result is the 24-bit signed power times ten, plus a tenths digit of fraction * 5 / 128
    // that takes the power's sign. So 80 00 01 00 is 256 * 10 + 5 = 2565, and 80 00 FF FF is -256
    // * 10 - 5 = -2565.
    for (const auto& c : cases) {
        const TByteArray b = Hex(c.bytes);
        EXPECT_EQ(ConvMeterLeistung(b[0], b[1], b[2], b[3]), c.expected) << c.bytes;
    }
}

TEST(DeviceFrameTest, Energy)
{
    struct
    {
        int kWh;
        long long mWh;
        int expected;
    } cases[] = {
        {1234, 5, 51234},                      // 5123.4 kWh
        {12345, 1, 12345},                     // 2345 + 10000
        {0, 0, 0},          {-1234, 0, -1234}, // the remainder keeps the sign of the kWh word
        {-12345, 2, 17655}, {9999, 32767, 327679999},
    };
    // The result is the kWh word modulo 10000 plus mWh times 10000, and the C++ remainder keeps
    // the sign. So -12345 gives -2345 + 20000 = 17655, and 12345 drops its ten thousands to 2345 +
    // 10000.
    for (const auto& c : cases)
        EXPECT_EQ(GetEnergieWert(c.kWh, c.mWh), c.expected) << c.kWh << " " << c.mWh;
}

TEST(DeviceFrameTest, ClockBytes)
{
    struct
    {
        int code;
        int pos;
    } cases[] = {{128, 55}, {132, 55}, {133, 55}, {144, 53}};
    for (const auto& c : cases) {
        DevPtr dev(CDevice::Create(c.code));
        TByteArray frame = Filled(dev->GetLoggerFrameSize(), 0x77);
        const unsigned char clock[] = {0x05, 0x1E, 0x0C, 0x1F, 0x0C, 0x18};
        // Clock bytes are plain binary in the order seconds, minutes, hours, day, month and year
        // minus 2000, so 0x05 is the seconds and 0x18 = 24 the year offset. They start at byte 55
        // for 128, 132 and 133 and at 53 for 144. The 0x77 fill around them would show if any
        // other byte fed the time.
        for (int i = 0; i < 6; ++i)
            frame[c.pos + i] = clock[i];
        EXPECT_EQ(dev->GetDevRtcZeit(frame), TDatumUhrzeit(31, 12, 2024, 12, 30, 5, 0)) << c.code;
    }
    // The clock is not checked here: impossible values pass through.
    DevPtr mk300(CDevice::Create(128));
    TByteArray frame = Hex("", 61);
    const unsigned char bad[] = {61, 99, 25, 0, 13, 255};
    for (int i = 0; i < 6; ++i)
        frame[55 + i] = bad[i];
    const TDatumUhrzeit t = mk300->GetDevRtcZeit(frame);
    // Second 61, minute 99, hour 25, day 0, month 13 and year 255 + 2000 come back as they are;
    // only IsValid rejects them.
    EXPECT_EQ(t, TDatumUhrzeit(0, 13, 2255, 25, 99, 61, 0));
    EXPECT_FALSE(t.IsValid());
}

TEST(DeviceFrameTest, NumberHelpersStayInsideTheBuffer)
{
    const TByteArray a = Hex("34 12 FF FF");
    // The helpers read little-endian at a byte offset. GetInt16 sign-extends, so FF FF is -1,
    // while GetUInt16 gives 0xFFFF.
    EXPECT_EQ(GetInt16(a, 0), 0x1234);
    EXPECT_EQ(GetInt16(a, 2), -1);
    EXPECT_EQ(GetUInt16(a, 2), 0xFFFF);
    EXPECT_EQ(GetInt32(a, 0), static_cast<int>(0xFFFF1234u));
    // Reads past the end assert and see the missing bytes as 0.
    int v = 0;
    // Byte 3 is FF and byte 4 lies outside, so the read yields 0x00FF. Likewise GetInt32 at offset
    // 1 gets 12 FF FF and a zero top byte.
    EXPECT_WX_ASSERT(v = GetUInt16(a, 3));
    EXPECT_EQ(v, 0xFF);
    EXPECT_WX_ASSERT(v = GetInt32(a, 1));
    EXPECT_EQ(v, 0x00FFFF12);
    EXPECT_WX_ASSERT(v = GetInt16(a, -1));

    // Writes past the end assert and change only the bytes inside.
    TByteArray b = Filled(4, 0xAA);
    // Only bytes 2 and 3 receive the low half 44 33 of the value; bytes before the offset keep
    // 0xAA.
    EXPECT_WX_ASSERT(PutInt32(b, 2, 0x11223344));
    EXPECT_EQ(b[0], 0xAA);
    EXPECT_EQ(b[2], 0x44);
    EXPECT_EQ(b[3], 0x33);
    EXPECT_WX_ASSERT(ZeroBytes(b, 3, 2));
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[2], 0x44);
    TByteArray c = Filled(4, 0xAA);
    // Copies from a at offset 2 into c at offset 0: a[2] and a[3] arrive, the third source byte
    // lies outside and is written as 0, and c[3] is never reached.
    EXPECT_WX_ASSERT(CopyBytes(c, 0, a, 2, 3));
    EXPECT_EQ(c[0], 0xFF);
    EXPECT_EQ(c[1], 0xFF);
    EXPECT_EQ(c[2], 0);
    EXPECT_EQ(c[3], 0xAA);
    PutInt16(c, 2, -2);
    EXPECT_EQ(GetInt16(c, 2), -2);
}

// ---- the 14-byte record ------------------------------------------------------------------

TEST(DeviceFrameTest, MK105Frame)
{
    DevPtr dev(CDevice::Create(48));
    TByteArray record;
    // Frame words are signed, and the record stores them times ten: 0x012C = 300 becomes 0x0BB8 =
    // 3000, and 0xFF9C = -100 becomes -1000. 0x8000 is below the range, so it becomes -6000 and
    // reads back as -9999. Record byte 0 takes the output from bit 5 (0x20) of frame byte 6.
    const TDevMessw mw = Decode(*dev, Hex("2C 01 9C FF 00 80 20"), &record);
    const TByteArray expected = Hex("01 00 B8 0B 18 FC 90 E8 00 00 00 00 00 00");
    ASSERT_EQ(record.m_Size, 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(record[i], expected[i]) << "record byte " << i;
    ExpectAnalog(mw.m_Analog[0], 9, 300, "S1");
    ExpectAnalog(mw.m_Analog[1], 9, -100, "S2");
    ExpectAnalog(mw.m_Analog[2], 9, -9999, "S3");
    EXPECT_EQ(mw.m_Digital[0].m_Einheit, 1);
    EXPECT_TRUE(mw.m_Digital[0].m_bZustand);
}

TEST(DeviceFrameTest, ControllerTemperatureLimits)
{
    struct
    {
        int word;
        int recordWord;
        int value;
    } cases[] = {
        {3001, 31000, 0x7FFF}, {3000, 30000, 3000},    {-500, -5000, -500},
        {-501, -6000, -9999},  {32767, 31000, 0x7FFF}, {0, 0, 0},
    };
    for (int code : {48, 16, 32, 96, 64}) {
        DevPtr dev(CDevice::Create(code));
        // Record words are the frame word times ten from -500 to 3000. Above that the record holds
        // 31000, read back as 0x7FFF, and below it -6000, read back as -9999, so 3001 and 32767
        // both end as 31000.
        for (const auto& c : cases) {
            TByteArray frame = Hex("", dev->GetLoggerMesswSize());
            const int last = dev->GetAnzAnalog() - 1;
            Put16(frame, 2 * last, c.word); // the last sensor of the type
            TByteArray record;
            const TDevMessw mw = Decode(*dev, frame, &record);
            EXPECT_EQ(GetInt16(record, 2 + 2 * last), c.recordWord) << code << " " << c.word;
            ExpectAnalog(mw.m_Analog[last], 9, c.value, "last sensor");
        }
    }
}

TEST(DeviceFrameTest, ControllerOutputBits)
{
    struct
    {
        int code;
        int outByte;
        int frameBits;
        int recordBits;
    } cases[] = {
        {48, 6, 0x20, 0x01},  {48, 6, 0xDF, 0x00},  {16, 8, 0x40, 0x02},  {16, 8, 0x9F, 0x00},
        {32, 12, 0xA0, 0x0A}, {64, 12, 0xFF, 0x0F}, {96, 12, 0xF8, 0x1F}, {96, 12, 0x17, 0x02},
    };
    // Output bits move down into the record's low bits: bit 5 of byte 6 is bit 0 for 48, bit 6 of
    // byte 8 is bit 1 for 16, and bits 4 to 7 of byte 12 are bits 0 to 3 for 32 and 64. For 96,
    // bits 3 to 7 become bits 0 to 4, so 0x17 gives 0x02. Lower frame bits, as in 0xDF and 0x9F,
    // never reach the record.
    for (const auto& c : cases) {
        DevPtr dev(CDevice::Create(c.code));
        TByteArray frame = Hex("", dev->GetLoggerMesswSize());
        frame[c.outByte] = static_cast<unsigned char>(c.frameBits);
        TByteArray record;
        const TDevMessw mw = Decode(*dev, frame, &record);
        EXPECT_EQ(record[0], c.recordBits) << c.code;
        EXPECT_EQ(record[1], 0);
        // Each digital value has unit 1 and the state of the matching record bit.
        for (int k = 0; k < dev->GetAnzDigital(); ++k) {
            EXPECT_EQ(mw.m_Digital[k].m_Einheit, 1);
            EXPECT_EQ(mw.m_Digital[k].m_bZustand, ((c.recordBits >> k) & 1) != 0) << c.code << " " << k;
        }
    }
}

TEST(DeviceFrameTest, MK140HeatMeter)
{
    DevPtr dev(CDevice::Create(80));
    struct
    {
        int word;
        int recordWord;
        int value;
    } temps[] = {
        {25001, 31000, 0x7FFF}, {25000, 25000, 2500}, {-5000, -5000, -500},
        {-5001, -6000, -9999},  {4567, 4567, 456},
    };
    // The heat meter's temperatures pass into the record unchanged from -5000 to 25000, with 31000
    // and -6000 beyond that range. They read back divided by ten with truncation, so 4567 gives
    // 456.
    for (const auto& t : temps) {
        TByteArray frame = Hex("", 13);
        Put16(frame, 0, t.word);
        Put16(frame, 2, t.word);
        TByteArray record;
        const TDevMessw mw = Decode(*dev, frame, &record);
        EXPECT_EQ(GetInt16(record, 2), t.recordWord) << t.word;
        EXPECT_EQ(GetInt16(record, 4), t.recordWord) << t.word;
        ExpectAnalog(mw.m_Analog[0], 9, t.value, "TV");
        ExpectAnalog(mw.m_Analog[1], 9, t.value, "TR");
    }
    // Flow 65000 l/h (unsigned), power -12.34 kW, energy 123456.78 kWh; byte 12 is not used.
    TByteArray record;
    // Frame bytes 4 to 11 land at record bytes 6 to 13, after the two output bytes and the two
    // temperatures. The flow word is read unsigned, the power word signed, and the energy as one
    // 32-bit value.
    const TDevMessw mw = Decode(*dev, Hex("00 00 00 00 E8 FD 2E FB 4E 61 BC 00 FF"), &record);
    const TByteArray expected = Hex("00 00 00 00 00 00 E8 FD 2E FB 4E 61 BC 00");
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(record[i], expected[i]) << "record byte " << i;
    ExpectAnalog(mw.m_Analog[2], 27, 65000, "flow");
    ExpectAnalog(mw.m_Analog[3], 32, -1234, "power");
    ExpectAnalog(mw.m_Analog[4], 34, 12345678, "energy");
}

// ---- the 55-byte record ------------------------------------------------------------------

TEST(DeviceFrameTest, MK300FrameAndRecord)
{
    DevPtr dev(CDevice::Create(128));
    TByteArray frame = Hex("", 61);
    // The 61-byte frame holds sixteen sensor words, two output bytes at 32, four speed bytes at
    // 34, the meter flags at 38, two eight-byte meters at 39 and 47 (fraction byte, 24-bit power,
    // two 16-bit energy words) and the clock from 55.
    for (int k = 0; k < 16; ++k)
        Put16(frame, 2 * k, 0x2000 + 10 * k); // sensor k: k °C
    Put16(frame, 2 * 15, 0x9000);             // sensor 16 is a digital input, on
    frame[32] = 0xA5;                         // outputs 1 to 8
    frame[33] = 0xF3;                         // outputs 9 to 13 (bits 5 to 7 ignored)
    frame[34] = 0x05;                         // speed steps
    frame[35] = 0x85;
    frame[36] = 0x1F;
    frame[37] = 0x7F;
    frame[38] = 0x01;                                     // only meter 1 in use
    const TByteArray m1 = Hex("80 00 01 00 D2 04 05 00"); // 25.65 kW, 5123.4 kWh
    const TByteArray m2 = Hex("FF 00 00 00 39 30 01 00"); // 0.09 kW, 12345
    for (int i = 0; i < 8; ++i) {
        frame[39 + i] = m1[i];
        frame[47 + i] = m2[i];
    }
    TByteArray record;
    const TDevMessw mw = Decode(*dev, frame, &record);

    // The record regroups these: outputs at 0 and 1, speeds at 2 to 5, the sensor bytes unchanged
    // at 6 to 37 and the flags at 38. Each meter then gets a 32-bit power, already converted so
    // that 256 with fraction 0x80 becomes 2565, followed by its two energy words.
    EXPECT_EQ(record[0], 0xA5);
    EXPECT_EQ(record[1], 0xF3);
    EXPECT_EQ(record[2], 0x05);
    EXPECT_EQ(record[5], 0x7F);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(record[6 + i], frame[i]) << "sensor byte " << i;
    EXPECT_EQ(record[38], 0x01);
    EXPECT_EQ(GetInt32(record, 39), 2565);
    EXPECT_EQ(GetInt16(record, 43), 1234);
    EXPECT_EQ(GetInt16(record, 45), 5);
    EXPECT_EQ(GetInt32(record, 47), 9);
    EXPECT_EQ(GetInt16(record, 51), 12345);

    // Values come out as sixteen sensors, four speeds, then power and energy per meter, 24 in all.
    // A speed byte with the top bit set, like 0x85, keeps 5 but has unit 0. A meter whose flag bit
    // is clear keeps its numbers with unit 0.
    for (int k = 0; k < 15; ++k)
        ExpectAnalog(mw.m_Analog[k], 9, 10 * k, "sensor");
    ExpectAnalog(mw.m_Analog[15], 1, 1, "digital input");
    ExpectAnalog(mw.m_Analog[16], 3, 5, "speed 1");
    ExpectAnalog(mw.m_Analog[17], 0, 5, "speed 2 without value");
    ExpectAnalog(mw.m_Analog[18], 3, 31, "speed 6");
    ExpectAnalog(mw.m_Analog[19], 3, 127, "speed 7");
    ExpectAnalog(mw.m_Analog[20], 32, 2565, "power 1");
    ExpectAnalog(mw.m_Analog[21], 35, 51234, "energy 1");
    ExpectAnalog(mw.m_Analog[22], 0, 9, "power 2, meter not in use");
    ExpectAnalog(mw.m_Analog[23], 0, 12345, "energy 2, meter not in use");
    // Thirteen outputs: all eight bits of byte 32, then only the low five of byte 33.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(mw.m_Digital[k].m_bZustand, ((0xA5 >> k) & 1) != 0) << k;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(mw.m_Digital[8 + k].m_bZustand, ((0xF3 >> k) & 1) != 0) << k;
}

TEST(DeviceFrameTest, MK410AndMK420ShareTheirLayout)
{
    // One frame serves both types: twelve sensor words, outputs at 24 and 25, bytes 26 to 29
    // carried over as they are, flags at 30, and three eight-byte meters from 31.
    TByteArray frame = Hex("", 61);
    for (int k = 0; k < 12; ++k)
        Put16(frame, 2 * k, 0x2000 + k + 1);
    frame[24] = 0x81;
    frame[25] = 0x42;
    for (int i = 26; i < 30; ++i)
        frame[i] = static_cast<unsigned char>(0xC0 + i);
    frame[30] = 0x06; // meters 2 and 3 in use
    for (int m = 0; m < 3; ++m) {
        const TByteArray meter = Hex("80 00 01 00 D2 04 05 00");
        for (int i = 0; i < 8; ++i)
            frame[31 + 8 * m + i] = meter[i];
        frame[34 + 8 * m] = static_cast<unsigned char>(m + 1); // power (m+1) * 65536 + 256
    }
    struct
    {
        int code;
        int anzSensor;
        int firstMeter;
    } cases[] = {{132, 9, 9}, {133, 12, 12}};
    // 132 reads nine of the twelve sensor words and 133 all twelve, so their meter values start at
    // analog 9 and 12, while the record still copies all 24 sensor bytes. Flags 0x06 leave meter 1
    // with unit 0.
    for (const auto& c : cases) {
        DevPtr dev(CDevice::Create(c.code));
        TByteArray record;
        const TDevMessw mw = Decode(*dev, frame, &record);
        EXPECT_EQ(record[0], 0x81);
        EXPECT_EQ(record[1], 0x42);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(record[2 + i], frame[i]);
        for (int i = 26; i < 31; ++i)
            EXPECT_EQ(record[i], frame[i]) << i;
        for (int m = 0; m < 3; ++m) {
            // The record holds the converted power, the 24-bit value times ten plus 5 from
            // fraction 0x80.
            EXPECT_EQ(GetInt32(record, 31 + 8 * m), ((m + 1) * 65536 + 256) * 10 + 5) << m;
            EXPECT_EQ(GetInt16(record, 35 + 8 * m), 1234);
            EXPECT_EQ(GetInt16(record, 37 + 8 * m), 5);
            const int unitPower = m == 0 ? 0 : 32;
            const int unitEnergy = m == 0 ? 0 : 35;
            ExpectAnalog(mw.m_Analog[c.firstMeter + 2 * m], unitPower, ((m + 1) * 65536 + 256) * 10 + 5,
                         "power");
            ExpectAnalog(mw.m_Analog[c.firstMeter + 2 * m + 1], unitEnergy, 51234, "energy");
        }
        for (int k = 0; k < c.anzSensor; ++k)
            ExpectAnalog(mw.m_Analog[k], 9, k + 1, "sensor");
        for (int k = 0; k < dev->GetAnzDigital(); ++k) {
            // Digital k is bit k of byte 24 below 8, and bit k - 8 of byte 25 from 8 on.
            const int bits = k < 8 ? 0x81 : 0x42;
            EXPECT_EQ(mw.m_Digital[k].m_bZustand, ((bits >> (k % 8)) & 1) != 0) << k;
        }
    }
}

TByteArray MK210Frame()
{
    // The 59-byte frame holds fifteen sensor words, outputs at 30, a speed step at 31, two analog
    // outputs at 32 and 33, flags at 34, three six-byte meters (16-bit power, kWh and mWh) from
    // 35, and the clock from 53.
    TByteArray frame = Hex("", 59);
    for (int k = 0; k < 15; ++k)
        Put16(frame, 2 * k, 0x2000 + 100 + k);
    frame[30] = 0xFD; // outputs 1 and 3 (bits 3 to 7 ignored)
    frame[31] = 0x0A; // speed step 10
    frame[32] = 0x64; // 10.0 V
    frame[33] = 0x80; // no value
    frame[34] = 0x05; // meters 1 and 3
    for (int m = 0; m < 3; ++m) {
        // -25 - m is written in two's complement and reads back signed.
        Put16(frame, 35 + 6 * m, -25 - m); // power
        Put16(frame, 37 + 6 * m, 1234);
        Put16(frame, 39 + 6 * m, m);
    }
    return frame;
}

TEST(DeviceFrameTest, MK210CurrentLayout)
{
    DevPtr dev(CDevice::Create(144));
    const TByteArray frame = MK210Frame();
    TByteArray record;
    const TDevMessw mw = Decode(*dev, frame, &record);
    // The record puts the four control bytes first and the sensor bytes at 4 to 33, and copies the
    // flags and meters at their frame positions 34 to 52. It ends with 0 and 1, and byte 54 = 1
    // selects this layout when the record is read back.
    EXPECT_EQ(record[0], 0xFD);
    EXPECT_EQ(record[1], 0x0A);
    EXPECT_EQ(record[2], 0x64);
    EXPECT_EQ(record[3], 0x80);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(record[4 + i], frame[i]);
    for (int i = 34; i < 53; ++i)
        EXPECT_EQ(record[i], frame[i]) << i;
    EXPECT_EQ(record[53], 0);
    EXPECT_EQ(record[54], 1);

    for (int k = 0; k < 15; ++k)
        ExpectAnalog(mw.m_Analog[k], 9, 100 + k, "sensor");
    // 0x80 in an analog output byte means no value: unit 0, and with the low seven bits clear,
    // value 0. Energies follow GetEnergieWert with kWh 1234 and mWh m, so meter 3 gives 1234 + 2 *
    // 10000 = 21234. Flags 0x05 leave meter 2 without a unit.
    ExpectAnalog(mw.m_Analog[15], 3, 10, "speed step");
    ExpectAnalog(mw.m_Analog[16], 21, 100, "analog output 1");
    ExpectAnalog(mw.m_Analog[17], 0, 0, "analog output 2 without value");
    ExpectAnalog(mw.m_Analog[18], 33, -25, "power 1");
    ExpectAnalog(mw.m_Analog[19], 35, 1234, "energy 1");
    ExpectAnalog(mw.m_Analog[20], 0, -26, "power 2, not in use");
    ExpectAnalog(mw.m_Analog[21], 0, 11234, "energy 2, not in use");
    ExpectAnalog(mw.m_Analog[22], 33, -27, "power 3");
    ExpectAnalog(mw.m_Analog[23], 35, 21234, "energy 3");
    EXPECT_TRUE(mw.m_Digital[0].m_bZustand);
    EXPECT_FALSE(mw.m_Digital[1].m_bZustand);
    EXPECT_TRUE(mw.m_Digital[2].m_bZustand);
}

TEST(DeviceFrameTest, MK210OlderLayout)
{
    DevPtr dev(CDevice::Create(144));
    // A record in the layout that byte 54 = 0 selects: outputs at 0, speed step at 1, one analog
    // output at 2, six sensor words from 3, and one meter with power at 22, kWh at 24 and a 32-bit
    // mWh from 26.
    TByteArray record = Hex("", 55);
    record[0] = 0x02;
    record[1] = 0x83; // speed step without value
    record[2] = 0x32;
    for (int k = 0; k < 6; ++k)
        Put16(record, 3 + 2 * k, 0x2000 + 200 + k);
    record[19] = 0x01;
    Put16(record, 22, 123);
    Put16(record, 24, 1234);
    record[26] = 0x10; // MWh 0x00010010 = 65552 as uint32
    record[28] = 0x01;
    for (int i = 30; i < 54; ++i)
        record[i] = 0x2A; // carries nothing in this layout
    record[54] = 0;
    TDevMessw mw = ValuesFor(*dev);
    ASSERT_TRUE(dev->GetLogMessw(mw, record));
    // Only six sensors, one analog output and one meter are read in this layout; every other value
    // comes back as unit 0 and value 0.
    for (int k = 0; k < 6; ++k)
        ExpectAnalog(mw.m_Analog[k], 9, 200 + k, "sensor");
    for (int k = 6; k < 15; ++k)
        ExpectAnalog(mw.m_Analog[k], 0, 0, "no sensor");
    ExpectAnalog(mw.m_Analog[15], 0, 3, "speed step");
    ExpectAnalog(mw.m_Analog[16], 21, 50, "analog output");
    ExpectAnalog(mw.m_Analog[17], 0, 0, "no second analog output");
    ExpectAnalog(mw.m_Analog[18], 33, 123, "power");
    // 1234 + 65552 * 10000 does not fit 32 bits and wraps like the logger's own counter.
    ExpectAnalog(mw.m_Analog[19], 35, static_cast<int>(static_cast<unsigned>(1234 + 65552LL * 10000)),
                 "energy");
    for (int k = 20; k < 24; ++k)
        ExpectAnalog(mw.m_Analog[k], 0, 0, "no meter");
    EXPECT_TRUE(mw.m_Digital[1].m_bZustand);

    // The same bytes in the current layout decode fifteen sensors from byte 4 on.
    // (Some of the old bytes read as the unused sensor kinds there, which assert.)
    record[54] = 1;
    TAssertCatcher unusedKinds;
    ASSERT_TRUE(dev->GetLogMessw(mw, record));
    EXPECT_EQ(mw.m_Analog[6].m_Einheit, 0);  // bytes 16, 17 are zero: kind 0
    EXPECT_EQ(mw.m_Analog[13].m_Einheit, 9); // bytes 30, 31 = 0x2A2A: kind 2
    EXPECT_EQ(mw.m_Analog[13].m_Wert, 0xA2A);
}

TEST(DeviceFrameTest, MK160FrameAndRecord)
{
    DevPtr dev(CDevice::Create(112));
    TByteArray frame = Hex("", 28);
    // The 28-byte frame holds nine sensor words, outputs at 18, a speed step at 19, an analog
    // output at 20, a meter flag at 21, and one six-byte meter (16-bit power, kWh and mWh) from
    // 22.
    for (int k = 0; k < 9; ++k)
        Put16(frame, 2 * k, 0x2000 + 50 + k);
    frame[18] = 0x01;
    frame[19] = 0x85; // speed step without value
    frame[20] = 0x7F; // 12.7 V
    frame[21] = 0x01;
    Put16(frame, 22, -15);
    Put16(frame, 24, 9999);
    Put16(frame, 26, 3);
    TByteArray record;
    TDevMessw mw = Decode(*dev, frame, &record);
    // The record uses MK210's current positions: three control bytes and a zero at 0 to 3, sensors
    // from 4, the flag at 34 and the meter from 35. Every place this type has nothing for stays
    // zero.
    const TByteArray head = Hex("01 85 7F 00");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(record[i], head[i]);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(record[4 + i], frame[i]);
    for (int i = 22; i < 34; ++i)
        EXPECT_EQ(record[i], 0) << i;
    EXPECT_EQ(record[34], 0x01);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(record[35 + i], frame[22 + i]);
    for (int i = 41; i < 55; ++i)
        EXPECT_EQ(record[i], 0) << i;

    for (int k = 0; k < 9; ++k)
        ExpectAnalog(mw.m_Analog[k], 9, 50 + k, "sensor");
    ExpectAnalog(mw.m_Analog[9], 0, 5, "speed step");
    ExpectAnalog(mw.m_Analog[10], 21, 127, "analog output");
    ExpectAnalog(mw.m_Analog[11], 33, -15, "power");
    // GetEnergieWert(9999, 3) = 9999 + 3 * 10000 = 39999.
    ExpectAnalog(mw.m_Analog[12], 35, 39999, "energy");
    EXPECT_TRUE(mw.m_Digital[0].m_bZustand);

    record[34] = 0; // meter not in use: the values stay, without unit
    // The same value set is refilled, so the lost units come from the cleared flag alone.
    ASSERT_TRUE(dev->GetLogMessw(mw, record));
    ExpectAnalog(mw.m_Analog[11], 0, -15, "power");
    ExpectAnalog(mw.m_Analog[12], 0, 39999, "energy");
}

// ---- every byte, every size ------------------------------------------------------------

TEST(DeviceFrameTest, EveryRecordByteIsWritten)
{
    for (int code : kFirstGen) {
        DevPtr dev(CDevice::Create(code));
        // Decoding one frame into a record of zeros and into one of 0xFF bytes must give equal
        // records, because any byte the decoder skips keeps its fill and differs. The pattern 37 *
        // i + 11 varies every byte, and the frame includes the clock.
        TByteArray frame(dev->GetLoggerFrameSize());
        for (int i = 0; i < frame.m_Size; ++i)
            frame[i] = static_cast<unsigned char>(37 * i + 11);
        TByteArray a = Filled(dev->GetLogMesswSize(), 0x00);
        TByteArray b = Filled(dev->GetLogMesswSize(), 0xFF);
        ASSERT_TRUE(dev->GetDevMessw(a, frame));
        ASSERT_TRUE(dev->GetDevMessw(b, frame));
        for (int i = 0; i < a.m_Size; ++i)
            EXPECT_EQ(a[i], b[i]) << dev->GetTypBez() << " record byte " << i << " left as it was";
    }
}

TEST(DeviceFrameTest, TruncatedFramesAreRefusedWithoutWriting)
{
    for (int code : kFirstGen) {
        DevPtr dev(CDevice::Create(code));
        SCOPED_TRACE(dev->GetTypBez().ToStdString());
        // Every frame shorter than the value part asserts and fails before a single record byte
        // changes, which the 0xAA fill checks.
        for (int size = 0; size < dev->GetLoggerMesswSize(); ++size) {
            const TByteArray frame = Filled(size, 0x21);
            TByteArray record = Filled(dev->GetLogMesswSize(), 0xAA);
            bool ok = true;
            EXPECT_WX_ASSERT(ok = dev->GetDevMessw(record, frame));
            EXPECT_FALSE(ok) << size;
            for (int i = 0; i < record.m_Size; ++i)
                ASSERT_EQ(record[i], 0xAA) << "frame size " << size << ", byte " << i;
        }
        // The value part alone is enough for the record (a current-values reply).
        const TByteArray valuePart = Filled(dev->GetLoggerMesswSize(), 0x21);
        TByteArray record(dev->GetLogMesswSize());
        EXPECT_TRUE(dev->GetDevMessw(record, valuePart));
        // A record too short for the type.
        TByteArray shortRecord(dev->GetLogMesswSize() - 1);
        bool ok = true;
        EXPECT_WX_ASSERT(ok = dev->GetDevMessw(shortRecord, valuePart));
        EXPECT_FALSE(ok);
    }
}

TEST(DeviceFrameTest, TruncatedRecordsAndSmallValueSetsAreRefused)
{
    for (int code : kFirstGen) {
        DevPtr dev(CDevice::Create(code));
        SCOPED_TRACE(dev->GetTypBez().ToStdString());
        // Records shorter than the device's size assert and fail, and every analog unit is still 0
        // afterwards.
        for (int size = 0; size < dev->GetLogMesswSize(); ++size) {
            const TByteArray record = Filled(size, 0x21);
            TDevMessw mw = ValuesFor(*dev);
            bool ok = true;
            EXPECT_WX_ASSERT(ok = dev->GetLogMessw(mw, record));
            EXPECT_FALSE(ok);
            for (const TMwAnalog& a : mw.m_Analog)
                ASSERT_EQ(a.m_Einheit, 0);
        }
        const TByteArray record = Filled(dev->GetLogMesswSize(), 0x21);
        const int anzAna = dev->GetAnzAnalog();
        const int anzDig = dev->GetAnzDigital();
        const std::pair<int, int> smallSets[] = {{anzAna - 1, anzDig}, {anzAna, anzDig - 1}, {0, 0}};
        for (const auto& s : smallSets) {
            // A device without digital values makes anzDig - 1 negative, and {0, 0} can equal the
            // device's own counts; such pairs are skipped because they are not smaller sets.
            if (s.first < 0 || s.second < 0 || (s.first == anzAna && s.second == anzDig))
                continue;
            TDevMessw mw(s.first, s.second);
            bool ok = true;
            EXPECT_WX_ASSERT(ok = dev->GetLogMessw(mw, record));
            EXPECT_FALSE(ok);
        }
        // A larger set (e.g. from another layout) is filled for the device's own values.
        TDevMessw larger(anzAna + 2, anzDig + 2);
        EXPECT_TRUE(dev->GetLogMessw(larger, record));
    }
}

TEST(DeviceFrameTest, ClockOfATruncatedFrameIsRefused)
{
    for (int code : {128, 132, 133, 144}) {
        DevPtr dev(CDevice::Create(code));
        // Only the four types with a clock. Any frame shorter than the full frame, clock included,
        // asserts and replaces the preset time with an all-zero one.
        for (int size = 0; size < dev->GetLoggerFrameSize(); ++size) {
            const TByteArray frame = Filled(size, 0x05);
            TDatumUhrzeit t(1, 1, 2001, 1, 1, 1, 0);
            EXPECT_WX_ASSERT(t = dev->GetDevRtcZeit(frame));
            EXPECT_EQ(t, TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0)) << code << " " << size;
        }
    }
}

} // namespace
