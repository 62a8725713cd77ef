/*
 * Holds the command-line table and checks which combinations of options a parsed line may contain.
 * ApplyCmdLineRules counts every recognised argument and compares that with the number the chosen
 * mode allows, so any extra option makes the line invalid. SplitCustomerList turns the customers
 * value into names. FillCmdLineDesc must be applied and the parser run before ApplyCmdLineRules.
 */
#include "app/CmdLine.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

namespace {

const wxCmdLineEntryDesc g_CmdLineDesc[] = {
    {wxCMD_LINE_SWITCH, nullptr, "console", "Run the application in the console.", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "auto-qk", "", wxCMD_LINE_VAL_NONE, wxCMD_LINE_HIDDEN},
    {wxCMD_LINE_SWITCH, "a", "auto", "Executes autostart.", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, "c", "customers",
     "Alternative list of customers to be used instead of the configured one.", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, nullptr, "open", "Opens the specified customer.", wxCMD_LINE_VAL_STRING, 0},
    wxCMD_LINE_DESC_END,
};

void WriteErrorLine(const char* text)
{
    if (wxMessageOutput* out = wxMessageOutput::Get())
        out->Output(text);
}

// Every recognised argument, each repetition counted.
int CountArguments(const wxCmdLineParser& parser)
{
    int n = 0;
    const wxCmdLineArgs args = parser.GetArguments();
    // Walks the arguments one by one, so each repetition of a switch or option adds one.
    for (auto it = args.begin(); it != args.end(); ++it)
        ++n;
    return n;
}

} // namespace

void FillCmdLineDesc(wxCmdLineParser& parser)
{
    parser.SetDesc(g_CmdLineDesc);
}

ECmdLineCheck ApplyCmdLineRules(const wxCmdLineParser& parser, TCmdLineOptions& options)
{
    const int n = CountArguments(parser);
    // An empty command line is a plain window start and leaves options at their defaults.
    if (n == 0)
        return ECmdLineCheck::Ok;

    ECmdLineCheck check = ECmdLineCheck::Invalid;
    // auto-qk is checked first and must stand alone: with any other argument n exceeds 1 and the
    // line is invalid.
    if (parser.Found("auto-qk")) {
        options.RunMode = 1;
        if (n == 1)
            check = ECmdLineCheck::Ok;
    } else if (parser.Found("auto")) {
        options.RunMode = 2;
        // k counts the arguments auto allows: auto itself, console and customers. E.g. "-a
        // --console -c x" gives k 3 and n 3, which is Ok; adding "--open y" makes n 4, and the
        // line is invalid.
        int k = 1;
        if (parser.Found("console"))
            ++k;
        wxString customers;
        if (parser.Found("customers", &customers)) {
            ++k;
            options.AltKunden = SplitCustomerList(customers);
        }
        if (k >= n)
            check = ECmdLineCheck::Ok;
    } else if (!parser.Found("open")) {
        WriteErrorLine("Incomplete combination of options.");
        return ECmdLineCheck::Incomplete;
    } else {
        options.bOpenKunde = true;
        // Found stores the option's value in OpenKunde; open must be the only argument.
        parser.Found("open", &options.OpenKunde);
        if (n == 1)
            check = ECmdLineCheck::Ok;
    }

    if (check == ECmdLineCheck::Invalid)
        WriteErrorLine("Invalid combination of options.");
    return check;
}

wxArrayString SplitCustomerList(const wxString& text)
{
    wxArrayString result;
    wxString item;
    bool bEscape = false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        // A backslash escapes the next character, commas and backslashes included: "a\,b,c" gives
        // "a,b" and "c". A lone trailing backslash leaves bEscape set and adds nothing.
        if (bEscape) {
            item += c;
            bEscape = false;
        } else if (c == '\\') {
            bEscape = true;
        } else if (c == ',') {
            result.Add(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The item after the last comma; after a trailing comma that is the one empty item.
    result.Add(item);
    return result;
}
