// What a read-out takes as stored, end to end against the simulated Ethernet logger without a
// device clock, where the marks the last read-out left must not decide: another logger swapped
// in, whose own step counter gives its records their times, and the PC's time zone changed
// between read-outs, which moves the local times of the day files but not the instants the
// logger's steps count. No record may be stored twice or away from its own time.

#include "ReadOutE2eClockFixture.h"

#include <string>
#include <vector>

namespace {

const wxString kKeineNeuenDaten = "Logger hat keine neuen Daten.";

class SwapZoneE2eTest : public ClockE2eTest
{
protected:
    void SetZaehler(uint32_t zaehler)
    {
        m_Counter = zaehler;
        m_Lgr.Core().SetStepCounter(m_Counter);
    }
    // The logger records every `alle` steps from now until the clock reaches bis.
    void RecordBis(const wxDateTime& bis, int alle)
    {
        while (TestNow() < bis) {
            Record();
            Steps(alle);
        }
    }
    // A silent run that succeeds and reports no failure; its texts in *pErrors. Where the logger
    // may hold nothing new, the run may stop at saying so.
    void RunOk(int mode, wxArrayString* pErrors, bool bNichtsNeuesErlaubt = false)
    {
        const bool ok = Run(mode, pErrors);
        const std::string was = "run at " + Lokal(TestNow()) + ": " + Texte(*pErrors);
        EXPECT_TRUE(ok || (bNichtsNeuesErlaubt && *pErrors == wxArrayString(1, kKeineNeuenDaten))) << was;
        EXPECT_FALSE(m_bLastFehler) << was;
    }

    // A new customer whose logger records every 20 s from 8:40 to 9:20 UTC (January, no summer
    // time), read once in this reset mode in the process's time zone.
    void StoreBeforeZoneChange(int mode, wxArrayString* pErrors)
    {
        Anew(Utc(2025, 1, 15, 8, 40));
        RecordBis(Utc(2025, 1, 15, 9, 20), 2);
        RunOk(mode, pErrors);
    }

    // What is wrong with the record file: it keeps the logger's marks of the newest stored record
    // and names the day files' newest point by its local date and time (whole seconds); "" when
    // nothing is.
    std::string StandFalsch() const
    {
        TAuslesestand stand;
        stand.Load(LogX());
        if (!stand.m_bValid)
            return "no record file";
        const auto stored = Stored();
        const std::string was = "Zaehler=" + std::to_string(stand.m_Zaehler) +
                                " Adresse=" + std::to_string(stand.m_Adresse) + " at " + Lokal(stand.m_Zeitp);
        if (stored.empty())
            return was + " for empty day files";
        if (!stand.HasLoggerMarke() || Lokal(stand.m_Zeitp) != Lokal(stored.back().zeitp))
            return was + " for the day files' newest point " + Lokal(stored.back().zeitp);
        return "";
    }
    void ExpectStand(const char* wann) const { EXPECT_EQ(StandFalsch(), "") << "record file " << wann; }

    // The day files begin with these points, as they were.
    void ExpectKept(const std::vector<TStored>& vorher) const
    {
        const auto stored = Stored();
        size_t gleich = 0;
        while (gleich < vorher.size() && gleich < stored.size() &&
               Number(stored[gleich]) == Number(vorher[gleich]) &&
               Wand(stored[gleich].zeitp) == Wand(vorher[gleich].zeitp))
            ++gleich;
        EXPECT_EQ(gleich, vorher.size()) << "the points stored before changed; day files: " << Liste();
    }
};

// Logger A of the customer, its counter near 100000, is read at 12:05; logger B of the same type
// takes its place (the memory emptied and filled with B's records and counter) and is read at
// 12:10 with the PC clock right, and again five minutes later. B's records keep the times its own
// steps give them: those made up to A's newest stored record are left out as overlaps, every
// later one is stored once at its own time, whatever B's counter says against A's marks.
TEST_F(SwapZoneE2eTest, SwappedLoggerKeepsItsOwnTimes)
{
    const wxDateTime tag(5, wxDateTime::Mar, 2024, 12, 0, 0);
    const struct
    {
        const char* name;
        uint32_t zaehler;
        wxDateTime ab;
        int alle; // steps between B's records until 12:10
    } cases[] = {
        {"counter far below, since 10:00", 50000, tag - wxTimeSpan::Hours(2), 3},
        {"counter far above, since 10:00", 5000000, tag - wxTimeSpan::Hours(2), 3},
        {"counter far below, since the day before", 50000, tag - wxTimeSpan::Days(1), 30},
        {"counter from 0, started after A's newest", 0, tag + wxTimeSpan::Minutes(6), 1},
    };
    for (const int mode : {0, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.name);
            Anew(tag);
            SetZaehler(100000);
            RecordSteps(30);
            const size_t anzA = m_Made.size();
            const int64_t neuestA = Wand(m_Made.back());
            wxArrayString errors;
            ASSERT_TRUE(Run(mode, &errors)) << Texte(errors);

            m_Lgr.Core().ClearMemory();
            TestNow() = c.ab;
            SetZaehler(c.zaehler);
            RecordBis(tag + wxTimeSpan::Minutes(10), c.alle);
            const auto soll = [&](size_t k) {
                return k >= anzA && Wand(m_Made[k]) <= neuestA ? ESoll::Nie : ESoll::EigeneZeit;
            };
            const bool bUeberschneidung = Wand(m_Made[anzA]) <= neuestA;
            RunOk(mode, &errors);
            if (!bUeberschneidung) {
                EXPECT_FALSE(HasOverlapText(errors)) << Texte(errors);
            }
            EXPECT_EQ(Cleared(), mode == 0);
            ExpectInOrder(soll);

            RecordBis(tag + wxTimeSpan::Minutes(15), 1);
            RunOk(mode, &errors);
            EXPECT_EQ(Cleared(), mode == 0);
            ExpectInOrder(soll);
        }
    }
}

// The PC's time zone changed between read-outs, in January (no summer time): the logger's marks
// still tell which records are stored. From UTC to Berlin local time moves on an hour: a run
// that finds nothing new, then records stored at their Berlin local time, none twice. From
// Berlin to UTC it moves back an hour: records of that hour fall before the stored ones and may
// be left out as overlaps, even by two runs, and the later ones are stored at their UTC local
// time, none twice. The record file keeps the marks after every run and names the day files'
// newest point.
TEST_F(SwapZoneE2eTest, ZoneChangeStoresNothingTwice)
{
    const struct
    {
        const char* name;
        const char* von;
        const char* nach;
        std::vector<int> minuten; // the logger records this long before each run after the change
    } cases[] = {
        {"UTC to Berlin", "UTC", "Europe/Berlin", {0, 20}},
        {"Berlin to UTC", "Europe/Berlin", "UTC", {15, 15, 50}},
    };
    for (const int mode : {0, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.name);
            TZeitzone zone(c.von);
            wxArrayString errors;
            StoreBeforeZoneChange(mode, &errors);
            const size_t anzVorher = m_Made.size();
            ExpectStand("before the change");
            ExpectAllInOrder(anzVorher, [](size_t) { return true; });
            const auto vorher = Stored();
            ASSERT_FALSE(vorher.empty());

            zone.Set(c.nach);
            // After the change, a record is stored at its own local time once that comes after
            // the day files' newest point; before, it may be left out as an overlap.
            const auto soll = [&](size_t k) {
                if (k < anzVorher)
                    return ESoll::Muss;
                return Wand(m_Made[k]) > Wand(vorher.back().zeitp) ? ESoll::EigeneZeit : ESoll::Darf;
            };
            Steps(6);
            for (const int minuten : c.minuten) {
                RecordBis(TestNow() + wxTimeSpan::Minutes(minuten), 2);
                RunOk(mode, &errors, soll(m_Made.size() - 1) != ESoll::EigeneZeit);
                SCOPED_TRACE(testing::Message() << "run at " << Lokal(TestNow()) << ": " << Texte(errors));
                ExpectStand("after the change");
                ExpectKept(vorher);
                ExpectInOrder(soll);
            }
            EXPECT_EQ(Cleared(), mode == 0);
        }
    }
}

// The PC moved to a zone further west after a read-out: the 30 records made since have new local
// times not later than the stored ones. They are new data that the day files cannot hold: left
// out as overlaps, and the run says so in every reset mode, never that the logger had nothing
// new. A notice, no failure; the day files stay as they were.
TEST_F(SwapZoneE2eTest, MoveWestSaysOverlapInEveryMode)
{
    const wxString ueberschneidung = wxString::FromUTF8(
        "30 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden.");
    const struct
    {
        const char* name;
        const char* von;
        const char* nach;
    } cases[] = {
        {"Kolkata to UTC", "Asia/Kolkata", "UTC"},
        {"Adelaide to Berlin", "Australia/Adelaide", "Europe/Berlin"},
        {"UTC to St. John's", "UTC", "America/St_Johns"},
    };
    for (const int mode : {0, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.name);
            TZeitzone zone(c.von);
            wxArrayString errors;
            StoreBeforeZoneChange(mode, &errors);
            const auto vorher = Stored();
            ASSERT_FALSE(vorher.empty());

            zone.Set(c.nach);
            Steps(6);
            RecordSteps(30);
            EXPECT_TRUE(Run(mode, &errors)) << Texte(errors);
            EXPECT_EQ(errors, wxArrayString(1, ueberschneidung)) << Texte(errors);
            EXPECT_FALSE(m_bLastFehler);
            ExpectKept(vorher);
            EXPECT_EQ(Stored().size(), vorher.size()) << Liste();
            ExpectStand("after the move west");
        }
    }
}

} // namespace
