/*
 * Resets and sets a customer's CSV export settings, storing CSV_SEMIKOLON whenever a requested
 * type fails IsCsvTypeValid.
 */
#include "customer/ExportCsvCfgData.h"

#include <wx/debug.h>

void ExportCsvCfgData::Clear()
{
    ExportCsvType = CSV_SEMIKOLON;
    Zielpfad.clear();
}

void ExportCsvCfgData::SetExportCsvType(int type)
{
    const bool ok = IsCsvTypeValid(type);
    wxASSERT_MSG(ok, wxString::Format("SetExportCsvType: invalid type %d", type));
    ExportCsvType = ok ? type : CSV_SEMIKOLON;
}
