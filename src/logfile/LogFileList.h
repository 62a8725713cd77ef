#pragma once
// Names of the daily log files and the list of the days stored in a log folder.
//
// A customer's log folder (GetKundeLogXDir) holds one folder per year, named after the year, and
// in it one file per day, named "D<yyyy>-<mm>-<dd>.log".

#include "app/DatumUhrzeit.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// Parses the name of a daily file without its extension ("D2024-03-05"). `out` is set to
// {0, 0, 0} first and to the three numbers when they could be read. The result is true only
// when the name has the daily form and the numbers make a valid date.
bool GetLogFileDatum(const wxString& nameOhneExt, TDatum& out);

// The path of one day's file and the day it names.
class TLogFileName : public wxFileName
{
public:
    // Empty path, date {0, 0, 0}, not valid.
    TLogFileName() = default;
    // folder / <year> / D<yyyy>-<mm>-<dd>.log; the date is the one given. Nothing on disk is
    // created or tested. An empty folder (the answer of the folder functions to a name that is
    // no folder) gives a name that is never valid, so it cannot land in the working folder.
    TLogFileName(const wxString& folder, int jahr, int monat, int tag);
    TLogFileName(const wxString& folder, const TDatum& datum);
    // The path as given; the date is parsed from the name part.
    explicit TLogFileName(const wxString& fullPath);
    // folder / fileName; the date is parsed from the name part. Never valid with an empty folder.
    TLogFileName(const wxString& folder, const wxString& fileName);

    void Set(const wxString& folder, const TDatum& datum);
    void SetFromPath(const wxString& fullPath);
    void SetFromName(const wxString& folder, const wxString& fileName);

    const TDatum& GetDatum() const { return m_Datum; }
    bool IsValid() const { return m_bValid; }

    // Size of the file in bytes; all ones when it cannot be determined. A file above 4 GiB asserts
    // and gives the low 32 bits.
    uint32_t GetFileSize() const;

private:
    void ParseDatum();

    TDatum m_Datum;
    bool m_bValid = false;
};

// The daily files of one log folder in ascending order of date, optionally limited to a span of
// days. Every entry is valid, lies in the folder of its own year and within the limits.
class TLogFileList
{
public:
    TLogFileList() = default;
    // A null limit, or one whose date is not valid, is switched off. Scans the folder; a folder
    // that is missing or cannot be read gives an empty list.
    TLogFileList(const wxString& folder, const TDatum* von, const TDatum* bis);
    void Set(const wxString& folder, const TDatum* von, const TDatum* bis);

    int GetCount() const { return static_cast<int>(m_Files.size()); }
    // index 0 .. GetCount() - 1; anything else asserts and gives an empty name.
    const TLogFileName& operator[](int index) const;

    // Index of the file of exactly that day, -1 when there is none.
    int FindDay(const TDatum& datum) const;
    // Index of the last file dated before that day, -1 when there is none.
    int FindPreDay(const TDatum& datum) const;
    // Index of the first file dated after that day, -1 when there is none.
    int FindNxtDay(const TDatum& datum) const;

    const wxString& GetFolder() const { return m_Folder; }

private:
    void ScanYears();
    std::vector<TLogFileName> ScanYear(int jahr) const;
    bool VonOn() const { return m_Von.IsValid(); }
    bool BisOn() const { return m_Bis.IsValid(); }

    wxString m_Folder;
    TDatum m_Von;
    TDatum m_Bis;
    std::vector<TLogFileName> m_Files;
};
