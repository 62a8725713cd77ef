#include "logfile/MesswTage.h"

#include "app/SortedIndex.h"

#include <wx/debug.h>

#include <algorithm>
#include <map>
#include <new>
#include <utility>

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

// The time point's time of day, from the day's pointer to it.
const auto MsOf = [](const auto& zp) { return zp->m_Zeit.GetMs(); };

const TDatum& DatumOf(const std::unique_ptr<TMesswTag>& t)
{
    return t->m_Datum;
}

// Where the days' pools get their memory. When a day goes, its pool's blocks are kept here for
// the next day instead of going back to the system: filling memory the process has already
// touched is cheap, while a page fresh from the system costs, on a virtual machine, many times
// what decoding the records that fill it does. Days of the same graph counts ask for the same
// sequence of block sizes, so a block is handed out again only for exactly its size.
class TPoolBlocks : public std::pmr::memory_resource
{
public:
    ~TPoolBlocks() override { Release(); }

    size_t GetKeptBytes() const { return m_KeptBytes; }

    void Release()
    {
        for (const auto& [key, block] : m_Kept)
            Upstream()->deallocate(block, key.first, key.second);
        m_Kept.clear();
        m_KeptBytes = 0;
    }

private:
    // At most this much is kept; what would exceed it goes back to the system.
    static constexpr size_t kMaxKeptBytes = size_t(256) << 20;

    // The general heap, with the size and the alignment a block was made for.
    static std::pmr::memory_resource* Upstream() { return std::pmr::new_delete_resource(); }

    void* do_allocate(size_t bytes, size_t align) override
    {
        const auto it = m_Kept.find({bytes, align});
        if (it == m_Kept.end())
            return Upstream()->allocate(bytes, align);
        void* block = it->second;
        m_Kept.erase(it);
        m_KeptBytes -= bytes;
        return block;
    }

    void do_deallocate(void* block, size_t bytes, size_t align) override
    {
        if (bytes <= kMaxKeptBytes - m_KeptBytes) {
            m_Kept.emplace(std::make_pair(bytes, align), block);
            m_KeptBytes += bytes;
        } else {
            Upstream()->deallocate(block, bytes, align);
        }
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::multimap<std::pair<size_t, size_t>, void*> m_Kept;
    size_t m_KeptBytes = 0;
};

// One per thread: the days are built and dropped on the thread that shows them.
TPoolBlocks& PoolBlocks()
{
    thread_local TPoolBlocks blocks;
    return blocks;
}

} // namespace

size_t GetMesswTageKeptBytes()
{
    return PoolBlocks().GetKeptBytes();
}

void ReleaseMesswTageKept()
{
    PoolBlocks().Release();
}

TMesswZeitp::TMesswZeitp(int anzAna, int anzDig, std::pmr::memory_resource* pool)
    : m_Zeit(0), m_Analog(static_cast<size_t>(NotNegative(anzAna)), pool ? pool : std::pmr::get_default_resource()),
      m_Digital(static_cast<size_t>(NotNegative(anzDig)), pool ? pool : std::pmr::get_default_resource())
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

TMesswTag::TZeitpPtr TMesswTag::NewZeitp()
{
    if (!m_pPool) {
        // Room for a few hundred time points first; the pool grows by half of itself each time.
        const size_t perZeitp = sizeof(TMesswZeitp) + static_cast<size_t>(m_AnzAna) * sizeof(TMwAnalog) +
                                static_cast<size_t>(m_AnzDig) * sizeof(TMwDigital);
        m_pPool = std::make_unique<std::pmr::monotonic_buffer_resource>(256 * perZeitp, &PoolBlocks());
    }
    void* mem = m_pPool->allocate(sizeof(TMesswZeitp), alignof(TMesswZeitp));
    return TZeitpPtr(new (mem) TMesswZeitp(m_AnzAna, m_AnzDig, m_pPool.get()));
}

int TMesswTag::AddZeitp()
{
    m_ZeitpPtrArr.push_back(NewZeitp());
    return AnzZeitp() - 1;
}

void TMesswTag::InsertZeitp(int start, int count)
{
    wxCHECK_RET(IsInsertRange(start, count, AnzZeitp()), "time point insert position out of range");
    std::vector<TZeitpPtr> neu;
    neu.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        neu.push_back(NewZeitp());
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
