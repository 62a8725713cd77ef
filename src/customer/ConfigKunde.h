#pragma once
// The configuration of one customer site in memory: the setup record, the names of the devices
// and measured values, the display profiles of the diagram, the statistics profiles and the CSV
// export settings. Kept in "Setup.xml" in the customer's folder, one file per customer.
//
// The parts are public; callers reach them directly. Copying copies every part.

#include "customer/ExportCsvCfgData.h"
#include "customer/MesswDiagrProfilData.h"
#include "customer/StatDiagrProfilData.h"
#include "device/BezData.h"
#include "device/SetupData.h"

#include <wx/string.h>

class CConfigKunde
{
public:
    // The format this program writes and the highest one it reads.
    static constexpr int SETUP_FORMAT = 3;

    // Every part at its defaults (see Clear), no file name.
    CConfigKunde();

    // Setup defaults, AnzFileDev = the setup's device count, every name empty, both profile
    // lists back to their automatic default profile, export settings cleared. The file name
    // stays.
    void Clear();

    // Takes the record over; AnzFileDev is raised to the new device count, never lowered, so the
    // slots and names of devices the user dropped stay in the file and come back with the count.
    void SetSetupData(const TSetupData& setup);

    // Reads the file; the file name is remembered in every case. Result (CfgLoad... of
    // app/CfgFile.h): 0 read, 1 no such file, 2 the file cannot be read, 3 not XML, another root
    // or no valid "format", 4 a newer format. After every result but 0 the configuration holds
    // the defaults. A damaged file (3) is first copied to "<file>_<date>_<time>.bak" beside it,
    // so callers need not keep a copy of their own. Formats 1 to 3 are read; within a file,
    // missing or malformed values keep their defaults.
    int Load(const wxString& file);

    // Writes the whole configuration in the current format and remembers the file name. The file
    // is replaced only once the new one is complete and synced; on any failure the old file stays
    // as it was. True when the new file is in place.
    bool StoreAs(const wxString& file);
    // StoreAs with the remembered file name; none asserts and gives false.
    bool Store();

    const wxString& GetFilename() const { return m_Filename; }

    // The number of device entries the file holds for setup slots and value names, 0 to 8; kept
    // at least at the setup's device count.
    int AnzFileDev;
    TSetupData SetupData;
    TBezeichnungen BezData; // 8 devices of 64 analog and 64 digital names; the sizes never change
    TMesswDiagrProfilData MesswProfile;
    TStatDiagrProfilData StatProfile;
    ExportCsvCfgData ExportCsvCfg;

private:
    wxString m_Filename;
};
