/*
 * Builds the graph attributes and the time points of a diagram. Each time point kind widens a
 * given date to its own period and gives its axis label. The list steps a date forward from the
 * first period of the X range and picks the kind from that range, so week and month hold days, the
 * year holds months and ten years holds years.
 */
#include "statistics/StatDiagrData.h"

#include <wx/datetime.h>
#include <wx/debug.h>

wxString TStatGraphAttr::GetTxt(bool mitStdBez) const
{
    if (m_Bez.empty())
        return m_StdBez;
    return mitStdBez ? m_StdBez + wxS(" - ") + m_Bez : m_Bez;
}

TStatGraphAttrPtrArr::TStatGraphAttrPtrArr(int count)
{
    for (int i = 0; i < count; ++i)
        m_Attr.emplace_back(new TStatGraphAttr(i));
}

TStatGraphAttr& TStatGraphAttrPtrArr::Graph(unsigned index)
{
    wxCHECK_MSG(index < m_Attr.size(), m_Spare, "index < m_AttrPtrArr.size()");
    return *m_Attr[index];
}

const TStatGraphAttr& TStatGraphAttrPtrArr::Graph(unsigned index) const
{
    wxCHECK_MSG(index < m_Attr.size(), m_Spare, "index < m_AttrPtrArr.size()");
    return *m_Attr[index];
}

TStatZeitp::TStatZeitp(int anzGraphs)
{
    if (anzGraphs > 0)
        m_Messw.resize(static_cast<size_t>(anzGraphs));
}

void TStatZpTag::SetDatum(const TDatum& d)
{
    m_Datum = d;
    m_DatumVon = d;
    m_DatumBis = d;
}

wxString TStatZpTag::GetTxt() const
{
    return m_Datum.StrMitWochentag();
}

void TStatZpMonat::SetDatum(const TDatum& d)
{
    m_Datum = d;
    m_DatumVon = TDatum(1, d.m_Monat, d.m_Jahr);
    // A month outside 1..12 leaves tage at 0, so m_DatumBis gets day 0 and wxDateTime is never
    // asked about an invalid month; for a February in a leap year tage is 29.
    int tage = 0;
    if (d.m_Monat >= 1 && d.m_Monat <= 12)
        tage = wxDateTime::GetNumberOfDays(GetMonthEnum(d.m_Monat), d.m_Jahr);
    m_DatumBis = TDatum(tage, d.m_Monat, d.m_Jahr);
}

wxString TStatZpMonat::GetTxt() const
{
    return m_Datum.GetWxDateTime().Format(wxS("%B %Y"));
}

void TStatZpJahr::SetDatum(const TDatum& d)
{
    m_Datum = d;
    m_DatumVon = TDatum(1, 1, d.m_Jahr);
    m_DatumBis = TDatum(31, 12, d.m_Jahr);
}

wxString TStatZpJahr::GetTxt() const
{
    return wxString::Format(wxS("%04d"), m_Datum.m_Jahr);
}

void TStatZeitpList::CreateNewStatZeitp(int xRange, const TDatum& datum)
{
    // The range code is stored before it is checked, so an unknown code is kept even though no
    // time points follow.
    m_XRange = xRange;
    Clear();

    wxDateTime dt = datum.GetWxDateTime();
    wxDateSpan schritt;
    int anz = 0;
    switch (xRange) {
    case STAT_XRANGE_WOCHE:
        // Goes back to the Monday of the date's week, or stays on a Monday; a Sunday goes back six
        // days, because weeks start on Monday.
        dt.SetToWeekDayInSameWeek(wxDateTime::Mon, wxDateTime::Monday_First);
        schritt = wxDateSpan::Day();
        anz = 7;
        break;
    case STAT_XRANGE_MONAT:
        dt.SetDay(1);
        schritt = wxDateSpan::Day();
        anz = wxDateTime::GetNumberOfDays(dt.GetMonth(), dt.GetYear());
        break;
    case STAT_XRANGE_JAHR:
        dt.Set(1, wxDateTime::Jan, dt.GetYear());
        schritt = wxDateSpan::Month();
        anz = 12;
        break;
    case STAT_XRANGE_10JAHRE:
        dt.Set(1, wxDateTime::Jan, dt.GetYear() - 9);
        schritt = wxDateSpan::Year();
        anz = 10;
        break;
    default: wxFAIL_MSG("Assert failure"); return;
    }

    for (int i = 0; i < anz; ++i) {
        std::unique_ptr<TStatZeitp> zp;
        if (xRange == STAT_XRANGE_JAHR)
            zp.reset(new TStatZpMonat(m_AnzGraphs));
        else if (xRange == STAT_XRANGE_10JAHRE)
            zp.reset(new TStatZpJahr(m_AnzGraphs));
        else
            zp.reset(new TStatZpTag(m_AnzGraphs));
        // SetDatum of each kind widens the stepped date to its period, so a month point made from
        // the 1st covers the whole month.
        zp->SetDatum(TDatum(dt));
        m_Zeitp.push_back(std::move(zp));
        // The year and ten-year ranges start on day 1, so each month or year step lands on the
        // first day of the next period.
        dt += schritt;
    }
}
