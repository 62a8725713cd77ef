/*
 * Writes CSV exports of logged day files and of notes. TJob owns a TCsvFile, which gathers bytes
 * and hands them to an atomic temporary file, and it turns every failure into one report. Each
 * line is built in a TCsvLine, which picks one of three modes when it is made: raw bytes when the
 * encoding maps ASCII to itself, UTF-32 little-endian copied straight from wchar_t, or the
 * converter. ASCII is held as single bytes until UTF-32 needs it widened. TCsvWertFormat formats
 * analog values with hand-written digit code, taking the decimal separator once from the program's
 * own value text. The calls must come in the order Open, header, lines, Commit, because Write
 * fails before Open and Commit flushes the last gathered bytes before it replaces the target.
 */
#include "readout/csv/ExportCsv.h"

#include "app/AtomicFile.h"
#include "app/CsvType.h"
#include "app/MsgSeam.h"
#include "app/Utf16.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/Notizen.h"
#include "readout/ReadOutUi.h"

#include <wx/intl.h>
#include <wx/strconv.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Gathered bytes go to the temporary file in pieces of this size.
constexpr size_t kFlushSize = 256 * 1024;

// Clamps into 0..INT_MAX so that a negative or over-large 64-bit total still fits the int progress
// callback; for example 3000000000 gives 2147483647, and -5 gives 0.
int ClampInt(int64_t v)
{
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, 0), INT_MAX));
}

// Converts into `out`; false when the converter cannot take the text as a whole.
bool Convert(const wxMBConv& conv, const wchar_t* src, size_t len, std::string& out)
{
    // Enough for UTF-8, UTF-16 and UTF-32 and every single-byte encoding; stateful encodings
    // that need more are measured first.
    out.resize(len * 4 + 16);
    // wxCONV_FAILED from this first try can mean a buffer that is too small or a text the encoding
    // cannot take, so the length is measured next to tell the two apart.
    size_t n = conv.FromWChar(&out[0], out.size(), src, len);
    if (n == wxCONV_FAILED) {
        n = conv.FromWChar(nullptr, 0, src, len);
        if (n == wxCONV_FAILED)
            return false;
        // Sized to the measured length and converted again; the resize after the block trims the
        // result to the bytes actually written.
        out.resize(n);
        n = conv.FromWChar(&out[0], out.size(), src, len);
        if (n == wxCONV_FAILED)
            return false;
    }
    out.resize(n);
    return true;
}

// Converts into `out`; a character the encoding lacks costs that character, not the text. A
// text that cannot be converted even then gives nothing.
void ConvertDropping(const wxMBConv& conv, const wchar_t* src, size_t len, std::string& out)
{
    if (Convert(conv, src, len, out))
        return;
    std::wstring copy;
    copy.reserve(len);
    // Tests each character on its own and keeps the ones the converter accepts. For example, with
    // a Latin-1 system encoding the text "a€b" loses the euro sign and becomes "ab".
    for (size_t i = 0; i < len; ++i) {
        if (conv.FromWChar(nullptr, 0, src + i, 1) != wxCONV_FAILED)
            copy += src[i];
    }
    // The surviving characters are converted again as one text, so a stateful encoding gets the
    // bytes of a whole-text conversion; if even that fails, the result is empty.
    if (!Convert(conv, copy.data(), copy.size(), out))
        out.clear();
}

// ASCII characters into UTF-32 little-endian, on a little-endian machine: one store each.
void WidenAscii(const char* s, size_t n, char* out)
{
    // Each byte becomes a 32-bit value stored in native order. This is little-endian only because
    // the callers reach it in Utf32 mode, and the constructor allows that mode only on a
    // little-endian machine. For example, 'A' becomes 41 00 00 00.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<unsigned char>(s[i]);
        std::memcpy(out + 4 * i, &c, 4);
    }
}

// The cast to uint32_t makes a negative wchar_t count as non-ASCII as well.
bool IsAscii(const wchar_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<uint32_t>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

// True when IsUnicodeScalar accepts every character. Callers then copy the wchar_t memory straight
// as UTF-32; otherwise the text goes through the converter.
bool IsCodePoint(const wchar_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (!IsUnicodeScalar(static_cast<wxUint32>(p[i])))
            return false;
    }
    return true;
}

} // namespace

wchar_t GetSeparator(int csvType)
{
    switch (csvType) {
    case CSV_SEMIKOLON: return L';';
    case CSV_UNICODE_TAB: return L'\t';
    default: wxFAIL_MSG("Assert failure"); return L'\t';
    }
}

wxFontEncoding GetFontEncoding(int csvType)
{
    switch (csvType) {
    // Type 0 follows the environment's locale, so the same data can give different bytes on
    // machines with different locales.
    case CSV_SEMIKOLON: return wxLocale::GetSystemEncoding();
    case CSV_UNICODE_TAB: return wxFONTENCODING_UTF32LE;
    default: wxFAIL_MSG("Assert failure"); return wxLocale::GetSystemEncoding();
    }
}

TCsvFile::TCsvFile(const wxString& path) : m_pFile(std::make_unique<TAtomicFile>(path)) {}

TCsvFile::~TCsvFile() = default;

// Without this reset, a failure or gathered bytes left from an earlier run would block or pollute
// every Write of this one.
bool TCsvFile::Open()
{
    m_Buf.clear();
    m_bFailed = false;
    return m_pFile->Open();
}

bool TCsvFile::Write(const void* data, size_t n)
{
    // Before Open or after any failure nothing more is gathered, so later writes cannot hide an
    // earlier failed one.
    if (m_bFailed || !m_pFile->IsOpen())
        return false;
    m_Buf.append(static_cast<const char*>(data), n);
    // Flushes only once the buffer reaches kFlushSize; with 80-byte lines, the 3277th line
    // triggers the first write to the temporary file.
    return m_Buf.size() < kFlushSize || Flush();
}

bool TCsvFile::Flush()
{
    // The buffer is cleared even when the write failed, and m_bFailed then keeps every later
    // Write, Flush and Commit false.
    if (!m_Buf.empty() && !m_pFile->Write(m_Buf.data(), m_Buf.size()))
        m_bFailed = true;
    m_Buf.clear();
    return !m_bFailed;
}

bool TCsvFile::Commit()
{
    // Any failure drops the temporary file, so the target keeps what it held before.
    if (m_bFailed || !m_pFile->IsOpen() || !Flush()) {
        Discard();
        return false;
    }
    return m_pFile->Commit();
}

void TCsvFile::Discard()
{
    m_Buf.clear();
    m_pFile->Discard();
}

bool CsvWriteBom(TCsvFile& file, wxFontEncoding enc)
{
    switch (enc) {
    case wxFONTENCODING_UTF8: return file.Write("\xEF\xBB\xBF", 3);
    case wxFONTENCODING_UTF16BE: return file.Write("\xFE\xFF", 2);
    case wxFONTENCODING_UTF16LE: return file.Write("\xFF\xFE", 2);
    case wxFONTENCODING_UTF32BE: return file.Write("\x00\x00\xFE\xFF", 4);
    case wxFONTENCODING_UTF32LE: return file.Write("\xFF\xFE\x00\x00", 4);
    // Other encodings, such as a single-byte system encoding, get no mark, and the call counts as
    // success.
    default: return true;
    }
}

TCsvLine::TCsvLine(wchar_t sep, wxFontEncoding enc, bool bFirst)
    : bFirstLine(bFirst), m_pConv(std::make_unique<wxCSConv>(enc)), m_Sep(static_cast<char>(sep))
{
    // The separator is stored as one char and written raw among ASCII bytes, so it must lie below
    // 0x80.
    wxASSERT_MSG(sep > 0 && sep < 0x80, "the separator is ASCII");
    const uint32_t probe = 1;
    // Reads the first byte of the value 1 to learn the machine's byte order at run time.
    const bool bLittle = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    // Utf32 mode copies the wchar_t memory as file bytes, which is UTF-32 little-endian only with
    // a 4-byte wchar_t on a little-endian machine; anywhere else the same encoding goes through
    // the probe below.
    if (enc == wxFONTENCODING_UTF32LE && sizeof(wchar_t) == 4 && bLittle) {
        m_Mode = EMode::Utf32;
    } else {
        // Converts the characters 1 to 127 and checks that each comes out as its own single byte.
        // UTF-8 and Latin-1 pass and get Byte mode; UTF-16 gives 254 bytes, fails and gets Conv.
        wchar_t ascii[127];
        for (int c = 1; c < 128; ++c)
            ascii[c - 1] = static_cast<wchar_t>(c);
        std::string bytes;
        bool bSame = Convert(*m_pConv, ascii, 127, bytes) && bytes.size() == 127;
        for (size_t i = 0; bSame && i < bytes.size(); ++i)
            bSame = static_cast<unsigned char>(bytes[i]) == i + 1;
        m_Mode = bSame ? EMode::Byte : EMode::Conv;
    }
    // Clear sets m_bAsciiRoh from the mode, so it must run after m_Mode is chosen.
    Clear();
}

TCsvLine::~TCsvLine() = default;

void TCsvLine::AddText(const wchar_t* text, size_t len)
{
    // Raw ASCII bytes are taken while the line still holds unconverted ASCII. In Utf32 mode, valid
    // code points are copied as wchar_t memory; everything else goes through the converter.
    if (m_bAsciiRoh && IsAscii(text, len)) {
        char* p = Grow(len);
        for (size_t i = 0; i < len; ++i)
            p[i] = static_cast<char>(text[i]);
    } else if (m_Mode == EMode::Utf32 && IsCodePoint(text, len)) {
        // ASCII gathered so far must be widened first, because the bytes copied next are already
        // four per character.
        Widen();
        if (len > 0)
            std::memcpy(Grow(len * 4), text, len * 4);
    } else {
        // AddBytes widens first in Utf32 mode. In Byte mode the raw ASCII already is the file's
        // bytes, so m_bAsciiRoh stays true and later ASCII is still written raw.
        std::string bytes;
        ConvertDropping(*m_pConv, text, len, bytes);
        AddBytes(bytes.data(), bytes.size());
    }
}

TCsvText TCsvLine::Encode(const wxString& text) const
{
    TCsvText out;
    const wchar_t* p = text.wc_str();
    const size_t n = text.length();
    // In Conv mode even ASCII is converted, because that encoding may not keep ASCII as single
    // bytes. Elsewhere a text of digits and dashes stays one byte per character, and AddAscii
    // widens it later if the line is UTF-32.
    if (m_Mode != EMode::Conv && IsAscii(p, n)) {
        for (size_t i = 0; i < n; ++i)
            out.m_Bytes += static_cast<char>(p[i]);
        return out;
    }
    // False marks the bytes as final encoded bytes, which TCsvLine::Add appends through AddBytes
    // rather than as ASCII.
    out.m_bAscii = false;
    if (m_Mode == EMode::Utf32 && IsCodePoint(p, n))
        out.m_Bytes.assign(reinterpret_cast<const char*>(p), n * 4);
    else
        ConvertDropping(*m_pConv, p, n, out.m_Bytes);
    return out;
}

std::string_view TCsvLine::Bytes()
{
    // Widening pending ASCII makes the view show file bytes; in Utf32 mode, ASCII added afterwards
    // goes through AddAsciiCoded.
    Widen();
    return std::string_view(m_Buf.data(), m_Len);
}

void TCsvLine::AddBytes(const char* bytes, size_t n)
{
    Widen();
    if (n > 0)
        std::memcpy(Grow(n), bytes, n);
}

void TCsvLine::AddAsciiCoded(const char* s, size_t n)
{
    // After widening, ASCII is written as four bytes each without the converter. Conv mode
    // converts it. Byte mode never reaches this function, because its m_bAsciiRoh is never
    // cleared.
    if (m_Mode == EMode::Utf32) {
        WidenAscii(s, n, Grow(n * 4));
        return;
    }
    // Widening each char to wchar_t is exact because the callers pass only ASCII.
    const std::wstring wide(s, s + n);
    std::string bytes;
    ConvertDropping(*m_pConv, wide.data(), wide.size(), bytes);
    AddBytes(bytes.data(), bytes.size());
}

void TCsvLine::Widen()
{
    // Runs at most once per line, since m_bAsciiRoh stays false until the next Clear.
    if (m_Mode != EMode::Utf32 || !m_bAsciiRoh)
        return;
    // m_Wide is a spare buffer kept across lines. The swap hands the old narrow buffer back as the
    // spare, so once both have grown no line allocates.
    if (m_Wide.size() < m_Len * 4)
        m_Wide.resize(std::max(m_Buf.size(), m_Len * 4));
    WidenAscii(m_Buf.data(), m_Len, m_Wide.data());
    std::swap(m_Buf, m_Wide);
    // For example, 10 raw ASCII bytes become 40 bytes of UTF-32.
    m_Len *= 4;
    m_bAsciiRoh = false;
}

void TCsvLine::AddQuoted(const wxString& field)
{
    // Quoting is triggered only by a quote, a line feed or the separator; every other character,
    // carriage return included, passes unquoted.
    if (field.find_first_of(wxString(L"\"\n") + wchar_t(m_Sep)) == wxString::npos) {
        Add(field);
        return;
    }
    wxString quoted;
    quoted.reserve(field.length() + 2);
    quoted += L'"';
    // Each inner quote is doubled; for example, a"b;c with ';' as separator becomes "a""b;c".
    for (const wxUniChar c : field) {
        if (c == L'"')
            quoted += L'"';
        quoted += c;
    }
    quoted += L'"';
    Add(quoted);
}

TCsvWertFormat::TCsvWertFormat(const TCsvLine& line)
{
    // The separator exactly as the value texts elsewhere in the program show it.
    TMwAnalog probe;
    // The probe's text is expected to start with '0' and end with '5', and whatever stands between
    // them is taken as the separator; for example "0,5" gives ",". A text of any other shape keeps
    // ".".
    probe.SetEhWert(dimlos01, 5);
    const wxString txt = probe.GetTxt(0, false);
    wxString sep = ".";
    if (txt.length() >= 3 && txt[0] == '0' && txt.Last() == '5')
        sep = txt.Mid(1, txt.length() - 2);
    // A separator of one ASCII character is written raw; a longer or non-ASCII one is encoded once
    // in the line's encoding and added as a piece of its own.
    if (sep.length() == 1 && sep[0].GetValue() > 0 && sep[0].GetValue() < 0x80) {
        m_DezSepAscii = static_cast<char>(sep[0].GetValue());
    } else {
        m_DezSepAscii = 0;
        m_DezSep = line.Encode(sep);
    }
    // Clamping to 0..kMaxDez keeps every value within the 12-byte buffer of AddField.
    for (int eh = 0; eh < TAnzEinheit; ++eh)
        m_Dezimalen[eh] = std::clamp(GetEhDezimalen(eh), 0, kMaxDez);
}

char* TCsvWertFormat::Schreibe(char* end, uint32_t u, int dez, char sep, bool neg)
{
    // "00" to "99": two digits a step halves the divisions of the integer part.
    static const char kZiffern[] = "0001020304050607080910111213141516171819"
                                   "2021222324252627282930313233343536373839"
                                   "4041424344454647484950515253545556575859"
                                   "6061626364656667686970717273747576777879"
                                   "8081828384858687888990919293949596979899";
    char* p = end;
    // For example, u 12345 with dez 2 and sep ',' writes 5 and 4, then the comma, then 23 from the
    // pair table and finally 1, giving "123,45".
    for (int k = 0; k < dez; ++k) {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    if (dez > 0 && sep != 0)
        *--p = sep;
    while (u >= 100) {
        const uint32_t r = u % 100;
        u /= 100;
        p -= 2;
        p[0] = kZiffern[2 * r];
        p[1] = kZiffern[2 * r + 1];
    }
    if (u >= 10) {
        p -= 2;
        p[0] = kZiffern[2 * u];
        p[1] = kZiffern[2 * u + 1];
    } else {
        *--p = static_cast<char>('0' + u);
    }
    if (neg)
        *--p = '-';
    return p;
}

void TCsvWertFormat::AddField(TCsvLine& line, const TMwAnalog& wert) const
{
    int32_t v = wert.m_Wert;
    if (wert.m_pBereich) {
        // Raw values outside the range are replaced by m_MinAnz or m_MaxAnz before formatting.
        if (v < wert.m_pBereich->m_Min)
            v = wert.m_pBereich->m_MinAnz;
        else if (v > wert.m_pBereich->m_Max)
            v = wert.m_pBereich->m_MaxAnz;
    }
    const int eh = wert.m_Einheit;
    const int dez = eh >= 0 && eh < TAnzEinheit ? m_Dezimalen[eh] : 0;
    const bool neg = v < 0;
    // Subtracting from 0u forms the magnitude in unsigned arithmetic, so INT32_MIN gives
    // 2147483648 without overflow.
    const uint32_t u = neg ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    // Sign, separator and at most ten digits (fewer than ten decimals).
    static_assert(kMaxDez < 10, "a value has at most ten digits");
    // Twelve bytes hold a sign, a separator and ten digits, which is the most a 32-bit magnitude
    // needs.
    char txt[12];
    char* const end = txt + sizeof(txt);
    // With a multi-byte separator the digits are split around it: the integer part goes in as an
    // ASCII field, then the encoded separator, then the decimals.
    if (dez > 0 && m_DezSepAscii == 0) {
        char* const p = Schreibe(end, u, dez, 0, neg);
        // With sep 0, Schreibe writes no separator, so the integer digits end exactly dez bytes
        // before end.
        line.AddAsciiField(p, static_cast<size_t>(end - dez - p));
        line.Add(m_DezSep);
        line.AddAscii(end - dez, static_cast<size_t>(dez));
        return;
    }
    // Written in place where the line allows: a copy from a buffer written just before costs
    // more than the digits themselves.
    static const uint32_t kZehner[9] = {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    int stellen = 1;
    // Counts the digits of u; for example, 12345 passes 10, 100, 1000 and 10000 and stops at
    // 100000, giving 5.
    while (stellen < 10 && u >= kZehner[stellen - 1])
        ++stellen;
    // This is exactly what Schreibe writes: the digits padded to dez+1 for the leading zero, plus
    // the separator and the sign. For example, -5 with 2 decimals gives 3+1+1 = 5 for "-0,05".
    const size_t len = static_cast<size_t>(std::max(stellen, dez + 1) + (dez > 0 ? 1 : 0) + (neg ? 1 : 0));
    if (char* const out = line.PlaceAsciiField(len)) {
        // Schreibe writes backwards from out+len and fills exactly the len bytes that
        // PlaceAsciiField reserved.
        Schreibe(out + len, u, dez, m_DezSepAscii, neg);
        return;
    }
    // Taken for the first field of a line, or for a line already holding encoded bytes.
    char* const p = Schreibe(end, u, dez, m_DezSepAscii, neg);
    line.AddAsciiField(p, static_cast<size_t>(end - p));
}

// One export's file, busy cursor and reports.
class ExportCsv::TJob
{
public:
    TJob(ExportCsv& owner, const wxString& fileName, int csvType, const wxString& siteFile)
        : m_Owner(owner), m_FileName(fileName), m_SiteFile(siteFile), m_File(fileName),
          m_Sep(GetSeparator(csvType)), m_Enc(GetFontEncoding(csvType))
    {
        // A busy cursor is made unless the run is silent and has no parent window; a silent run
        // with a parent still shows one.
        if (!owner.m_bSilent || owner.m_pParent)
            m_pBusy = GetReadOutUi().CreateBusyCursor(owner.m_pParent);
    }

    // Creates the file and writes the mark. False after the report.
    bool Open()
    {
        if (!m_File.Open()) {
            Report(m_SiteFile, wxString::Format(_("Die Datei %s konnte nicht erzeugt werden."), m_FileName));
            return false;
        }
        // A failed mark write goes through WriteFailed, which discards the temporary file and
        // reports.
        return CsvWriteBom(m_File, m_Enc) || WriteFailed();
    }

    // False after the report.
    bool WriteLine(TCsvLine& line)
    {
        const std::string_view bytes = line.Bytes();
        return m_File.Write(bytes.data(), bytes.size()) || WriteFailed();
    }

    // Puts the file in place. False after the report.
    bool Commit() { return m_File.Commit() || WriteFailed(); }

    // Stops the busy cursor, shows the message unless silent, notes the text.
    void Report(const wxString& site, const wxString& text)
    {
        // Stopped for the report; Resume restarts it when the job goes on.
        if (m_pBusy)
            m_pBusy->Stop();
        if (!m_Owner.m_bSilent)
            MsgBox(site, text, wxOK | wxICON_EXCLAMATION, m_Owner.m_pParent);
        if (m_Owner.m_pErrList)
            m_Owner.m_pErrList->Add(text);
    }

    // The job goes on after a report.
    void Resume()
    {
        if (m_pBusy)
            m_pBusy->Start();
    }

    wchar_t GetSep() const { return m_Sep; }
    wxFontEncoding GetEnc() const { return m_Enc; }

private:
    // Reports a failed write; the target keeps what it held. Always false.
    bool WriteFailed()
    {
        // Discarding before the report leaves the target untouched, whatever the caller does next.
        m_File.Discard();
        Report(m_SiteFile, wxString::Format(_("Die Datei %s konnte nicht vollständig geschrieben werden."), m_FileName));
        return false;
    }

    ExportCsv& m_Owner;
    wxString m_FileName;
    wxString m_SiteFile;
    TCsvFile m_File;
    wchar_t m_Sep;
    wxFontEncoding m_Enc;
    std::unique_ptr<IBusyCursor> m_pBusy;
};

ExportCsv::ExportCsv(wxWindow* parent, const wxString& datenpfad, bool bSilent, wxArrayString* pErrList)
    : m_pParent(parent), m_Datenpfad(datenpfad), m_bSilent(bSilent), m_pErrList(pErrList)
{
}

namespace {

// "%02d:%02d:%02d" without the toolkit's formatting, for the millions of lines of an export.
void AppendZeit(TCsvLine& line, const TUhrzeit& zeit)
{
    const int teile[3] = {zeit.m_Std, zeit.m_Min, zeit.m_Sek};
    char txt[8];
    for (int k = 0; k < 3; ++k) {
        // Parts outside 0..99 do not fit two digits, so the whole time falls back to
        // TUhrzeit::Str.
        if (teile[k] < 0 || teile[k] > 99) {
            line.AddText(zeit.Str(2));
            return;
        }
        txt[3 * k] = static_cast<char>('0' + teile[k] / 10);
        txt[3 * k + 1] = static_cast<char>('0' + teile[k] % 10);
        if (k < 2)
            txt[3 * k + 2] = ':';
    }
    // Eight bytes, three two-digit parts and two colons, appended as one ASCII run to the field
    // the caller began.
    line.AddAscii(txt, 8);
}

// The quoted headings of the value columns.
void AddHeadings(TCsvLine& line, const CDevList& devs, const TSetupData& setup, const TBezeichnungen& bez)
{
    // With more than one device in the setup, each heading starts with its 1-based device number,
    // for example "2/".
    const bool bPrefix = setup.GetAnzDev() > 1;
    for (int i = 0; i < devs.GetAnzDev(); ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        const int logMode = setup.GetDevLogMode(i);
        const wxString prefix = bPrefix ? wxString::Format("%d/", i + 1) : wxString();
        // Names are looked up only where the record has them: names kept for fewer values
        // than the device now has leave the others unnamed.
        const TDevBez* pBez = i < bez.AnzDev() ? &bez.Dev(i) : nullptr;
        for (int j = 0; j < dev.GetAnzAnalog(); ++j) {
            wxString heading = prefix + dev.GetStdBezAna(j, false, logMode);
            const wxString name = pBez && j < pBez->GetAnzAna() ? pBez->GetBezAnalog(j) : wxString();
            if (!name.empty())
                heading += wxString::Format(" - %s", name);
            line.AddQuoted(heading);
        }
        for (int j = 0; j < dev.GetAnzDigital(); ++j) {
            wxString heading = prefix + dev.GetStdBezDig(j, false, logMode);
            const wxString name = pBez && j < pBez->GetAnzDig() ? pBez->GetBezDigital(j) : wxString();
            if (!name.empty())
                heading += wxString::Format(" - %s", name);
            line.AddQuoted(heading);
        }
    }
}

// The value columns of a device, counted once for all lines.
struct TSpalten
{
    int anzAna;
    int anzDig;
};

std::vector<TSpalten> GetSpalten(const CDevList& devs)
{
    std::vector<TSpalten> spalten;
    for (int i = 0; i < devs.GetAnzDev(); ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        spalten.push_back({dev.GetAnzAnalog(), dev.GetAnzDigital()});
    }
    return spalten;
}

// The value fields of one time point, one per column of the headings; a point may hold fewer
// devices or values than the columns.
void AddValues(TCsvLine& line, const std::vector<TSpalten>& spalten, const TZpMessw& mw, const TCsvWertFormat& fmt)
{
    for (size_t i = 0; i < spalten.size(); ++i) {
        // A time point with fewer devices or values than the headings gets empty fields for the
        // rest, so every line has as many fields as the header.
        const TDevMessw* pDev = i < mw.m_DevMessw.size() ? &mw.m_DevMessw[i] : nullptr;
        const int anzAna = pDev ? std::min(spalten[i].anzAna, pDev->AnzAnalog()) : 0;
        const int anzDig = pDev ? std::min(spalten[i].anzDig, pDev->AnzDigital()) : 0;
        for (int j = 0; j < spalten[i].anzAna; ++j) {
            if (j < anzAna) {
                // Set changes only the mode temperature; every other value is shown as logged.
                const TMwAnalog& logged = pDev->m_Analog[static_cast<size_t>(j)];
                TMwAnalog a = logged;
                // Only values in Temp01Modus pass through Set; every other unit is formatted as
                // logged.
                if (logged.m_Einheit == Temp01Modus)
                    a.Set(logged);
                // A value with unit ehKeine gets an empty field, as does a value the point lacks.
                if (a.m_Einheit != ehKeine) {
                    fmt.AddField(line, a);
                    continue;
                }
            }
            line.BeginField();
        }
        for (int j = 0; j < spalten[i].anzDig; ++j) {
            if (j < anzDig) {
                const TMwDigital& d = pDev->m_Digital[static_cast<size_t>(j)];
                if (d.m_Einheit != ehKeine) {
                    // Digital values become "1" or "0" with no unit formatting.
                    line.AddAsciiField(d.m_bZustand ? "1" : "0", 1);
                    continue;
                }
            }
            line.BeginField();
        }
    }
}

} // namespace

bool ExportCsv::ExportDaten(const std::vector<TDatum>& tage, const TDatumUhrzeit* pStart, const wxString& kunde,
                            const TSetupData& setup, const TBezeichnungen& bez, const wxString& fileName,
                            int csvType, void* pCbkObj, TExportCsvCallback pCallback)
{
    TJob job(*this, fileName, csvType, "1.040");
    const CDevList devs(setup);
    if (!job.Open())
        return false;

    // Marked as the first line, so its first field has no line feed in front.
    TCsvLine line(job.GetSep(), job.GetEnc(), true);
    line.Add(_("Datum"));
    line.Add(_("Uhrzeit"));
    AddHeadings(line, devs, setup, bez);
    if (!job.WriteLine(line))
        return false;

    // The first day to export; of the start point's own day only the points from its time on.
    size_t first = 0;
    bool bSkip = false;
    // Finds the first day not before pStart's date. With days 3, 5, 7 and a start on day 5, first
    // is 1 and bSkip is true; with a start on day 4, first is 1 and bSkip is false. If every day
    // is earlier, first is tage.size() and only the header is written.
    if (pStart && !tage.empty()) {
        first = tage.size();
        for (size_t k = 0; k < tage.size(); ++k) {
            if (tage[k] >= pStart->m_Datum) {
                first = k;
                bSkip = tage[k] == pStart->m_Datum;
                break;
            }
        }
    }

    const wxString logDir = GetKundeLogXDir(m_Datenpfad, kunde);
    std::vector<TLogFileName> names;
    int64_t total = 0;
    for (size_t k = first; k < tage.size(); ++k) {
        names.emplace_back(logDir, tage[k]);
        const uint32_t size = names.back().GetFileSize();
        // Each day file counts as its kilobytes plus one, and an unreadable size (UINT32_MAX)
        // counts as 1; for example, a 2500-byte file adds 3.
        total += size == UINT32_MAX ? 1 : size / 1000 + 1;
    }
    const int t = ClampInt(total);
    // Progress is reported about every twentieth of the total, between 1 and 500 units apart; a
    // total of 4000 gives 200.
    const int step = std::clamp(t / 20, 1, 500);
    const auto progress = [&](int done) {
        if (pCallback)
            pCallback(pCbkObj, done, t);
    };

    // Made from the header line only for its encoding; the decimal separator is encoded the same
    // way as every data line.
    const TCsvWertFormat fmt(line);
    const std::vector<TSpalten> spalten = GetSpalten(devs);
    bool ok = true;
    // From here on, every line begins with the line feed that ends the line before it.
    line.bFirstLine = false;
    int64_t base = 0;
    int64_t next = 0;
    for (const TLogFileName& name : names) {
        CLogFile log;
        const int rc = log.OpenRead(name);
        if (rc != 0) {
            // The days before stay in the file: they are complete and correct.
            job.Report("1.041", wxString::Format(_("Fehler beim Laden der Log-Datei: %s"), name.GetFullPath()) +
                                    "\n" + CLogFile::GetOpenErrTxt(rc));
            // Commits before returning, so the file keeps the header and every complete earlier
            // day.
            job.Commit();
            return false;
        }
        // Encoded once per day and reused on every line of that day.
        const TCsvText datum = line.Encode(log.GetDatum().StrIso());
        TUhrzeit zeit;
        TZpMessw mw;
        int64_t pos = base;
        bool bWritten = false;
        int rcFrame;
        while ((rcFrame = log.ReadDataFrame(&zeit, &mw, CLogFile::rmNext)) == 0) {
            // Points before the start time are skipped only on the start point's own day; once one
            // passes, bSkip stays off even if later points are earlier.
            if (bSkip && zeit < pStart->m_Zeit)
                continue;
            bSkip = false;
            line.Clear();
            line.BeginField();
            line.Add(datum);
            line.BeginField();
            AppendZeit(line, zeit);
            AddValues(line, spalten, mw, fmt);
            if (!job.WriteLine(line))
                return false;
            bWritten = true;
            // The position accumulates across days: kilobytes read in this file plus what the
            // earlier files with lines reached.
            pos = log.GetReadPos() / 1000 + base;
            // next advances by one step per report, so a large jump in position is caught up over
            // the following lines, one report per line.
            if (pos >= next) {
                progress(ClampInt(pos));
                next += step;
            }
        }
        // Only result 1 counts as the normal end of a day file; any other result marks the day as
        // damaged.
        if (rcFrame != 1) {
            // The points before the damage are exported and so are the later days, but the
            // export is incomplete and says so.
            job.Report("1.041", wxString::Format(_("Fehler beim Laden der Log-Datei: %s"), name.GetFullPath()) +
                                    "\n" + CLogFile::GetOpenErrTxt(5));
            job.Resume();
            ok = false;
        }
        // A day that wrote no line leaves base as it was, and the final progress call covers its
        // size.
        if (bWritten)
            base = pos;
        // Only the start point's own day is cut by its time of day; the days after it are
        // exported whole, whether or not that day had a point late enough.
        bSkip = false;
    }
    // Reports the full total even when skipped points or file overhead kept pos below it.
    progress(t);
    // Commit runs first, so the file is put in place even after a damaged day; ok then makes the
    // result false.
    return job.Commit() && ok;
}

bool ExportCsv::ExportNotizen(const wxArrayInt& indices, const TNotizen& notizen, const wxString& fileName,
                              int csvType, void* pCbkObj, TExportCsvCallback pCallback)
{
    TJob job(*this, fileName, csvType, "1.159");
    if (!job.Open())
        return false;

    TCsvLine line(job.GetSep(), job.GetEnc(), true);
    line.Add(_("Datum"));
    line.Add(_("Uhrzeit"));
    line.Add(_("Kategorie"));
    line.Add(_("CAN-Knoten"));
    line.Add(_("Autor"));
    line.Add(_("Notiz"));
    if (!job.WriteLine(line))
        return false;

    const int n = static_cast<int>(indices.GetCount());
    // Progress comes about every tenth of the notes, 1 to 1000 apart; with 250 notes, reports come
    // at notes 1, 25, 50, 75 and so on.
    const int step = std::clamp(n / 10, 1, 1000);
    int next = 0;
    line.bFirstLine = false;
    for (int k = 1; k <= n; ++k) {
        const int index = indices[static_cast<size_t>(k - 1)];
        // An index outside the notes asserts and is skipped, so the file has one line fewer.
        if (index < 0 || static_cast<unsigned>(index) >= notizen.GetAnzNotizen()) {
            wxFAIL_MSG("index < GetAnzNotizen()");
            continue;
        }
        const TNotiz& notiz = notizen.GetNotiz(static_cast<unsigned>(index));
        line.Clear();
        line.Add(notiz.m_Zeitp.m_Datum.StrIso());
        line.Add(notiz.m_Zeitp.m_Zeit.Str(2));
        const size_t kat = notiz.m_Kategorie;
        // The category text comes from g_NotizKategorieTxt when it has that entry, else from the
        // translated built-in key, else the field is empty.
        if (kat < g_NotizKategorieTxt.GetCount())
            line.Add(g_NotizKategorieTxt[kat]);
        else if (kat < kAnzNotizKategorien)
            line.Add(wxGetTranslation(NotizKategorieKeys[kat]));
        else
            line.Add(wxString());
        line.Add(notiz.m_CanKnoten != 0 ? wxString::Format("%d", static_cast<int>(notiz.m_CanKnoten)) : wxString());
        // Only author and text go through the quoting rule; the other fields are added as they
        // are.
        line.AddQuoted(notiz.m_Autor);
        line.AddQuoted(notiz.m_Text);
        if (!job.WriteLine(line))
            return false;
        if (k >= next) {
            if (pCallback)
                pCallback(pCbkObj, k, n);
            next += step;
        }
    }
    if (pCallback)
        pCallback(pCbkObj, n, n);
    return job.Commit();
}
