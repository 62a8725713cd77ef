#pragma once
// The protocol of the autostart runs: "Autostarts.txt" in the data folder, one block per run,
// the newest on top, for the user to read in any text editor.
//
// A block is the header line "# Autostart [-c] <yyyy-mm-dd> <hh:mm:ss> [erfolgreich]" ("[-c]"
// only when the customers came from the command line, "[erfolgreich]" only when no customer
// failed; without it the line ends in the blank after the time), then per failed customer a
// line "  > <name>" and per error text a line "    - <first line>" and one line of six
// blanks in front of each further line of the text, then an empty line. The words are
// translated. The file is in the system encoding, every line ends with a line feed, no mark.
//
// Older blocks are kept below the new one, cut to whole blocks within the first lines of the
// old content (LimitLines). An old file that exists but cannot be read or decoded is never
// replaced: Save then leaves it as it is and reports false, so the history is not lost to a
// file with the newest block alone. The run moves such a file aside whole (MoveAside) and
// starts a new one.

#include "app/DatumUhrzeit.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/textfile.h>

#include <memory>
#include <vector>

class wxMBConv;

// Begins the first line of every block; what LimitLines looks for.
extern const wxString kAsBlockMarker;

// A customer listed for a run, with the error texts the run collected (may be none).
struct TAsFailed
{
    wxString m_Kunde; // display name; the own data as " " + translated "eigene Daten"
    wxArrayString m_Texte;
    // A text tells of a failure. False when the texts only say how things are (the logger had
    // nothing new, points overlapped stored data): listed all the same, but the run succeeded.
    bool m_bFehler = true;
};

// What one run leaves for the protocol.
class TAsResult
{
public:
    // kundenMark: "[-c]" when the customers came from the command line, else empty.
    TAsResult(const TDatumUhrzeit& start, const wxString& kundenMark);

    void AddFailed(const wxString& kunde, const wxArrayString& texte, bool bFehler = true);
    int GetFailedCount() const { return static_cast<int>(m_Failed.size()); }
    // Listed customers that really failed.
    int GetFehlerCount() const;
    // An index outside 0 to GetFailedCount() - 1 asserts and gives an empty entry.
    const TAsFailed& GetFailed(int index) const;

    TDatumUhrzeit m_Start;
    wxString m_KundenMark;

private:
    std::vector<std::unique_ptr<TAsFailed>> m_Failed;
};

// The lines of the protocol file in memory. The run uses it in this order: construct,
// LimitLines(1000), InsertResult, Save.
class CAsProtocolFile : public wxTextFile
{
public:
    // Reads the file when it exists (lines with their line ends: LF, CR LF or CR).
    explicit CAsProtocolFile(const wxString& fileName);
    ~CAsProtocolFile() override;

    // Whether the existing old content is in memory (true also when there was no file).
    bool IsReadOk() const { return m_bReadOk; }

    // An old file that could not be read (IsReadOk false), when it is a file and not a folder:
    // renamed whole to "<name>_unlesbar_<YYYY-MM-DD>_<HHMMSS>.<ext>" beside it (with "_2",
    // "_3", ... before the extension when that name is taken; never over another file), so
    // that a new protocol can start. Then nothing old is in memory and IsReadOk is true.
    // False when there was nothing to move or it could not be renamed. *pNewName: the new path.
    bool MoveAside(const TDatumUhrzeit& now, wxString* pNewName);

    // When there are more than `maxLines` lines, removes everything from the last line at index
    // 1 to maxLines that begins a block (from line 0 when none does) to the end.
    void LimitLines(size_t maxLines);
    // Puts the lines of the run's block above all others.
    void InsertResult(const TAsResult& result);
    // Adds a line at the end of the newest block (before the empty line that ends it), for what
    // happens after the run, such as a refused power-off. Nothing without a block.
    void AppendToNewestBlock(const wxString& line);
    // Writes all lines, each followed by a line feed, through the atomic writer. False when the
    // file could not be written or the old content could not be read (the old file is then
    // left as it is).
    bool Save();

private:
    bool ReadLines();

    std::unique_ptr<wxMBConv> m_Conv;
    bool m_bReadOk = true;
};
