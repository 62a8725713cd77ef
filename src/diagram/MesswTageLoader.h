#pragma once
// Reads the customer's daily log files into the day arrays of the diagram's graph data.
//
// The diagram keeps a margin of loaded days around the days it shows; moving the window keeps
// the days that stay inside it and reads only the new ones. Nothing is reported: a day whose
// file is missing or unreadable is an empty day, a read error keeps the records read so far.

#include "app/DatumUhrzeit.h"

#include <wx/string.h>

class TGraphsData;
class TLogFileList;
struct TMesswZeitp;
struct TZpMessw;

// The date n calendar days later (earlier for negative n), counted in local calendar days.
TDatum AddTage(const TDatum& datum, int n);

// Makes the day arrays of `data` hold exactly the n (at least 1) days from `first`, in date
// order, and finds the nearest logged record before and after them.
//   logDir  : the customer's folder of daily log files, whose files `files` lists
//   minDist : within a day a record is kept only when it lies at least this many ms after the
//             last kept one (1 keeps every record with a later time of day)
//   discard : read every day again instead of keeping the loaded ones inside the window
void LoadMesswTage(TGraphsData& data, const wxString& logDir, const TLogFileList& files, const TDatum& first,
                   int n, int minDist, bool discard);

// Copies the values of the graphs' devices out of one record into a time point; values the
// record does not have stay as they are.
void CopyGraphValues(const TGraphsData& data, const TZpMessw& values, TMesswZeitp& zp);
