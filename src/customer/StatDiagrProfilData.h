#pragma once
// The statistics profiles: which counter values a customer's consumption bars show, each in its
// own colour, with the diagram's title and the kind of bar diagram.
//
// The list is never empty: while the user has no profile of his own it holds the automatic
// default profile (no name, no values), and the first profile added takes its place. Part of the
// customer configuration and stored in Setup.xml, whose reader adds the stored profiles with
// AddProfil, then calls CheckNurDefault and SetAktuellOrFirst.

#include "app/Colour.h"
#include "customer/ProfilListe.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// One value of a statistics profile. Dev: the device slot of the setup (0-based); Mw: the
// value's index within that device (0-based).
class TStatProfilGraph
{
public:
    TStatProfilGraph() = default;
    TStatProfilGraph(int dev, int mw, const TColour& col) : Dev(dev), Mw(mw), Col(col) {}
    TStatProfilGraph(const TStatProfilGraph&) = default;
    TStatProfilGraph& operator=(const TStatProfilGraph&) = default;
    virtual ~TStatProfilGraph() = default;

    int Dev = -1;
    int Mw = -1;
    TColour Col; // the colour of the value's bars; black, opaque

    bool operator==(const TStatProfilGraph& o) const { return Dev == o.Dev && Mw == o.Mw && Col == o.Col; }
    bool operator!=(const TStatProfilGraph& o) const { return !(*this == o); }
};

// One statistics profile, copied by value with its graphs.
class TStatProfil
{
public:
    // Kinds of bar diagram (DiagrType).
    enum { DIAGR_GRUPPIERT = 0, DIAGR_GESTAPELT = 1, DIAGR_GESTAPELT_100 = 2 };
    // The profile dialog keeps a profile at this many values; the reader of Setup.xml stops there.
    static constexpr int MAX_GRAPHS = 8;

    TStatProfil() = default;

    // 1 and 2 are kept; anything else gives 0 (grouped columns), a value other than 0 after an
    // assertion.
    void SetDiagrType(int type);
    int GetDiagrType() const { return DiagrType; }

    wxString Name; // empty for the automatic default profile
    wxString DiagrTitel;
    int DiagrType = DIAGR_GRUPPIERT;
    std::vector<TStatProfilGraph> Graphs;

    bool operator==(const TStatProfil& o) const;
    bool operator!=(const TStatProfil& o) const { return !(*this == o); }
};

// The automatic default profile of the list.
TStatProfil MakeDefaultStatProfil();

class TStatDiagrProfilData : public TProfilListe<TStatProfil, MakeDefaultStatProfil>
{
};
