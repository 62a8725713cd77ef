#pragma once
// The second-generation device family (PT510 ... PT600).
//
// Their value counts come from the setup (0 when created, carried over by Clone) and their
// values reach the program only through the HTTP logger's files, which carry each value's unit
// and name. So these classes answer counts, names, limits and counter flags, and refuse every
// frame, record and clock operation: each asserts and gives a harmless placeholder (sizes 0,
// an all-zero time stamp, nothing written).

#include "device/Device.h"

class CDevReglerQ5 : public CDevice
{
public:
    bool IsCanDev() const override { return false; }
    bool HasAnzMesswFix() const override { return false; }
    int GetAnzAnalog() const override { return m_AnzAnalog; }
    // Stores any value unchanged; the setup rules keep the counts within 0..64.
    void SetAnzAnalog(int anz) override { m_AnzAnalog = anz; }
    int GetAnzDigital() const override { return m_AnzDigital; }
    void SetAnzDigital(int anz) override { m_AnzDigital = anz; }
    // Generic names: "Ana%d" / "Analog %d" and "Dig%d" / "Digital %d" with index + 1; every
    // index has a name, the logging mode is ignored.
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool HasLoggerBez() const override { return true; }
    // Every value of a generic type may be a counter.
    bool IsEnergiewert(int index, int logMode) const override;
    int GetLogRecordTyp() const override { return -1; }
    int GetLogMesswSize() const override;
    bool GetLogMessw(TDevMessw& values, const TByteArray& record) const override;
    int GetLoggerMesswSize() const override;
    int GetLoggerFrameSize() const override;
    bool HasDevRTC() const override;
    TDatumUhrzeit GetDevRtcZeit(const TByteArray& frame) const override;
    bool GetDevMessw(TByteArray& record, const TByteArray& frame) const override;
    int GetMinMesswert() const override { return -2732; }
    int GetMaxMesswert() const override { return 16000; }

protected:
    CDevReglerQ5() = default;
    CDevReglerQ5(const CDevReglerQ5&) = default;
    CDevReglerQ5& operator=(const CDevReglerQ5&) = default;

    int m_AnzAnalog = 0;
    int m_AnzDigital = 0;
};

class CDevPT510 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT510(*this); }
    int GetDevTyp() const override { return DEVTYP_PT510; }
    wxString GetTypBez() const override { return "PT510"; }
};

class CDevPT520 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT520(*this); }
    int GetDevTyp() const override { return DEVTYP_PT520; }
    wxString GetTypBez() const override { return "PT520"; }
};

class CDevPT530 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT530(*this); }
    int GetDevTyp() const override { return DEVTYP_PT530; }
    wxString GetTypBez() const override { return "PT530"; }
};

class CDevPT540 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT540(*this); }
    int GetDevTyp() const override { return DEVTYP_PT540; }
    wxString GetTypBez() const override { return "PT540"; }
};

class CDevPT550 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT550(*this); }
    int GetDevTyp() const override { return DEVTYP_PT550; }
    wxString GetTypBez() const override { return "PT550"; }
};

class CDevPT560 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT560(*this); }
    int GetDevTyp() const override { return DEVTYP_PT560; }
    wxString GetTypBez() const override { return "PT560"; }
};

class CDevPT570 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT570(*this); }
    int GetDevTyp() const override { return DEVTYP_PT570; }
    wxString GetTypBez() const override { return "PT570"; }
};

class CDevPT580 : public CDevReglerQ5
{
public:
    CDevice* Clone() const override { return new CDevPT580(*this); }
    int GetDevTyp() const override { return DEVTYP_PT580; }
    wxString GetTypBez() const override { return "PT580"; }
};

// Controllers with a fixed layout of their first values: sensors, external sensors, the last
// two outputs and three heat meters (power, energy) before the freely numbered values; the
// first digital values are the switched outputs.
class CDevReglerQ5Layout : public CDevReglerQ5
{
public:
    wxString GetStdBezAna(int index, bool bKurz, int logMode) const override;
    wxString GetStdBezDig(int index, bool bKurz, int logMode) const override;
    bool IsMomentanwert(int index) const override;
    bool IsEnergiewert(int index, int logMode) const override;

protected:
    CDevReglerQ5Layout() = default;
    CDevReglerQ5Layout(const CDevReglerQ5Layout&) = default;
    CDevReglerQ5Layout& operator=(const CDevReglerQ5Layout&) = default;

    // How many switched outputs the controller has.
    virtual int GetAnzAusgang() const = 0;
};

class CDevPT590 : public CDevReglerQ5Layout
{
public:
    CDevice* Clone() const override { return new CDevPT590(*this); }
    int GetDevTyp() const override { return DEVTYP_PT590; }
    wxString GetTypBez() const override { return "PT590"; }

protected:
    int GetAnzAusgang() const override { return 5; }
};

class CDevPT600 : public CDevReglerQ5Layout
{
public:
    CDevice* Clone() const override { return new CDevPT600(*this); }
    int GetDevTyp() const override { return DEVTYP_PT600; }
    wxString GetTypBez() const override { return "PT600"; }

protected:
    int GetAnzAusgang() const override { return 7; }
};
