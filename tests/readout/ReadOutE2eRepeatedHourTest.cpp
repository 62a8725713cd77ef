// The PC clock ahead through the night summer time ends, end to end against the simulated
// Ethernet logger without a device clock: what the day files keep of the repeated hour's two
// passes in each reset mode, by when the clock is put right. The read-outs of a night with the
// clock ahead are shared by its cases: each case goes on from a copy of the logger and of the
// customer's day files as they stood before the read-out that has the clock right again.

#include "ReadOutE2eClockFixture.h"

#include <wx/dir.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A night summer time ends in a zone, as moments: the local times from `erster` to `zweiter`
// come again from `zweiter` to `ende`. A record every step from `start` (9 s past a minute
// divisible by five), read every five minutes; the clock `vorausS` ahead from the read-out at
// `voraus` on, until the one at each moment of `richtig`, one case each, in order.
struct TNacht
{
    const char* name;
    const char* tz;
    wxDateTime erster, zweiter, ende;
    wxDateTime start, voraus;
    int vorausS;
    std::vector<wxDateTime> richtig;
};

const wxTimeSpan k9s = wxTimeSpan::Seconds(9);
const wxTimeSpan kFuenfMin = wxTimeSpan::Minutes(5);

// Berlin: 02:00 to 03:00 local twice (summer time until 01:00 UTC). The clock an hour ahead from
// 01:30 summer time; put right before the hour comes again (02:40 summer time), at 02:05
// standard time (the read-out at 02:00, ahead, took only records of the first pass), at 02:10
// (the one at 02:05 stored records of the second pass, past the hour by the clock), and at
// 02:15, 02:45 and 03:30.
TNacht Berlin()
{
    return {"Berlin, 1 h ahead",
            "Europe/Berlin",
            Utc(2026, 10, 25, 0, 0),
            Utc(2026, 10, 25, 1, 0),
            Utc(2026, 10, 25, 2, 0),
            Utc(2026, 10, 24, 23, 15) + k9s,
            Utc(2026, 10, 24, 23, 30) + k9s,
            3600,
            {Utc(2026, 10, 25, 0, 40) + k9s, Utc(2026, 10, 25, 1, 5) + k9s, Utc(2026, 10, 25, 1, 10) + k9s,
             Utc(2026, 10, 25, 1, 15) + k9s, Utc(2026, 10, 25, 1, 45) + k9s, Utc(2026, 10, 25, 2, 30) + k9s}};
}

// Lord Howe Island: 01:30 to 02:00 local twice (summer time, 11 h ahead of UTC, until 15:00
// UTC). The clock ahead from 01:00 summer time: 30 minutes, put right before the change (01:50)
// or after it (01:45 standard time); or 3 minutes, put right after the change at 02:00 standard
// time (the clock ahead read into the second pass, not yet past it) or at 02:05. And an hour
// ahead, longer than the span that comes twice, from 00:30 summer time: it puts the records of
// the half hour before the first pass into the second; put right before the change (01:50) or
// after it (01:45 and 02:15 standard time).
TNacht LordHowe(const char* name, int vorausS, const wxDateTime& voraus, std::vector<wxDateTime> richtig)
{
    return {name,
            "Australia/Lord_Howe",
            Utc(2026, 4, 4, 14, 30),
            Utc(2026, 4, 4, 15, 0),
            Utc(2026, 4, 4, 15, 30),
            voraus - wxTimeSpan::Minutes(15),
            voraus,
            vorausS,
            std::move(richtig)};
}

// What the day files are to hold of a record.
enum class EGespeichert
{
    Fehlt,      // nothing
    EigeneZeit, // once, within a step after the local time it was made
    Spaet,      // once, as much later as the clock was ahead at the read-out that took it
};

const char* Text(EGespeichert g)
{
    switch (g) {
    case EGespeichert::Fehlt:
        return "missing";
    case EGespeichert::EigeneZeit:
        return "at its own time";
    case EGespeichert::Spaet:
        return "late by the clock's lead";
    }
    return "?";
}

class RepeatedHourE2eTest : public ClockE2eTest
{
protected:
    // What a case goes on from: the logger's memory and counter, the day files and the record
    // file, the records made and the clock's lead at the read-out that took each, the clock.
    struct TSicherung
    {
        std::vector<uint8_t> speicher;
        uint32_t startAdresse = 0, endAdresse = 0, zaehler = 0;
        std::map<wxString, std::string> dateien;
        std::vector<wxDateTime> made;
        std::vector<int> vorausBeim;
        int uhrFehlerS = 0;
        wxDateTime jetzt;
    };

    TSicherung Sichern() const
    {
        TSicherung s;
        s.speicher = m_Lgr.Core().ReadMemory(0, SimLoggerMemory::SIZE);
        s.startAdresse = m_Lgr.Core().GetStartAddress();
        s.endAdresse = m_Lgr.Core().GetEndAddress();
        s.zaehler = m_Counter;
        wxArrayString files;
        wxDir::GetAllFiles(LogX(), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        for (const wxString& f : files)
            s.dateien[f] = ReadFileBytes(f);
        s.made = m_Made;
        s.vorausBeim = m_VorausBeim;
        s.uhrFehlerS = m_UhrFehlerS;
        s.jetzt = TestNow();
        return s;
    }

    void Zurueck(const TSicherung& s)
    {
        m_Lgr.Core().WriteMemory(0, s.speicher);
        m_Lgr.Core().SetAddresses(s.startAdresse, s.endAdresse);
        m_Counter = s.zaehler;
        m_Lgr.Core().SetStepCounter(m_Counter);
        ASSERT_TRUE(wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE));
        for (const auto& [pfad, bytes] : s.dateien) {
            ASSERT_TRUE(MakeDirs(wxFileName(pfad).GetPath()));
            ASSERT_TRUE(WriteFileBytes(pfad, bytes));
        }
        m_Made = s.made;
        m_VorausBeim = s.vorausBeim;
        m_UhrFehlerS = s.uhrFehlerS;
        TestNow() = s.jetzt;
    }

    // The right time, whatever the clock says.
    wxDateTime Jetzt() const { return TestNow() - wxTimeSpan::Seconds(m_UhrFehlerS); }

    // A read-out every five minutes up to `bis`, the clock `vorausS` ahead; each succeeds
    // (an overlap is a notice, not a failure).
    void ReadOutsUntil(const wxDateTime& bis, int vorausS, int mode)
    {
        while (Jetzt() + kFuenfMin <= bis) {
            RecordSteps(5 * 60 / kStepS);
            SetUhrFehler(vorausS);
            wxArrayString errors;
            const bool ok = Run(mode, &errors);
            EXPECT_TRUE(ok && !m_bLastFehler) << "read-out at " << Lokal(Jetzt()) << ": " << Texte(errors);
            m_VorausBeim.resize(m_Made.size(), vorausS);
        }
    }

    // What the day files are to hold of each record read, as the README tells it; `lage`: where
    // each record stored lies in the day files.
    std::vector<EGespeichert> Soll(const TNacht& n, int mode, const std::map<size_t, int64_t>& lage) const
    {
        const auto imZweiten = [&](const wxDateTime& t) { return t >= n.zweiter && t < n.ende; };
        const auto uhr = [&](size_t k) { return m_Made[k] + wxTimeSpan::Seconds(m_VorausBeim[k]); };
        // Whether the clock ahead stored a record after the repeated span by its time.
        bool bDanach = false;
        for (size_t k = 0; k < m_VorausBeim.size(); ++k)
            bDanach = bDanach || (m_VorausBeim[k] > 0 && uhr(k) >= n.ende);
        std::vector<EGespeichert> soll(m_VorausBeim.size());
        // The newest record stored so far: where it lies, or when it was made where it was
        // stored late.
        int64_t neuester = INT64_MIN;
        for (size_t k = 0; k < soll.size(); ++k) {
            if (m_VorausBeim[k] > 0 && imZweiten(uhr(k))) {
                // Put in the second pass by the clock ahead: left out; those made before it kept
                // by a logger never cleared, unless the clock ahead stored past the span.
                soll[k] = m_Made[k] < n.zweiter && mode == 2 && !bDanach ? EGespeichert::EigeneZeit
                                                                         : EGespeichert::Fehlt;
            } else if (m_VorausBeim[k] > 0) {
                soll[k] = EGespeichert::Spaet;
            } else if (imZweiten(m_Made[k])) {
                soll[k] = Wand(m_Made[k]) > neuester ? EGespeichert::EigeneZeit : EGespeichert::Fehlt;
            } else {
                soll[k] = EGespeichert::EigeneZeit;
            }
            if (soll[k] != EGespeichert::Fehlt) {
                const auto it = lage.find(k);
                neuester = soll[k] == EGespeichert::EigeneZeit && it != lage.end() ? it->second : Wand(m_Made[k]);
            }
        }
        return soll;
    }

    // What the day files hold of the records read against what they are to hold, as runs of
    // records alike: "" when all is as it is to be.
    std::string Vergleich(const std::vector<TStored>& stored, const std::vector<EGespeichert>& soll) const
    {
        std::vector<std::vector<int64_t>> bei(soll.size());
        TBefund fremd, rueckwaerts;
        for (size_t k = 0; k < stored.size(); ++k) {
            if (k > 0 && Wand(stored[k].zeitp) <= Wand(stored[k - 1].zeitp))
                rueckwaerts.Add(Punkt(stored[k]) + " after " + Lokal(stored[k - 1].zeitp));
            const long n = Number(stored[k]);
            if (n < 0 || static_cast<size_t>(n) >= soll.size())
                fremd.Add(Punkt(stored[k]));
            else
                bei[static_cast<size_t>(n)].push_back(Wand(stored[k].zeitp));
        }
        const auto ist = [&](size_t n) -> std::string {
            if (bei[n].empty())
                return Text(EGespeichert::Fehlt);
            if (bei[n].size() > 1)
                return "stored " + std::to_string(bei[n].size()) + " times";
            const int64_t d = bei[n][0] - Wand(m_Made[n]);
            if (d >= -1 && d <= kStepS)
                return Text(EGespeichert::EigeneZeit);
            const int64_t dSpaet = bei[n][0] - Wand(m_Made[n] + wxTimeSpan::Seconds(m_VorausBeim[n]));
            if (m_VorausBeim[n] > 0 && dSpaet >= -1 && dSpaet <= kStepS)
                return Text(EGespeichert::Spaet);
            return "moved by " + std::to_string(d) + " s";
        };
        std::string out;
        for (size_t n = 0; n < soll.size();) {
            const std::string i = ist(n);
            size_t e = n + 1;
            while (e < soll.size() && soll[e] == soll[n] && ist(e) == i)
                ++e;
            if (i != Text(soll[n])) {
                out += "made " + Lokal(m_Made[n]) + " .. " + Lokal(m_Made[e - 1]) + " (" + std::to_string(e - n) +
                       "): to be " + Text(soll[n]) + ", are " + i + "\n";
            }
            n = e;
        }
        if (fremd.anz > 0)
            out += std::to_string(fremd.anz) + " points of no record read: " + fremd.beispiele + "\n";
        if (rueckwaerts.anz > 0)
            out += std::to_string(rueckwaerts.anz) + " day files going back in time: " + rueckwaerts.beispiele + "\n";
        return out.empty() ? out : out + "day files: " + Liste();
    }

    std::vector<int> m_VorausBeim; // per record read: the clock's lead at the read-out that took it
};

// The PC clock ahead through the night summer time ends, read every five minutes and put right
// at different read-outs, in every reset mode. The day files hold what the README says: the
// records the clock ahead put in the second pass are left out, those it put elsewhere are stored
// late. Of those left out that were made before the second pass (in the first, or before it
// where the clock is further ahead than the span is long), a logger cleared loses them; one never
// cleared has them stored at their own times once the clock is put right, unless the clock ahead
// had stored a record after the repeated span by its time. The second pass keeps the records
// read with the clock right that are newer in local time than the newest record stored before
// them (where it lies, or when it was made where it was stored late). Every other record is at
// its own time, none is stored twice, the day files' times increase, and no read-out fails.
TEST_F(RepeatedHourE2eTest, ClockAheadKeepsTheFirstPassOnlyUntilItStoresPastTheHour)
{
    const TNacht naechte[] = {
        Berlin(),
        LordHowe("Lord Howe, 30 min ahead", 1800, Utc(2026, 4, 4, 14, 0) + k9s,
                 {Utc(2026, 4, 4, 14, 50) + k9s, Utc(2026, 4, 4, 15, 15) + k9s}),
        LordHowe("Lord Howe, 3 min ahead", 180, Utc(2026, 4, 4, 14, 0) + k9s,
                 {Utc(2026, 4, 4, 15, 30) + k9s, Utc(2026, 4, 4, 15, 35) + k9s}),
        LordHowe("Lord Howe, 1 h ahead", 3600, Utc(2026, 4, 4, 13, 30) + k9s,
                 {Utc(2026, 4, 4, 14, 20) + k9s, Utc(2026, 4, 4, 14, 50) + k9s, Utc(2026, 4, 4, 15, 15) + k9s,
                  Utc(2026, 4, 4, 15, 45) + k9s}),
    };
    for (const TNacht& n : naechte) {
        TZeitzone zone(n.tz);
        for (const int mode : {0, 1, 2}) {
            Anew(n.start);
            m_VorausBeim.clear();
            ReadOutsUntil(n.voraus - kFuenfMin, 0, mode);
            for (const wxDateTime& richtig : n.richtig) {
                SCOPED_TRACE(testing::Message() << n.name << ", put right at " << Lokal(richtig) << ", mode " << mode);
                ReadOutsUntil(richtig - kFuenfMin, n.vorausS, mode);
                const TSicherung voraus = Sichern();
                // On to a read-out five minutes past the repeated span at least, and two with the
                // clock right.
                ReadOutsUntil(std::max(richtig + kFuenfMin, n.ende + 2 * kFuenfMin), 0, mode);
                const auto stored = Stored();
                std::map<size_t, int64_t> lage;
                for (const TStored& p : stored) {
                    if (Number(p) >= 0)
                        lage.emplace(static_cast<size_t>(Number(p)), Wand(p.zeitp));
                }
                const std::string falsch = Vergleich(stored, Soll(n, mode, lage));
                EXPECT_TRUE(falsch.empty()) << falsch;
                Zurueck(voraus);
            }
        }
    }
}

} // namespace
