#pragma once
// The CSV export job: the logged values of chosen days, or chosen notes, of one customer into
// one CSV file. One object serves one export (the export dialog and the autostart make one
// each); it is built like the read-out job (ReadOut.h): parent window, data folder, silent flag
// and error list, with the same reporting rule.
//
// File types (TCsvType, app/CsvType.h):
//   0  fields separated by ";", in the system encoding (the encoding the environment's locale
//      names, as the toolkit reports it); a UTF-8 system gets the mark EF BB BF in front, a
//      single-byte system no mark.
//   1  fields separated by a tab, UTF-32 little-endian with the mark FF FE 00 00.
// Lines are joined by a single line feed in front of every line after the header; the file
// never ends with a line feed and holds no carriage return of its own. Fields named "quoted"
// below are enclosed in double quotes (inner quotes doubled) when they hold a quote, the
// separator or a line feed. Characters the encoding cannot represent are dropped from their
// line.
//
// The file is written through a temporary file beside it that replaces the target when the
// job ends (app/AtomicFile.h); every write is checked. A write that fails (disk full, folder
// gone) ends the job with a report, the target keeps what it held before, and the result is
// false.

#include "app/DatumUhrzeit.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/fontenc.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class TAtomicFile;
class TBezeichnungen;
class TNotizen;
struct TMwAnalog;
class wxMBConv;
class wxWindow;
struct TSetupData;

// Progress of an export: done of total, in units the job chooses. No result.
using TExportCsvCallback = void (*)(void* pCbkObj, int done, int total);

// The separator of a CSV type: ';' for 0, tab for 1. Another type asserts and gives the tab.
wchar_t GetSeparator(int csvType);
// The encoding of a CSV type: the system encoding for 0, UTF-32 little-endian for 1. Another
// type asserts and gives the system encoding.
wxFontEncoding GetFontEncoding(int csvType);

// The CSV file being written: bytes gathered in memory and handed to the temporary file in
// large pieces. Once a write failed every later one fails too, and Commit reports false.
class TCsvFile
{
public:
    explicit TCsvFile(const wxString& path);
    ~TCsvFile(); // drops an uncommitted temporary file
    TCsvFile(const TCsvFile&) = delete;
    TCsvFile& operator=(const TCsvFile&) = delete;

    // Creates the temporary file; false when it cannot be created (folder missing, no right).
    bool Open();
    bool Write(const void* data, size_t n);
    // Writes what is gathered and puts the file in place of the target.
    bool Commit();
    void Discard();

private:
    bool Flush();

    std::unique_ptr<TAtomicFile> m_pFile;
    std::string m_Buf;
    bool m_bFailed = false;
};

// Writes the byte-order mark of the encoding (UTF-8, UTF-16 and UTF-32 of either byte order),
// nothing for other encodings. False when the write failed.
bool CsvWriteBom(TCsvFile& file, wxFontEncoding enc);

// Writes one line through the converter. A line the converter cannot take as a whole is
// written without the characters it cannot take one by one. False when the write failed.
bool CsvWriteLine(TCsvFile& file, const wxString& line, const wxMBConv& conv);

// The line under construction.
struct TCsvLine
{
    explicit TCsvLine(wchar_t sep, bool bFirst = false) : m_Sep(sep), bFirstLine(bFirst) {}

    // Starts the next data line.
    void Clear() { m_Text.clear(); }
    // Appends the field: after a separator when the line already holds text; the first field
    // of a data line gets the line feed that ends the line before it.
    void Add(const wxString& field) { Add(field.wc_str(), field.length()); }
    void Add(const wchar_t* field, size_t len);
    // What Add does before the field; the field is then appended to m_Text directly.
    void BeginField();
    // Add with the quoting rule.
    void AddQuoted(const wxString& field);

    wchar_t m_Sep;
    bool bFirstLine;
    wxString m_Text;
};

// The text of an analog value in a data line, as TMwAnalog::GetTxt gives it without number
// style and state texts (decimals of the unit, no thousands separators, the decimal separator
// of the current locale, the substitute value outside the valid range), made without the
// toolkit's formatting: an export formats millions of values. The separator is taken when the
// object is made.
class TCsvWertFormat
{
public:
    TCsvWertFormat();
    // Appends the text of a value whose unit is not 0.
    void Append(wxString& out, const TMwAnalog& wert) const;

private:
    wxString m_DezSep;
};

class ExportCsv
{
public:
    // parent (may be null): parent of the message boxes and window of the busy cursor.
    // datenpfad: the data folder of the program settings. pErrList (may be null) collects every
    // error text of the job, in silent and interactive runs alike.
    ExportCsv(wxWindow* parent, const wxString& datenpfad, bool bSilent, wxArrayString* pErrList);
    ExportCsv(const ExportCsv&) = delete;
    ExportCsv& operator=(const ExportCsv&) = delete;

    // Logged values of the days `tage` (ascending; each should have a day file in the
    // customer's log folder). Header: "Datum", "Uhrzeit", then one quoted heading per value
    // column: the devices of the setup in order, each with its analog then its digital values;
    // a heading is "<n>/" (only with more than one device), the long standard name, and
    // " - <user name>" when the user named the value. One line per time point: date, time of
    // day, the value texts (empty where the point lacks the value or it has no unit).
    // pStart (may be null): days before its date are left out, and of its own day the points
    // before its time of day. Progress counts kilobytes of the day files. False when the file
    // could not be created or written (1.040) or a day file could not be opened (1.041: the
    // lines written so far are kept) or was damaged (1.041; the days after it are exported).
    bool ExportDaten(const std::vector<TDatum>& tage, const TDatumUhrzeit* pStart, const wxString& kunde,
                     const TSetupData& setup, const TBezeichnungen& bez, const wxString& fileName, int csvType,
                     void* pCbkObj, TExportCsvCallback pCallback);

    // The notes at the positions `indices` of `notizen`, in that order. Header "Datum",
    // "Uhrzeit", "Kategorie", "CAN-Knoten", "Autor", "Notiz"; per note date, time of day, the
    // category text, the CAN node (empty for 0), the author and the text (both quoted).
    // Progress counts notes. False when the file could not be created or written (1.159).
    bool ExportNotizen(const wxArrayInt& indices, const TNotizen& notizen, const wxString& fileName, int csvType,
                       void* pCbkObj, TExportCsvCallback pCallback);

    wxWindow* GetParent() const { return m_pParent; }
    const wxString& GetDatenpfad() const { return m_Datenpfad; }
    bool IsSilent() const { return m_bSilent; }

private:
    class TJob;

    wxWindow* m_pParent;
    wxString m_Datenpfad;
    bool m_bSilent;
    wxArrayString* m_pErrList;
};
