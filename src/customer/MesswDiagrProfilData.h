#pragma once
// The display profiles of the measured-value diagram: which analog and digital values a customer
// sees, each as a graph of its own colour, with the diagram's title and standard Y range.
//
// The list is never empty: while the user has no profile of his own it holds the automatic
// default profile (no name; the first six analog and first five digital values of device 0),
// and the first profile added takes its place. Part of the customer configuration and stored in
// Setup.xml, whose reader adds the stored profiles with AddProfil, then calls CheckNurDefault and
// SetAktuellOrFirst.

#include "app/Colour.h"
#include "customer/ProfilListe.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// The sixteen standard graph colours in the order new graphs take them.
constexpr int TAnzGraphColours = 16;
TColour GetGraphColour(int index); // index modulo 16

// The colour for a new graph among the existing graphs of the same kind: the table colour at
// (number of graphs) modulo 16 when no graph has it, else the first table colour none has, else
// black. Shared by the display and the statistics profiles and their dialogs.
template <class TGraph> TColour GetNewGraphColour(const std::vector<TGraph>& graphs);

// One graph. Dev: the device slot of the setup (0-based); Mw: the value's index among that
// device's analog (TProfilGraphAna) or digital (TProfilGraphDig) values. -1 when not set.
class TProfilGraph
{
public:
    TProfilGraph() = default;
    TProfilGraph(int dev, int mw, const TColour& col) : Dev(dev), Mw(mw), Col(col) {}
    TProfilGraph(const TProfilGraph&) = default;
    TProfilGraph& operator=(const TProfilGraph&) = default;
    virtual ~TProfilGraph() = 0;

    int Dev = -1;
    int Mw = -1;
    TColour Col; // black, opaque

protected:
    bool Equals(const TProfilGraph& o) const { return Dev == o.Dev && Mw == o.Mw && Col == o.Col; }
};

class TProfilGraphAna : public TProfilGraph
{
public:
    TProfilGraphAna() = default;
    TProfilGraphAna(int dev, int mw, const TColour& col, int skal = 0)
        : TProfilGraph(dev, mw, col), Skal(skal)
    {
    }
    ~TProfilGraphAna() override = default;
    TProfilGraphAna(const TProfilGraphAna&) = default;
    TProfilGraphAna& operator=(const TProfilGraphAna&) = default;

    // The diagram's scale: 0 the value's standard scale, 1 to 37 a fixed factor (device/Messwerte.h).
    int Skal = 0;

    bool operator==(const TProfilGraphAna& o) const { return Equals(o) && Skal == o.Skal; }
    bool operator!=(const TProfilGraphAna& o) const { return !(*this == o); }
};

class TProfilGraphDig : public TProfilGraph
{
public:
    TProfilGraphDig() = default;
    TProfilGraphDig(int dev, int mw, const TColour& col) : TProfilGraph(dev, mw, col) {}
    ~TProfilGraphDig() override = default;
    TProfilGraphDig(const TProfilGraphDig&) = default;
    TProfilGraphDig& operator=(const TProfilGraphDig&) = default;

    bool operator==(const TProfilGraphDig& o) const { return Equals(o); }
    bool operator!=(const TProfilGraphDig& o) const { return !(*this == o); }
};

// One display profile, copied by value with its graphs.
class TProfil
{
public:
    // The profile dialog keeps each graph list at this many; the reader of Setup.xml stops there.
    static constexpr int MAX_GRAPHS = 16;

    TProfil() = default;

    // Colours a new graph would get (GetNewGraphColour over the graphs of that kind).
    TColour GetNewColourAna() const { return GetNewGraphColour(GraphsAna); }
    TColour GetNewColourDig() const { return GetNewGraphColour(GraphsDig); }

    // Limits of the standard Y range that the diagram can show: YStdMin from YStdGrenzeMin,
    // YStdMax up to YStdGrenzeMax, at least YStdMinSpan apart.
    static constexpr int YStdGrenzeMin = -70;
    static constexpr int YStdGrenzeMax = 280;
    static constexpr int YStdMinSpan = 5;
    // Brings a Y range from a file into those limits: the minimum first, then the maximum.
    void LimitYStd();

    wxString Name; // empty for the automatic default profile
    wxString DiagrTitel;
    int YStdMin = -10;
    int YStdMax = 130;
    std::vector<TProfilGraphAna> GraphsAna;
    std::vector<TProfilGraphDig> GraphsDig;

    bool operator==(const TProfil& o) const;
    bool operator!=(const TProfil& o) const { return !(*this == o); }
};

// The automatic default profile of the list.
TProfil MakeDefaultMesswProfil();

class TMesswDiagrProfilData : public TProfilListe<TProfil, MakeDefaultMesswProfil>
{
};

template <class TGraph> TColour GetNewGraphColour(const std::vector<TGraph>& graphs)
{
    auto taken = [&graphs](const TColour& col) {
        for (const TGraph& g : graphs) {
            if (g.Col == col)
                return true;
        }
        return false;
    };
    const TColour wanted = GetGraphColour(static_cast<int>(graphs.size() % TAnzGraphColours));
    if (!taken(wanted))
        return wanted;
    for (int i = 0; i < TAnzGraphColours; ++i) {
        if (!taken(GetGraphColour(i)))
            return GetGraphColour(i);
    }
    return TColour(0, 0, 0);
}
