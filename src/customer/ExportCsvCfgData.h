#pragma once
// A customer's CSV export settings: the file type and the folder last chosen in the save
// dialog. Kept in the customer's Setup.xml.

#include "app/CsvType.h"

#include <wx/string.h>

class ExportCsvCfgData
{
public:
    ExportCsvCfgData() { Clear(); }

    // Type 0, no target folder.
    void Clear();

    // A TCsvType is stored; anything else asserts and stores CSV_SEMIKOLON.
    void SetExportCsvType(int type);
    int GetExportCsvType() const { return ExportCsvType; }

    bool operator==(const ExportCsvCfgData& o) const
    {
        return ExportCsvType == o.ExportCsvType && Zielpfad == o.Zielpfad;
    }
    bool operator!=(const ExportCsvCfgData& o) const { return !(*this == o); }

    // A TCsvType, set through SetExportCsvType.
    int ExportCsvType;
    // The folder of the last CSV export; empty means the customer's own CSV folder.
    wxString Zielpfad;
};
