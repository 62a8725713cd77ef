// The installation's settings "Torvel.xml" (app/ConfigTorvel.h).
// Promises checked: Load answers 0, 3 or 4 for a file that exists; after 3 and 4 the record is
// exactly the defaults; what was read is stored, loads back as the same record and stores again
// to the same bytes.
#include "FuzzUtil.h"

#include "app/CfgFile.h"
#include "app/ConfigTorvel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    const wxString file = FuzzScratchFile("Torvel.xml", data, size);
    TCfgTorvel cfg;
    cfg.Basisordner = "/vorher"; // Load must not keep anything of before
    FuzzCheckCfgRecord(cfg, file, "Torvel2.xml");
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    FuzzScratchClear();
    const wxString file = FuzzScratchDir() + "/Torvel.xml";
    TCfgTorvel cfg;
    FUZZ_CHECK(cfg.Store(file));
    seeds.AddFile("defaults", file);

    cfg.Basisordner = wxString::FromUTF8("/home/müller/Torvel Daten");
    cfg.KundenVerwaltung.Aktuell = wxString::FromUTF8("Bäckerei Süd");
    cfg.KundenVerwaltung.bCopySetup = true;
    cfg.KundenVerwaltung.CopyKunde = "Muster & Sohn <GmbH>";
    cfg.AutostartCfgData.bLoggerAuslesen = true;
    cfg.AutostartCfgData.bAlleAnderen = true;
    cfg.AutostartCfgData.Kunden.Add("");
    cfg.AutostartCfgData.Kunden.Add("Anlage 2");
    cfg.AutostartCfgData.Kunden.Add("Anlage 2");
    cfg.AutostartCfgData.bExportCsv = true;
    cfg.AutostartCfgData.SetExportCsvType(1);
    cfg.AutostartCfgData.bPcShutdown = true;
    cfg.AutostartCfgData.bBgProcess = true;
    FUZZ_CHECK(cfg.Store(file));
    seeds.AddFile("filled", file);
}
