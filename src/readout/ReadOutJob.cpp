// The read-out job from the connection to the cleared logger.
#include "readout/ReadOut.h"

#include "app/MsgSeam.h"
#include "comm/Interface.h"
#include "comm/Logger.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "readout/ReadOutUi.h"
#include "readout/ReadOutZeitraum.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>

namespace {

CReadOut::TClock g_Clock = nullptr;

// How often a logger that recorded while it was read is caught up before it is left uncleared.
constexpr int kMaxNachlesen = 3;

// The logger's progress counts are int: a sum of file sizes beyond that range is shown as full.
int ClampProgress(int64_t n)
{
    return static_cast<int>(std::clamp<int64_t>(n, 0, INT_MAX));
}

void Start(IBusyCursor* pBusy)
{
    if (pBusy)
        pBusy->Start();
}

void Stop(IBusyCursor* pBusy)
{
    if (pBusy)
        pBusy->Stop();
}

} // namespace

void CReadOut::SetClock(TClock clock)
{
    g_Clock = clock;
}

wxDateTime CReadOut::Jetzt()
{
    return g_Clock ? g_Clock() : wxDateTime::UNow();
}

int CReadOut::WrapperToObjLoggerCallback(void* pCbkObj, int done, int total, int kind)
{
    wxCHECK_MSG(pCbkObj, 0, "pCbkObj");
    const CReadOut* job = static_cast<const CReadOut*>(pCbkObj);
    if (job->m_pCallback)
        job->m_pCallback(job->m_pCbkObj, RDOUT_PHASE_LESEN, done, total, kind);
    return 0;
}

bool CReadOut::ReadOutLoggerToLogFile(const wxString& kunde, const TSetupData& setup, void* pCbkObj,
                                      TRdOutCallback callback)
{
    wxCHECK_MSG(callback, false, "callback");
    std::unique_ptr<IBusyCursor> busy;
    try {
        if (!m_bSilent || m_pParent)
            busy = GetReadOutUi().CreateBusyCursor(m_pParent);
        return RunReadOut(kunde, setup, pCbkObj, callback, busy.get());
    } catch (const std::bad_alloc&) {
        // Everything the run held is released by now; only the report is left.
        StopCallback();
        Report("1.086", _("Nicht genügend freier Arbeitsspeicher (RAM) am Computer verfügbar!"), busy.get());
        return false;
    }
}

bool CReadOut::RunReadOut(const wxString& kunde, const TSetupData& setup, void* pCbkObj, TRdOutCallback callback,
                          IBusyCursor* pBusy)
{
    callback(pCbkObj, RDOUT_PHASE_INIT, 0, 0, 0);
    m_ReadOutResult.Clear();
    m_bFehler = false;
    StopCallback();

    std::unique_ptr<CInterface> itf(CInterface::Create(setup));
    if (!itf) {
        Report("1.071", _("Fehler bei Kommunikation mit Datenlogger."), pBusy);
        return false;
    }
    if (!itf->Open()) {
        Report("1.071", itf->GetErrTxt(), pBusy);
        return false;
    }
    int typ = LOGGER_UNBEKANNT;
    if (!CLogger::DetectLoggerType(itf.get(), &typ)) {
        Report("1.072", _("Kommunikation mit Datenlogger nicht möglich."), pBusy);
        return false;
    }
    if (!CLogger::IsLoggerTypeCompatible(typ, setup.Logger)) {
        Report("1.073", _("Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."), pBusy);
        return false;
    }
    std::unique_ptr<CLogger> lgr(CLogger::Create(setup.Logger));
    int mode = LGRMODE_UNBEKANNT;
    if (!lgr || !lgr->GetMode(itf.get(), &mode)) {
        Report("1.074", _("Fehler bei Kommunikation mit Datenlogger."), pBusy);
        return false;
    }
    if (mode == LGRMODE_BOOT) {
        Report("1.075",
               _("Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\nFür den Einsatz als "
                 "Datenlogger muss er im Setup entsprechend konfiguriert werden."),
               pBusy);
        return false;
    }
    TLgrHeader header;
    if (!lgr->ReadHeader(itf.get(), &header)) {
        Report("1.076", _("Fehler bei Kommunikation mit Datenlogger."), pBusy);
        return false;
    }
    // Loggers that name a source per device have no logging mode of their own to compare.
    if (!lgr->HasDevLogQuelle() && header.LogMode != setup.LogMode) {
        Report("1.080", _("Logging-Modus stimmt nicht mit Setupeinstellung überein."), pBusy);
        return false;
    }
    const int anzDev = static_cast<int>(header.Devs.size());
    if (anzDev != setup.AnzDev) {
        Report("1.077", _("Anzahl der geloggten Geräte stimmt nicht mit Setupeinstellung überein."), pBusy);
        return false;
    }
    for (int i = 0; i < anzDev; ++i) {
        if (header.Devs[static_cast<size_t>(i)].DevID != setup.GetDevID(i)) {
            Report("1.081", _("Typ der geloggten Geräte stimmt nicht mit Setupeinstellung überein."), pBusy);
            return false;
        }
    }
    // A device the program cannot build would leave the list shorter than the header; every
    // later step indexes the list by the header's devices.
    CDevList devs;
    if (!devs.CreateFromSetup(setup) || devs.GetAnzDev() != anzDev) {
        Report("1.081", CLogger::GetRdOutErrTxt(RDOUT_TYP_UNBEKANNT), pBusy);
        return false;
    }
    for (int i = 0; i < anzDev; ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        const TLgrHeaderDev& h = header.Devs[static_cast<size_t>(i)];
        if (dev.HasAnzMesswFix())
            continue;
        if (dev.GetAnzAnalog() >= static_cast<int>(h.BezAnalog.GetCount()) &&
            dev.GetAnzDigital() >= static_cast<int>(h.BezDigital.GetCount()))
            continue;
        const wxString text = _("Anzahl der geloggten Messwerte stimmt nicht mit Setupeinstellung überein.");
        if (!m_bSilent) {
            Stop(pBusy);
            if (MsgBox("1.136", text, wxOK | wxCANCEL | wxICON_EXCLAMATION, m_pParent) != wxOK)
                return false;
            Start(pBusy);
        }
        AddErr(text);
        break;
    }

    TDatumUhrzeit lastLog;
    if (!GetLastLogZeitp(kunde, devs, &lastLog, pBusy))
        return false;
    // What the last read-out left; how far it still tells, the rule of the stored records decides.
    m_Stand.Load(GetKundeLogXDir(m_Datenpfad, kunde));
    // What a stopped run was writing is decided now, while that day's file is as it left it.
    if (m_Stand.m_bEntschieden) {
        m_Stand.m_bEntschieden = false;
        if (m_Stand.m_bValid)
            StoreStand(kunde, m_Stand, false, pBusy);
        else
            wxRemoveFile(TAuslesestand::GetPath(GetKundeLogXDir(m_Datenpfad, kunde)));
    }
    m_LastLog = lastLog;

    // An instant with milliseconds: the records' times are worked out from it to the step.
    const wxDateTime rdOutZeit(Jetzt());
    m_pCbkObj = pCbkObj;
    m_pCallback = callback;
    TReadOutFilter filter(lastLog);
    if (lgr->HasLoggedFiles()) {
        const int rc =
            ReadLoggedFiles(itf.get(), lgr.get(), kunde, setup, lastLog, callback, pCbkObj, pBusy, &filter);
        if (rc == 0)
            return false;
        if (rc == 2)
            return true;
    } else if (!ReadLoggerMemory(itf.get(), lgr.get(), kunde, setup, devs, lastLog, rdOutZeit, callback, pCbkObj,
                                 pBusy, &filter)) {
        return false;
    }
    ClearLogger(itf.get(), lgr.get(), kunde, setup, devs, lastLog, filter, pBusy);
    return true;
}

int CReadOut::ReadLoggedFiles(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                              const TDatumUhrzeit& lastLog, TRdOutCallback callback, void* pCbkObj,
                              IBusyCursor* pBusy, TReadOutFilter* pFilter)
{
    wxArrayString names(true);
    wxArrayInt sizes;
    if (!pLogger->GetLoggedFilesList(itf, &names, &sizes, &lastLog)) {
        StopCallback();
        Report("1.082", _("Fehler bei Kommunikation mit Datenlogger."), pBusy);
        return 0;
    }
    // Files newer than the chosen period stay on the logger: reading stops short of them.
    const wxString newestListed = names.IsEmpty() ? wxString() : names.Last();
    if (!m_bSilent && IsZeitraumDlgNeeded(8, names)) {
        Stop(pBusy);
        if (!GetReadOutUi().AskZeitraum(m_pParent, &names, &sizes)) {
            StopCallback();
            return 0;
        }
        Start(pBusy);
    }
    wxASSERT_MSG(names.GetCount() == sizes.GetCount(), "fileNameList.GetCount() == fileSizeList.GetCount()");
    const size_t anz = std::min(names.GetCount(), sizes.GetCount());
    if (anz == 0) {
        StopCallback();
        ReportHinweis("1.078", CLogger::GetRdOutErrTxt(RDOUT_KEINE_DATEN), pBusy);
        return 0;
    }
    const bool bPeriodCut = names[anz - 1] != newestListed;

    TReadOutFilter& filter = *pFilter;
    TReadOutStored stored(m_Stand, lastLog, {}, 0);
    int64_t total = 0;
    for (size_t i = 0; i < anz; ++i)
        total += std::max(sizes[i], 0);
    int64_t done = 0;
    bool bComplete = false;
    bool bStored = false;
    bool bWriteFailed = false;
    for (size_t i = 0; i < anz; ++i) {
        TLoggedData data;
        data.m_bLayoutPruefen = false;
        int size = sizes[i];
        const int rc = pLogger->ReadoutLoggedFile(itf, &data, names[i], &size, ClampProgress(done),
                                                  ClampProgress(total), this, &CReadOut::WrapperToObjLoggerCallback);
        if (rc != RDOUT_OK) {
            Report("1.079", CLogger::GetRdOutErrTxt(rc), pBusy);
            if (i == 0) {
                StopCallback();
                return 0;
            }
            break;
        }
        done += std::max(sizes[i], 0);
        stored.Nachher(data, filter, wxDateTime());
        if (!WriteLogFiles(data, kunde, pBusy)) {
            bWriteFailed = true;
            break;
        }
        if (std::any_of(data.m_ZpPtrArr.begin(), data.m_ZpPtrArr.end(),
                        [](const auto& zp) { return !zp->m_bSkip; })) {
            m_Stand = stored.NeuerStand(data);
            bStored = true;
        }
        bComplete = i + 1 == anz;
    }
    StopCallback();
    itf->Close();
    if (bStored)
        StoreStand(kunde, m_Stand, false, pBusy);
    // Nothing stored at all is no read-out, however far the reading got.
    if (bWriteFailed && !bStored)
        return 0;
    if (!ReportSkippedZeitp(filter, setup.LogReset == 2, pBusy))
        return 0;
    if (bComplete && !bPeriodCut) {
        callback(pCbkObj, RDOUT_PHASE_FERTIG, 0, 0, 0);
        return 1;
    }
    callback(pCbkObj, RDOUT_PHASE_UNVOLLSTAENDIG, 0, 0, 0);
    return 2;
}

bool CReadOut::ReadLoggerMemory(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                                const CDevList& devs, const TDatumUhrzeit& lastLog, const wxDateTime& rdOutZeit,
                                TRdOutCallback callback, void* pCbkObj, IBusyCursor* pBusy, TReadOutFilter* pFilter)
{
    TLoggedData data;
    int counterNow = 0;
    const int rc =
        pLogger->ReadoutLoggedData(itf, &data, &counterNow, &devs, this, &CReadOut::WrapperToObjLoggerCallback);
    StopCallback();
    itf->Close();
    if (rc == RDOUT_KEINE_DATEN) {
        // An empty memory is how every cleared logger with nothing new answers.
        ReportHinweis("1.083", CLogger::GetRdOutErrTxt(rc), pBusy);
        return false;
    }
    if (rc != RDOUT_OK) {
        Report("1.083", CLogger::GetRdOutErrTxt(rc), pBusy);
        return false;
    }

    callback(pCbkObj, RDOUT_PHASE_VERARBEITEN, 0, 0, 0);
    TReadOutFilter& filter = *pFilter;
    TReadOutStored stored = MakeStoredRule(kunde, lastLog, pLogger->GetTimeStampUnitMs());
    TZeitstempelRahmen rahmen;
    rahmen.iErst = stored.Vorher(data, filter, counterNow, rdOutZeit, IsZeitstempelVomZaehler(pLogger, devs));
    rahmen.maxWrapSchritte = stored.MaxWrapSchritte(rdOutZeit);
    int anzVerworfen = 0;
    if (!SetZeitstempel(data, pLogger, counterNow, rdOutZeit, devs, pBusy, &anzVerworfen, rahmen))
        return false;
    stored.Nachher(data, filter, rdOutZeit);
    // Dropped records before a stored one found only now are stored already, or never can be.
    // Those that nothing placed follows, a read-out with someone to answer can still place.
    TVerworfen& verworfen = filter.m_Verworfen;
    verworfen.anz = stored.VerworfenNachBasis(rahmen.iErst, anzVerworfen);
    verworfen.bZuordenbar = verworfen.anz > 0 && !data.m_ZpPtrArr.back()->m_Zeitstempel.IsValid();
    if (!ReportSkippedZeitp(filter, setup.LogReset == 2, pBusy)) {
        // Nothing new; what was found of the stored records is kept for the next read-out.
        StoreStand(kunde, stored.NeuerStand(data), false, pBusy);
        return false;
    }

    callback(pCbkObj, RDOUT_PHASE_SCHREIBEN, 0, 0, 0);
    if (!WriteLogFiles(data, kunde, pBusy, &stored))
        return false;
    m_Stand = stored.NeuerStand(data);
    StoreStand(kunde, m_Stand, false, pBusy);
    callback(pCbkObj, RDOUT_PHASE_FERTIG, 0, 0, 0);
    return true;
}

TReadOutStored CReadOut::MakeStoredRule(const wxString& kunde, const TDatumUhrzeit& lastLog, int unitMs) const
{
    std::vector<TStoredZeitp> points;
    TDatumUhrzeit seit;
    const bool bSeit = TReadOutStored::StoredSeit(m_Stand, lastLog, &seit);
    GetLastLogZeitpunkte(kunde, TReadOutStored::kAnzStored, &points, bSeit ? &seit : nullptr);
    return TReadOutStored(m_Stand, lastLog, std::move(points), unitMs);
}

void CReadOut::StoreStand(const wxString& kunde, const TAuslesestand& stand, bool bGeloescht, IBusyCursor* pBusy)
{
    if (!stand.m_bValid)
        return;
    m_Stand = stand;
    if (bGeloescht)
        m_Stand.m_bGeloescht = true;
    const wxString logX = GetKundeLogXDir(m_Datenpfad, kunde);
    if (!m_Stand.Store(logX))
        Report("1.096", wxString::Format(_("Fehler beim Schreiben der Log-Datei: %s"), TAuslesestand::GetPath(logX)),
               pBusy);
}

void CReadOut::ClearLogger(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                           const CDevList& devs, const TDatumUhrzeit& lastLog, const TReadOutFilter& filter,
                           IBusyCursor* pBusy)
{
    if (setup.LogReset == 2)
        return;
    const TVerworfen& verworfen = filter.m_Verworfen;
    const int anzVerworfen = verworfen.anz;
    // What a later read-out can still store stays on the logger. Records known as new that
    // could not be stored were reported as an error already.
    if (filter.AnzNochSpeicherbar(m_bSilent) > 0) {
        // Nobody chose to give up the records that could not be placed in time: while a
        // read-out with someone to answer can still place them, they stay on the logger.
        if (m_bSilent && anzVerworfen > 0 && verworfen.bZuordenbar) {
            AddErr(wxString::Format(wxPLURAL("Der Datenspeicher des Loggers wurde nicht gelöscht, da %d Zeitpunkt nur "
                                             "beim Auslesen mit Bedienung zeitlich zugeordnet werden kann.",
                                             "Der Datenspeicher des Loggers wurde nicht gelöscht, da %d Zeitpunkte nur "
                                             "beim Auslesen mit Bedienung zeitlich zugeordnet werden können.",
                                             static_cast<unsigned>(anzVerworfen)),
                                    anzVerworfen));
        }
        return;
    }
    if (!m_bSilent && setup.LogReset == 1) {
        Stop(pBusy);
        int answer;
        if (anzVerworfen > 0) {
            const wxString text = wxString::Format(
                wxPLURAL("Die Daten wurden eingelesen, %d Zeitpunkt wurde jedoch verworfen und nicht gespeichert.\n"
                         "Soll der Datenspeicher des Loggers dennoch gelöscht werden?",
                         "Die Daten wurden eingelesen, %d Zeitpunkte wurden jedoch verworfen und nicht gespeichert.\n"
                         "Soll der Datenspeicher des Loggers dennoch gelöscht werden?",
                         static_cast<unsigned>(anzVerworfen)),
                anzVerworfen);
            answer = MsgBox("1.084", text, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, m_pParent);
        } else {
            answer = MsgBox("1.084",
                            _("Die Daten wurden erfolgreich eingelesen.\nSoll der Datenspeicher des Loggers gelöscht "
                              "werden?"),
                            wxYES_NO | wxICON_EXCLAMATION, m_pParent);
        }
        Start(pBusy);
        if (answer != wxYES)
            return;
    }

    // Serial and TCP connections were closed after reading; an HTTP connection asks each file
    // on its own and needs no reopening.
    if (!itf->GetHttp())
        itf->Open();
    const wxString nichtGeloescht = _("Der Datenspeicher des Loggers konnte nicht gelöscht werden.");
    // The logger goes on recording while its records are written and the questions wait:
    // whatever it recorded since the reading would be cleared unread. What it added is read and
    // stored first, a few times over for a logger that records faster than it is read.
    for (int nachlesen = 0;; ++nachlesen) {
        bool bUnchanged = false;
        const bool bAsked = pLogger->IsUnchangedSinceReadOut(itf, &lastLog, &bUnchanged);
        if (!bAsked) {
            Report("1.085", nichtGeloescht, pBusy);
            break;
        }
        if (bUnchanged) {
            if (pLogger->DeleteLoggedData(itf))
                StoreStand(kunde, m_Stand, true, pBusy);
            else
                Report("1.085", nichtGeloescht, pBusy);
            break;
        }
        int rc = RDOUT_OK;
        int anzUeberschneidung = 0;
        const ENachlesen r = nachlesen == kMaxNachlesen
                                 ? ENachlesen::Offen
                                 : CatchUp(itf, pLogger, kunde, devs, pBusy, &rc, &anzUeberschneidung);
        if (r == ENachlesen::Ok)
            continue;
        if (r == ENachlesen::Offen && anzUeberschneidung > 0) {
            ReportHinweis(
                "1.085",
                wxString::Format(
                    wxPLURAL("Der Datenspeicher des Loggers wurde nicht gelöscht, da der Logger seit dem Auslesen "
                             "weitere Daten aufgezeichnet hat. %d Zeitpunkt davon fällt in eine bereits "
                             "gespeicherte Zeit (die doppelte Stunde am Ende der Sommerzeit) und kann nicht "
                             "gespeichert werden. Die übrigen werden beim nächsten Auslesen übernommen.",
                             "Der Datenspeicher des Loggers wurde nicht gelöscht, da der Logger seit dem Auslesen "
                             "weitere Daten aufgezeichnet hat. %d Zeitpunkte davon fallen in eine bereits "
                             "gespeicherte Zeit (die doppelte Stunde am Ende der Sommerzeit) und können nicht "
                             "gespeichert werden. Die übrigen werden beim nächsten Auslesen übernommen.",
                             static_cast<unsigned>(anzUeberschneidung)),
                    anzUeberschneidung),
                pBusy);
        } else if (r == ENachlesen::Offen) {
            ReportHinweis("1.085",
                          _("Der Datenspeicher des Loggers wurde nicht gelöscht, da der Logger seit dem Auslesen "
                            "weitere Daten aufgezeichnet hat. Sie werden beim nächsten Auslesen übernommen."),
                          pBusy);
        } else if (rc != RDOUT_OK) {
            // What it added could not be read: a failure, and nothing is cleared.
            Report("1.085", nichtGeloescht + "\n" + CLogger::GetRdOutErrTxt(rc), pBusy);
        }
        break;
    }
    itf->Close();
}

CReadOut::ENachlesen CReadOut::CatchUp(CInterface* itf, CLogger* pLogger, const wxString& kunde,
                                       const CDevList& devs, IBusyCursor* pBusy, int* pRc,
                                       int* pAnzUeberschneidung)
{
    TLoggedData data;
    data.m_bLayoutPruefen = !pLogger->HasLoggedFiles();
    int counterNow = 0;
    const int rc = pLogger->ReadoutAddedData(itf, &data, &counterNow, &devs);
    if (rc == RDOUT_KEINE_DATEN)
        return ENachlesen::Ok;
    if (rc == RDOUT_NICHT_FORTLAUFEND)
        return ENachlesen::Offen;
    if (rc != RDOUT_OK) {
        *pRc = rc;
        return ENachlesen::Fehler;
    }
    // The user placed the records of this read-out already; these follow them on the
    // logger's own steps, without a question. Whatever cannot be placed, or would be left out,
    // stays on the logger for the next read-out.
    const wxDateTime rdOutZeit = Jetzt();
    TReadOutStored stored = TReadOutStored::NachStand(m_Stand, m_LastLog, pLogger->GetTimeStampUnitMs());
    TReadOutFilter filter(m_Stand.m_bValid ? m_Stand.m_Zeitp : m_LastLog);
    TZeitstempelRahmen rahmen;
    rahmen.bFragen = false;
    rahmen.iErst = stored.Vorher(data, filter, counterNow, rdOutZeit, IsZeitstempelVomZaehler(pLogger, devs));
    rahmen.maxWrapSchritte = stored.MaxWrapSchritte(rdOutZeit);
    int anzVerworfen = 0;
    if (!SetZeitstempel(data, pLogger, counterNow, rdOutZeit, devs, pBusy, &anzVerworfen, rahmen) ||
        anzVerworfen > 0)
        return ENachlesen::Offen;
    stored.Nachher(data, filter, rdOutZeit);
    // Records that follow the stored ones but whose local time is stored already (the hour
    // that comes twice in autumn) are overlaps at every read-out: the clear only waits for them.
    *pAnzUeberschneidung = filter.m_AnzOld;
    if (filter.m_AnzInvalid > 0 || filter.m_AnzOld > 0 || filter.m_AnzNeuOffen > 0)
        return ENachlesen::Offen;
    if (!WriteLogFiles(data, kunde, pBusy, &stored))
        return ENachlesen::Fehler;
    StoreStand(kunde, stored.NeuerStand(data), false, pBusy);
    return ENachlesen::Ok;
}
