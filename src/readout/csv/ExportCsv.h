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
#include "device/Einheit.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/fontenc.h>
#include <wx/string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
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

// A text converted once for many lines (dates, the decimal separator): its characters when
// they are all ASCII, else its bytes in the encoding of the line that made it.
struct TCsvText
{
    std::string m_Bytes;
    bool m_bAscii = true;
};

// One CSV line built straight in the bytes of the file's encoding. An export writes millions
// of lines of about eighty fields, so numbers, dates, times and separators (ASCII) are written
// without a converter where the encoding keeps ASCII as one byte each, or is UTF-32
// little-endian in the wide characters' own form (there a line of ASCII is widened in one go
// when it is taken); other texts go through the converter, and a text that recurs on every
// line is converted once (Encode). Characters the encoding cannot represent are dropped from
// their text. Encodings of neither kind take every piece through the converter, which gives
// the bytes of a whole-line conversion for every stateless encoding.
class TCsvLine
{
public:
    // sep: the separator (ASCII). bFirst: the header line, which has no line feed in front.
    TCsvLine(wchar_t sep, wxFontEncoding enc, bool bFirst = false);
    ~TCsvLine();
    TCsvLine(const TCsvLine&) = delete;
    TCsvLine& operator=(const TCsvLine&) = delete;

    // Starts the next line; a data line (bFirstLine false) begins with the line feed that
    // ends the line before it.
    void Clear()
    {
        m_Len = 0;
        m_bFeld = false;
        m_bAsciiRoh = m_Mode != EMode::Conv;
    }
    // Starts a field: the separator when the line already holds a field, else the line feed
    // of a data line. AddAscii, AddText and Add(TCsvText) then append to that field.
    void BeginField()
    {
        if (m_bFeld)
            AddAscii(m_Sep);
        else if (!bFirstLine)
            AddAscii('\n');
        m_bFeld = true;
    }
    // A whole field: BeginField and the text.
    void Add(const wxString& field)
    {
        BeginField();
        AddText(field);
    }
    // A whole field with the quoting rule (see ExportCsv.h's top).
    void AddQuoted(const wxString& field);

    // Appends n characters that are all ASCII (below 0x80).
    void AddAscii(const char* s, size_t n)
    {
        if (!m_bAsciiRoh) {
            AddAsciiCoded(s, n);
            return;
        }
        // A plain loop: the pieces are a few characters long, too short to pay for a call.
        char* p = Grow(n);
        for (size_t i = 0; i < n; ++i)
            p[i] = s[i];
    }
    void AddAscii(char c) { AddAscii(&c, 1); }
    // A whole field of n ASCII characters: BeginField and AddAscii in one step.
    void AddAsciiField(const char* s, size_t n)
    {
        if (!m_bFeld || !m_bAsciiRoh) {
            BeginField();
            AddAscii(s, n);
            return;
        }
        char* p = Grow(n + 1);
        *p++ = m_Sep;
        for (size_t i = 0; i < n; ++i)
            p[i] = s[i];
    }
    // Where a whole field of n ASCII characters is written in place, after its separator: the
    // caller fills all n bytes before it adds anything else. Null when the line cannot take
    // the field so (the first field, or encoded bytes in the line); then use AddAsciiField.
    char* PlaceAsciiField(size_t n)
    {
        if (!m_bFeld || !m_bAsciiRoh)
            return nullptr;
        char* p = Grow(n + 1);
        *p = m_Sep;
        return p + 1;
    }
    void AddText(const wxString& text) { AddText(text.wc_str(), text.length()); }
    void AddText(const wchar_t* text, size_t len);
    // Appends a text that Encode of this line made.
    void Add(const TCsvText& text)
    {
        if (text.m_bAscii)
            AddAscii(text.m_Bytes.data(), text.m_Bytes.size());
        else
            AddBytes(text.m_Bytes.data(), text.m_Bytes.size());
    }
    TCsvText Encode(const wxString& text) const;

    // The line in the file's encoding; valid until the line changes. More can be added after.
    std::string_view Bytes();

    bool bFirstLine;

private:
    enum class EMode { Byte, Utf32, Conv };

    // Room for n more bytes at the end of the line; the caller fills all of them.
    char* Grow(size_t n)
    {
        if (m_Len + n > m_Buf.size())
            m_Buf.resize(std::max(m_Buf.size() * 2, m_Len + n));
        char* p = m_Buf.data() + m_Len;
        m_Len += n;
        return p;
    }
    // Appends bytes in the file's encoding.
    void AddBytes(const char* bytes, size_t n);
    // AddAscii once the line holds encoded bytes (UTF-32) or needs the converter.
    void AddAsciiCoded(const char* s, size_t n);
    // UTF-32: turns the ASCII gathered so far into its encoded bytes.
    void Widen();

    std::unique_ptr<wxMBConv> m_pConv;
    EMode m_Mode = EMode::Conv;
    char m_Sep;
    std::vector<char> m_Buf;
    std::vector<char> m_Wide;
    size_t m_Len = 0;
    bool m_bFeld = false; // the line holds a field
    // The line holds ASCII characters one byte each, which are its bytes (EMode::Byte) or
    // still to be widened (EMode::Utf32).
    bool m_bAsciiRoh = false;
};

// The text of an analog value in a data line, as TMwAnalog::GetTxt gives it without number
// style and state texts (decimals of the unit, no thousands separators, the decimal separator
// of the current locale, the substitute value outside the valid range), made without the
// toolkit's formatting: an export formats millions of values. The separator is taken when the
// object is made, in the encoding of `line`.
class TCsvWertFormat
{
public:
    explicit TCsvWertFormat(const TCsvLine& line);
    // Adds the text of a value whose unit is not 0 as a whole field (TCsvLine::BeginField) to
    // a line in the encoding given when this object was made.
    void AddField(TCsvLine& line, const TMwAnalog& wert) const;

private:
    // More decimals than any unit has.
    static constexpr int kMaxDez = 9;

    // Writes the text backwards so that it ends before `end`: decimals, the separator sep
    // (none when 0), at least one digit before it, the sign. Gives where the text begins.
    static char* Schreibe(char* end, uint32_t u, int dez, char sep, bool neg);

    // The separator when it is one ASCII character, else 0 and m_DezSep holds it.
    char m_DezSepAscii = '.';
    TCsvText m_DezSep;
    int m_Dezimalen[TAnzEinheit] = {};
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
