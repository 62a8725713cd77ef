#pragma once
// Conversion of the old monthly log files of a customer into daily log files.
//
// The old files are only read, never changed or deleted. A month is read completely into one
// TLoggedData, time points that the daily files already hold are dropped, and the rest is
// appended day by day through CLogFileWriter, so a stored day is replaced only by a complete
// copy of itself plus the new points. Converting the same data a second time adds nothing.
//
// Problems end up as translated texts in the caller's error list; nothing here shows a message.
//
// Progress: every month to convert counts 62 units, 31 for reading and 31 for writing. While
// month k of n is read the reports carry 62 * k + r (r from 0 to 30), while it is written
// 62 * k + 30 + the day of the month; the total is 62 * n. Reports are at most one per 500 ms
// in each phase of a month.

#include "app/DatumUhrzeit.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <chrono>

class CDevList;
class TLoggedData;

// The plain progress function handed to the converter: its context, units done, units in all.
using TConvertLogCallback = void (*)(void* pCbkObj, int done, int total);

class TLogFileOldKundeConvert
{
public:
    // kunde: the customer's name, empty for the own data. errors: the caller's list, not owned;
    // it must live as long as the object (null asserts; the texts are then dropped).
    TLogFileOldKundeConvert(const wxString& dataPath, const wxString& kunde, wxArrayString* errors);
    TLogFileOldKundeConvert(const TLogFileOldKundeConvert&) = delete;
    TLogFileOldKundeConvert& operator=(const TLogFileOldKundeConvert&) = delete;

    // Converts every month from the month of the newest stored time point on. The function
    // (with its context) gets the progress reports while the call runs; it may be null.
    void Convert(void* cbkObj, TConvertLogCallback func);

    // The newest time point of the customer's daily files: the latest time of any frame of the
    // newest day file, whatever the frames' order; 1 January of year 0, midnight, when there are
    // no daily files. False (with its text listed) when the newest file cannot be read.
    bool GetLastZeitp(TDatumUhrzeit& last);
    // Reads one month of every device's old file into data (one block of points with the
    // devices that have a file, trailing missing devices left out). False when the first
    // device's file cannot be opened.
    bool ReadOldMonth(TLoggedData& data, const CDevList& devs, int year, int month);
    // Marks every point that is not later than last as skipped, so nothing already stored is
    // written a second time into a stored day.
    static void SkipOlder(TLoggedData& data, const TDatumUhrzeit& last);
    // Appends the points that are not skipped to the daily files, one day at a time. False
    // (with its text listed) when a day could not be written; the days committed before stay,
    // the failing day keeps its stored contents.
    bool WriteLogX(TLoggedData& data);

    static constexpr int kUnitsPerMonth = 62;

private:
    struct TOldMonth;

    // The steps of ReadOldMonth. OpenOldMonth opens the month's file of every device (false when
    // the first device's cannot be opened; the problems are listed). ReadOldFrames fills the
    // month's points, which start at index firstZp of data, from the open files.
    bool OpenOldMonth(TOldMonth& old, const CDevList& devs, int year, int month);
    void ReadOldFrames(TLoggedData& data, int firstZp, int anzFrames, TOldMonth& old, const CDevList& devs);

    void Report(int done);
    // True when a report is due: the first check of a phase, then at most one per 500 ms.
    bool ReportDue(bool& bFirst, std::chrono::steady_clock::time_point& lastReport) const;

    wxString m_DataPath;
    wxString m_Kunde;
    wxArrayString* m_pErrors;
    wxArrayString m_OwnErrors; // collects the texts when no list was given
    void* m_pCbkObj = nullptr;
    TConvertLogCallback m_pCbkFunc = nullptr;
    int m_iFile = 0;
    int m_AnzFiles = 0;
};

// Customer display name in the conversion dialog and its report: the name, or for the own data
// a blank followed by the translated "eigene Daten".
wxString GetConvertKundeDisplayName(const wxString& kunde);

// The customers to convert: only `pKunde` when given, else the own data (the empty name)
// followed by the customers of the data folder in their sorted order.
wxArrayString GetConvertKunden(const wxString& dataPath, const wxString* pKunde);

// Converts one customer. With bLock the customer's lock is taken first and held while its files
// are written, so that no other running program writes the same daily files meanwhile; a
// refused lock lists the lock's text and converts nothing. Without bLock the caller holds the
// lock (a second lock of the same customer in this process would drop the caller's lock when
// it is released). Returns false only when the lock was refused.
bool ConvertOldKunde(const wxString& dataPath, const wxString& kunde, bool bLock, wxArrayString& errors,
                     void* cbkObj, TConvertLogCallback func);

// Appends one customer's problems to the report of message 1.094: the first ones start the
// report with its heading; then "\n\n", the display name and ":", and "\n- " before each entry.
// An empty list changes nothing.
void AddConvertReport(wxString& report, const wxString& displayName, const wxArrayString& errors);

// Whether the data folder counts as converted: its own "LogX" folder exists.
bool IsDataFolderConverted(const wxString& dataPath);
// Whether old monthly data may lie in the data folder: the own "Log" or "Log1" folder or the
// folder of all customers exists.
bool HasOldFormatData(const wxString& dataPath);
// Creates the own "LogX" folder when missing, which marks the data folder as converted. False
// when it is missing and cannot be made.
bool MarkDataFolderConverted(const wxString& dataPath);
