/*
 * Runs one current-values request from start to end. The setup creates the connection and CLogger
 * checks the logger's type and mode against it. The mode picks the device indices, each checked
 * against the list before Groesse sizes the buffers that the logger's read fills. The read's
 * result becomes a message, a not-ready answer or decoded values. Every failure returns through
 * Fehler, and the two unique_ptrs close the connection and free the logger on every return path.
 */
#include "ui/display/DisplayMessw.h"

#include "app/ByteArray.h"
#include "app/MsgSeam.h"
#include "comm/Interface.h"
#include "comm/Logger.h"
#include "device/DevList.h"
#include "device/SetupData.h"
#include "readout/ReadOutUi.h"

#include <wx/intl.h>

#include <cstring>
#include <memory>

namespace {

// The logger mode a setup expects; -2 (never reported) when no mode fits the setup.
int ErwarteterMode(const TSetupData& setup)
{
    // A CAN setup expects the CAN mode whatever its device count.
    if (setup.GetLogMode() == LOGQ_CAN)
        return LGRMODE_CAN;
    // Only one or two data-line devices give a mode; any other count falls through to -2, so Run
    // answers every reported mode with 1.035.
    if (setup.GetLogMode() == LOGQ_DL) {
        if (setup.GetAnzDev() == 1)
            return LGRMODE_DL1;
        if (setup.GetAnzDev() == 2)
            return LGRMODE_DL2;
    }
    return -2;
}

// A buffer of the device's value size with defined contents, also where the logger does not
// fill it.
void Groesse(TByteArray& buf, const CDevice& dev)
{
    buf.SetSize(dev.GetLoggerMesswSize());
    // A size of 0 skips the memset, so an empty buffer's data is never written.
    if (buf.m_Size > 0)
        std::memset(buf.Data(), 0, static_cast<size_t>(buf.m_Size));
}

} // namespace

CDisplayMessw::CDisplayMessw(const TSetupData& setup, const CDevList& devs, IBusyCursor* pBusy,
                             wxWindow* parent)
    : m_Setup(setup), m_Devs(devs), m_pBusy(pBusy), m_pParent(parent)
{
}

TDisplayErgebnis CDisplayMessw::Fehler(const wxString& site, const wxString& text)
{
    if (m_pBusy)
        m_pBusy->Stop();
    MsgBox(site, text, wxOK | wxICON_EXCLAMATION, m_pParent);
    // The default result carries DSPL_FEHLER, which makes the caller's NachAnfrage stop the
    // refresh.
    return TDisplayErgebnis();
}

TDisplayErgebnis CDisplayMessw::Run(int iSelDev, int waitSum)
{
    // Deleting the connection closes it; the back-end holds no state.
    std::unique_ptr<CInterface> itf(CInterface::Create(m_Setup));
    if (!itf)
        return Fehler("1.038", _("Unbekannter Fehler."));
    if (!itf->Open())
        return Fehler("1.029", itf->GetErrTxt());

    int typ = LOGGER_UNBEKANNT;
    // The type is detected first because CLogger::Create needs it; only then is it compared with
    // the setup.
    if (!CLogger::DetectLoggerType(itf.get(), &typ))
        return Fehler("1.030", _("Kommunikation mit Datenlogger nicht möglich."));
    if (typ != m_Setup.GetLogger())
        return Fehler("1.031", _("Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."));

    std::unique_ptr<CLogger> lgr(CLogger::Create(typ));
    int mode = LGRMODE_UNBEKANNT;
    // The null check comes first, so a type without a logger class never reaches GetMode.
    if (!lgr || !lgr->GetMode(itf.get(), &mode))
        return Fehler("1.032", _("Fehler bei Kommunikation mit Datenlogger."));
    // Boot and unknown modes are tested before the setup comparison so that each gets its own
    // message instead of 1.035.
    if (mode == LGRMODE_BOOT)
        return Fehler("1.033",
                      _("Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\n"
                        "Für den Einsatz als Datenlogger muss er im Setup entsprechend konfiguriert "
                        "werden."));
    if (mode == LGRMODE_UNBEKANNT)
        return Fehler("1.034", _("Unbekannter, nicht unterstützter Logging-Modus."));
    if (mode != ErwarteterMode(m_Setup))
        return Fehler("1.035", _("Logging-Modus stimmt nicht mit Setupeinstellung überein."));

    // The devices this mode reads; each must be in the list (a setup with an unknown device
    // type gives a shorter list).
    std::vector<int> devs;
    // DL1 and DL2 read fixed devices from index 0; CAN reads the selected page, so iSelDev -1
    // fails the range check below.
    if (mode == LGRMODE_DL1)
        devs = {0};
    else if (mode == LGRMODE_DL2)
        devs = {0, 1};
    else
        devs = {iSelDev};
    for (int iDev : devs) {
        if (iDev < 0 || iDev >= m_Devs.GetAnzDev())
            return Fehler("1.038", _("Das Setup enthält einen unbekannten Gerätetyp."));
    }

    TByteArray buf1;
    TByteArray buf2;
    int wait = 0;
    int res = READMW_OK;
    // The loop above has proved devs[0] valid, and in DL2 also index 1, which dev2 reads.
    const CDevice& dev1 = m_Devs[static_cast<unsigned>(devs[0])];
    Groesse(buf1, dev1);
    if (mode == LGRMODE_DL1) {
        res = lgr->ReadMwDL1(itf.get(), &buf1, &dev1, &wait);
    } else if (mode == LGRMODE_DL2) {
        const CDevice& dev2 = m_Devs[1];
        Groesse(buf2, dev2);
        res = lgr->ReadMwDL2(itf.get(), &buf1, &dev1, &buf2, &dev2, &wait);
    } else {
        // The CAN frame number is the page's index.
        res = lgr->ReadMwCanFrame(itf.get(), devs[0], &buf1, &dev1, &wait);
    }

    // No answer, a short answer and a checksum error all share message 1.036; an unlisted code
    // asserts and gives 1.038.
    switch (res) {
    case READMW_OK: break;
    case READMW_KEINE_ANTW:
    case READMW_ZU_KURZ:
    case READMW_PRUEFSUMME: return Fehler("1.036", _("Fehler bei Kommunikation mit Datenlogger."));
    case READMW_FREMD_DEV:
        return Fehler("1.037", _("Typ der geloggten Geräte stimmt nicht mit Setupeinstellung überein."));
    default:
        wxFAIL_MSG(wxString::Format("unknown current-value result %d", res));
        return Fehler("1.038", _("Unbekannter Fehler."));
    }

    TDisplayErgebnis erg;
    // A wait wins over the buffer contents. waitSum holds the earlier waits only: 50 gives 1.039,
    // while 49 still gives a not-ready answer with this wait.
    if (wait > 0) {
        if (waitSum > TDisplayRefresh::WaitSumMax)
            return Fehler("1.039", _("Keine aktuellen Messwerte verfügbar."));
        erg.Anfrage = DSPL_NICHT_BEREIT;
        erg.WaitSek = wait;
        return erg;
    }

    erg.Anfrage = DSPL_WERTE;
    // One call per device read, so DL2 gives two entries, device 0 then device 1.
    Decode(devs[0], buf1, erg);
    if (mode == LGRMODE_DL2)
        Decode(1, buf2, erg);
    return erg;
}

void CDisplayMessw::Decode(int iDev, const TByteArray& frame, TDisplayErgebnis& erg)
{
    const CDevice& dev = m_Devs[static_cast<unsigned>(iDev)];
    // The record is sized for the device's log values, which differs from the logger frame sized
    // by Groesse.
    TByteArray record(dev.GetLogMesswSize());
    TDevMessw werte(dev.GetAnzAnalog(), dev.GetAnzDigital());
    // A frame the device cannot decode leaves the values at "no value".
    if (dev.GetDevMessw(record, frame))
        dev.GetLogMessw(werte, record);
    erg.Werte.push_back({iDev, TDevMessw(werte)});
}
