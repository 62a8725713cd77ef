/*
 * Draws the console runner's three progress lines in place using terminal escape codes, and writes
 * the failed customers to the error stream after the run. Run reserves the lines first. The base
 * run then calls BeginKunde, SetStatusTxt and SetProgress, each of which stores its text and
 * redraws only when the text changed. PrintFailed reads GetFailed only once the base run has
 * filled it.
 */
#include "readout/autostart/AutostartConsole.h"

#include <wx/intl.h>

namespace {

// The codes are built once, on the first call; which indexes them in the order of the enum below,
// so the two must stay aligned.
const wxString& Esc(int which)
{
    static const wxString codes[] = {
        wxString(wxUniChar(0x1B)) + "7",  // save the cursor
        wxString(wxUniChar(0x1B)) + "[K", // clear to the end of the line
        wxString(wxUniChar(0x1B)) + "[J", // clear to the end of the screen
        wxString(wxUniChar(0x1B)) + "8",  // restore the cursor
    };
    return codes[which];
}

enum { kSave, kClearLine, kClearScreen, kRestore };

} // namespace

CAutostartInConsole::CAutostartInConsole(const TCfgTorvel* pCfg, const wxArrayString* pAltKunden, FILE* out,
                                         FILE* err)
    : CAutostart(nullptr, pCfg, pAltKunden), m_pOut(out), m_pErr(err)
{
}

void CAutostartInConsole::Print(const wxString& text, FILE* stream)
{
    // mb_str converts using the locale. If the conversion yields no buffer, the text is dropped
    // rather than printed. A null stream means standard output.
    const wxCharBuffer bytes = text.mb_str();
    if (bytes.data())
        std::fputs(bytes.data(), stream ? stream : m_pOut);
}

void CAutostartInConsole::PrintFailed()
{
    for (const TAsFailed& failed : GetFailed()) {
        // Customers listed only with notes, and no failure, stay off standard error.
        if (!failed.m_bFehler)
            continue;
        wxString line = failed.m_Kunde;
        line.Trim(false); // the own data's name begins with a blank
        line += ":";
        for (const wxString& text : failed.m_Texte) {
            // Each text's lines are joined with blanks and empty lines are skipped; for example
            // "A\n\nB" adds " A B".
            for (const wxString& piece : wxSplit(text, '\n', 0)) {
                if (!piece.empty())
                    line += " " + piece;
            }
        }
        Print(line + "\n", m_pErr);
    }
    std::fflush(m_pErr);
}

void CAutostartInConsole::InitConsole()
{
    Print("\n\n\n\n\n");
    // ESC [5A moves the cursor up the five lines just fed, back to the first.
    Print(wxString::Format(wxString(wxUniChar(0x1B)) + "[%dA", 5));
    std::fflush(m_pOut);
}

EAutostartResult CAutostartInConsole::Run()
{
    InitConsole();
    const EAutostartResult result = CAutostart::Run();
    PrintFailed();
    return result;
}

void CAutostartInConsole::BeginKunde(int, const wxString& text)
{
    m_Kunde = text;
    // After the last customer the text is empty, and Redraw then prints only the clear-to-end
    // code, blanking the lines.
    m_Status = text.empty() ? wxString() : wxString(_("Initialisieren..."));
    m_Progress.clear();
    Redraw();
}

void CAutostartInConsole::SetStatusTxt(const wxString& text)
{
    // Skipping unchanged texts keeps frequent progress callbacks from flooding the terminal.
    if (text == m_Status)
        return;
    m_Status = text;
    Redraw();
}

void CAutostartInConsole::SetProgress(int, const wxString& text)
{
    if (text == m_Progress)
        return;
    m_Progress = text;
    Redraw();
}

void CAutostartInConsole::Redraw()
{
    Print(Esc(kSave));
    if (!m_Kunde.empty()) {
        // ESC [K before each line feed wipes the remainder of a longer earlier text; the last line
        // is wiped by the following ESC [J.
        wxString lines = m_Kunde + Esc(kClearLine) + "\n" + m_Status;
        if (!m_Progress.empty())
            lines += Esc(kClearLine) + "\n" + m_Progress;
        Print(lines);
    }
    Print(Esc(kClearScreen));
    Print(Esc(kRestore));
    std::fflush(m_pOut);
}
