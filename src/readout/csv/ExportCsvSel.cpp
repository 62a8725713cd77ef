/*
 * Helpers without windows for the interactive CSV export: they turn a period into the day dates or
 * note indices to export, build the proposed file names, and read and write the remembered target
 * folder and type in the export settings.
 */
#include "readout/csv/ExportCsvSel.h"

#include "customer/ExportCsvCfgData.h"
#include "logfile/LogFileList.h"
#include "logfile/Notizen.h"

#include <wx/intl.h>

#include <algorithm>

std::vector<TDatum> SelectExportDays(const TLogFileList& files, const TDatum& von, const TDatum& bis)
{
    std::vector<TDatum> tage;
    if (von > bis)
        return tage;
    // The first file not before von, and the end of the files not after bis.
    const int first = files.FindPreDay(von) + 1;
    const int nxt = files.FindNxtDay(bis);
    // A negative FindNxtDay result takes the selection through the last file of the list.
    const int end = nxt >= 0 ? nxt : files.GetCount();
    for (int i = first; i < end; ++i)
        tage.push_back(files[i].GetDatum());
    return tage;
}

wxArrayInt SelectExportNotizen(const TNotizen& notizen, const TDatum& von, const TDatum& bis)
{
    // A reversed period returns empty before any TZeitraum is built.
    if (von > bis)
        return wxArrayInt();
    TZeitraum zeitraum;
    zeitraum.SetZeitraum(von, bis);
    return notizen.GetNotizenInZeitraum(zeitraum);
}

TDatum GetExportDefaultVon(const TDatum& newest)
{
    // Keeps the month and year of newest; a newest day on the 17th gives the 1st of the same
    // month.
    return TDatum(1, newest.m_Monat, newest.m_Jahr);
}

namespace {

wxString ZeitraumSuffix(const TDatum& von, const TDatum& bis)
{
    return von == bis ? von.StrIso() : von.StrIso() + "_" + bis.StrIso();
}

} // namespace

wxString GetExportDatenFileName(const TDatum& von, const TDatum& bis)
{
    return "E" + ZeitraumSuffix(von, bis);
}

wxString GetExportNotizenFileName(const TDatum& von, const TDatum& bis)
{
    return _("Notizen") + "_" + ZeitraumSuffix(von, bis);
}

wxString GetExportStartDir(const ExportCsvCfgData& cfg, const wxString& csvDir)
{
    return cfg.Zielpfad.empty() ? csvDir : cfg.Zielpfad;
}

void TakeExportFileChoice(ExportCsvCfgData& cfg, const wxString& csvDir, const wxString& chosenDir, int filter)
{
    cfg.SetExportCsvType(filter);
    // Storing empty for the CSV folder itself makes GetExportStartDir follow csvDir, even if that
    // folder later changes.
    cfg.Zielpfad = chosenDir == csvDir ? wxString() : chosenDir;
}
