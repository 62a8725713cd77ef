#pragma once
// A customer's CSV export settings: the file type and the folder last chosen in the save
// dialog. Kept in the customer's Setup.xml.

#include <wx/string.h>

class ExportCsvCfgData
{
public:
    // File types, also the index of the save dialog's file-type filter.
    enum { CSV_SEMIKOLON = 0, CSV_UNICODE_TAB = 1 };

    ExportCsvCfgData() { Clear(); }

    // Type 0, no target folder.
    void Clear();

    // 0 and 1 are stored; anything else asserts and stores 0.
    void SetExportCsvType(int type);
    int GetExportCsvType() const { return ExportCsvType; }

    bool operator==(const ExportCsvCfgData& o) const
    {
        return ExportCsvType == o.ExportCsvType && Zielpfad == o.Zielpfad;
    }
    bool operator!=(const ExportCsvCfgData& o) const { return !(*this == o); }

    // 0: ";" as separator in the system encoding; 1: Unicode with the tab as separator.
    int ExportCsvType;
    // The folder of the last CSV export; empty means the customer's own CSV folder.
    wxString Zielpfad;
};
