// The notes file "Notes.log" (logfile/Notizen.h).
// Promises checked: Load answers OK, DEFEKT or NEUER for a file that exists; the notes are in
// ascending time order with categories 0 to 4 and milliseconds 0; OK leaves the list
// unmodified, DEFEKT modified, NEUER empty, unmodified and refusing to be saved (the file keeps
// its bytes); what was read is saved, loads back OK as the same notes, and saves again to the
// same bytes.
#include "FuzzUtil.h"

#include "logfile/Notizen.h"

namespace {

bool SameNotes(const TNotizen& a, const TNotizen& b)
{
    if (a.GetAnzNotizen() != b.GetAnzNotizen())
        return false;
    for (unsigned i = 0; i < a.GetAnzNotizen(); ++i) {
        const TNotiz& x = a.GetNotiz(i);
        const TNotiz& y = b.GetNotiz(i);
        if (x.m_Zeitp != y.m_Zeitp || x.m_Kategorie != y.m_Kategorie || (x.m_CanKnoten & 0xFF) != y.m_CanKnoten ||
            x.m_Autor != y.m_Autor || x.m_Text != y.m_Text)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    const wxString file = FuzzScratchFile("Notes.log", data, size);
    TNotizen notes;
    const int rc = notes.Load(file);
    FUZZ_CHECK(rc == NOTIZEN_LOAD_OK || rc == NOTIZEN_LOAD_DEFEKT || rc == NOTIZEN_LOAD_NEUER);
    for (unsigned i = 0; i < notes.GetAnzNotizen(); ++i) {
        const TNotiz& n = notes.GetNotiz(i);
        FUZZ_CHECK(n.m_Kategorie < kAnzNotizKategorien);
        FUZZ_CHECK(n.m_CanKnoten < 256);
        FUZZ_CHECK(n.m_Zeitp.m_Zeit.m_MSek == 0);
        if (i > 0)
            FUZZ_CHECK(notes.GetNotiz(i - 1).m_Zeitp <= n.m_Zeitp);
    }
    if (rc == NOTIZEN_LOAD_NEUER) {
        FUZZ_CHECK(notes.GetAnzNotizen() == 0 && !notes.IsModified() && notes.IsNeueresFormat());
        FUZZ_CHECK(!notes.Save(file));
        FUZZ_CHECK(FuzzReadFile(file) == FuzzBytes(data, size));
        return 0;
    }
    FUZZ_CHECK(!notes.IsNeueresFormat());
    FUZZ_CHECK(notes.IsModified() == (rc == NOTIZEN_LOAD_DEFEKT));

    const wxString copy = FuzzScratchDir() + "/Notes2.log";
    FUZZ_CHECK(notes.Save(copy));
    const std::string saved = FuzzReadFile(copy);
    TNotizen again;
    FUZZ_CHECK(again.Load(copy) == NOTIZEN_LOAD_OK);
    FUZZ_CHECK(SameNotes(notes, again));
    FUZZ_CHECK(again.Save(copy));
    FUZZ_CHECK(FuzzReadFile(copy) == saved);

    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    FuzzScratchClear();
    const wxString file = FuzzScratchDir() + "/Notes.log";
    TNotizen notes;
    FUZZ_CHECK(notes.Save(file));
    seeds.AddFile("empty", file);

    TNotiz n(TDatumUhrzeit(5, 3, 2024, 10, 15, 0, 0));
    n.SetKategorie(1);
    n.m_Autor = "Monteur";
    n.m_Text = wxString::FromUTF8("Anlage in Betrieb genommen.\nDruck 1,8 bar, Frostschutz geprüft.");
    notes.AddNotiz(n);
    FUZZ_CHECK(notes.Save(file));
    seeds.AddFile("one", file);

    TNotiz w(TDatumUhrzeit(1, 1, 2023, 0, 0, 0, 0));
    w.SetKategorie(2);
    w.m_CanKnoten = 17;
    notes.AddNotiz(w);
    TNotiz p(TDatumUhrzeit(31, 12, 2025, 23, 59, 59, 0));
    p.SetKategorie(4);
    p.m_Autor = wxString::FromUTF8("Jürgen Öztürk");
    p.m_Text = wxString::FromUTF8("Parameter: Δt 4 K → 6 K");
    notes.AddNotiz(p);
    notes.AddNotiz(p);
    FUZZ_CHECK(notes.Save(file));
    seeds.AddFile("several", file);
}
