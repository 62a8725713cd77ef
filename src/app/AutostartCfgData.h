#pragma once
// What an unattended autostart run does: which customers it reads out, whether it exports CSV,
// and what happens around the run. Part of the program settings ("Torvel.xml").

#include "app/CsvType.h"

#include <wx/arrstr.h>

struct TAutostartCfgData
{
    TAutostartCfgData() { Clear(); }

    // All flags false, no customers, export type CSV_SEMIKOLON.
    void Clear();

    // A TCsvType. Any other value is a programming error: it asserts and CSV_SEMIKOLON is
    // stored.
    void SetExportCsvType(int type);
    int GetExportCsvType() const { return ExportCsvType; }

    bool operator==(const TAutostartCfgData& o) const;
    bool operator!=(const TAutostartCfgData& o) const { return !(*this == o); }

    bool bLoggerAuslesen; // read loggers out at all; without it a run does nothing
    bool bAlleAnderen;    // false: only the customers in Kunden; true: all except those
    // Customer names in character-code order, duplicates kept; "" is the own data.
    wxSortedArrayString Kunden;
    bool bExportCsv;   // export CSV after each read-out
    int ExportCsvType; // a TCsvType, set through SetExportCsvType
    bool bPcShutdown;  // offer the shutdown countdown after the run
    bool bIgnoreStd;   // skip runs requested by the hidden standard-autostart option
    bool bBgProcess;   // run without the modal run dialog
};
