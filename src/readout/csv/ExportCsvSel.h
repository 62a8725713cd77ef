#pragma once
// The decisions of the interactive CSV export around the job: which days and notes a period
// takes, the file name proposed, and what the save dialog's answer leaves in the customer's
// export settings. No windows.

#include "app/DatumUhrzeit.h"

#include <wx/dynarray.h>
#include <wx/string.h>

#include <vector>

class ExportCsvCfgData;
class TLogFileList;
class TNotizen;

// The dates of the files of `files` (sorted by date) from `von` to `bis`, both included, in
// order. Empty when von lies after bis or no file lies in the period.
std::vector<TDatum> SelectExportDays(const TLogFileList& files, const TDatum& von, const TDatum& bis);

// The indices of the notes from von 00:00:00 to bis 23:59:59; empty when von lies after bis.
wxArrayInt SelectExportNotizen(const TNotizen& notizen, const TDatum& von, const TDatum& bis);

// The period dialog's default for logged data: the first of the month of the newest day up to
// the newest day. `newest` must be valid.
TDatum GetExportDefaultVon(const TDatum& newest);

// Proposed file names, without extension: "E<von>" or "E<von>_<bis>" for data, the translated
// "Notizen" followed by "_<von>" or "_<von>_<bis>" for notes; dates as yyyy-mm-dd, one date
// when von equals bis.
wxString GetExportDatenFileName(const TDatum& von, const TDatum& bis);
wxString GetExportNotizenFileName(const TDatum& von, const TDatum& bis);

// The folder the save dialog starts in: the remembered target folder, else the customer's CSV
// folder `csvDir`.
wxString GetExportStartDir(const ExportCsvCfgData& cfg, const wxString& csvDir);

// Takes the save dialog's answer over: the type becomes the chosen filter, and the target
// folder the chosen folder, or empty when that is the customer's CSV folder (same text).
void TakeExportFileChoice(ExportCsvCfgData& cfg, const wxString& csvDir, const wxString& chosenDir, int filter);
