#pragma once
// The program's command line: the option table, the rules that turn the parsed options into a
// run mode, and the splitting of the customer list.
//
// Run modes: 0 window, 1 standard autostart ("auto-qk", skipped when the autostart settings say
// so), 2 autostart ("auto", optionally with "console" and "customers").

#include <wx/arrstr.h>
#include <wx/string.h>

class wxCmdLineParser;

// What the command line asks for. Filled by ApplyCmdLineRules; the defaults are a plain start.
struct TCmdLineOptions
{
    int RunMode = 0;
    bool bConsole = false;
    wxArrayString AltKunden; // unsorted; an empty name stands for the own data
    bool bOpenKunde = false;
    wxString OpenKunde;
};

enum class ECmdLineCheck {
    Ok,
    Incomplete, // "console" or "customers" without "auto"
    Invalid,    // any other combination the rules do not allow
};

// Adds the five options of the program (and nothing else: no help, no verbose switch).
void FillCmdLineDesc(wxCmdLineParser& parser);

// Applies the combination rules to a successfully parsed command line and fills options.
// On Incomplete or Invalid one line naming the fault goes to the toolkit's message output
// (stderr), when there is one. The run mode may already be set when the check fails.
ECmdLineCheck ApplyCmdLineRules(const wxCmdLineParser& parser, TCmdLineOptions& options);

// Splits the value of "customers" at commas. A backslash takes the next character literally
// (a trailing lone backslash is dropped). Items are kept as they are, empty ones included; a
// trailing comma adds one empty item, and an empty text gives one empty item.
wxArrayString SplitCustomerList(const wxString& text);
