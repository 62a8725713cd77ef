/*
 * Fills the diagram's day array from daily log files and finds the nearest records around it.
 * LoadMesswTage first drops the loaded days outside the new window, or all of them, and marks the
 * days that remain. It then inserts and reads every missing day in date order through ReadTag,
 * which thins records by time. Last, FindNeighbours stores the last record before the window in
 * m_VorTag and the first record after it in m_NachTag, with flags that say whether each was found.
 * CopyGraphValues maps each graph's device and value pair onto its slot in a time point.
 */
#include "diagram/MesswTageLoader.h"

#include "app/ByteArray.h"
#include "diagram/MesswDiagrData.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"

#include <wx/debug.h>

#include <algorithm>
#include <vector>

TDatum AddTage(const TDatum& datum, int n)
{
    // Adds through wxDateSpan, which counts calendar days rather than fixed spans of hours.
    return TDatum(datum.GetWxDateTime() + wxDateSpan::Days(n));
}

void CopyGraphValues(const TGraphsData& data, const TZpMessw& values, TMesswZeitp& zp)
{
    // Only slots that exist in both the graph list and the time point are filled.
    const int anzAna = std::min(data.AnzAnalog(), static_cast<int>(zp.m_Analog.size()));
    for (int i = 0; i < anzAna; ++i) {
        const TGraphAttrAna& a = data.Analog(i);
        // A graph whose device or value the record lacks keeps its slot unchanged.
        if (values.IsValidAnalog(a.m_Dev, a.m_Mw))
            zp.m_Analog[i].Set(values.m_DevMessw[a.m_Dev].m_Analog[a.m_Mw]);
    }
    const int anzDig = std::min(data.AnzDigital(), static_cast<int>(zp.m_Digital.size()));
    for (int i = 0; i < anzDig; ++i) {
        const TGraphAttrDig& a = data.Digital(i);
        if (values.IsValidDigital(a.m_Dev, a.m_Mw))
            zp.m_Digital[i] = values.m_DevMessw[a.m_Dev].m_Digital[a.m_Mw];
    }
}

namespace
{
void DeleteAll(TMesswTage& tage)
{
    tage.DeleteTage(0, tage.AnzTage());
}

// Drops what does not lie in first .. last; what stays is one run of consecutive days.
void TrimTage(TMesswTage& tage, const TDatum& first, const TDatum& last)
{
    if (tage.AnzTage() == 0)
        return;
    // Assumes the days are in date order. A run lying wholly outside the window is deleted at
    // once; otherwise days are removed from the front and the back.
    if (tage.Tag(0).m_Datum > last || tage.Tag(tage.AnzTage() - 1).m_Datum < first) {
        DeleteAll(tage);
        return;
    }
    while (tage.AnzTage() > 0 && tage.Tag(0).m_Datum < first)
        tage.DeleteTage(0, 1);
    while (tage.AnzTage() > 0 && tage.Tag(tage.AnzTage() - 1).m_Datum > last)
        tage.DeleteTage(tage.AnzTage() - 1, 1);
}

void ReadTag(const TGraphsData& data, const wxString& logDir, int minDist, TMesswTag& tag)
{
    CLogFile file;
    // A file that cannot be opened leaves the day empty.
    if (file.OpenRead(TLogFileName(logDir, tag.m_Datum)) != 0)
        return;
    // The first record of a day is always kept.
    int lastKept = -minDist;
    TUhrzeit zeit;
    TZpMessw values;
    TByteArray frame;
    // Reading stops at the first frame that does not return 0, keeping the points added so far.
    // For example, with minDist 1000, records at 0, 400, 1000, 1500 and 2100 ms keep 0, 1000 and
    // 2100.
    while (file.ReadNextDataFrame(frame, CLogFile::rmNext) == 0) {
        // Only the time decides whether a record is kept; the values of the thinned-out ones
        // are never decoded.
        file.ReadDataFrameBuffer(frame, &zeit, nullptr);
        const int ms = zeit.GetMs();
        if (ms - lastKept < minDist)
            continue;
        file.ReadDataFrameBuffer(frame, nullptr, &values);
        TMesswZeitp& zp = tag.Zeitp(tag.AddZeitp());
        zp.m_Zeit = zeit;
        CopyGraphValues(data, values, zp);
        lastKept = ms;
    }
    file.Close();
}

// A neighbour record replaces the whole time point: values of graphs the record lacks must not
// keep those of an earlier neighbour.
void SetNeighbour(TGraphsData& data, TMesswTag& tag, const TDatum& datum, const TUhrzeit& zeit,
                  const TZpMessw& values)
{
    tag.m_Datum = datum;
    TMesswZeitp& zp = tag.Zeitp(0);
    zp = TMesswZeitp(tag.GetAnzAna(), tag.GetAnzDig());
    zp.m_Zeit = zeit;
    CopyGraphValues(data, values, zp);
}

void FindNeighbours(TGraphsData& data, const TLogFileList& files, const TDatum& first, const TDatum& last)
{
    TUhrzeit zeit;
    TZpMessw values;
    // The flag is cleared before searching, so a failed search leaves no stale neighbour.
    data.m_bVorTag = false;
    const int iPre = files.FindPreDay(first);
    if (iPre >= 0) {
        CLogFile file;
        // The neighbour before the window is the last record of its day's file.
        if (file.OpenRead(files[iPre]) == 0 && file.ReadLastDataFrame(&zeit, &values)) {
            SetNeighbour(data, data.m_VorTag, files[iPre].GetDatum(), zeit, values);
            data.m_bVorTag = true;
        }
    }
    data.m_bNachTag = false;
    const int iNxt = files.FindNxtDay(last);
    if (iNxt >= 0) {
        CLogFile file;
        // The neighbour after the window is the first record of its day's file; a return of 0
        // means it was read.
        if (file.OpenRead(files[iNxt]) == 0 && file.ReadDataFrame(&zeit, &values, CLogFile::rmNext) == 0) {
            SetNeighbour(data, data.m_NachTag, files[iNxt].GetDatum(), zeit, values);
            data.m_bNachTag = true;
        }
    }
}
} // namespace

void LoadMesswTage(TGraphsData& data, const wxString& logDir, const TLogFileList& files, const TDatum& first,
                   int n, int minDist, bool discard)
{
    // If this check fails, the call returns and the data stays unchanged.
    wxCHECK_RET(n >= 1 && first.IsValid(), "LoadMesswTage needs a valid first day and at least one day");
    const TDatum last = AddTage(first, n - 1);
    TMesswTage& tage = data.MesswTage();
    if (discard)
        DeleteAll(tage);
    else
        TrimTage(tage, first, last);

    std::vector<bool> loaded(n, false);
    if (tage.AnzTage() > 0) {
        // After trimming, the kept days form one run. head counts the days of the window before
        // that run, and tail counts the days after it. For example, n = 5 from day 10 with days 12
        // .. 13 kept gives head 2 and tail 1, which marks positions 2 and 3.
        const int head = tage.Tag(0).m_Datum.DiffTage(first);
        const int tail = last.DiffTage(tage.Tag(tage.AnzTage() - 1).m_Datum);
        for (int p = head; p < n - tail; ++p)
            loaded[p] = true;
    }
    for (int p = 0; p < n; ++p) {
        if (loaded[p])
            continue;
        // Filling positions in rising order keeps the dates in order: each insert lands in front
        // of the days still to come.
        tage.InsertTage(p, 1);
        TMesswTag& tag = tage.Tag(p);
        tag.m_Datum = AddTage(first, p);
        ReadTag(data, logDir, minDist, tag);
    }
    FindNeighbours(data, files, first, last);
}
