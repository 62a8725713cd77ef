#pragma once
// The first-generation types logged over the CAN bus with a data set of their own: the
// controller MK300 and the bus converters MK410 and MK420. Their frames carry sensor words,
// heat meters with fraction-byte power and the device's clock after the 55-byte value part.

#include "device/Device.h"

class CDevMK300 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK300(*this); }
    int GetDevTyp() const override { return DEVTYP_MK300; }
    bool IsCanDev() const override { return true; }
    bool HasAnzMesswFix() const override { return true; }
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
    int GetLogRecordTyp() const override { return 1; }
    int GetLogMesswSize() const override { return 55; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 55; }
    int GetLoggerFrameSize() const override { return 61; }
    bool HasDevRTC() const override { return true; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -900; }
    int GetMaxMesswert() const override { return 4000; }
};

class CDevMK410 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK410(*this); }
    int GetDevTyp() const override { return DEVTYP_MK410; }
    bool IsCanDev() const override { return true; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 15; }
    int GetAnzDigital() const override { return 0; }
    wxString GetTypBez() const override { return "MK410"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    bool IsMomentanwert(int index) const override;
    bool IsEnergiewert(int index, int logMode) const override;
    int GetLogRecordTyp() const override { return 1; }
    int GetLogMesswSize() const override { return 55; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 55; }
    int GetLoggerFrameSize() const override { return 61; }
    bool HasDevRTC() const override { return true; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -900; }
    int GetMaxMesswert() const override { return 4000; }
};

class CDevMK420 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK420(*this); }
    int GetDevTyp() const override { return DEVTYP_MK420; }
    bool IsCanDev() const override { return true; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 18; }
    int GetAnzDigital() const override { return 16; }
    wxString GetTypBez() const override { return "MK420"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    bool IsMomentanwert(int index) const override;
    bool IsEnergiewert(int index, int logMode) const override;
    int GetLogRecordTyp() const override { return 1; }
    int GetLogMesswSize() const override { return 55; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 55; }
    int GetLoggerFrameSize() const override { return 61; }
    bool HasDevRTC() const override { return true; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -900; }
    int GetMaxMesswert() const override { return 4000; }
};
