/*
 * Maps daily log file names to their dates and back, and builds a list of the day files found
 * under a log folder, ordered by date. TLogFileName either composes folder/year/Dyyyy-mm-dd.log
 * from a date or parses the date back from the name part through GetLogFileDatum, and records
 * whether the result is valid. TLogFileList::Set stores the folder and the limits and then calls
 * ScanYears, which filters the year folders and asks ScanYear for the filtered files of each. Both
 * levels are sorted, so m_Files ends up in ascending order of date, and the Find functions depend
 * on that order.
 */
#include "logfile/LogFileList.h"

#include "app/SortedIndex.h"

#include <wx/debug.h>
#include <wx/dir.h>

#include <algorithm>
#include <utility>

namespace {

// The toolkit's whole-string conversion: the entire text must be a number.
bool ReadLong(const wxString& text, long& value)
{
    return text.ToLong(&value, 10);
}

// Files dated on or before this day are dropped in ScanYear.
const TDatum kDatum1900(1, 1, 1900);

} // namespace

bool GetLogFileDatum(const wxString& nameOhneExt, TDatum& out)
{
    out = TDatum();
    // Fixed positions in "D2024-03-05": 'D' at 0, the year at 1–4, '-' at 5, the month at 6–7, '-'
    // at 8, the day at 9–10.
    if (nameOhneExt.length() != 11 || nameOhneExt[0] != 'D' || nameOhneExt[5] != '-' || nameOhneExt[8] != '-')
        return false;
    long jahr = 0, monat = 0, tag = 0;
    if (!ReadLong(nameOhneExt.Mid(1, 4), jahr) || !ReadLong(nameOhneExt.Mid(6, 2), monat) ||
        !ReadLong(nameOhneExt.Mid(9, 2), tag))
        return false;
    // Four and two characters cannot hold numbers beyond int.
    out = TDatum(static_cast<int>(tag), static_cast<int>(monat), static_cast<int>(jahr));
    // Readable numbers are not enough: out keeps them even when they fail TDatum::IsValid, for
    // example 2024-02-30.
    return out.IsValid();
}

TLogFileName::TLogFileName(const wxString& folder, int jahr, int monat, int tag)
{
    Set(folder, TDatum(tag, monat, jahr));
}

TLogFileName::TLogFileName(const wxString& folder, const TDatum& datum)
{
    Set(folder, datum);
}

TLogFileName::TLogFileName(const wxString& fullPath)
{
    SetFromPath(fullPath);
}

TLogFileName::TLogFileName(const wxString& folder, const wxString& fileName)
{
    SetFromName(folder, fileName);
}

void TLogFileName::Set(const wxString& folder, const TDatum& datum)
{
    // Example: a folder, 2024, 3 and 5 give folder/2024/D2024-03-05.log.
    wxFileName::Assign(
        folder + wxFILE_SEP_PATH + wxString::Format("%d", datum.m_Jahr),
        wxString::Format("%c%04d-%02d-%02d.log", 'D', datum.m_Jahr, datum.m_Monat, datum.m_Tag));
    m_Datum = datum;
    // Validity depends only on the inputs; the file may not exist on disk.
    m_bValid = !folder.empty() && datum.IsValid();
}

void TLogFileName::SetFromPath(const wxString& fullPath)
{
    wxFileName::Assign(fullPath);
    ParseDatum();
}

void TLogFileName::SetFromName(const wxString& folder, const wxString& fileName)
{
    wxFileName::Assign(folder, fileName);
    ParseDatum();
    // This overrides a date that ParseDatum found valid.
    if (folder.empty())
        m_bValid = false;
}

void TLogFileName::ParseDatum()
{
    // GetName has no extension, so it is exactly the 11-character form the parser expects.
    m_bValid = GetLogFileDatum(GetName(), m_Datum);
}

uint32_t TLogFileName::GetFileSize() const
{
    const wxULongLong size = GetSize();
    // GetSize reports wxInvalidSize for a missing or unreadable file.
    if (size == wxInvalidSize)
        return 0xFFFFFFFFu;
    wxASSERT_MSG(size.GetHi() == 0, "daily log file larger than 4 GiB");
    return size.GetLo();
}

TLogFileList::TLogFileList(const wxString& folder, const TDatum* von, const TDatum* bis)
{
    Set(folder, von, bis);
}

void TLogFileList::Set(const wxString& folder, const TDatum* von, const TDatum* bis)
{
    m_Files.clear();
    m_Folder = folder;
    m_Von = von ? *von : TDatum();
    m_Bis = bis ? *bis : TDatum();
    ScanYears();
}

const TLogFileName& TLogFileList::operator[](int index) const
{
    // A static object, so the returned reference stays valid after an out-of-range call.
    static const TLogFileName empty;
    wxCHECK_MSG(index >= 0 && index < GetCount(), empty, "index out of range");
    return m_Files[static_cast<size_t>(index)];
}

void TLogFileList::ScanYears()
{
    // An empty folder stands for "no folder"; it must not become the working folder.
    if (m_Folder.empty() || !wxDir::Exists(m_Folder))
        return;
    wxDir dir;
    if (!dir.Open(m_Folder))
        return;

    std::vector<std::pair<long, std::vector<TLogFileName>>> years;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name)) {
        long jahr = 0;
        // Year folders must be exactly four digits and at least 1900. The limits are checked here
        // by year only, and day by day in ScanYear.
        if (name.length() != 4 || !ReadLong(name, jahr) || jahr < 1900)
            continue;
        if (VonOn() && jahr < m_Von.m_Jahr)
            continue;
        if (BisOn() && jahr > m_Bis.m_Jahr)
            continue;
        years.emplace_back(jahr, ScanYear(static_cast<int>(jahr)));
    }

    // The directory gives its entries in no fixed order, so the years are sorted before they are
    // joined.
    std::stable_sort(years.begin(), years.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t total = 0;
    for (const auto& year : years)
        total += year.second.size();
    m_Files.reserve(total);
    for (auto& year : years)
        for (auto& file : year.second)
            m_Files.push_back(std::move(file));
}

std::vector<TLogFileName> TLogFileList::ScanYear(int jahr) const
{
    std::vector<TLogFileName> files;
    const wxString yearDir = m_Folder + wxFILE_SEP_PATH + wxString::Format("%04d", jahr);
    if (!wxDir::Exists(yearDir))
        return files;
    wxDir dir;
    if (!dir.Open(yearDir))
        return files;

    wxString name;
    // The pattern is only a prefilter; each match still has to parse as a valid date.
    const wxString pattern = wxString::Format("%c*.log", 'D');
    for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name)) {
        TLogFileName file(yearDir, name);
        if (!file.IsValid())
            continue;
        const TDatum& datum = file.GetDatum();
        // A file whose year differs from its folder is skipped, so every entry lies in the folder
        // of its own year.
        if (datum.m_Jahr != jahr || datum <= kDatum1900)
            continue;
        if (VonOn() && datum < m_Von)
            continue;
        if (BisOn() && datum > m_Bis)
            continue;
        files.push_back(std::move(file));
    }
    // Sorting within each year, together with the year sort, puts the whole list in date order.
    std::stable_sort(files.begin(), files.end(), [](const TLogFileName& a, const TLogFileName& b) {
        return a.GetDatum() < b.GetDatum();
    });
    return files;
}

namespace {
// Key function for the sorted-search helpers, so they compare file dates directly.
const TDatum& DatumOf(const TLogFileName& file)
{
    return file.GetDatum();
}
} // namespace

int TLogFileList::FindDay(const TDatum& datum) const
{
    return FindSortedEqual(m_Files, datum, DatumOf);
}

int TLogFileList::FindPreDay(const TDatum& datum) const
{
    return FindSortedLastBelow(m_Files, datum, DatumOf);
}

int TLogFileList::FindNxtDay(const TDatum& datum) const
{
    return FindSortedFirstAbove(m_Files, datum, DatumOf);
}
