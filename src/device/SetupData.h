#pragma once
// The setup record of one customer site: how the program reaches the data logger, which logger
// it is, how its memory is cleared after a read-out, the logging mode, the devices on the bus
// (up to eight slots) and the storage criterion the logger applies.
//
// A plain value type: copying copies every field. TSetupData::Verify brings any combination of
// values into a consistent state for the logger type; it never refuses a record, every value
// that does not fit is replaced by a fixed fallback. Slots from AnzDev on keep their values and
// come back into use when the device count is raised again.
//
// The fields are public so the Setup.xml reader and the wizard can fill them; the plain
// accessors below neither check nor convert. The checking setters (SetInterface, SetLogger,
// ...) store only valid values: anything else asserts and stores the fallback.

#include "device/Device.h"

#include <wx/string.h>

// Logger type codes.
enum TLoggerTyp {
    LOGGER_SDCARD = 135, // SD card of a second-generation controller (read like a KWX)
    LOGGER_PXHUB = 163,  // Ethernet
    LOGGER_KWX = 164,    // HTTP
    LOGGER_VKORD = 168,  // serial / USB
};

// Interface codes.
enum TSchnittstelle {
    SST_SERIELL = 0,
    SST_TCP = 1, // local HTTP when the logger is a KWX
    SST_PORTAL = 2,
    SST_SDCARD = 3,
};

// Source of a slot's device and logging mode of a setup: data line or CAN bus.
enum TLogQuelle {
    LOGQ_DL = 0,
    LOGQ_CAN = 1,
};

// Storage criterion of the logger.
enum TAbspKrit {
    ABSP_INTERVALL = 1, // AbspWert in seconds
    ABSP_TEMPDIFF = 2,  // AbspWert in tenths of a kelvin
};

constexpr int TAnzDevMax = 8;
// Highest number of analog or digital values of a slot.
constexpr int TAnzMwMax = 64;

struct TSetupData
{
    int Schnittstelle;
    int UsbCom;        // n of "/dev/ttyUSB%d", 0 to 255
    wxString IP;       // host of the Ethernet logger or of the KWX on the local network
    int Port;          // TCP port of the Ethernet logger
    int HttpPort;      // HTTP port of the KWX on the local network
    wxString LgrSerNo; // serial number of the logger at the web portal
    wxString SdCardPath;
    int LogReset; // 0 automatically, 1 manually, 2 never
    int Logger;   // TLoggerTyp
    int LogMode;  // TLogQuelle
    int AnzDev;   // slots 0 to AnzDev - 1 are in use
    int DevID[TAnzDevMax];
    int LogQuelle[TAnzDevMax]; // KWX and SD card: source of the slot's device
    int Knoten[TAnzDevMax];    // CAN node 1 to 62, or data-line input 1 or 2
    int Datensatz[TAnzDevMax]; // data set 1 or 2
    int AnzMwAna[TAnzDevMax];  // value counts of second-generation devices, 0 to 64
    int AnzMwDig[TAnzDevMax];
    int AbspKrit; // TAbspKrit
    int AbspWert;

    // Host name under which a KWX answers on a local network out of the box.
    static const char* const DefaultIP;

    TSetupData() { SetDefaults(); }
    void SetDefaults();

    // Verify_InterfaceConfig, Verify_LoggerResetMode, then Verify_LoggingConfig.
    void Verify();
    // Interface by logger type (168: 0; 163: 0 or 1; 164: 1 to 3; 135: 3), then serial port
    // 0 to 255, ports 0 to 65535 whatever the interface.
    void Verify_InterfaceConfig();
    // 0, 1 or 2 (0 or 1 for the serial logger); anything else becomes 0.
    void Verify_LoggerResetMode();
    // Logging mode, device count and types by the logger's rule set, the slot values of all
    // eight slots, and the storage criterion.
    void Verify_LoggingConfig();

    int GetSchnittstelle() const { return Schnittstelle; }
    int GetUsbCom() const { return UsbCom; }
    void SetUsbCom(int n) { UsbCom = n; }
    const wxString& GetIP() const { return IP; }
    void SetIP(const wxString& ip) { IP = ip; }
    int GetPort() const { return Port; }
    void SetPort(int port) { Port = port; }
    int GetHttpPort() const { return HttpPort; }
    void SetHttpPort(int port) { HttpPort = port; }
    const wxString& GetLgrSerNo() const { return LgrSerNo; }
    void SetLgrSerNo(const wxString& serNo) { LgrSerNo = serNo; }
    const wxString& GetSdCardPath() const { return SdCardPath; }
    void SetSdCardPath(const wxString& path) { SdCardPath = path; }
    int GetLoggerResetMode() const { return LogReset; }
    int GetLogger() const { return Logger; }
    int GetLogMode() const { return LogMode; }
    int GetAnzDev() const { return AnzDev; }
    void SetAnzDev(int anz) { AnzDev = anz; }
    int GetAbspKrit() const { return AbspKrit; }
    int GetAbspWert() const { return AbspWert; }
    void SetAbspWert(int wert) { AbspWert = wert; }

    // Checking setters: an invalid value asserts and the fallback named here is stored.
    void SetInterface(int code);       // 0 to 3, else 0
    void SetLoggerResetMode(int mode); // 0 to 2, else 0
    void SetLogger(int code);          // 135, 163, 164, 168, else 168
    void SetLogMode(int mode);         // 0 or 1, else 0
    void SetAbspKrit(int krit);        // 1 or 2, else 1; AbspWert is not touched

    // Per-slot accessors. A slot index outside 0 to 7 asserts ("iDev < TAnzDevMax"); getters
    // then give the slot default, setters change nothing.
    int GetDevID(int iDev) const;
    void SetDevID(int iDev, int code);         // one of the 21 device types, else 48
    void SetDevID(int iDev, TDevTypCode code); // known to be valid: stored unchanged
    int GetLogQuelle(int iDev) const;
    void SetLogQuelle(int iDev, int quelle);        // 0 or 1, else 1
    void SetLogQuelle(int iDev, TLogQuelle quelle); // stored unchanged
    int GetKnoten(int iDev) const;
    void SetKnoten(int iDev, int knoten);
    int GetDatensatz(int iDev) const;
    void SetDatensatz(int iDev, int datensatz);
    int GetAnzMwAna(int iDev) const;
    void SetAnzMwAna(int iDev, int anz);
    int GetAnzMwDig(int iDev) const;
    void SetAnzMwDig(int iDev, int anz);

    // Logging source of a slot, 0 data line or 1 CAN bus: the slot's LogQuelle for the KWX and
    // the SD card, the record's LogMode for the other loggers.
    int GetDevLogMode(int iDev) const;

    // Whether each slot names its own logging source (LogQuelle): the KWX and its SD card.
    // The other loggers take the record's LogMode for every slot.
    bool HasSlotLogQuelle() const;

    // What the checking setters accept; readers of files use them to replace damaged values
    // without an assertion.
    static bool IsDevIDValid(int code);           // one of the 21 known device type codes
    static bool IsLoggerValid(int code);          // a TLoggerTyp
    static bool IsSchnittstelleValid(int code);   // a TSchnittstelle
    static bool IsLoggerResetModeValid(int mode); // 0, 1 or 2
    static bool IsLogQuelleValid(int quelle);     // a TLogQuelle; also what LogMode takes
    static bool IsAbspKritValid(int krit);        // a TAbspKrit
};
