#include "customer/Kunden.h"

#include <wx/debug.h>
#include <wx/dir.h>

CKundenList::CKundenList(const wxString& dataDir) : m_KundenDir(GetKundenDir(dataDir))
{
    ReadKunden();
}

void CKundenList::ReadKunden()
{
    m_Kunden.Clear();
    if (!wxDir::Exists(m_KundenDir))
        return;
    wxDir dir;
    if (!dir.Open(m_KundenDir))
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name))
        m_Kunden.Add(name);
    // Plain character codes: the order must not depend on the locale of the run.
    m_Kunden.Sort();
}

wxString CKundenList::GetKunde(unsigned index) const
{
    wxCHECK_MSG(index < m_Kunden.GetCount(), wxString(), "index < m_Kunden.GetCount()");
    return m_Kunden[index];
}

bool CKundenList::Exists(const wxString& name) const
{
    for (const wxString& kunde : m_Kunden) {
        if (kunde.CmpNoCase(name) == 0)
            return true;
    }
    return false;
}

bool CKundenList::IsKundeNameValid(const wxString& name)
{
    if (name.empty())
        return false;
    if (name.find_first_of(wxS("/\\?*:|\"<>")) != wxString::npos)
        return false;
    // A NUL would cut the path short when it reaches the system, naming another folder.
    if (name.find(wxUniChar(0)) != wxString::npos)
        return false;
    const wxUniChar first = name[0];
    const wxUniChar last = name[name.length() - 1];
    if (first == ' ' || first == '.' || last == ' ' || last == '.')
        return false;
    return true;
}
