#pragma once
// The first-generation types logged over the CAN bus with a data set of their own: the
// controller MK300 and the bus converters MK410 and MK420. Their frames carry sensor words,
// heat meters with fraction-byte power and the device's clock after the 55-byte value part.

#include "device/Device.h"

// What the CAN family shares: the 55-byte record, the frame with the clock after the 55-byte
// value part and the measuring range.
class CDevCan : public CDevice
{
public:
    bool IsCanDev() const override { return true; }
    bool HasAnzMesswFix() const override { return true; }
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 1; }
    int GetLogMesswSize() const override { return 55; }
    int GetLoggerMesswSize() const override { return 55; }
    int GetLoggerFrameSize() const override { return 61; }
    bool HasDevRTC() const override { return true; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -900; }
    int GetMaxMesswert() const override { return 4000; }

protected:
    CDevCan() = default;
    CDevCan(const CDevCan&) = default;
    CDevCan& operator=(const CDevCan&) = default;
};

class CDevMK300 : public CDevCan
{
public:
    CDevice* Clone() const override { return new CDevMK300(*this); }
    int GetDevTyp() const override { return DEVTYP_MK300; }
    int GetAnzAnalog() const override { return 24; }
    int GetAnzDigital() const override { return 13; }
    wxString GetTypBez() const override { return "MK300"; }
    // Sensor inputs 0..15 are named by the logging mode: sensors on the data line, analog
    // values on the CAN bus.
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return true; }
    bool IsMomentanwert(int index) const override;
    // On the CAN bus values 0..15 may be counters as well.
    bool IsEnergiewert(int index, int logMode) const override;
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
};

// The bus converters share the frame layout: sensor words, then three heat meters whose power
// and energy values follow the sensors; only the numbers of sensors and digital values differ.
class CDevCanWandler : public CDevCan
{
public:
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    bool IsMomentanwert(int index) const override;
    bool IsEnergiewert(int index, int logMode) const override;
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;

protected:
    CDevCanWandler() = default;
    CDevCanWandler(const CDevCanWandler&) = default;
    CDevCanWandler& operator=(const CDevCanWandler&) = default;

    // How many sensor inputs (the first analog values) the converter has.
    virtual int GetAnzSensor() const = 0;
};

class CDevMK410 : public CDevCanWandler
{
public:
    CDevice* Clone() const override { return new CDevMK410(*this); }
    int GetDevTyp() const override { return DEVTYP_MK410; }
    int GetAnzAnalog() const override { return 15; }
    int GetAnzDigital() const override { return 0; }
    wxString GetTypBez() const override { return "MK410"; }
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;

protected:
    int GetAnzSensor() const override { return 9; }
};

class CDevMK420 : public CDevCanWandler
{
public:
    CDevice* Clone() const override { return new CDevMK420(*this); }
    int GetDevTyp() const override { return DEVTYP_MK420; }
    int GetAnzAnalog() const override { return 18; }
    int GetAnzDigital() const override { return 16; }
    wxString GetTypBez() const override { return "MK420"; }
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;

protected:
    int GetAnzSensor() const override { return 12; }
};
