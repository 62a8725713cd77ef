#pragma once
// The statistics profiles: which counter values a customer's consumption bars show, each in its
// own colour, with the diagram's title and the kind of bar diagram.
//
// The list is never empty: while the user has no profile of his own it holds the automatic
// default profile (no name, no values), and the first profile added takes its place. Part of the
// customer configuration and stored in Setup.xml, whose reader adds the stored profiles with
// AddProfil, then calls CheckNurDefault and SetAktuellOrFirst.

#include "app/Colour.h"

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

class TStatDiagrProfilData
{
public:
    TStatDiagrProfilData(); // holds the automatic default profile

    // Appends the automatic default profile to the empty list (assertion "m_Profile.empty()";
    // appended all the same) and makes it current.
    void AddDefaultProfil();
    // Appends a copy and returns its index; the first profile added replaces the automatic
    // default profile. Does not change the current index.
    int AddProfil(const TStatProfil& profil);
    // Removes the profile (index below AnzProfile(); else an assertion and nothing happens); the
    // last one removed brings the automatic default profile back.
    void DeleteProfil(int index);
    void DeleteAllProfile();
    // Names in list order; the automatic default profile gives an empty name.
    wxArrayString GetProfilNamen() const;
    // Only the automatic default profile: exactly one profile, without a name.
    void CheckNurDefault();

    int AnzProfile() const { return static_cast<int>(m_Profile.size()); }
    // index below AnzProfile(); else an assertion and the first profile.
    const TStatProfil& GetProfil(int index) const;
    TStatProfil& GetProfil(int index);
    const std::vector<TStatProfil>& GetProfile() const { return m_Profile; }

    int GetAktuell() const { return m_iAktuell; }
    void SetAktuell(int index) { m_iAktuell = index; }
    // The stored current index when it addresses a profile, else 0 (the reader of Setup.xml).
    void SetAktuellOrFirst(int index);
    // The current profile (the first one should the index be out of range).
    const TStatProfil& GetAktuellProfil() const;
    bool IsNurDefault() const { return m_bNurDefault; }

    bool operator==(const TStatDiagrProfilData& o) const;
    bool operator!=(const TStatDiagrProfilData& o) const { return !(*this == o); }

private:
    std::vector<TStatProfil> m_Profile;
    int m_iAktuell = 0;
    bool m_bNurDefault = false;
};
