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

bool IsSlot(int iDev)
{
    wxCHECK_MSG(iDev >= 0 && iDev < TAnzDevMax, false, "iDev < TAnzDevMax");
    return true;
}

enum TRegeln { rgKeine, rgDL, rgCAN, rgKWX };

// Interval criterion in seconds: 20 to 2400, in steps of 20 up to a minute and of 60 above.
int PruefeIntervall(int wert)
{
    if (wert < 20 || wert > 2400)
        return 60;
    return wert <= 60 ? wert / 20 * 20 : wert / 60 * 60;
}

// Temperature-difference criterion in tenths of a kelvin: 0.5 K to 12.0 K in steps of 0.5 K.
int PruefeTempDiff(int wert)
{
    if (wert < 5 || wert > 120)
        return 30;
    return wert / 5 * 5;
}

} // namespace

const char* const TSetupData::DefaultIP = "kwx";

void TSetupData::SetDefaults()
{
    Schnittstelle = SST_TCP;
    UsbCom = 0;
    IP = DefaultIP;
    Port = 40000;
    HttpPort = 80;
    LgrSerNo = "KWX000000";
    SdCardPath = "/";
    LogReset = 0;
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
    AbspWert = 30;
}

bool TSetupData::IsDevIDValid(int code)
{
    return Enthaelt(g_DevIdsAlle, code);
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
    if (UsbCom < 0 || UsbCom > 255)
        UsbCom = 0;
    if (Port < 0 || Port > 65535)
        Port = 40000;
    if (HttpPort < 0 || HttpPort > 65535)
        HttpPort = 80;
}

void TSetupData::Verify_LoggerResetMode()
{
    switch (Logger) {
    case LOGGER_SDCARD:
    case LOGGER_PXHUB:
    case LOGGER_KWX:
        if (LogReset < 0 || LogReset > 2)
            LogReset = 0;
        break;
    case LOGGER_VKORD:
        // The serial logger cannot keep its memory: "never" is not offered.
        if (LogReset != 0 && LogReset != 1)
            LogReset = 0;
        break;
    default: wxFAIL_MSG("unknown logger type"); break;
    }
}

void TSetupData::Verify_LoggingConfig()
{
    TRegeln regeln = rgKeine;
    switch (Logger) {
    case LOGGER_VKORD:
        LogMode = LOGQ_DL;
        regeln = rgDL;
        break;
    case LOGGER_PXHUB:
        if (LogMode != LOGQ_DL && LogMode != LOGQ_CAN)
            LogMode = LOGQ_DL;
        regeln = LogMode == LOGQ_DL ? rgDL : rgCAN;
        break;
    case LOGGER_KWX:
    case LOGGER_SDCARD:
        if (LogMode != LOGQ_DL && LogMode != LOGQ_CAN)
            LogMode = LOGQ_DL;
        regeln = rgKWX;
        break;
    default:
        wxFAIL_MSG("unknown logger type");
        if (LogMode == LOGQ_DL)
            regeln = rgDL;
        else if (LogMode == LOGQ_CAN)
            regeln = rgCAN;
        else
            wxFAIL_MSG("unknown logging mode");
        break;
    }

    // A count below 1 leaves no device in use; a negative one is made 0 so that nobody
    // sizes anything from it.
    if (AnzDev < 0)
        AnzDev = 0;
    switch (regeln) {
    case rgDL:
        if (AnzDev > 2)
            AnzDev = 1;
        for (int& id : DevID)
            if (!Enthaelt(g_DevIdsDL, id))
                id = DEVTYP_MK105;
        break;
    case rgCAN:
        if (AnzDev > TAnzDevMax)
            AnzDev = 1;
        for (int& id : DevID)
            if (!Enthaelt(g_DevIdsCAN, id))
                id = DEVTYP_MK300;
        break;
    case rgKWX:
        if (AnzDev > TAnzDevMax)
            AnzDev = 1;
        for (int& id : DevID)
            if (!IsDevIDValid(id))
                id = DEVTYP_MK105;
        break;
    case rgKeine: break;
    }

    const bool kwx = Logger == LOGGER_KWX || Logger == LOGGER_SDCARD;
    for (int i = 0; i < TAnzDevMax; ++i) {
        if (LogQuelle[i] != LOGQ_DL && LogQuelle[i] != LOGQ_CAN)
            LogQuelle[i] = LOGQ_CAN;
        // On the KWX's data line the node is the input 1 or 2.
        const int maxKnoten = kwx && LogQuelle[i] == LOGQ_DL ? 2 : 62;
        if (Knoten[i] < 1 || Knoten[i] > maxKnoten)
            Knoten[i] = 1;
        if (Datensatz[i] != 1 && Datensatz[i] != 2)
            Datensatz[i] = 1;
        if (AnzMwAna[i] < 0 || AnzMwAna[i] > TAnzMwMax)
            AnzMwAna[i] = 0;
        if (AnzMwDig[i] < 0 || AnzMwDig[i] > TAnzMwMax)
            AnzMwDig[i] = 0;
    }

    if (regeln == rgKeine)
        return;
    if (LogMode == LOGQ_CAN) {
        // Over the CAN bus the logger stores by time only.
        if (AbspKrit != ABSP_INTERVALL) {
            AbspKrit = ABSP_INTERVALL;
            AbspWert = 60;
        } else {
            AbspWert = PruefeIntervall(AbspWert);
        }
    } else if (AbspKrit == ABSP_INTERVALL) {
        AbspWert = PruefeIntervall(AbspWert);
    } else if (AbspKrit == ABSP_TEMPDIFF) {
        AbspWert = PruefeTempDiff(AbspWert);
    } else {
        AbspKrit = ABSP_TEMPDIFF;
        AbspWert = 30;
    }
}

// The value when ok, else the fallback after an assertion naming the setter.
static int Geprueft(bool ok, int wert, int fallback, const char* setter)
{
    wxASSERT_MSG(ok, wxString::Format("%s: invalid value %d", setter, wert));
    return ok ? wert : fallback;
}

void TSetupData::SetInterface(int code)
{
    Schnittstelle = Geprueft(code >= SST_SERIELL && code <= SST_SDCARD, code, SST_SERIELL, "SetInterface");
}

void TSetupData::SetLoggerResetMode(int mode)
{
    LogReset = Geprueft(mode >= 0 && mode <= 2, mode, 0, "SetLoggerResetMode");
}

void TSetupData::SetLogger(int code)
{
    const bool ok =
        code == LOGGER_SDCARD || code == LOGGER_PXHUB || code == LOGGER_KWX || code == LOGGER_VKORD;
    Logger = Geprueft(ok, code, LOGGER_VKORD, "SetLogger");
}

void TSetupData::SetLogMode(int mode)
{
    LogMode = Geprueft(mode == LOGQ_DL || mode == LOGQ_CAN, mode, LOGQ_DL, "SetLogMode");
}

void TSetupData::SetAbspKrit(int krit)
{
    AbspKrit = Geprueft(krit == ABSP_INTERVALL || krit == ABSP_TEMPDIFF, krit, ABSP_INTERVALL, "SetAbspKrit");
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
        LogQuelle[iDev] = Geprueft(quelle == LOGQ_DL || quelle == LOGQ_CAN, quelle, LOGQ_CAN, "SetLogQuelle");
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
    if (Logger != LOGGER_KWX && Logger != LOGGER_SDCARD)
        return LogMode;
    const int quelle = GetLogQuelle(iDev);
    wxCHECK_MSG(quelle == LOGQ_DL || quelle == LOGQ_CAN, LOGQ_CAN, "invalid logging source of the slot");
    return quelle;
}
