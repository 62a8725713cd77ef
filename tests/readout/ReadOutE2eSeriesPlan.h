#pragma once
// The events of the seeded read-out series (ReadOutE2eSeriesTest.cpp): what befalls the gap
// before a run besides its records, and the plan of which gaps they come in. Each gap draws each
// event with a chance of its own, so that several meet; the plan keeps apart only what the
// program could not tell apart then, and moves an event on to a later gap where the series finds
// at run time that it cannot come yet. No window, no logger: the plan is plain data.

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

enum class EEreignis {
    KillNachTagesdateien, // killed after its day files, before its record file
    KillVorLoeschen,      // killed after its record file, before the logger is cleared
    StandVeraltet,        // the record file put back to an older one
    StandFehlt,           // the record file deleted
    Getauscht,            // another logger in its place
    GetauschtAlt,         // another logger in its place, with records made before the stored ones
    Neustart,             // a record, then the logger's counter started again (power cut)
    NeustartSofort,       // the counter started again right after the last run (its clear)
    NeustartDoppelt,      // the counter started again twice, with records between the falls
    UhrVerstellt,         // the PC clock set back or forward by one or two hours
    UhrVoraus,            // the PC clock set ahead by one hour, two or a day, from right
    UhrRichtig,           // the PC clock set right again
    UhrZurueck,           // the PC clock set back by one hour or two, from right
};
inline constexpr EEreignis kAlleEreignisse[] = {
    EEreignis::KillNachTagesdateien,
    EEreignis::KillVorLoeschen,
    EEreignis::StandVeraltet,
    EEreignis::StandFehlt,
    EEreignis::Getauscht,
    EEreignis::GetauschtAlt,
    EEreignis::Neustart,
    EEreignis::NeustartSofort,
    EEreignis::NeustartDoppelt,
    EEreignis::UhrVerstellt,
    EEreignis::UhrVoraus,
    EEreignis::UhrRichtig,
    EEreignis::UhrZurueck,
};
// The events of one gap.
using TLuecke = std::set<EEreignis>;

inline const char* Name(EEreignis e)
{
    switch (e) {
    case EEreignis::KillNachTagesdateien: return "killed after the day files";
    case EEreignis::KillVorLoeschen: return "killed before the clear";
    case EEreignis::StandVeraltet: return "record file put back";
    case EEreignis::StandFehlt: return "record file deleted";
    case EEreignis::Getauscht: return "logger swapped";
    case EEreignis::GetauschtAlt: return "logger swapped, with older records";
    case EEreignis::Neustart: return "counter restarted";
    case EEreignis::NeustartSofort: return "counter restarted right after the last run";
    case EEreignis::NeustartDoppelt: return "counter restarted twice";
    case EEreignis::UhrVerstellt: return "PC clock set";
    case EEreignis::UhrVoraus: return "PC clock set ahead";
    case EEreignis::UhrRichtig: return "PC clock set right";
    case EEreignis::UhrZurueck: return "PC clock set back";
    }
    return "";
}

inline std::string Names(const TLuecke& l)
{
    std::string out;
    for (EEreignis e : l)
        out += std::string(out.empty() ? "" : " + ") + Name(e);
    return out;
}

// The events that take the program's knowledge of the stored records from the record file or
// the logger's memory: they come alone, with ordinary runs around them.
inline bool IsAllein(EEreignis e)
{
    return e == EEreignis::StandVeraltet || e == EEreignis::StandFehlt || e == EEreignis::Getauscht ||
           e == EEreignis::GetauschtAlt;
}
inline bool IsNeustart(EEreignis e)
{
    return e == EEreignis::Neustart || e == EEreignis::NeustartSofort || e == EEreignis::NeustartDoppelt;
}
inline bool IsKill(EEreignis e)
{
    return e == EEreignis::KillNachTagesdateien || e == EEreignis::KillVorLoeschen;
}
inline bool IsUhr(EEreignis e)
{
    return e == EEreignis::UhrVerstellt || e == EEreignis::UhrVoraus || e == EEreignis::UhrRichtig ||
           e == EEreignis::UhrZurueck;
}
// The settings of the clock whose run must measure them against the logger's steps, or the
// program could not tell a clock put right from one set wrong, nor place the records the
// counter links to the stored newest by their steps while the clock is behind.
inline bool IsUhrGemessen(EEreignis e)
{
    return e == EEreignis::UhrVoraus || e == EEreignis::UhrRichtig || e == EEreignis::UhrZurueck;
}

class TEreignisPlan
{
public:
    // Events come in the gaps before runs 3 to anzRuns - 1; one that has to wait may go on to
    // letzterLauf. The midnight run and the run that empties the memory have records of their own
    // and come with none, nor do the runs after them; a killed run, and the events that come
    // alone, leave the runs whose logger records after the read (actRuns) alone.
    TEreignisPlan(int anzRuns, int letzterLauf, int midnightRun, int emptyRun, std::set<int> actRuns)
        : m_AnzRuns(anzRuns), m_LetzterLauf(letzterLauf), m_MidnightRun(midnightRun), m_EmptyRun(emptyRun),
          m_ActRuns(std::move(actRuns))
    {
    }

    // Draws the plan. Whatever the seed, every event comes at least once, those that come alone
    // before the PC clock is first set if they can (a clock set back keeps stored records ahead
    // of it for a while, and they need the stored records where the clock places them), and a
    // power cut meets the clock once after a record and once right after the last run. The
    // clock set right comes where the series puts it (Nachholen), after the clock was set ahead.
    void Ziehen(std::mt19937& rng)
    {
        auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
        auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (const EEreignis e : {EEreignis::StandVeraltet, EEreignis::StandFehlt, EEreignis::Getauscht,
                                  EEreignis::GetauschtAlt}) {
            for (int guard = 0; guard < 1000; ++guard) {
                if (Setzen(uniform(3, guard < 200 ? m_MidnightRun + 1 : m_AnzRuns - 1), e))
                    break;
            }
        }
        // The clock set back comes among the first settings of the clock, while the program still
        // takes the clock as right: settings it cannot measure (across a power cut) leave it
        // finding the clock ahead later.
        for (int guard = 0;
             guard < 100 && !Setzen(uniform(m_MidnightRun + 2, m_MidnightRun + 4), EEreignis::UhrZurueck);
             ++guard) {
        }
        for (const EEreignis e : {EEreignis::Neustart, EEreignis::NeustartSofort}) {
            for (int guard = 0; guard < 1000 && !Trifft(e); ++guard) {
                // Where no gap of the series takes them, one after it.
                const int r = guard < 900 ? uniform(m_MidnightRun + 2, m_AnzRuns - 1)
                                          : m_AnzRuns + guard % (m_LetzterLauf - m_AnzRuns);
                const bool bHatte = Has(r, e);
                if (!bHatte && !Setzen(r, e))
                    continue;
                if (!Has(r, EEreignis::UhrVerstellt) && !Setzen(r, EEreignis::UhrVerstellt) && !bHatte)
                    Entfernen(r, e);
            }
        }
        for (int r = 3; r < m_AnzRuns; ++r) {
            // Every chance is drawn for every gap, so one event that does not fit leaves the
            // draws of the others as they were.
            const bool bFehlt = chance(0.04);
            const bool bVeraltet = chance(0.02);
            const bool bGetauscht = chance(0.04);
            const bool bGetauschtAlt = chance(0.03);
            const bool bNeustart = chance(0.2);
            const int neustartArt = uniform(0, 9);
            const bool bUhr = chance(0.15);
            const bool bVoraus = chance(0.05);
            const bool bKillVor = chance(0.05);
            const bool bKillNach = chance(0.04);
            if (bFehlt)
                Setzen(r, EEreignis::StandFehlt);
            if (bVeraltet)
                Setzen(r, EEreignis::StandVeraltet);
            if (bGetauscht)
                Setzen(r, EEreignis::Getauscht);
            if (bGetauschtAlt)
                Setzen(r, EEreignis::GetauschtAlt);
            if (bNeustart) {
                Setzen(r, neustartArt < 5   ? EEreignis::Neustart
                          : neustartArt < 8 ? EEreignis::NeustartSofort
                                            : EEreignis::NeustartDoppelt);
            }
            if (bUhr)
                Setzen(r, EEreignis::UhrVerstellt);
            if (bVoraus)
                Setzen(r, EEreignis::UhrVoraus);
            if (bKillVor)
                Setzen(r, EEreignis::KillVorLoeschen);
            if (bKillNach)
                Setzen(r, EEreignis::KillNachTagesdateien);
        }
        // The clock is set right where the series finds it wrong (Nachholen).
        for (const EEreignis e : kAlleEreignisse) {
            for (int guard = 0; guard < 1000 && e != EEreignis::UhrRichtig && !Kommt(e); ++guard)
                Setzen(uniform(3, m_AnzRuns - 1), e);
        }
    }

    // Whether event e may come in the gap before run r, with what is there and around it.
    bool Passt(int r, EEreignis e) const
    {
        if (r < 3 || r > m_LetzterLauf || r == m_MidnightRun || r == m_MidnightRun + 1 || r == m_EmptyRun ||
            r == m_EmptyRun + 1)
            return false;
        // The midnight run reckons with the PC's date: the clock is set after it. So the clock is
        // never set ahead at the first run, which would make the clock ahead the program's right
        // one.
        if (IsUhr(e) && r < m_MidnightRun + 2)
            return false;
        // A fall of the counter needs a record after it before the long gap to midnight and
        // before the memory is emptied, or the counter would climb past where it fell from.
        if (IsNeustart(e) && (r + 1 == m_MidnightRun || r + 1 == m_EmptyRun))
            return false;
        if ((IsKill(e) || IsAllein(e)) && m_ActRuns.count(r))
            return false;
        // The run before a record file is put back or deleted is an ordinary one: its clear may
        // fail, and around midnight the values are constant.
        if ((e == EEreignis::StandFehlt || e == EEreignis::StandVeraltet) &&
            (r - 1 == m_MidnightRun || r - 1 == m_MidnightRun + 1 || r - 1 == m_EmptyRun ||
             r - 1 == m_EmptyRun + 1 || m_ActRuns.count(r - 1)))
            return false;
        for (int n = r - 1; n <= r + 1; ++n) {
            const auto it = m_Luecken.find(n);
            if (it == m_Luecken.end())
                continue;
            for (EEreignis x : it->second) {
                if (IsAllein(e) || IsAllein(x))
                    return false;
                if (n != r)
                    continue;
                // One run, one power-cut story and one way to die. A run killed before it wrote
                // its record file leaves the next run to match its points by values and steps,
                // which a fall of the counter or a clock set meanwhile would not show; only a
                // run that writes among stored points tells the record file before each day
                // file, so it may put the clock right (the series sees at run time which it is).
                const bool bKillNach =
                    x == EEreignis::KillNachTagesdateien || e == EEreignis::KillNachTagesdateien;
                const bool bMitRichtig = x == EEreignis::UhrRichtig || e == EEreignis::UhrRichtig;
                if (x == e || (IsNeustart(x) && IsNeustart(e)) || (IsKill(x) && IsKill(e)) ||
                    (bKillNach && !bMitRichtig))
                    return false;
                // One setting of the clock a gap; a clock set ahead or right across a power cut
                // is not measured by the logger's steps: the program could not tell whether it
                // was put right.
                if ((IsUhr(x) && IsUhr(e)) || (IsUhrGemessen(x) && IsNeustart(e)) ||
                    (IsNeustart(x) && IsUhrGemessen(e)))
                    return false;
            }
        }
        return true;
    }
    bool Setzen(int r, EEreignis e)
    {
        if (!Passt(r, e))
            return false;
        m_Luecken[r].insert(e);
        return true;
    }
    void Entfernen(int r, EEreignis e)
    {
        const auto it = m_Luecken.find(r);
        if (it == m_Luecken.end())
            return;
        it->second.erase(e);
        if (it->second.empty())
            m_Luecken.erase(it);
    }
    // Puts e into gap r without asking Passt: the PC clock set in a gap whose events waited.
    void Dazu(int r, EEreignis e) { m_Luecken[r].insert(e); }
    // Puts e into the first gap from r on that takes it, and the series needs it from now on
    // until it came (the clock set right after it was set ahead). Returns that gap, 0 when
    // none took it.
    int Nachholen(int r, EEreignis e)
    {
        m_Nachzuholen.insert(e);
        for (; r <= m_LetzterLauf; ++r) {
            if (Has(r, e) || Setzen(r, e))
                return r;
        }
        return 0;
    }
    bool Has(int r, EEreignis e) const
    {
        const auto it = m_Luecken.find(r);
        return it != m_Luecken.end() && it->second.count(e) > 0;
    }
    TLuecke At(int r) const
    {
        const auto it = m_Luecken.find(r);
        return it == m_Luecken.end() ? TLuecke() : it->second;
    }
    // Whether a gap from run r on still holds events.
    bool Offen(int r) const { return !m_Luecken.empty() && m_Luecken.rbegin()->first >= r; }

    // Events of gap `run` that cannot come yet wait together for the next gap that takes them
    // all; after the last run of the series only as long as it still needs them.
    void Warten(int run, const TLuecke& ev)
    {
        for (EEreignis e : ev)
            Entfernen(run, e);
        for (int r = run + 1; r <= m_LetzterLauf && (r <= m_AnzRuns || Gebraucht(ev)); ++r) {
            TLuecke gesetzt;
            for (EEreignis e : ev) {
                if (!Setzen(r, e))
                    break;
                gesetzt.insert(e);
            }
            if (gesetzt.size() == ev.size())
                return;
            for (EEreignis e : gesetzt)
                Entfernen(r, e);
        }
    }

    // What came: the events of a gap, and whether its clock was set back.
    void Kam(const TLuecke& ev, bool bUhrZurueck)
    {
        m_Ausgefuehrt.insert(ev.begin(), ev.end());
        for (EEreignis e : ev) {
            const auto it = m_Nachzuholen.find(e);
            if (it != m_Nachzuholen.end())
                m_Nachzuholen.erase(it);
            if (bUhrZurueck && IsNeustart(e))
                m_NeustartMitUhrZurueck.insert(e);
        }
    }
    const std::set<EEreignis>& Ausgefuehrt() const { return m_Ausgefuehrt; }
    // The power cuts that met the clock set back.
    const std::set<EEreignis>& NeustartMitUhrZurueck() const { return m_NeustartMitUhrZurueck; }

private:
    bool Kommt(EEreignis e) const
    {
        return std::any_of(m_Luecken.begin(), m_Luecken.end(),
                           [e](const auto& l) { return l.second.count(e) > 0; });
    }
    bool Trifft(EEreignis e) const
    {
        return std::any_of(m_Luecken.begin(), m_Luecken.end(), [e](const auto& l) {
            return l.second.count(e) > 0 && l.second.count(EEreignis::UhrVerstellt) > 0;
        });
    }
    // Whether the series still needs these events to go through what it must.
    bool Gebraucht(const TLuecke& ev) const
    {
        for (EEreignis e : ev) {
            const bool bTreffen = (e == EEreignis::Neustart || e == EEreignis::NeustartSofort) &&
                                  ev.count(EEreignis::UhrVerstellt) && !m_NeustartMitUhrZurueck.count(e);
            if (!m_Ausgefuehrt.count(e) || bTreffen || m_Nachzuholen.count(e))
                return true;
        }
        return false;
    }

    const int m_AnzRuns;
    const int m_LetzterLauf;
    const int m_MidnightRun;
    const int m_EmptyRun;
    const std::set<int> m_ActRuns;
    std::map<int, TLuecke> m_Luecken;
    std::set<EEreignis> m_Ausgefuehrt;
    std::set<EEreignis> m_NeustartMitUhrZurueck;
    std::multiset<EEreignis> m_Nachzuholen;
};
