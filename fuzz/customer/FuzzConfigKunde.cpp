// A customer's configuration "Setup.xml" (customer/ConfigKunde.h).
// Promises checked: Load answers 0, 3 or 4 for a file that exists; after 3 and 4 the
// configuration stores exactly as the defaults do; a damaged file (3) was first copied beside
// itself as "Setup.xml_<date>_<time>.bak" with its bytes; a configuration read is stored, loads
// back and stores again to the same bytes.
#include "FuzzUtil.h"

#include "app/CfgFile.h"
#include "customer/ConfigKunde.h"
#include "customer/ConfigKundeSample.h"
#include "device/Device.h"

#include <wx/dir.h>

namespace {

std::string Stored(CConfigKunde& cfg, const wxString& name)
{
    const wxString file = FuzzScratchDir() + "/" + name;
    FUZZ_CHECK(cfg.StoreAs(file));
    return FuzzReadFile(file);
}

// The bytes of the one backup beside Setup.xml; empty when there is none or more than one.
std::string Backup()
{
    wxArrayString files;
    wxDir::GetAllFiles(FuzzScratchDir(), &files, "Setup.xml_*.bak", wxDIR_FILES);
    return files.size() == 1 ? FuzzReadFile(files[0]) : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    const wxString file = FuzzScratchFile("Setup.xml", data, size);
    CConfigKunde cfg;
    cfg.BezData.Dev(0).DevBez = "vorher"; // Load must not keep anything of before
    const int rc = cfg.Load(file);
    FUZZ_CHECK(rc == CfgLoadOk || rc == CfgLoadDamaged || rc == CfgLoadNewer);
    FUZZ_CHECK(cfg.GetFilename() == file);
    FUZZ_CHECK(cfg.AnzFileDev >= cfg.SetupData.GetAnzDev() && cfg.AnzFileDev <= 8);
    if (rc != CfgLoadOk) {
        if (rc == CfgLoadDamaged)
            FUZZ_CHECK(Backup() == FuzzBytes(data, size));
        CConfigKunde defaults;
        FUZZ_CHECK(Stored(cfg, "Setup1.xml") == Stored(defaults, "Setup2.xml"));
        return 0;
    }
    const std::string stored = Stored(cfg, "Setup1.xml");
    CConfigKunde again;
    FUZZ_CHECK(again.Load(FuzzScratchDir() + "/Setup1.xml") == CfgLoadOk);
    FUZZ_CHECK(Stored(again, "Setup2.xml") == stored);
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    FuzzScratchClear();
    CConfigKunde cfg;
    seeds.Add("defaults", Stored(cfg, "Setup.xml"));

    SetSampleSetupAndNames(cfg);
    seeds.Add("devices", Stored(cfg, "Setup.xml"));

    SetSampleProfiles(cfg);
    seeds.Add("profiles", Stored(cfg, "Setup.xml"));
}
