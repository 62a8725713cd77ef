// A customer's configuration "Setup.xml" (customer/ConfigKunde.h).
// Promises checked: Load answers 0, 3 or 4 for a file that exists; after 3 and 4 the
// configuration stores exactly as the defaults do; a damaged file (3) was first copied beside
// itself as "Setup.xml_<date>_<time>.bak" with its bytes; a configuration read is stored, loads
// back and stores again to the same bytes.
#include "FuzzUtil.h"

#include "app/CfgFile.h"
#include "customer/ConfigKunde.h"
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

    TSetupData s;
    s.SetLogger(LOGGER_KWX);
    s.SetInterface(SST_PORTAL);
    s.SetUsbCom(3);
    s.SetIP(wxString::FromUTF8("192.168.0.7"));
    s.SetPort(40001);
    s.SetHttpPort(8080);
    s.SetLgrSerNo("KWX123456");
    s.SetSdCardPath(wxString::FromUTF8("/media/Karte \"Süd\" & <1>"));
    s.SetLoggerResetMode(2);
    s.SetLogMode(LOGQ_CAN);
    s.SetAnzDev(3);
    s.SetDevID(0, DEVTYP_MK105);
    s.SetLogQuelle(0, LOGQ_DL);
    s.SetKnoten(0, 1);
    s.SetDevID(1, DEVTYP_MK300);
    s.SetKnoten(1, 5);
    s.SetDatensatz(1, 2);
    s.SetDevID(2, DEVTYP_MK300);
    s.SetKnoten(2, 7);
    s.SetAbspKrit(ABSP_INTERVALL);
    s.SetAbspWert(120);
    s.Verify();
    cfg.SetSetupData(s);
    cfg.BezData.Dev(0).DevBez = wxString::FromUTF8("Kessel Ö");
    cfg.BezData.Dev(0).SetBezAnalog(0, "Vorlauf");
    cfg.BezData.Dev(0).SetBezAnalog(63, "letzter");
    cfg.BezData.Dev(1).SetBezDigital(0, "Pumpe 1");
    cfg.BezData.Dev(2).SetBezDigital(63, "D64");
    cfg.BezData.Dev(2).DevBez = "Solar";
    seeds.Add("devices", Stored(cfg, "Setup.xml"));

    TProfil p1;
    p1.Name = "Sommer";
    p1.DiagrTitel = "Titel";
    p1.YStdMin = -20;
    p1.YStdMax = 90;
    p1.GraphsAna.emplace_back(0, 1, TColour(10, 20, 30), 0);
    p1.GraphsAna.emplace_back(2, 63, TColour(255, 255, 255), 37);
    p1.GraphsDig.emplace_back(1, 0, TColour(1, 2, 3));
    TProfil p2;
    p2.Name = "Winter";
    cfg.MesswProfile.AddProfil(p1);
    cfg.MesswProfile.AddProfil(p2);
    cfg.MesswProfile.CheckNurDefault();
    cfg.MesswProfile.SetAktuell(1);
    TStatProfil sp;
    sp.Name = "Ertrag";
    sp.DiagrTitel = "kWh";
    sp.SetDiagrType(2);
    sp.Graphs.emplace_back(1, 4, TColour(7, 8, 9));
    cfg.StatProfile.AddProfil(sp);
    cfg.StatProfile.CheckNurDefault();
    cfg.ExportCsvCfg.SetExportCsvType(1);
    cfg.ExportCsvCfg.Zielpfad = "/tmp/csv";
    seeds.Add("profiles", Stored(cfg, "Setup.xml"));
}
