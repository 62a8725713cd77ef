/*
 * Converts a device layout between its in-memory form and the byte record stored in a log file,
 * and works out how many bytes a frame under it takes. BuildFromValues derives a layout from a set
 * of measured values, AppendBytes lays it out between the start and end marks, and Write sends
 * those bytes in a single call. Read parses a record back from any TLogByteSource; the wxFFile
 * overload wraps the open file in TFFileSource. While parsing, Read keeps a count of the bytes
 * left and checks every count against it before any vector is sized, so a truncated or inflated
 * record fails early.
 */
#include "logfile/LogFileLayout.h"

#include "device/LoggerData.h"
#include "device/Messwerte.h"

#include <wx/debug.h>
#include <wx/intl.h>

#include <cstring>

namespace {

const unsigned char kStartMark[4] = {'<', '<', '<', '<'};
const unsigned char kEndMark[4] = {'>', '>', '>', '>'};

// These are the only widths the frame coder handles; elsewhere a different size is asserted on but
// kept, never rejected.
bool IsValidSize(int size)
{
    return size == 0 || size == 1 || size == 2 || size == 4;
}

// Reads straight from an open wxFFile (no bound known up front beyond the file length).
class TFFileSource : public TLogByteSource
{
public:
    explicit TFFileSource(wxFFile& file) : m_File(file) {}
    // True only when all n bytes arrived; a read that stops at the end of the file gives false.
    bool Get(unsigned char* dst, size_t n) override { return m_File.Read(dst, n) == n; }
    int64_t Remaining() const override
    {
        const wxFileOffset len = m_File.Length();
        const wxFileOffset pos = m_File.Tell();
        // When the length or position is unknown, or the position lies past the end, -1 is
        // returned; Read then checks nothing against it and relies on Get failing instead.
        if (len == wxInvalidOffset || pos == wxInvalidOffset || pos > len)
            return -1;
        return static_cast<int64_t>(len - pos);
    }

private:
    wxFFile& m_File;
};

} // namespace

bool TLogFileDevLayout::operator==(const TLogFileDevLayout& o) const
{
    // The digital unit codes are compared as a whole vector, so their order matters; analog
    // entries are compared field by field so that their range pointers are left out.
    if (m_DevTyp != o.m_DevTyp || m_Analog.size() != o.m_Analog.size() || m_Digital != o.m_Digital)
        return false;
    for (size_t i = 0; i < m_Analog.size(); ++i)
        if (m_Analog[i].m_Einheit != o.m_Analog[i].m_Einheit || m_Analog[i].m_Size != o.m_Analog[i].m_Size)
            return false;
    return true;
}

int TLogFileDevLayout::GetFrameSize() const
{
    int size = 0;
    for (const TLogFileAnaLayout& ana : m_Analog)
        size += ana.m_Size;
    // Example: analog sizes 2 and 4 plus nine digital values give 6 + (9 + 7) / 8 = 6 + 2 = 8
    // bytes.
    return size + static_cast<int>((m_Digital.size() + 7) / 8);
}

int TLogFileLayout::GetFrameSize() const
{
    int size = 0;
    for (const TLogFileDevLayout& dev : m_Dev)
        size += dev.GetFrameSize();
    return size;
}

void TLogFileLayout::BuildFromValues(const TZpMessw& values, const TLoggedInfo* info)
{
    const size_t anzDev = values.m_DevMessw.size();
    // Previous devices are discarded, and each type code starts at -1 until the info supplies one.
    m_Dev.assign(anzDev, TLogFileDevLayout());
    for (size_t d = 0; d < anzDev; ++d) {
        const TDevMessw& mw = values.m_DevMessw[d];
        TLogFileDevLayout& dev = m_Dev[d];
        // The info comes with the values and always has as many devices; a shorter one is a
        // caller's error, and the type then stays unknown rather than reading past its end.
        if (info) {
            wxASSERT_MSG(d < info->size(), "info->size() >= values.AnzDev()");
            if (d < info->size())
                dev.m_DevTyp = (*info)[d].m_DevTyp;
        }
        dev.m_Analog.resize(mw.m_Analog.size());
        for (size_t a = 0; a < mw.m_Analog.size(); ++a) {
            TLogFileAnaLayout& ana = dev.m_Analog[a];
            ana.m_Einheit = mw.m_Analog[a].m_Einheit;
            ana.m_pBereich = mw.m_Analog[a].m_pBereich;
            // The size follows from the unit, so two devices with the same units always get the
            // same frame width.
            ana.m_Size = GetMwDataSize(ana.m_Einheit);
        }
        dev.m_Digital.resize(mw.m_Digital.size());
        for (size_t l = 0; l < mw.m_Digital.size(); ++l)
            dev.m_Digital[l] = mw.m_Digital[l].m_Einheit;
    }
}

void TLogFileLayout::AppendBytes(std::vector<unsigned char>& out) const
{
    out.insert(out.end(), kStartMark, kStartMark + 4);
    out.push_back(static_cast<unsigned char>(m_Dev.size()));
    for (size_t d = 0; d < m_Dev.size(); ++d) {
        const TLogFileDevLayout& dev = m_Dev[d];
        // A type of -1 becomes 0xFFFF and is written as FF FF; Read turns it back into -1 through
        // int16_t.
        const uint16_t typ = static_cast<uint16_t>(dev.m_DevTyp);
        out.push_back(static_cast<unsigned char>(typ & 0xFF));
        out.push_back(static_cast<unsigned char>(typ >> 8));
        out.push_back(static_cast<unsigned char>(dev.m_Analog.size()));
        for (size_t a = 0; a < dev.m_Analog.size(); ++a) {
            const int size = dev.m_Analog[a].m_Size;
            const bool szOK = IsValidSize(size);
            // This is only an assertion: an invalid size is still written, so Read sees the same
            // layout.
            wxASSERT_MSG(szOK, wxString::Format(
                                   _("Ungültige Datengröße '%d Byte' des Messwertes Analog%d von Gerät%d."),
                                   size, static_cast<int>(a + 1), static_cast<int>(d + 1)));
            out.push_back(static_cast<unsigned char>(dev.m_Analog[a].m_Einheit));
            out.push_back(static_cast<unsigned char>(size));
        }
        out.push_back(static_cast<unsigned char>(dev.m_Digital.size()));
        for (int eh : dev.m_Digital)
            out.push_back(static_cast<unsigned char>(eh));
    }
    out.insert(out.end(), kEndMark, kEndMark + 4);
}

bool TLogFileLayout::Write(wxFFile& file) const
{
    // Built in memory first: one write, so a short write leaves nothing half-walked.
    std::vector<unsigned char> bytes;
    AppendBytes(bytes);
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size();
}

bool TLogFileLayout::Read(wxFFile& file, unsigned version)
{
    if (!file.IsOpened())
        return false;
    TFFileSource src(file);
    return Read(src, version);
}

bool TLogFileLayout::Read(TLogByteSource& src, unsigned version)
{
    (void)version; // versions 0 and 1 share the record
    // Every count is checked against the bytes left before anything is sized by it. A device
    // takes at least 4 bytes (type, analog count, digital count), an analog value 2, a
    // digital value 1, and the end mark 4 more.
    int64_t left = src.Remaining();
    // With an unknown remainder (negative left), every need passes.
    auto fits = [&left](int64_t need) { return left < 0 || need <= left; };
    // Left is reduced only when it is known, so an unknown remainder stays unknown for the whole
    // record.
    auto take = [&](unsigned char* dst, size_t n) {
        if (!fits(static_cast<int64_t>(n)) || !src.Get(dst, n))
            return false;
        if (left >= 0)
            left -= static_cast<int64_t>(n);
        return true;
    };

    unsigned char b[4];
    if (!take(b, 4) || std::memcmp(b, kStartMark, 4) != 0)
        return false;
    if (!take(b, 1))
        return false;
    const int anzDev = b[0];
    // Each device needs at least 4 bytes, and the end mark needs 4 more; for example, 3 devices
    // need 16 bytes after the count byte.
    if (!fits(int64_t{anzDev} * 4 + 4))
        return false;
    m_Dev.assign(static_cast<size_t>(anzDev), TLogFileDevLayout());
    for (int d = 0; d < anzDev; ++d) {
        TLogFileDevLayout& dev = m_Dev[static_cast<size_t>(d)];
        if (!take(b, 3))
            return false;
        dev.m_DevTyp = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
        const int anzAna = b[2];
        // What still has to fit: 2 bytes per analog value, the digital count byte, 4 bytes per
        // later device, and the end mark. For example, device 0 of 3 with 5 analog values needs 10
        // + 1 + 8 + 4 = 23 bytes.
        if (!fits(int64_t{anzAna} * 2 + 1 + int64_t{anzDev - d - 1} * 4 + 4))
            return false;
        dev.m_Analog.assign(static_cast<size_t>(anzAna), TLogFileAnaLayout());
        for (int a = 0; a < anzAna; ++a) {
            if (!take(b, 2))
                return false;
            TLogFileAnaLayout& ana = dev.m_Analog[static_cast<size_t>(a)];
            // On an invalid code the unit gets the fallback and parsing goes on, so one bad code
            // does not lose the record.
            const bool ehOK = SetEhAnalog(ana.m_Einheit, b[0], dimlos);
            wxASSERT_MSG(ehOK,
                         wxString::Format(_("Ungültige Einheit '%d' des Messwertes Analog%d von Gerät%d in "
                                            "der Log-Datei. Es wird stattdessen 'dimlos' verwendet."),
                                          b[0], a + 1, d + 1));
            // The size is kept even when invalid, because the frame size counts it and the values
            // after it must keep their offsets.
            ana.m_Size = b[1];
            const bool szOK = IsValidSize(ana.m_Size);
            wxASSERT_MSG(
                szOK,
                wxString::Format(
                    _("Ungültige Datengröße '%d Byte' des Messwertes Analog%d von Gerät%d in der Log-Datei."),
                    ana.m_Size, a + 1, d + 1));
        }
        if (!take(b, 1))
            return false;
        const int anzDig = b[0];
        // Same bound for the digital codes: one byte each, plus the minimum of the later devices
        // and the end mark.
        if (!fits(int64_t{anzDig} + int64_t{anzDev - d - 1} * 4 + 4))
            return false;
        dev.m_Digital.assign(static_cast<size_t>(anzDig), 0);
        for (int l = 0; l < anzDig; ++l) {
            if (!take(b, 1))
                return false;
            TEinheit eh = ehKeine;
            const bool ehOK = SetEhDigital(eh, b[0], AusEin);
            wxASSERT_MSG(ehOK,
                         wxString::Format(_("Ungültige Einheit '%d' des Messwertes Digital%d von Gerät%d in "
                                            "der Log-Datei. Es wird stattdessen 'AusEin' verwendet."),
                                          b[0], l + 1, d + 1));
            dev.m_Digital[static_cast<size_t>(l)] = eh;
        }
    }
    // The end mark must follow the last device directly; any other byte there makes the whole read
    // fail.
    return take(b, 4) && std::memcmp(b, kEndMark, 4) == 0;
}
