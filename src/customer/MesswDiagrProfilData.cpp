#include "customer/MesswDiagrProfilData.h"

#include <wx/debug.h>

namespace {

constexpr TColour kGraphColours[TAnzGraphColours] = {
    TColour(255, 0, 0),     TColour(0, 165, 0),     TColour(0, 0, 255),     TColour(0, 0, 0),
    TColour(255, 0, 255),   TColour(0, 160, 160),   TColour(128, 64, 0),    TColour(128, 0, 192),
    TColour(255, 128, 0),   TColour(0, 225, 0),     TColour(160, 160, 0),   TColour(0, 212, 228),
    TColour(255, 128, 128), TColour(128, 128, 128), TColour(120, 150, 250), TColour(185, 100, 50),
};

// The default profile shows the first values of the first device.
constexpr int kDefaultAnzAna = 6;
constexpr int kDefaultAnzDig = 5;

} // namespace

TColour GetGraphColour(int index)
{
    index %= TAnzGraphColours;
    if (index < 0)
        index += TAnzGraphColours;
    return kGraphColours[index];
}

TProfilGraph::~TProfilGraph() = default;

bool TProfil::operator==(const TProfil& o) const
{
    return Name == o.Name && DiagrTitel == o.DiagrTitel && YStdMin == o.YStdMin && YStdMax == o.YStdMax &&
           GraphsAna == o.GraphsAna && GraphsDig == o.GraphsDig;
}

TMesswDiagrProfilData::TMesswDiagrProfilData()
{
    AddDefaultProfil();
}

void TMesswDiagrProfilData::AddDefaultProfil()
{
    wxASSERT_MSG(m_Profile.empty(), "m_Profile.empty()");
    TProfil profil;
    for (int mw = 0; mw < kDefaultAnzAna; ++mw)
        profil.GraphsAna.emplace_back(0, mw, profil.GetNewColourAna(), 0);
    for (int mw = 0; mw < kDefaultAnzDig; ++mw)
        profil.GraphsDig.emplace_back(0, mw, profil.GetNewColourDig());
    m_Profile.push_back(profil);
    m_bNurDefault = true;
    m_iAktuell = 0;
}

int TMesswDiagrProfilData::AddProfil(const TProfil& profil)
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

void TMesswDiagrProfilData::DeleteProfil(int index)
{
    wxCHECK_RET(index >= 0 && index < AnzProfile(), "index < AnzProfile()");
    m_Profile.erase(m_Profile.begin() + index);
    if (m_Profile.empty())
        AddDefaultProfil();
}

void TMesswDiagrProfilData::DeleteAllProfile()
{
    m_Profile.clear();
    AddDefaultProfil();
}

wxArrayString TMesswDiagrProfilData::GetProfilNamen() const
{
    wxArrayString names;
    for (const TProfil& p : m_Profile)
        names.Add(p.Name);
    return names;
}

void TMesswDiagrProfilData::CheckNurDefault()
{
    m_bNurDefault = m_Profile.size() == 1 && m_Profile[0].Name.empty();
}

const TProfil& TMesswDiagrProfilData::GetProfil(int index) const
{
    wxCHECK_MSG(index >= 0 && index < AnzProfile(), m_Profile.front(), "index < AnzProfile()");
    return m_Profile[static_cast<size_t>(index)];
}

TProfil& TMesswDiagrProfilData::GetProfil(int index)
{
    wxCHECK_MSG(index >= 0 && index < AnzProfile(), m_Profile.front(), "index < AnzProfile()");
    return m_Profile[static_cast<size_t>(index)];
}

void TMesswDiagrProfilData::SetAktuellOrFirst(int index)
{
    m_iAktuell = index >= 0 && index < AnzProfile() ? index : 0;
}

const TProfil& TMesswDiagrProfilData::GetAktuellProfil() const
{
    return m_iAktuell >= 0 && m_iAktuell < AnzProfile() ? m_Profile[static_cast<size_t>(m_iAktuell)]
                                                        : m_Profile.front();
}

bool TMesswDiagrProfilData::operator==(const TMesswDiagrProfilData& o) const
{
    return m_Profile == o.m_Profile && m_iAktuell == o.m_iAktuell && m_bNurDefault == o.m_bNurDefault;
}
