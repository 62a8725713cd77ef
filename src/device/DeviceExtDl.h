#pragma once
// The first-generation controllers with inputs from external data-line sensors: MK210 and
// MK160. Their frames carry sensor words, switched outputs, speed-controlled and analog outputs
// and heat meters with word-sized power; MK210's frame also carries its clock.

#include "device/Device.h"

// What the family shares: the 55-byte record, switched outputs as digital values ("A%d") and
// the measuring range.
class CDevExtDl : public CDevice
{
public:
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return true; }
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return false; }
    int GetLogRecordTyp() const override { return 1; }
    int GetLogMesswSize() const override { return 55; }
    int GetMinMesswert() const override { return -900; }
    int GetMaxMesswert() const override { return 4000; }

protected:
    CDevExtDl() = default;
    CDevExtDl(const CDevExtDl&) = default;
    CDevExtDl& operator=(const CDevExtDl&) = default;
};

class CDevMK210 : public CDevExtDl
{
public:
    CDevice* Clone() const override { return new CDevMK210(*this); }
    int GetDevTyp() const override { return DEVTYP_MK210; }
    int GetAnzAnalog() const override { return 24; }
    int GetAnzDigital() const override { return 3; }
    wxString GetTypBez() const override { return "MK210"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    bool IsMomentanwert(int index) const override;
    bool IsEnergiewert(int index, int logMode) const override;
    // Reads the current record layout (byte 54 = 1) and the older one (byte 54 = 0).
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 53; }
    int GetLoggerFrameSize() const override { return 59; }
    bool HasDevRTC() const override { return true; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
};

class CDevMK160 : public CDevExtDl
{
public:
    CDevice* Clone() const override { return new CDevMK160(*this); }
    int GetDevTyp() const override { return DEVTYP_MK160; }
    int GetAnzAnalog() const override { return 13; }
    int GetAnzDigital() const override { return 1; }
    wxString GetTypBez() const override { return "MK160"; }
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    bool IsMomentanwert(int index) const override { return index != 12; }
    bool IsEnergiewert(int index, int logMode) const override;
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override { return 28; }
    int GetLoggerFrameSize() const override { return 28; }
    bool HasDevRTC() const override { return false; }
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
};
