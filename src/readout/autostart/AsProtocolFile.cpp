/*
 * Holds one autostart run's failures and rewrites the protocol file around them. TAsResult owns
 * its failure entries through unique pointers. CAsProtocolFile decodes the old file itself, in the
 * system encoding, into wxTextFile's line list. The run then trims that list to whole blocks, puts
 * the new block on top and may append lines to it, and the list is written back atomically. A
 * failed read leaves m_bReadOk false, which blocks Save until MoveAside has renamed the unreadable
 * file and emptied the list.
 */
#include "readout/autostart/AsProtocolFile.h"

#include "app/AtomicFile.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const wxString kAsBlockMarker("# ");

TAsResult::TAsResult(const TDatumUhrzeit& start, const wxString& kundenMark)
    : m_Start(start), m_KundenMark(kundenMark)
{
}

void TAsResult::AddFailed(const wxString& kunde, const wxArrayString& texte, bool bFehler)
{
    // Each entry sits behind its own pointer, so a reference returned by GetFailed keeps pointing
    // at the same entry while more are added.
    auto failed = std::make_unique<TAsFailed>();
    failed->m_Kunde = kunde;
    failed->m_Texte = texte;
    failed->m_bFehler = bFehler;
    m_Failed.push_back(std::move(failed));
}

int TAsResult::GetFehlerCount() const
{
    return static_cast<int>(
        std::count_if(m_Failed.begin(), m_Failed.end(), [](const auto& failed) { return failed->m_bFehler; }));
}

const TAsFailed& TAsResult::GetFailed(int index) const
{
    // The static empty entry gives the failing check something to return by reference.
    static const TAsFailed leer;
    wxCHECK_MSG(index >= 0 && static_cast<size_t>(index) < m_Failed.size(), leer, "index < m_Failed.size()");
    return *m_Failed[static_cast<size_t>(index)];
}

namespace {

// No protocol this program writes comes near this size: it keeps the blocks of its first 1000
// lines.
constexpr size_t kMaxProtocolBytes = 16 * 1024 * 1024;

// Converts one line; a character the encoding lacks is left out rather than losing the line.
std::string ToBytes(const wxMBConv& conv, const wxString& line)
{
    // The whole line is converted first. A null result, or an empty result for a non-empty line,
    // counts as failed; the line is then converted one character at a time, and each character
    // that gives no bytes is dropped.
    const wxCharBuffer whole = conv.cWC2MB(line.wc_str(), line.length(), nullptr);
    if (whole.data() && (whole.length() > 0 || line.empty()))
        return std::string(whole.data(), whole.length());
    std::string out;
    for (const wxUniChar c : line) {
        const wchar_t wc = static_cast<wchar_t>(c.GetValue());
        const wxCharBuffer one = conv.cWC2MB(&wc, 1, nullptr);
        if (one.data() && one.length() > 0)
            out.append(one.data(), one.length());
    }
    return out;
}

// Renames without replacing an existing target. A file system that cannot promise that
// (EINVAL) gets a check for the target first.
bool RenameNoReplace(const wxString& from, const wxString& to, bool& bTaken)
{
    bTaken = false;
    // With RENAME_NOREPLACE the rename itself refuses an existing target with EEXIST, reported as
    // a taken name so that the caller tries the next one.
    if (::renameat2(AT_FDCWD, from.fn_str(), AT_FDCWD, to.fn_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) {
        bTaken = true;
        return false;
    }
    // Any error other than an unsupported flag is a real failure with bTaken false, which ends the
    // caller's loop.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat st;
    if (::lstat(to.fn_str(), &st) == 0) {
        bTaken = true;
        return false;
    }
    return ::rename(from.fn_str(), to.fn_str()) == 0;
}

} // namespace

CAsProtocolFile::CAsProtocolFile(const wxString& fileName)
    : wxTextFile(fileName), m_Conv(std::make_unique<wxCSConv>(wxLocale::GetSystemEncoding()))
{
    m_bReadOk = ReadLines();
}

CAsProtocolFile::~CAsProtocolFile() = default;

bool CAsProtocolFile::ReadLines()
{
    std::string bytes;
    // A missing file is a good read with no lines; any other outcome than Ok or Missing leaves
    // m_bReadOk false.
    switch (ReadWholeFile(GetName(), bytes, kMaxProtocolBytes)) {
    case EFileRead::Ok: break;
    case EFileRead::Missing: return true;
    default: return false; // there, but not readable: not ours to replace
    }
    if (bytes.empty())
        return true;
    // The whole file is decoded at once; a null or empty result for non-empty bytes counts as
    // undecodable.
    const wxWCharBuffer text = m_Conv->cMB2WC(bytes.data(), bytes.size(), nullptr);
    if (!text.data() || text.length() == 0)
        return false; // not in the system encoding: not ours to rewrite

    const wchar_t* p = text.data();
    const size_t len = text.length();
    size_t begin = 0;
    // Splits by hand so that each line keeps its own end type; the LF of a CR LF is skipped with
    // ++i. Example: "a\r\nb\rc" gives "a" (Dos), "b" (Mac) and "c" (None). A final line end adds
    // no empty line.
    for (size_t i = 0; i < len; ++i) {
        if (p[i] == L'\n') {
            AddLine(wxString(p + begin, i - begin), wxTextFileType_Unix);
            begin = i + 1;
        } else if (p[i] == L'\r') {
            const bool bDos = i + 1 < len && p[i + 1] == L'\n';
            AddLine(wxString(p + begin, i - begin), bDos ? wxTextFileType_Dos : wxTextFileType_Mac);
            if (bDos)
                ++i;
            begin = i + 1;
        }
    }
    if (begin < len)
        AddLine(wxString(p + begin, len - begin), wxTextFileType_None);
    return true;
}

bool CAsProtocolFile::MoveAside(const TDatumUhrzeit& now, wxString* pNewName)
{
    struct stat st;
    // Only a failed read of an existing regular file is moved. A good read, a missing path or a
    // folder returns false.
    if (m_bReadOk || ::stat(GetName().fn_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const wxFileName name(GetName());
    const wxString base = name.GetPathWithSep() + name.GetName() + "_unlesbar_" + now.m_Datum.StrIso() + "_" +
                          now.m_Zeit.Str(4);
    const wxString ext = name.HasExt() ? "." + name.GetExt() : wxString();
    // Names taken by earlier moves are passed over; a hundred of them within one second are
    // no protocol's doing.
    for (int n = 1; n <= 100; ++n) {
        // The first try has no suffix; tries 2 to 100 put "_2" to "_100" before the extension.
        const wxString target = base + (n > 1 ? wxString::Format("_%d", n) : wxString()) + ext;
        bool bTaken = false;
        if (RenameNoReplace(GetName(), target, bTaken)) {
            *pNewName = target;
            // After the move the old lines are gone and the read counts as good, so Save writes a
            // new file with only the new block.
            Clear();
            m_bReadOk = true;
            return true;
        }
        if (!bTaken)
            return false;
    }
    return false;
}

void CAsProtocolFile::LimitLines(size_t maxLines)
{
    const size_t n = GetLineCount();
    if (n <= maxLines)
        return;
    size_t cut = 0;
    for (size_t k = maxLines; k >= 1; --k) {
        if (GetLine(k).StartsWith(kAsBlockMarker)) {
            cut = k;
            break;
        }
    }
    for (size_t k = n; k > cut; --k)
        RemoveLine(k - 1);
}

void CAsProtocolFile::AppendToNewestBlock(const wxString& line)
{
    if (GetLineCount() == 0 || !GetLine(0).StartsWith(kAsBlockMarker))
        return;
    // The newest block ends at its first empty line, and the line is inserted in front of it. When
    // no empty line follows, the line goes at the very end.
    size_t end = 1;
    while (end < GetLineCount() && !GetLine(end).empty())
        ++end;
    InsertLine(line, end);
}

void CAsProtocolFile::InsertResult(const TAsResult& result)
{
    wxArrayString block;
    wxString header = kAsBlockMarker + _("Autostart") + " ";
    if (!result.m_KundenMark.empty())
        header += result.m_KundenMark + " ";
    header += result.m_Start.m_Datum.StrIso() + " " + result.m_Start.m_Zeit.Str(2) + " ";
    if (result.GetFailedCount() == 0)
        header += wxString::Format("[%s]", _("erfolgreich"));
    block.Add(header);

    for (int i = 0; i < result.GetFailedCount(); ++i) {
        const TAsFailed& failed = result.GetFailed(i);
        block.Add("  > " + failed.m_Kunde);
        for (const wxString& text : failed.m_Texte) {
            // Every piece before a line feed is a line; a final line feed adds none.
            wxString indent = "    - ";
            size_t begin = 0;
            // The do-while gives an empty text one line, "    - ". Example: "a\nb\n" gives "    -
            // a" and "      b"; after "b", begin reaches the length, so the final feed adds no
            // line.
            do {
                const size_t end = text.find('\n', begin);
                block.Add(indent + text.substr(begin, end == wxString::npos ? wxString::npos : end - begin));
                indent = "      ";
                begin = end == wxString::npos ? text.length() : end + 1;
            } while (begin < text.length());
        }
    }
    block.Add(wxString());

    // Inserting each line at its own index puts the block above the old content, in its own order.
    for (size_t i = 0; i < block.GetCount(); ++i)
        InsertLine(block[i], i);
}

bool CAsProtocolFile::Save()
{
    // Save refuses while the old file is unread, so that file is never overwritten.
    if (!m_bReadOk)
        return false;
    std::string bytes;
    for (size_t i = 0; i < GetLineCount(); ++i) {
        // Every line is written with LF, whatever line end it was read with.
        bytes += ToBytes(*m_Conv, GetLine(i));
        bytes += '\n';
    }
    return AtomicWriteFile(GetName(), bytes);
}
