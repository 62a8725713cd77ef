#pragma once
// The unattended autostart run and its window-less runners.
//
// One run works through a list of customers: for each it takes the customer lock (autostart
// owner), loads the customer's Setup.xml, reads the logger out silently into the customer's
// day files and, when the settings say so, exports the newly read data as a CSV file
// "AE<yyyy-mm-dd>_<hhmmss>.csv" in the customer's csv folder. Every error text is collected
// per customer; at the end one block goes into "Autostarts.txt" in the data folder
// (AsProtocolFile.h). Nothing stops a run, and no message box or question is shown.
//
// The runners differ only in how they show progress: CAutostartInBackground shows nothing,
// CAutostartInConsole (AutostartConsole.h) redraws three lines on standard output, and
// CAutostartWithinDialog (AutostartWithinDialog.h, window library) shows a small status
// dialog. ExecuteAutostart, which picks one, lives with the dialog runner.

#include "readout/autostart/AsProtocolFile.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct TCfgTorvel;
class wxWindow;

// How a run ended, for the caller's exit status.
enum EAutostartResult {
    AutostartOk = 0,          // no customer failed and the protocol was written (it may list
                              // customers whose logger had nothing new or overlapped stored data)
    AutostartKundenFailed = 1, // the protocol was written and lists customers that failed
    AutostartNoProtocol = 2,   // the protocol could not be written (whatever the customers did)
};

class CAutostart
{
public:
    // pParent (may be null) is handed to the jobs for their busy cursor. pCfg must live as long
    // as the runner. pAltKunden (may be null): the customers given on the command line.
    CAutostart(wxWindow* pParent, const TCfgTorvel* pCfg, const wxArrayString* pAltKunden);
    virtual ~CAutostart() = default;
    CAutostart(const CAutostart&) = delete;
    CAutostart& operator=(const CAutostart&) = delete;

    // The whole run. The result also stays in GetResult.
    virtual EAutostartResult Run();

    // Number of customers of the run.
    virtual void SetAnzKunden(int n) = 0;
    // Customer i (counted from 1) begins, with its headline; after the last one it is called
    // once more with the count and an empty text.
    virtual void BeginKunde(int i, const wxString& text) = 0;
    // A phase with progress begins: range of its values, and the widest progress text to
    // expect (may be empty).
    virtual void InitProgress(int range, const wxString& widest) = 0;
    virtual void SetStatusTxt(const wxString& text) = 0;
    virtual void SetProgress(int value, const wxString& text) = 0;

    // The customers of the run: the command-line list as given; else with "all except the
    // chosen" every customer folder and the own data ("", first) less the chosen names; else
    // the chosen names.
    wxArrayString GetKundenList() const;

    // The jobs' progress callbacks; pCbkObj is the runner (null asserts).
    static void WrapperToObjRdOutCallback(void* pCbkObj, int phase, int done, int total, int kind);
    static void WrapperToObjExportCsvCallback(void* pCbkObj, int done, int total);

    EAutostartResult GetResult() const { return m_Result; }
    // The customers the last run listed in its protocol, in order, with their texts.
    const std::vector<TAsFailed>& GetFailed() const { return m_Failed; }
    // Where the protocol went; empty before the run.
    const wxString& GetProtocolFile() const { return m_ProtocolFile; }

protected:
    void RdOutCallback(int phase, int done, int total, int kind);
    void ExportCsvCallback(int done, int total);

    wxWindow* m_pParent;
    const TCfgTorvel* m_pCfg;
    const wxArrayString* m_pAltKunden;
    bool m_bFirstRdOutProgress = true;
    bool m_bFirstExportProgress = true;

private:
    // One customer's turn; its error texts end up in errors. True when one of them tells of a
    // failure (TAsFailed::m_bFehler).
    bool RunKunde(const wxString& datenpfad, const wxString& kunde, const wxString& csvName, wxArrayString& errors);

    EAutostartResult m_Result = AutostartOk;
    wxString m_ProtocolFile;
    std::vector<TAsFailed> m_Failed;
};

// Shows nothing.
class CAutostartInBackground : public CAutostart
{
public:
    CAutostartInBackground(const TCfgTorvel* pCfg, const wxArrayString* pAltKunden)
        : CAutostart(nullptr, pCfg, pAltKunden)
    {
    }
    void SetAnzKunden(int) override {}
    void BeginKunde(int, const wxString&) override {}
    void InitProgress(int, const wxString&) override {}
    void SetStatusTxt(const wxString&) override {}
    void SetProgress(int, const wxString&) override {}
};

// The display name of a customer in the run and its protocol: the name, or for the own data
// (empty name) a blank and the translated "eigene Daten".
wxString GetAutostartKundeName(const wxString& kunde);
