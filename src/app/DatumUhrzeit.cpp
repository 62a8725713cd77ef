#include "app/DatumUhrzeit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

wxDateTime::Month GetMonthEnum(int month)
{
    wxCHECK_MSG(month >= 1 && month <= 12, wxDateTime::Inv_Month, "GetMonthEnum");
    return static_cast<wxDateTime::Month>(wxDateTime::Jan + (month - 1));
}

// ---------------------------------------------------------------------------------------------
// TUhrzeit

TUhrzeit::TUhrzeit(int ms)
    : m_Std(ms / 3600000), m_Min((ms / 60000) % 60), m_Sek((ms / 1000) % 60), m_MSek(ms % 1000)
{
}

TUhrzeit::TUhrzeit(const wxDateTime& dt)
{
    const wxDateTime::Tm tm = dt.GetTm(wxDateTime::Local);
    m_Std = tm.hour;
    m_Min = tm.min;
    m_Sek = tm.sec;
    m_MSek = tm.msec;
}

bool TUhrzeit::IsValid() const
{
    return m_Std >= 0 && m_Std <= 23 && m_Min >= 0 && m_Min <= 59 && m_Sek >= 0 && m_Sek <= 59 &&
           m_MSek >= 0 && m_MSek <= 999;
}

wxDateTime TUhrzeit::GetWxDateTime() const
{
    wxDateTime dt;
    dt.Set(static_cast<wxDateTime::wxDateTime_t>(m_Std), static_cast<wxDateTime::wxDateTime_t>(m_Min),
           static_cast<wxDateTime::wxDateTime_t>(m_Sek), static_cast<wxDateTime::wxDateTime_t>(m_MSek));
    return dt;
}

wxString TUhrzeit::Str(int format) const
{
    switch (format) {
    case 0: return wxString::Format("%02d", m_Std);
    case 1: return wxString::Format("%02d:%02d", m_Std, m_Min);
    case 2: return wxString::Format("%02d:%02d:%02d", m_Std, m_Min, m_Sek);
    case 3: return wxString::Format("%02d:%02d:%02d,%03d", m_Std, m_Min, m_Sek, m_MSek);
    case 4: return wxString::Format("%02d%02d%02d", m_Std, m_Min, m_Sek);
    default: break;
    }
    wxFAIL_MSG("Str");
    return wxString();
}

// ---------------------------------------------------------------------------------------------
// TDatum

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year))
        return 29;
    return days[month - 1];
}

} // namespace

TDatum::TDatum(const wxDateTime& dt)
{
    const wxDateTime::Tm tm = dt.GetTm(wxDateTime::Local);
    m_Tag = tm.mday;
    m_Monat = tm.mon + 1;
    m_Jahr = tm.year;
}

bool TDatum::IsValid() const
{
    return m_Monat >= 1 && m_Monat <= 12 && m_Tag >= 1 && m_Tag <= DaysInMonth(m_Monat, m_Jahr);
}

wxDateTime TDatum::GetWxDateTime() const
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(m_Tag), GetMonthEnum(m_Monat), m_Jahr);
}

int TDatum::DiffTage(const TDatum& other) const
{
    wxCHECK_MSG(IsValid() && other.IsValid(), 0, "DiffTage needs two valid dates");
    const std::int64_t ms = (GetWxDateTime() - other.GetWxDateTime()).GetValue().GetValue();
    const int minutes = static_cast<int>(ms / 60000);
    const int days = minutes / 1440;
    const int leftoverHours = std::abs(minutes / 60) % 24;
    if (leftoverHours <= 12)
        return days;
    return *this > other ? days + 1 : days - 1;
}

TDatumUhrzeit TDatumUhrzeit::PlusMs(std::int64_t ms) const
{
    wxDateTime dt = GetWxDateTime();
    dt.Add(wxTimeSpan::Milliseconds(wxLongLong(ms)));
    return TDatumUhrzeit(dt);
}

wxString TDatum::StrIso() const
{
    return GetWxDateTime().Format("%Y-%m-%d");
}

wxString TDatum::StrLocale() const
{
    return GetWxDateTime().Format("%x");
}

wxString TDatum::StrMitWochentag() const
{
    const wxDateTime dt = GetWxDateTime();
    return dt.Format("%a") + ", " + dt.Format("%x");
}

bool TDatum::operator<(const TDatum& o) const
{
    if (m_Jahr != o.m_Jahr)
        return m_Jahr < o.m_Jahr;
    if (m_Monat != o.m_Monat)
        return m_Monat < o.m_Monat;
    return m_Tag < o.m_Tag;
}

// ---------------------------------------------------------------------------------------------
// TDatumUhrzeit

wxDateTime TDatumUhrzeit::GetWxDateTime() const
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(m_Datum.m_Tag), GetMonthEnum(m_Datum.m_Monat),
                      m_Datum.m_Jahr, static_cast<wxDateTime::wxDateTime_t>(m_Zeit.m_Std),
                      static_cast<wxDateTime::wxDateTime_t>(m_Zeit.m_Min),
                      static_cast<wxDateTime::wxDateTime_t>(m_Zeit.m_Sek),
                      static_cast<wxDateTime::wxDateTime_t>(m_Zeit.m_MSek));
}

// ---------------------------------------------------------------------------------------------
// Instants

namespace {

constexpr int64_t kTagMs = 86400000;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t TageSeit1970(int jahr, int monat, int tag)
{
    const int64_t y = monat <= 2 ? jahr - 1 : jahr;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (monat + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + tag - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The local fields read as if they were UTC.
int64_t FelderMs(const TDatumUhrzeit& t)
{
    return TageSeit1970(t.m_Datum.m_Jahr, t.m_Datum.m_Monat, t.m_Datum.m_Tag) * kTagMs + t.m_Zeit.GetMs();
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The local zone's offset at an instant, in seconds east of UTC.
int64_t OffsetSek(int64_t utcMs)
{
    const time_t t = static_cast<time_t>(FloorDiv(utcMs, 1000));
    struct tm tm {};
    if (!localtime_r(&t, &tm))
        return 0;
    return tm.tm_gmtoff;
}

} // namespace

int64_t LokalZuUtcMs(const TDatumUhrzeit& lokal, int offsetMin)
{
    return FelderMs(lokal) - int64_t(offsetMin) * 60000;
}

int64_t LokalZuUtcMs(const TDatumUhrzeit& lokal)
{
    return LokalZuUtcMsAb(lokal, INT64_MIN);
}

int64_t LokalZuUtcMsAb(const TDatumUhrzeit& lokal, int64_t abMs)
{
    const int64_t felder = FelderMs(lokal);
    // A zone changes its offset at most once within a day: the offsets a day before and after
    // are every one this local time can have.
    const int64_t vorher = OffsetSek(felder - kTagMs);
    const int64_t nachher = OffsetSek(felder + kTagMs);
    int64_t frueh = INT64_MAX; // the earliest instant from abMs on
    int64_t spaet = INT64_MIN; // the latest of all
    for (const int64_t off : {vorher, nachher}) {
        const int64_t kandidat = felder - off * 1000;
        if (OffsetSek(kandidat) != off)
            continue;
        if (kandidat >= abMs)
            frueh = std::min(frueh, kandidat);
        spaet = std::max(spaet, kandidat);
    }
    if (frueh != INT64_MAX)
        return frueh;
    // Skipped in spring: with the offset before the change the instant lies after it, an hour
    // on in local time.
    return spaet != INT64_MIN ? spaet : felder - vorher * 1000;
}

int64_t LokalZuUtcMsNahe(const TDatumUhrzeit& lokal, int64_t nahMs)
{
    // The earlier instant where it is the nearer, else the one from it on: of two instants an
    // hour apart, the later is the nearer once nahMs lies past their middle.
    const int64_t frueh = LokalZuUtcMs(lokal);
    const int64_t spaet = LokalZuUtcMsAb(lokal, frueh + 1);
    if (spaet <= frueh)
        return frueh;
    return nahMs - frueh <= spaet - nahMs ? frueh : spaet;
}

bool ImErstenDurchgang(int64_t utcMs)
{
    return LokalZuUtcMsAb(UtcMsZuLokal(utcMs), utcMs + 1) > utcMs;
}

namespace {

// Where the zone changes its offset within a day: the local time of the change by the offset
// before it (*pVorher) and by the one after it (*pNachher), in seconds since midnight (they may
// lie outside the day); false when the day has one offset.
bool OffsetWechsel(const TDatum& tag, int64_t* pVorher, int64_t* pNachher)
{
    const int64_t mitternacht = TageSeit1970(tag.m_Jahr, tag.m_Monat, tag.m_Tag) * kTagMs;
    // Seconds from the day's first local second to past its last: the offset before and after.
    const int64_t ab = mitternacht / 1000 - OffsetSek(mitternacht - kTagMs);
    const int64_t bis = (mitternacht + kTagMs) / 1000 - OffsetSek(mitternacht + 2 * kTagMs);
    const int64_t offAb = OffsetSek(ab * 1000);
    const int64_t offBis = OffsetSek(bis * 1000);
    if (offBis == offAb)
        return false;
    // The first second with the later offset.
    int64_t lo = ab;
    int64_t hi = bis;
    while (hi - lo > 1) {
        const int64_t mitte = lo + (hi - lo) / 2;
        (OffsetSek(mitte * 1000) == offAb ? lo : hi) = mitte;
    }
    *pVorher = hi + offAb - mitternacht / 1000;
    *pNachher = hi + offBis - mitternacht / 1000;
    return true;
}

// Seconds since midnight from von to before bis, as far as the day has them.
bool ImTag(int64_t von, int64_t bis, int* pVon, int* pBis)
{
    if (bis <= von || bis <= 0 || von >= kTagMs / 1000)
        return false;
    *pVon = static_cast<int>(std::max<int64_t>(0, von));
    *pBis = static_cast<int>(std::min<int64_t>(kTagMs / 1000, bis));
    return true;
}

} // namespace

bool FehlendeSekunden(const TDatum& tag, int* pVon, int* pBis)
{
    // The local times the change jumps over lie between the two offsets' readings of it.
    int64_t vorher = 0;
    int64_t nachher = 0;
    return OffsetWechsel(tag, &vorher, &nachher) && ImTag(vorher, nachher, pVon, pBis);
}

bool DoppelteSekunden(const TDatum& tag, int* pVon, int* pBis)
{
    // Set back: the local times from the later reading to the earlier come once more.
    int64_t vorher = 0;
    int64_t nachher = 0;
    return OffsetWechsel(tag, &vorher, &nachher) && ImTag(nachher, vorher, pVon, pBis);
}

TDatumUhrzeit UtcMsZuLokal(int64_t utcMs, int* pOffsetMin)
{
    const int64_t off = OffsetSek(utcMs);
    if (pOffsetMin)
        *pOffsetMin = static_cast<int>(off / 60);
    const int64_t felder = utcMs + off * 1000;
    const int64_t tage = FloorDiv(felder, kTagMs);
    const int64_t msTag = felder - tage * kTagMs;
    // Civil date from days since 1970.
    const int64_t z = tage + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int jahr = static_cast<int>(yoe + era * 400 + (monat <= 2 ? 1 : 0));
    return TDatumUhrzeit(TDatum(tag, monat, jahr), TUhrzeit(static_cast<int>(msTag)));
}
