#pragma once
// The end-to-end fixture of the read-out against the PC clock: the simulated Ethernet logger
// with one device without a clock, numbered records, a test clock that goes on together with
// the logger's step counter and can be set wrong, power cuts, and the check that the day files
// hold the records in order at their own local times. Shared by the tests of the clock, of
// summer time, of a logger swapped in and of a changed time zone; the time zone of the process
// set for a test.

#include "ReadOutE2eFixture.h"

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

inline constexpr int kStepS = 10;

// A frame whose values tell which record it is: the first two temperatures hold the number in
// tenths of a degree, n % 1000 and n / 1000 (values alone repeat in the logger's pattern frames).
inline std::vector<uint8_t> NumberedFrame(size_t n)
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
inline long Number(const TStored& p)
{
    if (p.analog.size() < 2 || p.analog[0] < 0 || p.analog[0] > 999 || p.analog[1] < 0)
        return -1;
    return p.analog[1] * 1000L + p.analog[0];
}

// Wall-clock seconds: local date and time fields counted as if they were UTC, the way the day
// files keep them (without an offset). Two of them compare as the day files' times do.
inline int64_t Wand(int jahr, int monat, int tag, int stunde, int min, int sek)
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

inline int64_t Wand(const TDatumUhrzeit& t)
{
    return Wand(t.m_Datum.m_Jahr, t.m_Datum.m_Monat, t.m_Datum.m_Tag, t.m_Zeit.m_Std, t.m_Zeit.m_Min,
                t.m_Zeit.m_Sek);
}

// The local wall clock at a moment, in this process's time zone.
inline int64_t Wand(const wxDateTime& moment)
{
    const time_t tt = moment.GetTicks();
    std::tm tm{};
    localtime_r(&tt, &tm);
    return static_cast<int64_t>(timegm(&tm));
}

inline wxDateTime Utc(int jahr, int monat, int tag, int stunde, int min)
{
    return wxDateTime(static_cast<time_t>(Wand(jahr, monat, tag, stunde, min, 0)));
}

inline std::string Lokal(const wxDateTime& moment)
{
    return moment.Format("%Y-%m-%d %H:%M:%S %Z").ToStdString();
}

inline std::string Lokal(const TDatumUhrzeit& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.m_Datum.m_Jahr, t.m_Datum.m_Monat,
                  t.m_Datum.m_Tag, t.m_Zeit.m_Std, t.m_Zeit.m_Min, t.m_Zeit.m_Sek);
    return buf;
}

inline std::string Texte(const wxArrayString& errors)
{
    std::string out;
    for (const wxString& t : errors)
        out += "\"" + t.ToStdString(wxConvUTF8) + "\" ";
    return out;
}

// Whether one of the texts holds `text` (UTF-8).
inline bool Enthaelt(const wxArrayString& errors, const char* text)
{
    for (const wxString& t : errors) {
        if (t.Contains(wxString::FromUTF8(text)))
            return true;
    }
    return false;
}

inline bool HasOverlapText(const wxArrayString& errors)
{
    return Enthaelt(errors, "Zeitüberschneidung");
}

// The process's time zone, as the PC's zone set by its user; the one before comes back at the
// end of the scope.
class TZeitzone
{
public:
    explicit TZeitzone(const char* tz)
    {
        if (const char* vorher = std::getenv("TZ"))
            m_Vorher = vorher;
        Set(tz);
    }
    ~TZeitzone()
    {
        if (m_Vorher)
            setenv("TZ", m_Vorher->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TZeitzone(const TZeitzone&) = delete;
    TZeitzone& operator=(const TZeitzone&) = delete;

    void Set(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> m_Vorher;
};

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

    // A stored point as its record's number, where it lies and when that record was made.
    std::string Punkt(const TStored& p) const
    {
        const long n = Number(p);
        std::string out = std::to_string(n) + "@" + Lokal(p.zeitp);
        if (n >= 0 && static_cast<size_t>(n) < m_Made.size())
            out += " (made " + Lokal(m_Made[static_cast<size_t>(n)]) + ")";
        return out;
    }

    // The day files as record numbers with their times, for a failure message; the date where it
    // changes, and runs of evenly spaced records folded to their ends.
    std::string Liste() const
    {
        const auto stored = Stored();
        const auto gleicherAbstand = [&](size_t k) {
            return Number(stored[k + 1]) - Number(stored[k]) == Number(stored[k + 2]) - Number(stored[k + 1]) &&
                   Wand(stored[k + 1].zeitp) - Wand(stored[k].zeitp) ==
                       Wand(stored[k + 2].zeitp) - Wand(stored[k + 1].zeitp);
        };
        std::string out, datum;
        const auto punkt = [&](size_t k) {
            const std::string zeit = Lokal(stored[k].zeitp);
            out += std::to_string(Number(stored[k])) + "@" + (zeit.substr(0, 10) == datum ? "" : zeit.substr(0, 11)) +
                   zeit.substr(11) + " ";
            datum = zeit.substr(0, 10);
        };
        for (size_t k = 0; k < stored.size(); ++k) {
            punkt(k);
            size_t e = k;
            while (e + 2 < stored.size() && gleicherAbstand(e))
                ++e;
            if (e >= k + 2) {
                punkt(k + 1);
                out += ".. ";
                punkt(e + 1);
                k = e + 1;
            }
        }
        return out;
    }

    // What the day files are to hold of a record.
    enum class ESoll
    {
        Nie,        // not at all (left out as an overlap, or not read yet)
        Darf,       // at most once; its time does not tell
        Muss,       // once; its time does not tell
        EigeneZeit, // once, within a step after the local time it was made
    };

    // The day files hold records in the order made, each at most once, at strictly increasing
    // times, as soll says of each; records not made yet never.
    void ExpectInOrder(const std::function<ESoll(size_t)>& soll) const
    {
        const auto stored = Stored();
        TBefund fremd, zurueck, rueckwaerts, verschoben, fehlt;
        size_t naechster = 0; // the oldest record that may still come
        const auto fehlenBis = [&](size_t bis) {
            for (; naechster < bis; ++naechster) {
                if (soll(naechster) >= ESoll::Muss)
                    fehlt.Add(std::to_string(naechster) + " made " + Lokal(m_Made[naechster]));
            }
        };
        for (size_t k = 0; k < stored.size(); ++k) {
            const long n = Number(stored[k]);
            const bool bGemacht = n >= 0 && static_cast<size_t>(n) < m_Made.size();
            const size_t idx = static_cast<size_t>(n);
            const std::string punkt = std::to_string(n) + " at " + Lokal(stored[k].zeitp) +
                                      (bGemacht ? ", made " + Lokal(m_Made[idx]) : "");
            if (k > 0 && Wand(stored[k].zeitp) <= Wand(stored[k - 1].zeitp))
                rueckwaerts.Add(punkt + ", after " + Lokal(stored[k - 1].zeitp));
            if (!bGemacht || soll(idx) == ESoll::Nie) {
                fremd.Add(punkt);
                continue;
            }
            if (idx < naechster) {
                zurueck.Add(punkt);
                continue;
            }
            fehlenBis(idx);
            naechster = idx + 1;
            const int64_t d = Wand(stored[k].zeitp) - Wand(m_Made[idx]);
            if (soll(idx) == ESoll::EigeneZeit && (d < -1 || d > kStepS))
                verschoben.Add(punkt);
        }
        fehlenBis(m_Made.size());
        const std::pair<const char*, const TBefund*> arten[] = {
            {"not to be stored", &fremd},
            {"stored again or out of order", &zurueck},
            {"times going back", &rueckwaerts},
            {"not at their own local time", &verschoben},
            {"missing", &fehlt},
        };
        std::string befunde;
        for (const auto& [was, b] : arten) {
            if (b->anz > 0)
                befunde += std::to_string(b->anz) + " " + was + ": " + b->beispiele + "\n";
        }
        EXPECT_TRUE(befunde.empty()) << befunde << "day files: " << Liste();
    }

    // The day files hold records 0 .. anz-1, each once, in the order made, at strictly increasing
    // times; those that bAtOwnTime names within a step after the local time they were made.
    void ExpectAllInOrder(size_t anz, const std::function<bool(size_t)>& bAtOwnTime) const
    {
        ExpectInOrder([&](size_t k) {
            return k >= anz ? ESoll::Nie : bAtOwnTime(k) ? ESoll::EigeneZeit : ESoll::Muss;
        });
    }

    SimTcpLogger m_Lgr;
    CDevList m_Devs;
    uint32_t m_Counter = 1000;
    int m_UhrFehlerS = 0;
    // When record n was made, by the right time.
    std::vector<wxDateTime> m_Made;
};
