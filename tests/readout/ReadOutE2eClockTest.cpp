// The PC clock against a logger without a device clock, end to end against the simulated
// Ethernet logger: a clock set wrong while the logger lost power, and the changes of summer time.
// The records carry only the logger's step counter; their times come from the read-out time or
// follow the stored newest by steps. No record may be lost, doubled or moved from its local time
// but where the day files cannot hold it there: the repeated hour of autumn keeps only what is
// newer than its first pass, and records after a fall of the counter read with the clock behind
// keep only their order.

#include "ReadOutE2eFixture.h"

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr int kStepS = 10;

// A frame whose values tell which record it is: the first two temperatures hold the number in
// tenths of a degree, n % 1000 and n / 1000 (values alone repeat in the logger's pattern frames).
std::vector<uint8_t> NumberedFrame(size_t n)
{
    std::vector<uint8_t> frame(kFrameMK150, 0);
    const unsigned lo = static_cast<unsigned>(n % 1000);
    const unsigned hi = static_cast<unsigned>(n / 1000);
    frame[0] = static_cast<uint8_t>(lo & 0xFF);
    frame[1] = static_cast<uint8_t>(lo >> 8);
    frame[2] = static_cast<uint8_t>(hi & 0xFF);
    frame[3] = static_cast<uint8_t>(hi >> 8);
    return frame;
}

// The number of the record a stored point came from; -1 when it came from none.
long Number(const TStored& p)
{
    if (p.analog.size() < 2 || p.analog[0] < 0 || p.analog[0] > 999 || p.analog[1] < 0)
        return -1;
    return p.analog[1] * 1000L + p.analog[0];
}

// Wall-clock seconds: local date and time fields counted as if they were UTC, the way the day
// files keep them (without an offset). Two of them compare as the day files' times do.
int64_t Wand(int jahr, int monat, int tag, int stunde, int min, int sek)
{
    std::tm tm{};
    tm.tm_year = jahr - 1900;
    tm.tm_mon = monat - 1;
    tm.tm_mday = tag;
    tm.tm_hour = stunde;
    tm.tm_min = min;
    tm.tm_sec = sek;
    return static_cast<int64_t>(timegm(&tm));
}

int64_t Wand(const TDatumUhrzeit& t)
{
    return Wand(t.m_Datum.m_Jahr, t.m_Datum.m_Monat, t.m_Datum.m_Tag, t.m_Zeit.m_Std, t.m_Zeit.m_Min,
                t.m_Zeit.m_Sek);
}

// The local wall clock at a moment, in this process's time zone.
int64_t Wand(const wxDateTime& moment)
{
    const time_t tt = moment.GetTicks();
    std::tm tm{};
    localtime_r(&tt, &tm);
    return static_cast<int64_t>(timegm(&tm));
}

wxDateTime Utc(int jahr, int monat, int tag, int stunde, int min)
{
    return wxDateTime(static_cast<time_t>(Wand(jahr, monat, tag, stunde, min, 0)));
}

std::string Lokal(const wxDateTime& moment)
{
    return moment.Format("%Y-%m-%d %H:%M:%S %Z").ToStdString();
}

std::string Lokal(const TDatumUhrzeit& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.m_Datum.m_Jahr, t.m_Datum.m_Monat,
                  t.m_Datum.m_Tag, t.m_Zeit.m_Std, t.m_Zeit.m_Min, t.m_Zeit.m_Sek);
    return buf;
}

std::string Texte(const wxArrayString& errors)
{
    std::string out;
    for (const wxString& t : errors)
        out += "\"" + t.ToStdString(wxConvUTF8) + "\" ";
    return out;
}

bool HasOverlapText(const wxArrayString& errors)
{
    for (const wxString& t : errors) {
        if (t.Contains(wxString::FromUTF8("Zeitüberschneidung")))
            return true;
    }
    return false;
}

// Findings of one kind: how many, and the first few to show.
struct TBefund
{
    int anz = 0;
    std::string beispiele;
    void Add(const std::string& s)
    {
        if (anz++ < 4)
            beispiele += s + "; ";
    }
};

class ClockE2eTest : public ReadOutE2eTest
{
protected:
    void SetUp() override
    {
        ReadOutE2eTest::SetUp();
        m_Lgr.Core().SetDataLine("M", {kFrameMK150});
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;
        ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK150, 0, 0));
        TStored probe;
        probe.analog = Analog(Decode(m_Devs[0], NumberedFrame(1234)));
        ASSERT_EQ(Number(probe), 1234);
    }
    TSetupData Setup(int logReset) const
    {
        TSetupData s = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK150, logReset);
        s.Port = m_Lgr.Port();
        return s;
    }
    // A new customer on an empty logger whose counter stands at 1000; the PC clock right, at start.
    void Anew(const wxDateTime& start)
    {
        m_Lgr.Core().ClearMemory();
        ASSERT_TRUE(MakeDirs(LogX()));
        ASSERT_TRUE(wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE));
        m_Made.clear();
        m_UhrFehlerS = 0;
        UseTestClock(start);
        m_Counter = 1000;
        m_Lgr.Core().SetStepCounter(m_Counter);
    }
    // Time and the logger's step counter go on together: n steps of 10 s.
    void Steps(int n)
    {
        AdvanceClock(kStepS * n);
        m_Counter += static_cast<uint32_t>(n);
        m_Lgr.Core().SetStepCounter(m_Counter);
    }
    // The PC clock is set wrong by this many seconds (0: right again); the logger does not notice.
    void SetUhrFehler(int seconds)
    {
        AdvanceClock(seconds - m_UhrFehlerS);
        m_UhrFehlerS = seconds;
    }
    // The logger records now, at its current counter, a record of the next number.
    void Record()
    {
        m_Lgr.Core().AppendRecord({NumberedFrame(m_Made.size())}, m_Counter);
        m_Made.push_back(TestNow() - wxTimeSpan::Seconds(m_UhrFehlerS));
    }
    void RecordSteps(int n)
    {
        for (int i = 0; i < n; ++i) {
            Record();
            Steps(1);
        }
    }
    // The logger is without power for a minute; its counter then starts again at 0.
    void PowerCut()
    {
        AdvanceClock(60);
        m_Counter = 0;
        m_Lgr.Core().SetStepCounter(m_Counter);
    }
    bool Cleared() const { return m_Lgr.Core().GetStartAddress() == SimLoggerMemory::EMPTY; }
    bool Run(int mode, wxArrayString* pErrors)
    {
        pErrors->Clear();
        return RunSilent(Setup(mode), pErrors);
    }

    // The day files as record numbers with their times, for a failure message.
    std::string Liste() const
    {
        std::string out;
        for (const TStored& p : Stored())
            out += std::to_string(Number(p)) + "@" + Lokal(p.zeitp).substr(11) + " ";
        return out;
    }

    // The day files hold records 0 .. anz-1, each once, in the order made, at strictly increasing
    // times; those that bAtOwnTime names within a step after the local time they were made.
    void ExpectAllInOrder(size_t anz, const std::function<bool(size_t)>& bAtOwnTime) const
    {
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), anz) << Liste();
        for (size_t k = 0; k < anz; ++k) {
            EXPECT_EQ(Number(stored[k]), static_cast<long>(k)) << Liste();
            if (k > 0) {
                EXPECT_LT(Wand(stored[k - 1].zeitp), Wand(stored[k].zeitp)) << k << ": " << Liste();
            }
            const int64_t d = Wand(stored[k].zeitp) - Wand(m_Made[k]);
            if (bAtOwnTime(k)) {
                EXPECT_TRUE(d >= -1 && d <= kStepS)
                    << k << ": stored " << Lokal(stored[k].zeitp) << ", made " << Lokal(m_Made[k]);
            }
        }
    }

    SimTcpLogger m_Lgr;
    CDevList m_Devs;
    uint32_t m_Counter = 1000;
    int m_UhrFehlerS = 0;
    // When record n was made, by the right time.
    std::vector<wxDateTime> m_Made;
};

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
    // minutes: both together give the moment it was made, within a step. What is wrong, or "".
    std::string StandOhneOffset() const
    {
        const auto stored = Stored();
        if (stored.empty())
            return "";
        const long n = Number(stored.back());
        if (n < 0 || static_cast<size_t>(n) >= m_Made.size())
            return "the newest stored point is no record";
        const wxDateTime made = m_Made[static_cast<size_t>(n)];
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
        const std::string was = node->GetAttribute("Datum").ToStdString() + " " +
                                node->GetAttribute("Zeit").ToStdString() + " UtcOffset " +
                                offset.ToStdString() + " for a record made " + Lokal(made);
        if (std::sscanf(node->GetAttribute("Datum").utf8_str(), "%d-%d-%d", &jahr, &monat, &tag) != 3 ||
            std::sscanf(node->GetAttribute("Zeit").utf8_str(), "%d:%d:%d", &stunde, &min, &sek) != 3 ||
            std::sscanf(offset.utf8_str(), "%d", &minuten) != 1)
            return "unreadable: " + was;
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

        const auto stored = Stored();
        std::vector<int> anz(m_Made.size(), 0);
        TBefund fremd, rueckwaerts, verschoben, doppelt, fehlt;
        for (size_t k = 0; k < stored.size(); ++k) {
            const long n = Number(stored[k]);
            if (n < 0 || static_cast<size_t>(n) >= gelesen) {
                fremd.Add(std::to_string(n) + " at " + Lokal(stored[k].zeitp));
                continue;
            }
            const size_t idx = static_cast<size_t>(n);
            ++anz[idx];
            if (k > 0 && Wand(stored[k].zeitp) <= Wand(stored[k - 1].zeitp))
                rueckwaerts.Add(Lokal(stored[k].zeitp) + " after " + Lokal(stored[k - 1].zeitp));
            const int64_t d = Wand(stored[k].zeitp) - Wand(m_Made[idx]);
            if (!ImWiederholten(u, m_Made[idx]) && (d < -1 || d > kStepS))
                verschoben.Add("made " + Lokal(m_Made[idx]) + ", stored " + Lokal(stored[k].zeitp));
        }
        for (size_t n = 0; n < gelesen; ++n) {
            if (anz[n] > 1)
                doppelt.Add("made " + Lokal(m_Made[n]) + " " + std::to_string(anz[n]) + " times");
            else if (anz[n] == 0 && !ImWiederholten(u, m_Made[n]))
                fehlt.Add("made " + Lokal(m_Made[n]));
        }
        EXPECT_EQ(fremd.anz, 0) << "points of no record read: " << fremd.beispiele;
        EXPECT_EQ(rueckwaerts.anz, 0) << "times going back: " << rueckwaerts.beispiele;
        EXPECT_EQ(verschoben.anz, 0) << "not at their own local time: " << verschoben.beispiele;
        EXPECT_EQ(doppelt.anz, 0) << "stored more than once: " << doppelt.beispiele;
        EXPECT_EQ(fehlt.anz, 0) << "missing: " << fehlt.beispiele;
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

} // namespace
