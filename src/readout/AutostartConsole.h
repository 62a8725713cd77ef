#pragma once
// The console runner: three lines on standard output (customer, status, progress), redrawn in
// place with terminal cursor codes, for an autostart started with "console".
//
// InitConsole reserves five lines (five line feeds, cursor up five) and leaves the cursor on
// the first. Every redraw saves the cursor (ESC 7), prints the customer line, ESC [K, a line
// feed and the status line (and, when there is one, ESC [K, a line feed and the progress
// line), then clears to the end of the screen (ESC [J), restores the cursor (ESC 8) and
// flushes. After the run the lines are blank and the cursor stands where InitConsole left it.
// Texts go out in the encoding of the C library's locale and are never used as a format.

#include "readout/Autostart.h"

#include <cstdio>

class CAutostartInConsole : public CAutostart
{
public:
    // out: where the lines go; standard output unless a test gives its own stream.
    CAutostartInConsole(const TCfgTorvel* pCfg, const wxArrayString* pAltKunden, FILE* out = stdout);

    void InitConsole();
    // InitConsole, then the run.
    EAutostartResult Run() override;

    void SetAnzKunden(int) override {}
    void BeginKunde(int i, const wxString& text) override;
    void InitProgress(int, const wxString&) override {}
    void SetStatusTxt(const wxString& text) override;
    void SetProgress(int value, const wxString& text) override;

private:
    void Redraw();
    void Print(const wxString& text);

    FILE* m_pOut;
    wxString m_Kunde;
    wxString m_Status;
    wxString m_Progress;
};
