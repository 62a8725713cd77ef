/*
 * Checks the notes list TNotizen in two ways: as a binary file in a temporary data folder, and as
 * a sorted list in memory. The file tests build the expected bytes by hand with kHeader and
 * NoteBytes, so the stored format is pinned down apart from the code under test. Each load test
 * checks three things together: the result code, the notes kept and the modified flag. A damaged
 * load must keep what it read and leave the list modified, so that the next Save writes a clean
 * file. The memory tests hold AddNotiz, SetNotiz and the period selection to one rule: notes stay
 * sorted by time, and equal times keep their insertion order. The failure tests cover a missing or
 * unopenable file, a newer format version and failing writes.
 */
#include "logfile/Notizen.h"

#include "app/AtomicFile.h"
#include "app/ConfigTorvel.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestCatalog.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Eighteen magic characters, then the format version 1 as two little-endian bytes. The pieces are
// appended as chars because a NUL inside a C string literal would end the string there.
const std::string kHeader = std::string("QK_TORVEL_NOTEPAD_") + '\x01' + '\x00';

// Goes through SetKategorie, so a category above 4 turns into 0 here, as SetKategorie shows below.
TNotiz MakeNotiz(const TDatumUhrzeit& t, const char* text = "", unsigned kategorie = 0)
{
    TNotiz n(t);
    n.m_Text = wxString::FromUTF8(text);
    n.SetKategorie(kategorie);
    return n;
}

// Every test time falls in one fixed month and year, so only day and clock time vary between
// notes.
TDatumUhrzeit At(int tag, int std, int min, int sek = 0, int msek = 0)
{
    return TDatumUhrzeit(tag, 3, 2024, std, min, sek, msek);
}

// Texts come in list order, which is time order, so comparing these vectors checks the sorting as
// well.
std::vector<wxString> Texts(const TNotizen& notizen)
{
    std::vector<wxString> texts;
    for (unsigned i = 0; i < notizen.GetAnzNotizen(); ++i)
        texts.push_back(notizen.GetNotiz(i).m_Text);
    return texts;
}

// The bytes of one note as stored, marker included.
std::string NoteBytes(int jahr, int monat, int tag, int std, int min, int sek, int kat, int can,
                      const std::string& autor, const std::string& text)
{
    std::string b = "N>>>";
    // The year is stored low byte first; for example 2024 = 0x07E8 gives the bytes E8 then 07.
    b += static_cast<char>(jahr & 0xFF);
    b += static_cast<char>(jahr >> 8);
    // Each cast keeps only the low byte. This is how a CAN node of 0x1234 becomes 0x34 in the
    // second case below.
    for (int v : {monat, tag, std, min, sek, kat, can})
        b += static_cast<char>(v);
    for (const std::string* s : {&autor, &text}) {
        // Each string is prefixed by its byte count as four little-endian bytes; "Max" gives 03 00
        // 00 00 and then the three letters.
        const uint32_t n = static_cast<uint32_t>(s->size());
        for (int i = 0; i < 4; ++i)
            b += static_cast<char>((n >> (8 * i)) & 0xFF);
        b += *s;
    }
    return b;
}

// Every file of these tests lives in m_Dirs.Data(), and Notes.log there is the one file most tests
// write and load.
class NotizenFileTest : public CTempDirTest
{
protected:
    wxString File() const { return m_Dirs.Data() + "/Notes.log"; }

    // Writes the bytes and then loads them, returning the load result code. EXPECT rather than
    // ASSERT lets the load still run and report if the write fails.
    int LoadBytes(TNotizen& notizen, const std::string& bytes)
    {
        EXPECT_TRUE(WriteFileBytes(File(), bytes));
        return notizen.Load(File());
    }

    // Lists everything in the data folder, so a test can prove that a save left no temporary or
    // extra file behind.
    std::vector<wxString> FolderEntries() const
    {
        std::vector<wxString> names;
        wxDir dir(m_Dirs.Data());
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            names.push_back(name);
        return names;
    }
};

TEST_F(NotizenFileTest, EmptyListIsTheHeaderAlone)
{
    TNotizen notizen;
    ASSERT_TRUE(notizen.Save(File()));
    // An empty list is saved as the 20 header bytes with no note after them.
    EXPECT_EQ(ReadFileBytes(File()), kHeader);
    EXPECT_EQ(notizen.Load(File()), NOTIZEN_LOAD_OK);
    EXPECT_EQ(notizen.GetAnzNotizen(), 0u);
    EXPECT_FALSE(notizen.IsModified());
}

struct TBytesCase
{
    const char* what;
    TNotiz notiz;
    std::string bytes;
};

TEST_F(NotizenFileTest, NotesAreStoredByteForByte)
{
    // The 999 milliseconds are not part of the expected bytes, because the stored form ends at
    // seconds.
    TNotiz full(TDatumUhrzeit(5, 3, 2024, 14, 30, 15, 999));
    full.m_Kategorie = 2;
    full.m_CanKnoten = 0x1234; // only the low byte is stored
    full.m_Autor = "Max";
    full.m_Text = wxString::FromUTF8("éa");
    // The UTF-8 literal is split into two pieces so that the hex escape \xA9 does not take the
    // following "a" as another hex digit.
    const TBytesCase cases[] = {
        {"empty texts take 21 bytes", TNotiz(TDatumUhrzeit(1, 1, 2000, 0, 0, 0, 0)),
         NoteBytes(2000, 1, 1, 0, 0, 0, 0, 0, "", "")},
        {"all fields", full,
         NoteBytes(2024, 3, 5, 14, 30, 15, 2, 0x34, "Max",
                   "\xC3\xA9"
                   "a")},
    };
    // Empty texts: 4 marker bytes + 2 year bytes + 7 single bytes + two 4-byte lengths = 21.
    EXPECT_EQ(cases[0].bytes.size(), 21u);
    for (const TBytesCase& c : cases) {
        SCOPED_TRACE(c.what);
        TNotizen notizen;
        notizen.AddNotiz(c.notiz);
        ASSERT_TRUE(notizen.Save(File()));
        EXPECT_EQ(ReadFileBytes(File()), kHeader + c.bytes);
        // A successful save clears the modified flag.
        EXPECT_FALSE(notizen.IsModified());
    }
}

TEST_F(NotizenFileTest, RoundTripKeepsEverythingButMilliseconds)
{
    TNotizen notizen;
    // The 500 milliseconds are lost on the round trip, so the loaded note compares equal to the
    // same time with 0 ms.
    TNotiz a(TDatumUhrzeit(29, 2, 2024, 23, 59, 59, 500));
    a.m_Kategorie = 4;
    a.m_CanKnoten = 255;
    a.m_Autor = wxString::FromUTF8("Jürgen Größe");
    // Multi-byte characters, a tab, a newline and an embedded NUL all survive, because strings are
    // stored with a length and not a terminator.
    a.m_Text = wxString::FromUTF8("Zeile 1\nZeile 2 – ✓\t") + wxUniChar(0) + "nach NUL";
    TNotiz b(TDatumUhrzeit(1, 1, 1990, 8, 0, 0, 0));
    // 70000 characters is more than a 16-bit count can hold, so this checks that the full 32-bit
    // length is written and read.
    b.m_Text = wxString(70000, 'x');
    notizen.AddNotiz(a);
    notizen.AddNotiz(b);
    ASSERT_TRUE(notizen.Save(File()));

    TNotizen loaded;
    ASSERT_EQ(loaded.Load(File()), NOTIZEN_LOAD_OK);
    ASSERT_EQ(loaded.GetAnzNotizen(), 2u);
    // Note b is earlier, so after loading it sorts to index 0 and a sits at index 1, whatever the
    // order of adding.
    const TNotiz& la = loaded.GetNotiz(1);
    EXPECT_EQ(la.m_Zeitp, TDatumUhrzeit(29, 2, 2024, 23, 59, 59, 0));
    EXPECT_EQ(la.m_Kategorie, 4u);
    EXPECT_EQ(la.m_CanKnoten, 255u);
    EXPECT_EQ(la.m_Autor, a.m_Autor);
    EXPECT_EQ(la.m_Text, a.m_Text);
    EXPECT_EQ(loaded.GetNotiz(0).m_Text, b.m_Text);
    EXPECT_FALSE(loaded.IsModified());
}

// Texts that are not UTF-8 on either side become empty texts instead of garbage.
TEST_F(NotizenFileTest, TextsThatAreNoUtf8AreEmpty)
{
    const std::string file = kHeader + NoteBytes(2024, 3, 5, 1, 2, 3, 0, 0, "\xFF\xFE", "ok") +
                             NoteBytes(2024, 3, 6, 1, 2, 3, 0, 0, "ok", "\xC3") +
                             NoteBytes(2024, 3, 7, 1, 2, 3, 0, 0, "\xED\xA0\x80", "\xC0\xAF");
    TNotizen notizen;
    ASSERT_EQ(LoadBytes(notizen, file), NOTIZEN_LOAD_OK);
    ASSERT_EQ(notizen.GetAnzNotizen(), 3u);
    EXPECT_EQ(notizen.GetNotiz(0).m_Autor, "");
    EXPECT_EQ(notizen.GetNotiz(0).m_Text, "ok");
    EXPECT_EQ(notizen.GetNotiz(1).m_Text, "");
    EXPECT_EQ(notizen.GetNotiz(2).m_Autor, "") << "encoded surrogate";
    EXPECT_EQ(notizen.GetNotiz(2).m_Text, "") << "overlong form";

    TNotiz lone(At(5, 1, 2, 3));
    lone.m_Text = wxString(wxUniChar(0xD800));    // a lone surrogate has no UTF-8 form
    lone.m_Autor = wxString(wxUniChar(0x110000)); // beyond Unicode
    lone.m_Autor += "A";
    TNotizen out;
    out.AddNotiz(lone);
    ASSERT_TRUE(out.Save(File()));
    // The save side also gives an empty string for a whole text that has no UTF-8 form, even when
    // a valid "A" follows the bad character.
    EXPECT_EQ(ReadFileBytes(File()), kHeader + NoteBytes(2024, 3, 5, 1, 2, 3, 0, 0, "", ""));
}

struct TLoadCase
{
    const char* what;
    std::string bytes;
    int result;
    std::vector<wxString> texts;
    // Expected modified flag after the load; it is true exactly for the damaged-file cases, so
    // that the readable part gets written out again.
    bool modified;
};

TEST_F(NotizenFileTest, LoadResults)
{
    const std::string n1 = NoteBytes(2024, 3, 5, 10, 0, 0, 1, 0, "A", "eins");
    const std::string n2 = NoteBytes(2024, 3, 4, 10, 0, 0, 7, 0, "B", "zwei");
    // Builds the header for any version, low byte first, in the same layout as kHeader.
    auto version = [](int v) {
        return std::string("QK_TORVEL_NOTEPAD_") + static_cast<char>(v & 0xFF) + static_cast<char>(v >> 8);
    };
    // Cases marked NEUER load no notes, and DEFEKT cases keep only the notes before the damage.
    const TLoadCase cases[] = {
        {"two notes out of time order are sorted", kHeader + n1 + n2, NOTIZEN_LOAD_OK, {"zwei", "eins"}, false},
        {"version 0", version(0) + n1, NOTIZEN_LOAD_OK, {"eins"}, false},
        {"two stray bytes at the end", kHeader + n1 + "N>", NOTIZEN_LOAD_OK, {"eins"}, false},
        {"three stray bytes at the end", kHeader + n1 + "xyz", NOTIZEN_LOAD_OK, {"eins"}, false},
        {"version 2", version(2) + n1, NOTIZEN_LOAD_NEUER, {}, false},
        {"version 0x0100", version(0x100) + n1, NOTIZEN_LOAD_NEUER, {}, false},
        {"second note cut in its text",
         kHeader + n1 + n2.substr(0, n2.size() - 2),
         NOTIZEN_LOAD_DEFEKT,
         {"eins"},
         true},
        {"wrong marker", kHeader + n1 + "N>>x" + n2.substr(4), NOTIZEN_LOAD_DEFEKT, {"eins"}, true},
        {"bad magic", "QK_TORVEL_NOTEPAD-" + kHeader.substr(18) + n1, NOTIZEN_LOAD_DEFEKT, {}, true},
        {"short header", kHeader.substr(0, 19), NOTIZEN_LOAD_DEFEKT, {}, true},
        {"empty file", "", NOTIZEN_LOAD_DEFEKT, {}, true},
        {"text count past the end",
         kHeader + n1.substr(0, 13) +
             "\x01\x00\x00\x00"
             "A"
             "\xFF\xFF\xFF\xFF",
         NOTIZEN_LOAD_DEFEKT,
         {},
         true},
    };
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        TNotizen notizen;
        // The "alt" note proves that Load empties the list first in every case, including the
        // NEUER and DEFEKT ones.
        notizen.AddNotiz(MakeNotiz(At(1, 0, 0), "alt")); // whatever was there goes
        EXPECT_EQ(LoadBytes(notizen, c.bytes), c.result);
        EXPECT_EQ(Texts(notizen), c.texts);
        EXPECT_EQ(notizen.IsModified(), c.modified);
    }
}

// A file that this program did not write may hold its notes out of time order (the fuzz target
// of the notes file found such files). Loaded in file order, the period selection searched an
// unsorted list and gave notes of other days; the list is sorted on load, damaged or not, and
// notes of equal time keep the file's order.
TEST_F(NotizenFileTest, NotesOutOfOrderAreSortedOnLoad)
{
    const std::string mar10 = NoteBytes(2024, 3, 10, 8, 0, 0, 0, 0, "", "10.3.");
    const std::string mar1a = NoteBytes(2024, 3, 1, 12, 0, 0, 0, 0, "", "1.3. a");
    const std::string feb = NoteBytes(2024, 2, 28, 9, 0, 0, 0, 0, "", "28.2.");
    const std::string mar1b = NoteBytes(2024, 3, 1, 12, 0, 0, 0, 0, "", "1.3. b");
    const std::string mar2 = NoteBytes(2024, 3, 2, 0, 0, 0, 0, 0, "", "2.3.");
    // Two notes share a time on the first of the month and stand with another note between them,
    // so the sort must be stable for a to stay before b.
    const std::string notes = mar10 + mar1a + feb + mar1b + mar2;
    const struct
    {
        const char* what;
        std::string bytes;
        int result;
        std::vector<wxString> texts;
    } cases[] = {
        {"whole file", kHeader + notes, NOTIZEN_LOAD_OK, {"28.2.", "1.3. a", "1.3. b", "2.3.", "10.3."}},
        {"damaged after four notes", kHeader + notes.substr(0, notes.size() - 3), NOTIZEN_LOAD_DEFEKT,
         {"28.2.", "1.3. a", "1.3. b", "10.3."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TNotizen notizen;
        ASSERT_EQ(LoadBytes(notizen, c.bytes), c.result);
        EXPECT_EQ(Texts(notizen), c.texts);
        // A period that starts and ends on the same date covers that whole day.
        TZeitraum day;
        day.SetZeitraum(TDatum(1, 3, 2024), TDatum(1, 3, 2024));
        const wxArrayInt got = notizen.GetNotizenInZeitraum(day);
        std::vector<wxString> selected;
        for (int i : got)
            selected.push_back(notizen.GetNotiz(static_cast<unsigned>(i)).m_Text);
        // The selection finds the two equal-time notes in file order, and nothing from
        // neighbouring days.
        EXPECT_EQ(selected, (std::vector<wxString>{"1.3. a", "1.3. b"}));
    }
}

// The way the program treats a damaged file: the notes that could be read stay, the file goes
// to a backup copy first, and the next store writes a clean file. No byte of the damaged file is
// lost.
TEST_F(NotizenFileTest, DamagedFileIsCopiedBeforeItIsReplaced)
{
    const std::string damaged =
        kHeader + NoteBytes(2024, 3, 5, 10, 0, 0, 1, 0, "A", "eins") + "N>>x" + "rest of the file";
    TNotizen notizen;
    ASSERT_EQ(LoadBytes(notizen, damaged), NOTIZEN_LOAD_DEFEKT);
    EXPECT_EQ(ReadFileBytes(File()), damaged) << "loading changes nothing on disk";

    const TDatumUhrzeit now(7, 3, 2024, 15, 45, 2, 0);
    // The backup has to come before Save, since Save replaces the damaged file. Its name is the
    // file name plus the time stamp's date and time digits and ".bak", as read back below.
    ASSERT_TRUE(BackupCfgFile(File(), now));
    ASSERT_TRUE(notizen.IsModified());
    ASSERT_TRUE(notizen.Save(File()));
    EXPECT_EQ(ReadFileBytes(File() + "_2024-03-07_154502.bak"), damaged);
    TNotizen reloaded;
    EXPECT_EQ(reloaded.Load(File()), NOTIZEN_LOAD_OK);
    EXPECT_EQ(Texts(reloaded), std::vector<wxString>{"eins"});
}

TEST_F(NotizenFileTest, CategoryAboveFourLoadsAsComment)
{
    TNotizen notizen;
    // Category 7 is outside 0 to 4 and loads as 0. The CAN byte 9 is kept unchanged.
    ASSERT_EQ(LoadBytes(notizen, kHeader + NoteBytes(2024, 3, 5, 0, 0, 0, 7, 9, "", "")), NOTIZEN_LOAD_OK);
    EXPECT_EQ(notizen.GetNotiz(0).m_Kategorie, 0u);
    EXPECT_EQ(notizen.GetNotiz(0).m_CanKnoten, 9u);
}

TEST_F(NotizenFileTest, MissingFile)
{
    TNotizen notizen;
    EXPECT_EQ(notizen.Load(File()), NOTIZEN_LOAD_FEHLT);
    EXPECT_FALSE(notizen.IsModified());
    // A folder with the file's name counts as a missing file, not as an unopenable one. It is
    // removed again afterwards.
    ASSERT_TRUE(MakeDirs(File())); // a folder of that name
    EXPECT_EQ(notizen.Load(File()), NOTIZEN_LOAD_FEHLT);
    ASSERT_TRUE(wxRmdir(File()));
}

// A file that is there but cannot be opened. Permissions do not stop every user (root reads
// anyway), so the process runs out of file descriptors instead while the file is opened.
TEST_F(NotizenFileTest, FileThatCannotBeOpened)
{
    TNotizen notizen;
    ASSERT_TRUE(WriteFileBytes(File(), kHeader));
    notizen.AddNotiz(MakeNotiz(At(1, 0, 0)));

    // dup returns the lowest descriptor not in use. It is closed at once, so that number is free
    // again.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    struct rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree); // every descriptor below it is in use
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    // Only Load runs under the lowered limit. Restoring the limit right after it lets the test
    // framework open files again before any check reports.
    const int result = notizen.Load(File());
    ::setrlimit(RLIMIT_NOFILE, &old);

    EXPECT_EQ(result, NOTIZEN_LOAD_NICHT_OFFEN);
    EXPECT_EQ(notizen.GetAnzNotizen(), 0u);
    // A failed open still empties the list, here the one added note, and leaves it unmodified.
    EXPECT_FALSE(notizen.IsModified());
}

// A file of a newer format is never replaced: neither by the empty list the load leaves nor by
// notes added afterwards.
TEST_F(NotizenFileTest, NewerFormatIsNeverOverwritten)
{
    const std::string newer = std::string("QK_TORVEL_NOTEPAD_") + '\x02' + '\x00' + "future data";
    TNotizen loaded;
    ASSERT_EQ(LoadBytes(loaded, newer), NOTIZEN_LOAD_NEUER);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_TRUE(loaded.IsNeueresFormat());

    TNotizen notizen; // the main window's list, taking the loaded one over
    // Swap carries the newer-format mark over to the other list along with the notes.
    notizen.Swap(loaded);
    EXPECT_TRUE(notizen.IsNeueresFormat());
    EXPECT_FALSE(notizen.Save(File()));
    notizen.AddNotiz(MakeNotiz(At(5, 1, 0)));
    // Even with a new note, Save refuses to write, the list stays modified and the file keeps its
    // bytes.
    EXPECT_FALSE(notizen.Save(File()));
    EXPECT_TRUE(notizen.IsModified());
    EXPECT_EQ(ReadFileBytes(File()), newer);

    // A fresh list (another customer) saves again.
    notizen.Clear();
    // Clear drops the newer-format mark, so a fresh list saves normally again.
    EXPECT_FALSE(notizen.IsNeueresFormat());
    EXPECT_TRUE(notizen.Save(m_Dirs.Data() + "/Other.log"));
}

TEST_F(NotizenFileTest, FailedSaveLeavesOldFile)
{
    TNotizen old;
    old.AddNotiz(MakeNotiz(At(1, 0, 0), "alt"));
    ASSERT_TRUE(old.Save(File()));

    // The lambda returns what Save reported. Inside it, the list must stay modified and only
    // Notes.log may be in the folder.
    ExpectFailedWritesKeepTheFile(File(), [&] {
        TNotizen notizen;
        notizen.AddNotiz(MakeNotiz(At(2, 0, 0), "neu"));
        const bool ok = notizen.Save(File());
        EXPECT_TRUE(notizen.IsModified());
        EXPECT_EQ(FolderEntries(), std::vector<wxString>{"Notes.log"});
        return ok;
    });
    TNotizen notizen;
    notizen.AddNotiz(MakeNotiz(At(2, 0, 0), "neu"));
    // A missing parent folder makes Save fail without creating that folder, as the entry check
    // below confirms.
    EXPECT_FALSE(notizen.Save(m_Dirs.Data() + "/missing/Notes.log"));
    EXPECT_TRUE(notizen.Save(File()));
    EXPECT_EQ(FolderEntries(), std::vector<wxString>{"Notes.log"});
}

// Every prefix and every single flipped byte of a valid file loads with a result code; whatever
// loads is a prefix-consistent list, never a crash or an over-read.
TEST_F(NotizenFileTest, DamagedFilesGiveResultCodes)
{
    TNotizen notizen;
    TNotiz a(At(5, 10, 0));
    a.m_Autor = "Max";
    a.m_Text = wxString::FromUTF8("Kessel gewartet, Drücke geprüft");
    notizen.AddNotiz(a);
    notizen.AddNotiz(MakeNotiz(At(6, 11, 0), "zweite", 3));
    ASSERT_TRUE(notizen.Save(File()));
    const std::string valid = ReadFileBytes(File());

    // A prefix of length 0 is an empty file and gives DEFEKT. Each longer prefix may end inside
    // the header or a note, but must still give OK or DEFEKT.
    for (size_t len = 0; len < valid.size(); ++len) {
        SCOPED_TRACE(len);
        TNotizen loaded;
        const int result = LoadBytes(loaded, valid.substr(0, len));
        EXPECT_TRUE(result == NOTIZEN_LOAD_OK || result == NOTIZEN_LOAD_DEFEKT) << result;
        EXPECT_LE(loaded.GetAnzNotizen(), 2u);
    }
    for (size_t pos = 0; pos < valid.size(); ++pos) {
        // Flipping the lowest bit, the highest bit and all bits reaches the version bytes too,
        // which is why NEUER is allowed as a result here.
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            SCOPED_TRACE(testing::Message() << pos << " ^ " << int(mask));
            std::string bytes = valid;
            bytes[pos] = static_cast<char>(bytes[pos] ^ mask);
            TNotizen loaded;
            const int result = LoadBytes(loaded, bytes);
            // The check relies on the result codes being ordered with OK lowest and NEUER highest.
            EXPECT_GE(result, NOTIZEN_LOAD_OK);
            EXPECT_LE(result, NOTIZEN_LOAD_NEUER);
            EXPECT_LE(loaded.GetAnzNotizen(), 2u);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The list in memory

TEST(NotizenTest, EqualTimesKeepInsertionOrder)
{
    TNotizen notizen;
    EXPECT_EQ(notizen.AddNotiz(MakeNotiz(At(5, 10, 0), "A")), 0u);
    EXPECT_EQ(notizen.AddNotiz(MakeNotiz(At(5, 10, 0), "B")), 1u);
    EXPECT_EQ(notizen.AddNotiz(MakeNotiz(At(5, 10, 0), "C")), 2u);
    // AddNotiz returns the sorted position: the earlier note goes in front of A, B and C.
    EXPECT_EQ(notizen.AddNotiz(MakeNotiz(At(5, 9, 59, 59), "vorher")), 0u);
    EXPECT_EQ(notizen.AddNotiz(MakeNotiz(At(6, 0, 0), "danach")), 4u);
    // D has the same time as A to C, so it goes after C at index 4, and "danach" moves to index 5.
    EXPECT_EQ(notizen.AddNotiz(MakeNotiz(At(5, 10, 0), "D")), 4u);
    EXPECT_EQ(Texts(notizen), (std::vector<wxString>{"vorher", "A", "B", "C", "D", "danach"}));
    EXPECT_TRUE(notizen.IsModified());
}

TEST(NotizenTest, SetNotizKeepsOrMovesTheNote)
{
    TNotizen notizen;
    for (int tag : {1, 2, 3, 4})
        notizen.AddNotiz(MakeNotiz(At(tag, 0, 0), wxString::Format("%d", tag).c_str()));

    TNotiz changed = notizen.GetNotiz(1);
    changed.m_Text = "zwei";
    EXPECT_EQ(notizen.SetNotiz(1, changed), 1u);
    EXPECT_EQ(Texts(notizen), (std::vector<wxString>{"1", "zwei", "3", "4"}));

    changed.m_Zeitp = At(4, 12, 0); // past two later notes
    // A later time moves the note past "3" and "4", and SetNotiz returns its new index 3.
    EXPECT_EQ(notizen.SetNotiz(1, changed), 3u);
    EXPECT_EQ(Texts(notizen), (std::vector<wxString>{"1", "3", "4", "zwei"}));

    // The same time stamp edits in place, even beside a note of equal time; a millisecond more is
    // a new time stamp, and the note goes after its equals.
    notizen.AddNotiz(MakeNotiz(At(3, 0, 0), "3b"));
    TNotiz drei = notizen.GetNotiz(1);
    drei.m_Text = "drei";
    // The list is now 1, 3, 3b, 4, zwei. "3" at index 1 shares its time with "3b" and is edited
    // where it stands.
    EXPECT_EQ(notizen.SetNotiz(1, drei), 1u);
    drei.m_Zeitp.m_Zeit.m_MSek = 1;
    // One millisecond later than "3b", so the note moves behind it to index 2.
    EXPECT_EQ(notizen.SetNotiz(1, drei), 2u);
    EXPECT_EQ(Texts(notizen), (std::vector<wxString>{"1", "3b", "drei", "4", "zwei"}));
}

TEST(NotizenTest, IndexErrorsAssertAndChangeNothing)
{
    TNotizen notizen;
    notizen.AddNotiz(MakeNotiz(At(1, 0, 0), "eins"));
    unsigned index = 0;
    // An index past the end asserts and returns the index that was given, without adding anything.
    EXPECT_WX_ASSERT(index = notizen.SetNotiz(1, MakeNotiz(At(2, 0, 0), "x")));
    EXPECT_EQ(index, 1u);
    EXPECT_WX_ASSERT(notizen.Delete(5));
    // Out-of-range GetNotiz asserts and hands back a note with empty text.
    EXPECT_WX_ASSERT(EXPECT_EQ(notizen.GetNotiz(1).m_Text, ""));
    EXPECT_EQ(Texts(notizen), std::vector<wxString>{"eins"});
}

TEST(NotizenTest, ModifiedFlagAndSwap)
{
    TNotizen a;
    EXPECT_FALSE(a.IsModified());
    a.AddNotiz(MakeNotiz(At(1, 0, 0), "a"));
    a.AddNotiz(MakeNotiz(At(2, 0, 0), "b"));
    a.Delete(0);
    EXPECT_EQ(Texts(a), std::vector<wxString>{"b"});
    EXPECT_TRUE(a.IsModified());

    TNotizen b;
    b.Swap(a);
    EXPECT_EQ(Texts(b), std::vector<wxString>{"b"});
    EXPECT_TRUE(b.IsModified());
    EXPECT_EQ(a.GetAnzNotizen(), 0u);
    EXPECT_FALSE(a.IsModified());

    b.Clear();
    EXPECT_EQ(b.GetAnzNotizen(), 0u);
    EXPECT_FALSE(b.IsModified());
    b.AddNotiz(MakeNotiz(At(1, 0, 0)));
    // Clear resets the list and its flag, while DeleteAll counts as an edit and sets modified even
    // on an empty list.
    b.Clear();
    b.DeleteAll();
    EXPECT_TRUE(b.IsModified());
}

TEST(NotizenTest, SetKategorie)
{
    TNotiz n;
    EXPECT_TRUE(n.SetKategorie(4));
    EXPECT_EQ(n.m_Kategorie, 4u);
    EXPECT_FALSE(n.SetKategorie(5));
    // A refused category sets 0 rather than keeping the previous 4.
    EXPECT_EQ(n.m_Kategorie, 0u);
}

struct TZeitraumCase
{
    const char* what;
    TDatum von;
    TDatum bis;
    std::vector<int> indices;
};

TEST(NotizenTest, SelectsNotesByPeriod)
{
    TNotizen notizen;
    const TDatumUhrzeit times[] = {
        TDatumUhrzeit(28, 2, 2024, 23, 59, 59, 999), // 0
        TDatumUhrzeit(1, 3, 2024, 0, 0, 0, 0),       // 1
        TDatumUhrzeit(1, 3, 2024, 12, 0, 0, 0),      // 2
        TDatumUhrzeit(1, 3, 2024, 23, 59, 59, 0),    // 3
        TDatumUhrzeit(1, 3, 2024, 23, 59, 59, 1),    // 4: never saved, outside by a millisecond
        TDatumUhrzeit(2, 3, 2024, 0, 0, 0, 0),       // 5
        TDatumUhrzeit(10, 3, 2024, 8, 0, 0, 0),      // 6
    };
    for (const TDatumUhrzeit& t : times)
        notizen.AddNotiz(TNotiz(t));

    const TDatum none;
    const TZeitraumCase cases[] = {
        {"one day", {1, 3, 2024}, {1, 3, 2024}, {1, 2, 3}},
        {"open start", none, {1, 3, 2024}, {0, 1, 2, 3}},
        {"open end", {2, 3, 2024}, none, {5, 6}},
        {"cleared", none, none, {0, 1, 2, 3, 4, 5, 6}},
        {"all inside", {1, 1, 2024}, {31, 12, 2024}, {0, 1, 2, 3, 4, 5, 6}},
        {"before all", {1, 1, 2024}, {27, 2, 2024}, {}},
        {"after all", {11, 3, 2024}, {31, 12, 2024}, {}},
        {"gap", {3, 3, 2024}, {9, 3, 2024}, {}},
        {"last day", {10, 3, 2024}, {10, 3, 2024}, {6}},
    };
    for (const TZeitraumCase& c : cases) {
        SCOPED_TRACE(c.what);
        TZeitraum z;
        z.von = c.von;
        z.bis = c.bis;
        // A day runs to 23:59:59.000, so note 4, one millisecond later, falls outside both "one
        // day" and "open end". It is only found when the period is open on both sides or spans it
        // whole.
        const wxArrayInt got = notizen.GetNotizenInZeitraum(z);
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), c.indices);
    }
    // An empty list with a cleared period gives an empty result.
    EXPECT_TRUE(TNotizen().GetNotizenInZeitraum(TZeitraum()).empty());
}

TEST(NotizenTest, ZeitraumRefusesReversedPeriod)
{
    TZeitraum z;
    EXPECT_EQ(z.von, TDatum(0, 0, 0));
    EXPECT_EQ(z.bis, TDatum(0, 0, 0));
    z.SetZeitraum(TDatum(1, 3, 2024), TDatum(1, 3, 2024));
    // A reversed period asserts and leaves the previous bounds in place.
    EXPECT_WX_ASSERT(z.SetZeitraum(TDatum(2, 3, 2024), TDatum(1, 3, 2024)));
    EXPECT_EQ(z.von, TDatum(1, 3, 2024));
    EXPECT_EQ(z.bis, TDatum(1, 3, 2024));
    z.Clear();
    EXPECT_FALSE(z.von.IsValid());
}

TEST(NotizenTest, CategoryTextsFollowTheCatalog)
{
    // Only two of the five category texts have catalog entries; the other three stay untranslated.
    TScopedTestCatalog catalog({{"Kommentar", "Comment"}, {"Wartung", "Maintenance"}});
    ASSERT_TRUE(catalog.IsOk());
    InitNotizKategorieTxt();
    ASSERT_EQ(g_NotizKategorieTxt.GetCount(), 5u);
    EXPECT_EQ(g_NotizKategorieTxt[0], "Comment");
    EXPECT_EQ(g_NotizKategorieTxt[1], "Anlage");
    EXPECT_EQ(g_NotizKategorieTxt[2], "Maintenance");
    EXPECT_EQ(g_NotizKategorieTxt[3], "Programmierung");
    EXPECT_EQ(g_NotizKategorieTxt[4], "Parameter");
    InitNotizKategorieTxt(); // replaces, never appends
    EXPECT_EQ(g_NotizKategorieTxt.GetCount(), 5u);
}

} // namespace
