#pragma once
// The names the user gives to the devices and their measured values: per device a device name,
// one name per analog value and one per digital value. An empty name means the user gave none
// (the device's standard name is shown instead).
//
// Index accessors assert an index outside the record's arrays; a read then gives an empty
// name, a write changes nothing, and nothing outside the arrays is ever touched.

#include <wx/string.h>

#include <memory>
#include <vector>

// The names of one device.
struct TDevBez
{
    wxString DevBez; // the device's name

    // All names, the device name included, empty. The counts are kept as given; a count
    // below 1 gives no names of that kind.
    TDevBez(int anzAna, int anzDig);

    // Empties the device name and every value name; the counts stay.
    void Clear();

    int GetAnzAna() const { return m_AnzAna; }
    int GetAnzDig() const { return m_AnzDig; }
    wxString GetBezAnalog(int iAna) const;
    void SetBezAnalog(int iAna, const wxString& bez);
    wxString GetBezDigital(int iDig) const;
    void SetBezDigital(int iDig, const wxString& bez);

private:
    std::vector<wxString> m_BezAnalog;
    int m_AnzAna;
    std::vector<wxString> m_BezDigital;
    int m_AnzDig;
};

// The names of all devices, one TDevBez per device in slot order. Copying and assignment copy
// every record with its own counts.
class TBezeichnungen
{
public:
    // AnzDev records of AnzAna analog and AnzDig digital empty names. A device count below 1
    // asserts ("AnzDev > 0") and gives no records.
    TBezeichnungen(int AnzAna, int AnzDig, int AnzDev);
    TBezeichnungen(const TBezeichnungen& other);
    TBezeichnungen& operator=(const TBezeichnungen& other);
    ~TBezeichnungen();

    // Empties every name of every device.
    void Clear();
    int AnzDev() const { return m_AnzDev; }
    // Changes the number of device records: records kept keep their names; new ones get the
    // counts this object was made with and empty names. A count below 1 asserts ("anz > 0")
    // and changes nothing.
    void SetAnzDev(int anz);

    // The record of device iDev; the object keeps ownership. An index outside 0 to AnzDev() - 1
    // asserts ("iDev < m_AnzDev") and gives an empty record without value names, whose
    // changes are dropped at the next bad access.
    TDevBez& Dev(int iDev);
    const TDevBez& Dev(int iDev) const;

private:
    std::vector<std::unique_ptr<TDevBez>> m_pDevBez;
    int m_AnzDev = 0;
    int m_AnzAnaDev;
    int m_AnzDigDev;
    mutable TDevBez m_Ersatz{0, 0};
};
