// The PC clock against a logger without a device clock, end to end against the simulated
// Ethernet logger: a clock set wrong while the logger lost power, and the changes of summer time.
// The records carry only the logger's step counter; their times come from the read-out time or
// follow the stored newest by steps. No record may be lost, doubled or moved from its local time
// but where the day files cannot hold it there: the repeated hour of autumn keeps only what is
// newer than its first pass, and records after a fall of the counter read with the clock behind
// keep only their order.

#include "ReadOutE2eClockFixture.h"

#include "app/AtomicFile.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// The logger lost power (its counter started again) with the PC clock set back or on before the
// next read-out, with three records before the fall or none (the power cut right after the
// clear): the records after the fall follow those before it, whatever the read-out time makes
// of them, and none is left out as an overlap, in every reset mode.
TEST_F(ClockE2eTest, PowerCutWithTheClockSetWrongLosesNoRecord)
{
    const struct
    {
        const char* name;
        int uhrFehlerMin;
        int vorFall;
    } cases[] = {
        {"clock right (control)", 0, 3}, {"clock right, power cut right after the clear (control)", 0, 0},
        {"clock 1 h back", -60, 3},      {"clock 1 h back, power cut right after the clear", -60, 0},
        {"clock 2 h back", -120, 3},     {"clock 2 h back, power cut right after the clear", -120, 0},
        {"clock 1 h on", 60, 3},         {"clock 1 h on, power cut right after the clear", 60, 0},
    };
    for (const int mode : {0, 1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.name);
            Anew(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
            RecordSteps(3);
            wxArrayString errors;
            ASSERT_TRUE(Run(mode, &errors)) << Texte(errors);
            RecordSteps(c.vorFall);
            const size_t vorFall = m_Made.size();
            PowerCut();
            RecordSteps(3);
            const size_t nachFall = m_Made.size();
            SetUhrFehler(c.uhrFehlerMin * 60);

            EXPECT_TRUE(Run(mode, &errors)) << Texte(errors);
            EXPECT_FALSE(m_bLastFehler) << Texte(errors);
            EXPECT_FALSE(HasOverlapText(errors)) << Texte(errors);
            EXPECT_EQ(Cleared(), mode != 2);
            // After the fall only the order tells, unless the clock was right.
            ExpectAllInOrder(nachFall, [&](size_t k) { return k < vorFall || c.uhrFehlerMin == 0; });

            // The clock right again: three more records follow all those.
            SetUhrFehler(0);
            RecordSteps(3);
            EXPECT_TRUE(Run(mode, &errors)) << Texte(errors);
            EXPECT_FALSE(m_bLastFehler) << Texte(errors);
            EXPECT_FALSE(HasOverlapText(errors)) << Texte(errors);
            EXPECT_EQ(Cleared(), mode != 2);
            // A clock set on placed the records of the second run late; the new ones follow them.
            ExpectAllInOrder(m_Made.size(), [&](size_t k) {
                return k < vorFall || c.uhrFehlerMin == 0 || (k >= nachFall && c.uhrFehlerMin < 0);
            });
        }
    }
}

// A day with a change of summer time (both at 01:00 UTC): the span read, and in autumn the
// repeated hour (local 02:00 to 03:00 twice) as moments.
struct TUmstellung
{
    const char* name;
    wxDateTime von;
    int stunden;
    wxDateTime wiederholtVon;
    wxDateTime wiederholtBis;
};

// Read-outs every `minuten` minutes, at `minute` past the hour and then on (the offsets from UTC
// are whole hours: UTC and local minutes agree).
struct TPlan
{
    const char* name;
    int minuten;
    int minute;
};

// From an hour before the change (local 01:40 CEST) to 03:40 CET.
TUmstellung Herbst()
{
    return {"autumn 2026", Utc(2026, 10, 24, 23, 40), 3, Utc(2026, 10, 25, 0, 0), Utc(2026, 10, 25, 2, 0)};
}

// From 00:40 CET to 04:40 CEST.
TUmstellung Fruehling()
{
    return {"spring 2027", Utc(2027, 3, 27, 23, 40), 3, wxDateTime(), wxDateTime()};
}

const TPlan kPlaene[] = {{"every 10 minutes", 10, 5}, {"hourly at half past", 60, 30}};

// What EachOnce expects of the records made besides each being stored once.
struct TErwartung
{
    // The records that lie at their own time: from a second before it to spaetS after it.
    std::function<bool(size_t)> bEigeneZeit;
    int64_t spaetS = 1;
    // The records that may be missing (left out as overlapping); none where not set.
    std::function<bool(size_t)> bDarfFehlen;
    // How far a stored local time lies from the moment a record was made, in seconds; where not
    // set, as the local times of both read.
    std::function<int64_t(const TDatumUhrzeit&, const wxDateTime&)> abstand;
};

// Every record made is stored exactly once (or, where `e` allows it, not at all), at strictly
// increasing times, and no point stands for a record not made; those that `e` names lie at their
// own time. What is wrong, "" when nothing is.
std::string EachOnce(const std::vector<wxDateTime>& made, const std::vector<TStored>& stored, const TErwartung& e,
                     const std::string& liste)
{
    std::vector<int> anz(made.size(), 0);
    TBefund rueckwaerts, fremd, doppelt, fehlt, verschoben;
    for (size_t k = 0; k < stored.size(); ++k) {
        const long n = Number(stored[k]);
        const std::string punkt = std::to_string(n) + " at " + Lokal(stored[k].zeitp);
        if (k > 0 && Wand(stored[k].zeitp) <= Wand(stored[k - 1].zeitp))
            rueckwaerts.Add(punkt + " after " + Lokal(stored[k - 1].zeitp));
        if (n < 0 || static_cast<size_t>(n) >= made.size()) {
            fremd.Add(punkt);
            continue;
        }
        const size_t idx = static_cast<size_t>(n);
        ++anz[idx];
        const int64_t d = e.abstand ? e.abstand(stored[k].zeitp, made[idx]) : Wand(stored[k].zeitp) - Wand(made[idx]);
        if (e.bEigeneZeit(idx) && (d < -1 || d > e.spaetS))
            verschoben.Add(punkt + " made " + Lokal(made[idx]) + ", " + std::to_string(d) + " s");
    }
    for (size_t n = 0; n < anz.size(); ++n) {
        if (anz[n] > 1)
            doppelt.Add(std::to_string(n) + " " + std::to_string(anz[n]) + " times");
        else if (anz[n] == 0 && !(e.bDarfFehlen && e.bDarfFehlen(n)))
            fehlt.Add(std::to_string(n) + " made " + Lokal(made[n]));
    }
    std::string out;
    const std::pair<const char*, const TBefund*> arten[] = {{"points of no record", &fremd},
                                                            {"stored more than once", &doppelt},
                                                            {"missing", &fehlt},
                                                            {"day files going back in time", &rueckwaerts},
                                                            {"not at their own time", &verschoben}};
    for (const auto& [was, b] : arten) {
        if (b->anz > 0)
            out += std::to_string(b->anz) + " " + was + ": " + b->beispiele + "\n";
    }
    return out.empty() ? out : out + "day files: " + liste;
}

class SummerTimeE2eTest : public ClockE2eTest
{
protected:
    void SetUp() override
    {
        ClockE2eTest::SetUp();
        // The cases are Berlin's days: 02:30 local comes twice on the autumn day.
        ASSERT_EQ(Wand(Utc(2026, 10, 25, 0, 30)), Wand(Utc(2026, 10, 25, 1, 30)))
            << "the tests run with TZ=Europe/Berlin";
    }

    bool ImWiederholten(const TUmstellung& u, const wxDateTime& t) const
    {
        return u.wiederholtVon.IsValid() && t >= u.wiederholtVon && t < u.wiederholtBis;
    }

    // Whether a local time of the day files lies in the repeated hour.
    bool ImWiederholtenLokal(const TUmstellung& u, const TDatumUhrzeit& t) const
    {
        return u.wiederholtVon.IsValid() && Wand(t) >= Wand(u.wiederholtVon) &&
               Wand(t) < Wand(u.wiederholtVon) + 3600;
    }

    // The record file names the time of the newest stored record with its offset from UTC in
    // minutes: both together give the moment the record stored at that time was made, within a
    // step. What is wrong, or "".
    std::string StandOhneOffset() const
    {
        const auto stored = Stored();
        if (stored.empty())
            return "";
        const wxString path = TAuslesestand::GetPath(LogX());
        wxXmlDocument doc;
        if (!doc.Load(path))
            return "no record file";
        const wxXmlNode* node = doc.GetRoot()->GetChildren();
        while (node && node->GetName() != "Datensatz")
            node = node->GetNext();
        if (!node)
            return "no record in the file";
        wxString offset;
        if (!node->GetAttribute("UtcOffset", &offset))
            return "no UtcOffset beside " + node->GetAttribute("Datum").ToStdString() + " " +
                   node->GetAttribute("Zeit").ToStdString();
        int jahr = 0, monat = 0, tag = 0, stunde = 0, min = 0, sek = 0, minuten = 0;
        std::string was = node->GetAttribute("Datum").ToStdString() + " " +
                           node->GetAttribute("Zeit").ToStdString() + " UtcOffset " + offset.ToStdString();
        if (std::sscanf(node->GetAttribute("Datum").utf8_str(), "%d-%d-%d", &jahr, &monat, &tag) != 3 ||
            std::sscanf(node->GetAttribute("Zeit").utf8_str(), "%d:%d:%d", &stunde, &min, &sek) != 3 ||
            std::sscanf(offset.utf8_str(), "%d", &minuten) != 1)
            return "unreadable: " + was;
        const auto punkt = std::find_if(stored.begin(), stored.end(), [&](const TStored& p) {
            return Wand(p.zeitp) == Wand(jahr, monat, tag, stunde, min, sek);
        });
        const long n = punkt == stored.end() ? -1 : Number(*punkt);
        if (n < 0 || static_cast<size_t>(n) >= m_Made.size())
            return "no record stored at " + was;
        const wxDateTime made = m_Made[static_cast<size_t>(n)];
        was += " for a record made " + Lokal(made);
        const int64_t moment = Wand(jahr, monat, tag, stunde, min, sek) - int64_t(minuten) * 60;
        const int64_t d = moment - static_cast<int64_t>(made.GetTicks());
        return d >= -1 && d <= kStepS ? "" : was;
    }

    // The record file as the versions before wrote it: local date and time alone.
    void StripUtcOffset() const
    {
        const wxString path = TAuslesestand::GetPath(LogX());
        std::string s = ReadFileBytes(path);
        const std::string attr = " UtcOffset=\"";
        const size_t p = s.find(attr);
        if (p == std::string::npos)
            return;
        const size_t e = s.find('"', p + attr.size());
        ASSERT_NE(e, std::string::npos);
        s.erase(p, e + 1 - p);
        ASSERT_TRUE(WriteFileBytes(path, s));
    }

    // A record every step from the start of the span on, read as the plan says; afterwards every
    // record read and made outside the repeated hour is stored once at its own local time,
    // those of the repeated hour at most once, and the day files' times strictly increase.
    void RunPlan(const TUmstellung& u, const TPlan& plan, int mode, bool bOhneOffset)
    {
        Anew(u.von);
        const int schritte = u.stunden * 3600 / kStepS;
        const wxString standPath = TAuslesestand::GetPath(LogX());
        size_t gelesen = 0;
        TBefund standFalsch;
        int ohneOffsetImWiederholten = 0;
        for (int i = 1; i <= schritte; ++i) {
            Record();
            Steps(1);
            if (TestNow().GetTicks() % (plan.minuten * 60) != plan.minute * 60)
                continue;
            const std::string vorher = ReadFileBytes(standPath);
            wxArrayString errors;
            Run(mode, &errors);
            EXPECT_FALSE(m_bLastFehler) << "read-out at " << Lokal(TestNow()) << ": " << Texte(errors);
            gelesen = m_Made.size();
            if (ReadFileBytes(standPath) != vorher) {
                const std::string falsch = StandOhneOffset();
                if (!falsch.empty())
                    standFalsch.Add("read-out at " + Lokal(TestNow()) + ": " + falsch);
            }
            if (bOhneOffset) {
                StripUtcOffset();
                TAuslesestand stand;
                stand.Load(LogX());
                if (stand.m_bValid && ImWiederholtenLokal(u, stand.m_Zeitp))
                    ++ohneOffsetImWiederholten;
            }
        }
        ASSERT_GT(gelesen, 0u);
        if (bOhneOffset) {
            EXPECT_GT(ohneOffsetImWiederholten, 0)
                << "no record file of the repeated hour was left without its offset";
        }
        EXPECT_EQ(standFalsch.anz, 0) << "record file: " << standFalsch.beispiele;

        // Records made after the last read-out are not read yet.
        const std::vector<wxDateTime> read(m_Made.begin(), m_Made.begin() + static_cast<std::ptrdiff_t>(gelesen));
        const auto imWiederholten = [&](size_t n) { return ImWiederholten(u, read[n]); };
        const std::string falsch =
            EachOnce(read, Stored(), {[&](size_t n) { return !imWiederholten(n); }, kStepS, imWiederholten, {}}, Liste());
        EXPECT_TRUE(falsch.empty()) << falsch;
    }
};

// Read-outs every ten minutes or hourly across both changes of summer time, cleared each time or
// never: each record at its own local time, the repeated hour of autumn stored at most once.
TEST_F(SummerTimeE2eTest, ChangesKeepEveryRecordAtItsLocalTime)
{
    for (const TUmstellung& u : {Herbst(), Fruehling()}) {
        for (const TPlan& plan : kPlaene) {
            for (const int mode : {0, 2}) {
                SCOPED_TRACE(testing::Message() << u.name << ", " << plan.name << ", mode " << mode);
                RunPlan(u, plan, mode, false);
            }
        }
    }
}

// The record file as earlier versions wrote it, without the offset, its time in the repeated
// hour: it still loads, taken as the first pass of that hour, and the next run neither doubles
// nor shifts a record.
TEST_F(SummerTimeE2eTest, RecordFileWithoutOffsetInTheRepeatedHour)
{
    for (const TPlan& plan : kPlaene) {
        for (const int mode : {0, 2}) {
            SCOPED_TRACE(testing::Message() << plan.name << ", mode " << mode);
            RunPlan(Herbst(), plan, mode, true);
        }
    }
}

// In the hour that comes twice in autumn, the logger records between the reading and the clear:
// what it added falls in local times stored already, so no read-out can take it. The clear waits
// for the next read-out, and the message says which records cannot be stored, not that they will
// be taken.
TEST_F(SummerTimeE2eTest, CatchUpInTheRepeatedHourSaysWhatCannotBeStored)
{
    Anew(Utc(2026, 10, 25, 0, 20)); // 02:20 summer time
    RecordSteps(180);               // to 02:50 summer time
    wxArrayString errors;
    ASSERT_TRUE(Run(0, &errors)) << Texte(errors);
    Steps(60);       // 02:00 standard time: the hour again
    RecordSteps(30); // to 02:05
    TProgress progress;
    progress.actAtPhase = RDOUT_PHASE_FERTIG;
    progress.act = [this] { Record(); };
    errors.Clear();
    ASSERT_TRUE(RunSilent(Setup(0), &errors, &progress));
    EXPECT_FALSE(m_bLastFehler) << Texte(errors);
    EXPECT_FALSE(Cleared());
    const wxString gespeichert = wxString::FromUTF8(
        "Der Datenspeicher des Loggers wurde nicht gelöscht, da der Logger seit dem Auslesen weitere Daten "
        "aufgezeichnet hat. 1 Zeitpunkt davon fällt in eine bereits gespeicherte Zeit (die doppelte Stunde am "
        "Ende der Sommerzeit) und kann nicht gespeichert werden. Die übrigen werden beim nächsten Auslesen "
        "übernommen.");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), gespeichert), 1) << Texte(errors);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), kNichtGeloeschtNeueDaten), 0) << Texte(errors);
}

// What a run says when it placed records after the stored ones that by the PC clock would come
// before them.
const char* const kVorGespeichert = "nach der Uhr des Computers vor bereits gespeicherten Daten";

// How far a day file's local time lies from an instant: from the nearer of the instants that
// local time names (two in the repeated hour), in seconds.
int64_t AbstandS(const TDatumUhrzeit& lokal, const wxDateTime& moment)
{
    const int64_t m = static_cast<int64_t>(moment.GetTicks());
    int64_t best = INT64_MAX;
    for (const int64_t offset : {int64_t(7200), int64_t(3600)}) {
        const time_t t = static_cast<time_t>(Wand(lokal) - offset);
        std::tm tm{};
        localtime_r(&t, &tm);
        if (tm.tm_gmtoff != offset)
            continue;
        const int64_t d = static_cast<int64_t>(t) - m;
        if (std::llabs(d) < std::llabs(best))
            best = d;
    }
    return best;
}

// The PC clock an hour ahead from 00:45 summer time through the night the clock goes back,
// read every five minutes; put right while the repeated hour's second pass runs, 45 minutes
// after the last read-out, then read every five minutes again. The records are made at 9 s
// past each ten seconds, so the one of 02:59:59 summer time finds its second held by the point
// stored there an hour earlier. Every record the runs read with the clock right lies within a
// second of the moment it was made, or it is one of the repeated hour's second pass, which the
// day files cannot hold after its first pass (left out as overlapping). So do the records of the
// first pass that the clock ahead put in the second, where the logger was never cleared (mode
// 2; a clearing run lost them). No record is placed later than its time with a notice, the
// record file names the stored record's moment, and nothing is stored twice.
TEST_F(SummerTimeE2eTest, RecordsMovedAtTheRepeatedHourKeepTheirMoments)
{
    constexpr int kSchritteJeLauf = 5 * 60 / kStepS;
    const wxDateTime zweiterVon = Utc(2026, 10, 25, 1, 0); // 02:00 standard time
    const wxDateTime zweiterBis = Utc(2026, 10, 25, 2, 0);
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Anew(Utc(2026, 10, 24, 22, 30) + wxTimeSpan::Seconds(9)); // 00:30:09 summer time
        const wxString standPath = TAuslesestand::GetPath(LogX());
        TBefund standFalsch, hinweis;
        const auto lauf = [&](const std::string& was) {
            wxArrayString errors;
            EXPECT_TRUE(Run(mode, &errors)) << was << ": " << Texte(errors);
            EXPECT_FALSE(m_bLastFehler) << was << ": " << Texte(errors);
            const std::string falsch = StandOhneOffset();
            if (!falsch.empty())
                standFalsch.Add(was + ": " + falsch);
            if (Enthaelt(errors, kVorGespeichert))
                hinweis.Add(was + ": " + Texte(errors));
        };
        for (int r = 0; r < 3; ++r) {
            RecordSteps(kSchritteJeLauf);
            lauf("clock right, " + Lokal(TestNow()));
        }
        SetUhrFehler(3600);
        while (TestNow() < Utc(2026, 10, 25, 1, 55)) {
            RecordSteps(kSchritteJeLauf);
            lauf("clock ahead, " + Lokal(TestNow()));
        }
        standFalsch = TBefund(); // while ahead, the record file names the clock's time
        hinweis = TBefund();
        const size_t richtigAb = m_Made.size();
        // Made in the first pass, which the clock ahead read as the second.
        const auto bVorausImZweiten = [&](size_t n) {
            return n < richtigAb && m_Made[n] >= Utc(2026, 10, 25, 0, 0);
        };
        RecordSteps(9 * kSchritteJeLauf);
        SetUhrFehler(0);
        lauf("clock put right, " + Lokal(TestNow()));
        for (int r = 0; r < 10; ++r) {
            RecordSteps(kSchritteJeLauf);
            lauf("clock right, " + Lokal(TestNow()));
        }
        EXPECT_EQ(standFalsch.anz, 0) << "record file: " << standFalsch.beispiele;
        EXPECT_EQ(hinweis.anz, 0) << "records placed after stored ones: " << hinweis.beispiele;

        // Read with the clock right, or kept by a logger never cleared: within a second of its moment.
        const auto bEigene = [&](size_t n) { return n >= richtigAb || (mode == 2 && bVorausImZweiten(n)); };
        const auto bZweiterDurchgang = [&](size_t n) { return m_Made[n] >= zweiterVon && m_Made[n] < zweiterBis; };
        const std::string falsch = EachOnce(
            m_Made, Stored(),
            {bEigene, 1, [&](size_t n) { return !bEigene(n) || bZweiterDurchgang(n); }, AbstandS}, Liste());
        EXPECT_TRUE(falsch.empty()) << falsch;
    }
}

std::string UhrText(int fehlerS)
{
    if (fehlerS == 0)
        return "right";
    const int betrag = fehlerS < 0 ? -fehlerS : fehlerS;
    return std::string(fehlerS < 0 ? "-" : "+") +
           (betrag % 3600 == 0 ? std::to_string(betrag / 3600) + " h" : std::to_string(betrag / 60) + " min");
}

// The PC clock set wrong for two read-outs five minutes apart and then put right, in reset
// mode 0 and 2. Its error may reach the records read while it was wrong and those the first
// run after the correction finds before the stored ones (they follow the stored newest a second
// apart until their own times are later, with a notice); from the second right run on every
// record lies at its own time again. A clock behind that was never ahead moves none: the counter
// tells their times. No record is lost or doubled, and the day files' times strictly increase.
TEST_F(ClockE2eTest, ClockPutRightAgainMovesOnlyTheRecordsReadWhileItWasWrong)
{
    constexpr int kStunde = 3600;
    constexpr int kSchritteJeLauf = 5 * 60 / kStepS;
    // The clock's error at each read-out, in seconds (0: right).
    const struct
    {
        const char* name;
        std::vector<int> uhrFehlerS;
    } cases[] = {
        {"1 h ahead", {0, 0, kStunde, kStunde, 0, 0, 0}},
        {"a day ahead", {0, 0, 24 * kStunde, 24 * kStunde, 0, 0, 0}},
        {"1 h back", {0, 0, -kStunde, -kStunde, 0, 0, 0}},
        {"a few minutes fast", {0, 0, 180, 180, 0, 0, 180, 180, 0, 0}},
    };
    using TSchluessel = std::pair<long, int64_t>; // a point's record number and wall-clock time
    for (const auto& c : cases) {
        for (const int mode : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "clock " << c.name << ", mode " << mode);
            Anew(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
            std::multiset<TSchluessel> vorher;
            for (size_t r = 0; r < c.uhrFehlerS.size(); ++r) {
                const int fehler = c.uhrFehlerS[r];
                const size_t von = m_Made.size();
                RecordSteps(kSchritteJeLauf);
                SetUhrFehler(fehler);
                const std::string lauf = "run " + std::to_string(r + 1) + ", clock " + UhrText(fehler) + ": ";
                wxArrayString errors;
                EXPECT_TRUE(Run(mode, &errors)) << lauf << Texte(errors);
                EXPECT_FALSE(m_bLastFehler) << lauf << Texte(errors);
                EXPECT_EQ(Cleared(), mode != 2) << lauf;

                // What this run added to the day files, and what went from them.
                const auto jetzt = Stored();
                std::vector<TStored> neu;
                for (const TStored& p : jetzt) {
                    const auto it = vorher.find({Number(p), Wand(p.zeitp)});
                    if (it != vorher.end())
                        vorher.erase(it);
                    else
                        neu.push_back(p);
                }
                TBefund weg;
                for (const TSchluessel& k : vorher)
                    weg.Add(std::to_string(k.first));
                EXPECT_EQ(weg.anz, 0) << lauf << "stored points gone or moved: records " << weg.beispiele;
                vorher.clear();
                for (const TStored& p : jetzt)
                    vorher.insert({Number(p), Wand(p.zeitp)});

                // The records it read, each once, in the order made at increasing times; where
                // they lie against their times by the clock of this run, and their own times.
                const size_t bis = m_Made.size();
                std::vector<TStored> eigene;
                TBefund fremd;
                for (const TStored& p : neu) {
                    const long n = Number(p);
                    if (n >= static_cast<long>(von) && n < static_cast<long>(bis))
                        eigene.push_back(p);
                    else
                        fremd.Add(Punkt(p));
                }
                std::stable_sort(eigene.begin(), eigene.end(),
                                 [](const TStored& x, const TStored& y) { return Number(x) < Number(y); });
                // A clock behind that was never ahead moves no record linked by the counter.
                const bool bNieVoraus =
                    std::none_of(c.uhrFehlerS.begin(), c.uhrFehlerS.begin() + static_cast<long>(r) + 1,
                                 [](int f) { return f > 0; });
                const bool bEigeneZeit = (fehler == 0 && (r == 0 || c.uhrFehlerS[r - 1] == 0)) || bNieVoraus;
                bool bJeEinmal = eigene.size() == bis - von;
                bool bAlleNachUhr = true;
                TBefund rueckwaerts, verschoben, spaet;
                for (size_t k = 0; k < eigene.size(); ++k) {
                    const TStored& p = eigene[k];
                    if (k > 0 && Number(p) == Number(eigene[k - 1]))
                        bJeEinmal = false;
                    else if (k > 0 && Wand(p.zeitp) <= Wand(eigene[k - 1].zeitp))
                        rueckwaerts.Add(Punkt(p) + " after " + Punkt(eigene[k - 1]));
                    const wxDateTime made = m_Made[static_cast<size_t>(Number(p))];
                    const int64_t d = Wand(p.zeitp) - Wand(made);
                    if (bEigeneZeit && (d < -1 || d > kStepS))
                        verschoben.Add(Punkt(p));
                    const int64_t dUhr = Wand(p.zeitp) - Wand(made + wxTimeSpan::Seconds(fehler));
                    if (dUhr > kStepS)
                        spaet.Add(Punkt(p));
                    bAlleNachUhr = bAlleNachUhr && dUhr >= -1 && dUhr <= kStepS;
                }
                EXPECT_TRUE(bJeEinmal) << lauf << "stored " << eigene.size() << " points of its records " << von
                                       << " .. " << bis - 1;
                EXPECT_EQ(fremd.anz, 0) << lauf << "stored points of records it did not read: " << fremd.beispiele;
                EXPECT_EQ(rueckwaerts.anz, 0) << lauf << "not at increasing times: " << rueckwaerts.beispiele;
                EXPECT_EQ(verschoben.anz, 0) << lauf << "not at their own time: " << verschoben.beispiele;
                if (spaet.anz > 0 && !bEigeneZeit) {
                    EXPECT_TRUE(Enthaelt(errors, kVorGespeichert))
                        << lauf << spaet.anz << " records later than by the clock, e.g. " << spaet.beispiele
                        << "without the notice: " << Texte(errors);
                }
                if (bAlleNachUhr || bEigeneZeit) {
                    EXPECT_FALSE(Enthaelt(errors, kVorGespeichert) || HasOverlapText(errors))
                        << lauf << "every record at its time by the clock, yet: " << Texte(errors);
                }
            }

            // Every record made once, and the day files' times strictly increasing.
            const auto stored = Stored();
            std::vector<int> anz(m_Made.size(), 0);
            TBefund rueckwaerts, fremd, doppelt, fehlt;
            for (size_t k = 0; k < stored.size(); ++k) {
                const long n = Number(stored[k]);
                if (n < 0 || static_cast<size_t>(n) >= m_Made.size())
                    fremd.Add(Punkt(stored[k]));
                else
                    ++anz[static_cast<size_t>(n)];
                if (k > 0 && Wand(stored[k].zeitp) <= Wand(stored[k - 1].zeitp))
                    rueckwaerts.Add(Punkt(stored[k]) + " after " + Punkt(stored[k - 1]));
            }
            for (size_t n = 0; n < anz.size(); ++n) {
                if (anz[n] > 1)
                    doppelt.Add(std::to_string(n) + " " + std::to_string(anz[n]) + " times");
                else if (anz[n] == 0)
                    fehlt.Add(std::to_string(n) + " made " + Lokal(m_Made[n]));
            }
            EXPECT_EQ(fremd.anz, 0) << "points of no record: " << fremd.beispiele;
            EXPECT_EQ(doppelt.anz, 0) << "stored more than once: " << doppelt.beispiele;
            EXPECT_EQ(fehlt.anz, 0) << "missing: " << fehlt.beispiele;
            EXPECT_EQ(rueckwaerts.anz, 0) << "day files going back in time: " << rueckwaerts.beispiele;
        }
    }
}

// Thrown where a run is stopped: it ends there, as a killed process would.
struct TGestoppt
{
};

// The day file a record file's note of a day about to be written names, and the size it gives
// that file; false without a note.
bool KommenderTag(const wxString& standPfad, wxString* tagDatei, long long* groesse)
{
    wxXmlDocument doc;
    if (!wxFileExists(standPfad) || !doc.Load(standPfad) || !doc.GetRoot())
        return false;
    for (const wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext()) {
        if (n->GetName() != "Kommend")
            continue;
        *tagDatei = "D" + n->GetAttribute("Tag") + ".log";
        return n->GetAttribute("Groesse").ToLongLong(groesse);
    }
    return false;
}

// The PC clock an hour ahead for two read-outs five minutes apart; the run that puts it right
// writes its records in among the points stored meanwhile, and does not finish: it is stopped
// after its day files, before its record file, or its second day fails to write (a full disk,
// the run crossing midnight), or the record file cannot be written before its day file. The
// next run stores each record exactly once, in reset modes 0
// and 2, and from the run with the clock right on every record lies at its own time. The
// controls: the clock right all along, and a run stopped while the clock is ahead.
// And a run that writes among stored points on one day and appends to the next, which exists
// already: the clock 25 min ahead put the last records read into the next day, after midnight
// (5 s more than 25 min, so that they lie between the records' own seconds: the first record
// after midnight comes after them). That run is stopped after each atomic step of its writes
// in turn, one timeline per step, in reset modes 0, 1 and 2; the next run finds no overlap.
TEST_F(ClockE2eTest, RunStoppedWhileWritingAmongStoredPointsDoublesNothing)
{
    constexpr int kStunde = 3600;
    constexpr int kSchritteJeLauf = 5 * 60 / kStepS;
    enum class EHalt
    {
        NachTagesdateien, // stopped once its day files are in place
        ZweiterTag,       // the second day's file fails to write
        StandVorher,      // the record file cannot be written before the day file (a full disk)
        JederSchritt,     // stopped before its n-th atomic step, for n = 1, 2, ... till it runs through
    };
    const std::vector<int> fuenfMinuten(6, kSchritteJeLauf);
    const struct
    {
        const char* name;
        std::vector<int> uhrFehlerS; // the clock's error at each read-out (0: right)
        size_t haltLauf;             // the run that does not finish
        EHalt halt;
        wxDateTime start;
        std::vector<int> schritte; // records made before each read-out, one a step
        std::vector<int> modi;
    } cases[] = {
        {"put right, stopped after its day files", {0, 0, kStunde, kStunde, 0, 0}, 4, EHalt::NachTagesdateien,
         wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0), fuenfMinuten, {0, 2}},
        {"put right across midnight, its second day fails", {0, 0, kStunde, kStunde, 0, 0}, 4, EHalt::ZweiterTag,
         wxDateTime(5, wxDateTime::Mar, 2024, 23, 37, 30), fuenfMinuten, {0, 2}},
        {"put right, its record file cannot be written", {0, 0, kStunde, kStunde, 0, 0}, 4, EHalt::StandVorher,
         wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0), fuenfMinuten, {0, 2}},
        {"right all along, stopped after its day files (control)", {0, 0, 0, 0, 0, 0}, 4,
         EHalt::NachTagesdateien, wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0), fuenfMinuten, {0, 2}},
        {"stopped after its day files while ahead (control)", {0, 0, kStunde, kStunde, 0, 0}, 3,
         EHalt::NachTagesdateien, wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0), fuenfMinuten, {0, 2}},
        // The ahead run's last record lands at 00:00:00; the run that puts the clock right reads
        // up to the record made at 00:00:05: 23:35:05 to 23:59:55 in among the late points of
        // the first day, 00:00:05 after the second day's one point.
        {"25 min ahead over midnight, put right: one day merged, the next appended, stopped at each step",
         {0, 0, 25 * 60 + 5, 0, 0}, 3, EHalt::JederSchritt, wxDateTime(5, wxDateTime::Mar, 2024, 23, 20, 5),
         {kSchritteJeLauf, kSchritteJeLauf, kSchritteJeLauf, 151, kSchritteJeLauf}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        for (const int mode : c.modi) {
            // The stopped run's atomic steps: stopped before step n, until a run has fewer.
            for (int halt = 1;; ++halt) {
                const bool bJeder = c.halt == EHalt::JederSchritt;
                SCOPED_TRACE(testing::Message()
                             << c.name << ", mode " << mode
                             << (bJeder ? ", stopped before step " + std::to_string(halt) : ""));
                bool bDurch = !bJeder; // the stopped run had fewer steps: it ran through
                Anew(c.start);
                std::vector<int> fehlerBeim; // per record: the clock's error at the run that read it
                for (size_t r = 0; r < c.uhrFehlerS.size(); ++r) {
                    RecordSteps(c.schritte[r]);
                    SetUhrFehler(c.uhrFehlerS[r]);
                    fehlerBeim.resize(m_Made.size(), c.uhrFehlerS[r]);
                    const std::string lauf =
                        "run " + std::to_string(r + 1) + ", clock " + UhrText(c.uhrFehlerS[r]) + ": ";
                    wxArrayString errors;
                    if (r != c.haltLauf) {
                        EXPECT_TRUE(Run(mode, &errors)) << lauf << Texte(errors);
                        EXPECT_FALSE(m_bLastFehler) << lauf << Texte(errors);
                        EXPECT_FALSE(HasOverlapText(errors)) << lauf << Texte(errors);
                        continue;
                    }
                    const auto tageVorher = Snapshot();
                    const wxString standPfad = TAuslesestand::GetPath(LogX());
                    TLogFileName zweiterTag;
                    zweiterTag.Set(LogX(), TDatum(TestNow()));
                    int schritt = 0;
                    SetAtomicFaultHookAt([&](EAtomicStep step, const wxString& target) {
                        if (bJeder && ++schritt == halt)
                            throw TGestoppt();
                        if (c.halt == EHalt::ZweiterTag)
                            return step == EAtomicStep::Create && target == zweiterTag.GetFullPath();
                        if (c.halt == EHalt::StandVorher)
                            return step == EAtomicStep::Create && target == standPfad;
                        if (c.halt == EHalt::NachTagesdateien && step == EAtomicStep::Create &&
                            target == standPfad && Snapshot() != tageVorher)
                            throw TGestoppt();
                        return false;
                    });
                    bool bGestoppt = false;
                    bool ok = false;
                    try {
                        ok = Run(mode, &errors);
                    } catch (const TGestoppt&) {
                        bGestoppt = true;
                    }
                    SetAtomicFaultHookAt(nullptr);
                    if (bJeder) {
                        // A day the stopped run put in place has the size its note names.
                        wxString tagDatei;
                        long long groesse = 0;
                        if (bGestoppt && KommenderTag(standPfad, &tagDatei, &groesse)) {
                            for (const auto& [pfad, bytes] : Snapshot()) {
                                const auto vorher = tageVorher.find(pfad);
                                if (wxFileName(pfad).GetFullName() == tagDatei &&
                                    (vorher == tageVorher.end() || vorher->second != bytes)) {
                                    EXPECT_EQ(static_cast<long long>(bytes.size()), groesse) << lauf << pfad;
                                }
                            }
                        }
                        if (!bGestoppt) {
                            bDurch = true;
                            EXPECT_TRUE(ok) << lauf << Texte(errors);
                            EXPECT_FALSE(m_bLastFehler || HasOverlapText(errors)) << lauf << Texte(errors);
                        }
                        continue;
                    }
                    if (!bGestoppt) {
                        EXPECT_FALSE(ok) << lauf << Texte(errors);
                        EXPECT_TRUE(m_bLastFehler) << lauf << Texte(errors);
                    }
                    EXPECT_EQ(bGestoppt, c.halt == EHalt::NachTagesdateien) << lauf << "not stopped";
                    // Where the record file cannot learn what a day brings, the day is not written.
                    EXPECT_EQ(Snapshot() == tageVorher, c.halt == EHalt::StandVorher) << lauf;
                    // A run that put a day file in place, or was about to, leaves beside its record
                    // the one that holds once that day is written.
                    EXPECT_EQ(ReadFileBytes(standPfad).find("Kommend") != std::string::npos,
                              c.halt != EHalt::StandVorher)
                        << lauf;
                    EXPECT_FALSE(Cleared()) << lauf;
                }
                // The next run settled what the stopped one was writing.
                EXPECT_EQ(ReadFileBytes(TAuslesestand::GetPath(LogX())).find("Kommend"), std::string::npos);
                // Records read while the clock was ahead lie late; all others at their own times.
                const std::string falsch =
                    EachOnce(m_Made, Stored(), {[&](size_t k) { return fehlerBeim[k] == 0; }, kStepS, {}, {}}, Liste());
                EXPECT_TRUE(falsch.empty()) << falsch;
                if (bDurch)
                    break;
                ASSERT_LT(halt, 100) << "a run of this many atomic steps is not the run meant";
            }
        }
    }
}

// A timeline of the table below: the clock's error at each read-out.
struct TUhrZeile
{
    const char* name;
    wxDateTime (*start)();
    int minuten;          // between read-outs
    std::vector<int> uhr; // the clock's error at each read-out, in seconds (0: right)
    bool bEigeneZeit;     // every record stored, those read with the clock right at their time
    size_t eingriffLauf;  // the run stopped or failing: the first with the clock ahead
};

void PrintTo(const TUhrZeile& z, std::ostream* os)
{
    *os << z.name;
}

class ClockErrorStopE2eTest : public ClockE2eTest, public testing::WithParamInterface<TUhrZeile>
{
};

// The PC clock ahead from the third read-out on and put right two or more read-outs later, in
// reset modes 0 and 2: 3 minutes or an hour on an ordinary summer day (from 09:30, read every
// five minutes), and an hour in the night summer time ends (from 01:50 to 02:30 summer time,
// read every ten minutes: the clock ahead stores records in the first pass of the repeated hour
// late, and leaves out those it puts in the second). The first run that reads with the clock
// ahead measures how far it is ahead; the runs after it need that to store the records at their
// own times once the clock is put right. That run is stopped before each atomic step of its
// writes in turn, one timeline per step, as a kill or a power cut would stop it; and in other
// timelines each step fails once, as on a full disk. So is a customer's first read-out, which
// has no record file yet. Afterwards the day files hold exactly what the same timeline without
// the stop holds: every record at most once, and on the ordinary day every record once, those
// read with the clock right within a second of their time. A step that failed is reported as a
// failure.
TEST_P(ClockErrorStopE2eTest, ClockErrorMeasuredByAStoppedOrFailingRunIsKept)
{
    const TUhrZeile& z = GetParam();
    // How the run is interfered with at its n-th atomic step: stopped there, or the step fails.
    enum class EEingriff { Keiner, Halt, Fehler };

    // One timeline; with an interference at step `schritt` of the first run with the clock
    // ahead. The day files afterwards; *pErreicht: that run had so many steps.
    const auto zeitleiste = [&](int mode, EEingriff eingriff, int schritt, bool* pErreicht) {
        Anew(z.start());
        for (size_t r = 0; r < z.uhr.size(); ++r) {
            RecordSteps(z.minuten * 60 / kStepS);
            SetUhrFehler(z.uhr[r]);
            const std::string lauf = "run " + std::to_string(r + 1) + ", clock " + UhrText(z.uhr[r]) + ": ";
            wxArrayString errors;
            if (r != z.eingriffLauf || eingriff == EEingriff::Keiner) {
                EXPECT_TRUE(Run(mode, &errors)) << lauf << Texte(errors);
                EXPECT_FALSE(m_bLastFehler) << lauf << Texte(errors);
                EXPECT_TRUE(!z.bEigeneZeit || !HasOverlapText(errors)) << lauf << Texte(errors);
                continue;
            }
            int n = 0;
            SetAtomicFaultHookAt([&](EAtomicStep, const wxString&) {
                if (++n != schritt)
                    return false;
                if (eingriff == EEingriff::Halt)
                    throw TGestoppt();
                return true;
            });
            bool ok = false;
            try {
                ok = Run(mode, &errors);
            } catch (const TGestoppt&) {
            }
            SetAtomicFaultHookAt(nullptr);
            *pErreicht = n >= schritt;
            if (!*pErreicht) {
                EXPECT_TRUE(ok && !m_bLastFehler) << lauf << Texte(errors);
            } else if (eingriff == EEingriff::Fehler) {
                EXPECT_TRUE(m_bLastFehler) << lauf << "a write failed, yet the run reported none: " << Texte(errors);
            }
        }
        return Stored();
    };
    // The records whose points differ from the control's: "" where none does.
    const auto abweichung = [&](const std::vector<TStored>& soll, const std::vector<TStored>& ist) {
        std::map<long, std::pair<std::vector<std::string>, std::vector<std::string>>> bei;
        for (const TStored& p : soll)
            bei[Number(p)].first.push_back(Lokal(p.zeitp));
        for (const TStored& p : ist)
            bei[Number(p)].second.push_back(Lokal(p.zeitp));
        const auto text = [](const std::vector<std::string>& orte) {
            std::string s;
            for (const std::string& o : orte)
                s += (s.empty() ? "" : ", ") + o;
            return s.empty() ? std::string("nowhere") : s;
        };
        TBefund b;
        for (const auto& [n, orte] : bei) {
            if (orte.first != orte.second)
                b.Add(std::to_string(n) + ": control " + text(orte.first) + ", here " + text(orte.second));
        }
        return b.anz == 0 ? std::string() : std::to_string(b.anz) + " records differ: " + b.beispiele;
    };

    for (const int mode : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        bool bErreicht = false;
        const std::vector<TStored> kontrolle = zeitleiste(mode, EEingriff::Keiner, 0, &bErreicht);
        const size_t jeLauf = static_cast<size_t>(z.minuten * 60 / kStepS);
        std::vector<int> fehlerBeim;
        for (size_t r = 0; r < z.uhr.size(); ++r)
            fehlerBeim.resize((r + 1) * jeLauf, z.uhr[r]);
        const TErwartung erwartung{[&](size_t k) { return z.bEigeneZeit && fehlerBeim[k] == 0; }, 1,
                                   [&](size_t) { return !z.bEigeneZeit; }, {}};
        const std::string falschKontrolle = EachOnce(m_Made, kontrolle, erwartung, Liste());
        ASSERT_TRUE(falschKontrolle.empty()) << "the control: " << falschKontrolle;
        for (const EEingriff eingriff : {EEingriff::Halt, EEingriff::Fehler}) {
            for (int schritt = 1;; ++schritt) {
                SCOPED_TRACE(testing::Message() << (eingriff == EEingriff::Halt ? "stopped before" : "failing at")
                                                << " step " << schritt << " of run " << z.eingriffLauf + 1);
                bErreicht = false;
                const std::vector<TStored> stored = zeitleiste(mode, eingriff, schritt, &bErreicht);
                const std::string anders = abweichung(kontrolle, stored);
                EXPECT_TRUE(anders.empty()) << anders << "\nday files: " << Liste();
                const std::string falsch = EachOnce(m_Made, stored, erwartung, Liste());
                EXPECT_TRUE(falsch.empty()) << falsch;
                if (!bErreicht)
                    break;
                ASSERT_LT(schritt, 100) << "a run of this many atomic steps is not the run meant";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uhren, ClockErrorStopE2eTest,
    testing::Values(
        TUhrZeile{"ThreeMinutesAhead", [] { return wxDateTime(16, wxDateTime::Jun, 2026, 9, 15, 0); }, 5,
                  {0, 0, 180, 180, 0, 0}, true, 2},
        TUhrZeile{"AnHourAhead", [] { return wxDateTime(16, wxDateTime::Jun, 2026, 9, 15, 0); }, 5,
                  {0, 0, 3600, 3600, 0, 0}, true, 2},
        // The repeated hour keeps only what is newer than its first pass.
        TUhrZeile{"AnHourAheadInTheAutumnNight", [] { return Utc(2026, 10, 24, 23, 20); }, 10,
                  {0, 0, 3600, 3600, 3600, 3600, 0, 0}, false, 2},
        // The customer's first read-out, which has no record file yet.
        TUhrZeile{"FirstReadOut", [] { return wxDateTime(16, wxDateTime::Jun, 2026, 9, 15, 0); }, 5, {0, 0, 0},
                  true, 0}),
    [](const testing::TestParamInfo<TUhrZeile>& zeile) { return std::string(zeile.param.name); });

// The PC clock an hour or a day behind for three read-outs five minutes apart, then right: the
// records the counter links to the stored newest (it is in memory, or the memory's first record
// follows its counter) go at the stored record's time plus their steps, their own times, in
// reset modes 0 and 2. With a power cut before the clock goes wrong nothing links them: they
// follow the stored ones, each once and in order.
TEST_F(ClockE2eTest, ClockBehindKeepsRecordsLinkedByTheCounterAtTheirOwnTimes)
{
    constexpr int kSchritteJeLauf = 5 * 60 / kStepS;
    const struct
    {
        const char* name;
        int fehlerS;
        bool bStromausfall;
    } cases[] = {
        {"1 h behind", -3600, false},
        {"a day behind", -24 * 3600, false},
        {"1 h behind, power cut first", -3600, true},
        {"a day behind, power cut first", -24 * 3600, true},
    };
    for (const auto& c : cases) {
        for (const int mode : {0, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            Anew(wxDateTime(5, wxDateTime::Mar, 2024, 12, 0, 0));
            const std::vector<int> plan = {0, 0, c.fehlerS, c.fehlerS, c.fehlerS, 0, 0};
            size_t nachFall = 0;
            for (size_t r = 0; r < plan.size(); ++r) {
                if (c.bStromausfall && r == 2) {
                    PowerCut();
                    nachFall = m_Made.size();
                }
                RecordSteps(kSchritteJeLauf);
                SetUhrFehler(plan[r]);
                wxArrayString errors;
                const std::string lauf = "run " + std::to_string(r + 1) + ", clock " + UhrText(plan[r]) + ": ";
                EXPECT_TRUE(Run(mode, &errors)) << lauf << Texte(errors);
                EXPECT_FALSE(m_bLastFehler) << lauf << Texte(errors);
                EXPECT_FALSE(HasOverlapText(errors)) << lauf << Texte(errors);
                if (!c.bStromausfall) {
                    EXPECT_FALSE(Enthaelt(errors, kVorGespeichert)) << lauf << Texte(errors);
                }
            }
            const std::string falsch = EachOnce(
                m_Made, Stored(), {[&](size_t k) { return !c.bStromausfall || k < nachFall; }, 1, {}, {}}, Liste());
            EXPECT_TRUE(falsch.empty()) << falsch;
        }
    }
}

} // namespace
