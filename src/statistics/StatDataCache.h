#pragma once
// The statistics cache of one customer and one calendar year: the readings already found for
// the year, each month and each day, kept in the file "stat<year>.lgs" of the customer's folder
// "stat". It lives for one statistics load and holds one year at a time.
//
// File format (little-endian, no padding):
//   header   "QK_TORVEL_LGS_FILE" (18 bytes), version u16 (written 1; 0 and 1 are read, a
//            higher version makes the file ignored)
//   sections year "Y>>>", month "M>>>", day "D>>>", in this order; each is its 4-byte tag, any
//            number of records and the byte '<'
//   records  'Y' entry; 'M' month u8 entry; 'D' month u8 day u8 entry
//   entry    log date (year u16, month u8, day u8), modification date (the same), modification
//            time of day ms u32, span u16 (not in day records: a day's span is 0), then the
//            device count u8 and per device its item count u8 and the items
//   item     value index u8, unit code u8 (0 no reading), first i32, last i32
// A damaged section (an unknown byte, a month or day out of range, the end of the file too
// early) empties the whole year: its entries are computed again and the file rewritten at the
// next save. No count is trusted beyond the bytes that are there; all counts are single bytes,
// so no record can ask for a large allocation.

#include "statistics/StatCacheEntry.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <memory>
#include <string>

class CStatDataCache
{
public:
    // An empty cache for the customer's statistics folder; no year yet.
    explicit CStatDataCache(const wxString& statDir);
    CStatDataCache(const CStatDataCache&) = delete;
    CStatDataCache& operator=(const CStatDataCache&) = delete;

    // Empties the cache and reads the year's file. A missing or unusable file leaves the cache
    // empty. Afterwards the cache counts as unchanged: a save follows only once an entry of this
    // year was stored. A file that is there but cannot be opened is never replaced by Save
    // (that would throw away entries nobody could read).
    void Load(int year);
    // Writes the cache through the atomic writer, creating the statistics folder (0777 less the
    // umask, like every folder of the program) when it is missing. False, with the old file
    // untouched, on any failure, when no year was loaded, or when the year's file could not be
    // opened at Load.
    bool Save();

    // Deletes all entries.
    void Clear();

    int GetYear() const { return m_Year; }
    bool IsChanged() const { return m_bChanged; }
    const wxFileName& GetFilename() const { return m_Filename; }

    // Slots: the year, month 1..12, day 1..31 of month 1..12. An index out of range asserts and
    // gives null (Get) or deletes the entry given (Set). Set replaces and deletes the entry that
    // was there and marks the cache changed.
    TStatCacheEntry* GetYearEntry() const { return m_pYearEntry.get(); }
    TStatCacheEntry* GetMonthEntry(int month) const;
    TStatCacheEntry* GetDayEntry(int month, int day) const;
    void SetYearEntry(std::unique_ptr<TStatCacheEntry> entry);
    void SetMonthEntry(int month, std::unique_ptr<TStatCacheEntry> entry);
    void SetDayEntry(int month, int day, std::unique_ptr<TStatCacheEntry> entry);

    // The file's bytes for the current entries (what Save writes).
    std::string Serialize() const;
    // Reads file bytes into the (emptied) slots; false, with all slots empty, when the header
    // is not one this program reads or a section is damaged.
    bool Parse(const unsigned char* data, size_t size);

    static const char kMagic[18];
    static const unsigned kVersion = 1;

private:
    wxFileName m_Filename;
    int m_Year = -1;
    bool m_bChanged = false;
    bool m_bNoSave = false; // the year's file exists but could not be read
    std::unique_ptr<TStatCacheEntry> m_pYearEntry;
    std::unique_ptr<TStatCacheEntry> m_pMonthEntry[12];
    std::unique_ptr<TStatCacheEntry> m_pDayEntry[12][31];
};
