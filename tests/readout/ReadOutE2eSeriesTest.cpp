// A seeded random series of unattended read-outs end to end: the simulated Ethernet logger
// records at random moments of its counter steps while a schedule reads it again and again, now
// and then under adversity (a run killed, the record file lost or older than the day files, the
// logger swapped or restarted, its memory emptied and refilled, the PC clock set on an hour),
// and after every run that ends by itself each record it held is in the day files exactly once.

#include "ReadOutE2eFixture.h"

#include <wx/filefn.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

// The logger's step counter goes on every 10 s.
constexpr int64_t kStepMs = 10000;
constexpr int kRuns = 40;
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
    bool bUhrVerstellt = false; // read after the PC clock was set on an hour
};

// What befalls a run besides its records.
enum class EEreignis
{
    Keins,
    KillNachTagesdateien, // killed after its day files, before its record file
    KillVorLoeschen,      // killed after its record file, before the logger is cleared
    StandVeraltet,        // the record file put back to an older one
    StandFehlt,           // the record file deleted
    Getauscht,            // another logger in its place
    Neustart,             // the logger's counter started again (power cut)
    UhrVerstellt,         // the PC clock set on an hour
};

const char* Name(EEreignis e)
{
    switch (e) {
    case EEreignis::KillNachTagesdateien: return "killed after the day files";
    case EEreignis::KillVorLoeschen: return "killed before the clear";
    case EEreignis::StandVeraltet: return "record file put back";
    case EEreignis::StandFehlt: return "record file deleted";
    case EEreignis::Getauscht: return "logger swapped";
    case EEreignis::Neustart: return "counter restarted";
    case EEreignis::UhrVerstellt: return "PC clock set on an hour";
    case EEreignis::Keins: break;
    }
    return "";
}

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
        return m_T0 + wxTimeSpan::Milliseconds(static_cast<int64_t>(counter - m_C0) * kStepMs);
    }

    // The logger makes a record as its counter reaches `counter`: in a stretch of constant
    // values the same frame every time (a device with a clock: the same temperature), else
    // values of its own.
    void Append(uint32_t counter, bool bConstant, int run, bool bAfterRead = false)
    {
        TRecord r;
        r.counter = counter;
        r.made = MadeAt(counter);
        r.run = run;
        r.bConstant = bConstant;
        r.bAfterRead = bAfterRead;
        r.bUhrVerstellt = m_bUhrVerstellt;
        if (m_bClock) {
            r.frame = ClockFrame(bConstant ? kConstantGrad : static_cast<uint8_t>(30 + counter % 200),
                                 TDatumUhrzeit(r.made));
        } else {
            r.frame = SimLoggerMemory::PatternFrame(bConstant ? kConstantPattern : counter, 0, kFrameMK150);
        }
        m_Lgr.Core().AppendRecord({r.frame}, counter);
        m_Records.push_back(r);
    }

    // Empties the logger's memory outside the program; what no read-out took is lost.
    std::string EmptyMemory()
    {
        m_Lgr.Core().ClearMemory();
        m_ErsterGehalten = m_Records.size();
        std::string lost;
        for (TRecord& r : m_Records) {
            if (!r.bStored && !r.bLost) {
                r.bLost = true;
                lost += " " + std::to_string(r.counter);
            }
        }
        return lost;
    }

    // The records the day files must hold after run `run`, oldest first: all not lost; in the
    // never-clear mode those made after the run's read wait for the next run.
    std::vector<TRecord*> Due(int run)
    {
        std::vector<TRecord*> due;
        for (TRecord& r : m_Records) {
            if (!r.bLost && !(r.bAfterRead && r.run == run && GetParam().reset == 2))
                due.push_back(&r);
        }
        return due;
    }

    // The time window of a record's stored point: the device's clock gives the second it was
    // made; the counter places it up to a step after that (the day files keep whole seconds).
    bool InWindow(const TRecord& r, const wxDateTime& t) const
    {
        if (m_bClock) {
            wxDateTime sec = r.made;
            sec.SetMillisecond(0);
            return t == sec;
        }
        // The PC clock set on an hour moves the read-out's times with it.
        const wxTimeSpan uhr = r.bUhrVerstellt ? wxTimeSpan::Hour() : wxTimeSpan();
        return t >= r.made - wxTimeSpan::Seconds(1) && t <= r.made + uhr + wxTimeSpan::Milliseconds(kStepMs);
    }

    // Empty when the day files hold exactly the due records, once each, in order, at their
    // times, with times strictly increasing; else the first difference.
    std::string CheckStored(const std::vector<TRecord*>& due) const
    {
        const auto stored = Stored();
        std::ostringstream out;
        const size_t n = std::max(stored.size(), due.size());
        for (size_t k = 0; k < n; ++k) {
            if (k >= stored.size()) {
                out << "record " << due[k]->counter << " (made " << Iso(due[k]->made) << ") not stored";
                break;
            }
            const wxDateTime t = stored[k].zeitp.GetWxDateTime();
            if (k > 0 && !(stored[k - 1].zeitp < stored[k].zeitp)) {
                out << "point " << k << " at " << Iso(t) << " does not follow "
                    << Iso(stored[k - 1].zeitp.GetWxDateTime());
                break;
            }
            if (k >= due.size()) {
                out << "point " << k << " at " << Iso(t) << " stored beyond the " << due.size() << " records";
                break;
            }
            const TRecord& r = *due[k];
            const TDevMessw mw = Decode(m_Devs[0], r.frame);
            if (stored[k].analog != Analog(mw) || stored[k].digital != Digital(mw) || !InWindow(r, t)) {
                out << "point " << k << " at " << Iso(t) << " is not record " << r.counter << " (made "
                    << Iso(r.made) << (r.bConstant ? ", constant" : "") << ")";
                if (stored[k].analog != Analog(mw))
                    out << ": other values";
                break;
            }
        }
        if (!out.str().empty())
            out << "; " << stored.size() << " points stored, " << due.size() << " records due";
        return out.str();
    }

    SimTcpLogger m_Lgr;
    CDevList m_Devs;
    bool m_bClock = false;
    wxDateTime m_T0;        // when the counter stepped to m_C0
    uint32_t m_C0 = 0;
    int64_t m_ElapsedMs = 0; // test time since m_T0
    std::vector<TRecord> m_Records;
    bool m_bUhrVerstellt = false;
    size_t m_ErsterGehalten = 0; // index of the oldest record the logger holds
};

// About 40 unattended runs at random moments within the counter's steps, the logger making 0
// to 3 records between them, in stretches of constant and of varying values; a few times a
// record comes between the read and the check before clearing; once the memory is emptied
// outside the program, losing records no run read; once the run comes just after midnight, so
// that the new day's file holds one or two points. After every run each record that was not
// lost is stored exactly once, near the moment it was made, and no run fails.
TEST_P(ReadOutE2eSeriesTest, EveryRecordIsStoredOnceRunAfterRun)
{
    const TSeriesCase& c = GetParam();
    const uint32_t seed = Seed();
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << c.name);
    std::mt19937 rng(seed);
    auto uniform = [&rng](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };

    // The counter steps at moments that are no whole seconds of the computer's clock.
    m_T0 = wxDateTime(5, wxDateTime::Mar, 2024, 20, 13, 40, static_cast<wxDateTime::wxDateTime_t>(uniform(0, 999)));
    m_C0 = static_cast<uint32_t>(uniform(50000, 150000));
    UseTestClock(m_T0);
    m_Lgr.Core().SetStepCounter(m_C0);
    TSetupData setup = LineSetup(SST_TCP, LOGGER_PXHUB, m_bClock ? DEVTYP_MK210 : DEVTYP_MK150, c.reset);
    setup.Port = m_Lgr.Port();

    const int midnightRun = static_cast<int>(uniform(8, 30));
    const int emptyRun = static_cast<int>(midnightRun > 20 ? uniform(4, midnightRun - 2) : uniform(midnightRun + 3, 37));
    // The runs in which the logger records between the read and the check before clearing.
    std::set<int> actRuns;
    while (actRuns.size() < 4) {
        const int r = static_cast<int>(uniform(2, kRuns));
        if (r != midnightRun && r != emptyRun)
            actRuns.insert(r);
    }
    // The adversities, each once, in runs of their own with an ordinary run after each; drawn
    // from a generator of their own, so the series around them stays as it was.
    std::mt19937 rngEv(seed + 1);
    std::map<int, EEreignis> ereignisse;
    {
        std::set<int> belegt = {midnightRun, midnightRun + 1, emptyRun, emptyRun + 1};
        belegt.insert(actRuns.begin(), actRuns.end());
        for (const EEreignis e :
             {EEreignis::KillNachTagesdateien, EEreignis::KillVorLoeschen, EEreignis::StandVeraltet,
              EEreignis::StandFehlt, EEreignis::Getauscht, EEreignis::Neustart, EEreignis::UhrVerstellt}) {
            // The midnight run reckons with the PC's date: the clock is set after it.
            const int lo = e == EEreignis::UhrVerstellt ? midnightRun + 2 : 3;
            for (int guard = 0; guard < 10000; ++guard) {
                const int r = std::uniform_int_distribution<int>(lo, kRuns - 1)(rngEv);
                if (belegt.count(r) || ereignisse.count(r) || ereignisse.count(r - 1) || ereignisse.count(r + 1))
                    continue;
                // The runs around midnight have constant values of their own; the run before a
                // record file is put back is one whose clear fails.
                if ((e == EEreignis::StandFehlt || e == EEreignis::StandVeraltet) && belegt.count(r - 1))
                    continue;
                ereignisse[r] = e;
                break;
            }
        }
    }
    std::set<EEreignis> ausgefuehrt;
    const wxString standPfad = TAuslesestand::GetPath(LogX());
    std::map<int, std::string> standNach; // the record file after each run that ended by itself
    // The last run left stored records on a logger that is otherwise cleared (it was killed,
    // or its clear failed): this one needs a new record for the usual outcome.
    bool bUngeleert = false;

    bool bConstant = chance(0.5);
    int anzLost = 0;
    int anzNothingNew = 0;
    TMsgRecorder msgs;
    std::ostringstream journal;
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
    for (int run = 1; run <= kRuns || (!ereignisse.empty() && ereignisse.rbegin()->first >= run); ++run) {
        EEreignis ev = ereignisse.count(run) ? ereignisse[run] : EEreignis::Keins;
        // What the program cannot tell is not asked of it: without the record file, stored
        // records of the same values a step or two apart, or a stored newest that is the first
        // the logger holds; a restart before anything is stored has nothing to place the records
        // before it from. Such an event waits for a later run, as does putting back a record
        // file before one was written.
        const auto [vorletzter, letzter] = newestStored();
        const bool bMehrdeutig = !letzter || firstHeld(letzter) ||
                                 (vorletzter && vorletzter->frame == letzter->frame &&
                                  letzter->counter - vorletzter->counter < 3);
        // A record file is put back only where an older one was written.
        bool bAelterer = false;
        for (const auto& [r, bytes] : standNach)
            bAelterer = bAelterer || r <= run - 2;
        if ((ev == EEreignis::StandFehlt && bMehrdeutig) || (ev == EEreignis::Neustart && !letzter) ||
            (ev == EEreignis::StandVeraltet && !bAelterer)) {
            for (int r = run + 1; r <= kRuns + 20; ++r) {
                if (!ereignisse.count(r) && !ereignisse.count(r - 1) && !ereignisse.count(r + 1) && !actRuns.count(r) &&
                    r != emptyRun && r - 1 != emptyRun &&
                    r != midnightRun && r != midnightRun + 1) {
                    ereignisse[r] = ev;
                    break;
                }
            }
            ev = EEreignis::Keins;
        }
        if (ev != EEreignis::Keins)
            ausgefuehrt.insert(ev);
        // The run before a record file is put back leaves the logger uncleared, as when its
        // clear failed.
        const auto next = ereignisse.find(run + 1);
        const bool bClearFails =
            c.reset != 2 && next != ereignisse.end() && next->second == EEreignis::StandVeraltet;
        if (bClearFails)
            m_Lgr.Core().AddFault(TSimFault{0xAF, ESimFault::Silent, 1, -1, 0});
        if (ev != EEreignis::Keins)
            journal << "[" << Name(ev) << "] ";
        if (ev == EEreignis::UhrVerstellt) {
            TestNow() += wxTimeSpan::Hour();
            m_bUhrVerstellt = true;
            // Records the logger holds unread are read with the new clock.
            for (TRecord& r : m_Records)
                r.bUhrVerstellt = r.bUhrVerstellt || !r.bStored;
        } else if (ev == EEreignis::Getauscht) {
            // The other logger took nothing of this one's along; its counter is far off.
            const std::string lost = EmptyMemory();
            anzLost += static_cast<int>(std::count(lost.begin(), lost.end(), ' '));
            const bool bOben = std::bernoulli_distribution(0.5)(rngEv);
            JumpCounter(bOben ? Counter() + 3000000 : 1000);
            journal << "lost:" << lost << ", counter now " << Counter() << "; ";
        } else if (ev == EEreignis::Neustart) {
            // A record, then the power cut: the counter from nearly 0 again, the memory kept.
            Advance(kStepMs);
            Append(Counter(), bConstant, run);
            journal << "record " << Counter() << " before it; ";
            JumpCounter(static_cast<uint32_t>(std::uniform_int_distribution<int>(0, 40)(rngEv)));
        }
        const uint32_t before = Counter();
        const bool bAct = actRuns.count(run) > 0;
        if (chance(0.3))
            bConstant = !bConstant;
        // Without the record file, records of the same values a step apart cannot be told from
        // the stored ones: the records read with a deleted file vary.
        if (ev == EEreignis::StandFehlt)
            bConstant = false;
        int64_t anzNeu = uniform(0, 3);
        int64_t ms = chance(0.1) ? uniform(60000, 2 * 3600000) : uniform(300, 45000);
        // A third of the runs come within half a second of a step of the counter, where a
        // record's time is least certain.
        const int64_t edge = chance(0.35) ? (chance(0.5) ? uniform(0, 499) : uniform(kStepMs - 500, kStepMs - 1)) : -1;
        journal << "run " << run;
        if (run == midnightRun) {
            // A few seconds past midnight: the new day's file gets only the records made since.
            const wxDateTime midnight = TestNow().GetDateOnly() + wxDateSpan::Day();
            ms = (midnight - TestNow()).GetMilliseconds().GetValue() + uniform(10000, 19999);
            bConstant = true;
            anzNeu = 0;
            journal << " (midnight)";
        } else {
            // The first record after midnight has the values of the new day's; the run that
            // loses records and the runs whose logger records after the read have records to read.
            if (run == midnightRun + 1)
                bConstant = true;
            if (run == midnightRun + 1 || run == emptyRun || bAct || bUngeleert || ev == EEreignis::StandVeraltet) {
                anzNeu = std::max<int64_t>(anzNeu, 1);
                ms = std::max<int64_t>(ms, kStepMs * anzNeu);
            }
            if (edge >= 0) {
                const int64_t at = m_ElapsedMs + ms;
                ms += edge - at % kStepMs + (at % kStepMs > edge ? kStepMs : 0);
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
        anzNeu = std::min<int64_t>(anzNeu, Counter() - before);
        while (static_cast<int64_t>(counters.size()) < anzNeu)
            counters.insert(before + static_cast<uint32_t>(uniform(1, Counter() - before)));
        for (uint32_t k : counters)
            Append(k, bConstant, run);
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
        if (ev == EEreignis::StandFehlt) {
            putBack("-");
        } else if (ev == EEreignis::StandVeraltet) {
            // The one from before the last run.
            std::string alt = "-";
            for (int r = run - 2; r >= 1 && alt == "-"; --r) {
                if (standNach.count(r))
                    alt = standNach[r];
            }
            putBack(alt);
        }

        TProgress progress;
        std::string act;
        const bool bKill = ev == EEreignis::KillNachTagesdateien || ev == EEreignis::KillVorLoeschen;
        if (bKill) {
            // Ended where its day files (and perhaps its record file) are written and the logger
            // is not cleared yet.
            progress.actAtPhase = RDOUT_PHASE_FERTIG;
            progress.act = [&, ev] {
                if (ev == EEreignis::KillNachTagesdateien)
                    putBack(standVorher);
                throw TKilled();
            };
        } else if (bAct) {
            // The logger makes a record after the reading, before the check for clearing.
            progress.actAtPhase = RDOUT_PHASE_FERTIG;
            progress.act = [&, run] {
                Advance(kStepMs);
                Append(Counter(), bConstant, run, true);
                act = "; made " + std::to_string(Counter()) + " after the read";
            };
        }
        wxArrayString errors;
        bool ok = false;
        bool bKilled = false;
        try {
            ok = RunSilent(setup, &errors, &progress);
        } catch (const TKilled&) {
            bKilled = true;
        }
        m_Lgr.Core().ClearFaults();
        journal << act << (bKilled ? "; killed" : "") << (bClearFails ? "; its clear failed" : "") << "\n";

        const std::vector<TRecord*> due = Due(run);
        bUngeleert = bKilled || bClearFails;
        if (bKilled) {
            // Its day files hold the records; the next run must neither lose nor double them.
            for (TRecord* r : due)
                r->bStored = true;
            continue;
        }
        const bool bNeu = std::any_of(due.begin(), due.end(), [](const TRecord* r) { return !r->bStored; });
        std::string problem = CheckStored(due);
        const wxArrayString erwartet =
            bClearFails && bNeu ? wxArrayString(1, wxString::FromUTF8("Der Datenspeicher des Loggers konnte nicht "
                                                                       "gelöscht werden."))
            : bNeu              ? wxArrayString()
                                : wxArrayString(1, "Logger hat keine neuen Daten.");
        if (m_bLastFehler != (bClearFails && bNeu))
            problem += m_bLastFehler ? "; the run reported a failure" : "; the run reported no failure";
        if (ok != bNeu)
            problem += ok ? "; the run wrote without a new record" : "; the run ended before writing";
        if (errors != erwartet)
            problem += "; messages: " + Join(errors);
        if (c.reset == 0 && !bClearFails && m_Lgr.Core().GetStartAddress() != SimLoggerMemory::EMPTY)
            problem += "; the logger was not cleared";
        if (c.reset == 2 && m_Lgr.Core().Calls(0xAF) != 0)
            problem += "; the logger was cleared";
        if (!problem.empty())
            FAIL() << "run " << run << ": " << problem << "\n" << journal.str();
        for (TRecord* r : due)
            r->bStored = true;
        if (m_Lgr.Core().GetStartAddress() == SimLoggerMemory::EMPTY)
            m_ErsterGehalten = m_Records.size();
        if (wxFileExists(standPfad))
            standNach[run] = ReadFileBytes(standPfad);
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
    EXPECT_EQ(ausgefuehrt.size(), 7u);
    const auto anzConstant =
        std::count_if(m_Records.begin(), m_Records.end(), [](const TRecord& r) { return r.bConstant && !r.bLost; });
    EXPECT_EQ(std::count_if(m_Records.begin(), m_Records.end(), [](const TRecord& r) { return r.bAfterRead; }),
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
                         [](const ::testing::TestParamInfo<TSeriesCase>& p) { return std::string(p.param.name); });

} // namespace
