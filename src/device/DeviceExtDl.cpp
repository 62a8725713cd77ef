/*
 * Decodes the frames and stored records of MK210 and MK160 and names their values from row tables.
 * GetDevMessw moves a frame's bit and output bytes to the front of the record and the sensor words
 * behind them, and copies the meter bytes unchanged. GetLogMessw reads the record back. MK210
 * records come in two layouts, told apart by byte 54, which GetDevMessw always sets to 1. MK160
 * uses the offsets of the current MK210 layout and zeroes the slots it lacks.
 */
#include "device/DeviceExtDl.h"

#include "app/ByteArray.h"
#include "device/DeviceBez.h"
#include "device/DeviceFrame.h"
#include "device/Messwerte.h"

namespace {

// Index 10 falls in the second row, n = 10 - 5 = 5, so "Ext5"; index 21 gives (21-17)/2 = "kWh2".
const TStdBezRow kMK210Bez[] = {
    {0, 5, 1, wxTRANSLATE("S%d"), wxTRANSLATE("Sensor %d"), 1, 1},
    {6, 14, 1, wxTRANSLATE("Ext%d"), wxTRANSLATE("Ext.DL %d"), -5, 1},
    {15, 15, 1, wxTRANSLATE("Drz%d"), wxTRANSLATE("Drehz.A%d"), -14, 1},
    {16, 17, 1, wxTRANSLATE("Ana.A%d"), wxTRANSLATE("Analogausgang %d"), -15, 1},
    {18, 22, 2, wxTRANSLATE("kW%d"), wxTRANSLATE("Leistung %d"), -16, 2},
    {19, 23, 2, wxTRANSLATE("kWh%d"), wxTRANSLATE("Energie %d"), -17, 2},
};
// Rows with div 0 carry no number: MK160 has one analog output and one meter.
const TStdBezRow kMK160Bez[] = {
    {0, 2, 1, wxTRANSLATE("S%d"), wxTRANSLATE("Sensor %d"), 1, 1},
    {3, 8, 1, wxTRANSLATE("Ext%d"), wxTRANSLATE("Ext.DL %d"), -2, 1},
    {9, 9, 1, wxTRANSLATE("Drz%d"), wxTRANSLATE("Drehz.A%d"), -8, 1},
    {10, 10, 1, wxTRANSLATE("Ana.A"), wxTRANSLATE("Analogausgang"), 0, 0},
    {11, 11, 1, wxTRANSLATE("kW"), wxTRANSLATE("Leistung"), 0, 0},
    {12, 12, 1, wxTRANSLATE("kWh"), wxTRANSLATE("Energie"), 0, 0},
};
const TStdBezRow kAusgangBez[] = {
    {0, BEZ_ALLE, 1, wxTRANSLATE("A%d"), wxTRANSLATE("Ausgang %d"), 1, 1},
};

// These are the energy values of the three meters; the power values at 18, 20 and 22 count as
// momentary.
const int kMK210Zaehler[] = {19, 21, 23};
const int kMK210RtcPos = 53;

// Meter with word-sized power (tenths of a kW) at `pos`, kWh word at pos + 2, MWh at pos + 4.
void GetMeter(TDevMessw& values, int iPower, const TByteArray& record, int pos, bool inUse)
{
    // Here a meter takes six bytes, against eight in the CAN family, because the power is a single
    // word.
    SetMwZaehler(values.m_Analog[iPower], inUse, Leistung01kW, GetInt16(record, pos), false);
    SetMwZaehler(values.m_Analog[iPower + 1], inUse, Energie01kWh,
                 GetEnergieWert(GetInt16(record, pos + 2), GetInt16(record, pos + 4)), false);
}

void SetKeinWert(TDevMessw& values, int first, int last)
{
    // Both first and last are included; the unit ehKeine marks a value the record does not hold.
    for (int k = first; k <= last; ++k)
        values.m_Analog[k].SetEhWert(ehKeine, 0);
}

} // namespace

wxString CDevExtDl::GetStdBezDig(int index, bool bKurz, int) const
{
    return LookupStdBez(kAusgangBez, index, bKurz);
}

// MK210 ------------------------------------------------------------------------------------

wxString CDevMK210::GetStdBezAna(int index, bool bKurz, int) const
{
    return LookupStdBez(kMK210Bez, index, bKurz);
}

bool CDevMK210::IsMomentanwert(int index) const
{
    return !IsIndexIn(kMK210Zaehler, index);
}

bool CDevMK210::IsEnergiewert(int index, int) const
{
    return IsIndexIn(kMK210Zaehler, index);
}

bool CDevMK210::GetLogMessw(TDevMessw& values, const TByteArray& record) const
{
    if (!CheckLogMesswArgs(*this, values, record))
        return false;
    for (int k = 0; k < 3; ++k)
        SetMwDigital(values.m_Digital[k], (record[0] >> k) & 1);
    // Bytes 0..2 mean the same in both layouts.
    SetMwDrehzahl(values.m_Analog[15], record[1], false);
    SetMwAnalogAusgang(values.m_Analog[16], record[2]);
    // GetDevMessw sets byte 54 to 1; a zero there selects the older layout below.
    if (record[54] != 0) {
        SetMwAnalogAusgang(values.m_Analog[17], record[3]);
        for (int k = 0; k < 15; ++k)
            GetLogSensorMessw(values.m_Analog[k], record[4 + 2 * k], record[5 + 2 * k]);
        for (int m = 0; m < 3; ++m)
            GetMeter(values, 18 + 2 * m, record, 35 + 6 * m, (record[34] >> m) & 1);
        return true;
    }
    // Older records: six sensors, one meter whose MWh count is a 32-bit number.
    values.m_Analog[17].SetEhWert(ehKeine, 0);
    for (int k = 0; k < 6; ++k)
        GetLogSensorMessw(values.m_Analog[k], record[3 + 2 * k], record[4 + 2 * k]);
    SetKeinWert(values, 6, 14);
    const bool inUse = record[19] & 1;
    SetMwZaehler(values.m_Analog[18], inUse, Leistung01kW, GetInt16(record, 22), false);
    // The count is read through unsigned int, so a count with the top bit set stays positive when
    // widened.
    const long long mWh = static_cast<unsigned int>(GetInt32(record, 26));
    SetMwZaehler(values.m_Analog[19], inUse, Energie01kWh, GetEnergieWert(GetInt16(record, 24), mWh), false);
    SetKeinWert(values, 20, 23);
    return true;
}

TDatumUhrzeit CDevMK210::GetDevRtcZeit(const TByteArray& frame) const
{
    return GetFrameRtcZeit(frame, kMK210RtcPos);
}

bool CDevMK210::GetDevMessw(TByteArray& record, const TByteArray& frame) const
{
    if (!CheckDevMesswArgs(*this, record, frame))
        return false;
    CopyBytes(record, 0, frame, 30, 4);   // outputs, speed step, two analog outputs
    CopyBytes(record, 4, frame, 0, 30);   // fifteen sensor words
    CopyBytes(record, 34, frame, 34, 19); // meter flags and three meters
    // The frame's clock starts at this offset (kMK210RtcPos); the record gets 0 here instead.
    record[53] = 0;
    record[54] = 1; // marks the current record layout
    return true;
}

// MK160 ------------------------------------------------------------------------------------

wxString CDevMK160::GetStdBezAna(int index, bool bKurz, int) const
{
    return LookupStdBez(kMK160Bez, index, bKurz);
}

bool CDevMK160::IsEnergiewert(int index, int) const
{
    // Only the meter's energy value is a counter.
    return index == 12;
}

bool CDevMK160::GetLogMessw(TDevMessw& values, const TByteArray& record) const
{
    if (!CheckLogMesswArgs(*this, values, record))
        return false;
    SetMwDigital(values.m_Digital[0], record[0] & 1);
    SetMwDrehzahl(values.m_Analog[9], record[1], false);
    SetMwAnalogAusgang(values.m_Analog[10], record[2]);
    for (int k = 0; k < 9; ++k)
        GetLogSensorMessw(values.m_Analog[k], record[4 + 2 * k], record[5 + 2 * k]);
    // The single meter uses flag bit 0 of byte 34 and six bytes at 35, and fills analog values 11
    // and 12.
    GetMeter(values, 11, record, 35, record[34] & 1);
    return true;
}

TDatumUhrzeit CDevMK160::GetDevRtcZeit(const TByteArray&) const
{
    // MK160 frames carry no clock; under CDevice's rule this asserts and gives all fields 0.
    return NoDevRtcZeit();
}

bool CDevMK160::GetDevMessw(TByteArray& record, const TByteArray& frame) const
{
    if (!CheckDevMesswArgs(*this, record, frame))
        return false;
    // Fills all 55 bytes: frame 18..20 and 0..17 go to record 0..2 and 4..21, flag byte 21 goes to
    // 34 and meter bytes 22..27 go to 35..40; the gaps 3, 22..33 and 41..54 become 0.
    CopyBytes(record, 0, frame, 18, 3); // output, speed step, analog output
    record[3] = 0;
    CopyBytes(record, 4, frame, 0, 18); // nine sensor words
    ZeroBytes(record, 22, 12);
    record[34] = frame[21];
    CopyBytes(record, 35, frame, 22, 6); // the meter
    ZeroBytes(record, 41, 14);
    return true;
}
