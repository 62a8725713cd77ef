#pragma once
// Device types: one stateless description per device on a logger's bus.
//
// A device object tells how many analog and digital values the device has, their standard
// names, which of them are counters, the sizes of its frame in the logger and of its stored
// record, how to decode both, and whether the frame carries the device's clock.
//
// Two generations:
//  - first generation (MK105 ... MK420): fixed value counts, binary frames decoded here;
//    an object holds no data, every answer is a constant of its class. Three families, each
//    with a base holding what its types share: CDevSimple (DeviceSimple.h), CDevCan
//    (DeviceCan.h) and CDevExtDl (DeviceExtDl.h);
//  - second generation (PT510 ... PT600, base CDevReglerQ5 in DeviceQ5.h): value counts come
//    from the setup; their values only arrive in the HTTP logger's files, so the frame, record
//    and clock operations refuse (assertion, then a harmless placeholder).
//
// Objects come from CDevice::Create (or Clone), are owned by the caller and destroyed through
// the virtual destructor. Callers hold CDevice pointers and never ask for the concrete class.
//
// Indices of values are zero-based. Temperatures are in tenths of a degree. The logging mode
// argument is that of the device's setup slot: 0 data line, 1 CAN bus (only MK300 looks at it).

#include "app/DatumUhrzeit.h"

#include <wx/string.h>

class TByteArray;
struct TDevMessw;

// Device type codes (also the setup record's device id and the device code in log files).
enum TDevTypCode {
    DEVTYP_MK110 = 0x10,
    DEVTYP_MK120 = 0x20,
    DEVTYP_MK105 = 0x30,
    DEVTYP_MK150 = 0x40,
    DEVTYP_MK140 = 0x50,
    DEVTYP_MK130 = 0x60,
    DEVTYP_MK160 = 0x70,
    DEVTYP_MK300 = 0x80,
    DEVTYP_MK410 = 0x84,
    DEVTYP_MK420 = 0x85,
    DEVTYP_PT510 = 0x87,
    DEVTYP_PT520 = 0x88,
    DEVTYP_PT530 = 0x89,
    DEVTYP_PT540 = 0x8B,
    DEVTYP_PT550 = 0x8C,
    DEVTYP_PT560 = 0x8D,
    DEVTYP_PT590 = 0x8E,
    DEVTYP_PT570 = 0x8F,
    DEVTYP_MK210 = 0x90,
    DEVTYP_PT580 = 0x91,
    DEVTYP_PT600 = 0x92,
};

class CDevice
{
public:
    // A new object of the class the code names, owned by the caller; a second-generation
    // object starts with both value counts 0. An unknown code asserts and gives null.
    static CDevice* Create(int code);

    virtual ~CDevice() = default;

    // A new heap object of the same class (second generation: with the same two counts).
    virtual CDevice* Clone() const = 0;
    virtual int GetDevTyp() const = 0;
    // Logged over the CAN bus with a data set of its own (MK300, MK410, MK420).
    virtual bool IsCanDev() const = 0;
    // The value counts are fixed by the type (first generation).
    virtual bool HasAnzMesswFix() const = 0;
    virtual int GetAnzAnalog() const = 0;
    // Refused (assertion, nothing changes) where the counts are fixed; ask HasAnzMesswFix first.
    virtual void SetAnzAnalog(int anz);
    virtual int GetAnzDigital() const = 0;
    virtual void SetAnzDigital(int anz);
    // The fixed type name ("MK300"); not translated.
    virtual wxString GetTypBez() const = 0;
    // Standard name of a value, translated, short form when bKurz is true ("S3" / "Sensor 3").
    // An index or logging mode the type has no name for asserts and gives "???".
    virtual wxString GetStdBezAna(int index, bool bKurz, int logMode) const = 0;
    virtual wxString GetStdBezDig(int index, bool bKurz, int logMode) const = 0;
    // The HTTP logger's files carry names for this device's values.
    virtual bool HasLoggerBez() const = 0;
    // Analog value `index` is a momentary reading (false for counters). The index is not
    // checked against the count.
    virtual bool IsMomentanwert(int index) const;
    // Analog value `index` is a counter the statistics may total.
    virtual bool IsEnergiewert(int index, int logMode) const;
    // Kind of the stored record: 0 the 14-byte record, 1 the 55-byte record, -1 none.
    virtual int GetLogRecordTyp() const = 0;
    // Size of the stored record in bytes.
    virtual int GetLogMesswSize() const = 0;
    // Decodes a stored record into `values`. The record must hold GetLogMesswSize bytes and
    // `values` at least GetAnzAnalog analog and GetAnzDigital digital entries; otherwise the
    // call asserts, changes nothing and gives false.
    virtual bool GetLogMessw(TDevMessw& values, const TByteArray& record) const = 0;
    // Size of the value part of the device's frame (also the size of a current-values reply).
    virtual int GetLoggerMesswSize() const = 0;
    // Size of the device's frame in the logger's memory: value part plus 6 clock bytes when
    // the frame carries the clock.
    virtual int GetLoggerFrameSize() const = 0;
    virtual bool HasDevRTC() const = 0;
    // The device's clock from a frame, not validated (callers check IsValid). A type without
    // clock, or a frame too short for the clock bytes, asserts and gives all fields 0.
    virtual TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const = 0;
    // Converts the value part of a frame into the stored record, writing every record byte.
    // The record must hold GetLogMesswSize bytes and the frame at least GetLoggerMesswSize;
    // otherwise the call asserts, writes nothing and gives false.
    virtual bool GetDevMessw(TByteArray& record, const TByteArray& frame) const = 0;
    // Valid temperature range in tenths of a degree.
    virtual int GetMinMesswert() const = 0;
    virtual int GetMaxMesswert() const = 0;

protected:
    CDevice() = default;
    CDevice(const CDevice&) = default;
    CDevice& operator=(const CDevice&) = default;
};
