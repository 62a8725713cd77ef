#include "logfile/Notizen.h"

#include "app/AtomicFile.h"
#include "app/QKArrayString.h"
#include "app/SortedIndex.h"
#include "app/Utf16.h"

#include <wx/datstrm.h>
#include <wx/debug.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <sys/stat.h>

const wxString NotizKategorieKeys[kAnzNotizKategorien] = {
    wxTRANSLATE("Kommentar"), wxTRANSLATE("Anlage"), wxTRANSLATE("Wartung"), wxTRANSLATE("Programmierung"),
    wxTRANSLATE("Parameter")};

wxArrayString g_NotizKategorieTxt;

void InitNotizKategorieTxt()
{
    g_NotizKategorieTxt = QKArrayString(kAnzNotizKategorien, NotizKategorieKeys, QKTransPlain);
}

namespace {

const char kMagic[] = "QK_TORVEL_NOTEPAD_";
constexpr size_t kMagicLen = 18;
constexpr uint16_t kVersion = 1;
const char kMarker[] = "N>>>";
constexpr size_t kMarkerLen = 4;
// year, month, day, hour, minute, second, category, CAN node
constexpr size_t kFixedLen = 9;

// Strict conversion: a text that is not representable in UTF-8 is stored empty. The toolkit's
// converter passes surrogates through as three bytes each and asserts beyond U+10FFFF, so the
// text is checked first.
std::string ToUtf8(const wxString& text)
{
    if (text.empty() || !AllUnicodeScalars(text))
        return std::string();
    const wxScopedCharBuffer buf = text.utf8_str();
    if (buf.length() == 0)
        return std::string();
    return std::string(buf.data(), buf.length());
}

void WriteText(wxDataOutputStream& out, const wxString& text)
{
    const std::string utf8 = ToUtf8(text);
    out.Write32(static_cast<wxUint32>(utf8.size()));
    if (!utf8.empty())
        out.Write8(reinterpret_cast<const wxUint8*>(utf8.data()), utf8.size());
}

// The byte count comes from the file: it is checked against the bytes that are there before
// anything is allocated.
bool ReadText(wxDataInputStream& in, size_t& avail, wxString& text)
{
    text.clear();
    if (avail < 4)
        return false;
    const wxUint32 n = in.Read32();
    avail -= 4;
    if (n > avail)
        return false;
    if (n == 0)
        return true;
    std::string bytes(n, '\0');
    in.Read8(reinterpret_cast<wxUint8*>(&bytes[0]), n);
    avail -= n;
    text = wxString::FromUTF8(bytes.data(), bytes.size()); // empty when not valid UTF-8
    if (!AllUnicodeScalars(text)) // encoded surrogates get through the toolkit's decoder
        text.clear();
    return true;
}

const TDatumUhrzeit& ZeitpOf(const std::unique_ptr<TNotiz>& notiz)
{
    return notiz->m_Zeitp;
}

bool IsRegularFile(const wxString& path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TNotiz

bool TNotiz::SetKategorie(unsigned index)
{
    const bool ok = index < kAnzNotizKategorien;
    m_Kategorie = ok ? index : 0;
    return ok;
}

void TNotiz::Write(wxDataOutputStream& out) const
{
    out.Write16(static_cast<wxUint16>(m_Zeitp.m_Datum.m_Jahr));
    out.Write8(static_cast<wxUint8>(m_Zeitp.m_Datum.m_Monat));
    out.Write8(static_cast<wxUint8>(m_Zeitp.m_Datum.m_Tag));
    out.Write8(static_cast<wxUint8>(m_Zeitp.m_Zeit.m_Std));
    out.Write8(static_cast<wxUint8>(m_Zeitp.m_Zeit.m_Min));
    out.Write8(static_cast<wxUint8>(m_Zeitp.m_Zeit.m_Sek));
    out.Write8(static_cast<wxUint8>(m_Kategorie));
    out.Write8(static_cast<wxUint8>(m_CanKnoten));
    WriteText(out, m_Autor);
    WriteText(out, m_Text);
}

bool TNotiz::Read(wxDataInputStream& in, size_t& avail)
{
    if (avail < kFixedLen)
        return false;
    const int jahr = in.Read16();
    const int monat = in.Read8();
    const int tag = in.Read8();
    const int std = in.Read8();
    const int min = in.Read8();
    const int sek = in.Read8();
    const unsigned kategorie = in.Read8();
    m_CanKnoten = in.Read8();
    avail -= kFixedLen;
    m_Zeitp = TDatumUhrzeit(tag, monat, jahr, std, min, sek, 0);
    SetKategorie(kategorie);
    return ReadText(in, avail, m_Autor) && ReadText(in, avail, m_Text);
}

// ---------------------------------------------------------------------------------------------
// TZeitraum

void TZeitraum::Clear()
{
    von = TDatum(0, 0, 0);
    bis = TDatum(0, 0, 0);
}

void TZeitraum::SetZeitraum(const TDatum& neuVon, const TDatum& neuBis)
{
    wxCHECK_RET(neuVon <= neuBis, L"Ungültiger Zeitraum");
    von = neuVon;
    bis = neuBis;
}

// ---------------------------------------------------------------------------------------------
// TNotizen: the list

const TNotiz& TNotizen::GetNotiz(unsigned index) const
{
    static const TNotiz empty;
    wxCHECK_MSG(index < m_NotizPtrArr.size(), empty, "Speicherbereichsfehler");
    return *m_NotizPtrArr[index];
}

unsigned TNotizen::FindFirstLater(const TDatumUhrzeit& t) const
{
    const int index = FindSortedFirstAbove(m_NotizPtrArr, t, ZeitpOf);
    return index < 0 ? GetAnzNotizen() : static_cast<unsigned>(index);
}

unsigned TNotizen::InsertSorted(std::unique_ptr<TNotiz> notiz)
{
    const unsigned index = FindFirstLater(notiz->m_Zeitp);
    m_NotizPtrArr.insert(m_NotizPtrArr.begin() + index, std::move(notiz));
    m_bModified = true;
    return index;
}

unsigned TNotizen::AddNotiz(const TNotiz& notiz)
{
    return InsertSorted(std::make_unique<TNotiz>(notiz));
}

unsigned TNotizen::SetNotiz(unsigned index, const TNotiz& notiz)
{
    wxCHECK_MSG(index < m_NotizPtrArr.size(), index, "Speicherbereichsfehler");
    if (m_NotizPtrArr[index]->m_Zeitp != notiz.m_Zeitp) {
        m_NotizPtrArr.erase(m_NotizPtrArr.begin() + index);
        return InsertSorted(std::make_unique<TNotiz>(notiz));
    }
    *m_NotizPtrArr[index] = notiz;
    m_bModified = true;
    return index;
}

void TNotizen::Delete(unsigned index)
{
    wxCHECK_RET(index < m_NotizPtrArr.size(), "Speicherbereichsfehler");
    m_NotizPtrArr.erase(m_NotizPtrArr.begin() + index);
    m_bModified = true;
}

void TNotizen::DeleteAll()
{
    m_NotizPtrArr.clear();
    m_bModified = true;
}

void TNotizen::Clear()
{
    m_NotizPtrArr.clear();
    m_bModified = false;
    m_bNeueresFormat = false;
}

void TNotizen::Swap(TNotizen& other)
{
    m_NotizPtrArr.swap(other.m_NotizPtrArr);
    std::swap(m_bModified, other.m_bModified);
    std::swap(m_bNeueresFormat, other.m_bNeueresFormat);
}

wxArrayInt TNotizen::GetNotizenInZeitraum(const TZeitraum& zeitraum) const
{
    wxArrayInt result;
    const int count = static_cast<int>(GetAnzNotizen());
    if (count == 0)
        return result;

    int first = 0;
    if (zeitraum.von.IsValid()) {
        // One past the last note before von 00:00:00.000.
        const TDatumUhrzeit start(zeitraum.von, TUhrzeit(0, 0, 0, 0));
        first = FindSortedLastBelow(m_NotizPtrArr, start, ZeitpOf) + 1;
    }
    int last = count - 1;
    if (zeitraum.bis.IsValid())
        last = static_cast<int>(FindFirstLater(TDatumUhrzeit(zeitraum.bis, TUhrzeit(23, 59, 59, 0)))) - 1;

    if (first < count && last >= 0) {
        for (int i = first; i <= last; ++i)
            result.Add(i);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// TNotizen: the file

bool TNotizen::WriteHeader(wxOutputStream& out)
{
    wxDataOutputStream data(out);
    out.Write(kMagic, kMagicLen);
    if (out.LastWrite() != kMagicLen)
        return false;
    data.Write16(kVersion);
    return out.IsOk();
}

bool TNotizen::WriteNotizen(wxOutputStream& out) const
{
    wxDataOutputStream data(out);
    for (const auto& notiz : m_NotizPtrArr) {
        out.Write(kMarker, kMarkerLen);
        if (out.LastWrite() != kMarkerLen)
            return false;
        notiz->Write(data);
        if (!out.IsOk())
            return false;
    }
    return true;
}

int TNotizen::ReadHeader(wxInputStream& in, size_t& avail)
{
    if (avail < kMagicLen + 2)
        return NOTIZEN_LOAD_DEFEKT;
    char magic[kMagicLen];
    in.Read(magic, kMagicLen);
    avail -= kMagicLen;
    if (std::memcmp(magic, kMagic, kMagicLen) != 0)
        return NOTIZEN_LOAD_DEFEKT;
    wxDataInputStream data(in);
    const unsigned version = data.Read16();
    avail -= 2;
    return version >= 2 ? NOTIZEN_LOAD_NEUER : NOTIZEN_LOAD_OK;
}

bool TNotizen::ReadNotizen(wxInputStream& in, size_t& avail)
{
    wxDataInputStream data(in);
    for (;;) {
        // One to three stray bytes after the last note are no damage.
        if (avail < kMarkerLen)
            return true;
        char marker[kMarkerLen];
        in.Read(marker, kMarkerLen);
        avail -= kMarkerLen;
        if (std::memcmp(marker, kMarker, kMarkerLen) != 0)
            return false;
        auto notiz = std::make_unique<TNotiz>();
        if (!notiz->Read(data, avail))
            return false;
        m_NotizPtrArr.push_back(std::move(notiz));
    }
}

int TNotizen::Load(const wxString& fileName)
{
    Clear();

    // A folder of that name opens on this system but holds no notes: treat it as absent.
    const bool bRegular = IsRegularFile(fileName);
    wxFFile file;
    if (!bRegular || !file.Open(fileName, "rb"))
        return bRegular ? NOTIZEN_LOAD_NICHT_OFFEN : NOTIZEN_LOAD_FEHLT;
    m_bModified = true;

    // The whole file is read first, so every count in it can be checked against the bytes that
    // are really there.
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const size_t n = file.Read(chunk, sizeof chunk);
        bytes.append(chunk, n);
        if (n < sizeof chunk)
            break;
    }
    const bool bReadError = file.Error();
    file.Close();
    if (bReadError)
        return NOTIZEN_LOAD_DEFEKT;

    wxMemoryInputStream in(bytes.data(), bytes.size());
    size_t avail = bytes.size();
    const int header = ReadHeader(in, avail);
    if (header == NOTIZEN_LOAD_NEUER) {
        // Left modified, the empty list would replace the newer file at the next store.
        m_bModified = false;
        m_bNeueresFormat = true;
        return header;
    }
    if (header != NOTIZEN_LOAD_OK)
        return NOTIZEN_LOAD_DEFEKT;
    const bool bNotizenOk = ReadNotizen(in, avail);
    // The file's order is ours only when this program wrote it: a file from elsewhere or a
    // damaged one may hold its notes out of time order, and the searches by period and the
    // insertion of new notes rely on the list being sorted. Equal times keep the file's order.
    std::stable_sort(m_NotizPtrArr.begin(), m_NotizPtrArr.end(),
                     [](const std::unique_ptr<TNotiz>& a, const std::unique_ptr<TNotiz>& b) {
                         return a->m_Zeitp < b->m_Zeitp;
                     });
    if (!bNotizenOk)
        return NOTIZEN_LOAD_DEFEKT;
    m_bModified = false;
    return NOTIZEN_LOAD_OK;
}

bool TNotizen::Save(const wxString& fileName)
{
    if (m_bNeueresFormat)
        return false;
    wxMemoryOutputStream out;
    if (!WriteHeader(out) || !WriteNotizen(out))
        return false;
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    const size_t size = out.GetSize();
    if (!AtomicWriteFile(fileName, buffer->GetBufferStart(), size))
        return false;
    m_bModified = false;
    return true;
}
