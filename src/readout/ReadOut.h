#pragma once
// The read-out job: brings the records of a customer's logger into the customer's day files.
// One object serves one caller's run (the read-out dialog makes one per read-out, the
// autostart one per customer).
//
// Reporting. Wherever an operation reports a text at a site ("1.087"), it stops the busy
// cursor, shows a message box through the message seam unless the run is silent (caption with
// the site, exclamation icon, OK unless the operation says otherwise, parented to the job's
// parent window) and appends the text to the error list when there is one - in silent and in
// interactive runs alike.
//
// The busy cursor is not a member: the run creates it (GetReadOutUi().CreateBusyCursor) and
// hands it to every operation; null means there is none.

#include "app/DatumUhrzeit.h"
#include "comm/StepCounter.h"
#include "readout/ReadOutFilter.h"
#include "readout/ReadOutStand.h"
#include "readout/ReadOutStored.h"

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CDevList;
class CInterface;
class CLogFileWriter;
class CLogger;
class TLogFileName;
struct TSetupData;
class IBusyCursor;
class TLoggedData;
struct TLoggedZeitp;
class wxWindow;

// Progress of the job: phase, and for phase 1 done of total with the logger's kind (0 time
// points, 1 bytes); every other phase passes 0, 0, 0. No result.
using TRdOutCallback = void (*)(void* pCbkObj, int phase, int done, int total, int kind);

enum TRdOutPhase {
    RDOUT_PHASE_INIT = 0,
    RDOUT_PHASE_LESEN = 1,
    RDOUT_PHASE_VERARBEITEN = 2,
    RDOUT_PHASE_SCHREIBEN = 3,
    RDOUT_PHASE_FERTIG = 4,
    RDOUT_PHASE_UNVOLLSTAENDIG = 5,
};

// What the writing step of the last run wrote; read by the autostart for its CSV export.
struct TReadOutResult
{
    bool bFirst = false; // a time point has been written
    // The days whose day file was opened for writing, in the order of writing; a day equal to
    // the previous entry is not repeated.
    std::vector<TDatum> Tage;
    TDatumUhrzeit FirstZeitp{0, 0, 0, 0, 0, 0, 0}; // time stamp of the first point written

    void Clear();
};

// What SetZeitstempel may know beyond the records: the most steps that can lie across a fall
// of the counter for it to be the counter's wrap (the time since the newest stored record
// bounds it), whether the user may be asked (not while a logger is caught up before it is
// cleared), and from which record on it places.
struct TZeitstempelRahmen
{
    int64_t maxWrapSchritte = kMaxWrapSchritte;
    bool bFragen = true;
    // The records before this index are decided already: stored before, or placed after the
    // stored ones (TReadOutStored).
    int iErst = 0;
};

class CReadOut
{
public:
    // parent (may be null): parent of every message box and dialog and window of the busy
    // cursor. datenpfad: the data folder of the program settings. pErrList (may be null)
    // collects every error and warning text of the job.
    CReadOut(wxWindow* parent, const wxString& datenpfad, bool bSilent, wxArrayString* pErrList);
    CReadOut(const CReadOut&) = delete;
    CReadOut& operator=(const CReadOut&) = delete;

    // One complete read-out of the logger the setup names into the day files of customer
    // `kunde` (empty for the own data): connect, check the logger against the setup, find the
    // newest stored point, read (memory blocks, or logged files chosen by period), give the
    // records time stamps, leave out what is invalid or not newer, write, and clear the
    // logger's memory as the setup's reset mode says. callback must not be null; pCbkObj is
    // passed to it unchanged.
    //
    // True: the writing step was reached and wrote without failure - also when the logger could
    // not be cleared afterwards, and for an incomplete read-out of logged files (a later file
    // unreadable or unwritable, or a period chosen that ends before the newest file), which
    // then reports phase 5 and leaves the logger uncleared. False: the job stopped before (it
    // has reported why) or the user cancelled. The logger is never cleared when records it
    // holds were not stored: a silent run that had to drop records while placing them in time
    // leaves the logger as it is; an interactive run asks, saying so; and a logger that
    // recorded since it was read is caught up first, or, still recording after a few times,
    // left for the next read-out, saying so (message 1.085).
    //
    // Which records are stored already, and where the new ones go, is decided by one rule
    // (TReadOutStored) from the record of the newest stored one kept beside the day files
    // (TAuslesestand), the day files and the records.
    bool ReadOutLoggerToLogFile(const wxString& kunde, const TSetupData& setup, void* pCbkObj,
                                TRdOutCallback callback);

    // The back-end's progress callback: pCbkObj is the job (null asserts). While the job reads
    // a logger it passes the progress on as phase 1 to the caller's callback; else it does
    // nothing. The result has no meaning.
    static int WrapperToObjLoggerCallback(void* pCbkObj, int done, int total, int kind);

    // The newest point stored in the customer's day files: the date of the newest file with
    // the time of its last frame; 1.1.0000 00:00:00.000 when there is no day file. Also checks
    // that the newest file logs the device types of devs (as many devices as both have);
    // interactively the user may go on anyway (1.088, Yes). False when the file cannot be
    // read (1.087, 1.089) or the types differ and the user did not go on.
    bool GetLastLogZeitp(const wxString& kunde, const CDevList& devs, TDatumUhrzeit* pNewest, IBusyCursor* pBusy);

    // The newest points of the customer's day files, oldest first (the newest is the one
    // GetLastLogZeitp gives): at least `anz`, and every one from the second of *pSeit on when
    // it is given, up to `hoechstens`; as far as the files can be read.
    void GetLastLogZeitpunkte(const wxString& kunde, int anz, std::vector<TStoredZeitp>* pStored,
                              const TDatumUhrzeit* pSeit = nullptr,
                              int hoechstens = TReadOutStored::kMaxStored) const;

    // Tells how many records were left out: records known as new that stay on the logger (an
    // error, message 1.091), invalid time stamps (message 1.090), then the time overlap
    // (message 1.091). With bLogResetNie (the logger is never cleared, so old records come again) only
    // records that went back inside the new ones and records known as new count as overlap, and
    // nothing new at all (nothing kept, none known as new) gives message 1.121 and false; a silent
    // run then also says how many records dropped while they were placed in time stay in the
    // logger. True otherwise.
    bool ReportSkippedZeitp(const TReadOutFilter& filter, bool bLogResetNie, IBusyCursor* pBusy);

    // Appends the records not skipped to the customer's day files, day by day, each through a
    // temporary copy that replaces the day's file only when it is complete. Records that come
    // before the day files' newest point (a PC clock put right) go in among the stored points
    // of their day at their times; one whose second is taken moves on to the next free second,
    // and its time stamp says so. pRule (null: append only) is the rule that placed the
    // records: it says which go in among stored points, and the record file learns before each
    // day file is put in place what holds once it is (m_Stand follows); where that write fails,
    // the day is not written. Fills m_ReadOutResult. On failure (1.096) the day being written
    // keeps its earlier content and the days committed before stay written; false.
    bool WriteLogFiles(TLoggedData& data, const wxString& kunde, IBusyCursor* pBusy,
                       const TReadOutStored* pRule = nullptr);

    // Gives the records of a logger without absolute time stamps their time stamps: the newest
    // is anchored at the time of the read-out minus its steps behind counterNow (or at the
    // moment of disconnection the user enters), the older ones follow by their step
    // differences, taken across the 24-bit counter's wrap. Where the steps cannot tell (the
    // counter restarted, two records without a step between them) the user is asked; a silent run drops the records that cannot be
    // placed. Records skipped already (stored before) are not placed: nothing is asked for
    // them, and an interruption with only such records before it ends the placing.
    // pAnzVerworfen (may be null) receives how many records were dropped here (marked skipped,
    // time stamp left at zero), also when the user chose to discard them. False only when the
    // user cancelled a question; the read-out then ends without writing.
    bool SetZeitstempel(TLoggedData& data, CLogger* pLogger, int counterNow, const wxDateTime& rdOutZeit,
                        const CDevList& devs, IBusyCursor* pBusy, int* pAnzVerworfen,
                        const TZeitstempelRahmen& rahmen = TZeitstempelRahmen());
    // Whether SetZeitstempel works the records' time stamps out from the step counter: the
    // back-end gives no absolute ones and no device of the list has a clock of its own.
    static bool IsZeitstempelVomZaehler(CLogger* pLogger, const CDevList& devs);

    // Where the job takes the time of the read-out from: the local date and time now. Tests
    // replace it so that time goes on together with a simulated logger's step counter; null
    // restores the system clock.
    using TClock = wxDateTime (*)();
    static void SetClock(TClock clock);

    // The reporting rule above, with an OK button.
    void Report(const wxString& site, const wxString& text, IBusyCursor* pBusy);

    // Whether the last run reported a failure. Some reports only tell how things are and are
    // none: the logger had nothing new (messages 1.078, 1.121), points overlapped stored data
    // (message 1.091), the logger recorded since it was read and was left for the next read-out
    // (message 1.085).
    bool HasFehler() const { return m_bFehler; }

    wxWindow* GetParent() const { return m_pParent; }
    const wxString& GetDatenpfad() const { return m_Datenpfad; }
    bool IsSilent() const { return m_bSilent; }

    // Emptied at the start of every run; filled by WriteLogFiles, also across several calls.
    TReadOutResult m_ReadOutResult;

private:
    // Appends to the error list; AddErr and Report count as a failure, the others not.
    void AddErr(const wxString& text);
    void AddHinweis(const wxString& text);
    void ReportHinweis(const wxString& site, const wxString& text, IBusyCursor* pBusy);
    // A notice after which the run goes on: shown, where someone sees it, between a stop and a
    // restart of the busy cursor, and added to the list.
    void HinweisWeiter(const wxString& site, const wxString& text, IBusyCursor* pBusy);
    // What WriteLogFiles carries from day to day: where it writes, the rule that placed the
    // records (null: append only, and the record file is not told of each day first), and what
    // failed (the file's path, the detail).
    struct TTagSchreiben
    {
        wxString logDir;
        const TReadOutStored* pRule = nullptr;
        wxString fehlerPfad;
        wxString detail;
    };
    // The records of one day in logged order, the index of its last one, and whether they go in
    // among the stored points of the day (else they are appended).
    struct TTag
    {
        std::vector<TLoggedZeitp*> punkte;
        int letzter = -1;
        bool bEinfuegen = false;
    };
    static std::vector<TTag> NachTagen(const TLoggedData& data, const TReadOutStored* pRule);
    // One day's records into its day file, the record file first where s.pRule; then the
    // result and m_LastLog. False on a failure, which s names.
    bool WriteTag(CLogFileWriter& writer, TLoggedData& data, const TTag& tag, TTagSchreiben& s);
    // One day's records into the open writer: appended, or among the stored points. 0, an open
    // result of CLogFile, or -1 when a frame could not be written.
    static int WriteDayAppended(CLogFileWriter& writer, const TLogFileName& name, const std::vector<TLoggedZeitp*>& tag,
                                const TLoggedData& data);
    static int WriteDayMerged(CLogFileWriter& writer, const TLogFileName& name, const std::vector<TLoggedZeitp*>& tag);
    bool RunReadOut(const wxString& kunde, const TSetupData& setup, void* pCbkObj, TRdOutCallback callback,
                    IBusyCursor* pBusy);
    // The two roads fill *pFilter (set up with lastLog): what was left out and why, for the
    // clear. The file road: 0 failed (false), 1 complete, 2 incomplete.
    int ReadLoggedFiles(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                        const TDatumUhrzeit& lastLog, TRdOutCallback callback, void* pCbkObj, IBusyCursor* pBusy,
                        TReadOutFilter* pFilter);
    // The memory road; false when the job ends.
    bool ReadLoggerMemory(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                          const CDevList& devs, const TDatumUhrzeit& lastLog, const wxDateTime& rdOutZeit,
                          TRdOutCallback callback, void* pCbkObj, IBusyCursor* pBusy, TReadOutFilter* pFilter);
    // Clears the logger as the reset mode says. A logger that recorded since it was read (the
    // files from the day of lastLog on, for the HTTP logger) is caught up first (CatchUp), a
    // few times; one that keeps moving, or cannot be caught up, is left for the next read-out.
    // Records a later read-out could still store (TReadOutFilter::AnzNochSpeicherbar) keep the
    // logger from being cleared.
    void ClearLogger(CInterface* itf, CLogger* pLogger, const wxString& kunde, const TSetupData& setup,
                     const CDevList& devs, const TDatumUhrzeit& lastLog, const TReadOutFilter& filter,
                     IBusyCursor* pBusy);
    enum class ENachlesen
    {
        Ok,     // stored, or nothing was added
        Offen,  // not all could be accounted for or placed: the logger keeps them
        Fehler, // failed (reported), or the logger could not be read (*pRc)
    };
    // Reads what the logger added since it was last read, places it after the records stored
    // and stores it. *pAnzUeberschneidung: of what it added, the records whose local time is
    // stored already (the hour that comes twice in autumn), which no read-out can store.
    ENachlesen CatchUp(CInterface* itf, CLogger* pLogger, const wxString& kunde, const CDevList& devs,
                       IBusyCursor* pBusy, int* pRc, int* pAnzUeberschneidung);
    // The day files' points the rule needs, and the rule.
    TReadOutStored MakeStoredRule(const wxString& kunde, const TDatumUhrzeit& lastLog, int unitMs) const;
    // Writes stand (without one, nothing), the logger cleared after it or not; a failure is
    // reported (1.096).
    void StoreStand(const wxString& kunde, const TAuslesestand& stand, bool bGeloescht, IBusyCursor* pBusy);
    static wxDateTime Jetzt();
    void StopCallback()
    {
        m_pCbkObj = nullptr;
        m_pCallback = nullptr;
    }

    wxWindow* m_pParent;
    wxString m_Datenpfad;
    bool m_bSilent;
    wxArrayString* m_pErrList;
    bool m_bFehler = false;
    // The day files' newest point: before the read-out, then as records are written.
    TDatumUhrzeit m_LastLog;
    // The record of the newest stored one: as loaded, then as records are stored.
    TAuslesestand m_Stand;
    // The caller's progress while a logger read is under way, else null.
    void* m_pCbkObj = nullptr;
    TRdOutCallback m_pCallback = nullptr;
};
