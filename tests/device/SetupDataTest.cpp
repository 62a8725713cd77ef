/*
 * Checks a logger's setup record: its defaults, the Verify steps that bring fields into the range
 * allowed for the logger code and logging mode, the checking setters and the per-slot accessors.
 * Each Verify case builds a record with Record, sets the fields under test, runs one step and
 * compares every affected field. A failing case therefore names the logger, mode and values whose
 * rule changed. Values out of range are replaced by fixed fallbacks, with a wx assertion when the
 * logger is unknown, a setter gets a bad value or a slot index is out of range.
 */
#include "device/SetupData.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A record whose every slot holds the same values.
TSetupData Record(int logger, int logMode)
{
    TSetupData s;
    s.Logger = logger;
    s.LogMode = logMode;
    return s;
}

TEST(TSetupData, Defaults)
{
    TSetupData s;
    EXPECT_EQ(s.Schnittstelle, 1);
    EXPECT_EQ(s.UsbCom, 0);
    EXPECT_FALSE(s.IP.empty());
    EXPECT_EQ(s.Port, 40000);
    EXPECT_EQ(s.HttpPort, 80);
    EXPECT_EQ(s.LgrSerNo, "KWX000000");
    EXPECT_EQ(s.SdCardPath, "/");
    EXPECT_EQ(s.LogReset, 0);
    EXPECT_EQ(s.Logger, 164);
    EXPECT_EQ(s.LogMode, 0);
    EXPECT_EQ(s.GetAnzDev(), 1);
    for (int i = 0; i < TAnzDevMax; ++i) {
        EXPECT_EQ(s.GetDevID(i), 128);
        EXPECT_EQ(s.GetLogQuelle(i), 1);
        EXPECT_EQ(s.GetKnoten(i), 1);
        EXPECT_EQ(s.GetDatensatz(i), 1);
        EXPECT_EQ(s.GetAnzMwAna(i), 0);
        EXPECT_EQ(s.GetAnzMwDig(i), 0);
    }
    EXPECT_EQ(s.AbspKrit, 2);
    EXPECT_EQ(s.AbspWert, 30);

    // The defaults are consistent: verifying changes nothing.
    TSetupData v = s;
    v.Verify();
    EXPECT_EQ(v.Schnittstelle, s.Schnittstelle);
    EXPECT_EQ(v.AnzDev, s.AnzDev);
    EXPECT_EQ(v.AbspKrit, s.AbspKrit);
    EXPECT_EQ(v.AbspWert, s.AbspWert);
    EXPECT_EQ(v.DevID[7], 128);

    // SetDefaults brings back every slot, the unused ones included.
    s.SetDevID(7, DEVTYP_PT600);
    s.SetKnoten(6, 40);
    s.IP = "elsewhere";
    s.SetDefaults();
    EXPECT_EQ(s.GetDevID(7), 128);
    EXPECT_EQ(s.GetKnoten(6), 1);
    EXPECT_EQ(s.IP, TSetupData::DefaultIP);
}

TEST(TSetupData, InterfaceByLogger)
{
    // The cases expect a set of interfaces per logger. Logger 168 allows only 0. Logger 163 allows
    // 0 and 1 and falls back to 0. Logger 164 allows 0 to 3 and falls back to 1. Logger 135 always
    // ends at 3.
    struct
    {
        int logger;
        int in;
        int out;
    } const faelle[] = {
        {168, 0, 0}, {168, 1, 0}, {168, 3, 0}, {168, -1, 0}, {163, 0, 0}, {163, 1, 1},
        {163, 2, 0}, {163, 3, 0}, {164, 0, 1}, {164, 1, 1},  {164, 2, 2}, {164, 3, 3},
        {164, 4, 1}, {135, 0, 3}, {135, 1, 3}, {135, 3, 3},
    };
    for (const auto& f : faelle) {
        TSetupData s = Record(f.logger, 0);
        s.Schnittstelle = f.in;
        s.Verify_InterfaceConfig();
        EXPECT_EQ(s.Schnittstelle, f.out) << "logger " << f.logger << " interface " << f.in;
    }
}

TEST(TSetupData, PortsWhateverTheInterface)
{
    // Ports are checked the same way for every logger. USB COM must be 0 to 255, or it becomes 0.
    // Port and HTTP port must be 0 to 65535, or they become 40000 and 80. The INT_MIN and INT_MAX
    // row falls back just the same.
    struct
    {
        int usbCom, port, httpPort;
        int usbComOut, portOut, httpPortOut;
    } const faelle[] = {
        {0, 0, 0, 0, 0, 0},
        {255, 65535, 65535, 255, 65535, 65535},
        {256, -1, 70000, 0, 40000, 80},
        {-1, 65536, -1, 0, 40000, 80},
        {INT_MIN, INT_MAX, INT_MIN, 0, 40000, 80},
    };
    for (int logger : {135, 163, 164, 168}) {
        for (const auto& f : faelle) {
            TSetupData s = Record(logger, 0);
            s.UsbCom = f.usbCom;
            s.Port = f.port;
            s.HttpPort = f.httpPort;
            s.Verify_InterfaceConfig();
            EXPECT_EQ(s.UsbCom, f.usbComOut) << logger;
            EXPECT_EQ(s.Port, f.portOut) << logger;
            EXPECT_EQ(s.HttpPort, f.httpPortOut) << logger;
        }
    }
}

TEST(TSetupData, ResetModeByLogger)
{
    // In these cases 0 and 1 are kept on 168, 2 on 163, 164 and 135, and 1 on 164; every other
    // listed value becomes 0.
    struct
    {
        int logger;
        int in;
        int out;
    } const faelle[] = {
        {168, 0, 0}, {168, 1, 1}, {168, 2, 0}, {168, -1, 0}, {163, 2, 2},
        {163, 3, 0}, {164, 2, 2}, {164, 1, 1}, {135, 2, 2},  {135, -1, 0},
    };
    for (const auto& f : faelle) {
        TSetupData s = Record(f.logger, 0);
        s.LogReset = f.in;
        s.Verify_LoggerResetMode();
        EXPECT_EQ(s.LogReset, f.out) << "logger " << f.logger << " reset " << f.in;
    }
}

TEST(TSetupData, SerialLoggerRecord)
{
    // On logger 168, Verify forces the data line throughout. It sets interface 0 and mode 0
    // although 1 was set, cuts the count over two to one and replaces reset mode 2 with 0.
    TSetupData s = Record(168, 1);
    s.Schnittstelle = 1;
    s.AnzDev = 5;
    s.LogReset = 2;
    s.Verify();
    EXPECT_EQ(s.Schnittstelle, 0);
    EXPECT_EQ(s.LogMode, 0);
    EXPECT_EQ(s.AnzDev, 1);
    EXPECT_EQ(s.LogReset, 0);
}

TEST(TSetupData, DeviceRulesByLoggerAndMode)
{
    // On the data line a count over two becomes one, and IDs that are not accepted become 48. On
    // the CAN bus a count over eight becomes one, and such IDs become 128. On 164 and 135 only
    // unknown IDs become 48, and mode 2 on 164 turns into 0.
    struct
    {
        int logger;
        int logMode;
        int anzDev;
        int dev0, dev1;
        int logModeOut;
        int anzDevOut;
        int dev0Out, dev1Out;
    } const faelle[] = {
        // data line: two devices at most, first-generation data-line types
        {168, 0, 2, 16, 144, 0, 2, 16, 144},
        {168, 0, 3, 132, 146, 0, 1, 48, 48},
        {168, 7, 2, 112, 128, 0, 2, 112, 128},
        {163, 0, 2, 16, 133, 0, 2, 16, 48},
        {163, 5, 3, 16, 133, 0, 1, 16, 48}, // an invalid mode reads as data line
        // CAN bus: eight devices, the CAN types only
        {163, 1, 8, 16, 133, 1, 8, 128, 133},
        {163, 1, 9, 132, 48, 1, 1, 132, 128},
        // KWX and SD card: eight devices of any known type whatever the mode
        {164, 0, 8, 146, 135, 0, 8, 146, 135},
        {164, 1, 8, 150, 134, 1, 8, 48, 48},
        {164, 2, 9, 138, 0, 0, 1, 48, 48},
        {135, 1, 3, 16, 133, 1, 3, 16, 133},
        // counts below 1 stay "no device"; negative ones become 0
        {164, 0, 0, 128, 128, 0, 0, 128, 128},
        {168, 0, -3, 128, 128, 0, 0, 128, 128},
    };
    for (const auto& f : faelle) {
        TSetupData s = Record(f.logger, f.logMode);
        s.AnzDev = f.anzDev;
        for (int i = 0; i < TAnzDevMax; ++i)
            s.DevID[i] = i % 2 ? f.dev1 : f.dev0;
        s.Verify_LoggingConfig();
        const ::testing::Message was = ::testing::Message() << "logger " << f.logger << " mode " << f.logMode
                                                            << " devices " << f.dev0 << "/" << f.dev1;
        EXPECT_EQ(s.LogMode, f.logModeOut) << was;
        EXPECT_EQ(s.AnzDev, f.anzDevOut) << was;
        for (int i = 0; i < TAnzDevMax; ++i) // every slot, not only those in use
            EXPECT_EQ(s.DevID[i], i % 2 ? f.dev1Out : f.dev0Out) << was << " slot " << i;
    }
}

TEST(TSetupData, SlotRules)
{
    // On 164 and 135, a source-0 slot accepts node 2 but not 3, and a source-1 slot accepts nodes
    // up to 62. Any other source becomes 1 and its node is then checked as for source 1. Record
    // numbers other than 1 and 2 become 1, and value counts outside 0 to 64 become 0. On 163 and
    // 168 source 0 keeps nodes 62 and 3.
    struct
    {
        int logger;
        int quelle, knoten, datensatz, anzAna, anzDig;
        int quelleOut, knotenOut, datensatzOut, anzAnaOut, anzDigOut;
    } const faelle[] = {
        {164, 0, 3, 1, 0, 0, 0, 1, 1, 0, 0},
        {164, 0, 2, 2, 64, 64, 0, 2, 2, 64, 64},
        {164, 1, 62, 1, 1, 1, 1, 62, 1, 1, 1},
        {164, 1, 63, 1, 1, 1, 1, 1, 1, 1, 1},
        {164, 7, 40, 1, 1, 1, 1, 40, 1, 1, 1}, // the corrected source allows node 40
        {135, 0, 3, 1, 0, 0, 0, 1, 1, 0, 0},
        {164, 1, 0, 3, 65, -1, 1, 1, 1, 0, 0},
        {164, -1, -5, 0, -1, 65, 1, 1, 1, 0, 0},
        {163, 0, 62, 2, 0, 0, 0, 62, 2, 0, 0}, // other loggers: nodes up to 62 on any source
        {168, 0, 3, 1, 0, 0, 0, 3, 1, 0, 0},
    };
    for (const auto& f : faelle) {
        TSetupData s = Record(f.logger, 0);
        // Every slot, not just those counted in AnzDev, is filled and checked.
        for (int i = 0; i < TAnzDevMax; ++i) {
            s.LogQuelle[i] = f.quelle;
            s.Knoten[i] = f.knoten;
            s.Datensatz[i] = f.datensatz;
            s.AnzMwAna[i] = f.anzAna;
            s.AnzMwDig[i] = f.anzDig;
        }
        s.Verify_LoggingConfig();
        for (int i = 0; i < TAnzDevMax; ++i) {
            const ::testing::Message was = ::testing::Message()
                                           << "logger " << f.logger << " source " << f.quelle << " node "
                                           << f.knoten << " slot " << i;
            EXPECT_EQ(s.GetLogQuelle(i), f.quelleOut) << was;
            EXPECT_EQ(s.GetKnoten(i), f.knotenOut) << was;
            EXPECT_EQ(s.GetDatensatz(i), f.datensatzOut) << was;
            EXPECT_EQ(s.GetAnzMwAna(i), f.anzAnaOut) << was;
            EXPECT_EQ(s.GetAnzMwDig(i), f.anzDigOut) << was;
        }
    }
}

TEST(TSetupData, StorageCriterion)
{
    // On the data line, criterion 1 accepts 20 to 2400 seconds. Below 60 the value is rounded down
    // to a multiple of 20, so 59 gives 40; from 60 up it is rounded down to a multiple of 60, so
    // 2399 gives 2340; outside the range it becomes 60. Criterion 2 keeps 5 to 120, turns 7 into 5
    // and makes values outside the range 30. Any other criterion becomes 2 with 30.
    struct
    {
        int logger;
        int logMode;
        int krit, wert;
        int kritOut, wertOut;
    } const faelle[] = {
        // time interval on the data line
        {168, 0, 1, 59, 1, 40},
        {168, 0, 1, 61, 1, 60},
        {168, 0, 1, 2399, 1, 2340},
        {168, 0, 1, 2401, 1, 60},
        {168, 0, 1, 19, 1, 60},
        {168, 0, 1, 20, 1, 20},
        {168, 0, 1, 2400, 1, 2400},
        {168, 0, 1, 60, 1, 60},
        {168, 0, 1, 119, 1, 60},
        // temperature difference
        {168, 0, 2, 7, 2, 5},
        {168, 0, 2, 4, 2, 30},
        {168, 0, 2, 121, 2, 30},
        {168, 0, 2, 120, 2, 120},
        {168, 0, 2, 5, 2, 5},
        // an unknown criterion on the data line
        {163, 0, 3, 500, 2, 30},
        {164, 0, 0, 7, 2, 30},
        // the CAN bus stores by time only
        {163, 1, 2, 25, 1, 60},
        {163, 1, 1, 130, 1, 120},
        {163, 1, 7, 20, 1, 60},
        {164, 1, 2, 25, 1, 60},
        {135, 1, 1, 45, 1, 40},
        // the serial logger's mode is always the data line
        {168, 1, 2, 25, 2, 25},
    };
    // On the CAN bus the criterion becomes 1, and its value follows the same time rounding: 130
    // gives 120 and 45 gives 40.
    for (const auto& f : faelle) {
        TSetupData s = Record(f.logger, f.logMode);
        s.AbspKrit = f.krit;
        s.AbspWert = f.wert;
        s.Verify_LoggingConfig();
        EXPECT_EQ(s.AbspKrit, f.kritOut) << "logger " << f.logger << " mode " << f.logMode << " criterion "
                                         << f.krit << " value " << f.wert;
        EXPECT_EQ(s.AbspWert, f.wertOut) << "logger " << f.logger << " mode " << f.logMode << " criterion "
                                         << f.krit << " value " << f.wert;
    }
}

TEST(TSetupData, UnknownLogger)
{
    // Logger 100 is unknown, so each step asserts. The steps keep interface and reset mode as
    // given but still check the port. The logging step picks its rules by mode: CAN for 1, data
    // line for 0, and only the slot rules for any other mode.
    TSetupData s = Record(100, 1);
    s.Schnittstelle = 2;
    s.Port = -1;
    s.LogReset = 7;
    s.DevID[0] = 16;
    s.AbspKrit = 2;
    s.AnzDev = 3;
    s.LogQuelle[1] = 9;
    EXPECT_WX_ASSERT(s.Verify_InterfaceConfig());
    EXPECT_EQ(s.Schnittstelle, 2);
    EXPECT_EQ(s.Port, 40000);
    EXPECT_WX_ASSERT(s.Verify_LoggerResetMode());
    EXPECT_EQ(s.LogReset, 7);
    EXPECT_WX_ASSERT(s.Verify_LoggingConfig()); // CAN rules for mode 1
    EXPECT_EQ(s.DevID[0], 128);
    EXPECT_EQ(s.AbspKrit, 1);
    EXPECT_EQ(s.AbspWert, 60);
    EXPECT_EQ(s.LogQuelle[1], 1);

    TSetupData dl = Record(100, 0);
    dl.AnzDev = 3;
    dl.DevID[2] = 133;
    EXPECT_WX_ASSERT(dl.Verify_LoggingConfig()); // data-line rules for mode 0
    EXPECT_EQ(dl.AnzDev, 1);
    EXPECT_EQ(dl.DevID[2], 48);

    TSetupData weder = Record(100, 4);
    weder.AnzDev = 5;
    weder.DevID[0] = 150;
    weder.Knoten[0] = 99;
    weder.AbspKrit = 9;
    weder.AbspWert = 3;
    EXPECT_WX_ASSERT(weder.Verify_LoggingConfig()); // only the slot rules
    EXPECT_EQ(weder.LogMode, 4);
    EXPECT_EQ(weder.AnzDev, 5);
    EXPECT_EQ(weder.DevID[0], 150);
    EXPECT_EQ(weder.Knoten[0], 1);
    EXPECT_EQ(weder.AbspKrit, 9);
    EXPECT_EQ(weder.AbspWert, 3);
}

TEST(TSetupData, CheckingSetters)
{
    // Each row calls a setter through a member pointer on a record whose fields start at 2. The
    // stored value then shows whether the setter wrote the new value or a fallback. An invalid
    // interface, reset mode or mode gives 0, an invalid logger 168 and an invalid criterion 1.
    struct
    {
        const char* name;
        void (TSetupData::*setter)(int);
        int TSetupData::*feld;
        int wert;
        bool ok;
        int gespeichert;
    } const faelle[] = {
        {"SetInterface", &TSetupData::SetInterface, &TSetupData::Schnittstelle, 3, true, 3},
        {"SetInterface", &TSetupData::SetInterface, &TSetupData::Schnittstelle, 4, false, 0},
        {"SetInterface", &TSetupData::SetInterface, &TSetupData::Schnittstelle, -1, false, 0},
        {"SetLoggerResetMode", &TSetupData::SetLoggerResetMode, &TSetupData::LogReset, 2, true, 2},
        {"SetLoggerResetMode", &TSetupData::SetLoggerResetMode, &TSetupData::LogReset, 3, false, 0},
        {"SetLogger", &TSetupData::SetLogger, &TSetupData::Logger, 135, true, 135},
        {"SetLogger", &TSetupData::SetLogger, &TSetupData::Logger, 163, true, 163},
        {"SetLogger", &TSetupData::SetLogger, &TSetupData::Logger, 165, false, 168},
        {"SetLogMode", &TSetupData::SetLogMode, &TSetupData::LogMode, 1, true, 1},
        {"SetLogMode", &TSetupData::SetLogMode, &TSetupData::LogMode, 2, false, 0},
        {"SetAbspKrit", &TSetupData::SetAbspKrit, &TSetupData::AbspKrit, 1, true, 1},
        {"SetAbspKrit", &TSetupData::SetAbspKrit, &TSetupData::AbspKrit, 0, false, 1},
    };
    for (const auto& f : faelle) {
        TSetupData s;
        s.Logger = 164;
        s.Schnittstelle = s.LogReset = s.LogMode = s.AbspKrit = 2;
        {
            // The catcher's scope ends before the field check, so only assertions from the setter
            // are counted.
            TAssertCatcher catcher;
            (s.*f.setter)(f.wert);
            EXPECT_EQ(catcher.Count() > 0, !f.ok) << f.name << " " << f.wert;
        }
        EXPECT_EQ(s.*f.feld, f.gespeichert) << f.name << " " << f.wert;
    }
    TSetupData s;
    s.SetAbspWert(77);
    s.SetAbspKrit(1);
    EXPECT_EQ(s.GetAbspWert(), 77) << "the criterion's value is not touched";
}

TEST(TSetupData, DeviceIdAndSourceSetters)
{
    TSetupData s;
    s.SetDevID(0, 48);
    EXPECT_EQ(s.GetDevID(0), 48);
    // These are the IDs the checking SetDevID accepts. Each rejected code below asserts and stores
    // 48; slot 3 is first set to 16, so the 48 is seen being written.
    const int gueltig[] = {16,  32,  48,  64,  80,  96,  112, 128, 132, 133, 135,
                           136, 137, 139, 140, 141, 142, 143, 144, 145, 146};
    for (int code : gueltig) {
        s.SetDevID(3, code);
        EXPECT_EQ(s.GetDevID(3), code);
    }
    for (int code : {134, 138, 0, 150, -1}) {
        s.SetDevID(3, 16);
        EXPECT_WX_ASSERT(s.SetDevID(3, code));
        EXPECT_EQ(s.GetDevID(3), 48) << code;
    }
    s.SetDevID(4, DEVTYP_PT600); // the wizard's form: known valid, no check
    EXPECT_EQ(s.GetDevID(4), 146);

    s.SetLogQuelle(2, 0);
    EXPECT_EQ(s.GetLogQuelle(2), 0);
    // Source 2 is rejected with an assertion and stored as 1.
    EXPECT_WX_ASSERT(s.SetLogQuelle(2, 2));
    EXPECT_EQ(s.GetLogQuelle(2), 1);
    s.SetLogQuelle(2, LOGQ_DL);
    EXPECT_EQ(s.GetLogQuelle(2), 0);
}

TEST(TSetupData, SlotIndexOutsideTheRecord)
{
    TSetupData s;
    // Every slot first gets values other than the defaults, so any write through a bad index would
    // show in the comparison below.
    for (int i = 0; i < TAnzDevMax; ++i) {
        s.SetDevID(i, DEVTYP_PT510);
        s.SetLogQuelle(i, LOGQ_DL);
        s.SetKnoten(i, 2);
        s.SetDatensatz(i, 2);
        s.SetAnzMwAna(i, 10);
        s.SetAnzMwDig(i, 11);
    }
    const TSetupData vorher = s;
    for (int iDev : {TAnzDevMax, -1, 1000, INT_MIN}) {
        int wert = -7;
        // For an index outside 0 to TAnzDevMax − 1, each getter asserts and returns its field's
        // default: 128, 1, 1, 1, 0 and 0.
        EXPECT_WX_ASSERT(wert = s.GetDevID(iDev));
        EXPECT_EQ(wert, 128);
        EXPECT_WX_ASSERT(wert = s.GetLogQuelle(iDev));
        EXPECT_EQ(wert, 1);
        EXPECT_WX_ASSERT(wert = s.GetKnoten(iDev));
        EXPECT_EQ(wert, 1);
        EXPECT_WX_ASSERT(wert = s.GetDatensatz(iDev));
        EXPECT_EQ(wert, 1);
        EXPECT_WX_ASSERT(wert = s.GetAnzMwAna(iDev));
        EXPECT_EQ(wert, 0);
        EXPECT_WX_ASSERT(wert = s.GetAnzMwDig(iDev));
        EXPECT_EQ(wert, 0);
        EXPECT_WX_ASSERT(s.SetDevID(iDev, 16));
        EXPECT_WX_ASSERT(s.SetDevID(iDev, DEVTYP_MK110));
        EXPECT_WX_ASSERT(s.SetLogQuelle(iDev, 0));
        EXPECT_WX_ASSERT(s.SetLogQuelle(iDev, LOGQ_DL));
        EXPECT_WX_ASSERT(s.SetKnoten(iDev, 5));
        EXPECT_WX_ASSERT(s.SetDatensatz(iDev, 1));
        EXPECT_WX_ASSERT(s.SetAnzMwAna(iDev, 1));
        EXPECT_WX_ASSERT(s.SetAnzMwDig(iDev, 1));
    }
    for (int i = 0; i < TAnzDevMax; ++i) {
        EXPECT_EQ(s.DevID[i], vorher.DevID[i]);
        EXPECT_EQ(s.LogQuelle[i], vorher.LogQuelle[i]);
        EXPECT_EQ(s.Knoten[i], vorher.Knoten[i]);
        EXPECT_EQ(s.Datensatz[i], vorher.Datensatz[i]);
        EXPECT_EQ(s.AnzMwAna[i], vorher.AnzMwAna[i]);
        EXPECT_EQ(s.AnzMwDig[i], vorher.AnzMwDig[i]);
    }
    EXPECT_EQ(s.AbspKrit, vorher.AbspKrit);
}

TEST(TSetupData, DevLogMode)
{
    // On 163 every slot follows the record's mode, even a slot whose source is 0. On 164 and 135
    // each slot's own source decides, and an unknown source asserts and gives 1. On 168 a source-1
    // slot still gives 0.
    TSetupData hub = Record(163, 1);
    hub.LogQuelle[0] = 0;
    for (int i = 0; i < TAnzDevMax; ++i)
        EXPECT_EQ(hub.GetDevLogMode(i), 1) << i;
    hub.LogMode = 0;
    EXPECT_EQ(hub.GetDevLogMode(3), 0);

    TSetupData kwx = Record(164, 0);
    kwx.LogQuelle[0] = 0;
    kwx.LogQuelle[1] = 1;
    kwx.LogQuelle[2] = 5;
    EXPECT_EQ(kwx.GetDevLogMode(0), 0);
    EXPECT_EQ(kwx.GetDevLogMode(1), 1);
    int modus = -1;
    EXPECT_WX_ASSERT(modus = kwx.GetDevLogMode(2));
    EXPECT_EQ(modus, 1);
    kwx.Logger = 135;
    EXPECT_EQ(kwx.GetDevLogMode(0), 0);

    TSetupData serial = Record(168, 0);
    serial.LogQuelle[0] = 1;
    EXPECT_EQ(serial.GetDevLogMode(0), 0);
}

} // namespace
