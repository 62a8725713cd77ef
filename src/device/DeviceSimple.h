#pragma once
// The first-generation types with the 14-byte record: the controllers MK105, MK110, MK120,
// MK130 and MK150 (temperature sensors and switched outputs) and the heat meter MK140.
// Frames carry no clock; value part and frame are the same size.

#include "device/Device.h"

class CDevMK105 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK105(*this); }
    int GetDevTyp() const override { return DEVTYP_MK105; }
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 3; }
    int GetAnzDigital() const override { return 1; }
    wxString GetTypBez() const override { return "MK105"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 0; }
    int GetLogMesswSize() const override { return 14; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 7; }
    int GetLoggerFrameSize() const override { return 7; }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -500; }
    int GetMaxMesswert() const override { return 3000; }
};

class CDevMK110 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK110(*this); }
    int GetDevTyp() const override { return DEVTYP_MK110; }
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 4; }
    int GetAnzDigital() const override { return 2; }
    wxString GetTypBez() const override { return "MK110"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 0; }
    int GetLogMesswSize() const override { return 14; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 9; }
    int GetLoggerFrameSize() const override { return 9; }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -500; }
    int GetMaxMesswert() const override { return 3000; }
};

class CDevMK120 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK120(*this); }
    int GetDevTyp() const override { return DEVTYP_MK120; }
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 6; }
    int GetAnzDigital() const override { return 4; }
    wxString GetTypBez() const override { return "MK120"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 0; }
    int GetLogMesswSize() const override { return 14; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 13; }
    int GetLoggerFrameSize() const override { return 13; }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -500; }
    int GetMaxMesswert() const override { return 3000; }
};

class CDevMK130 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK130(*this); }
    int GetDevTyp() const override { return DEVTYP_MK130; }
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 6; }
    int GetAnzDigital() const override { return 5; }
    wxString GetTypBez() const override { return "MK130"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 0; }
    int GetLogMesswSize() const override { return 14; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 13; }
    int GetLoggerFrameSize() const override { return 13; }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -500; }
    int GetMaxMesswert() const override { return 3000; }
};

class CDevMK150 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK150(*this); }
    int GetDevTyp() const override { return DEVTYP_MK150; }
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 6; }
    int GetAnzDigital() const override { return 4; }
    wxString GetTypBez() const override { return "MK150"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 0; }
    int GetLogMesswSize() const override { return 14; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 13; }
    int GetLoggerFrameSize() const override { return 13; }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -500; }
    int GetMaxMesswert() const override { return 3000; }
};

// Heat meter: supply and return temperature (hundredths of a degree), flow, power, energy.
class CDevMK140 : public CDevice
{
public:
    CDevice* Clone() const override { return new CDevMK140(*this); }
    int GetDevTyp() const override { return DEVTYP_MK140; }
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    int GetAnzAnalog() const override { return 5; }
    int GetAnzDigital() const override { return 0; }
    wxString GetTypBez() const override { return "MK140"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    bool IsMomentanwert(int index) const override { return index != 4; }
    bool IsEnergiewert(int index, int logMode) const override;
    int GetLogRecordTyp() const override { return 0; }
    int GetLogMesswSize() const override { return 14; }
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 13; }
    int GetLoggerFrameSize() const override { return 13; }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -500; }
    int GetMaxMesswert() const override { return 2500; }
};
