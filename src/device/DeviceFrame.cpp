/*
 * Reads and writes little-endian numbers in byte arrays and turns frame and record fields into
 * unit-tagged values for the device classes. Each accessor first asks Span for a direct pointer
 * into the buffer, and uses the array's per-byte operator only when the range is not wholly
 * inside. The Set* helpers either store unit, range and value together (komplett) or only unit and
 * value through SetEhWert. The Check* helpers are meant to run before any decoding, so the
 * per-byte path is not reached with valid sizes.
 */
#include "device/DeviceFrame.h"

#include "app/ByteArray.h"
#include "device/Device.h"
#include "device/Einheit.h"
#include "device/Messwerte.h"

#include <wx/debug.h>

#include <cstdint>
#include <cstring>

namespace {

// The bytes pos .. pos + n - 1 when all of them are inside the buffer, else null; callers then
// take the index-checked path, which asserts and never leaves the buffer.
const unsigned char* Span(const TByteArray& a, int pos, int n)
{
    // Comparing pos with size - n instead of forming pos + n keeps a large n from overflowing the
    // sum. With size 14 and n 2, pos 12 passes and pos 13 fails.
    return pos >= 0 && n >= 0 && pos <= a.m_Size - n ? a.Data() + pos : nullptr;
}

unsigned char* Span(TByteArray& a, int pos, int n)
{
    return pos >= 0 && n >= 0 && pos <= a.m_Size - n ? a.Data() + pos : nullptr;
}

} // namespace

int GetInt16(const TByteArray& a, int pos)
{
    // Reads the unsigned word and reinterprets its 16 bits as two's complement: 0xFFFF gives -1
    // and 0x8000 gives -32768.
    return static_cast<int16_t>(static_cast<uint16_t>(GetUInt16(a, pos)));
}

int GetUInt16(const TByteArray& a, int pos)
{
    // Low byte first: bytes 0x34, 0x12 give 0x1234 = 4660.
    if (const unsigned char* p = Span(a, pos, 2))
        return p[0] | (p[1] << 8);
    return a[pos] | (a[pos + 1] << 8);
}

int GetInt32(const TByteArray& a, int pos)
{
    unsigned char b[4];
    if (const unsigned char* p = Span(a, pos, 4))
        std::memcpy(b, p, 4);
    else
        for (int i = 0; i < 4; ++i)
            b[i] = a[pos + i];
    // The bytes are assembled in a uint32_t so that shifting byte 3 into bit 31 stays defined; the
    // cast then gives the signed result, so FF FF FF FF reads as -1.
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(u);
}

void PutInt16(TByteArray& a, int pos, int value)
{
    // Only the low 16 bits of value are kept, so -1 and 65535 both write FF FF.
    const uint16_t u = static_cast<uint16_t>(value);
    a[pos] = static_cast<unsigned char>(u & 0xFF);
    a[pos + 1] = static_cast<unsigned char>(u >> 8);
}

void PutInt32(TByteArray& a, int pos, int value)
{
    const uint32_t u = static_cast<uint32_t>(value);
    unsigned char b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
    // The four bytes are prepared first and then written as one block, or one by one through the
    // checked operator.
    if (unsigned char* p = Span(a, pos, 4))
        std::memcpy(p, b, 4);
    else
        for (int i = 0; i < 4; ++i)
            a[pos + i] = b[i];
}

void CopyBytes(TByteArray& dst, int dstPos, const TByteArray& src, int srcPos, int count)
{
    unsigned char* d = Span(dst, dstPos, count);
    const unsigned char* s = Span(src, srcPos, count);
    // memmove rather than memcpy, so overlapping ranges within the same array copy correctly. A
    // count of 0 or less writes nothing on either path.
    if (d && s && count > 0) {
        std::memmove(d, s, static_cast<size_t>(count));
        return;
    }
    for (int i = 0; i < count; ++i)
        dst[dstPos + i] = src[srcPos + i];
}

void ZeroBytes(TByteArray& dst, int pos, int count)
{
    if (unsigned char* d = Span(dst, pos, count)) {
        // A zero count still gets a pointer and returns here; a negative count gets none and falls
        // into the loop, which then runs no times.
        if (count > 0)
            std::memset(d, 0, static_cast<size_t>(count));
        return;
    }
    for (int i = 0; i < count; ++i)
        dst[pos + i] = 0;
}

int GetSensorWert(int word)
{
    word &= 0xFFFF;
    // Example: 0x2123 has bit 15 clear and gives 0x123 = 291. 0xA000 becomes 0xF000 and gives
    // -4096, and 0xAFFF becomes 0xFFFF and gives -1.
    if ((word & 0x8000) == 0)
        return word & 0x0FFF;
    return static_cast<int16_t>(static_cast<uint16_t>(word | 0x7000));
}

void GetLogSensorMessw(TMwAnalog& value, unsigned char lowByte, unsigned char highByte)
{
    const int word = lowByte | (highByte << 8);
    const int wert = GetSensorWert(word);
    switch ((word >> 12) & 7) {
    case 0: SetMwKomplett(value, ehKeine, 0); break;
    case 1: // a digital input: the sign bit is its state
        SetMwKomplett(value, AusEin, (word >> 15) & 1);
        break;
    case 2:
        // The limits match CDevExtDl's -900..4000, so -901 and below and 4001 and above become
        // markers.
        if (wert <= -901)
            SetMwKomplett(value, Temp01, MW_UNTER);
        else if (wert > 4000)
            SetMwKomplett(value, Temp01, MW_UEBER);
        else
            SetMwKomplett(value, Temp01, wert);
        break;
    // Flow is four times the sensor value: 25 gives 100.
    case 3: SetMwKomplett(value, LiterProStd, wert * 4); break;
    case 6: SetMwKomplett(value, Strahlung, wert); break;
    case 7: SetMwKomplett(value, Temp01Modus, wert); break;
    default: // kinds 4 and 5 are not used by any device
        wxFAIL_MSG("GetLogSensorMessw");
        SetMwKomplett(value, ehKeine, 0);
        break;
    }
}

int ConvMeterLeistung(unsigned char f, unsigned char p0, unsigned char p1, unsigned char p2)
{
    const int p = p0 | (p1 << 8) | (p2 << 16);
    // The fraction byte scaled to 0..9 tenths: 255 * 5 = 1275, shifted right by 7, gives 9.
    const int frac = (f * 5) >> 7;
    // A set bit 23 means negative: p = 0xFFFFFF becomes -1. The fraction is then subtracted, so f
    // = 128 gives -15. With p = 12 and f = 128 the result is 125.
    if (p & 0x800000)
        return (p - 16777216) * 10 - frac;
    return p * 10 + frac;
}

int GetEnergieWert(int kWhWort, long long mWh)
{
    // Wraps like the logger's own 32-bit arithmetic when a damaged MWh count is huge.
    const long long e = kWhWort % 10000 + mWh * 10000;
    // The sum is cut to its low 32 bits and read as signed: kWh word 1234 and 5 MWh give 51234.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(e)));
}

void SetMwKomplett(TMwAnalog& value, int unit, int wert)
{
    value.m_Einheit = static_cast<TEinheit>(unit);
    value.m_pBereich = GetEhBereich(unit);
    value.m_Wert = wert;
}

void SetMwDrehzahl(TMwAnalog& value, unsigned char b, bool komplett)
{
    // Example: 0x85 gives unit ehKeine with value 5, and 0x05 gives ZahlByte with value 5.
    const int unit = (b & 0x80) ? ehKeine : ZahlByte;
    if (komplett)
        SetMwKomplett(value, unit, b & 0x7F);
    else
        value.SetEhWert(unit, b & 0x7F);
}

void SetMwAnalogAusgang(TMwAnalog& value, unsigned char b)
{
    // Unlike SetMwDrehzahl with komplett, this never sets the range pointer.
    value.SetEhWert((b & 0x80) ? ehKeine : Volt01, b & 0x7F);
}

void SetMwZaehler(TMwAnalog& value, bool inUse, int unit, int wert, bool komplett)
{
    if (komplett)
        SetMwKomplett(value, inUse ? unit : ehKeine, wert);
    else
        value.SetEhWert(inUse ? unit : ehKeine, wert);
}

void SetMwDigital(TMwDigital& value, bool zustand)
{
    value.SetEhWert(AusEin, zustand);
}

int TempWordToRecord(int w, int lo, int hi, int factor)
{
    // With lo -500, hi 3000 and factor 10, -501 gives REC_UNTER, 3001 gives REC_UEBER and 250
    // gives 2500.
    if (w < lo)
        return REC_UNTER;
    if (w > hi)
        return REC_UEBER;
    return w * factor;
}

int RecordToTempWert(int recWord, int max)
{
    // The record markers come back as value markers: REC_UEBER 31000 gives 3100, which is above a
    // max of 3000, and REC_UNTER -6000 gives -600, which is below -500.
    const int wert = recWord / 10;
    if (wert > max)
        return MW_UEBER;
    if (wert < -500)
        return MW_UNTER;
    return wert;
}

TDatumUhrzeit GetRtcZeit(const TByteArray& frame, int pos)
{
    return TDatumUhrzeit(frame[pos + 3], frame[pos + 4], 2000 + frame[pos + 5], frame[pos + 2],
                         frame[pos + 1], frame[pos], 0);
}

TDatumUhrzeit GetFrameRtcZeit(const TByteArray& frame, int pos)
{
    // Bytes pos..pos + 5 are read, so a frame of exactly pos + 6 bytes is enough.
    if (frame.m_Size < pos + 6)
        return NoDevRtcZeit();
    return GetRtcZeit(frame, pos);
}

bool CheckDevMesswArgs(const CDevice& dev, const TByteArray& record, const TByteArray& frame)
{
    // The frame only needs to cover the value part (GetLoggerMesswSize), not the full frame size.
    const bool ok = record.m_Size >= dev.GetLogMesswSize() && frame.m_Size >= dev.GetLoggerMesswSize();
    wxASSERT_MSG(ok, "GetDevMessw: record or frame too short");
    return ok;
}

bool CheckLogMesswArgs(const CDevice& dev, const TDevMessw& values, const TByteArray& record)
{
    // Value sets with more slots than the device's counts pass; the decoders fill only the first
    // GetAnzAnalog and GetAnzDigital slots.
    const bool ok = record.m_Size >= dev.GetLogMesswSize() &&
                    static_cast<int>(values.m_Analog.size()) >= dev.GetAnzAnalog() &&
                    static_cast<int>(values.m_Digital.size()) >= dev.GetAnzDigital();
    wxASSERT_MSG(ok, "GetLogMessw: record too short or value set too small");
    return ok;
}

TDatumUhrzeit NoDevRtcZeit()
{
    wxFAIL_MSG("GetDevRtcZeit");
    return TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0);
}
