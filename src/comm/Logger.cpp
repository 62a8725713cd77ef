/*
 * Shared parts of the logger back-ends: the bounds-checked CAN device table, default answers for
 * operations a back-end does not override, display texts for type and read-out codes, type
 * detection and the factory. DetectLoggerType reads an HTTP connection's already received info,
 * otherwise it probes a serial or Ethernet logger. Create then turns the code found into a
 * back-end, and the SD card and the HTTP logger share one class.
 */
#include "comm/Logger.h"

#include "comm/HttpPort.h"
#include "comm/Interface.h"
#include "comm/LgrKWX.h"
#include "comm/LgrVKordPxHub.h"
#include "device/SetupData.h"

#include <wx/debug.h>
#include <wx/intl.h>

namespace {

bool SlotOk(int iDev)
{
    // The assert reports a bad slot in debug builds; the same test is returned as well, so release
    // builds also stay inside the eight-entry arrays.
    wxASSERT_MSG(iDev >= 0 && iDev < TCanDevTable::TAnzDevMax, "iDev < TAnzDevMax");
    return iDev >= 0 && iDev < TCanDevTable::TAnzDevMax;
}

} // namespace

void TCanDevTable::SetNode(int iDev, int value)
{
    if (SlotOk(iDev))
        m_Node[iDev] = value;
}

int TCanDevTable::GetNode(int iDev) const { return SlotOk(iDev) ? m_Node[iDev] : 0; }

void TCanDevTable::SetFrame(int iDev, int value)
{
    if (SlotOk(iDev))
        m_Frame[iDev] = value;
}

int TCanDevTable::GetFrame(int iDev) const { return SlotOk(iDev) ? m_Frame[iDev] : 0; }

bool CLogger::GetLoggedFilesList(CInterface*, wxArrayString*, wxArrayInt*, const TDatumUhrzeit*)
{
    wxFAIL_MSG("GetLoggedFilesList: the logger has no logged files");
    return false;
}

bool CLogger::IsUnchangedSinceReadOut(CInterface*, const TDatumUhrzeit*, bool* pUnchanged)
{
    *pUnchanged = false;
    return false;
}

int CLogger::ReadoutAddedData(CInterface*, TLoggedData*, int*, const CDevList*)
{
    // Unlike the other defaults this does not assert: a back-end that cannot catch up just reports
    // a communication failure.
    return RDOUT_KOMM_FEHLER;
}

int CLogger::ReadoutLoggedData(CInterface*, TLoggedData*, int*, const CDevList*, void*, TLoggerCallback)
{
    wxFAIL_MSG("ReadoutLoggedData: the logger is read out by files");
    return RDOUT_KOMM_FEHLER;
}

int CLogger::ReadoutLoggedFile(CInterface*, TLoggedData*, const wxString&, int*, int, int, void*, TLoggerCallback)
{
    wxFAIL_MSG("ReadoutLoggedFile: the logger has no logged files");
    return RDOUT_KOMM_FEHLER;
}

bool CLogger::IsLoggerTypeCompatible(int found, int setup)
{
    // This is the one cross-type match, and it works in one direction only: a setup naming the SD
    // card accepts a found HTTP logger, both being served by CLgrKWX in Create, but a KWX setup
    // does not accept an SD card code.
    return found == setup || (setup == LOGGER_SDCARD && found == LOGGER_KWX);
}

wxString CLogger::GetStdBez(int type)
{
    switch (type) {
    case LOGGER_VKORD:
        return "V-KORD";
    case LOGGER_PXHUB:
        return "PX-HUB";
    case LOGGER_KWX:
        return "KWX";
    case LOGGER_SDCARD:
        // Only this name goes through translation; the other names are returned as they stand.
        return _("SD-Karte");
    default:
        wxFAIL_MSG(wxString::Format("GetStdBez: unknown logger type %d", type));
        return "???";
    }
}

wxString CLogger::GetRdOutErrTxt(int code)
{
    switch (code) {
    case RDOUT_KEINE_DATEN:
        return _("Logger hat keine neuen Daten.");
    case RDOUT_KOMM_FEHLER:
        return _("Fehler bei Kommunikation mit Datenlogger.");
    case RDOUT_DATEI_FEHLER:
        return _("Fehler bei Kommunikation mit Datenlogger wegen fehlerhafter Datei vom Logger.");
    case RDOUT_ANZ_DEV:
        return _("Anzahl der geloggten Geräte stimmt nicht mit Setupeinstellung überein.");
    case RDOUT_TYP_DEV:
        return _("Typ der geloggten Geräte stimmt nicht mit Setupeinstellung überein.");
    case RDOUT_TYP_UNBEKANNT:
        return _("Typ der geloggten Geräte wird nicht unterstützt.");
    default:
        wxFAIL_MSG(wxString::Format("GetRdOutErrTxt: no text for code %d", code));
        return _("Unbekannter Fehler.");
    }
}

bool CLogger::DetectLoggerType(CInterface* itf, int* pType)
{
    *pType = LOGGER_UNBEKANNT;
    // An HTTP connection already holds the info file from its Open: nothing is sent.
    if (CHttpPortBase* http = HttpSideOf(itf)) {
        *pType = CLgrKWX::GetInfoKind(*http->GetRecvBuf());
        return true;
    }
    int type = LOGGER_UNBEKANNT;
    // *pType is written only after a successful probe, so a false result leaves it at
    // LOGGER_UNBEKANNT.
    if (!CLgrBaseVKordPxHub::ProbeLoggerType(itf, &type))
        return false;
    *pType = type;
    return true;
}

CLogger* CLogger::Create(int type)
{
    // LOGGER_KWX and LOGGER_SDCARD fall through to the same CLgrKWX, so choosing between them in
    // the setup does not change the back-end.
    switch (type) {
    case LOGGER_VKORD:
        return new CLgrVKord;
    case LOGGER_PXHUB:
        return new CLgrPxHub;
    case LOGGER_KWX:
    case LOGGER_SDCARD:
        return new CLgrKWX;
    default:
        wxFAIL_MSG(wxString::Format("CLogger::Create: unknown logger type %d", type));
        return nullptr;
    }
}
