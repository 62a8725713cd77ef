/*
 * Tests the time of day TUhrzeit, the calendar date TDatum, their pair TDatumUhrzeit, and the free
 * functions that turn local times into UTC milliseconds and back around daylight-saving changes.
 * Times compare by milliseconds since midnight, so fields that overflow compare equal to their
 * carried form. Most tests rely on the runner having set TZ to Europe/Berlin. ExpectSpans switches
 * to another zone for one call only and restores the runner's zone with InitTestTimeZone. One
 * locale test needs de_DE.UTF-8 to be generated.
 */
#include "app/DatumUhrzeit.h"

#include "support/AssertCatcher.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>

namespace {

// A span of a day's local times in a time zone: whether the day has one, and from which second
// to before which.
struct TSpanCase
{
    // A zone name as given to setenv("TZ").
    const char* tz;
    TDatum tag;
    bool bDa;
    // Seconds since local midnight; bis is the first second after the span.
    int von, bis;
};

// Each case in its own zone, through a function that finds such a span.
void ExpectSpans(bool (*span)(const TDatum&, int*, int*), std::initializer_list<TSpanCase> cases)
{
    for (const TSpanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tz << " " << c.tag.m_Tag << "." << c.tag.m_Monat);
        ::setenv("TZ", c.tz, 1);
        ::tzset();
        // -1 marks values the function did not write; they are checked only when a span exists.
        int von = -1;
        int bis = -1;
        const bool bDa = span(c.tag, &von, &bis);
        // The zone is restored right after the call, before the checks, so every later case and
        // test runs in the runner's zone again.
        InitTestTimeZone();
        EXPECT_EQ(bDa, c.bDa);
        if (c.bDa) {
            EXPECT_EQ(von, c.von);
            EXPECT_EQ(bis, c.bis);
        }
    }
}

struct TMsCase
{
    int ms;
    int std, min, sek, msek;
    bool valid;
};

TEST(TUhrzeitTest, FromMillisecondsTruncatesTowardZero)
{
    // Division truncates toward zero: 3723004 = 3600000 + 2*60000 + 3*1000 + 4 gives 1:02:03.004,
    // and its negative gives -1, -2, -3, -4. 86400000 gives hour 24, which is invalid. GetMs
    // returns the input even for invalid times.
    const TMsCase cases[] = {
        {0, 0, 0, 0, 0, true},    {86399999, 23, 59, 59, 999, true}, {86400000, 24, 0, 0, 0, false},
        {-1, 0, 0, 0, -1, false}, {3723004, 1, 2, 3, 4, true},       {-3723004, -1, -2, -3, -4, false},
    };
    for (const TMsCase& c : cases) {
        const TUhrzeit t(c.ms);
        EXPECT_EQ(t.m_Std, c.std) << c.ms;
        EXPECT_EQ(t.m_Min, c.min) << c.ms;
        EXPECT_EQ(t.m_Sek, c.sek) << c.ms;
        EXPECT_EQ(t.m_MSek, c.msek) << c.ms;
        EXPECT_EQ(t.IsValid(), c.valid) << c.ms;
        EXPECT_EQ(t.GetMs(), c.ms);
    }
}

TEST(TUhrzeitTest, ValidityOfEachField)
{
    // Valid ranges are hours 0..23, minutes and seconds 0..59, and milliseconds 0..999, with no
    // negatives.
    EXPECT_TRUE(TUhrzeit(23, 59, 59, 999).IsValid());
    EXPECT_FALSE(TUhrzeit(24, 0, 0, 0).IsValid());
    EXPECT_FALSE(TUhrzeit(0, 60, 0, 0).IsValid());
    EXPECT_FALSE(TUhrzeit(0, 0, 60, 0).IsValid());
    EXPECT_FALSE(TUhrzeit(0, 0, 0, 1000).IsValid());
    EXPECT_FALSE(TUhrzeit(-1, 0, 0, 0).IsValid());
    EXPECT_FALSE(TUhrzeit(0, 0, -1, 0).IsValid());
}

TEST(TUhrzeitTest, ComparesByMillisecondsSinceMidnight)
{
    // 60 minutes is 3600000 ms, the same as one hour, so the two compare equal although their
    // fields differ.
    const TUhrzeit overflow(0, 60, 0, 0);
    const TUhrzeit one(1, 0, 0, 0);
    EXPECT_TRUE(overflow == one);
    EXPECT_FALSE(overflow != one);
    EXPECT_TRUE(TUhrzeit(1, 0, 0, 0) < TUhrzeit(1, 0, 0, 1));
    EXPECT_TRUE(TUhrzeit(1, 0, 0, 1) > TUhrzeit(1, 0, 0, 0));
    EXPECT_TRUE(one <= overflow);
    EXPECT_TRUE(one >= overflow);
    EXPECT_FALSE(TUhrzeit(2, 0, 0, 0) <= one);
}

TEST(TUhrzeitTest, TextFormats)
{
    // Mode 0 gives the hour only, 1 adds minutes, 2 adds seconds, 3 adds a comma and three-digit
    // milliseconds, and 4 gives the compact form without separators. Any other mode asserts and
    // returns "".
    const TUhrzeit t(7, 5, 9, 42);
    EXPECT_EQ(t.Str(0), "07");
    EXPECT_EQ(t.Str(1), "07:05");
    EXPECT_EQ(t.Str(2), "07:05:09");
    EXPECT_EQ(t.Str(3), "07:05:09,042");
    EXPECT_EQ(t.Str(4), "070509");
    wxString bad = "x";
    EXPECT_WX_ASSERT(bad = t.Str(5));
    EXPECT_EQ(bad, "");
    EXPECT_WX_ASSERT(bad = t.Str(-1));
    EXPECT_EQ(bad, "");
}

TEST(TUhrzeitTest, WxDateTimeRoundTrip)
{
    const TUhrzeit t(13, 14, 15, 16);
    // GetWxDateTime puts the time on the current date; the conversion back restores every field,
    // milliseconds included.
    const wxDateTime dt = t.GetWxDateTime();
    EXPECT_EQ(TDatum(dt), TDatum(wxDateTime::Now()));
    const TUhrzeit back(dt);
    EXPECT_EQ(back.m_Std, 13);
    EXPECT_EQ(back.m_Min, 14);
    EXPECT_EQ(back.m_Sek, 15);
    EXPECT_EQ(back.m_MSek, 16);
}

struct TValidCase
{
    int tag, monat, jahr;
    bool valid;
};

TEST(TDatumTest, GregorianValidity)
{
    // Gregorian rules: a year divisible by 400 is a leap year, a century year otherwise is not.
    // Negative years are accepted.
    const TValidCase cases[] = {
        {29, 2, 2024, true},  {29, 2, 2000, true}, {29, 2, 2023, false}, {29, 2, 1900, false},
        {28, 2, 1900, true},  {0, 1, 2024, false}, {1, 13, 2024, false}, {1, 0, 2024, false},
        {31, 4, 2024, false}, {30, 4, 2024, true}, {31, 12, 2023, true}, {32, 1, 2024, false},
        {-1, 1, 2024, false}, {31, 1, -5, true},
    };
    for (const TValidCase& c : cases)
        EXPECT_EQ(TDatum(c.tag, c.monat, c.jahr).IsValid(), c.valid)
            << c.tag << "." << c.monat << "." << c.jahr;
}

TEST(TDatumTest, OrdersYearFirst)
{
    // Order goes by year, then month, then day, so a later day in an earlier month still compares
    // less.
    const TDatum dec31(31, 12, 2023);
    const TDatum jan1(1, 1, 2024);
    EXPECT_TRUE(dec31 < jan1);
    EXPECT_TRUE(jan1 > dec31);
    EXPECT_TRUE(dec31 <= jan1);
    EXPECT_FALSE(dec31 >= jan1);
    EXPECT_TRUE(TDatum(1, 2, 2024) > TDatum(31, 1, 2024));
    EXPECT_TRUE(jan1 == TDatum(1, 1, 2024));
    EXPECT_TRUE(jan1 != TDatum(2, 1, 2024));
    EXPECT_TRUE(jan1 <= jan1);
    EXPECT_TRUE(jan1 >= jan1);
}

TEST(TDatumTest, DiffTageAcrossDaylightSavingChanges)
{
    // Europe/Berlin (set by the test runner): 31 March 2024 has 23 hours, 27 October 2024 25.
    ASSERT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    // DiffTage counts calendar days, so the 23- and 25-hour days still count as one each. The
    // non-leap century gives 1 across the end of February, and ten years with three leap days give
    // 3650 + 3 = 3653.
    EXPECT_EQ(TDatum(1, 4, 2024).DiffTage(TDatum(30, 3, 2024)), 2);
    EXPECT_EQ(TDatum(30, 3, 2024).DiffTage(TDatum(1, 4, 2024)), -2);
    EXPECT_EQ(TDatum(28, 10, 2024).DiffTage(TDatum(26, 10, 2024)), 2);
    EXPECT_EQ(TDatum(26, 10, 2024).DiffTage(TDatum(28, 10, 2024)), -2);
    EXPECT_EQ(TDatum(5, 5, 2024).DiffTage(TDatum(5, 5, 2024)), 0);
    EXPECT_EQ(TDatum(1, 1, 2025).DiffTage(TDatum(1, 1, 2024)), 366);
    EXPECT_EQ(TDatum(1, 3, 2100).DiffTage(TDatum(28, 2, 2100)), 1);
    EXPECT_EQ(TDatum(1, 1, 2030).DiffTage(TDatum(1, 1, 2020)), 3653);
}

TEST(TDatumTest, DiffTageWithInvalidDateAssertsAndGivesZero)
{
    int diff = 7;
    // Day 30 in February is invalid, so DiffTage asserts and returns 0.
    EXPECT_WX_ASSERT(diff = TDatum(30, 2, 2024).DiffTage(TDatum(1, 1, 2024)));
    EXPECT_EQ(diff, 0);
}

TEST(TDatumTest, WxDateTimeRoundTripAtMidnight)
{
    // Midnight is kept even on the spring change day, and the date converts back unchanged.
    const wxDateTime dt = TDatum(31, 3, 2024).GetWxDateTime();
    EXPECT_EQ(dt.GetHour(), 0);
    EXPECT_EQ(dt.GetMinute(), 0);
    EXPECT_EQ(TDatum(dt), TDatum(31, 3, 2024));
}

TEST(TDatumTest, MonthEnum)
{
    // Months count from 1; 0 and 13 assert and give Inv_Month.
    EXPECT_EQ(GetMonthEnum(1), wxDateTime::Jan);
    EXPECT_EQ(GetMonthEnum(12), wxDateTime::Dec);
    wxDateTime::Month m = wxDateTime::Jan;
    EXPECT_WX_ASSERT(m = GetMonthEnum(13));
    EXPECT_EQ(m, wxDateTime::Inv_Month);
    EXPECT_WX_ASSERT(m = GetMonthEnum(0));
    EXPECT_EQ(m, wxDateTime::Inv_Month);
}

TEST(TDatumTest, TextFormsInCLocale)
{
    // The ISO form ignores the locale. The C locale gives month/day/two-digit year with an English
    // weekday.
    TScopedLocale locale("C");
    ASSERT_TRUE(locale.IsOk());
    const TDatum d(5, 3, 2024);
    EXPECT_EQ(d.StrIso(), "2024-03-05");
    EXPECT_EQ(d.StrLocale(), "03/05/24");
    EXPECT_EQ(d.StrMitWochentag(), "Tue, 03/05/24");
}

TEST(TDatumTest, TextFormsInGermanLocale)
{
    // The test command generates de_DE.UTF-8 (localedef) before the tests run.
    TScopedLocale locale("de_DE.UTF-8");
    ASSERT_TRUE(locale.IsOk()) << "the German locale de_DE.UTF-8 is not generated";
    const TDatum d(5, 3, 2024);
    EXPECT_EQ(d.StrIso(), "2024-03-05");
    EXPECT_EQ(d.StrLocale(), "05.03.2024");
    EXPECT_EQ(d.StrMitWochentag(), "Di, 05.03.2024");
}

TEST(TDatumUhrzeitTest, OrderDateFirstThenTime)
{
    // The date decides first: the last millisecond of one day is still before midnight of the
    // next.
    const TDatumUhrzeit earlyDayLate(1, 1, 2024, 23, 59, 59, 999);
    const TDatumUhrzeit laterDayEarly(2, 1, 2024, 0, 0, 0, 0);
    EXPECT_TRUE(earlyDayLate < laterDayEarly);
    EXPECT_TRUE(laterDayEarly > earlyDayLate);
    EXPECT_TRUE(earlyDayLate <= laterDayEarly);
    EXPECT_FALSE(earlyDayLate >= laterDayEarly);

    // Same date: the time decides, by milliseconds since midnight.
    const TDatumUhrzeit a(1, 1, 2024, 1, 0, 0, 0);
    // TUhrzeit(0, 60, 0, 0) carries to one hour, so with the same date the two stamps are equal.
    const TDatumUhrzeit b(TDatum(1, 1, 2024), TUhrzeit(0, 60, 0, 0));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a >= b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(TDatumUhrzeit(1, 1, 2024, 1, 0, 0, 1) > a);
}

TEST(TDatumUhrzeitTest, ValidityAndWxDateTime)
{
    EXPECT_TRUE(TDatumUhrzeit(29, 2, 2024, 12, 0, 0, 0).IsValid());
    EXPECT_FALSE(TDatumUhrzeit(29, 2, 2023, 12, 0, 0, 0).IsValid());
    EXPECT_FALSE(TDatumUhrzeit(28, 2, 2023, 24, 0, 0, 0).IsValid());

    // A time inside the night hours of the autumn day; the round trip must keep the 250
    // milliseconds.
    const TDatumUhrzeit stamp(31, 10, 2024, 2, 30, 15, 250);
    const TDatumUhrzeit back(stamp.GetWxDateTime());
    EXPECT_EQ(back, stamp);
    EXPECT_EQ(back.m_Zeit.m_MSek, 250);
}

// Local times and instants in Europe/Berlin around both changes of 2026/27: the hour that
// comes twice in autumn tells its instant only with the offset, and without it the earlier.
TEST(TDatumUhrzeitTest, LocalTimesAndInstantsAcrossDaylightSavingChanges)
{
    ASSERT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    // Builds the given wall time as UTC and returns its milliseconds since the epoch, so each
    // expected instant is written as a UTC time. Berlin is UTC+2 in summer and UTC+1 in winter.
    auto utc = [](int tag, int monat, int jahr, int std, int min) {
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(tag), GetMonthEnum(monat), jahr,
                          static_cast<wxDateTime::wxDateTime_t>(std), static_cast<wxDateTime::wxDateTime_t>(min))
            .FromTimezone(wxDateTime::UTC)
            .GetValue()
            .GetValue();
    };
    const struct
    {
        const char* name;
        TDatumUhrzeit lokal;
        int offsetMin; // 0: not known
        int64_t instant;
        bool bGleicheLokalzeit = true; // the instant's local time is the one given
    } cases[] = {
        {"before the autumn change", TDatumUhrzeit(25, 10, 2026, 1, 30, 0, 0), 0, utc(24, 10, 2026, 23, 30)},
        {"repeated hour, offset not known: the earlier", TDatumUhrzeit(25, 10, 2026, 2, 30, 0, 0), 0,
         utc(25, 10, 2026, 0, 30)},
        {"repeated hour, first pass", TDatumUhrzeit(25, 10, 2026, 2, 30, 0, 0), 120, utc(25, 10, 2026, 0, 30)},
        {"repeated hour, second pass", TDatumUhrzeit(25, 10, 2026, 2, 30, 0, 0), 60, utc(25, 10, 2026, 1, 30)},
        {"after the autumn change", TDatumUhrzeit(25, 10, 2026, 3, 30, 0, 0), 0, utc(25, 10, 2026, 2, 30)},
        {"skipped in spring: an hour on", TDatumUhrzeit(28, 3, 2027, 2, 30, 0, 0), 0, utc(28, 3, 2027, 1, 30),
         false},
        {"after the spring change", TDatumUhrzeit(28, 3, 2027, 3, 30, 0, 0), 0, utc(28, 3, 2027, 1, 30)},
        {"winter", TDatumUhrzeit(1, 1, 1999, 0, 0, 0, 0), 0, utc(31, 12, 1998, 23, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // offsetMin 0 stands for an unknown offset, so the overload without one has to choose the
        // instant.
        const int64_t ms = c.offsetMin ? LokalZuUtcMs(c.lokal, c.offsetMin) : LokalZuUtcMs(c.lokal);
        EXPECT_EQ(ms, c.instant);
        int offset = 0;
        // UtcMsZuLokal also returns the offset in minutes, and passing both back must give the
        // same instant.
        const TDatumUhrzeit back = UtcMsZuLokal(ms, &offset);
        if (c.bGleicheLokalzeit) {
            EXPECT_EQ(back, c.lokal);
        }
        EXPECT_EQ(LokalZuUtcMs(back, offset), ms);
        // The toolkit agrees wherever the local time names one instant.
        EXPECT_EQ(TDatumUhrzeit(wxDateTime(wxLongLong(ms))), back);
    }
}

// Where a local time comes twice, the instant from a given one on; and the local times a day
// lacks when summer time begins, in zones that move on by an hour, by half an hour, or not.
TEST(TDatumUhrzeitTest, InstantsFromAGivenOneAndTheSkippedHour)
{
    ASSERT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    const TDatumUhrzeit doppelt(25, 10, 2026, 2, 30, 0, 0);
    const int64_t sommer = LokalZuUtcMs(doppelt, 120);
    const int64_t winter = LokalZuUtcMs(doppelt, 60);
    // LokalZuUtcMsAb gives the first instant of the local time at or after the bound. The two
    // passes are 3600000 ms apart, so sommer + 1 already skips to winter, and past winter it keeps
    // the later one.
    EXPECT_EQ(LokalZuUtcMsAb(doppelt, INT64_MIN), sommer);
    EXPECT_EQ(LokalZuUtcMsAb(doppelt, sommer), sommer);
    EXPECT_EQ(LokalZuUtcMsAb(doppelt, sommer + 1), winter);
    EXPECT_EQ(LokalZuUtcMsAb(doppelt, winter + 1), winter) << "none later: the later one";
    const TDatumUhrzeit einmal(25, 10, 2026, 3, 0, 0, 0);
    // A local time that occurs once has a single instant, whatever the bound.
    EXPECT_EQ(LokalZuUtcMsAb(einmal, INT64_MAX), LokalZuUtcMs(einmal));
    EXPECT_EQ(LokalZuUtcMsAb(einmal, INT64_MIN), LokalZuUtcMs(einmal));

    // The skipped span is an hour in Berlin and St. John's but half an hour (7200 to 9000 s) at
    // Lord Howe. The autumn day, the day before the spring change, and UTC have none.
    ExpectSpans(FehlendeSekunden,
                {
                    {"Europe/Berlin", TDatum(28, 3, 2027), true, 2 * 3600, 3 * 3600},
                    {"Europe/Berlin", TDatum(25, 10, 2026), false, 0, 0},
                    {"Europe/Berlin", TDatum(27, 3, 2027), false, 0, 0},
                    {"America/St_Johns", TDatum(14, 3, 2027), true, 2 * 3600, 3 * 3600},
                    {"Australia/Lord_Howe", TDatum(4, 10, 2026), true, 2 * 3600, 2 * 3600 + 1800},
                    {"UTC", TDatum(28, 3, 2027), false, 0, 0},
                });
}

// The hour that comes twice in autumn: which local times of a day it holds, whether an instant is
// its first pass, and of a local time's two instants the one nearer a given instant.
TEST(TDatumUhrzeitTest, TheRepeatedHourAndTheNearerInstant)
{
    ASSERT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    const TDatumUhrzeit doppelt(25, 10, 2026, 2, 30, 0, 0);
    const int64_t sommer = LokalZuUtcMs(doppelt, 120);
    const int64_t winter = LokalZuUtcMs(doppelt, 60);
    // Of the two instants, the one nearer the reference wins. At sommer + 1799000 the distances
    // are 1799 s against 1801 s, so summer is nearer; at sommer + 1801000 winter is.
    EXPECT_EQ(LokalZuUtcMsNahe(doppelt, sommer - 3600000), sommer);
    EXPECT_EQ(LokalZuUtcMsNahe(doppelt, sommer + 1000), sommer) << "a second moved back from summer time";
    EXPECT_EQ(LokalZuUtcMsNahe(doppelt, sommer + 1799000), sommer);
    EXPECT_EQ(LokalZuUtcMsNahe(doppelt, sommer + 1801000), winter);
    EXPECT_EQ(LokalZuUtcMsNahe(doppelt, winter - 1000), winter) << "a second moved on from standard time";
    const TDatumUhrzeit einmal(25, 10, 2026, 3, 0, 0, 0);
    EXPECT_EQ(LokalZuUtcMsNahe(einmal, sommer), LokalZuUtcMs(einmal));
    // Only instants from 02:00 up to 02:59:59.999 at offset 120 are in the first pass. The second
    // pass, 03:00, and the millisecond before 02:00 are not.
    EXPECT_TRUE(ImErstenDurchgang(sommer));
    EXPECT_TRUE(ImErstenDurchgang(LokalZuUtcMs(TDatumUhrzeit(25, 10, 2026, 2, 59, 59, 999), 120)));
    EXPECT_FALSE(ImErstenDurchgang(winter));
    EXPECT_FALSE(ImErstenDurchgang(LokalZuUtcMs(einmal)));
    EXPECT_FALSE(ImErstenDurchgang(LokalZuUtcMs(TDatumUhrzeit(25, 10, 2026, 1, 59, 59, 999), 120)));

    // The repeated span is the hour from 7200 s in Berlin and from 3600 s in St. John's, and the
    // half hour from 5400 s at Lord Howe. Days without a change and UTC have none.
    ExpectSpans(DoppelteSekunden,
                {
                    {"Europe/Berlin", TDatum(25, 10, 2026), true, 2 * 3600, 3 * 3600},
                    {"Europe/Berlin", TDatum(28, 3, 2027), false, 0, 0},
                    {"Europe/Berlin", TDatum(24, 10, 2026), false, 0, 0},
                    {"America/St_Johns", TDatum(1, 11, 2026), true, 3600, 2 * 3600},
                    {"Australia/Lord_Howe", TDatum(5, 4, 2026), true, 3600 + 1800, 2 * 3600},
                    {"UTC", TDatum(25, 10, 2026), false, 0, 0},
                });
}

} // namespace
