/*
 * Turns the year, month and day slots of the cache into a little-endian byte stream and back, and
 * ties that stream to the year's file. Serialize writes the header and three sections through the
 * Put helpers. Parse and Load feed a TCacheIn, over memory or a buffered FILE, to ParseCache,
 * which reads the sections in fixed order and stores each entry through the public Set methods. A
 * damaged section clears every slot. Each reading path resets m_bChanged afterwards because those
 * Set calls mark the cache changed, and Save needs the year and file name that Load sets.
 */
#include "statistics/StatDataCache.h"

#include "app/AtomicFile.h"

#include <wx/debug.h>
#include <wx/ffile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

// Not null-terminated: exactly the 18 header bytes, which Serialize and ParseCache both take
// through sizeof.
const char CStatDataCache::kMagic[18] = {'Q', 'K', '_', 'T', 'O', 'R', 'V', 'E', 'L',
                                         '_', 'L', 'G', 'S', '_', 'F', 'I', 'L', 'E'};

namespace {
const char kTagYear[4] = {'Y', '>', '>', '>'};
const char kTagMonth[4] = {'M', '>', '>', '>'};
const char kTagDay[4] = {'D', '>', '>', '>'};
// Differs from every record letter ('Y', 'M', 'D'), so one byte tells ReadSection whether a record
// follows or the section ends.
const unsigned char kSectionEnd = '<';

// ---------------------------------------------------------------------------------------------
// Writing

void PutU8(std::string& out, unsigned v)
{
    // Only the low byte is kept; PutU16 and PutU32 build little-endian values by passing the
    // higher bits down, e.g. PutU16(0x1234) appends 0x34 then 0x12.
    out.push_back(static_cast<char>(v & 0xFF));
}
void PutU16(std::string& out, unsigned v)
{
    PutU8(out, v);
    PutU8(out, v >> 8);
}
void PutU32(std::string& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Writes the fields in exactly the order ReadEntry reads them; withSpan must match the flag the
// reader uses for the same section, or every later byte is read out of step.
void PutEntry(std::string& out, const TStatCacheEntry& e, bool withSpan)
{
    PutU16(out, static_cast<unsigned>(e.m_LogDatum.m_Jahr));
    PutU8(out, static_cast<unsigned>(e.m_LogDatum.m_Monat));
    PutU8(out, static_cast<unsigned>(e.m_LogDatum.m_Tag));
    PutU16(out, static_cast<unsigned>(e.m_LogModZeit.m_Datum.m_Jahr));
    PutU8(out, static_cast<unsigned>(e.m_LogModZeit.m_Datum.m_Monat));
    PutU8(out, static_cast<unsigned>(e.m_LogModZeit.m_Datum.m_Tag));
    PutU32(out, static_cast<uint32_t>(e.m_LogModZeit.m_Zeit.GetMs()));
    if (withSpan)
        PutU16(out, static_cast<unsigned>(e.m_LogSpan));
    // Counts are single bytes: the device list has at most 8 devices and a device at most 64
    // analog values, so these asserts guard programming errors only.
    wxASSERT(e.m_DevItems.size() <= 255);
    // Clamping keeps the count byte and the number of items written in agreement even when asserts
    // are compiled out; devices past 255 are then dropped.
    const size_t anzDev = std::min<size_t>(e.m_DevItems.size(), 255);
    PutU8(out, static_cast<unsigned>(anzDev));
    for (size_t d = 0; d < anzDev; ++d) {
        const std::vector<TStatCacheItem>& items = e.m_DevItems[d];
        wxASSERT(items.size() <= 255);
        const size_t anz = std::min<size_t>(items.size(), 255);
        PutU8(out, static_cast<unsigned>(anz));
        for (size_t i = 0; i < anz; ++i) {
            PutU8(out, static_cast<unsigned>(items[i].m_Mw));
            PutU8(out, static_cast<unsigned>(items[i].m_Eh.m_Einheit));
            // The cast keeps the two's-complement bits, so the cast back to int32_t in ReadEntry
            // restores negative readings, e.g. -5 is written as 0xFFFFFFFB.
            PutU32(out, static_cast<uint32_t>(items[i].m_WertErst));
            PutU32(out, static_cast<uint32_t>(items[i].m_WertLetzt));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Reading: bytes from memory or, through a buffer of its own, from an open file.

class TCacheIn
{
public:
    // Over memory m_pFile stays null, so Refill fails at m_End and the stream ends after exactly
    // size bytes.
    TCacheIn(const unsigned char* data, size_t size) : m_p(data), m_End(data + size) {}
    // Over a file m_p and m_End both start null, so the first read calls Refill to fill the 64 KiB
    // buffer.
    explicit TCacheIn(FILE* f) : m_pFile(f), m_Buf(65536) {}

    // Copies n bytes, refilling as often as needed, so a value split across two buffer fills is
    // still read whole; false as soon as the data runs out, possibly after part of dst was
    // written.
    bool Get(void* dst, size_t n)
    {
        auto* out = static_cast<unsigned char*>(dst);
        while (n > 0) {
            if (m_p == m_End && !Refill())
                return false;
            const size_t k = std::min(n, static_cast<size_t>(m_End - m_p));
            std::memcpy(out, m_p, k);
            m_p += k;
            out += k;
            n -= k;
        }
        return true;
    }
    bool U8(unsigned& v)
    {
        if (m_p == m_End && !Refill())
            return false;
        v = *m_p++;
        return true;
    }
    bool U16(unsigned& v)
    {
        unsigned char b[2];
        if (!Get(b, 2))
            return false;
        // Little-endian assembly: the bytes 0x34, 0x12 give 0x1234.
        v = b[0] | static_cast<unsigned>(b[1]) << 8;
        return true;
    }
    bool U32(uint32_t& v)
    {
        unsigned char b[4];
        if (!Get(b, 4))
            return false;
        v = b[0] | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
            static_cast<uint32_t>(b[3]) << 24;
        return true;
    }

private:
    // A short read at the end of the file still returns its bytes; the following call gets 0 and
    // ends the stream. A read error ends it the same way, which is why Load checks ferror.
    bool Refill()
    {
        if (m_pFile == nullptr)
            return false;
        const size_t n = std::fread(m_Buf.data(), 1, m_Buf.size(), m_pFile);
        m_p = m_Buf.data();
        m_End = m_p + n;
        return n > 0;
    }

    const unsigned char* m_p = nullptr;
    const unsigned char* m_End = nullptr;
    FILE* m_pFile = nullptr;
    std::vector<unsigned char> m_Buf;
};

// Mirrors PutEntry field by field; false when the bytes end inside the entry, leaving e partly
// filled for the caller to drop. span stays 0 when withSpan is false, as in day records.
bool ReadEntry(TCacheIn& in, TStatCacheEntry& e, bool withSpan)
{
    unsigned jahr, monat, tag, modJahr, modMonat, modTag, span = 0;
    uint32_t ms;
    if (!in.U16(jahr) || !in.U8(monat) || !in.U8(tag) || !in.U16(modJahr) || !in.U8(modMonat) ||
        !in.U8(modTag) || !in.U32(ms) || (withSpan && !in.U16(span)))
        return false;
    e.m_LogDatum = TDatum(static_cast<int>(tag), static_cast<int>(monat), static_cast<int>(jahr));
    // A time beyond a day only fails the later comparison with the file's real time.
    const int msInt = ms > 0x7FFFFFFFu ? -1 : static_cast<int>(ms);
    e.m_LogModZeit =
        TDatumUhrzeit(TDatum(static_cast<int>(modTag), static_cast<int>(modMonat), static_cast<int>(modJahr)),
                      TUhrzeit(msInt));
    e.m_LogSpan = static_cast<int>(span);

    unsigned anzDev;
    if (!in.U8(anzDev))
        return false;
    // A count with too few bytes behind it fails at the next read, so items are never read past
    // the data.
    e.m_DevItems.resize(anzDev);
    for (std::vector<TStatCacheItem>& items : e.m_DevItems) {
        unsigned anz;
        if (!in.U8(anz))
            return false;
        items.resize(anz);
        for (TStatCacheItem& it : items) {
            unsigned mw, eh;
            uint32_t erst, letzt;
            if (!in.U8(mw) || !in.U8(eh) || !in.U32(erst) || !in.U32(letzt))
                return false;
            it.m_Mw = static_cast<int>(mw);
            // The stored code goes through SetEhAnalog with ehKeine as the third argument; the
            // range pointer is not in the file and is looked up from the unit that results.
            SetEhAnalog(it.m_Eh.m_Einheit, static_cast<int>(eh), ehKeine);
            it.m_Eh.m_pBereich = GetEhBereich(it.m_Eh.m_Einheit);
            it.m_WertErst = static_cast<int32_t>(erst);
            it.m_WertLetzt = static_cast<int32_t>(letzt);
        }
    }
    return true;
}

// False both at the end of the data and on any of the four bytes differing.
bool ReadTag(TCacheIn& in, const char (&tag)[4])
{
    char b[4];
    return in.Get(b, 4) && std::memcmp(b, tag, 4) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

CStatDataCache::CStatDataCache(const wxString& statDir)
{
    // Only the folder is set here; Load adds the file name for the year.
    m_Filename.AssignDir(statDir);
}

// m_bChanged is left as it is, so callers that clear decide themselves whether the cache counts as
// changed.
void CStatDataCache::Clear()
{
    m_pYearEntry.reset();
    for (auto& e : m_pMonthEntry)
        e.reset();
    for (auto& monat : m_pDayEntry)
        for (auto& e : monat)
            e.reset();
}

TStatCacheEntry* CStatDataCache::GetMonthEntry(int month) const
{
    wxCHECK_MSG(month >= 1 && month <= 12, nullptr, "month >= 1 && month <= 12");
    return m_pMonthEntry[month - 1].get();
}

TStatCacheEntry* CStatDataCache::GetDayEntry(int month, int day) const
{
    wxCHECK_MSG(month >= 1 && month <= 12 && day >= 1 && day <= 31, nullptr, "day slot");
    return m_pDayEntry[month - 1][day - 1].get();
}

void CStatDataCache::SetYearEntry(std::unique_ptr<TStatCacheEntry> entry)
{
    m_pYearEntry = std::move(entry);
    // Marks the cache changed for any entry, null included, so the stores made while parsing mark
    // it as well; Parse and Load reset the flag afterwards.
    m_bChanged = true;
}

void CStatDataCache::SetMonthEntry(int month, std::unique_ptr<TStatCacheEntry> entry)
{
    wxCHECK_RET(month >= 1 && month <= 12, "month >= 1 && month <= 12");
    m_pMonthEntry[month - 1] = std::move(entry);
    m_bChanged = true;
}

void CStatDataCache::SetDayEntry(int month, int day, std::unique_ptr<TStatCacheEntry> entry)
{
    wxCHECK_RET(month >= 1 && month <= 12 && day >= 1 && day <= 31, "day slot");
    m_pDayEntry[month - 1][day - 1] = std::move(entry);
    m_bChanged = true;
}

// All three sections are written even when empty (tag directly followed by '<'), because
// ReadSection requires each tag in order. Slots are walked in ascending month and day order.
std::string CStatDataCache::Serialize() const
{
    std::string out(kMagic, sizeof kMagic);
    PutU16(out, kVersion);

    out.append(kTagYear, 4);
    if (m_pYearEntry) {
        PutU8(out, 'Y');
        PutEntry(out, *m_pYearEntry, true);
    }
    PutU8(out, kSectionEnd);

    out.append(kTagMonth, 4);
    for (int m = 0; m < 12; ++m) {
        if (!m_pMonthEntry[m])
            continue;
        PutU8(out, 'M');
        PutU8(out, static_cast<unsigned>(m + 1));
        PutEntry(out, *m_pMonthEntry[m], true);
    }
    PutU8(out, kSectionEnd);

    out.append(kTagDay, 4);
    for (int m = 0; m < 12; ++m) {
        for (int d = 0; d < 31; ++d) {
            if (!m_pDayEntry[m][d])
                continue;
            PutU8(out, 'D');
            PutU8(out, static_cast<unsigned>(m + 1));
            PutU8(out, static_cast<unsigned>(d + 1));
            // Day records carry no span; ReadEntry leaves it 0 for them.
            PutEntry(out, *m_pDayEntry[m][d], false);
        }
    }
    PutU8(out, kSectionEnd);
    return out;
}

namespace {
// Reads one section into the slots; false when it is damaged.
template <typename TStore>
bool ReadSection(TCacheIn& in, const char (&tag)[4], unsigned letter, int slotBytes, bool withSpan,
                 TStore store)
{
    // slotBytes gives how many slot bytes follow the record letter: 0 for the year, 1 (month) for
    // months, 2 (month, day) for days. Unread ones stay 0 and the year store ignores them.
    // Example: the bytes 'D', 3, 15 and an entry fill day 15 of month 3.
    if (!ReadTag(in, tag))
        return false;
    for (;;) {
        unsigned b;
        if (!in.U8(b))
            return false;
        if (b == kSectionEnd)
            return true;
        if (b != letter)
            return false;
        unsigned month = 0, day = 0;
        if (slotBytes >= 1 && (!in.U8(month) || month < 1 || month > 12))
            return false;
        if (slotBytes >= 2 && (!in.U8(day) || day < 1 || day > 31))
            return false;
        // If ReadEntry fails, the unique_ptr frees the partial entry on return.
        std::unique_ptr<TStatCacheEntry> e(new TStatCacheEntry);
        if (!ReadEntry(in, *e, withSpan))
            return false;
        // A later record of the same slot wins.
        store(static_cast<int>(month), static_cast<int>(day), std::move(e));
    }
}

// Only versions above kVersion are refused, so versions 0 and 1 are both read with the same
// layout.
bool ParseCache(TCacheIn& in, CStatDataCache& cache)
{
    char magic[sizeof CStatDataCache::kMagic];
    unsigned version;
    if (!in.Get(magic, sizeof magic) || std::memcmp(magic, CStatDataCache::kMagic, sizeof magic) != 0 ||
        !in.U16(version) || version > CStatDataCache::kVersion)
        return false;
    // && stops at the first damaged section, so later sections are not read; Clear then drops what
    // earlier sections stored, giving an empty cache, never a partial one.
    const bool ok =
        ReadSection(
            in, kTagYear, 'Y', 0, true,
            [&](int, int, std::unique_ptr<TStatCacheEntry> e) { cache.SetYearEntry(std::move(e)); }) &&
        ReadSection(
            in, kTagMonth, 'M', 1, true,
            [&](int m, int, std::unique_ptr<TStatCacheEntry> e) { cache.SetMonthEntry(m, std::move(e)); }) &&
        ReadSection(in, kTagDay, 'D', 2, false, [&](int m, int d, std::unique_ptr<TStatCacheEntry> e) {
            cache.SetDayEntry(m, d, std::move(e));
        });
    if (!ok)
        cache.Clear();
    return ok;
}
} // namespace

// Clearing first keeps slots absent from the bytes from surviving; the flag reset undoes the marks
// of the Set calls, whether parsing succeeded or not. m_Year is not touched.
bool CStatDataCache::Parse(const unsigned char* data, size_t size)
{
    Clear();
    TCacheIn in(data, size);
    const bool ok = ParseCache(in, *this);
    m_bChanged = false;
    return ok;
}

void CStatDataCache::Load(int year)
{
    Clear();
    m_Year = year;
    m_bChanged = false;
    m_bNoSave = false;
    m_Filename.SetFullName(wxString::Format(wxS("stat%d.lgs"), year));

    // No folder (a customer name that cannot be one): nothing to read and nowhere to write.
    if (m_Filename.GetPath().empty()) {
        m_bNoSave = true;
        return;
    }
    const wxString path = m_Filename.GetFullPath();
    // fn_str converts the path to the encoding the C library expects for file names.
    FILE* f = std::fopen(path.fn_str(), "rb");
    if (f == nullptr) {
        // Only a file that is not there may be written afresh.
        struct stat st;
        // stat succeeding means the file exists but could not be opened, e.g. without read
        // permission; any errno other than ENOENT blocks saving too. Only an absent file leaves
        // m_bNoSave false, so Save may create it.
        m_bNoSave = ::stat(path.fn_str(), &st) == 0 || errno != ENOENT;
        return;
    }
    TCacheIn in(f);
    // The result is ignored: a damaged file leaves the cache empty but saveable, so the next Save
    // replaces it with recomputed entries.
    ParseCache(in, *this);
    // A read error looks to ParseCache like a file ending early; ferror tells them apart, and the
    // file is then treated like one that could not be opened: emptied and never overwritten.
    if (std::ferror(f)) {
        Clear();
        m_bNoSave = true;
    }
    std::fclose(f);
    m_bChanged = false;
}

bool CStatDataCache::Save()
{
    // Before any Load there is no year and no file name; the check asserts and returns false.
    wxCHECK_MSG(m_Year != -1, false, "m_Year != -1");
    wxCHECK_MSG(m_Filename.IsOk() && m_Filename.HasName(), false, "m_Filename.IsOk()");
    if (m_bNoSave)
        return false;
    const wxString dir = m_Filename.GetPath();
    // Mkdir without flags creates only the last folder level; a missing parent makes Save fail.
    if (!wxFileName::DirExists(dir) && !wxFileName::Mkdir(dir, 0777))
        return false;
    if (!AtomicWriteFile(m_Filename.GetFullPath(), Serialize()))
        return false;
    // Reached only on success; after a failure m_bChanged stays true, so a later SaveIfChanged
    // tries again.
    m_bChanged = false;
    return true;
}
