/*
 * Decodes the 14-byte records and builds them from live frames for the MK1xx types. For the
 * controllers, each GetDevMessw picks an output byte and bit shift. ReglerDevMessw then masks the
 * output bits into record byte 0 and scales each frame temperature into a record word, and
 * GetLogMessw reads them back through RecordToTempWert against the 3000 limit. The heat meter
 * keeps its temperatures in hundredths and copies flow, power and energy unchanged. It decodes
 * them with its own 2500 limit.
 */
#include "device/DeviceSimple.h"

#include "app/ByteArray.h"
#include "device/DeviceBez.h"
#include "device/DeviceFrame.h"
#include "device/Messwerte.h"

namespace {

const TStdBezRow kSensorBez[] = {
    {0, BEZ_ALLE, 1, wxTRANSLATE("S%d"), wxTRANSLATE("Sensor %d"), 1, 1},
};
const TStdBezRow kAusgangBez[] = {
    {0, BEZ_ALLE, 1, wxTRANSLATE("A%d"), wxTRANSLATE("Ausgang %d"), 1, 1},
};
const TStdBezRow kMK140Bez[] = {
    {0, 0, 1, wxTRANSLATE("TV"), wxTRANSLATE("Vorlauftemperatur"), 0, 0},
    {1, 1, 1, wxTRANSLATE("TR"), wxTRANSLATE("Rücklauftemperatur"), 0, 0},
    {2, 2, 1, wxTRANSLATE("Vol"), wxTRANSLATE("Volumenstrom"), 0, 0},
    {3, 3, 1, wxTRANSLATE("kW"), wxTRANSLATE("Leistung"), 0, 0},
    {4, 4, 1, wxTRANSLATE("kWh"), wxTRANSLATE("Energie"), 0, 0},
};

const int kTempLo = -500; // valid frame temperatures of the controllers, tenths of a degree
const int kTempHi = 3000;

} // namespace

// The family's defaults --------------------------------------------------------------------

wxString CDevSimple::GetStdBezAna(int index, bool bKurz, int) const
{
    return LookupStdBez(kSensorBez, index, bKurz);
}

wxString CDevSimple::GetStdBezDig(int index, bool bKurz, int) const
{
    return LookupStdBez(kAusgangBez, index, bKurz);
}

bool CDevSimple::GetLogMessw(TDevMessw& values, const TByteArray& record) const
{
    if (!CheckLogMesswArgs(*this, values, record))
        return false;
    // Output k is bit k of byte 0; byte 1 is not read.
    for (int k = 0; k < GetAnzDigital(); ++k)
        SetMwDigital(values.m_Digital[k], (record[0] >> k) & 1);
    for (int k = 0; k < GetAnzAnalog(); ++k)
        values.m_Analog[k].SetEhWert(Temp01, RecordToTempWert(GetInt16(record, 2 + 2 * k), kTempHi));
    return true;
}

TDatumUhrzeit CDevSimple::GetDevRtcZeit(const TByteArray&) const
{
    return NoDevRtcZeit();
}

bool CDevSimple::ReglerDevMessw(TByteArray& record, const TByteArray& frame, int outByte, int shift) const
{
    if (!CheckDevMesswArgs(*this, record, frame))
        return false;
    // One bit per output: MK120 with 4 outputs and shift 4 takes the upper nibble of frame byte
    // 12.
    const int mask = (1 << GetAnzDigital()) - 1;
    record[0] = static_cast<unsigned char>((frame[outByte] >> shift) & mask);
    record[1] = 0;
    const int anz = GetAnzAnalog();
    for (int k = 0; k < anz; ++k)
        PutInt16(record, 2 + 2 * k, TempWordToRecord(GetInt16(frame, 2 * k), kTempLo, kTempHi, 10));
    // Clears the rest of the record through byte 13. With 3 sensors (MK105) that is bytes 8..13;
    // with 6 sensors the count is 0.
    ZeroBytes(record, 2 + 2 * anz, 12 - 2 * anz);
    return true;
}

// MK140 ------------------------------------------------------------------------------------

wxString CDevMK140::GetStdBezAna(int index, bool bKurz, int) const
{
    return LookupStdBez(kMK140Bez, index, bKurz);
}

wxString CDevMK140::GetStdBezDig(int index, bool bKurz, int) const
{
    // The heat meter has no digital values, so no index has a name.
    return LookupStdBez(nullptr, 0, index, bKurz);
}

bool CDevMK140::IsEnergiewert(int index, int) const
{
    return index == 4;
}

bool CDevMK140::GetLogMessw(TDevMessw& values, const TByteArray& record) const
{
    if (!CheckLogMesswArgs(*this, values, record))
        return false;
    // A limit of 2500 against a record in hundredths: 25000 gives 2500 and is kept, while
    // REC_UEBER gives 3100 and becomes MW_UEBER.
    values.m_Analog[0].SetEhWert(Temp01, RecordToTempWert(GetInt16(record, 2), 2500));
    values.m_Analog[1].SetEhWert(Temp01, RecordToTempWert(GetInt16(record, 4), 2500));
    values.m_Analog[2].SetEhWert(LiterProStd, GetUInt16(record, 6));
    values.m_Analog[3].SetEhWert(Leistung001kW, GetInt16(record, 8));
    // Energy is the 32-bit number in the record's last four bytes, 10..13.
    values.m_Analog[4].SetEhWert(Energie001kWh, GetInt32(record, 10));
    return true;
}

bool CDevMK140::GetDevMessw(TByteArray& record, const TByteArray& frame) const
{
    if (!CheckDevMesswArgs(*this, record, frame))
        return false;
    // Temperatures stay in hundredths; only the markers replace out-of-range readings.
    record[0] = 0;
    record[1] = 0;
    // Factor 1 keeps hundredths: -5001 gives REC_UNTER, and 2000 stays 2000.
    PutInt16(record, 2, TempWordToRecord(GetInt16(frame, 0), -5000, 25000, 1));
    PutInt16(record, 4, TempWordToRecord(GetInt16(frame, 2), -5000, 25000, 1));
    // Frame bytes 4..11 (flow, power, energy) land unchanged at record bytes 6..13, the positions
    // GetLogMessw reads.
    CopyBytes(record, 6, frame, 4, 8);
    return true;
}
