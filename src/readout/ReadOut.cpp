#include "readout/ReadOut.h"

#include "app/MsgSeam.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"
#include "readout/ReadOutUi.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>

void TReadOutResult::Clear()
{
    bFirst = false;
    Tage.clear();
    FirstZeitp = TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0);
}

CReadOut::CReadOut(wxWindow* parent, const wxString& datenpfad, bool bSilent, wxArrayString* pErrList)
    : m_pParent(parent), m_Datenpfad(datenpfad), m_bSilent(bSilent), m_pErrList(pErrList)
{
    m_ReadOutResult.Clear();
}

void CReadOut::AddErr(const wxString& text)
{
    m_bFehler = true;
    AddHinweis(text);
}

void CReadOut::AddHinweis(const wxString& text)
{
    if (m_pErrList)
        m_pErrList->Add(text);
}

void CReadOut::Report(const wxString& site, const wxString& text, IBusyCursor* pBusy)
{
    ReportHinweis(site, text, pBusy);
    m_bFehler = true;
}

void CReadOut::HinweisWeiter(const wxString& site, const wxString& text, IBusyCursor* pBusy)
{
    AddHinweis(text);
    if (m_bSilent)
        return;
    if (pBusy)
        pBusy->Stop();
    MsgBox(site, text, wxOK | wxICON_EXCLAMATION, m_pParent);
    if (pBusy)
        pBusy->Start();
}

void CReadOut::ReportHinweis(const wxString& site, const wxString& text, IBusyCursor* pBusy)
{
    if (pBusy)
        pBusy->Stop();
    if (!m_bSilent)
        MsgBox(site, text, wxOK | wxICON_EXCLAMATION, m_pParent);
    AddHinweis(text);
}

bool CReadOut::GetLastLogZeitp(const wxString& kunde, const CDevList& devs, TDatumUhrzeit* pNewest,
                               IBusyCursor* pBusy)
{
    TDatumUhrzeit newest(1, 1, 0, 0, 0, 0, 0);
    if (pNewest)
        *pNewest = newest;

    const TLogFileList files(GetKundeLogXDir(m_Datenpfad, kunde), nullptr, nullptr);
    if (files.GetCount() == 0)
        return true;

    const TLogFileName& name = files[files.GetCount() - 1];
    CLogFile file;
    const int rc = file.OpenRead(name);
    if (rc != 0) {
        Report("1.087",
               wxString::Format(_("Fehler beim Prüfen der vorhandenen Log-Datei: %s"), name.GetFullPath()) + "\n" +
                   CLogFile::GetOpenErrTxt(rc),
               pBusy);
        return false;
    }
    TUhrzeit zeit;
    if (!file.ReadLastDataFrame(&zeit, nullptr)) {
        Report("1.089", _("Fehler beim Ermitteln des letzten Zeitpunkts der vorhandenen Log-Dateien."), pBusy);
        return false;
    }
    newest = TDatumUhrzeit(file.GetDatum(), zeit);
    if (pNewest)
        *pNewest = newest;

    // A file with more devices than the setup (or fewer) is compared as far as both go: the
    // layout may grow or shrink within a day when the user changes the setup.
    const auto& layoutDevs = file.GetLayout().m_Dev;
    const int anz = std::min(static_cast<int>(layoutDevs.size()), devs.GetAnzDev());
    for (int i = 0; i < anz; ++i) {
        if (layoutDevs[static_cast<size_t>(i)].m_DevTyp == devs[static_cast<unsigned>(i)].GetDevTyp())
            continue;
        const wxString kurz = _("Typ der geloggten Geräte stimmt nicht mit vorhandenen Log-Dateien überein.");
        if (m_bSilent) {
            AddErr(kurz);
            return false;
        }
        if (pBusy)
            pBusy->Stop();
        const wxString frage = kurz + "\n\n" + _("Es wird empfohlen einen anderen bzw. neuen Kunden auszuwählen.") +
                               "\n" + _("Möchten Sie dennoch mit dem Einlesen der geloggten Daten fortfahren?");
        if (MsgBox("1.088", frage, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_EXCLAMATION, m_pParent) == wxYES) {
            if (pBusy)
                pBusy->Start();
            return true;
        }
        AddErr(frage);
        return false;
    }
    return true;
}

void CReadOut::GetLastLogZeitpunkte(const wxString& kunde, int anz, std::vector<TStoredZeitp>* pStored,
                                    const TDatumUhrzeit* pSeit, int hoechstens) const
{
    pStored->clear();
    const TLogFileList files(GetKundeLogXDir(m_Datenpfad, kunde), nullptr, nullptr);
    if (anz <= 0 && !pSeit)
        return;
    TDatumUhrzeit seit = pSeit ? *pSeit : TDatumUhrzeit(1, 1, 0, 0, 0, 0, 0);
    seit.m_Zeit.m_MSek = 0;
    // Newest day first, each file whole; stops once enough points are there.
    std::deque<TStoredZeitp> last;
    for (int f = files.GetCount() - 1; f >= 0; --f) {
        CLogFile file;
        if (file.OpenRead(files[f]) != 0)
            break;
        std::vector<TStoredZeitp> day;
        TUhrzeit zeit;
        TZpMessw mw;
        // Every frame read moves on through the file, so this ends with it.
        while (file.ReadDataFrame(&zeit, &mw, CLogFile::rmNext) == 0) {
            day.push_back(TStoredZeitp{TDatumUhrzeit(file.GetDatum(), zeit), std::move(mw)});
            mw = TZpMessw();
        }
        last.insert(last.begin(), std::make_move_iterator(day.begin()), std::make_move_iterator(day.end()));
        while (last.size() > static_cast<size_t>(std::max(anz, hoechstens)))
            last.pop_front();
        const bool bGenug = last.size() >= static_cast<size_t>(anz) && (!pSeit || last.empty() ||
                                                                          !(seit < last.front().m_Zeitstempel));
        if (bGenug || last.size() >= static_cast<size_t>(hoechstens))
            break;
    }
    // Beyond the newest `anz`, only points from `seit` on are asked for.
    while (last.size() > static_cast<size_t>(anz) && last.front().m_Zeitstempel < seit)
        last.pop_front();
    pStored->assign(std::make_move_iterator(last.begin()), std::make_move_iterator(last.end()));
}

bool CReadOut::ReportSkippedZeitp(const TReadOutFilter& filter, bool bLogResetNie, IBusyCursor* pBusy)
{
    // Records dropped while they were placed in time had no invalid time stamp: the counter
    // restarted or stood still. The user who chose to drop them knows; a silent run tells
    // where the logger keeps them (ClearLogger, when it would have cleared).
    const int anzInvalid = filter.m_AnzInvalid;
    const int n = filter.m_Verworfen.anz;
    if (m_bSilent && n > 0 && !filter.m_Verworfen.bZuordenbar) {
        // Records after them were placed and are stored: no read-out can store these any more,
        // as nothing goes before stored points.
        AddErr(wxString::Format(wxPLURAL("%d Zeitpunkt konnte wegen einer Unterbrechung der Aufzeichnung zeitlich "
                                         "nicht zugeordnet werden und wurde verworfen.",
                                         "%d Zeitpunkte konnten wegen einer Unterbrechung der Aufzeichnung zeitlich "
                                         "nicht zugeordnet werden und wurden verworfen.",
                                         static_cast<unsigned>(n)),
                                n));
    } else if (m_bSilent && bLogResetNie && n > 0) {
        AddErr(wxString::Format(wxPLURAL("%d Zeitpunkt kann nur beim Auslesen mit Bedienung zeitlich zugeordnet werden "
                                         "und bleibt im Logger.",
                                         "%d Zeitpunkte können nur beim Auslesen mit Bedienung zeitlich zugeordnet "
                                         "werden und bleiben im Logger.",
                                         static_cast<unsigned>(n)),
                                n));
    }
    // Records known as new that could not go after the stored ones: the logger keeps them
    // for a later read-out, and no record after them was stored.
    if (filter.m_AnzNeuOffen > 0) {
        const int m = filter.m_AnzNeuOffen;
        Report("1.091",
               wxString::Format(wxPLURAL("%d Zeitpunkt, den der Logger nach den gespeicherten aufgezeichnet hat, "
                                         "konnte nicht nach diesen eingeordnet werden und bleibt im Logger.",
                                         "%d Zeitpunkte, die der Logger nach den gespeicherten aufgezeichnet hat, "
                                         "konnten nicht nach diesen eingeordnet werden und bleiben im Logger.",
                                         static_cast<unsigned>(m)),
                                m),
               pBusy);
        if (pBusy)
            pBusy->Start();
    }
    if (anzInvalid > 0) {
        if (pBusy)
            pBusy->Stop();
        const wxString text =
            wxString::Format(wxPLURAL("%d Zeitpunkt wurde wegen ungültigem Zeitstempel nicht ausgewertet.",
                                      "%d Zeitpunkte wurden wegen ungültigem Zeitstempel nicht ausgewertet.",
                                      static_cast<unsigned>(anzInvalid)),
                             anzInvalid);
        if (!m_bSilent)
            MsgBox("1.090", text, wxOK | wxICON_EXCLAMATION, m_pParent);
        AddErr(text);
        if (pBusy)
            pBusy->Start();
    }

    int anzOld;
    if (bLogResetNie) {
        // Records known as new may go before the newest stored point (a PC clock put right):
        // what counts is that something was kept. New records that overlap stored ones (a PC
        // moved to a zone further west, the hour that comes twice) are new data all the same.
        if (filter.m_AnzGehalten == 0 && filter.m_AnzNeuUeberschneidung == 0) {
            const wxString text = _("Logger hat keine neuen Daten.");
            AddHinweis(text);
            if (!m_bSilent) {
                if (pBusy)
                    pBusy->Stop();
                MsgBox("1.121", text, wxOK | wxICON_EXCLAMATION, m_pParent);
            }
            return false;
        }
        anzOld = filter.m_AnzBackwards + filter.m_AnzNeuUeberschneidung;
    } else {
        anzOld = filter.m_AnzOld;
    }

    if (anzOld > 0) {
        const wxString text = wxString::Format(
            wxPLURAL("%d Zeitpunkt konnte wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden.",
                     "%d Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet "
                     "werden.",
                     static_cast<unsigned>(anzOld)),
            anzOld);
        HinweisWeiter("1.091", text, pBusy);
    }

    // Records that by the PC clock came before the stored ones went right after them: their
    // times in the day files are later than the clock said, which the user should know.
    const TNachgerueckt& nach = filter.m_Nachgerueckt;
    if (nach.anz > 0) {
        const int64_t sek = (nach.maxMs + 999) / 1000;
        const wxString bis = wxString::Format("%lld:%02d:%02d", static_cast<long long>(sek / 3600),
                                              static_cast<int>(sek / 60 % 60), static_cast<int>(sek % 60));
        // TRANSLATORS: %2$s is a duration, hours:minutes:seconds.
        const wxString text = wxString::Format(
            wxPLURAL("%1$d Zeitpunkt lag nach der Uhr des Computers vor bereits gespeicherten Daten und wurde direkt "
                     "nach diesen gespeichert, um bis zu %2$s (Std.:Min.:Sek.) später.",
                     "%1$d Zeitpunkte lagen nach der Uhr des Computers vor bereits gespeicherten Daten und wurden "
                     "direkt nach diesen gespeichert, um bis zu %2$s (Std.:Min.:Sek.) später.",
                     static_cast<unsigned>(nach.anz)),
            nach.anz, bis);
        HinweisWeiter("1.091", text, pBusy);
    }
    return true;
}

// The records not skipped, day by day as they come, each day with whether the rule that placed
// them sends it in among stored points (pRule null: none).
std::vector<CReadOut::TTag> CReadOut::NachTagen(const TLoggedData& data, const TReadOutStored* pRule)
{
    std::vector<TTag> tage;
    for (size_t i = 0; i < data.m_ZpPtrArr.size(); ++i) {
        TLoggedZeitp* zp = data.m_ZpPtrArr[i].get();
        if (zp->m_bSkip)
            continue;
        if (tage.empty() || tage.back().punkte.front()->m_Zeitstempel.m_Datum != zp->m_Zeitstempel.m_Datum)
            tage.emplace_back();
        TTag& tag = tage.back();
        tag.punkte.push_back(zp);
        tag.letzter = static_cast<int>(i);
        tag.bEinfuegen = tag.bEinfuegen || (pRule && pRule->GehtUnterGespeicherte(zp->m_Zeitstempel));
    }
    return tage;
}

bool CReadOut::WriteLogFiles(TLoggedData& data, const wxString& kunde, IBusyCursor* pBusy, const TReadOutStored* pRule)
{
    const std::vector<TTag> tage = NachTagen(data, pRule);
    TTagSchreiben s;
    s.logDir = GetKundeLogXDir(m_Datenpfad, kunde);
    s.pRule = pRule;
    CLogFileWriter writer;
    for (const TTag& tag : tage) {
        if (WriteTag(writer, data, tag, s))
            continue;
        // The writer's destructor drops the uncommitted copy: the day keeps its earlier content.
        writer.Discard();
        wxString text = wxString::Format(_("Fehler beim Schreiben der Log-Datei: %s"), s.fehlerPfad);
        if (!s.detail.empty())
            text += "\n" + s.detail;
        Report("1.096", text, pBusy);
        return false;
    }
    return true;
}

bool CReadOut::WriteTag(CLogFileWriter& writer, TLoggedData& data, const TTag& tag, TTagSchreiben& s)
{
    TLogFileName name;
    name.Set(s.logDir, tag.punkte.front()->m_Zeitstempel.m_Datum);
    s.fehlerPfad = name.GetFullPath();
    const int rc =
        tag.bEinfuegen ? WriteDayMerged(writer, name, tag.punkte) : WriteDayAppended(writer, name, tag.punkte, data);
    if (rc != 0) {
        if (rc > 0)
            s.detail = CLogFile::GetOpenErrTxt(rc);
        return false;
    }
    // What this run measured of the PC clock, and where points went in among stored ones (the
    // day files' newest point stays as it was), no later run can learn from the day files:
    // before the day file is put in place, the record file learns what that day brings, so that
    // a stop or a failed write between the two loses neither.
    TAuslesestand kommend;
    if (s.pRule) {
        kommend = s.pRule->NeuerStand(data, tag.letzter);
        const int64_t groesse = writer.GetCommitSize();
        if (groesse < 0)
            return false;
        if (!m_Stand.StoreVorTag(s.logDir, kommend, name.GetDatum(), groesse)) {
            s.fehlerPfad = TAuslesestand::GetPath(s.logDir);
            return false;
        }
    }
    if (!writer.Commit())
        return false;
    if (s.pRule)
        m_Stand = kommend;
    const TDatum& datum = tag.punkte.front()->m_Zeitstempel.m_Datum;
    if (m_ReadOutResult.Tage.empty() || m_ReadOutResult.Tage.back() != datum)
        m_ReadOutResult.Tage.push_back(datum);
    if (!m_ReadOutResult.bFirst) {
        m_ReadOutResult.bFirst = true;
        m_ReadOutResult.FirstZeitp = tag.punkte.front()->m_Zeitstempel;
    }
    for (const TLoggedZeitp* zp : tag.punkte) {
        if (m_LastLog < zp->m_Zeitstempel)
            m_LastLog = zp->m_Zeitstempel;
    }
    return true;
}

int CReadOut::WriteDayAppended(CLogFileWriter& writer, const TLogFileName& name, const std::vector<TLoggedZeitp*>& tag,
                               const TLoggedData& data)
{
    const int rc = writer.OpenAppend(name);
    if (rc != 0)
        return rc;
    const TLoggedInfo* pPrevInfo = nullptr;
    for (const TLoggedZeitp* zp : tag) {
        const bool bLayoutUnchanged = !data.m_bLayoutPruefen && pPrevInfo && pPrevInfo == zp->m_pInfo;
        if (!writer.GetLogFile().WriteDataFrame(zp->m_Zeitstempel.m_Zeit, zp->m_ZpMessw, zp->m_pInfo,
                                                bLayoutUnchanged))
            return -1;
        pPrevInfo = zp->m_pInfo;
    }
    return 0;
}

int CReadOut::WriteDayMerged(CLogFileWriter& writer, const TLogFileName& name, const std::vector<TLoggedZeitp*>& tag)
{
    std::vector<TTagesPunkt> punkte;
    punkte.reserve(tag.size());
    for (const TLoggedZeitp* zp : tag)
        punkte.push_back({zp->m_Zeitstempel.m_Zeit, &zp->m_ZpMessw, zp->m_pInfo, ImErstenDurchgang(zp->GetZeitUtc())});
    const int rc = writer.WriteMerged(name, punkte);
    if (rc != 0)
        return rc;
    // A record whose second a stored point held went to the next free one (past the hour skipped
    // in spring), or back to the last free one before its own where the next lies past the
    // repeated hour's first pass, an hour on; a day without a free second has no room for it.
    // A moved record takes the day file's time, local time and instant alike: where that local
    // time comes twice (autumn), the instant nearer its own.
    for (size_t i = 0; i < tag.size(); ++i) {
        TLoggedZeitp& zp = *tag[i];
        const TUhrzeit& z = punkte[i].zeit;
        if (!z.IsValid())
            return -1;
        // Its own milliseconds at the second the merge gave it: unequal only where it moved.
        const TDatumUhrzeit lokal(zp.m_Zeitstempel.m_Datum,
                                  TUhrzeit(z.m_Std, z.m_Min, z.m_Sek, zp.m_Zeitstempel.m_Zeit.m_MSek));
        if (!(lokal == zp.m_Zeitstempel))
            zp.SetZeitUtc(LokalZuUtcMsNahe(lokal, zp.GetZeitUtc()));
    }
    return 0;
}
