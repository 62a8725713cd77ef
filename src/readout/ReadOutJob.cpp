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

TDatumUhrzeit CReadOut::Jetzt()
{
    return TDatumUhrzeit(g_Clock ? g_Clock() : wxDateTime::UNow());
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
    // What the last read-out left tells only while the day files still end with its point.
    m_Stand.Load(GetKundeLogXDir(m_Datenpfad, kunde));
    if (!m_Stand.Describes(lastLog))
        m_Stand = TAuslesestand();
    m_LastLog = lastLog;

    // With milliseconds: the records' times are worked out from it to the step.
    const TDatumUhrzeit rdOutZeit(Jetzt());
    m_pCbkObj = pCbkObj;
    m_pCallback = callback;
    int anzVerworfen = 0;
    if (lgr->HasLoggedFiles()) {
        const int rc =
            ReadLoggedFiles(itf.get(), lgr.get(), kunde, setup, lastLog, callback, pCbkObj, pBusy);
        if (rc == 0)
            return false;
        if (rc == 2)
            return true;
    } else if (!ReadLoggerMemory(itf.get(), lgr.get(), kunde, setup, devs, lastLog, rdOutZeit, callback, pCbkObj,
                                 pBusy, &anzVerworfen)) {
        return false;
    }
    ClearLogger(itf.get(), lgr.get(), kunde, setup, devs, lastLog, anzVerworfen, pBusy);
    return true;
}

int CReadOut::ReadLoggedFiles(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                              const TDatumUhrzeit& lastLog, TRdOutCallback callback, void* pCbkObj,
                              IBusyCursor* pBusy)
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

    TReadOutFilter filter(lastLog);
    // A logger left uncleared brings the records stored last time again: no overlap.
    filter.m_bStoredBisLastLog = m_Stand.m_bValid && !m_Stand.m_bGeloescht;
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
        filter.SkipInvalidZeitp(data);
        filter.SkipOldZeitp(data);
        if (!WriteLogFiles(data, kunde, pBusy)) {
            bWriteFailed = true;
            break;
        }
        if (TakeStand(data))
            bStored = true;
        bComplete = i + 1 == anz;
    }
    StopCallback();
    itf->Close();
    if (bStored)
        StoreStand(kunde, false, pBusy);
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
                                const CDevList& devs, const TDatumUhrzeit& lastLog, const TDatumUhrzeit& rdOutZeit,
                                TRdOutCallback callback, void* pCbkObj, IBusyCursor* pBusy, int* pAnzVerworfen)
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
    TReadOutFilter filter(lastLog);
    int anzDavor = 0;
    const int anzStored = SkipStoredRecords(data, kunde, filter, &anzDavor);
    const bool bVomZaehler = IsZeitstempelVomZaehler(pLogger, devs);
    TZeitstempelRahmen rahmen;
    rahmen.maxWrapSchritte = MaxWrapSchritte(rdOutZeit, pLogger->GetTimeStampUnitMs());
    if (!SetZeitstempel(data, pLogger, counterNow, rdOutZeit, devs, pBusy, pAnzVerworfen, rahmen))
        return false;
    filter.m_AnzVerworfen = *pAnzVerworfen;
    filter.SkipInvalidZeitp(data);
    if (bVomZaehler) {
        if (UseLegacyAlignment(setup)) {
            // Data stored before the logger's marks were kept: found by values near their time,
            // once; from here on the marks tell.
            std::vector<TStoredZeitp> stored;
            GetLastLogZeitpunkte(kunde, TReadOutFilter::kAnzStored, &stored);
            const int found = filter.AlignToStored(data, stored, rdOutZeit, pLogger->GetTimeStampUnitMs());
            if (found >= 0)
                TakeStand(*data.m_ZpPtrArr[static_cast<size_t>(found)]);
        } else {
            filter.FollowStored(data, anzStored, m_Stand, pLogger->GetTimeStampUnitMs());
        }
    }
    filter.SkipOldZeitp(data);
    if (!ReportSkippedZeitp(filter, setup.LogReset == 2, pBusy)) {
        StoreStand(kunde, false, pBusy);
        return false;
    }

    callback(pCbkObj, RDOUT_PHASE_SCHREIBEN, 0, 0, 0);
    if (!WriteLogFiles(data, kunde, pBusy))
        return false;
    if (TakeStand(data) && anzDavor == 0) {
        // Records dropped while placing them stay on the logger before the stored ones: the
        // stand says where the stored ones begin. Without such records every one before the
        // newest is stored.
        const auto first = std::find_if(data.m_ZpPtrArr.begin(), data.m_ZpPtrArr.end(),
                                        [](const auto& zp) { return !zp->m_bSkip; });
        const bool bAb = *pAnzVerworfen > 0;
        m_Stand.m_ZaehlerAb = bAb ? (*first)->m_RelZeitstempel : -1;
        m_Stand.m_AdresseAb = bAb ? (*first)->m_LoggerAdr : -1;
    }
    StoreStand(kunde, false, pBusy);
    callback(pCbkObj, RDOUT_PHASE_FERTIG, 0, 0, 0);
    return true;
}

int CReadOut::SkipStoredRecords(TLoggedData& data, const wxString& kunde, TReadOutFilter& filter, int* pAnzDavor)
{
    *pAnzDavor = 0;
    // Without marks to go by the day file need not be read.
    if (!m_Stand.TellsStored())
        return 0;
    std::vector<TStoredZeitp> newest;
    GetLastLogZeitpunkte(kunde, 1, &newest);
    if (newest.empty())
        return 0;
    return filter.SkipStored(data, m_Stand, newest.back().m_ZpMessw, pAnzDavor);
}

bool CReadOut::UseLegacyAlignment(const TSetupData& setup) const
{
    // Without the logger's marks only a logger that is never cleared brings stored records
    // again; a logger left uncleared by a run without marks is the other case.
    if (!m_Stand.m_bValid)
        return setup.LogReset == 2;
    return m_Stand.HoldsStoredWithoutMarks();
}

int64_t CReadOut::MaxWrapSchritte(const TDatumUhrzeit& rdOutZeit, int unitMs) const
{
    // Every record not known as stored was recorded after the stand's point: no more steps
    // than the time since then holds (with a step and the drift of a logger's clock to spare)
    // can lie across a wrap of the counter. Without the logger's marks, a logger not cleared
    // still holds older records, which the stand's time does not bound.
    if (!m_Stand.m_bValid || m_Stand.HoldsStoredWithoutMarks() || unitMs <= 0)
        return kMaxWrapSchritte;
    const int64_t vergangen = std::max<int64_t>(
        0, (rdOutZeit.GetWxDateTime() - m_Stand.m_Zeitp.GetWxDateTime()).GetValue().GetValue());
    return std::min(kMaxWrapSchritte, vergangen / unitMs + vergangen / unitMs / 20000 + 2);
}

bool CReadOut::TakeStand(const TLoggedData& data)
{
    const auto newest = std::find_if(data.m_ZpPtrArr.rbegin(), data.m_ZpPtrArr.rend(),
                                     [](const auto& zp) { return !zp->m_bSkip; });
    if (newest == data.m_ZpPtrArr.rend())
        return false;
    // Newer records stored change nothing of where the stored ones begin.
    const TAuslesestand alt = m_Stand;
    TakeStand(**newest);
    m_Stand.m_ZaehlerAb = alt.m_ZaehlerAb;
    m_Stand.m_AdresseAb = alt.m_AdresseAb;
    return true;
}

void CReadOut::TakeStand(const TLoggedZeitp& zp)
{
    m_Stand = TAuslesestand();
    m_Stand.m_bValid = true;
    if (zp.m_LoggerAdr >= 0) {
        m_Stand.m_Zaehler = zp.m_RelZeitstempel;
        m_Stand.m_Adresse = zp.m_LoggerAdr;
    }
    m_Stand.m_Zeitp = zp.m_Zeitstempel;
}

void CReadOut::StoreStand(const wxString& kunde, bool bGeloescht, IBusyCursor* pBusy)
{
    if (!m_Stand.m_bValid) {
        // Stored points from before: their time is all that is known of them.
        if (m_LastLog.m_Datum.m_Jahr <= 0 || !m_LastLog.IsValid())
            return;
        m_Stand.m_bValid = true;
        m_Stand.m_Zeitp = m_LastLog;
    }
    m_Stand.m_bGeloescht = bGeloescht;
    const wxString logX = GetKundeLogXDir(m_Datenpfad, kunde);
    if (!m_Stand.Store(logX))
        Report("1.096", wxString::Format(_("Fehler beim Schreiben der Log-Datei: %s"), TAuslesestand::GetPath(logX)),
               pBusy);
}

void CReadOut::ClearLogger(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                           const CDevList& devs, const TDatumUhrzeit& lastLog, int anzVerworfen, IBusyCursor* pBusy)
{
    if (setup.LogReset == 2)
        return;
    if (m_bSilent) {
        // Nobody chose to give up the records that could not be placed in time: they stay on
        // the logger for a read-out with someone to answer.
        if (anzVerworfen > 0) {
            AddErr(wxString::Format(wxPLURAL("Der Datenspeicher des Loggers wurde nicht gelöscht, da %d Zeitpunkt nur "
                                             "beim Auslesen mit Bedienung zeitlich zugeordnet werden kann.",
                                             "Der Datenspeicher des Loggers wurde nicht gelöscht, da %d Zeitpunkte nur "
                                             "beim Auslesen mit Bedienung zeitlich zugeordnet werden können.",
                                             static_cast<unsigned>(anzVerworfen)),
                                    anzVerworfen));
            return;
        }
    } else if (setup.LogReset == 1) {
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
    // The logger goes on recording while its records are written and the questions wait:
    // whatever it recorded since the reading would be cleared unread. What it added is read and
    // stored first, a few times over for a logger that records faster than it is read.
    for (int nachlesen = 0;; ++nachlesen) {
        bool bUnchanged = false;
        const bool bAsked = pLogger->IsUnchangedSinceReadOut(itf, &lastLog, &bUnchanged);
        if (!bAsked) {
            Report("1.085", _("Der Datenspeicher des Loggers konnte nicht gelöscht werden."), pBusy);
            break;
        }
        if (bUnchanged) {
            if (pLogger->DeleteLoggedData(itf))
                StoreStand(kunde, true, pBusy);
            else
                Report("1.085", _("Der Datenspeicher des Loggers konnte nicht gelöscht werden."), pBusy);
            break;
        }
        if (nachlesen == kMaxNachlesen || !CatchUp(itf, pLogger, kunde, devs, pBusy)) {
            ReportHinweis("1.085",
                          _("Der Datenspeicher des Loggers wurde nicht gelöscht, da der Logger seit dem Auslesen "
                            "weitere Daten aufgezeichnet hat. Sie werden beim nächsten Auslesen übernommen."),
                          pBusy);
            break;
        }
    }
    itf->Close();
}

bool CReadOut::CatchUp(CInterface* itf, CLogger* pLogger, const wxString& kunde, const CDevList& devs,
                       IBusyCursor* pBusy)
{
    TLoggedData data;
    data.m_bLayoutPruefen = !pLogger->HasLoggedFiles();
    int counterNow = 0;
    const int rc = pLogger->ReadoutAddedData(itf, &data, &counterNow, &devs);
    if (rc == RDOUT_KEINE_DATEN)
        return true;
    if (rc != RDOUT_OK)
        return false;
    // The user placed the records of this read-out already; these follow them on the
    // logger's own steps, without a question. Whatever cannot be placed, or would be left out,
    // stays on the logger for the next read-out.
    const TDatumUhrzeit rdOutZeit = Jetzt();
    const int unit = pLogger->GetTimeStampUnitMs();
    TZeitstempelRahmen rahmen;
    rahmen.bFragen = false;
    rahmen.maxWrapSchritte = MaxWrapSchritte(rdOutZeit, unit);
    int anzVerworfen = 0;
    if (!SetZeitstempel(data, pLogger, counterNow, rdOutZeit, devs, pBusy, &anzVerworfen, rahmen) ||
        anzVerworfen > 0)
        return false;
    TReadOutFilter filter(m_Stand.m_bValid ? m_Stand.m_Zeitp : m_LastLog);
    filter.SkipInvalidZeitp(data);
    if (IsZeitstempelVomZaehler(pLogger, devs))
        filter.FollowStored(data, 0, m_Stand, unit);
    filter.SkipOldZeitp(data);
    if (filter.m_AnzInvalid > 0 || filter.m_AnzOld > 0)
        return false;
    if (!WriteLogFiles(data, kunde, pBusy))
        return false;
    TakeStand(data);
    StoreStand(kunde, false, pBusy);
    return true;
}
