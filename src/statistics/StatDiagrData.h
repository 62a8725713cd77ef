#pragma once
// The data of the statistics diagram: the graphs (one counter value of one device each), and the
// time points of the X range, each with its period and one consumption value per graph.
//
// X range codes, shared with the page and the canvas:
//   0 one week   : 7 days from Monday          (a time point is a day)
//   1 one month  : every day of the month      (a day)
//   2 one year   : the 12 months               (a month)
//   3 ten years  : the given year and 9 before (a year)
// The statistics page builds the graphs, the computation (StatDataLoad.h) fills the values, the
// canvas and the printout draw them. Colours are the settings' colour value; the canvas converts.

#include "app/Colour.h"
#include "app/DatumUhrzeit.h"
#include "device/Messwerte.h"

#include <wx/string.h>

#include <memory>
#include <vector>

enum TStatXRange {
    STAT_XRANGE_WOCHE = 0,
    STAT_XRANGE_MONAT = 1,
    STAT_XRANGE_JAHR = 2,
    STAT_XRANGE_10JAHRE = 3
};
constexpr int TAnzStatXRange = 4;

class TStatGraphAttr
{
public:
    explicit TStatGraphAttr(int index) : m_Index(index) {}

    // m_Bez alone, or "m_StdBez - m_Bez" with mitStdBez; m_StdBez when the user gave no name.
    wxString GetTxt(bool mitStdBez) const;

    int m_Index;       // position of the graph, 0-based
    int m_Dev = -1;    // position of the device in the customer's device list
    int m_Mw = -1;     // analog value index within the device
    wxString m_StdBez; // standard short name, "2/" before it when there are several devices
    wxString m_Bez;    // the user's name (may be empty)
    TColour m_Col;
    bool m_bColOk = false; // m_Col was set (a new attribute has no colour)
};

// The graphs of a diagram, owned, graph i at index i.
class TStatGraphAttrPtrArr
{
public:
    // count attributes with index 0 .. count - 1, nothing set; a negative count gives none.
    explicit TStatGraphAttrPtrArr(int count);
    TStatGraphAttrPtrArr(const TStatGraphAttrPtrArr&) = delete;
    TStatGraphAttrPtrArr& operator=(const TStatGraphAttrPtrArr&) = delete;

    // An index not below the size asserts and gives a spare attribute that belongs to no graph.
    TStatGraphAttr& Graph(unsigned index);
    const TStatGraphAttr& Graph(unsigned index) const;
    int GetCount() const { return static_cast<int>(m_Attr.size()); }

private:
    std::vector<std::unique_ptr<TStatGraphAttr>> m_Attr;
    TStatGraphAttr m_Spare{-1};
};

// One bar group: its period and the consumption of every graph in it (m_Messw[i] for graph i).
// A value with unit code 0 is "no value".
class TStatZeitp
{
public:
    // anzGraphs values without a value; a negative count gives none.
    explicit TStatZeitp(int anzGraphs);
    virtual ~TStatZeitp() = default;
    TStatZeitp(const TStatZeitp&) = delete;
    TStatZeitp& operator=(const TStatZeitp&) = delete;

    // Sets m_Datum to d and the period that follows from it.
    virtual void SetDatum(const TDatum& d) = 0;
    // The label of the time point on the X axis.
    virtual wxString GetTxt() const = 0;

    TDatum m_Datum;    // as given to SetDatum
    TDatum m_DatumVon; // first day of the period
    TDatum m_DatumBis; // last day of the period
    std::vector<TMwAnalog> m_Messw;
};

// A day: the period is the day itself. Label "%a, %x".
class TStatZpTag : public TStatZeitp
{
public:
    using TStatZeitp::TStatZeitp;
    void SetDatum(const TDatum& d) override;
    wxString GetTxt() const override;
};

// A month: from the 1st to the month's last day. Label "%B %Y" (full month name and year).
class TStatZpMonat : public TStatZeitp
{
public:
    using TStatZeitp::TStatZeitp;
    void SetDatum(const TDatum& d) override;
    wxString GetTxt() const override;
};

// A year: 1 January to 31 December. Label the year in four digits.
class TStatZpJahr : public TStatZeitp
{
public:
    using TStatZeitp::TStatZeitp;
    void SetDatum(const TDatum& d) override;
    wxString GetTxt() const override;
};

// The time points of a diagram in ascending date order, owned. Every one has GetAnzGraphs values.
class TStatZeitpList
{
public:
    explicit TStatZeitpList(int anzGraphs) : m_AnzGraphs(anzGraphs) {}
    ~TStatZeitpList() { Clear(); }
    TStatZeitpList(const TStatZeitpList&) = delete;
    TStatZeitpList& operator=(const TStatZeitpList&) = delete;

    // Replaces the time points by those of the X range around the date (see the range codes at
    // the top). An unknown range asserts and leaves the list empty.
    void CreateNewStatZeitp(int xRange, const TDatum& datum);
    void Clear() { m_Zeitp.clear(); }

    int GetAnzGraphs() const { return m_AnzGraphs; }
    int GetXRange() const { return m_XRange; }
    int GetAnzZeitp() const { return static_cast<int>(m_Zeitp.size()); }
    // i must lie in 0 .. GetAnzZeitp() - 1.
    TStatZeitp& Zeitp(int i) { return *m_Zeitp[static_cast<size_t>(i)]; }
    const TStatZeitp& Zeitp(int i) const { return *m_Zeitp[static_cast<size_t>(i)]; }

private:
    int m_AnzGraphs;
    int m_XRange = STAT_XRANGE_WOCHE;
    std::vector<std::unique_ptr<TStatZeitp>> m_Zeitp;
};

// Graphs and time points of one diagram, made with the same graph count. The canvas owns it; the
// page replaces it whenever the graphs change.
class TStatDiagrData
{
public:
    explicit TStatDiagrData(int anzGraphs) : m_AttrPtrArr(anzGraphs), m_ZeitpList(anzGraphs) {}

    int GetAnzGraphs() const { return m_AttrPtrArr.GetCount(); }

    TStatGraphAttrPtrArr m_AttrPtrArr;
    TStatZeitpList m_ZeitpList;
};
