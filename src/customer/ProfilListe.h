#pragma once
// The list behaviour shared by display profiles and statistics profiles.
//
// The list is never empty: while the user has no profile of his own it holds the automatic
// default profile (made by MakeDefault, without a name), and the first profile added takes its
// place.

#include <wx/arrstr.h>
#include <wx/debug.h>

#include <vector>

template <class TProfilT, TProfilT (*MakeDefault)()> class TProfilListe
{
public:
    TProfilListe() { AddDefaultProfil(); }

    // Appends the automatic default profile to the empty list (assertion "m_Profile.empty()";
    // appended all the same) and makes it current.
    void AddDefaultProfil()
    {
        wxASSERT_MSG(m_Profile.empty(), "m_Profile.empty()");
        m_Profile.push_back(MakeDefault());
        m_bNurDefault = true;
        m_iAktuell = 0;
    }
    // Appends a copy and returns its index; the first profile added replaces the automatic
    // default profile. Does not change the current index.
    int AddProfil(const TProfilT& profil)
    {
        if (m_bNurDefault) {
            wxASSERT_MSG(AnzProfile() == 1, "AnzProfile() == 1");
            if (!m_Profile.empty())
                m_Profile.erase(m_Profile.begin());
            m_bNurDefault = false;
        }
        m_Profile.push_back(profil);
        return AnzProfile() - 1;
    }
    // Removes the profile (index below AnzProfile(); else an assertion and nothing happens); the
    // last one removed brings the automatic default profile back.
    void DeleteProfil(int index)
    {
        wxCHECK_RET(index >= 0 && index < AnzProfile(), "index < AnzProfile()");
        m_Profile.erase(m_Profile.begin() + index);
        if (m_Profile.empty())
            AddDefaultProfil();
    }
    void DeleteAllProfile()
    {
        m_Profile.clear();
        AddDefaultProfil();
    }
    // Names in list order; the automatic default profile gives an empty name.
    wxArrayString GetProfilNamen() const
    {
        wxArrayString names;
        for (const TProfilT& p : m_Profile)
            names.Add(p.Name);
        return names;
    }
    // Only the automatic default profile: exactly one profile, without a name.
    void CheckNurDefault() { m_bNurDefault = m_Profile.size() == 1 && m_Profile[0].Name.empty(); }

    int AnzProfile() const { return static_cast<int>(m_Profile.size()); }
    // index below AnzProfile(); else an assertion and the first profile.
    const TProfilT& GetProfil(int index) const
    {
        wxCHECK_MSG(index >= 0 && index < AnzProfile(), m_Profile.front(), "index < AnzProfile()");
        return m_Profile[static_cast<size_t>(index)];
    }
    TProfilT& GetProfil(int index)
    {
        wxCHECK_MSG(index >= 0 && index < AnzProfile(), m_Profile.front(), "index < AnzProfile()");
        return m_Profile[static_cast<size_t>(index)];
    }
    const std::vector<TProfilT>& GetProfile() const { return m_Profile; }

    int GetAktuell() const { return m_iAktuell; }
    void SetAktuell(int index) { m_iAktuell = index; }
    // The stored current index when it addresses a profile, else 0 (the reader of Setup.xml).
    void SetAktuellOrFirst(int index) { m_iAktuell = index >= 0 && index < AnzProfile() ? index : 0; }
    // The current profile (the first one should the index be out of range).
    const TProfilT& GetAktuellProfil() const
    {
        return m_iAktuell >= 0 && m_iAktuell < AnzProfile() ? m_Profile[static_cast<size_t>(m_iAktuell)]
                                                            : m_Profile.front();
    }
    bool IsNurDefault() const { return m_bNurDefault; }

    bool operator==(const TProfilListe& o) const
    {
        return m_Profile == o.m_Profile && m_iAktuell == o.m_iAktuell && m_bNurDefault == o.m_bNurDefault;
    }
    bool operator!=(const TProfilListe& o) const { return !(*this == o); }

private:
    std::vector<TProfilT> m_Profile;
    int m_iAktuell = 0;
    bool m_bNurDefault = false;
};
