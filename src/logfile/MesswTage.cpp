#include "logfile/MesswTage.h"

#include "app/SortedIndex.h"

#include <wx/debug.h>

#include <algorithm>

namespace {

int NotNegative(int n)
{
    return n < 0 ? 0 : n;
}

// Inserting or deleting count elements at start of a container of size n.
bool IsInsertRange(int start, int count, int n)
{
    return start >= 0 && start <= n && count >= 0;
}

bool IsDeleteRange(int start, int count, int n)
{
    return start >= 0 && count >= 0 && count <= n - start;
}

int MsOf(const std::unique_ptr<TMesswZeitp>& z)
{
    return z->m_Zeit.GetMs();
}

const TDatum& DatumOf(const std::unique_ptr<TMesswTag>& t)
{
    return t->m_Datum;
}

} // namespace

TMesswZeitp::TMesswZeitp(int anzAna, int anzDig)
    : m_Zeit(0), m_Analog(static_cast<size_t>(NotNegative(anzAna))),
      m_Digital(static_cast<size_t>(NotNegative(anzDig)))
{
}

// ---------------------------------------------------------------------------------------------
// TMesswTag

TMesswTag::TMesswTag(int anzAna, int anzDig, int anzZeitp, int reserve)
    : m_AnzAna(NotNegative(anzAna)), m_AnzDig(NotNegative(anzDig))
{
    anzZeitp = NotNegative(anzZeitp);
    m_ZeitpPtrArr.reserve(static_cast<size_t>(std::max(anzZeitp, reserve)));
    InsertZeitp(0, anzZeitp);
}

TMesswZeitp& TMesswTag::Zeitp(int i)
{
    static TMesswZeitp spare(0, 0);
    if (i >= 0 && i < AnzZeitp())
        return *m_ZeitpPtrArr[static_cast<size_t>(i)];
    wxFAIL_MSG("time point index out of range");
    spare = TMesswZeitp(0, 0); // whatever an earlier caller wrote into it
    return spare;
}

const TMesswZeitp& TMesswTag::Zeitp(int i) const
{
    static const TMesswZeitp spare(0, 0);
    wxCHECK_MSG(i >= 0 && i < AnzZeitp(), spare, "time point index out of range");
    return *m_ZeitpPtrArr[static_cast<size_t>(i)];
}

int TMesswTag::AddZeitp()
{
    m_ZeitpPtrArr.push_back(std::make_unique<TMesswZeitp>(m_AnzAna, m_AnzDig));
    return AnzZeitp() - 1;
}

void TMesswTag::InsertZeitp(int start, int count)
{
    wxCHECK_RET(IsInsertRange(start, count, AnzZeitp()), "time point insert position out of range");
    std::vector<std::unique_ptr<TMesswZeitp>> neu;
    neu.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        neu.push_back(std::make_unique<TMesswZeitp>(m_AnzAna, m_AnzDig));
    m_ZeitpPtrArr.insert(m_ZeitpPtrArr.begin() + start, std::make_move_iterator(neu.begin()),
                         std::make_move_iterator(neu.end()));
}

void TMesswTag::DeleteZeitp(int start, int count)
{
    wxCHECK_RET(IsDeleteRange(start, count, AnzZeitp()), "time point range out of range");
    m_ZeitpPtrArr.erase(m_ZeitpPtrArr.begin() + start, m_ZeitpPtrArr.begin() + start + count);
}

int TMesswTag::FindPreZeitp(int ms) const
{
    return FindSortedLastBelow(m_ZeitpPtrArr, ms, MsOf);
}

int TMesswTag::FindNxtZeitp(int ms) const
{
    return FindSortedFirstAbove(m_ZeitpPtrArr, ms, MsOf);
}

// ---------------------------------------------------------------------------------------------
// TMesswTage

TMesswTage::TMesswTage(int anzAna, int anzDig, int anzTage, int reserve)
    : m_AnzAna(NotNegative(anzAna)), m_AnzDig(NotNegative(anzDig))
{
    anzTage = NotNegative(anzTage);
    m_TagPtrArr.reserve(static_cast<size_t>(std::max(anzTage, reserve)));
    InsertTage(0, anzTage);
}

TMesswTag& TMesswTage::Tag(int i)
{
    static TMesswTag spare(0, 0, 0, 0);
    if (i >= 0 && i < AnzTage())
        return *m_TagPtrArr[static_cast<size_t>(i)];
    wxFAIL_MSG("day index out of range");
    // whatever an earlier caller put into it
    spare.DeleteZeitp(0, spare.AnzZeitp());
    spare.m_Datum = TDatum();
    return spare;
}

const TMesswTag& TMesswTage::Tag(int i) const
{
    static const TMesswTag spare(0, 0, 0, 0);
    wxCHECK_MSG(i >= 0 && i < AnzTage(), spare, "day index out of range");
    return *m_TagPtrArr[static_cast<size_t>(i)];
}

int TMesswTage::AddTag()
{
    m_TagPtrArr.push_back(std::make_unique<TMesswTag>(m_AnzAna, m_AnzDig, 0, 0));
    return AnzTage() - 1;
}

void TMesswTage::InsertTage(int start, int count)
{
    wxCHECK_RET(IsInsertRange(start, count, AnzTage()), "day insert position out of range");
    std::vector<std::unique_ptr<TMesswTag>> neu;
    neu.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        neu.push_back(std::make_unique<TMesswTag>(m_AnzAna, m_AnzDig, 0, 0));
    m_TagPtrArr.insert(m_TagPtrArr.begin() + start, std::make_move_iterator(neu.begin()),
                       std::make_move_iterator(neu.end()));
}

void TMesswTage::DeleteTage(int start, int count)
{
    wxCHECK_RET(IsDeleteRange(start, count, AnzTage()), "day range out of range");
    m_TagPtrArr.erase(m_TagPtrArr.begin() + start, m_TagPtrArr.begin() + start + count);
}

int TMesswTage::FindTag(const TDatum& datum) const
{
    return FindSortedEqual(m_TagPtrArr, datum, DatumOf);
}

int TMesswTage::FindPreTag(const TDatum& datum) const
{
    return FindSortedLastBelow(m_TagPtrArr, datum, DatumOf);
}

int TMesswTage::FindNxtTag(const TDatum& datum) const
{
    return FindSortedFirstAbove(m_TagPtrArr, datum, DatumOf);
}
