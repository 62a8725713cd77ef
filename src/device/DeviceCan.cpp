/*
 * Decodes the frames and stored records of the CAN-family types and names their values.
 * GetDevMessw builds the 55-byte record from a frame: it moves the bit bytes first, puts the
 * sensor words behind them and converts each meter's power to an int32. GetLogMessw reads the
 * record back at the same offsets. The bus converters take every offset from GetAnzSensor, so
 * MK410 and MK420 share one code path.
 */
#include "device/DeviceCan.h"

#include "app/ByteArray.h"
#include "device/DeviceBez.h"
#include "device/DeviceFrame.h"
#include "device/Messwerte.h"

namespace {

// With the 55-byte value part this gives CDevCan's frame size of 61 bytes: 55 plus 6 clock bytes.
const int kRtcPos = 55; // the clock follows the 55-byte value part

// MK300: sensor inputs by logging mode, then speed steps of outputs 1, 2, 6, 7 and two meters.
const TStdBezRow kMK300SensorBez[] = {
    {0, 15, 1, wxTRANSLATE("S%d"), wxTRANSLATE("Sensor %d"), 1, 1},
};
const TStdBezRow kMK300AnalogBez[] = {
    {0, 15, 1, wxTRANSLATE("Ana%d"), wxTRANSLATE("Analog %d"), 1, 1},
};
// These rows name indices 16..23 in both logging modes. Index 16 gives (16-15) = "Drz1" and 18
// gives (18-12) = "Drz6". The power rows step by two, so 20 gives (20-18)/2 = "kW1" and 23 gives
// (23-19)/2 = "kWh2".
const TStdBezRow kMK300RestBez[] = {
    {16, 17, 1, wxTRANSLATE("Drz%d"), wxTRANSLATE("Drehz.A%d"), -15, 1},
    {18, 19, 1, wxTRANSLATE("Drz%d"), wxTRANSLATE("Drehz.A%d"), -12, 1},
    {20, 22, 2, wxTRANSLATE("kW%d"), wxTRANSLATE("Leistung %d"), -18, 2},
    {21, 23, 2, wxTRANSLATE("kWh%d"), wxTRANSLATE("Energie %d"), -19, 2},
};
const TStdBezRow kAusgangBez[] = {
    {0, BEZ_ALLE, 1, wxTRANSLATE("A%d"), wxTRANSLATE("Ausgang %d"), 1, 1},
};
const TStdBezRow kDigitalBez[] = {
    {0, BEZ_ALLE, 1, wxTRANSLATE("Dig%d"), wxTRANSLATE("Digital %d"), 1, 1},
};

// These are the two meters' energy values.
const int kMK300Zaehler[] = {21, 23};

// Meter m's power in the record: the frame's fraction byte and 24-bit power as an int32 in
// tenths at the same offset; the kWh and MWh words follow unchanged.
void CopyMeter(TByteArray& record, const TByteArray& frame, int pos)
{
    // The four frame bytes at pos..pos+3 become one int32 at the same place, so the record keeps
    // the frame's offsets.
    PutInt32(record, pos, ConvMeterLeistung(frame[pos], frame[pos + 1], frame[pos + 2], frame[pos + 3]));
    CopyBytes(record, pos + 4, frame, pos + 4, 4);
}

// Meter at record offset `pos`: power (int32, hundredths of a kW) at pos and energy words at
// pos + 4 and pos + 6; both get unit 0 when the meter is not in use.
void GetMeter(TDevMessw& values, int iPower, const TByteArray& record, int pos, bool inUse)
{
    SetMwZaehler(values.m_Analog[iPower], inUse, Leistung001kW, GetInt32(record, pos), true);
    SetMwZaehler(values.m_Analog[iPower + 1], inUse, Energie01kWh,
                 GetEnergieWert(GetInt16(record, pos + 4), GetInt16(record, pos + 6)), true);
}

} // namespace

TDatumUhrzeit CDevCan::GetDevRtcZeit(const TByteArray& frame) const
{
    return GetFrameRtcZeit(frame, kRtcPos);
}

// MK300 ------------------------------------------------------------------------------------

wxString CDevMK300::GetStdBezAna(int index, bool bKurz, int logMode) const
{
    // Indices from 16 on are named the same in both modes, so this test must come before the mode
    // tests.
    if (index >= 16)
        return LookupStdBez(kMK300RestBez, index, bKurz);
    if (logMode == 0)
        return LookupStdBez(kMK300SensorBez, index, bKurz);
    if (logMode == 1)
        return LookupStdBez(kMK300AnalogBez, index, bKurz);
    return LookupStdBez(nullptr, 0, index, bKurz);
}

wxString CDevMK300::GetStdBezDig(int index, bool bKurz, int logMode) const
{
    if (logMode == 0)
        return LookupStdBez(kAusgangBez, index, bKurz);
    if (logMode == 1)
        return LookupStdBez(kDigitalBez, index, bKurz);
    return LookupStdBez(nullptr, 0, index, bKurz);
}

bool CDevMK300::IsMomentanwert(int index) const
{
    return !IsIndexIn(kMK300Zaehler, index);
}

bool CDevMK300::IsEnergiewert(int index, int logMode) const
{
    // Index 5 is a counter only with logMode 1, index 21 is one in every mode, and a negative
    // index never is.
    return IsIndexIn(kMK300Zaehler, index) || (logMode == 1 && index >= 0 && index <= 15);
}

bool CDevMK300::GetLogMessw(TDevMessw& values, const TByteArray& record) const
{
    if (!CheckLogMesswArgs(*this, values, record))
        return false;
    // Byte 0 holds digital values 0..7 as bits 0..7 and byte 1 holds values 8..12; GetDevMessw
    // takes both bytes from frame bytes 32 and 33.
    for (int k = 0; k < 8; ++k)
        SetMwDigital(values.m_Digital[k], (record[0] >> k) & 1);
    for (int k = 0; k < 5; ++k)
        SetMwDigital(values.m_Digital[8 + k], (record[1] >> k) & 1);
    for (int k = 0; k < 4; ++k)
        SetMwDrehzahl(values.m_Analog[16 + k], record[2 + k], true);
    // Sensor k's two bytes sit at 6 + 2k, so sensor 15 ends at byte 37, just before the meter
    // flags at 38.
    for (int k = 0; k < 16; ++k)
        GetLogSensorMessw(values.m_Analog[k], record[6 + 2 * k], record[7 + 2 * k]);
    // Meter m uses flag bit m of byte 38 and eight bytes at 39 + 8m, and fills analog values 20/21
    // and 22/23.
    for (int m = 0; m < 2; ++m)
        GetMeter(values, 20 + 2 * m, record, 39 + 8 * m, (record[38] >> m) & 1);
    return true;
}

bool CDevMK300::GetDevMessw(TByteArray& record, const TByteArray& frame) const
{
    if (!CheckDevMesswArgs(*this, record, frame))
        return false;
    // The speed bytes 34..37 move to 2..5 and the 32 sensor bytes shift from 0 to 6; bytes 38..54
    // keep their offsets, so all 55 record bytes are written.
    CopyBytes(record, 0, frame, 32, 2);
    CopyBytes(record, 2, frame, 34, 4);
    CopyBytes(record, 6, frame, 0, 32);
    record[38] = frame[38];
    for (int m = 0; m < 2; ++m)
        CopyMeter(record, frame, 39 + 8 * m);
    return true;
}

// Bus converters ---------------------------------------------------------------------------

wxString CDevCanWandler::GetStdBezAna(int index, bool bKurz, int) const
{
    const int anz = GetAnzSensor();
    // The rows depend on the sensor count. For MK410 (9 sensors), indices 0..8 are Ana1..Ana9.
    // Power at 9, 11 and 13 gives (9+2-9)/2 = kW1 up to kW3. Energy at 10, 12 and 14 gives
    // (10+1-9)/2 = kWh1 up to kWh3.
    const TStdBezRow rows[] = {
        {0, anz - 1, 1, wxTRANSLATE("Ana%d"), wxTRANSLATE("Analog %d"), 1, 1},
        {anz, anz + 4, 2, wxTRANSLATE("kW%d"), wxTRANSLATE("Leistung %d"), 2 - anz, 2},
        {anz + 1, anz + 5, 2, wxTRANSLATE("kWh%d"), wxTRANSLATE("Energie %d"), 1 - anz, 2},
    };
    return LookupStdBez(rows, index, bKurz);
}

bool CDevCanWandler::IsMomentanwert(int index) const
{
    return !IsEnergiewert(index, 0);
}

bool CDevCanWandler::IsEnergiewert(int index, int) const
{
    // The energy values of the three meters, each after its power value.
    const int m = index - GetAnzSensor();
    // For MK420 (12 sensors) this makes indices 13, 15 and 17 counters; a sensor index gives m
    // below 0 and false.
    return m == 1 || m == 3 || m == 5;
}

bool CDevCanWandler::GetLogMessw(TDevMessw& values, const TByteArray& record) const
{
    if (!CheckLogMesswArgs(*this, values, record))
        return false;
    // Digital value k is bit k % 8 of byte k / 8; MK420's 16 values use bytes 0 and 1, and MK410
    // reads none.
    for (int k = 0; k < GetAnzDigital(); ++k)
        SetMwDigital(values.m_Digital[k], (record[k / 8] >> (k % 8)) & 1);
    const int anz = GetAnzSensor();
    for (int k = 0; k < anz; ++k)
        GetLogSensorMessw(values.m_Analog[k], record[2 + 2 * k], record[3 + 2 * k]);
    // The meters at 31, 39 and 47 end at byte 54, the record's last byte; their flags are bit m of
    // byte 30.
    for (int m = 0; m < 3; ++m)
        GetMeter(values, anz + 2 * m, record, 31 + 8 * m, (record[30] >> m) & 1);
    return true;
}

bool CDevCanWandler::GetDevMessw(TByteArray& record, const TByteArray& frame) const
{
    if (!CheckDevMesswArgs(*this, record, frame))
        return false;
    // Frame bytes 24..25 move to the front and up to 12 sensor words shift from 0 to 2; together
    // with the meters this writes all 55 record bytes.
    CopyBytes(record, 0, frame, 24, 2);
    CopyBytes(record, 2, frame, 0, 24);
    CopyBytes(record, 26, frame, 26, 5); // 26..29 carried along, 30 meter flags
    for (int m = 0; m < 3; ++m)
        CopyMeter(record, frame, 31 + 8 * m);
    return true;
}

// MK410 ------------------------------------------------------------------------------------

wxString CDevMK410::GetStdBezDig(int index, bool bKurz, int) const
{
    // The converter has no digital values, so no index has a name.
    return LookupStdBez(nullptr, 0, index, bKurz);
}

// MK420 ------------------------------------------------------------------------------------

wxString CDevMK420::GetStdBezDig(int index, bool bKurz, int) const
{
    // Index 0 gives "Dig1", the same pattern MK300 uses in logging mode 1.
    return LookupStdBez(kDigitalBez, index, bKurz);
}
