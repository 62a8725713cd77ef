/*
 * Runs the autostart. Each listed customer in turn is read out and, if configured, exported to
 * csv, and each customer's error texts are collected; then one block for the whole run is written
 * into the protocol file. Run fixes the customer list and the start time and calls RunKunde for
 * each customer. Progress reaches the object through two static wrappers that cast the void
 * pointer back. The result tells whether the protocol was written and whether any customer really
 * failed.
 */
#include "readout/autostart/Autostart.h"

#include "app/ConfigTorvel.h"
#include "customer/ConfigKunde.h"
#include "customer/Kunden.h"
#include "customer/LckKunde.h"
#include "readout/autostart/AsProtocolFile.h"
#include "readout/csv/ExportCsv.h"
#include "readout/ReadOut.h"
#include "readout/ReadOutStatusTxt.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>

namespace {

// Nobody may be watching the run, but a scheduler's log keeps standard error.
void PrintStderr(const wxString& text)
{
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    std::fflush(stderr);
}

} // namespace

wxString GetAutostartKundeName(const wxString& kunde)
{
    // The own data have an empty name and are shown as a blank followed by the translated text.
    return kunde.empty() ? " " + wxString(_("eigene Daten")) : kunde;
}

CAutostart::CAutostart(wxWindow* pParent, const TCfgTorvel* pCfg, const wxArrayString* pAltKunden)
    : m_pParent(pParent), m_pCfg(pCfg), m_pAltKunden(pAltKunden)
{
    wxASSERT(pCfg);
}

wxArrayString CAutostart::GetKundenList() const
{
    // A list given from the command line replaces the configured list entirely.
    if (m_pAltKunden)
        return *m_pAltKunden;
    const TAutostartCfgData& as = m_pCfg->AutostartCfgData;
    wxArrayString result;
    // With bAlleAnderen the configured names are exclusions: every customer in the base folder
    // plus the own data (empty name), minus those listed. The sorted array gives an alphabetical
    // result with the own data first, and Index with true matches case-sensitively.
    if (as.bAlleAnderen) {
        wxSortedArrayString alle;
        alle.Add(wxString());
        const CKundenList kunden(m_pCfg->Basisordner);
        for (const wxString& k : kunden.GetKunden())
            alle.Add(k);
        for (const wxString& k : as.Kunden) {
            const int pos = alle.Index(k, true);
            if (pos != wxNOT_FOUND)
                alle.RemoveAt(static_cast<size_t>(pos));
        }
        for (const wxString& k : alle)
            result.Add(k);
    } else {
        for (const wxString& k : as.Kunden)
            result.Add(k);
    }
    return result;
}

EAutostartResult CAutostart::Run()
{
    const wxString datenpfad = m_pCfg->Basisordner;
    const wxArrayString kunden = GetKundenList();
    const int anz = static_cast<int>(kunden.GetCount());
    SetAnzKunden(anz);

    const TDatumUhrzeit start{wxDateTime::Now()};
    TAsResult result(start, m_pAltKunden ? wxString("[-c]") : wxString());
    // All customers of one run share the file name, each in its own csv folder.
    const wxString csvName = wxString::Format("AE%s_%s.csv", start.m_Datum.StrIso(), start.m_Zeit.Str(4));

    // m_Failed is rebuilt each run from copies of the entries added to the result.
    m_Failed.clear();
    for (int i = 0; i < anz; ++i) {
        const wxString& kunde = kunden[static_cast<size_t>(i)];
        wxArrayString errors;
        // Reset for each customer, so that the first callback of each customer sets the progress
        // range again.
        m_bFirstRdOutProgress = true;
        m_bFirstExportProgress = true;
        const wxString name = GetAutostartKundeName(kunde);
        BeginKunde(i + 1, wxString::Format(_("Kunde (%1$d von %2$d): %3$s"), i + 1, anz, name));
        const bool bFehler = RunKunde(datenpfad, kunde, csvName, errors);
        // A customer without error texts is not listed. One whose texts are all informational is
        // listed with bFehler false.
        if (!errors.empty()) {
            result.AddFailed(name, errors, bFehler);
            m_Failed.push_back(result.GetFailed(result.GetFailedCount() - 1));
        }
    }
    BeginKunde(anz, wxString());

    m_ProtocolFile = wxFileName(datenpfad, "Autostarts.txt").GetFullPath();
    CAsProtocolFile protocol(m_ProtocolFile);
    wxString moved;
    // An old protocol that cannot be read (the system's encoding changed, say) is kept whole
    // beside the new one, which this run starts.
    if (!protocol.IsReadOk() && protocol.MoveAside(TDatumUhrzeit(wxDateTime::Now()), &moved))
        PrintStderr(wxString::Format(_("Das Autostart-Protokoll \"%s\" konnte nicht gelesen werden und wurde in \"%s\" "
                                       "umbenannt."),
                                     m_ProtocolFile, moved));
    // Trimming the old lines before inserting means the new block itself is never cut.
    protocol.LimitLines(1000);
    protocol.InsertResult(result);
    // A failed save, including an unread old file that could not be moved aside, gives
    // AutostartNoProtocol whatever the customers' results were.
    if (!protocol.Save()) {
        PrintStderr(wxString::Format(_("Das Autostart-Protokoll \"%s\" konnte nicht geschrieben werden."),
                                     m_ProtocolFile));
        m_Result = AutostartNoProtocol;
    } else {
        // Only entries with bFehler true count as failed customers.
        m_Result = result.GetFehlerCount() > 0 ? AutostartKundenFailed : AutostartOk;
    }
    return m_Result;
}

bool CAutostart::RunKunde(const wxString& datenpfad, const wxString& kunde, const wxString& csvName,
                          wxArrayString& errors)
{
    // A name from the command line or a hand-edited settings file must never reach the file
    // system as a path ("..", "a/b").
    if (!kunde.empty() && !CKundenList::IsKundeNameValid(kunde)) {
        errors.Add(_("Die Kundenbezeichnung enthält unzulässige Zeichen.\n\nDie Zeichen / \\ ? * : | \" < > dürfen "
                     "nicht verwendet werden.\nEin Leerzeichen oder Punkt am Anfang oder Ende ist ebenfalls nicht "
                     "zulässig."));
        // The return value means the customer failed; each early exit adds its text and returns
        // true.
        return true;
    }

    CLckKunde lock;
    if (!lock.Lock(datenpfad, kunde, true)) {
        errors.Add(lock.GetLockErrTxt());
        return true;
    }

    CConfigKunde cfgKunde;
    // Any nonzero result of Load is a failure.
    if (cfgKunde.Load(wxFileName(GetKundeDir(datenpfad, kunde), "Setup.xml").GetFullPath()) != 0) {
        errors.Add(_("Fehler beim Laden der Setupdatei."));
        return true;
    }

    CReadOut readOut(m_pParent, datenpfad, true, &errors);
    // Without a read-out there is nothing to export; HasFehler alone decides whether the customer
    // failed.
    if (!readOut.ReadOutLoggerToLogFile(kunde, cfgKunde.SetupData, this, &CAutostart::WrapperToObjRdOutCallback))
        return readOut.HasFehler();

    const TAutostartCfgData& as = m_pCfg->AutostartCfgData;
    if (!as.bExportCsv)
        return readOut.HasFehler();
    const wxString csvDir = GetKundeCsvDir(datenpfad, kunde);
    if (!wxDirExists(csvDir)) {
        // A failure shows up as the export's own report about the file.
        wxLogNull noLog;
        wxMkdir(csvDir, 0777);
    }
    const TReadOutResult& rd = readOut.m_ReadOutResult;
    // Every failure of the export is in the error list; its result adds nothing to it.
    const size_t anzVorExport = errors.GetCount();
    ExportCsv export_(m_pParent, datenpfad, true, &errors);
    export_.ExportDaten(rd.Tage, &rd.FirstZeitp, kunde, cfgKunde.SetupData, cfgKunde.BezData,
                        wxFileName(csvDir, csvName).GetFullPath(), as.GetExportCsvType(), this,
                        &CAutostart::WrapperToObjExportCsvCallback);
    // Example: two texts before the export and three after means the export added one, so the
    // customer failed even when HasFehler is false.
    return readOut.HasFehler() || errors.GetCount() > anzVorExport;
}

void CAutostart::WrapperToObjRdOutCallback(void* pCbkObj, int phase, int done, int total, int kind)
{
    wxCHECK_RET(pCbkObj, "pCbkObj");
    static_cast<CAutostart*>(pCbkObj)->RdOutCallback(phase, done, total, kind);
}

void CAutostart::WrapperToObjExportCsvCallback(void* pCbkObj, int done, int total)
{
    wxCHECK_RET(pCbkObj, "pCbkObj");
    static_cast<CAutostart*>(pCbkObj)->ExportCsvCallback(done, total);
}

void CAutostart::RdOutCallback(int phase, int done, int total, int kind)
{
    SetStatusTxt(GetStatusTxt(phase));
    // Only the reading phase has a count to show; every other phase only changes the status text.
    if (phase != RDOUT_PHASE_LESEN)
        return;
    if (m_bFirstRdOutProgress) {
        // The first reading callback sets the range to total once; after that each call only moves
        // the bar and its text.
        InitProgress(total, GetReadStatusTxt(total, total, kind));
        m_bFirstRdOutProgress = false;
    }
    SetProgress(done, GetReadStatusTxt(done, total, kind));
}

void CAutostart::ExportCsvCallback(int done, int total)
{
    // The first export callback sets the status text and the range once; the later calls only move
    // the bar.
    if (m_bFirstExportProgress) {
        SetStatusTxt(_("Daten exportieren..."));
        InitProgress(total, wxString());
        m_bFirstExportProgress = false;
    }
    SetProgress(done, wxString());
}
