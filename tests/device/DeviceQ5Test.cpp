// The second-generation family: names, counter flags and the refused frame operations.

#include "device/DeviceQ5.h"

#include "app/ByteArray.h"
#include "device/Messwerte.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using DevPtr = std::unique_ptr<CDevice>;

// Every type code the refusal test creates, each built through CDevice::Create like the
// first-generation codes.
const int kQ5Codes[] = {135, 136, 137, 139, 140, 141, 142, 143, 145, 146};

// One expected name: the type code, whether the index is analog or digital, the index, whether the
// short form is asked for, and the text.
struct TBezRow
{
    int code;
    bool analog;
    int index;
    bool kurz;
    const char* expected;
};

// The rows for 142 and 146 show where their fixed names end. Analog 0 to 5 are sensors and 6 to 14
// external inputs, then come outputs numbered from 4 on 142 and from 6 on 146, power and energy
// alternating at 17 to 22, and generic names from 23. Digital outputs end at index 4 on 142 and
// index 6 on 146.
const TBezRow kBez[] = {
    // Generic types: every index, the logging mode ignored.
    {135, true, 0, true, "Ana1"},
    {135, true, 63, false, "Analog 64"},
    {143, true, 200, true, "Ana201"},
    {145, false, 0, true, "Dig1"},
    {136, false, 63, false, "Digital 64"},
    {141, true, 15, true, "Ana16"},
    // PT590 and PT600: the fixed part of the layout, then generic names.
    {142, true, 0, false, "Sensor 1"},
    {146, true, 5, true, "S6"},
    {142, true, 6, true, "Ext1"},
    {142, true, 14, false, "Extern 9"},
    {146, true, 14, false, "Extern 9"},
    {142, true, 15, true, "A4"},
    {142, true, 16, false, "Ausgang 5"},
    {146, true, 15, true, "A6"},
    {146, true, 16, false, "Ausgang 7"},
    {142, true, 17, true, "kW1"},
    {146, true, 18, false, "Energie 1"},
    {142, true, 21, false, "Leistung 3"},
    {146, true, 22, true, "kWh3"},
    {142, true, 23, false, "Analog 24"},
    {146, true, 40, true, "Ana41"},
    {142, false, 0, true, "A1"},
    {142, false, 4, false, "Ausgang 5"},
    {142, false, 5, false, "Digital 6"},
    {146, false, 6, false, "Ausgang 7"},
    {146, false, 7, true, "Dig8"},
};

TEST(CDevReglerQ5Test, NamesForEveryIndexWithoutAssertion)
{
    for (const TBezRow& r : kBez) {
        DevPtr dev(CDevice::Create(r.code));
        SCOPED_TRACE(wxString::Format("%s %d", dev->GetTypBez(), r.index).ToStdString());
        // The logging mode must not change any name, so each row is checked under three modes.
        for (int logMode : {0, 1, 7}) {
            const wxString got = r.analog ? dev->GetStdBezAna(r.index, r.kurz, logMode)
                                          : dev->GetStdBezDig(r.index, r.kurz, logMode);
            EXPECT_EQ(got, r.expected);
        }
    }
}

TEST(CDevReglerQ5Test, PT590AndPT600CountOnlyTheirEnergyValues)
{
    for (int code : {142, 146}) {
        DevPtr dev(CDevice::Create(code));
        for (int i = 0; i < 64; ++i) {
            // Only analog 18, 20 and 22, the energy places of the fixed layout, count as energy;
            // every other index up to 63 is a momentary value.
            const bool energie = i == 18 || i == 20 || i == 22;
            EXPECT_EQ(dev->IsEnergiewert(i, 1), energie) << code << " " << i;
            EXPECT_EQ(dev->IsMomentanwert(i), !energie) << code << " " << i;
        }
    }
}

TEST(CDevReglerQ5Test, FrameRecordAndClockOperationsRefuse)
{
    TByteArray frame(61);
    TByteArray record(55);
    for (int i = 0; i < 61; ++i)
        frame[i] = static_cast<unsigned char>(i + 1);
    for (int i = 0; i < 55; ++i)
        record[i] = 0xAA;
    for (int code : kQ5Codes) {
        DevPtr dev(CDevice::Create(code));
        // The counts are set so that the two-analog, one-digital value set below matches the
        // device, and a refusal cannot come from a size mismatch.
        dev->SetAnzAnalog(2);
        dev->SetAnzDigital(1);
        SCOPED_TRACE(dev->GetTypBez().ToStdString());
        int size = -1;
        EXPECT_WX_ASSERT(size = dev->GetLogMesswSize());
        EXPECT_EQ(size, 0);
        EXPECT_WX_ASSERT(size = dev->GetLoggerMesswSize());
        EXPECT_EQ(size, 0);
        EXPECT_WX_ASSERT(size = dev->GetLoggerFrameSize());
        EXPECT_EQ(size, 0);
        bool rtc = false;
        // HasDevRTC asserts yet still answers true, while the size queries answer 0.
        EXPECT_WX_ASSERT(rtc = dev->HasDevRTC());
        EXPECT_TRUE(rtc);
        TDatumUhrzeit t(1, 2, 2003, 4, 5, 6, 7);
        EXPECT_WX_ASSERT(t = dev->GetDevRtcZeit(frame));
        EXPECT_EQ(t, TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(t.m_Datum.m_Jahr, 0);

        bool ok = true;
        EXPECT_WX_ASSERT(ok = dev->GetDevMessw(record, frame));
        EXPECT_FALSE(ok);
        for (int i = 0; i < 55; ++i)
            ASSERT_EQ(record[i], 0xAA) << "byte " << i << " written";

        TDevMessw values(2, 1);
        values.m_Analog[0].SetEhWert(9, 215);
        values.m_Digital[0].SetEhWert(1, true);
        // The refused decode leaves the preset unit 9, value 215 and digital state as they were.
        EXPECT_WX_ASSERT(ok = dev->GetLogMessw(values, record));
        EXPECT_FALSE(ok);
        EXPECT_EQ(values.m_Analog[0].m_Einheit, 9);
        EXPECT_EQ(values.m_Analog[0].m_Wert, 215);
        EXPECT_TRUE(values.m_Digital[0].m_bZustand);
    }
}

} // namespace
