#pragma once
// Dates, times of day and time stamps as plain records in local time.
//
// They hold no time zone and no daylight-saving state; wxDateTime is used only to convert,
// validate against the calendar and format. Construction never validates: callers test
// IsValid() wherever values come from outside (device clocks, file names, user input).

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

// 1..12 give wxDateTime::Jan..Dec; anything else asserts and gives wxDateTime::Inv_Month.
wxDateTime::Month GetMonthEnum(int month);

struct TUhrzeit
{
    int m_Std = 0;  // hour 0..23
    int m_Min = 0;  // minute 0..59
    int m_Sek = 0;  // second 0..59
    int m_MSek = 0; // millisecond 0..999

    TUhrzeit() = default;
    TUhrzeit(int std, int min, int sek, int msek) : m_Std(std), m_Min(min), m_Sek(sek), m_MSek(msek) {}
    // Milliseconds since midnight; the hour is not reduced modulo 24 and negative input gives
    // negative fields (both then fail IsValid).
    explicit TUhrzeit(int msSinceMidnight);
    explicit TUhrzeit(const wxDateTime& dt);

    bool IsValid() const;
    // Milliseconds since midnight; 0..86399999 for a valid time.
    int GetMs() const { return m_Std * 3600000 + m_Min * 60000 + m_Sek * 1000 + m_MSek; }
    // Today's date with this time of day.
    wxDateTime GetWxDateTime() const;

    // Formats: 0 "HH", 1 "HH:MM", 2 "HH:MM:SS", 3 "HH:MM:SS,mmm", 4 "HHMMSS" (file names).
    // Any other format asserts and gives an empty text.
    wxString Str(int format) const;

    // Times compare by milliseconds since midnight, so 00:60 equals 01:00.
    bool operator==(const TUhrzeit& o) const { return GetMs() == o.GetMs(); }
    bool operator!=(const TUhrzeit& o) const { return GetMs() != o.GetMs(); }
    bool operator<(const TUhrzeit& o) const { return GetMs() < o.GetMs(); }
    bool operator>(const TUhrzeit& o) const { return GetMs() > o.GetMs(); }
    bool operator<=(const TUhrzeit& o) const { return GetMs() <= o.GetMs(); }
    bool operator>=(const TUhrzeit& o) const { return GetMs() >= o.GetMs(); }
};

struct TDatum
{
    int m_Tag = 0;   // day of month 1..31
    int m_Monat = 0; // month 1..12
    int m_Jahr = 0;  // year with century

    TDatum() = default;
    TDatum(int tag, int monat, int jahr) : m_Tag(tag), m_Monat(monat), m_Jahr(jahr) {}
    explicit TDatum(const wxDateTime& dt);

    // Gregorian calendar check of day and month; the year itself is not tested.
    bool IsValid() const;
    // The date at local midnight.
    wxDateTime GetWxDateTime() const;
    // Calendar days from `other` to this date (positive when this date is later). Days of 23 or
    // 25 hours at daylight-saving changes count as one day each. Both dates must be valid; an
    // invalid one asserts and gives 0.
    int DiffTage(const TDatum& other) const;

    wxString StrIso() const;          // "%Y-%m-%d"
    wxString StrLocale() const;       // the locale's date form ("%x")
    wxString StrMitWochentag() const; // "%a, %x"

    bool operator==(const TDatum& o) const
    {
        return m_Tag == o.m_Tag && m_Monat == o.m_Monat && m_Jahr == o.m_Jahr;
    }
    bool operator!=(const TDatum& o) const { return !(*this == o); }
    bool operator<(const TDatum& o) const;
    bool operator>(const TDatum& o) const { return o < *this; }
    bool operator<=(const TDatum& o) const { return !(o < *this); }
    bool operator>=(const TDatum& o) const { return !(*this < o); }
};

struct TDatumUhrzeit
{
    TDatum m_Datum;
    TUhrzeit m_Zeit;

    TDatumUhrzeit() = default;
    TDatumUhrzeit(const TDatum& datum, const TUhrzeit& zeit) : m_Datum(datum), m_Zeit(zeit) {}
    TDatumUhrzeit(int tag, int monat, int jahr, int std, int min, int sek, int msek)
        : m_Datum(tag, monat, jahr), m_Zeit(std, min, sek, msek)
    {
    }
    explicit TDatumUhrzeit(const wxDateTime& dt) : m_Datum(dt), m_Zeit(dt) {}

    bool IsValid() const { return m_Datum.IsValid() && m_Zeit.IsValid(); }
    wxDateTime GetWxDateTime() const;
    // Without its milliseconds: the time as the day files keep it.
    TDatumUhrzeit GanzeSekunde() const
    {
        TDatumUhrzeit t = *this;
        t.m_Zeit.m_MSek = 0;
        return t;
    }
    // This local time moved by ms milliseconds (negative: earlier); the toolkit's local time
    // zone decides daylight saving.
    TDatumUhrzeit PlusMs(std::int64_t ms) const;

    // Ordered by date, then by milliseconds since midnight.
    bool operator==(const TDatumUhrzeit& o) const { return m_Datum == o.m_Datum && m_Zeit == o.m_Zeit; }
    bool operator!=(const TDatumUhrzeit& o) const { return !(*this == o); }
    bool operator<(const TDatumUhrzeit& o) const
    {
        return m_Datum < o.m_Datum || (m_Datum == o.m_Datum && m_Zeit < o.m_Zeit);
    }
    bool operator>(const TDatumUhrzeit& o) const { return o < *this; }
    bool operator<=(const TDatumUhrzeit& o) const { return !(*this > o); }
    bool operator>=(const TDatumUhrzeit& o) const { return !(*this < o); }
};

// Instants as milliseconds since 1970-01-01 00:00 UTC. A local time names an instant only with
// its offset from UTC: when summer time ends, an hour of local times comes twice.
//
// The instant of a local time with the offset it had (minutes east of UTC).
int64_t LokalZuUtcMs(const TDatumUhrzeit& lokal, int offsetMin);
// The instant of a local time whose offset is not known: the one the local time zone gives it;
// in the hour that comes twice the earlier (summer time), in the hour skipped in spring the
// instant an hour on, as the toolkit moves such times. The local time must be valid.
int64_t LokalZuUtcMs(const TDatumUhrzeit& lokal);

// The same, where the local time comes twice: the earlier of its instants not before abMs, else
// the later one. So a time moved on in local time stays after the instant it was moved from.
int64_t LokalZuUtcMsAb(const TDatumUhrzeit& lokal, int64_t abMs);
// Of the instants a local time names, the one nearer nahMs: a local time moved a few seconds
// from an instant keeps that instant's pass of the repeated hour, on either side of it.
int64_t LokalZuUtcMsNahe(const TDatumUhrzeit& lokal, int64_t nahMs);
// The instant's local time comes twice (the hour repeated when summer time ends) and this is
// the earlier of its instants: its first pass.
bool ImErstenDurchgang(int64_t utcMs);
// The local times a day does not have (the hour skipped when summer time begins), as seconds
// since midnight from *pVon to before *pBis; false when the day has every one.
bool FehlendeSekunden(const TDatum& tag, int* pVon, int* pBis);
// The local times that come twice in a day (the hour repeated when summer time ends), the same
// way; false when each comes once.
bool DoppelteSekunden(const TDatum& tag, int* pVon, int* pBis);
// The local time of an instant, and the offset it has then (minutes east of UTC).
TDatumUhrzeit UtcMsZuLokal(int64_t utcMs, int* pOffsetMin = nullptr);
// The whole second an instant lies in (ms since 1970 UTC, also before it), as the day files
// keep times: instants compare in whole seconds through it, local times through GanzeSekunde.
inline int64_t GanzeSekundeMs(int64_t ms)
{
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
