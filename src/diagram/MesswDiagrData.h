#pragma once
// The graph data of the measured-value diagram: the drawing attributes of each analog and
// digital graph, the loaded days, and the nearest logged record on either side of them.
//
// Graph i of each kind owns value i of every time point: the day arrays, m_VorTag and m_NachTag
// are all built with the counts of the attribute arrays. The object owns attributes and days.
// Colours are kept as the settings' colour value; a canvas converts them when it draws.

#include "app/Colour.h"
#include "logfile/MesswTage.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CDevList;
class TBezeichnungen;
class TProfil;
class TProfilGraphAna;
class TProfilGraphDig;
struct TSetupData;

// The most graphs of each kind that a diagram draws.
constexpr int TMaxDiagrGraphs = 16;

class TGraphAttr
{
public:
    explicit TGraphAttr(int index) : m_Index(index) {}
    virtual ~TGraphAttr() = default;

    int m_Index;       // position in its attribute array
    int m_Dev = -1;    // position of the device in the setup's device list
    int m_Mw = -1;     // value index within the device's analog or digital values
    wxString m_StdBez; // standard short name, "2/" before it when there are several devices
    wxString m_Bez;    // the user's name (may be empty)
    TColour m_Col;
    bool m_bColOk = false; // m_Col was set (a new attribute has no colour)
    int m_DsplMode = 1;    // 0 hidden, 1 normal, 2 emphasised
    bool m_bDrawable = true; // false: the canvas draws no line (energy counters)
};

class TGraphAttrAna : public TGraphAttr
{
public:
    explicit TGraphAttrAna(int index) : TGraphAttr(index) {}
    ~TGraphAttrAna() override = default;

    int m_Skal = 0; // scale index, 0 = the unit's standard scaling
};

class TGraphAttrDig : public TGraphAttr
{
public:
    explicit TGraphAttrDig(int index) : TGraphAttr(index) {}
    ~TGraphAttrDig() override = default;
};

class TGraphsData
{
public:
    // anzAna analog and anzDig digital attributes (negative counts give none), no loaded days,
    // no neighbour records.
    TGraphsData(int anzAna, int anzDig);
    TGraphsData(const TGraphsData&) = delete;
    TGraphsData& operator=(const TGraphsData&) = delete;

    // An index at or beyond the array asserts and gives a spare attribute that belongs to no graph.
    TGraphAttrAna& Analog(unsigned index);
    const TGraphAttrAna& Analog(unsigned index) const;
    TGraphAttrDig& Digital(unsigned index);
    const TGraphAttrDig& Digital(unsigned index) const;

    int AnzAnalog() const { return static_cast<int>(m_AttrAnaPtrArr.size()); }
    int AnzDigital() const { return static_cast<int>(m_AttrDigPtrArr.size()); }
    TMesswTage& MesswTage() { return *m_pMesswTage; }
    const TMesswTage& MesswTage() const { return *m_pMesswTage; }

private:
    std::vector<std::unique_ptr<TGraphAttrAna>> m_AttrAnaPtrArr;
    std::vector<std::unique_ptr<TGraphAttrDig>> m_AttrDigPtrArr;
    std::unique_ptr<TMesswTage> m_pMesswTage;
    TGraphAttrAna m_SpareAna{-1};
    TGraphAttrDig m_SpareDig{-1};

public:
    // The last record of the nearest logged day before the loaded days (one time point).
    TMesswTag m_VorTag;
    bool m_bVorTag = false;
    // The first record of the nearest logged day after the loaded days (one time point).
    TMesswTag m_NachTag;
    bool m_bNachTag = false;
};

// The profile's graphs that the current devices still have, in profile order, at most
// TMaxDiagrGraphs of each kind. Graphs whose device or value index lies beyond the device list
// are left out and the following ones move up.
struct TGraphAuswahl
{
    std::vector<const TProfilGraphAna*> m_Ana;
    std::vector<const TProfilGraphDig*> m_Dig;

    int AnzAnalog() const { return static_cast<int>(m_Ana.size()); }
    int AnzDigital() const { return static_cast<int>(m_Dig.size()); }
};
TGraphAuswahl ChooseGraphs(const TProfil& profil, const CDevList& devList);

// Fills the attributes of graph data made with the counts of `auswahl` (the page asks its
// canvas for that object first): device, value, names, colour, scale, display mode 1, and no
// line for energy counters. The profile behind `auswahl` must still live.
void FillGraphsData(TGraphsData& data, const TGraphAuswahl& auswahl, const CDevList& devList,
                    const TSetupData& setup, const TBezeichnungen& bez);
