/*
 * Stores the names of each device's analog and digital values. TDevBez keeps one device's names in
 * two vectors that are sized on construction. TBezeichnungen owns one TDevBez per device through
 * unique_ptr, and all of them are built with the same counts. A bad index asserts, and then either
 * yields an empty name or drops the write. Dev with a bad index returns m_Ersatz, an empty record,
 * so callers always get a reference.
 */
#include "device/BezData.h"

#include <wx/debug.h>

namespace {

size_t AnzNamen(int anz)
{
    // A negative count gives no names instead of wrapping into a huge size_t.
    return anz > 0 ? static_cast<size_t>(anz) : 0;
}

bool IsIndex(int i, size_t anz)
{
    // The sign is checked first so that a negative index never wraps in the cast.
    return i >= 0 && static_cast<size_t>(i) < anz;
}

} // namespace

TDevBez::TDevBez(int anzAna, int anzDig)
    : m_BezAnalog(AnzNamen(anzAna)), m_AnzAna(anzAna), m_BezDigital(AnzNamen(anzDig)), m_AnzDig(anzDig)
{
}

void TDevBez::Clear()
{
    DevBez.clear();
    // Clear empties the names but keeps the vector sizes, so the indices stay valid.
    for (wxString& bez : m_BezAnalog)
        bez.clear();
    for (wxString& bez : m_BezDigital)
        bez.clear();
}

wxString TDevBez::GetBezAnalog(int iAna) const
{
    wxCHECK_MSG(IsIndex(iAna, m_BezAnalog.size()), wxString(), "iAna < m_AnzAna");
    return m_BezAnalog[iAna];
}

void TDevBez::SetBezAnalog(int iAna, const wxString& bez)
{
    wxCHECK_RET(IsIndex(iAna, m_BezAnalog.size()), "iAna < m_AnzAna");
    m_BezAnalog[iAna] = bez;
}

wxString TDevBez::GetBezDigital(int iDig) const
{
    wxCHECK_MSG(IsIndex(iDig, m_BezDigital.size()), wxString(), "iDig < m_AnzDig");
    return m_BezDigital[iDig];
}

void TDevBez::SetBezDigital(int iDig, const wxString& bez)
{
    wxCHECK_RET(IsIndex(iDig, m_BezDigital.size()), "iDig < m_AnzDig");
    m_BezDigital[iDig] = bez;
}

TBezeichnungen::TBezeichnungen(int AnzAna, int AnzDig, int AnzDev) : m_AnzAnaDev(AnzAna), m_AnzDigDev(AnzDig)
{
    wxASSERT(AnzDev > 0);
    // A count of 0 or below leaves no records, so every Dev call returns m_Ersatz.
    if (AnzDev > 0)
        SetAnzDev(AnzDev);
}

TBezeichnungen::TBezeichnungen(const TBezeichnungen& other)
    : m_AnzDev(other.m_AnzDev), m_AnzAnaDev(other.m_AnzAnaDev), m_AnzDigDev(other.m_AnzDigDev)
{
    // Each record is copied into a new unique_ptr, so the copy shares nothing with the original.
    m_pDevBez.reserve(other.m_pDevBez.size());
    for (const auto& dev : other.m_pDevBez)
        m_pDevBez.push_back(std::make_unique<TDevBez>(*dev));
}

TBezeichnungen& TBezeichnungen::operator=(const TBezeichnungen& other)
{
    if (this == &other)
        return *this;
    // Records are rebuilt only when the counts differ; otherwise the existing records are assigned
    // in place.
    if (m_pDevBez.size() != other.m_pDevBez.size()) {
        m_pDevBez.clear();
        for (size_t i = 0; i < other.m_pDevBez.size(); ++i)
            m_pDevBez.push_back(std::make_unique<TDevBez>(other.m_AnzAnaDev, other.m_AnzDigDev));
    }
    m_AnzDev = other.m_AnzDev;
    m_AnzAnaDev = other.m_AnzAnaDev;
    m_AnzDigDev = other.m_AnzDigDev;
    // Each record takes the other's names together with its counts.
    for (size_t i = 0; i < m_pDevBez.size(); ++i)
        *m_pDevBez[i] = *other.m_pDevBez[i];
    return *this;
}

TBezeichnungen::~TBezeichnungen() = default;

void TBezeichnungen::Clear()
{
    for (auto& dev : m_pDevBez)
        dev->Clear();
}

void TBezeichnungen::SetAnzDev(int anz)
{
    wxCHECK_RET(anz > 0, "anz > 0");
    // The same count keeps all names. Shrinking drops the last records with their names, and
    // growing adds empty records with the current counts.
    if (static_cast<size_t>(anz) == m_pDevBez.size())
        return;
    if (static_cast<size_t>(anz) < m_pDevBez.size()) {
        m_pDevBez.resize(static_cast<size_t>(anz));
    } else {
        m_pDevBez.reserve(static_cast<size_t>(anz));
        while (m_pDevBez.size() < static_cast<size_t>(anz))
            m_pDevBez.push_back(std::make_unique<TDevBez>(m_AnzAnaDev, m_AnzDigDev));
    }
    m_AnzDev = anz;
}

TDevBez& TBezeichnungen::Dev(int iDev)
{
    if (!IsIndex(iDev, m_pDevBez.size())) {
        wxFAIL_MSG("iDev < m_AnzDev");
        // Reassigning m_Ersatz on every bad call drops anything a caller wrote into it before.
        m_Ersatz = TDevBez(0, 0);
        return m_Ersatz;
    }
    return *m_pDevBez[iDev];
}

const TDevBez& TBezeichnungen::Dev(int iDev) const
{
    if (!IsIndex(iDev, m_pDevBez.size())) {
        wxFAIL_MSG("iDev < m_AnzDev");
        // m_Ersatz is assigned even in this const method, so it is a mutable member.
        m_Ersatz = TDevBez(0, 0);
        return m_Ersatz;
    }
    return *m_pDevBez[iDev];
}
