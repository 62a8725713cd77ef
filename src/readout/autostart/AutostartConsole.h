#pragma once
// The console runner: three lines on standard output (customer, status, progress), redrawn in
// place with terminal cursor codes, for an autostart started with "console".
//
// InitConsole reserves five lines (five line feeds, cursor up five) and leaves the cursor on
// the first. Every redraw saves the cursor (ESC 7), prints the customer line, ESC [K, a line
// feed and the status line (and, when there is one, ESC [K, a line feed and the progress
// line), then clears to the end of the screen (ESC [J), restores the cursor (ESC 8) and
// flushes. After the run the lines are blank and the cursor stands where InitConsole left it;
// then, when customers failed, standard error gets one line per failed customer: its name, a
// colon and its texts, each line of them joined by a blank, so that a scheduler's log says why.
// Texts go out in the encoding of the C library's locale and are never used as a format.

#include "readout/autostart/Autostart.h"

#include <cstdio>

class CAutostartInConsole : public CAutostart
{
public:
    // out and err: where the lines and the failed customers go; standard output and standard
    // error unless a test gives its own streams.
    CAutostartInConsole(const TCfgTorvel* pCfg, const wxArrayString* pAltKunden, FILE* out = stdout,
                        FILE* err = stderr);

    void InitConsole();
    // InitConsole, the run, then the failed customers on err.
    EAutostartResult Run() override;

    void SetAnzKunden(int) override {}
    void BeginKunde(int i, const wxString& text) override;
    void InitProgress(int, const wxString&) override {}
    void SetStatusTxt(const wxString& text) override;
    void SetProgress(int value, const wxString& text) override;

private:
    void Redraw();
    void Print(const wxString& text, FILE* stream = nullptr);
    void PrintFailed();

    FILE* m_pOut;
    FILE* m_pErr;
    wxString m_Kunde;
    wxString m_Status;
    wxString m_Progress;
};
