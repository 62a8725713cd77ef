#include "app/DatumUhrzeit.h"

#include <cstdint>
#include <cstdlib>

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
