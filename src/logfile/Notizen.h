#pragma once
// A customer's notes: time-stamped comments, installation, maintenance, programming and parameter
// records, and their file "Notes.log" in the customer's folder.
//
// File layout, little-endian: the 18 bytes "QK_TORVEL_NOTEPAD_", a 16-bit version (1), then per
// note the marker "N>>>", year (16 bit), month, day, hour, minute, second, category and CAN node
// (8 bit each), author and text (each a 32-bit byte count and that many bytes of UTF-8). The
// millisecond of a time stamp is not stored.

#include "app/DatumUhrzeit.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class wxDataInputStream;
class wxDataOutputStream;
class wxInputStream;
class wxOutputStream;

// The untranslated category keys in index order: Kommentar, Anlage, Wartung, Programmierung,
// Parameter.
constexpr unsigned kAnzNotizKategorien = 5;
extern const wxString NotizKategorieKeys[kAnzNotizKategorien];
// The translated category texts by index; empty until InitNotizKategorieTxt ran.
extern wxArrayString g_NotizKategorieTxt;
// Translates the category keys into g_NotizKategorieTxt. Called once at start-up, after the
// message catalog is loaded; the texts then follow the language chosen at start-up.
void InitNotizKategorieTxt();

struct TNotiz
{
    TDatumUhrzeit m_Zeitp;
    uint32_t m_Kategorie = 0; // 0 .. kAnzNotizKategorien - 1
    uint32_t m_CanKnoten = 0; // 0: no CAN node; only the low 8 bits are stored
    wxString m_Autor;
    wxString m_Text;

    TNotiz() = default;
    explicit TNotiz(const TDatumUhrzeit& zeitp) : m_Zeitp(zeitp) {}

    // Stores the index and returns true when it is a category; otherwise stores 0 and returns
    // false.
    bool SetKategorie(unsigned index);

    // The note's fields as stored after the marker. A text that cannot be converted to UTF-8 is
    // written empty.
    void Write(wxDataOutputStream& out) const;
    // Reads the fields stored after the marker; `avail` is the number of bytes the source still
    // holds and is reduced by what was read. False when the fields run past `avail` (nothing is
    // then read beyond it, and no count from the file is trusted further). The millisecond becomes
    // 0, a category above 4 becomes 0, and text bytes that are not UTF-8 give an empty text.
    bool Read(wxDataInputStream& in, size_t& avail);
};

// A period of days: a date that is not valid leaves that end open.
struct TZeitraum
{
    TDatum von;
    TDatum bis;

    TZeitraum() { Clear(); }
    void Clear();
    // Stores the period when von <= bis; otherwise asserts and keeps the previous one.
    void SetZeitraum(const TDatum& von, const TDatum& bis);
};

// Results of TNotizen::Load.
enum {
    NOTIZEN_LOAD_OK = 0,
    NOTIZEN_LOAD_FEHLT = 1,       // the file does not exist
    NOTIZEN_LOAD_NICHT_OFFEN = 2, // the file exists but cannot be opened
    NOTIZEN_LOAD_DEFEKT = 3,      // damaged: the notes before the damage are kept
    NOTIZEN_LOAD_NEUER = 4,       // written by a newer program: not read, never overwritten
};

// The notes of one customer, in ascending order of time stamp; notes with equal time stamps keep
// the order in which they were added. Owns its notes; not copyable, ownership moves by Swap.
class TNotizen
{
public:
    TNotizen() = default;
    TNotizen(const TNotizen&) = delete;
    TNotizen& operator=(const TNotizen&) = delete;

    unsigned GetAnzNotizen() const { return static_cast<unsigned>(m_NotizPtrArr.size()); }
    // index below GetAnzNotizen(); otherwise asserts and gives an empty note.
    const TNotiz& GetNotiz(unsigned index) const;
    bool IsModified() const { return m_bModified; }
    // True after a Load that met a file of a newer format: Save then refuses, so the newer
    // file is never replaced by what this program could make of it. Clear and a successful Load
    // end it; Swap moves it with the notes.
    bool IsNeueresFormat() const { return m_bNeueresFormat; }

    // Inserts a copy after every note of the same or an earlier time; returns its index.
    unsigned AddNotiz(const TNotiz& notiz);
    // Replaces the note at index and returns its index afterwards: a changed time stamp moves the
    // note to its new place in time order. An index out of range asserts, changes nothing and
    // returns the index given.
    unsigned SetNotiz(unsigned index, const TNotiz& notiz);
    // An index out of range asserts and changes nothing.
    void Delete(unsigned index);
    void DeleteAll(); // marks the list modified
    void Clear();     // an empty, unmodified list
    void Swap(TNotizen& other);

    // Indices, ascending, of the notes from `von` 00:00:00.000 to `bis` 23:59:59.000.
    wxArrayInt GetNotizenInZeitraum(const TZeitraum& zeitraum) const;

    // Reads the file; one of the NOTIZEN_LOAD_ results. OK leaves the list unmodified; DEFEKT
    // leaves the notes before the damage, modified, so the next store writes a clean file; the
    // file itself is left alone, and the caller copies it to a backup (BackupCfgFile in
    // app/ConfigTorvel.h) before the list is saved again; NEUER leaves an empty, unmodified list
    // that refuses to be saved; FEHLT and NICHT_OFFEN an empty, unmodified list. Notes read
    // out of time order are put in order (equal times keep the file's order).
    int Load(const wxString& fileName);
    // Replaces the file as a whole (temporary file beside it, synced, renamed over it). False
    // when that failed, or when the list came from a newer file: the old file is then untouched
    // and the list stays modified.
    bool Save(const wxString& fileName);

private:
    unsigned InsertSorted(std::unique_ptr<TNotiz> notiz);
    // First index whose note is later than t, or the count when there is none.
    unsigned FindFirstLater(const TDatumUhrzeit& t) const;

    // The steps of Save and Load on the file's bytes. `avail` counts the bytes still unread.
    static bool WriteHeader(wxOutputStream& out);
    bool WriteNotizen(wxOutputStream& out) const;
    static int ReadHeader(wxInputStream& in, size_t& avail);
    bool ReadNotizen(wxInputStream& in, size_t& avail);

    std::vector<std::unique_ptr<TNotiz>> m_NotizPtrArr;
    bool m_bModified = false;
    bool m_bNeueresFormat = false;
};
