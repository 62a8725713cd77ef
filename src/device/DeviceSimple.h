#pragma once
// The first-generation types with the 14-byte record: the controllers MK105, MK110, MK120,
// MK130 and MK150 (temperature sensors and switched outputs) and the heat meter MK140.
// Frames carry no clock; value part and frame are the same size.

#include "device/Device.h"

// What the 14-byte family shares. The controllers' value names ("S%d", "A%d") and record
// decoding (output bits in byte 0, temperature words from byte 2) are the defaults; the heat
// meter brings its own.
class CDevSimple : public CDevice
{
public:
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 0; }
    int GetLogMesswSize() const override { return 14; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerFrameSize() const override { return GetLoggerMesswSize(); }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -500; }
    int GetMaxMesswert() const override { return 3000; }

protected:
    CDevSimple() = default;
    CDevSimple(const CDevSimple&) = default;
    CDevSimple& operator=(const CDevSimple&) = default;

    // A controller's frame: temperature words from byte 0, the output bits in byte `outByte`
    // from bit `shift` on.
    bool ReglerDevMessw(TByteArray& record, const TByteArray& frame, int outByte, int shift) const;
};

class CDevMK105 : public CDevSimple
{
public:
    CDevice* Clone() const override { return new CDevMK105(*this); }
    int GetDevTyp() const override { return DEVTYP_MK105; }
    int GetAnzAnalog() const override { return 3; }
    int GetAnzDigital() const override { return 1; }
    wxString GetTypBez() const override { return "MK105"; }
    int GetLoggerMesswSize() const override { return 7; }
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override
    {
        return ReglerDevMessw(record, frame, 6, 5);
    }
};

class CDevMK110 : public CDevSimple
{
public:
    CDevice* Clone() const override { return new CDevMK110(*this); }
    int GetDevTyp() const override { return DEVTYP_MK110; }
    int GetAnzAnalog() const override { return 4; }
    int GetAnzDigital() const override { return 2; }
    wxString GetTypBez() const override { return "MK110"; }
    int GetLoggerMesswSize() const override { return 9; }
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override
    {
        return ReglerDevMessw(record, frame, 8, 5);
    }
};

class CDevMK120 : public CDevSimple
{
public:
    CDevice* Clone() const override { return new CDevMK120(*this); }
    int GetDevTyp() const override { return DEVTYP_MK120; }
    int GetAnzAnalog() const override { return 6; }
    int GetAnzDigital() const override { return 4; }
    wxString GetTypBez() const override { return "MK120"; }
    int GetLoggerMesswSize() const override { return 13; }
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override
    {
        return ReglerDevMessw(record, frame, 12, 4);
    }
};

class CDevMK130 : public CDevSimple
{
public:
    CDevice* Clone() const override { return new CDevMK130(*this); }
    int GetDevTyp() const override { return DEVTYP_MK130; }
    int GetAnzAnalog() const override { return 6; }
    int GetAnzDigital() const override { return 5; }
    wxString GetTypBez() const override { return "MK130"; }
    int GetLoggerMesswSize() const override { return 13; }
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override
    {
        return ReglerDevMessw(record, frame, 12, 3);
    }
};

class CDevMK150 : public CDevSimple
{
public:
    CDevice* Clone() const override { return new CDevMK150(*this); }
    int GetDevTyp() const override { return DEVTYP_MK150; }
    int GetAnzAnalog() const override { return 6; }
    int GetAnzDigital() const override { return 4; }
    wxString GetTypBez() const override { return "MK150"; }
    int GetLoggerMesswSize() const override { return 13; }
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override
    {
        return ReglerDevMessw(record, frame, 12, 4);
    }
};

// Heat meter: supply and return temperature (hundredths of a degree), flow, power, energy.
class CDevMK140 : public CDevSimple
{
public:
    CDevice* Clone() const override { return new CDevMK140(*this); }
    int GetDevTyp() const override { return DEVTYP_MK140; }
    int GetAnzAnalog() const override { return 5; }
    int GetAnzDigital() const override { return 0; }
    wxString GetTypBez() const override { return "MK140"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool IsMomentanwert(int index) const override { return index != 4; }
    bool IsEnergiewert(int index, int logMode) const override;
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 13; }
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMaxMesswert() const override { return 2500; }
};
