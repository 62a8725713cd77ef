/*
 * Handles a logger's logged-file names of the form data_YYYY_MM_DD_hh_mm_ss.log. It parses time
 * stamps from them, builds names from time stamps, decides whether the period question is worth
 * asking, and formats sizes. TReadOutZeitraum works on the job's parallel name and size lists,
 * with the names sorted ascending. SetZeitraum turns a date range into an index range by binary
 * search on the names. Sum, GetSumAll and GetSumAuswahl total the sizes. Cut trims both lists in
 * place to the range set by the last SetZeitraum.
 */
#include "readout/ReadOutZeitraum.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/regex.h>

#include <algorithm>

TDatumUhrzeit GetLoggedFileZeitp(const wxString& name)
{
    // The static pattern is compiled once. The leading .* lets any directory prefix match. The six
    // groups are year, month, day, hour, minute and second.
    static const wxRegEx re(".*data_([0-9]{4})_([0-9]{2})_([0-9]{2})_([0-9]{2})_([0-9]{2})_([0-9]{2}).log",
                            wxRE_EXTENDED);
    wxCHECK_MSG(re.IsValid(), TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0), "REGEX ExtractFileNameInfo Error");
    if (!re.Matches(name))
        return TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0);
    int v[6] = {};
    for (int i = 0; i < 6; ++i) {
        long n = 0;
        if (re.GetMatch(name, static_cast<size_t>(i + 1)).ToLong(&n))
            v[i] = static_cast<int>(n);
    }
    // The groups are passed as day, month, year, then hour, minute, second, with zero
    // milliseconds. A group that fails to convert stays 0.
    return TDatumUhrzeit(v[2], v[1], v[0], v[3], v[4], v[5], 0);
}

wxString GetLoggedFileName(const TDatumUhrzeit& t)
{
    const TDatum& d = t.m_Datum;
    const TUhrzeit& z = t.m_Zeit;
    // The year appears twice, once as the directory and once in the name. The zero padding makes
    // names of this layout sort by time as plain strings, which SetZeitraum relies on.
    return wxString::Format("/LOG/%04d/data_%04d_%02d_%02d_%02d_%02d_%02d.log", d.m_Jahr, d.m_Jahr, d.m_Monat,
                            d.m_Tag, z.m_Std, z.m_Min, z.m_Sek);
}

bool IsZeitraumDlgNeeded(int days, const wxArrayString& names)
{
    if (names.IsEmpty())
        return false;
    const TDatumUhrzeit start = GetLoggedFileZeitp(names[0]);
    const TDatumUhrzeit end = GetLoggedFileZeitp(names.Last());
    // The back-end lists only well-formed names; anything else gives no span to talk about.
    if (!start.IsValid() || !end.IsValid())
        return false;
    // The span counts started days from the first file's time. For example, 00:00 on one day to
    // 10:00 two days later is 3480 minutes; 3480/1440 gives 2, plus 1 gives 3, so the question is
    // asked when days is below 3.
    const int64_t ms = (end.GetWxDateTime() - start.GetWxDateTime()).GetMilliseconds().GetValue();
    const int64_t minutes = ms / 60000;
    const int64_t span = minutes / 1440 + 1;
    return span > days;
}

wxString GetSizeTxt(int64_t n)
{
    wxString text;
    // Sizes are rounded up. For example, 1,234,567,890 bytes gives (n+9999999)/10^7 = 124, shown
    // as 1.24 GB. The thresholds keep rounding from showing 1000: 999,900,000 bytes gives 999.9
    // MB, and 999,000 bytes gives 999 kB.
    if (n > 999900000) {
        const double v = static_cast<double>((n + 9999999) / 10000000) / 100.0;
        text = wxString::Format(_("%s GB"), wxString::Format("%03.02f", v));
    } else if (n > 999000) {
        const double v = static_cast<double>((n + 99999) / 100000) / 10.0;
        text = wxString::Format(_("%s MB"), wxString::Format("%02.01f", v));
    } else {
        const int64_t v = n > 0 ? (n + 999) / 1000 : 0;
        text = wxString::Format(_("%s kB"), wxString::Format("%d", static_cast<int>(v)));
    }
    return wxString::Format("(%s)", text);
}

TReadOutZeitraum::TReadOutZeitraum(wxArrayString* pNames, wxArrayInt* pSizes) : m_pNames(pNames), m_pSizes(pSizes)
{
    wxASSERT_MSG(m_pNames && m_pSizes && m_pNames->GetCount() == m_pSizes->GetCount(),
                 "m_FileNameList.GetCount() == m_FileSizeList.GetCount()");
}

int64_t TReadOutZeitraum::Sum(int first, int last) const
{
    int64_t sum = 0;
    // An empty or reversed range sums to 0. Indices past the list end are skipped, and negative
    // sizes count as 0.
    if (first < 0 || last < first)
        return 0;
    for (int i = first; i <= last && static_cast<size_t>(i) < m_pSizes->GetCount(); ++i)
        sum += std::max((*m_pSizes)[static_cast<size_t>(i)], 0);
    return sum;
}

int64_t TReadOutZeitraum::GetSumAll() const
{
    return Sum(0, static_cast<int>(m_pSizes->GetCount()) - 1);
}

TDatum TReadOutZeitraum::GetErsterTag() const
{
    return m_pNames->IsEmpty() ? TDatum(0, 0, 0) : GetLoggedFileZeitp((*m_pNames)[0]).m_Datum;
}

TDatum TReadOutZeitraum::GetLetzterTag() const
{
    return m_pNames->IsEmpty() ? TDatum(0, 0, 0) : GetLoggedFileZeitp(m_pNames->Last()).m_Datum;
}

void TReadOutZeitraum::SetZeitraum(const TDatum& von, const TDatum& bis)
{
    // The range is reset first, so a reversed period leaves no selection. A single day still
    // passes the check below, because it runs from 00:00:00 to 23:59:59.
    m_First = m_Last = -1;
    const TDatumUhrzeit from(von, TUhrzeit(0, 0, 0, 0));
    const TDatumUhrzeit to(bis, TUhrzeit(23, 59, 59, 0));
    if (!(from < to))
        return;
    const wxString fromName = GetLoggedFileName(from);
    const wxString toName = GetLoggedFileName(to);
    const wxArrayString& names = *m_pNames;
    auto less = [](const wxString& a, const wxString& b) { return a.compare(b) < 0; };
    // The first name at or after the period's start, and the position just past the last name at
    // or before its end. For files on days 1, 2 and 3 and the period day 2 to day 2, this gives
    // m_First 1 and m_Last 1.
    const auto first = std::lower_bound(names.begin(), names.end(), fromName, less);
    const auto afterLast = std::upper_bound(names.begin(), names.end(), toName, less);
    // A period after all files leaves m_First at -1. A period before all files leaves m_Last at
    // -1. In both cases Cut empties the lists.
    if (first != names.end())
        m_First = static_cast<int>(first - names.begin());
    if (afterLast != names.begin())
        m_Last = static_cast<int>(afterLast - names.begin()) - 1;
}

int64_t TReadOutZeitraum::GetSumAuswahl() const
{
    return Sum(m_First, m_Last);
}

void TReadOutZeitraum::Cut()
{
    if (m_First < 0 || m_Last < m_First) {
        m_pNames->Clear();
        m_pSizes->Clear();
        return;
    }
    // The tail is removed first, so the head removal's count m_First still refers to the same
    // positions in both lists.
    const size_t after = static_cast<size_t>(m_Last) + 1;
    if (after < m_pNames->GetCount()) {
        m_pNames->RemoveAt(after, m_pNames->GetCount() - after);
        m_pSizes->RemoveAt(after, m_pSizes->GetCount() - after);
    }
    m_pNames->RemoveAt(0, static_cast<size_t>(m_First));
    m_pSizes->RemoveAt(0, static_cast<size_t>(m_First));
}
