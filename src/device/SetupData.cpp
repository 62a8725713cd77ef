#include "device/SetupData.h"

#include <wx/debug.h>

#include <algorithm>
#include <iterator>

namespace {

const int g_DevIdsAlle[] = {
    DEVTYP_MK110, DEVTYP_MK120, DEVTYP_MK105, DEVTYP_MK150, DEVTYP_MK140, DEVTYP_MK130, DEVTYP_MK160,
    DEVTYP_MK300, DEVTYP_MK410, DEVTYP_MK420, DEVTYP_PT510, DEVTYP_PT520, DEVTYP_PT530, DEVTYP_PT540,
    DEVTYP_PT550, DEVTYP_PT560, DEVTYP_PT590, DEVTYP_PT570, DEVTYP_MK210, DEVTYP_PT580, DEVTYP_PT600};
// The first-generation types that sit on the data line.
const int g_DevIdsDL[] = {DEVTYP_MK110, DEVTYP_MK120, DEVTYP_MK105, DEVTYP_MK150, DEVTYP_MK140,
                          DEVTYP_MK130, DEVTYP_MK160, DEVTYP_MK300, DEVTYP_MK210};
// The types a CAN-bus logger takes.
const int g_DevIdsCAN[] = {DEVTYP_MK300, DEVTYP_MK410, DEVTYP_MK420};

template <size_t N> bool Enthaelt(const int (&liste)[N], int code)
{
    return std::find(std::begin(liste), std::end(liste), code) != std::end(liste);
}

// Slot defaults, given by the getters after a bad slot index as well.
const int DEF_DEVID = DEVTYP_MK300;
const int DEF_LOGQUELLE = LOGQ_CAN;
const int DEF_KNOTEN = 1;
const int DEF_DATENSATZ = 1;
const int DEF_ANZMW = 0;

// Interface values and their fallbacks.
const int MAX_USBCOM = 255;
const int MAX_PORT = 65535;
const int DEF_PORT = 40000;
const int DEF_HTTPPORT = 80;

// Reset modes: 0 automatically, 1 manually, 2 never.
const int LOGRESET_AUTO = 0;
const int LOGRESET_MANUELL = 1;
const int LOGRESET_NIE = 2;

// Node numbers: CAN nodes, and the inputs of the KWX's data line.
const int MAX_KNOTEN_CAN = 62;
const int MAX_KNOTEN_DL = 2;
const int MAX_DATENSATZ = 2;

// Storage criterion. The interval in seconds runs from 20 s to 40 min, in steps of 20 s up
// to a minute and of a minute above; the temperature difference in tenths of a kelvin from
// 0.5 K to 12.0 K in steps of 0.5 K.
const int MIN_INTERVALL = 20;
const int MAX_INTERVALL = 2400;
const int STUFE_INTERVALL_KURZ = 20;
const int STUFE_INTERVALL_LANG = 60;
const int DEF_INTERVALL = 60;
const int MIN_TEMPDIFF = 5;
const int MAX_TEMPDIFF = 120;
const int STUFE_TEMPDIFF = 5;
const int DEF_TEMPDIFF = 30;

bool IsSlot(int iDev)
{
    wxCHECK_MSG(iDev >= 0 && iDev < TAnzDevMax, false, "iDev < TAnzDevMax");
    return true;
}

bool IsDevDL(int code)
{
    return Enthaelt(g_DevIdsDL, code);
}

bool IsDevCAN(int code)
{
    return Enthaelt(g_DevIdsCAN, code);
}

// The rules a logger applies to its device count and types.
struct TRegeln
{
    int MaxAnzDev; // a larger count falls back to one device
    bool (*IsDevErlaubt)(int code);
    int ErsatzDevID; // replaces a type the rules do not allow
};

// First-generation devices on the data line: one or two.
const TRegeln g_RegelnDL = {2, &IsDevDL, DEVTYP_MK105};
// The CAN bus of the Ethernet logger.
const TRegeln g_RegelnCAN = {TAnzDevMax, &IsDevCAN, DEVTYP_MK300};
// The KWX and its SD card take every type, from either source.
const TRegeln g_RegelnKWX = {TAnzDevMax, &TSetupData::IsDevIDValid, DEVTYP_MK105};

int PruefeIntervall(int wert)
{
    if (wert < MIN_INTERVALL || wert > MAX_INTERVALL)
        return DEF_INTERVALL;
    const int stufe = wert <= STUFE_INTERVALL_LANG ? STUFE_INTERVALL_KURZ : STUFE_INTERVALL_LANG;
    return wert / stufe * stufe;
}

int PruefeTempDiff(int wert)
{
    if (wert < MIN_TEMPDIFF || wert > MAX_TEMPDIFF)
        return DEF_TEMPDIFF;
    return wert / STUFE_TEMPDIFF * STUFE_TEMPDIFF;
}

// Makes LogMode fit the logger and gives the logger's device rules; null for an unknown
// logger with an unknown mode, which leaves devices and storage criterion alone.
const TRegeln* PruefeLogMode(TSetupData& s)
{
    switch (s.Logger) {
    case LOGGER_VKORD: s.LogMode = LOGQ_DL; return &g_RegelnDL;
    case LOGGER_PXHUB:
        if (!TSetupData::IsLogQuelleValid(s.LogMode))
            s.LogMode = LOGQ_DL;
        return s.LogMode == LOGQ_DL ? &g_RegelnDL : &g_RegelnCAN;
    case LOGGER_KWX:
    case LOGGER_SDCARD:
        if (!TSetupData::IsLogQuelleValid(s.LogMode))
            s.LogMode = LOGQ_DL;
        return &g_RegelnKWX;
    default:
        wxFAIL_MSG("unknown logger type");
        if (s.LogMode == LOGQ_DL)
            return &g_RegelnDL;
        if (s.LogMode == LOGQ_CAN)
            return &g_RegelnCAN;
        wxFAIL_MSG("unknown logging mode");
        return nullptr;
    }
}

// The device count and the types of all eight slots, so that a slot taken back into use by a
// larger count holds a type the logger knows.
void PruefeDevs(TSetupData& s, const TRegeln& regeln)
{
    if (s.AnzDev > regeln.MaxAnzDev)
        s.AnzDev = 1;
    for (int& id : s.DevID)
        if (!regeln.IsDevErlaubt(id))
            id = regeln.ErsatzDevID;
}

// Source, node, data set and value counts of all eight slots.
void PruefeSlots(TSetupData& s)
{
    const bool slotQuelle = s.HasSlotLogQuelle();
    for (int i = 0; i < TAnzDevMax; ++i) {
        if (!TSetupData::IsLogQuelleValid(s.LogQuelle[i]))
            s.LogQuelle[i] = LOGQ_CAN;
        // On the KWX's data line the node is the input 1 or 2.
        const int maxKnoten = slotQuelle && s.LogQuelle[i] == LOGQ_DL ? MAX_KNOTEN_DL : MAX_KNOTEN_CAN;
        if (s.Knoten[i] < 1 || s.Knoten[i] > maxKnoten)
            s.Knoten[i] = DEF_KNOTEN;
        if (s.Datensatz[i] < 1 || s.Datensatz[i] > MAX_DATENSATZ)
            s.Datensatz[i] = DEF_DATENSATZ;
        if (s.AnzMwAna[i] < 0 || s.AnzMwAna[i] > TAnzMwMax)
            s.AnzMwAna[i] = DEF_ANZMW;
        if (s.AnzMwDig[i] < 0 || s.AnzMwDig[i] > TAnzMwMax)
            s.AnzMwDig[i] = DEF_ANZMW;
    }
}

void PruefeAbsp(TSetupData& s)
{
    if (s.LogMode == LOGQ_CAN) {
        // Over the CAN bus the logger stores by time only.
        if (s.AbspKrit != ABSP_INTERVALL) {
            s.AbspKrit = ABSP_INTERVALL;
            s.AbspWert = DEF_INTERVALL;
        } else {
            s.AbspWert = PruefeIntervall(s.AbspWert);
        }
    } else if (s.AbspKrit == ABSP_INTERVALL) {
        s.AbspWert = PruefeIntervall(s.AbspWert);
    } else if (s.AbspKrit == ABSP_TEMPDIFF) {
        s.AbspWert = PruefeTempDiff(s.AbspWert);
    } else {
        s.AbspKrit = ABSP_TEMPDIFF;
        s.AbspWert = DEF_TEMPDIFF;
    }
}

} // namespace

const char* const TSetupData::DefaultIP = "kwx";

void TSetupData::SetDefaults()
{
    Schnittstelle = SST_TCP;
    UsbCom = 0;
    IP = DefaultIP;
    Port = DEF_PORT;
    HttpPort = DEF_HTTPPORT;
    LgrSerNo = "KWX000000";
    SdCardPath = "/";
    LogReset = LOGRESET_AUTO;
    Logger = LOGGER_KWX;
    LogMode = LOGQ_DL;
    AnzDev = 1;
    for (int i = 0; i < TAnzDevMax; ++i) {
        DevID[i] = DEF_DEVID;
        LogQuelle[i] = DEF_LOGQUELLE;
        Knoten[i] = DEF_KNOTEN;
        Datensatz[i] = DEF_DATENSATZ;
        AnzMwAna[i] = DEF_ANZMW;
        AnzMwDig[i] = DEF_ANZMW;
    }
    AbspKrit = ABSP_TEMPDIFF;
    AbspWert = DEF_TEMPDIFF;
}

bool TSetupData::IsDevIDValid(int code)
{
    return Enthaelt(g_DevIdsAlle, code);
}

bool TSetupData::IsLoggerValid(int code)
{
    return code == LOGGER_SDCARD || code == LOGGER_PXHUB || code == LOGGER_KWX || code == LOGGER_VKORD;
}

bool TSetupData::IsSchnittstelleValid(int code)
{
    return code >= SST_SERIELL && code <= SST_SDCARD;
}

bool TSetupData::IsLoggerResetModeValid(int mode)
{
    return mode >= LOGRESET_AUTO && mode <= LOGRESET_NIE;
}

bool TSetupData::IsLogQuelleValid(int quelle)
{
    return quelle == LOGQ_DL || quelle == LOGQ_CAN;
}

bool TSetupData::IsAbspKritValid(int krit)
{
    return krit == ABSP_INTERVALL || krit == ABSP_TEMPDIFF;
}

bool TSetupData::HasSlotLogQuelle() const
{
    return Logger == LOGGER_KWX || Logger == LOGGER_SDCARD;
}

void TSetupData::Verify()
{
    Verify_InterfaceConfig();
    Verify_LoggerResetMode();
    Verify_LoggingConfig();
}

void TSetupData::Verify_InterfaceConfig()
{
    switch (Logger) {
    case LOGGER_VKORD: Schnittstelle = SST_SERIELL; break;
    case LOGGER_PXHUB:
        if (Schnittstelle != SST_SERIELL && Schnittstelle != SST_TCP)
            Schnittstelle = SST_SERIELL;
        break;
    case LOGGER_KWX:
        if (Schnittstelle < SST_TCP || Schnittstelle > SST_SDCARD)
            Schnittstelle = SST_TCP;
        break;
    case LOGGER_SDCARD: Schnittstelle = SST_SDCARD; break;
    default: wxFAIL_MSG("unknown logger type"); break;
    }
    if (UsbCom < 0 || UsbCom > MAX_USBCOM)
        UsbCom = 0;
    if (Port < 0 || Port > MAX_PORT)
        Port = DEF_PORT;
    if (HttpPort < 0 || HttpPort > MAX_PORT)
        HttpPort = DEF_HTTPPORT;
}

void TSetupData::Verify_LoggerResetMode()
{
    switch (Logger) {
    case LOGGER_SDCARD:
    case LOGGER_PXHUB:
    case LOGGER_KWX:
        if (!IsLoggerResetModeValid(LogReset))
            LogReset = LOGRESET_AUTO;
        break;
    case LOGGER_VKORD:
        // The serial logger cannot keep its memory: "never" is not offered.
        if (LogReset != LOGRESET_AUTO && LogReset != LOGRESET_MANUELL)
            LogReset = LOGRESET_AUTO;
        break;
    default: wxFAIL_MSG("unknown logger type"); break;
    }
}

void TSetupData::Verify_LoggingConfig()
{
    const TRegeln* regeln = PruefeLogMode(*this);
    // A count below 1 leaves no device in use; a negative one is made 0 so that nobody
    // sizes anything from it.
    if (AnzDev < 0)
        AnzDev = 0;
    if (regeln)
        PruefeDevs(*this, *regeln);
    PruefeSlots(*this);
    if (regeln)
        PruefeAbsp(*this);
}

// The value when ok, else the fallback after an assertion naming the setter.
static int Geprueft(bool ok, int wert, int fallback, const char* setter)
{
    wxASSERT_MSG(ok, wxString::Format("%s: invalid value %d", setter, wert));
    return ok ? wert : fallback;
}

void TSetupData::SetInterface(int code)
{
    Schnittstelle = Geprueft(IsSchnittstelleValid(code), code, SST_SERIELL, "SetInterface");
}

void TSetupData::SetLoggerResetMode(int mode)
{
    LogReset = Geprueft(IsLoggerResetModeValid(mode), mode, LOGRESET_AUTO, "SetLoggerResetMode");
}

void TSetupData::SetLogger(int code)
{
    Logger = Geprueft(IsLoggerValid(code), code, LOGGER_VKORD, "SetLogger");
}

void TSetupData::SetLogMode(int mode)
{
    LogMode = Geprueft(IsLogQuelleValid(mode), mode, LOGQ_DL, "SetLogMode");
}

void TSetupData::SetAbspKrit(int krit)
{
    AbspKrit = Geprueft(IsAbspKritValid(krit), krit, ABSP_INTERVALL, "SetAbspKrit");
}

int TSetupData::GetDevID(int iDev) const
{
    return IsSlot(iDev) ? DevID[iDev] : DEF_DEVID;
}

void TSetupData::SetDevID(int iDev, int code)
{
    if (IsSlot(iDev))
        DevID[iDev] = Geprueft(IsDevIDValid(code), code, DEVTYP_MK105, "SetDevID");
}

void TSetupData::SetDevID(int iDev, TDevTypCode code)
{
    if (IsSlot(iDev))
        DevID[iDev] = code;
}

int TSetupData::GetLogQuelle(int iDev) const
{
    return IsSlot(iDev) ? LogQuelle[iDev] : DEF_LOGQUELLE;
}

void TSetupData::SetLogQuelle(int iDev, int quelle)
{
    if (IsSlot(iDev))
        LogQuelle[iDev] = Geprueft(IsLogQuelleValid(quelle), quelle, LOGQ_CAN, "SetLogQuelle");
}

void TSetupData::SetLogQuelle(int iDev, TLogQuelle quelle)
{
    if (IsSlot(iDev))
        LogQuelle[iDev] = quelle;
}

int TSetupData::GetKnoten(int iDev) const
{
    return IsSlot(iDev) ? Knoten[iDev] : DEF_KNOTEN;
}

void TSetupData::SetKnoten(int iDev, int knoten)
{
    if (IsSlot(iDev))
        Knoten[iDev] = knoten;
}

int TSetupData::GetDatensatz(int iDev) const
{
    return IsSlot(iDev) ? Datensatz[iDev] : DEF_DATENSATZ;
}

void TSetupData::SetDatensatz(int iDev, int datensatz)
{
    if (IsSlot(iDev))
        Datensatz[iDev] = datensatz;
}

int TSetupData::GetAnzMwAna(int iDev) const
{
    return IsSlot(iDev) ? AnzMwAna[iDev] : DEF_ANZMW;
}

void TSetupData::SetAnzMwAna(int iDev, int anz)
{
    if (IsSlot(iDev))
        AnzMwAna[iDev] = anz;
}

int TSetupData::GetAnzMwDig(int iDev) const
{
    return IsSlot(iDev) ? AnzMwDig[iDev] : DEF_ANZMW;
}

void TSetupData::SetAnzMwDig(int iDev, int anz)
{
    if (IsSlot(iDev))
        AnzMwDig[iDev] = anz;
}

int TSetupData::GetDevLogMode(int iDev) const
{
    if (!HasSlotLogQuelle())
        return LogMode;
    const int quelle = GetLogQuelle(iDev);
    wxCHECK_MSG(IsLogQuelleValid(quelle), LOGQ_CAN, "invalid logging source of the slot");
    return quelle;
}
