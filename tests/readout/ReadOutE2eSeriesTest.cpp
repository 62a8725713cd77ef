// A seeded random series of unattended read-outs end to end: the simulated Ethernet logger
// records at random moments of its counter steps while a schedule reads it again and again.
// Between the runs things befall it, each with a chance of its own, so that several may meet in
// one gap: a run killed (also the one that puts the PC clock right and writes in among the
// points stored while it was ahead), the record file lost or older than the day files, the
// logger swapped (also for one with records made before the stored ones), its counter started
// again (a power cut, also right after a clear, also twice), its memory emptied and refilled,
// the PC clock set back or forward, set ahead for a while and set right again. After every run that ends by
// itself each record the logger held is in the day files exactly once, those of a run in order,
// or the run said that it cannot be placed in time, or it was another logger's made before the
// stored ones; with the clock right since the run before, each at its own time.

#include "ReadOutE2eFixture.h"
#include "ReadOutE2eSeriesPlan.h"
#include "support/TestUtil.h"

#include <wx/filefn.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

// The logger's step counter goes on every 10 s.
constexpr int64_t kStepMs = 10000;
constexpr int64_t kStundeMs = 3600000;
constexpr int kRuns = 40;
// The last run an event that had to wait may still come in.
constexpr int kLetzterLauf = kRuns + 20;
// A run stopped after its day files that writes among stored points keeps its records so far
// before the day files' newest point.
constexpr int64_t kKillUnterRaumMs = 60000;
// How far the program's measure of the PC clock (found ahead, and the correction it makes of
// it) may lie from the series' reckoning: each measurement is off by up to a step, and they add
// up; the clock is set by whole hours.
constexpr int64_t kMessSpielMs = 5 * 60000;
// The PC clock is set by one or two hours at a time, never more than four hours off the true
// time, and never so far from the time the record file's record was stored at that the program
// must take that record for one that came to the same place after a restart (three hours).
constexpr int64_t kUhrMaxMs = 4 * kStundeMs;
constexpr int64_t kUhrAbstandMs = 3 * kStundeMs - 60000;
// Fixed, so that a failure can be replayed; every failure names it. TORVEL_SERIES_SEED tries
// another one by hand.
uint32_t Seed()
{
    const char* env = std::getenv("TORVEL_SERIES_SEED");
    return env && *env ? static_cast<uint32_t>(std::strtoul(env, nullptr, 10)) : 7u;
}
// The counter whose pattern every record of a stretch of constant values carries.
constexpr uint32_t kConstantPattern = 4711;
constexpr uint8_t kConstantGrad = 21;

// A frame of the device without a clock whose values differ for every n (below 2500): six
// temperatures within the controller's range, in tenths of a degree, and relay bits.
std::vector<uint8_t> VaryingFrame(uint32_t n)
{
    std::vector<uint8_t> frame(kFrameMK150, 0);
    for (uint32_t k = 0; k < 6; ++k) {
        const uint32_t w = 100 + (n * 37 + k * 101) % 2500;
        frame[2 * k] = static_cast<uint8_t>(w & 0xFF);
        frame[2 * k + 1] = static_cast<uint8_t>(w >> 8);
    }
    frame[12] = static_cast<uint8_t>((n % 16) << 4);
    return frame;
}

struct TSeriesCase
{
    const char* name;
    int reset;   // 0: cleared after every read-out; 2: never cleared
    bool bClock; // the device stamps its records from its own clock: the control
};

// One record the logger made.
struct TRecord
{
    uint32_t counter = 0;
    std::vector<uint8_t> frame;
    wxDateTime made; // the moment the counter reached its value
    int run = 0;     // made before this run, or during it
    bool bConstant = false;
    bool bAfterRead = false; // made between the run's read and its check before clearing
    bool bLost = false;      // emptied outside the program before a read-out took it
    bool bStored = false;    // in the day files since an earlier run
    // Made between two falls of the counter: nothing places it in time, the run that reads it
    // drops it and says so.
    bool bUnplatzierbar = false;
    int fall = 0;           // how many falls of the counter came before it
    wxDateTime gespeichert; // its point in the day files, once a run's check found it there
    // How far the PC clock was off when it was stored: the clock of its run, against which the
    // program measures the clock of a later one.
    int64_t uhrBeimSpeichern = 0;
    // How far the record file of its run says the clock was found ahead (ms, as the series
    // reckons it).
    int64_t vorlaufBeimSpeichern = 0;
    // Its own time at the read that took it: by the PC clock, from the read-out time back over
    // the steps since (invalid where a fall of the counter after it leaves the steps from the
    // stored one to place it); by the device's clock, when it was made.
    wxDateTime uhrZeit;
    // Where the read that took it places it by its steps from the stored newest, as it does with
    // the PC clock behind; invalid where the clock places it.
    wxDateTime schrittZeit;
    // Another logger's, held when it was swapped in: its own time decides, and made before the
    // stored newest it is an overlap, left out (bUeberlappt) and never stored.
    bool bFremd = false;
    bool bUeberlappt = false;
};

// Thrown from the progress callback: the run ends there, as a killed process would.
struct TKilled
{
};

void PrintTo(const TSeriesCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Iso(const wxDateTime& t)
{
    return t.Format("%Y-%m-%d %H:%M:%S.%l").ToStdString();
}

std::string Join(const wxArrayString& texts)
{
    std::string out;
    for (const wxString& t : texts)
        out += "\"" + t.ToStdString(wxConvUTF8) + "\" ";
    return out;
}

// What a silent run says of records it read but could not place in time, with records after
// them stored.
wxString VerworfenText(int n)
{
    return n == 1 ? wxString::FromUTF8(
                        "1 Zeitpunkt konnte wegen einer Unterbrechung der Aufzeichnung zeitlich nicht "
                        "zugeordnet werden und wurde verworfen.")
                  : wxString::Format(
                        wxString::FromUTF8("%d Zeitpunkte konnten wegen einer Unterbrechung der "
                                           "Aufzeichnung zeitlich nicht zugeordnet werden und wurden "
                                           "verworfen."),
                        n);
}

// What a run says of records that by the PC clock came before the stored ones and went right
// after them: how many, and how much later at most (hours:minutes:seconds, whole seconds up).
wxString NachgerueckteText(int n, int64_t maxMs)
{
    const int64_t sek = (maxMs + 999) / 1000;
    const wxString bis = wxString::Format("%lld:%02d:%02d", static_cast<long long>(sek / 3600),
                                          static_cast<int>(sek / 60 % 60), static_cast<int>(sek % 60));
    return n == 1
               ? wxString::Format(wxString::FromUTF8("1 Zeitpunkt lag nach der Uhr des Computers vor bereits "
                                                     "gespeicherten Daten und wurde direkt nach diesen "
                                                     "gespeichert, um bis zu %s (Std.:Min.:Sek.) später."),
                                  bis)
               : wxString::Format(wxString::FromUTF8("%d Zeitpunkte lagen nach der Uhr des Computers vor "
                                                     "bereits gespeicherten Daten und wurden direkt nach "
                                                     "diesen gespeichert, um bis zu %s (Std.:Min.:Sek.) "
                                                     "später."),
                                  n, bis);
}

// What a run says of records it left out as overlapping with stored data.
wxString UeberschneidungText(int n)
{
    return n == 1
               ? wxString::FromUTF8(
                     "1 Zeitpunkt konnte wegen Zeitüberschneidung mit bereits vorhandenen Daten "
                     "nicht ausgewertet werden.")
               : wxString::Format(wxString::FromUTF8("%d Zeitpunkte konnten wegen Zeitüberschneidung mit "
                                                     "bereits vorhandenen Daten nicht ausgewertet werden."),
                                  n);
}

class ReadOutE2eSeriesTest : public ReadOutE2eTest, public ::testing::WithParamInterface<TSeriesCase>
{
protected:
    void SetUp() override
    {
        ReadOutE2eTest::SetUp();
        m_bClock = GetParam().bClock;
        m_Lgr.Core().SetDataLine(m_bClock ? "Z" : "M", {m_bClock ? kFrameMK210 : kFrameMK150});
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;
        ASSERT_TRUE(m_Devs.AddDev(m_bClock ? DEVTYP_MK210 : DEVTYP_MK150, 0, 0));
    }

    // The test clock goes on by ms; the logger's counter with it, by the whole steps that passed.
    void Advance(int64_t ms)
    {
        m_ElapsedMs += ms;
        TestNow() += wxTimeSpan::Milliseconds(ms);
        m_Lgr.Core().SetStepCounter(Counter());
    }
    uint32_t Counter() const { return m_C0 + static_cast<uint32_t>(m_ElapsedMs / kStepMs); }
    // The logger's counter goes on from `counter` now (another logger, or a restart).
    void JumpCounter(uint32_t counter)
    {
        m_C0 += counter - Counter();
        m_Lgr.Core().SetStepCounter(Counter());
    }
    wxDateTime MadeAt(uint32_t counter) const
    {
        // Another logger's records came before its counter was put in place.
        return m_T0 +
               wxTimeSpan::Milliseconds(static_cast<int64_t>(static_cast<int32_t>(counter - m_C0)) * kStepMs);
    }
    // The PC clock is set by ms (back when negative); the logger's counter does not notice.
    void SetUhr(int64_t ms)
    {
        TestNow() += wxTimeSpan::Milliseconds(ms);
        m_UhrMs += ms;
        m_UhrLo = std::min(m_UhrLo, m_UhrMs);
        m_UhrHi = std::max(m_UhrHi, m_UhrMs);
    }

    // The logger makes a record as its counter reaches `counter`: in a stretch of constant
    // values the same frame every time (a device with a clock: the same temperature), else
    // values of its own.
    TRecord& Append(uint32_t counter, bool bConstant, int run, bool bAfterRead = false)
    {
        TRecord r;
        r.counter = counter;
        r.made = MadeAt(counter);
        r.run = run;
        r.bConstant = bConstant;
        r.bAfterRead = bAfterRead;
        r.fall = m_AnzFaelle;
        m_bFallUnbelegt = false;
        if (m_bClock) {
            r.frame = ClockFrame(bConstant ? kConstantGrad : static_cast<uint8_t>(30 + counter % 200),
                                 TDatumUhrzeit(r.made));
        } else {
            // Counters repeat after a restart: a varying record takes its values from how many
            // came before it.
            r.frame = bConstant ? SimLoggerMemory::PatternFrame(kConstantPattern, 0, kFrameMK150)
                                : VaryingFrame(static_cast<uint32_t>(m_Records.size()));
        }
        m_Lgr.Core().AppendRecord({r.frame}, counter);
        m_Records.push_back(r);
        return m_Records.back();
    }

    // Empties the logger's memory outside the program; what no read-out took is lost.
    std::string EmptyMemory()
    {
        m_Lgr.Core().ClearMemory();
        m_ErsterGehalten = m_Records.size();
        std::string lost;
        for (TRecord& r : m_Records) {
            if (!r.bStored && !r.bLost && !r.bUnplatzierbar && !r.bUeberlappt) {
                r.bLost = true;
                lost += " " + std::to_string(r.counter);
            }
        }
        return lost;
    }

    // The records the day files must hold after run `run`, oldest first: all not lost and not
    // dropped as unplaceable; in the never-clear mode those made after the run's read wait for
    // the next run.
    std::vector<TRecord*> Due(int run)
    {
        std::vector<TRecord*> due;
        for (TRecord& r : m_Records) {
            if (!r.bLost && !r.bUnplatzierbar && !r.bUeberlappt &&
                !(r.bAfterRead && r.run == run && GetParam().reset == 2))
                due.push_back(&r);
        }
        return due;
    }

    // The newest record stored (index), -1 when none.
    int NeuesterGespeichert() const
    {
        for (size_t i = m_Records.size(); i-- > 0;) {
            if (m_Records[i].bStored)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Whether the program knows where the stored records end in the logger's memory: the record
    // file names one, and the newest stored is still in the memory, or the program cleared the
    // logger after storing it. Only then are the records after a fall of the counter known to
    // be new.
    bool StandBekannt() const
    {
        const int n = NeuesterGespeichert();
        return n >= 0 && m_iStandDatei >= 0 &&
               (m_bGeleertNachStand || static_cast<size_t>(n) >= m_ErsterGehalten);
    }
    // How far a stored record's point lies from when it was made, in ms.
    static int64_t Versatz(const TRecord& r) { return (r.gespeichert - r.made).GetMilliseconds().GetValue(); }
    // How much of the PC clock's setting since the stored newest `basis` was stored puts right
    // what the record file finds it ahead (vorlauf, ms), with the clock `uhr` off now: set back,
    // as far as it was found ahead. The records the counter links to it go that much earlier.
    static int64_t Korrektur(const TRecord& basis, int64_t vorlauf, int64_t uhr)
    {
        const int64_t damals = basis.uhrBeimSpeichern;
        return damals > uhr && vorlauf > 0 ? std::min(damals - uhr, vorlauf) : 0;
    }
    // Whether a read-out by the PC clock of now places the record where it is stored, as a
    // search by values near their times needs it.
    bool Zeitgerecht(const TRecord& r) const
    {
        if (m_bClock)
            return true;
        if (!r.gespeichert.IsValid())
            return false;
        const int64_t v = Versatz(r) - m_UhrMs;
        return v >= -1000 && v <= kStepMs;
    }
    // Whether the PC clock may be set to `uhr`: no stored record the program looks for by its
    // marks lies so far from it.
    bool UhrErlaubt(int64_t uhr) const
    {
        if (uhr < -kUhrMaxMs || uhr > kUhrMaxMs)
            return false;
        for (const int i : {NeuesterGespeichert(), m_iStandDatei}) {
            if (i < 0 || m_bClock)
                continue;
            const TRecord& r = m_Records[static_cast<size_t>(i)];
            if (!r.gespeichert.IsValid() || std::abs(uhr - Versatz(r)) > kUhrAbstandMs)
                return false;
        }
        return true;
    }

    // Whether t lies in the time window of a record's stored point: the device's clock gives the
    // second it was made; the counter places it up to a step after that (the day files keep
    // whole seconds), moved by the PC clock as far back and forward as it has been set since the
    // records were last at their own times; bEigeneZeit: at its own time.
    bool InWindow(const TRecord& r, const wxDateTime& t, bool bEigeneZeit) const
    {
        if (m_bClock) {
            wxDateTime sec = r.made;
            sec.SetMillisecond(0);
            return t == sec;
        }
        const int64_t lo = bEigeneZeit ? 0 : m_UhrLo;
        const int64_t hi = bEigeneZeit ? 0 : m_UhrHi;
        return t >= r.made + wxTimeSpan::Milliseconds(lo) - wxTimeSpan::Seconds(1) &&
               t <= r.made + wxTimeSpan::Milliseconds(hi + kStepMs);
    }

    // What the day files must get of a record in this run: another logger's record whose time
    // is not later than the day files' newest point (lastLog, whole seconds) is an overlap, left
    // out; in that very second the program may still store it a second on.
    enum class ESoll { Muss, Kann, Nie };
    static ESoll Soll(const TRecord& r, const wxDateTime& lastLog)
    {
        if (!r.bFremd || !r.uhrZeit.IsValid() || !lastLog.IsValid())
            return ESoll::Muss;
        wxDateTime sec = r.uhrZeit;
        sec.SetMillisecond(0);
        return sec < lastLog ? ESoll::Nie : sec == lastLog ? ESoll::Kann : ESoll::Muss;
    }

    // Empty when the day files hold the points `vorher` as they were and besides them, in time
    // order, one point for each record of `neu` (not stored before, in the order made) at a time
    // in its window, and their times never go back; else the first difference. *pZeiten gets a
    // time per record of neu, invalid where it was left out as an overlap.
    std::string CheckStored(const std::vector<TStored>& vorher, const std::vector<TRecord*>& neu,
                            const wxDateTime& lastLog, bool bEigeneZeit,
                            std::vector<wxDateTime>* pZeiten) const
    {
        const auto stored = Stored();
        auto key = [](const TStored& p) {
            std::ostringstream k;
            k << Iso(p.zeitp.GetWxDateTime());
            for (int a : p.analog)
                k << " " << a;
            for (bool d : p.digital)
                k << (d ? "1" : "0");
            return k.str();
        };
        std::multiset<std::string> alt;
        for (const TStored& p : vorher)
            alt.insert(key(p));
        std::vector<TStored> dazu;
        for (const TStored& p : stored) {
            const auto it = alt.find(key(p));
            if (it != alt.end())
                alt.erase(it);
            else
                dazu.push_back(p);
        }
        std::ostringstream out;
        if (!alt.empty())
            out << alt.size() << " stored points gone or moved, e.g. " << *alt.begin();
        std::stable_sort(dazu.begin(), dazu.end(),
                         [](const TStored& x, const TStored& y) { return x.zeitp < y.zeitp; });
        pZeiten->assign(neu.size(), wxDateTime());
        size_t j = 0;
        for (size_t k = 0; k < dazu.size() && out.str().empty(); ++k) {
            const wxDateTime t = dazu[k].zeitp.GetWxDateTime();
            if (k > 0 && !(dazu[k - 1].zeitp < dazu[k].zeitp)) {
                out << "new point at " << Iso(t) << " in the second of the one before";
                break;
            }
            bool bGefunden = false;
            while (j < neu.size() && !bGefunden && out.str().empty()) {
                const TRecord& r = *neu[j];
                const ESoll soll = Soll(r, lastLog);
                const TDevMessw mw = Decode(m_Devs[0], r.frame);
                const bool bWerte = dazu[k].analog == Analog(mw) && dazu[k].digital == Digital(mw);
                // A device with a clock repeats values: its time tells the record too.
                if (bWerte && soll == ESoll::Nie && InWindow(r, t, false)) {
                    out << "record " << r.counter << " of another logger, made " << Iso(r.made)
                        << " before the day files' newest point " << Iso(lastLog) << ", stored at " << Iso(t);
                } else if (bWerte && InWindow(r, t, bEigeneZeit)) {
                    (*pZeiten)[j++] = t;
                    bGefunden = true;
                } else if (soll == ESoll::Muss) {
                    out << "point at " << Iso(t) << " is not record " << r.counter << " (made " << Iso(r.made)
                        << (r.bConstant ? ", constant" : "") << ")"
                        << (!bWerte                 ? ": other values"
                            : InWindow(r, t, false) ? ": not at its own time, with the PC clock right"
                                                    : "");
                } else {
                    ++j;
                }
            }
            if (!bGefunden && out.str().empty())
                out << "point at " << Iso(t) << " stored beyond the " << neu.size() << " records read";
        }
        for (size_t i = j; i < neu.size() && out.str().empty(); ++i) {
            if (Soll(*neu[i], lastLog) == ESoll::Muss)
                out << "record " << neu[i]->counter << " (made " << Iso(neu[i]->made) << ") not stored";
        }
        for (size_t k = 1; k < stored.size() && out.str().empty(); ++k) {
            if (stored[k].zeitp < stored[k - 1].zeitp) {
                out << "the day files go back: point " << k << " at " << Iso(stored[k].zeitp.GetWxDateTime())
                    << " after " << Iso(stored[k - 1].zeitp.GetWxDateTime());
                // Records stored before points that are stored already go in among them.
                if (std::any_of(dazu.begin(), dazu.end(),
                                [&lastLog](const TStored& p) { return p.zeitp.GetWxDateTime() < lastLog; }))
                    out << " (records went before stored points, to be written in among them)";
            }
        }
        if (!out.str().empty())
            out << "; " << vorher.size() << " points stored before, " << dazu.size() << " added for "
                << neu.size() << " records read";
        return out.str();
    }

    // What is wrong with the record file that a run stopped after its day files left, "" when
    // nothing. Where it stored records (bGespeichert), the file names the newest of its records
    // neu stored (at zeiten), not cleared, with the clock found ahead by what this run measured
    // (vorlaufMs), as after a run not stopped; elsewhere the run stored the file only once
    // (bEinmal), so it is the one from before the run.
    std::string CheckStandNachKill(bool bGespeichert, bool bEinmal, const std::vector<TRecord*>& neu,
                                   const std::vector<wxDateTime>& zeiten, int64_t vorlaufMs) const
    {
        if (!bGespeichert)
            return bEinmal ? "" : "; a run that stored no record stored its record file more than once";
        const TRecord* neuester = nullptr;
        for (size_t k = 0; k < neu.size(); ++k) {
            if (zeiten[k].IsValid())
                neuester = neu[k];
        }
        TAuslesestand stand;
        stand.Load(LogX());
        std::ostringstream out;
        if (!stand.m_bValid || stand.m_Zaehler != static_cast<int>(neuester->counter) || stand.m_bGeloescht ||
            std::abs(int64_t(stand.m_VorlaufS) * 1000 - vorlaufMs) > kMessSpielMs) {
            out << "; the record file left names ";
            if (stand.m_bValid)
                out << "counter " << stand.m_Zaehler << (stand.m_bGeloescht ? ", cleared" : "")
                    << ", clock found ahead " << stand.m_VorlaufS << " s";
            else
                out << "no record";
            out << ", not the newest stored " << neuester->counter << ", found ahead " << vorlaufMs / 1000
                << " s";
        }
        return out.str();
    }

    // The counter starts again from `counter`; until a record is made, it stays below `grenze`
    // (0: no bound), or the program could not see the fall. Returns how many records the fall
    // leaves between two falls with nothing stored after the first: they cannot be placed in
    // time (a device with a clock of its own places them by it).
    int Fall(uint32_t counter, uint32_t grenze)
    {
        int anz = 0;
        if (m_bGefallen && !m_bClock) {
            for (size_t i = m_iNachFall; i < m_Records.size(); ++i) {
                TRecord& r = m_Records[i];
                if (!r.bStored && !r.bLost && !r.bUnplatzierbar && !r.bUeberlappt) {
                    r.bUnplatzierbar = true;
                    ++anz;
                }
            }
        }
        JumpCounter(counter);
        ++m_AnzFaelle;
        m_bGefallen = true;
        m_iNachFall = m_Records.size();
        m_bFallUnbelegt = grenze > 0;
        m_bGetauscht = grenze == 0;
        m_FallGrenze = grenze;
        return anz;
    }

    // The records of neu are in the day files from now on, at the given times; those without
    // one were left out as overlaps.
    void MarkStored(const std::vector<TRecord*>& neu, const std::vector<wxDateTime>& zeiten)
    {
        for (size_t k = 0; k < neu.size(); ++k) {
            TRecord& r = *neu[k];
            if (!zeiten[k].IsValid()) {
                r.bUeberlappt = true;
                continue;
            }
            r.bStored = true;
            r.gespeichert = zeiten[k];
            r.uhrBeimSpeichern = m_UhrMs;
            r.vorlaufBeimSpeichern = m_VorlaufMs;
        }
        if (m_bGefallen && NeuesterGespeichert() >= static_cast<int>(m_iNachFall))
            m_bGefallen = false;
    }

    SimTcpLogger m_Lgr;
    CDevList m_Devs;
    bool m_bClock = false;
    wxDateTime m_T0; // when the counter stepped to m_C0
    uint32_t m_C0 = 0;
    int64_t m_ElapsedMs = 0; // test time since m_T0
    std::vector<TRecord> m_Records;
    size_t m_ErsterGehalten = 0; // index of the oldest record the logger holds
    // How far the PC clock is set from the true time now, and the furthest back and forward it
    // has been since the stored newest was last at its own time with the clock right.
    int64_t m_UhrMs = 0;
    int64_t m_UhrLo = 0;
    int64_t m_UhrHi = 0;
    // How far the record file says the PC clock was found ahead of the logger's steps (ms), as
    // the series reckons it from the settings the program could measure.
    int64_t m_VorlaufMs = 0;
    // The clock is ahead from a setting ahead (UhrVoraus) and not yet set right.
    bool m_bVoraus = false;
    // The last run had the clock right and placed its records at their own times, or would
    // have, as far as the program measured the clock: the next one must, with the clock right.
    bool m_bUhrRichtigGemessen = false;
    // The program cleared the logger after it stored the newest record stored.
    bool m_bGeleertNachStand = false;
    // The counter fell (or another logger came) after the newest record stored, and no record
    // after that is stored yet: the records from m_iNachFall on have nothing before them to be
    // placed from, and a further fall leaves them nothing after them either.
    bool m_bGefallen = false;
    size_t m_iNachFall = 0;
    int m_AnzFaelle = 0;
    bool m_bFallUnbelegt = false; // no record made since the last fall
    bool m_bGetauscht = false;    // the last fall was another logger swapped in
    uint32_t m_FallGrenze = 0;    // the counter before it, which the counter stays below meanwhile
    int m_iStandDatei = -1;       // the record the record file names as the newest stored (index)
};

// About 40 unattended runs at random moments within the counter's steps, the logger making 0
// to 3 records between them, in stretches of constant and of varying values; a few times a
// record comes between the read and the check before clearing; once the memory is emptied
// outside the program, losing records no run read; once the run comes just after midnight, so
// that the new day's file holds one or two points. Between the runs the events of EEreignis,
// each gap drawing each with its own chance: a power cut meets the PC clock set back, comes
// right after a clear, twice in one gap, together with a killed run; the clock set ahead is set
// right a run or a few later, and that run, writing among the points stored meanwhile, is once
// stopped after its day files: the record file it leaves (as before its last store) names its
// newest record, and the next run stores nothing twice; the clock set back from right places
// the records the counter links to the stored newest by their steps, without a notice. After every run each
// record that was not lost is stored exactly once, those of one run in order, near the moment it was made (as
// far as the PC clock was set), and at its own time where the clock was right at this run and the last one
// and the program could measure it; another logger's records made before the stored newest are left out; the
// run tells of exactly the records it placed later than its clock said, and no run fails but one
// that says which records it could not place.
TEST_P(ReadOutE2eSeriesTest, EveryRecordIsStoredOnceRunAfterRun)
{
    const TSeriesCase& c = GetParam();
    const uint32_t seed = Seed();
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << c.name);
    std::mt19937 rng(seed);
    auto uniform = [&rng](int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };

    // The counter steps at moments that are no whole seconds of the computer's clock.
    m_T0 = wxDateTime(5, wxDateTime::Mar, 2024, 20, 13, 40,
                      static_cast<wxDateTime::wxDateTime_t>(uniform(0, 999)));
    m_C0 = static_cast<uint32_t>(uniform(50000, 150000));
    UseTestClock(m_T0);
    m_Lgr.Core().SetStepCounter(m_C0);
    TSetupData setup = LineSetup(SST_TCP, LOGGER_PXHUB, m_bClock ? DEVTYP_MK210 : DEVTYP_MK150, c.reset);
    setup.Port = m_Lgr.Port();

    const int midnightRun = static_cast<int>(uniform(8, 30));
    const int emptyRun =
        static_cast<int>(midnightRun > 20 ? uniform(4, midnightRun - 2) : uniform(midnightRun + 3, 37));
    // The runs in which the logger records between the read and the check before clearing.
    std::set<int> actRuns;
    while (actRuns.size() < 4) {
        const int r = static_cast<int>(uniform(2, kRuns));
        if (r != midnightRun && r != emptyRun)
            actRuns.insert(r);
    }

    // The events, drawn from a generator of their own, so that the series around them stays as
    // it was.
    std::mt19937 rngEv(seed + 1);
    auto chanceEv = [&rngEv](double p) { return std::bernoulli_distribution(p)(rngEv); };
    auto uniformEv = [&rngEv](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rngEv); };
    TEreignisPlan plan(kRuns, kLetzterLauf, midnightRun, emptyRun, actRuns);
    plan.Ziehen(rngEv);
    std::ostringstream journal;
    auto warten = [&](int run, const TLuecke& ev, const std::string& grund) {
        journal << "[" << Names(ev) << " waits: " << grund << "] ";
        plan.Warten(run, ev);
    };

    const wxString standPfad = TAuslesestand::GetPath(LogX());
    std::map<int, std::string> standNach; // the record file after each run that ended by itself
    std::map<int, int> neuesterNach;      // the newest stored record after each of those runs
    std::map<int, int64_t> vorlaufNach;   // how far its record file says the clock was found ahead
    // The last run left stored records on a logger that is otherwise cleared (it was killed,
    // or its clear failed): this one needs a new record for the usual outcome.
    bool bUngeleert = false;

    bool bConstant = chance(0.5);
    int anzLost = 0;
    int anzNothingNew = 0;
    int anzUnplatzierbarGesamt = 0;
    int anzKillUnter = 0;     // runs stopped after their day files that wrote among stored points
    int anzNachSchritten = 0; // records placed by their steps from the stored newest, the clock behind
    TMsgRecorder msgs;
    // The newest two records stored, oldest first (null where there are fewer).
    auto newestStored = [this] {
        std::pair<const TRecord*, const TRecord*> p{nullptr, nullptr};
        for (const TRecord& r : m_Records) {
            if (r.bStored) {
                p.first = p.second;
                p.second = &r;
            }
        }
        return p;
    };
    auto firstHeld = [this](const TRecord* r) {
        return r && m_ErsterGehalten < m_Records.size() && &m_Records[m_ErsterGehalten] == r;
    };
    // An event that waited past the last run gets runs of its own after it.
    for (int run = 1; run <= kRuns || plan.Offen(run); ++run) {
        TLuecke ev = plan.At(run);
        if (ev.count(EEreignis::UhrRichtig) && m_UhrMs == 0) {
            plan.Entfernen(run, EEreignis::UhrRichtig);
            ev.erase(EEreignis::UhrRichtig);
            journal << "[PC clock set right: it is right already] ";
        }
        for (const EEreignis e : {EEreignis::UhrVoraus, EEreignis::UhrZurueck}) {
            if (ev.count(e) && m_UhrMs != 0) {
                // The clock is set ahead or back from right: set right first.
                plan.Entfernen(run, e);
                plan.Dazu(run, EEreignis::UhrRichtig);
                warten(run, {e}, "the PC clock is set right first");
                ev = plan.At(run);
            }
        }
        // What the program cannot tell is not asked of it: without the record file, stored
        // records of the same values a step or two apart, or a stored newest that is the first
        // the logger holds, or stored records no longer where the PC clock of now would place
        // them; a power cut or a clock set where the program does not know where the stored
        // records end in memory (emptied outside it, nothing read since); a restart the counter
        // would not show. Such events wait for a later gap, as does putting back a record file
        // before an older one was written.
        const auto [vorletzter, letzter] = newestStored();
        // Another logger's records left out as overlaps lie in memory right before the stored
        // newest: its values and those before it are not the day files' points.
        bool bUeberlapptDavor = false;
        for (int i = std::max<int>(static_cast<int>(m_ErsterGehalten), NeuesterGespeichert() - 3);
             i >= 0 && i < NeuesterGespeichert(); ++i)
            bUeberlapptDavor = bUeberlapptDavor || m_Records[static_cast<size_t>(i)].bUeberlappt;
        // The day files before the run, and their newest point.
        const std::vector<TStored> vorher = Stored();
        wxDateTime lastLog;
        for (const TStored& p : vorher) {
            if (!lastLog.IsValid() || lastLog < p.zeitp.GetWxDateTime())
                lastLog = p.zeitp.GetWxDateTime();
        }
        // Records read after the PC clock was put right went before points stored while it was
        // ahead, which are still the day files' newest: only the record file tells where the
        // stored records end, and another logger's records would be overlaps up to them.
        const bool bVorausGespeichert =
            letzter && letzter->gespeichert.IsValid() && lastLog.IsValid() && letzter->gespeichert < lastLog;
        // Without the record file the records before the stored newest must be the points before
        // it, as many as the search by values compares: not so where points stored while the
        // clock was ahead lie among them.
        bool bPunkteFremd = false;
        {
            std::vector<wxDateTime> punkte;
            for (const TStored& p : vorher)
                punkte.push_back(p.zeitp.GetWxDateTime());
            std::sort(punkte.begin(), punkte.end());
            size_t k = punkte.size();
            for (size_t i = m_Records.size(); i-- > 0 && k > 0 && punkte.size() - k < 4;) {
                if (m_Records[i].bStored)
                    bPunkteFremd = bPunkteFremd || !(m_Records[i].gespeichert == punkte[--k]);
            }
        }
        const bool bMehrdeutig =
            !letzter || firstHeld(letzter) || bUeberlapptDavor || bPunkteFremd ||
            (vorletzter && vorletzter->frame == letzter->frame && letzter->counter - vorletzter->counter < 3);
        int altRun = 0; // the run whose record file is put back
        for (const auto& [r, bytes] : standNach) {
            if (r <= run - 2)
                altRun = r;
        }
        // The points after the older record file's record are matched by steps: no fall among them.
        bool bAltZeitgerecht =
            altRun > 0 && m_Records.size() > static_cast<size_t>(std::max(0, neuesterNach[altRun])) &&
            m_Records[static_cast<size_t>(std::max(0, neuesterNach[altRun]))].fall == m_AnzFaelle;
        for (size_t i = altRun > 0 ? static_cast<size_t>(std::max(0, neuesterNach[altRun]))
                                   : m_Records.size();
             i < m_Records.size(); ++i) {
            if (m_Records[i].bStored && !Zeitgerecht(m_Records[i]))
                bAltZeitgerecht = false;
        }
        const bool bStandBekannt = StandBekannt();
        const bool bLetzterZeitgerecht = !letzter || Zeitgerecht(*letzter);
        // The counter of the newest record the logger made or holds: a restart must fall
        // below it, and the records after it stay below it up to the read, or the program could
        // not see the fall.
        uint32_t cLast = 0;
        if (letzter)
            cLast = std::min({letzter->counter, m_Records.back().counter, Counter()});
        // A clock set ahead by a day makes the stored newest look like a record that came to its
        // place after a restart: only the records before it tell it from one, or the first record
        // after a clear that follows its counter. It comes after the events that come alone,
        // which wait while points stored ahead are the day files' newest.
        auto tagVorausErlaubt = [&] {
            for (const EEreignis e : kAlleEreignisse) {
                if (IsAllein(e) && !plan.Ausgefuehrt().count(e))
                    return false;
            }
            const int n = NeuesterGespeichert();
            if (n < 0 || bVorausGespeichert)
                return false;
            if (c.reset == 0 && m_bGeleertNachStand)
                return true;
            if (n < 3 || static_cast<size_t>(n - 3) < m_ErsterGehalten || m_iStandDatei != n)
                return false;
            for (int i = n - 3; i <= n; ++i) {
                if (!m_Records[static_cast<size_t>(i)].bStored)
                    return false;
            }
            // No other point lies among theirs in the day files.
            const wxDateTime von = m_Records[static_cast<size_t>(n - 3)].gespeichert;
            return std::count_if(vorher.begin(), vorher.end(),
                                 [&von](const TStored& p) { return !(p.zeitp.GetWxDateTime() < von); }) == 4;
        };
        // How the clock is set when it is: back when it meets a power cut, else towards the true
        // time (either way from it); one or two hours, as far as UhrErlaubt lets it. Set ahead, by
        // one hour, two or a day, from right; set right from wherever it is.
        int64_t uhrMs = 0;
        const bool bNeustartGezogen = std::any_of(ev.begin(), ev.end(), IsNeustart);
        if (ev.count(EEreignis::UhrVerstellt)) {
            const bool bHin = chanceEv(0.5);
            const bool bZurueck = bNeustartGezogen || (m_UhrMs == 0 ? bHin : m_UhrMs > 0);
            const int64_t groesse = chanceEv(0.5) ? 2 : 1;
            std::vector<int64_t> kandidaten = {groesse, 3 - groesse};
            if (!bNeustartGezogen)
                kandidaten.insert(kandidaten.end(), {-groesse, groesse - 3});
            for (int64_t k : kandidaten) {
                const int64_t d = (bZurueck ? -k : k) * kStundeMs;
                if (UhrErlaubt(m_UhrMs + d)) {
                    uhrMs = d;
                    break;
                }
            }
        } else if (ev.count(EEreignis::UhrVoraus)) {
            const int groesse = uniformEv(1, 3);
            if (groesse == 3 && tagVorausErlaubt())
                uhrMs = 24 * kStundeMs;
            for (const int64_t k : {groesse % 3, 3 - groesse % 3}) {
                if (uhrMs == 0 && k > 0 && UhrErlaubt(k * kStundeMs))
                    uhrMs = k * kStundeMs;
            }
        } else if (ev.count(EEreignis::UhrRichtig)) {
            // Set back the program always tells from a record that came again after a restart.
            if (m_UhrMs > 0 || UhrErlaubt(0))
                uhrMs = -m_UhrMs;
        } else if (ev.count(EEreignis::UhrZurueck)) {
            // Back by more than the program finds the clock ahead (a clock found ahead and set
            // back is put right): behind, as far as it knows.
            const int64_t vorlauf = m_VorlaufMs + (letzter ? m_UhrMs - letzter->uhrBeimSpeichern : 0);
            const int groesse = uniformEv(1, 2);
            for (const int64_t k : {groesse, 3 - groesse}) {
                if (uhrMs == 0 && vorlauf < k * kStundeMs && UhrErlaubt(m_UhrMs - k * kStundeMs))
                    uhrMs = -k * kStundeMs;
            }
        }
        const std::string zeitText = letzter && letzter->gespeichert.IsValid()
                                         ? "newest stored " + std::to_string(Versatz(*letzter) / 1000) +
                                               " s off, clock " + std::to_string(m_UhrMs / 1000) + " s"
                                         : std::string("newest stored at no known time");
        // A run stopped after its day files leaves the record file as it was before its last
        // store of it, which names what the day files hold once they are in place. The series
        // still plans such a kill only where the next run could also match the run's points by
        // steps (or values near their times) from the record of the run before, as versions that
        // wrote the file only after their day files needed: no fall of the counter, no stored
        // record off the clock of now, no points stored ahead after it, no setting of the clock
        // since. So each seed goes through the same events as before.
        const bool bKillAlt = !m_bGefallen && bLetzterZeitgerecht && m_iStandDatei >= 0 &&
                              !bVorausGespeichert && !(letzter && letzter->uhrBeimSpeichern != m_UhrMs) &&
                              uhrMs == 0;
        // A run that writes among stored points tells the record file before each day file
        // what holds once it is in place: stopped after its day files, it leaves the file as a
        // run not stopped would. It does where the clock, right after this gap, was measured
        // and the stored newest, less the correction, lies well before the day files' newest
        // point, as the records of this gap will (it is kept short).
        bool bKillUnter = false;
        if (!m_bClock && letzter && letzter->gespeichert.IsValid() && lastLog.IsValid() && bStandBekannt &&
            !m_bGefallen && m_iStandDatei == NeuesterGespeichert() && m_UhrMs + uhrMs == 0) {
            const wxDateTime schranke =
                letzter->gespeichert -
                wxTimeSpan::Milliseconds(Korrektur(*letzter, m_VorlaufMs, m_UhrMs + uhrMs));
            const int64_t vorNeuestem = (lastLog - TestNow()).GetMilliseconds().GetValue() - uhrMs;
            bKillUnter =
                schranke + wxTimeSpan::Minute() < lastLog && vorNeuestem > kKillUnterRaumMs + 5 * kStepMs;
        }
        TLuecke warte2; // events of the power cuts, the clock and the kills wait together
        std::string grund2;
        bool bAlleinWartet = false;
        bool bVorbeiWarten = false; // an event waits for the records to pass points stored ahead
        for (EEreignis e : ev) {
            const bool bKill = e == EEreignis::KillNachTagesdateien && !bKillUnter;
            bAlleinWartet =
                bAlleinWartet ||
                (IsAllein(e) && (e == EEreignis::StandVeraltet ? !bAltZeitgerecht : !bLetzterZeitgerecht)) ||
                (bKill && !bLetzterZeitgerecht);
            bVorbeiWarten = bVorbeiWarten || ((IsAllein(e) || bKill) && bVorausGespeichert);
            if (IsAllein(e) && bVorausGespeichert)
                warten(run, {e}, "points stored while the PC clock was ahead are the day files' newest");
            else if ((e == EEreignis::StandFehlt || e == EEreignis::StandVeraltet) &&
                     (m_UhrMs > 0 || (letzter && letzter->uhrBeimSpeichern > 0)))
                warten(run, {e}, "the record file keeps how far the PC clock was found ahead");
            else if (e == EEreignis::GetauschtAlt && !letzter)
                warten(run, {e}, "nothing stored yet");
            else if (e == EEreignis::StandFehlt && bMehrdeutig)
                warten(run, {e}, "stored records not told by values");
            else if (e == EEreignis::StandFehlt && m_bGefallen)
                warten(run, {e}, "stored newest before a fall");
            else if ((e == EEreignis::StandFehlt || e == EEreignis::Getauscht ||
                      e == EEreignis::GetauschtAlt) &&
                     !bLetzterZeitgerecht)
                warten(run, {e}, zeitText);
            else if (e == EEreignis::StandVeraltet && altRun > 0 && letzter &&
                     vorlaufNach[altRun] != letzter->vorlaufBeimSpeichern)
                warten(run, {e}, "the older record file found the clock ahead otherwise");
            else if (e == EEreignis::StandVeraltet && !bAltZeitgerecht)
                warten(run, {e},
                       altRun > 0 ? "stored records off the clock or before a fall" : "no older record file");
            else if (bKill && !bKillAlt)
                warten(run, {e},
                       m_bGefallen         ? "stored newest before a fall"
                       : m_iStandDatei < 0 ? "no record file to match its points from"
                       : bVorausGespeichert
                           ? "points stored while the PC clock was ahead are the day files' newest"
                       : uhrMs != 0 ? "the PC clock set in this gap, nothing to write among stored points"
                       : bLetzterZeitgerecht ? "the clock set since the stored newest"
                                             : zeitText);
            else if (!IsAllein(e)) {
                warte2.insert(e);
                if ((IsNeustart(e) || IsUhr(e)) && !bStandBekannt)
                    grund2 = "end of the stored records in memory unknown";
                // The program measures a clock set ahead or right by the steps from the stored
                // newest to the read: after a fall of the counter it could not tell a clock put
                // right from one set wrong.
                // A logger swapped in of which nothing is stored is another logger to the program:
                // its records keep their own times, which a power cut or a clock set back would
                // put before the stored ones.
                else if ((IsNeustart(e) || IsUhr(e)) && m_bGefallen && m_bGetauscht)
                    grund2 = "nothing stored of the logger swapped in";
                else if (IsUhrGemessen(e) && m_bGefallen)
                    grund2 = "the counter fell since the stored newest: the clock not measured";
                else if (e == EEreignis::UhrVerstellt && m_bVoraus)
                    grund2 = "the PC clock is ahead, to be set right first";
                else if ((e == EEreignis::UhrVoraus || e == EEreignis::UhrZurueck) && m_UhrMs != 0)
                    grund2 = "the PC clock is not right";
                // A run that stores nothing does not keep what it measured of the clock: the
                // next one measures against the same stored record, which a fall would prevent.
                else if (IsNeustart(e) && letzter && letzter->uhrBeimSpeichern != m_UhrMs)
                    grund2 = "the clock set since the stored newest, not measured yet";
                else if (IsNeustart(e) && cLast < (e == EEreignis::NeustartDoppelt ? 6u : 4u))
                    grund2 = "counter too low to show a fall";
                else if (IsUhr(e) && uhrMs == 0)
                    grund2 = "clock cannot be set that way, " + zeitText;
            }
        }
        const bool bWarte2 = !grund2.empty();
        // Where the clock cannot go further back, or the stored records lie ahead of it, it is
        // set forward first (a clock set back keeps the records known to be new ahead of it, placed
        // after the stored ones); the events wait for a later gap.
        int64_t uhrVor = 0;
        const int64_t vorsprung =
            letzter && letzter->gespeichert.IsValid() && !m_bClock ? Versatz(*letzter) - m_UhrMs : 0;
        const bool bVor = (bNeustartGezogen && ev.count(EEreignis::UhrVerstellt) && uhrMs == 0) ||
                          (bAlleinWartet && vorsprung > kStepMs);
        if (bVor && bStandBekannt && !m_bVoraus && run >= midnightRun + 2) {
            const int64_t noetig =
                std::max<int64_t>(1, std::min<int64_t>(2, (vorsprung + kStundeMs - 1) / kStundeMs));
            for (const int64_t k : {noetig, 3 - noetig}) {
                if (UhrErlaubt(m_UhrMs + k * kStundeMs)) {
                    uhrVor = k * kStundeMs;
                    break;
                }
            }
        }
        if (bWarte2)
            warten(run, warte2, grund2);
        if (uhrVor != 0) {
            plan.Dazu(run, EEreignis::UhrVerstellt);
            uhrMs = uhrVor;
        }
        ev = plan.At(run);
        if (!std::any_of(ev.begin(), ev.end(), IsUhr))
            uhrMs = 0;
        const bool bNeustartHier = std::any_of(ev.begin(), ev.end(), IsNeustart);
        // A kill that comes only as its run writes among stored points (the two never both hold).
        const bool bKillUnterHier = ev.count(EEreignis::KillNachTagesdateien) > 0 && !bKillAlt;
        plan.Kam(ev, uhrMs < 0);
        if (ev.count(EEreignis::UhrVoraus)) {
            // A clock ahead is set right after a run or a few. Its run writes among the points
            // stored meanwhile: until such a run was stopped after its day files, it is.
            m_bVoraus = true;
            const int richtig = plan.Nachholen(run + uniformEv(1, 3), EEreignis::UhrRichtig);
            if (richtig > 0 && !m_bClock && anzKillUnter == 0)
                plan.Setzen(richtig, EEreignis::KillNachTagesdateien);
        } else if (ev.count(EEreignis::UhrRichtig)) {
            m_bVoraus = false;
        } else if (uhrMs != 0 && chanceEv(0.3)) {
            // Now and then a clock set wrong is set right again a few runs on.
            for (int r = run + 2; r <= run + 6 && !plan.Setzen(r, EEreignis::UhrRichtig); ++r) {
            }
        }
        // The run before a record file is put back leaves the logger uncleared, as when its
        // clear failed.
        const bool bClearFails = c.reset != 2 && plan.Has(run + 1, EEreignis::StandVeraltet);
        if (bClearFails)
            m_Lgr.Core().AddFault(TSimFault{0xAF, ESimFault::Silent, 1, -1, 0});
        std::ostringstream ereignis; // what befell this run, for the journal and a failure
        if (ev.count(EEreignis::Getauscht)) {
            // The other logger took nothing of this one's along; its counter is far off.
            const std::string lost = EmptyMemory();
            anzLost += static_cast<int>(std::count(lost.begin(), lost.end(), ' '));
            // To the program its counter is one that started again: far above or below where this
            // one's stood (a counter below 1000 after a restart, or near the top of its 24 bits,
            // leaves one way).
            const bool bOben = chanceEv(0.5);
            Fall((bOben && Counter() < 12000000) || Counter() < 50000 ? Counter() + 3000000 : 1000, 0);
            // The swap takes minutes: nothing places the other logger's records after the stored
            // ones but their times, and those of a record made within a step of the stored newest
            // may fall into its second.
            Advance(kStepMs * uniformEv(6, 60));
            ereignis << "logger swapped, lost:" << lost << ", counter now " << Counter() << "; ";
        }
        // The records of a logger swapped in with records of its own, all read with its own times.
        bool bFremdLauf = false;
        if (ev.count(EEreignis::GetauschtAlt)) {
            const std::string lost = EmptyMemory();
            anzLost += static_cast<int>(std::count(lost.begin(), lost.end(), ' '));
            // It has been recording for a while: its counter tells of more time than has passed
            // since the stored newest was read, with the program's three hours of room for a PC
            // clock set back, and lies far below or far above this one's. A younger one could be
            // this logger after a power cut with the clock set back, and its records would follow
            // the stored ones.
            const int64_t seit = (TestNow() - letzter->gespeichert).GetMilliseconds().GetValue();
            const uint32_t alt =
                static_cast<uint32_t>((std::max<int64_t>(0, seit) + 4 * kStundeMs) / kStepMs) + 1000;
            const uint32_t unten = Counter() / 3;
            const bool bOben = chanceEv(0.5);
            Fall((!bOben && unten >= alt) || Counter() >= 12000000 ? unten : Counter() + 3000000, 0);
            // Its records of the last minutes up to an hour, made before the stored newest.
            const int anzAlt = uniformEv(2, 4);
            const int spanne = uniformEv(30, 360);
            std::set<uint32_t> alte;
            for (int guard = 0; guard < 100 && static_cast<int>(alte.size()) < anzAlt; ++guard)
                alte.insert(Counter() - static_cast<uint32_t>(uniformEv(1, spanne)));
            ereignis << "logger swapped for one with records, lost:" << lost << ", counter " << Counter()
                     << ", its records:";
            for (const uint32_t k : alte) {
                Append(k, false, run).bFremd = true;
                ereignis << " " << k << " (made " << Iso(MadeAt(k)) << ")";
            }
            Advance(kStepMs * uniformEv(6, 60));
            ereignis << ", counter now " << Counter() << "; ";
            bFremdLauf = true;
        }
        int anzUnplatzierbar = 0;
        if (bNeustartHier) {
            const bool bDoppelt = ev.count(EEreignis::NeustartDoppelt) > 0;
            const bool bSatzDavor = ev.count(EEreignis::Neustart) > 0 || (bDoppelt && chanceEv(0.5));
            if (bSatzDavor) {
                // A record, then the power cut: the memory keeps it.
                Advance(kStepMs);
                Append(Counter(), bConstant, run);
                ereignis << "record " << Counter() << ", then ";
            } else {
                ereignis << (c.reset == 0 && !bUngeleert ? "right after the clear: "
                                                         : "right after the run: ");
            }
            if (bDoppelt) {
                // Up to three steps of records after the first fall, then the second fall below
                // them: nothing tells when they were made.
                const uint32_t ziel2 =
                    static_cast<uint32_t>(uniformEv(0, static_cast<int>(std::min(20u, cLast - 6))));
                const uint32_t ziel1 = static_cast<uint32_t>(uniformEv(
                    static_cast<int>(ziel2 + 3), static_cast<int>(std::min(ziel2 + 40, cLast - 3))));
                anzUnplatzierbar += Fall(ziel1, cLast);
                ereignis << "counter from " << ziel1 << ", records";
                const int anzB = uniformEv(1, 2);
                for (int k = 0; k < anzB; ++k) {
                    Advance(kStepMs * uniformEv(1, 3 - anzB));
                    Append(Counter(), bConstant, run);
                    ereignis << " " << Counter();
                }
                anzUnplatzierbar += Fall(ziel2, Counter());
                ereignis << ", counter from " << ziel2 << " again";
            } else {
                anzUnplatzierbar += Fall(
                    static_cast<uint32_t>(uniformEv(0, static_cast<int>(std::min(40u, cLast - 4)))), cLast);
                ereignis << "counter from " << Counter();
            }
            // A fall after one that nothing stored follows yet: the records between them stay
            // unplaced.
            ereignis << (anzUnplatzierbar > 0
                             ? ", " + std::to_string(anzUnplatzierbar) + " records between falls"
                             : "")
                     << "; ";
        }
        if (uhrMs != 0) {
            // Records the logger holds unread are read with the new clock.
            SetUhr(uhrMs);
            ereignis << "PC clock set " << (uhrMs < 0 ? "back" : "forward") << " by "
                     << std::abs(uhrMs) / kStundeMs << " h, now " << m_UhrMs / kStundeMs << " h off; ";
        }
        anzUnplatzierbarGesamt += anzUnplatzierbar;
        const uint32_t before = Counter();
        const bool bAct = actRuns.count(run) > 0;
        if (chance(0.3))
            bConstant = !bConstant;
        // Without the record file, records of the same values a step apart cannot be told from
        // the stored ones: the records read with a deleted file vary.
        if (ev.count(EEreignis::StandFehlt))
            bConstant = false;
        int64_t anzNeu = uniform(0, 3);
        bool bVorbei = false;
        int64_t ms = chance(0.1) ? uniform(60000, 2 * 3600000) : uniform(300, 45000);
        // A third of the runs come within half a second of a step of the counter, where a
        // record's time is least certain.
        const int64_t edge =
            chance(0.35) ? (chance(0.5) ? uniform(0, 499) : uniform(kStepMs - 500, kStepMs - 1)) : -1;
        journal << (ev.empty() ? "" : "[" + Names(ev) + "] ") << ereignis.str() << "run " << run;
        if (run == midnightRun) {
            // A few seconds past midnight: the new day's file gets only the records made since.
            const wxDateTime midnight = TestNow().GetDateOnly() + wxDateSpan::Day();
            ms = (midnight - TestNow()).GetMilliseconds().GetValue() + uniform(10000, 19999);
            bConstant = true;
            anzNeu = 0;
            journal << " (midnight)";
        } else {
            // The first record after midnight has the values of the new day's; the run that
            // loses records, the runs whose logger records after the read and the runs after a
            // fall of the counter (the program sees it by the record after it) have records to
            // read.
            if (run == midnightRun + 1)
                bConstant = true;
            // So do the runs after the clock was set ahead or right where the logger was cleared,
            // whose records tell the program the clock's setting, and the run after a logger with
            // records of its own was swapped in, whose later ones are new; the runs after the
            // clock was set back, whose records the counter links to the stored newest; the runs
            // stopped after their day files, which get there only with something to write; and
            // while the series waits for a run writing among points stored ahead to be stopped,
            // the run that sets the clock ahead, whose records are those points.
            if (run == midnightRun + 1 || run == emptyRun || bAct || bUngeleert ||
                ev.count(EEreignis::StandVeraltet) || m_bFallUnbelegt || bFremdLauf ||
                (c.reset == 0 && std::any_of(ev.begin(), ev.end(), IsUhrGemessen)) ||
                ev.count(EEreignis::UhrZurueck) || ev.count(EEreignis::KillNachTagesdateien) ||
                (ev.count(EEreignis::UhrVoraus) && !m_bClock && anzKillUnter == 0)) {
                anzNeu = std::max<int64_t>(anzNeu, 1);
                ms = std::max<int64_t>(ms, kStepMs * anzNeu);
            }
            // Events wait for the records to pass the points stored while the clock was ahead:
            // this gap lasts so long, and its newest step has a record.
            if (bVorbeiWarten && !m_bFallUnbelegt) {
                const int64_t bis =
                    (lastLog - TestNow()).GetMilliseconds().GetValue() + uniform(20000, 300000);
                if (bis > ms) {
                    ms = bis;
                    anzNeu = std::max<int64_t>(anzNeu, 1);
                    bVorbei = true;
                }
            }
            // A run to be stopped after its day files that writes among stored points: its
            // records stay before the day files' newest point.
            if (bKillUnterHier)
                ms = std::min<int64_t>(ms, (lastLog - TestNow()).GetMilliseconds().GetValue() -
                                               kKillUnterRaumMs - kStepMs);
            if (edge >= 0) {
                const int64_t at = m_ElapsedMs + ms;
                ms += edge - at % kStepMs + (at % kStepMs > edge ? kStepMs : 0);
            }
            if (m_bFallUnbelegt) {
                // The counter stays two steps below where it fell from, room for a record made
                // after the read. Whole steps off, so the moment within the step stays.
                const int64_t cap =
                    static_cast<int64_t>(m_FallGrenze - 1 - before) * kStepMs - m_ElapsedMs % kStepMs - 1;
                if (ms > cap)
                    ms -= (ms - cap + kStepMs - 1) / kStepMs * kStepMs;
                ms = std::max<int64_t>(ms, 1);
            }
        }
        Advance(ms);
        std::set<uint32_t> counters;
        if (run == midnightRun) {
            for (uint32_t k = before + 1; k <= Counter(); ++k) {
                if (MadeAt(k) >= TestNow().GetDateOnly())
                    counters.insert(k);
            }
        }
        if (bVorbei)
            counters.insert(Counter());
        anzNeu = std::min<int64_t>(anzNeu, Counter() - before);
        while (static_cast<int64_t>(counters.size()) < anzNeu)
            counters.insert(before + static_cast<uint32_t>(uniform(1, Counter() - before)));
        for (uint32_t k : counters)
            Append(k, bConstant, run).bFremd = bFremdLauf;
        journal << " at " << Iso(TestNow()) << ", counter " << Counter() << " (" << (m_ElapsedMs % kStepMs)
                << " ms into its step), " << (bConstant ? "constant" : "varying") << " records:";
        for (uint32_t k : counters)
            journal << " " << k;
        if (run == emptyRun) {
            const std::string lost = EmptyMemory();
            anzLost += static_cast<int>(std::count(lost.begin(), lost.end(), ' '));
            journal << "; memory emptied, lost:" << lost << "; then:";
            std::set<uint32_t> after;
            const uint32_t from = Counter();
            Advance(uniform(10000, 30000));
            const int64_t anzAfter = std::min<int64_t>(uniform(0, 2), Counter() - from);
            while (static_cast<int64_t>(after.size()) < anzAfter)
                after.insert(from + static_cast<uint32_t>(uniform(1, Counter() - from)));
            for (uint32_t k : after) {
                Append(k, bConstant, run);
                journal << " " << k;
            }
        }

        const std::string standVorher = wxFileExists(standPfad) ? ReadFileBytes(standPfad) : std::string("-");
        auto putBack = [&standPfad](const std::string& bytes) {
            if (bytes == "-")
                wxRemoveFile(standPfad);
            else
                ASSERT_TRUE(WriteFileBytes(standPfad, bytes));
        };
        if (ev.count(EEreignis::StandFehlt)) {
            putBack("-");
            m_iStandDatei = -1;
        } else if (ev.count(EEreignis::StandVeraltet)) {
            // The one from before the last run.
            putBack(standNach[altRun]);
            m_iStandDatei = neuesterNach[altRun];
        }

        // Where the program measures the PC clock against the logger's steps: the record file
        // names the stored newest, the counter did not fall since, and the logger holds that
        // record or, cleared after it (by the program, or emptied outside it where the file
        // names the stored newest), one that follows it.
        const int nNeuester = NeuesterGespeichert();
        const bool bMessbar =
            !m_bClock && m_iStandDatei >= 0 && !m_bGefallen && nNeuester >= 0 &&
            (static_cast<size_t>(nNeuester) >= m_ErsterGehalten ||
             ((m_bGeleertNachStand || m_iStandDatei == nNeuester) && m_Records.size() > m_ErsterGehalten));
        // The stored newest (the records made since moved the vector).
        const TRecord* basis = nNeuester >= 0 ? &m_Records[static_cast<size_t>(nNeuester)] : nullptr;
        // What the record file says after this run: the clock's setting since the stored newest
        // was read, measured, on what the file found before.
        int64_t vorlaufNeu = m_VorlaufMs;
        if (ev.count(EEreignis::StandFehlt))
            vorlaufNeu = 0;
        else if (ev.count(EEreignis::StandVeraltet))
            vorlaufNeu = vorlaufNach[altRun];
        const int64_t vorlaufDatei = vorlaufNeu;
        if (bMessbar && basis)
            vorlaufNeu = vorlaufDatei + m_UhrMs - basis->uhrBeimSpeichern;
        // A clock found ahead and set back by as much was put right: the records read now go at
        // their own times, as far as the stored newest lies later than its own by that much.
        bool bKorrekturReicht = true;
        const int64_t korrektur = bMessbar && basis ? Korrektur(*basis, vorlaufDatei, m_UhrMs) : 0;
        if (basis && basis->gespeichert.IsValid())
            bKorrekturReicht = Versatz(*basis) - korrektur <= kStepMs + 1000;
        // While the clock is behind, as far as the program measured it, the records the counter
        // links to the stored newest go at its time, less the correction, plus their steps:
        // their own times where it lies at its own. No notice for them.
        const bool bNachSchritten = bMessbar && basis && basis->gespeichert.IsValid() && vorlaufNeu < 0;
        // The clock was right at the last run too, which measured it and placed its records at
        // their own times: so must this one.
        const bool bEigeneZeit = m_UhrMs == 0 && m_bUhrRichtigGemessen && bMessbar;
        // The records' own times: by this run's clock over the steps since, where no fall follows.
        for (TRecord& r : m_Records) {
            if (r.bStored)
                continue;
            r.uhrZeit = m_bClock ? r.made : wxDateTime();
            r.schrittZeit = wxDateTime();
            if (!m_bClock && !r.bLost && !r.bUnplatzierbar && !r.bUeberlappt && r.fall == m_AnzFaelle)
                r.uhrZeit = TestNow() -
                            wxTimeSpan::Milliseconds(static_cast<int64_t>(Counter() - r.counter) * kStepMs);
            if (bNachSchritten && r.uhrZeit.IsValid())
                r.schrittZeit = basis->gespeichert +
                                wxTimeSpan::Milliseconds(
                                    static_cast<int64_t>(r.counter - basis->counter) * kStepMs - korrektur);
        }
        if (std::any_of(ev.begin(), ev.end(), IsUhr) || bEigeneZeit || bNachSchritten) {
            journal << "[clock " << m_UhrMs / 1000 << " s off, found ahead " << vorlaufNeu / 1000 << " s"
                    << (bMessbar ? "" : ", not measured")
                    << (bEigeneZeit ? ", records at their own times" : "")
                    << (bNachSchritten ? ", records by their steps from the stored newest" : "") << "] ";
        }

        TProgress progress;
        std::string act;
        const EEreignis kill = ev.count(EEreignis::KillNachTagesdateien) ? EEreignis::KillNachTagesdateien
                                                                         : EEreignis::KillVorLoeschen;
        const bool bKill = ev.count(kill) > 0;
        // The record file as it was before the run's last store of it: what a run killed after
        // its day files, before that store, leaves.
        std::string standVorLetztem = standVorher;
        if (bKill) {
            // Ended where its day files (and perhaps its record file) are written and the logger
            // is not cleared yet.
            progress.actAtPhase = RDOUT_PHASE_FERTIG;
            progress.act = [&, kill] {
                if (kill == EEreignis::KillNachTagesdateien)
                    putBack(standVorLetztem);
                throw TKilled();
            };
        } else if (bAct) {
            // The logger makes a record after the reading, before the check for clearing.
            progress.actAtPhase = RDOUT_PHASE_FERTIG;
            progress.act = [&, run] {
                Advance(kStepMs);
                Append(Counter(), bConstant, run, true).uhrZeit = m_bClock ? MadeAt(Counter()) : TestNow();
                act = "; made " + std::to_string(Counter()) + " after the read";
            };
        }
        wxArrayString errors;
        bool ok = false;
        bool bKilled = false;
        const int loeschVorher = m_Lgr.Core().Calls(0xAF);
        try {
            const TAtomicFaultGuard standNotiz([&](EAtomicStep step, const wxString& target) {
                if (step == EAtomicStep::Rename && target == standPfad)
                    standVorLetztem = wxFileExists(standPfad) ? ReadFileBytes(standPfad) : std::string("-");
                return false;
            });
            ok = RunSilent(setup, &errors, &progress);
        } catch (const TKilled&) {
            bKilled = true;
        }
        m_Lgr.Core().ClearFaults();
        journal << act << (bKilled ? "; killed" : "") << (bClearFails ? "; its clear failed" : "") << "\n";

        std::vector<TRecord*> neu;
        for (TRecord* r : Due(run)) {
            if (!r->bStored)
                neu.push_back(r);
        }
        const bool bNeu = std::any_of(
            neu.begin(), neu.end(), [&lastLog](const TRecord* r) { return Soll(*r, lastLog) != ESoll::Nie; });
        bUngeleert = bKilled || bClearFails;
        std::vector<wxDateTime> zeiten;
        std::string problem = CheckStored(vorher, neu, lastLog, bEigeneZeit, &zeiten);
        for (size_t k = 0; k < neu.size(); ++k) {
            const TRecord& r = *neu[k];
            if (!zeiten[k].IsValid() || !r.schrittZeit.IsValid())
                continue;
            ++anzNachSchritten;
            // The day files keep whole seconds; the correction (also one the program finds where
            // the series reckons none) is only as good as its measurements.
            const int64_t d = (zeiten[k] - r.schrittZeit).GetMilliseconds().GetValue();
            if (d < -kMessSpielMs || d > 1000 + kMessSpielMs)
                problem += "; record " + std::to_string(r.counter) + " at " + Iso(zeiten[k]) +
                           ", not by its steps from the stored newest at " + Iso(r.schrittZeit);
        }
        // The run wrote among the points stored before it.
        const bool bUnter = lastLog.IsValid() &&
                            std::any_of(zeiten.begin(), zeiten.end(),
                                        [&](const wxDateTime& t) { return t.IsValid() && t <= lastLog; });
        const bool bGespeichert =
            std::any_of(zeiten.begin(), zeiten.end(), [](const wxDateTime& t) { return t.IsValid(); });
        // A run that stores records tells its record file before each day file what holds once
        // that is in place: stopped after its day files, it leaves the record file as one not
        // stopped.
        const bool bStandWieFertig = !bKilled || kill == EEreignis::KillVorLoeschen || bGespeichert;
        m_bUhrRichtigGemessen = bStandWieFertig && m_UhrMs == 0 && bMessbar && bKorrekturReicht;
        // A run that stores nothing keeps what the record file knew of the clock: the next run
        // measures against the same stored record again.
        if (!bGespeichert)
            vorlaufNeu = ev.count(EEreignis::StandFehlt) ? 0
                         : ev.count(EEreignis::StandVeraltet) ? vorlaufNach[altRun]
                                                              : m_VorlaufMs;
        if (bStandWieFertig)
            m_VorlaufMs = vorlaufNeu;
        if (bKilled) {
            // It ended after its day files were written: they hold the records, and the next run
            // must neither lose nor double them.
            if (kill == EEreignis::KillNachTagesdateien) {
                if (bKillUnterHier && !bUnter)
                    problem += "; the run wrote nothing among the points stored before it";
                problem +=
                    CheckStandNachKill(bGespeichert, standVorLetztem == standVorher, neu, zeiten, vorlaufNeu);
                journal << (bGespeichert ? "[it stored records: the record file names its newest]\n" : "");
            }
            if (!problem.empty()) {
                FAIL() << "seed " << seed << ", run " << run << " (killed) [" << Names(ev) << "] "
                       << ereignis.str() << "\n"
                       << problem << "\n"
                       << journal.str();
            }
            MarkStored(neu, zeiten);
            if (bNeu)
                m_bGeleertNachStand = false;
            if (bStandWieFertig)
                m_iStandDatei = NeuesterGespeichert();
            anzKillUnter += bUnter && kill == EEreignis::KillNachTagesdateien ? 1 : 0;
            continue;
        }
        wxArrayString erwartet;
        if (anzUnplatzierbar > 0)
            erwartet.Add(VerworfenText(anzUnplatzierbar));
        if (bClearFails && bNeu)
            erwartet.Add(wxString::FromUTF8("Der Datenspeicher des Loggers konnte nicht gelöscht werden."));
        else if (!bNeu)
            erwartet.Add("Logger hat keine neuen Daten.");
        const bool bFehlerErwartet = (bClearFails && bNeu) || anzUnplatzierbar > 0;
        if (m_bLastFehler != bFehlerErwartet)
            problem += m_bLastFehler ? "; the run reported a failure" : "; the run reported no failure";
        if (ok != bNeu)
            problem += ok ? "; the run wrote without a new record" : "; the run ended before writing";
        // Records the run placed later than this run's clock said (known as new, they follow
        // the ones before them), and by how much at most: the run tells exactly that. Those the
        // logger made after the read went in without a question.
        int anzSpaeter = 0;
        int64_t maxSpaeterMs = 0;
        int anzUeberlappt = 0;
        for (size_t k = 0; k < neu.size(); ++k) {
            const TRecord& r = *neu[k];
            anzUeberlappt += zeiten[k].IsValid() ? 0 : 1;
            if (!zeiten[k].IsValid() || !r.uhrZeit.IsValid() || r.schrittZeit.IsValid() || r.bFremd ||
                (r.bAfterRead && r.run == run))
                continue;
            // Within a step the read-out cannot tell a record's time anyway: no notice for that.
            const int64_t spaeter = (zeiten[k] - r.uhrZeit).GetMilliseconds().GetValue();
            if (spaeter > kStepMs) {
                ++anzSpaeter;
                maxSpaeterMs = std::max(maxSpaeterMs, spaeter);
            }
        }
        if (anzSpaeter > 0) {
            // The most is the series' own reckoning of the run's clock, which may miss the
            // program's by a millisecond across a whole second.
            wxString text = NachgerueckteText(anzSpaeter, maxSpaeterMs);
            for (const int64_t d : {-1000, 1000}) {
                const wxString nah = NachgerueckteText(anzSpaeter, maxSpaeterMs + d);
                if (errors.Index(nah) != wxNOT_FOUND)
                    text = nah;
            }
            erwartet.Add(text);
        }
        // Another logger's records made before the stored newest may be said to overlap.
        for (size_t i = errors.size(); bFremdLauf && i-- > 0;) {
            if (errors[i] == UeberschneidungText(anzUeberlappt))
                errors.RemoveAt(i);
        }
        errors.Sort();
        erwartet.Sort();
        if (errors != erwartet)
            problem += "; messages: " + Join(errors) + "; expected: " + Join(erwartet);
        const bool bLeer = m_Lgr.Core().GetStartAddress() == SimLoggerMemory::EMPTY;
        if (c.reset == 0 && !bClearFails && !bLeer)
            problem += "; the logger was not cleared";
        if (c.reset == 2 && m_Lgr.Core().Calls(0xAF) != 0)
            problem += "; the logger was cleared";
        if (!problem.empty()) {
            FAIL() << "seed " << seed << ", run " << run << " ["
                   << (ev.empty() ? std::string("no event") : Names(ev)) << "] " << ereignis.str() << "\n"
                   << problem << "\n"
                   << journal.str();
        }
        MarkStored(neu, zeiten);
        // With the clock right and the stored newest at its own time, records follow it at their
        // own times again: the windows close to them.
        if (m_UhrMs == 0 && NeuesterGespeichert() >= 0 &&
            Zeitgerecht(m_Records[static_cast<size_t>(NeuesterGespeichert())])) {
            m_UhrLo = 0;
            m_UhrHi = 0;
        }
        if (bNeu)
            m_bGeleertNachStand = false;
        if (bLeer) {
            m_ErsterGehalten = m_Records.size();
            if (m_Lgr.Core().Calls(0xAF) > loeschVorher)
                m_bGeleertNachStand = true;
        }
        m_iStandDatei = wxFileExists(standPfad) ? NeuesterGespeichert() : -1;
        if (wxFileExists(standPfad)) {
            standNach[run] = ReadFileBytes(standPfad);
            neuesterNach[run] = m_iStandDatei;
            vorlaufNach[run] = m_VorlaufMs;
        }
        if (!bNeu)
            ++anzNothingNew;
        if (run == midnightRun) {
            const TDatum day(TestNow());
            const auto stored = Stored();
            const auto anzDay = std::count_if(stored.begin(), stored.end(),
                                              [&day](const TStored& s) { return s.zeitp.m_Datum == day; });
            EXPECT_TRUE(anzDay == 1 || anzDay == 2) << anzDay << "\n" << journal.str();
        }
    }

    // What the series is to go through, whatever the seed.
    for (const EEreignis e : kAlleEreignisse)
        EXPECT_TRUE(plan.Ausgefuehrt().count(e)) << Name(e) << " never came\n" << journal.str();
    EXPECT_FALSE(m_bVoraus) << "the PC clock was not set right after it was set ahead\n" << journal.str();
    EXPECT_EQ(plan.NeustartMitUhrZurueck().count(EEreignis::Neustart), 1u) << journal.str();
    EXPECT_EQ(plan.NeustartMitUhrZurueck().count(EEreignis::NeustartSofort), 1u) << journal.str();
    // A device with a clock places the records between two falls by their own times, and the
    // PC clock places no record of it: nothing is written among stored points.
    EXPECT_GE(anzUnplatzierbarGesamt, m_bClock ? 0 : 1);
    if (!m_bClock) {
        EXPECT_GE(anzKillUnter, 1) << "no run writing among stored points was stopped after its day files\n"
                                   << journal.str();
        EXPECT_GE(anzNachSchritten, 1)
            << "no record linked by the counter was read with the PC clock behind\n"
            << journal.str();
    }
    const auto anzConstant = std::count_if(m_Records.begin(), m_Records.end(),
                                           [](const TRecord& r) { return r.bConstant && !r.bLost; });
    EXPECT_EQ(
        std::count_if(m_Records.begin(), m_Records.end(), [](const TRecord& r) { return r.bAfterRead; }),
        static_cast<long>(actRuns.size()));
    EXPECT_GE(anzLost, 1);
    EXPECT_GE(anzNothingNew, 1);
    EXPECT_GE(anzConstant, 5);
    EXPECT_GE(static_cast<long>(m_Records.size()) - anzConstant - anzLost, 5);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOutE2eSeriesTest,
                         ::testing::Values(TSeriesCase{"ClearedWithoutClock", 0, false},
                                           TSeriesCase{"NeverClearedWithoutClock", 2, false},
                                           TSeriesCase{"ClearedWithClock", 0, true},
                                           TSeriesCase{"NeverClearedWithClock", 2, true}),
                         [](const ::testing::TestParamInfo<TSeriesCase>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
