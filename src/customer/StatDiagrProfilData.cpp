#include "customer/StatDiagrProfilData.h"

#include <wx/debug.h>

void TStatProfil::SetDiagrType(int type)
{
    if (type == DIAGR_GESTAPELT || type == DIAGR_GESTAPELT_100) {
        DiagrType = type;
        return;
    }
    wxASSERT_MSG(type == DIAGR_GRUPPIERT, "Assert failure");
    DiagrType = DIAGR_GRUPPIERT;
}

bool TStatProfil::operator==(const TStatProfil& o) const
{
    return Name == o.Name && DiagrTitel == o.DiagrTitel && DiagrType == o.DiagrType && Graphs == o.Graphs;
}

TStatDiagrProfilData::TStatDiagrProfilData()
{
    AddDefaultProfil();
}

void TStatDiagrProfilData::AddDefaultProfil()
{
    wxASSERT_MSG(m_Profile.empty(), "m_Profile.empty()");
    m_Profile.push_back(TStatProfil());
    m_bNurDefault = true;
    m_iAktuell = 0;
}

int TStatDiagrProfilData::AddProfil(const TStatProfil& profil)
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

void TStatDiagrProfilData::DeleteProfil(int index)
{
    wxCHECK_RET(index >= 0 && index < AnzProfile(), "index < AnzProfile()");
    m_Profile.erase(m_Profile.begin() + index);
    if (m_Profile.empty())
        AddDefaultProfil();
}

void TStatDiagrProfilData::DeleteAllProfile()
{
    m_Profile.clear();
    AddDefaultProfil();
}

wxArrayString TStatDiagrProfilData::GetProfilNamen() const
{
    wxArrayString names;
    for (const TStatProfil& p : m_Profile)
        names.Add(p.Name);
    return names;
}

void TStatDiagrProfilData::CheckNurDefault()
{
    m_bNurDefault = m_Profile.size() == 1 && m_Profile[0].Name.empty();
}

const TStatProfil& TStatDiagrProfilData::GetProfil(int index) const
{
    wxCHECK_MSG(index >= 0 && index < AnzProfile(), m_Profile.front(), "index < AnzProfile()");
    return m_Profile[static_cast<size_t>(index)];
}

TStatProfil& TStatDiagrProfilData::GetProfil(int index)
{
    wxCHECK_MSG(index >= 0 && index < AnzProfile(), m_Profile.front(), "index < AnzProfile()");
    return m_Profile[static_cast<size_t>(index)];
}

void TStatDiagrProfilData::SetAktuellOrFirst(int index)
{
    m_iAktuell = index >= 0 && index < AnzProfile() ? index : 0;
}

const TStatProfil& TStatDiagrProfilData::GetAktuellProfil() const
{
    return m_iAktuell >= 0 && m_iAktuell < AnzProfile() ? m_Profile[static_cast<size_t>(m_iAktuell)]
                                                        : m_Profile.front();
}

bool TStatDiagrProfilData::operator==(const TStatDiagrProfilData& o) const
{
    return m_Profile == o.m_Profile && m_iAktuell == o.m_iAktuell && m_bNurDefault == o.m_bNurDefault;
}
