/*
 * Sample() builds the configuration by calling two steps in a fixed order, and a test can also
 * call either step on a configuration of its own. SetSampleSetupAndNames stores a setup record
 * that Verify has checked, then gives names to three devices. SetSampleProfiles adds two display
 * profiles, one statistics profile and the export settings. The values include a path with quotes,
 * an ampersand and angle brackets, non-ASCII text, and indices 0 and 63, so writing and re-reading
 * them tests escaping, UTF-8 and both ends of the name tables.
 */
#pragma once
// A customer configuration with every part away from its defaults, for the tests of Setup.xml
// and the seeds of its fuzz target: first the setup record and the value names, then the
// display and statistics profiles and the export settings.

#include "customer/ConfigKunde.h"
#include "device/Device.h"

inline void SetSampleSetupAndNames(CConfigKunde& cfg)
{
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
    // Verify runs on the finished record before a copy of it goes into cfg.
    s.Verify();
    cfg.SetSetupData(s);

    cfg.BezData.Dev(0).DevBez = wxString::FromUTF8("Kessel Ö");
    cfg.BezData.Dev(0).SetBezAnalog(0, "Vorlauf");
    cfg.BezData.Dev(0).SetBezAnalog(63, "letzter");
    cfg.BezData.Dev(1).SetBezDigital(0, "Pumpe 1");
    cfg.BezData.Dev(2).SetBezDigital(63, "D64");
    cfg.BezData.Dev(2).DevBez = "Solar";
}

inline void SetSampleProfiles(CConfigKunde& cfg)
{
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
    // Made current after both profiles and CheckNurDefault, so the index refers to the final list.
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
}

// Returns by value, so each test gets its own independent configuration.
inline CConfigKunde Sample()
{
    CConfigKunde cfg;
    SetSampleSetupAndNames(cfg);
    SetSampleProfiles(cfg);
    return cfg;
}
