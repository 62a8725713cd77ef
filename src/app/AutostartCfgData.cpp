/*
 * Resets, sets and compares the autostart settings. The constructor relies on Clear for every
 * default, and operator== compares each field, so a new field belongs in Clear and in operator==
 * alike.
 */
#include "app/AutostartCfgData.h"

#include <wx/debug.h>

void TAutostartCfgData::Clear()
{
    bLoggerAuslesen = false;
    bAlleAnderen = false;
    Kunden.Clear();
    bExportCsv = false;
    ExportCsvType = CSV_SEMIKOLON;
    bPcShutdown = false;
    bIgnoreStd = false;
    bBgProcess = false;
}

void TAutostartCfgData::SetExportCsvType(int type)
{
    const bool valid = IsCsvTypeValid(type);
    wxASSERT_MSG(valid, "SetExportCsvType");
    // When assertion reports are off, a bad type still leaves a valid TCsvType stored instead of
    // the bad value.
    ExportCsvType = valid ? type : CSV_SEMIKOLON;
}

bool TAutostartCfgData::operator==(const TAutostartCfgData& o) const
{
    return bLoggerAuslesen == o.bLoggerAuslesen && bAlleAnderen == o.bAlleAnderen && Kunden == o.Kunden &&
           bExportCsv == o.bExportCsv && ExportCsvType == o.ExportCsvType && bPcShutdown == o.bPcShutdown &&
           bIgnoreStd == o.bIgnoreStd && bBgProcess == o.bBgProcess;
}
