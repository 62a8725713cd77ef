#pragma once
// Building blocks of the first-generation frame and record layouts: little-endian numbers,
// sensor words, heat-meter power and energy, speed steps, temperature words and clock bytes.
//
// Multi-byte numbers are little-endian; a word is 16 bits. A range that lies inside the buffer
// is read or written directly; any byte outside it goes through the byte array's index-checked
// operator, which asserts and never leaves the buffer. The device classes check the sizes once
// before they start, so that path only catches programming errors.

#include "app/DatumUhrzeit.h"
#include "device/Einheit.h"

class CDevice;
class TByteArray;
struct TDevMessw;
struct TMwAnalog;
struct TMwDigital;

// Marker values of temperatures outside the measuring range: in a decoded value and in a
// 14-byte record.
enum {
    MW_UNTER = -9999,
    MW_UEBER = 0x7FFF,
    REC_UNTER = -6000,
    REC_UEBER = 31000,
};

int GetInt16(const TByteArray& a, int pos);
int GetUInt16(const TByteArray& a, int pos);
// Four bytes as a 32-bit two's-complement number (an unsigned field keeps its bit pattern).
int GetInt32(const TByteArray& a, int pos);
void PutInt16(TByteArray& a, int pos, int value);
void PutInt32(TByteArray& a, int pos, int value);
void CopyBytes(TByteArray& dst, int dstPos, const TByteArray& src, int srcPos, int count);
void ZeroBytes(TByteArray& dst, int pos, int count);

// Signed value of a sensor word: bits 0..11 when bit 15 is clear, else the word with bits
// 12..14 set read as int16 (-4096..-1).
int GetSensorWert(int word);
// Decodes one sensor word into `value`: unit code by the kind in bits 12..14, range and value.
// Kinds 4 and 5 assert and give unit 0, value 0.
void GetLogSensorMessw(TMwAnalog& value, unsigned char lowByte, unsigned char highByte);

// Heat-meter power of the CAN devices: fraction byte f and 24-bit two's-complement p, as
// tenths: p * 10 + f*5/128, the fraction added to the magnitude.
int ConvMeterLeistung(unsigned char f, unsigned char p0, unsigned char p1, unsigned char p2);
// Energy in tenths of a kWh from the kWh word (mod 10000, sign kept) and the MWh count.
int GetEnergieWert(int kWhWort, long long mWh);

// Stores unit, the unit's range and the value ("completely").
void SetMwKomplett(TMwAnalog& value, int unit, int wert);
// Speed step byte: bit 7 means no value (unit 0), else unit 3; the value is bits 0..6 either
// way. `komplett` also sets the range pointer.
void SetMwDrehzahl(TMwAnalog& value, unsigned char b, bool komplett);
// Analog output byte: like the speed step with unit 21 (tenths of a volt).
void SetMwAnalogAusgang(TMwAnalog& value, unsigned char b);
// Counter fields: the unit when the meter's flag bit is set, else unit 0; the value is kept.
void SetMwZaehler(TMwAnalog& value, bool inUse, int unit, int wert, bool komplett);
void SetMwDigital(TMwDigital& value, bool zustand);

// Frame temperature word -> 14-byte record word: below `lo` the low marker, above `hi` the high
// marker, otherwise w * factor.
int TempWordToRecord(int w, int lo, int hi, int factor);
// 14-byte record word -> value in tenths: divided by 10 toward zero; above `max` 32767, below
// -500 -9999.
int RecordToTempWert(int recWord, int max);

// The six clock bytes at `pos`: second, minute, hour, day, month, year - 2000. Not validated.
TDatumUhrzeit GetRtcZeit(const TByteArray& frame, int pos);
// The same for a device's frame: a frame too short for the six bytes asserts and gives all
// seven fields 0.
TDatumUhrzeit GetFrameRtcZeit(const TByteArray& frame, int pos);

// Size checks shared by the device classes; each asserts on failure.
bool CheckDevMesswArgs(const CDevice& dev, const TByteArray& record, const TByteArray& frame);
bool CheckLogMesswArgs(const CDevice& dev, const TDevMessw& values, const TByteArray& record);

// Answer of GetDevRtcZeit for a type without clock: asserts, all seven fields 0.
TDatumUhrzeit NoDevRtcZeit();
