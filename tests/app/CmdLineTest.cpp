/*
 * Checks the command-line description and rules on real argument lists. ParseArgs puts a program
 * name in front of the arguments and runs the toolkit parser over the description from
 * FillCmdLineDesc. Only when parsing succeeds does it apply ApplyCmdLineRules. Meanwhile a
 * TCaptureOutput on the stack collects every message line printed. The table test checks run mode,
 * console flag, customer list, open request and the single message line per rejected combination.
 * Further tests cover parse errors, the usage text and the escape handling of SplitCustomerList.
 */
#include "app/CmdLine.h"

#include <gtest/gtest.h>
#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <string>
#include <vector>

namespace {

// Collects what the rules write to the toolkit's message output.
class TCaptureOutput : public wxMessageOutput
{
public:
    // Set returns the output installed before, which is kept so the destructor can put it back;
    // nested captures therefore have to end in reverse order of creation.
    TCaptureOutput() : m_pOld(wxMessageOutput::Set(this)) {}
    ~TCaptureOutput() override { wxMessageOutput::Set(m_pOld); }
    void Output(const wxString& str) override { m_Lines.push_back(str); }
    std::vector<wxString> m_Lines;

private:
    wxMessageOutput* m_pOld;
};

struct TParsed
{
    // -2 is none of the values Parse returns (0 on success, -1 for a help request, positive on
    // error), so an untouched result can't pass for a parse.
    int parse = -2; // wxCmdLineParser::Parse result
    bool bConsole = false;
    ECmdLineCheck check = ECmdLineCheck::Ok;
    TCmdLineOptions options;
    std::vector<wxString> output;
};

TParsed ParseArgs(const std::vector<std::string>& args)
{
    // The parser skips argv[0] as the program name, so the test's arguments start at index 1.
    std::vector<std::string> all{"torvel"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into the strings of all, which must not grow or go away while the parser
    // reads them; both live until the function returns.
    for (std::string& a : all)
        argv.push_back(&a[0]);
    // A closing null entry as in a C main's argv; the count passed below leaves it out.
    argv.push_back(nullptr);

    TParsed result;
    TCaptureOutput capture;
    wxCmdLineParser parser(static_cast<int>(all.size()), argv.data());
    FillCmdLineDesc(parser);
    // false asks for no usage text on failure, so the capture holds only the messages themselves.
    result.parse = parser.Parse(false);
    // The rules run only on a clean parse; after a parse error options and check keep their
    // defaults.
    if (result.parse == 0) {
        result.bConsole = parser.Found("console");
        result.check = ApplyCmdLineRules(parser, result.options);
    }
    // Copied while capture still lives, since its destructor restores the previous output.
    result.output = capture.m_Lines;
    return result;
}

std::vector<wxString> ToVector(const wxArrayString& a)
{
    return std::vector<wxString>(a.begin(), a.end());
}

struct TRuleCase
{
    std::vector<std::string> args;
    ECmdLineCheck check;
    int runMode;
    bool bConsole;
    std::vector<wxString> altKunden;
    bool bOpen;
    const char* openKunde;
};

const char* const kInvalid = "Invalid combination of options.";
const char* const kIncomplete = "Incomplete combination of options.";

TEST(CmdLineTest, RulesDecideRunModeAndCombination)
{
    // Each row gives the arguments, the check, run mode, console flag, customer names, open flag
    // and open name. E.g. --auto gives run mode 2 and --auto-qk run mode 1; a repeated option is
    // Invalid though the last --customers value still stands, and --console or --customers alone
    // are Incomplete.
    const TRuleCase cases[] = {
        {{}, ECmdLineCheck::Ok, 0, false, {}, false, ""},
        {{"--auto"}, ECmdLineCheck::Ok, 2, false, {}, false, ""},
        {{"-a"}, ECmdLineCheck::Ok, 2, false, {}, false, ""},
        {{"--auto", "--console", "--customers", "x"}, ECmdLineCheck::Ok, 2, true, {"x"}, false, ""},
        {{"--console", "-a", "-c", "a\\,b,c"}, ECmdLineCheck::Ok, 2, true, {"a,b", "c"}, false, ""},
        {{"--auto", "--customers="}, ECmdLineCheck::Ok, 2, false, {""}, false, ""},
        {{"--auto", "--auto"}, ECmdLineCheck::Invalid, 2, false, {}, false, ""},
        {{"--auto", "--customers", "a", "--customers", "b"},
         ECmdLineCheck::Invalid,
         2,
         false,
         {"b"},
         false,
         ""},
        {{"--auto", "--open", "K"}, ECmdLineCheck::Invalid, 2, false, {}, false, ""},
        {{"--auto-qk"}, ECmdLineCheck::Ok, 1, false, {}, false, ""},
        {{"--auto-qk", "--console"}, ECmdLineCheck::Invalid, 1, true, {}, false, ""},
        {{"--auto-qk", "--auto"}, ECmdLineCheck::Invalid, 1, false, {}, false, ""},
        {{"--console"}, ECmdLineCheck::Incomplete, 0, true, {}, false, ""},
        {{"--customers", "x"}, ECmdLineCheck::Incomplete, 0, false, {}, false, ""},
        {{"--open", "Kunde1"}, ECmdLineCheck::Ok, 0, false, {}, true, "Kunde1"},
        {{"--open", "Kunde1", "--console"}, ECmdLineCheck::Invalid, 0, true, {}, true, "Kunde1"},
    };
    for (const TRuleCase& c : cases) {
        std::string name;
        for (const std::string& a : c.args)
            name += a + " ";
        // Tags every failure with the argument list so rows can be told apart.
        SCOPED_TRACE(name);
        const TParsed p = ParseArgs(c.args);
        // Every row must parse; the rows differ only in what the rules decide.
        ASSERT_EQ(p.parse, 0);
        EXPECT_EQ(p.check, c.check);
        EXPECT_EQ(p.options.RunMode, c.runMode);
        EXPECT_EQ(p.bConsole, c.bConsole);
        EXPECT_EQ(ToVector(p.options.AltKunden), c.altKunden);
        EXPECT_EQ(p.options.bOpenKunde, c.bOpen);
        EXPECT_EQ(p.options.OpenKunde, c.openKunde);
        // Exactly one line on failure, none on success.
        std::vector<wxString> expected;
        if (c.check == ECmdLineCheck::Invalid)
            expected.push_back(kInvalid);
        else if (c.check == ECmdLineCheck::Incomplete)
            expected.push_back(kIncomplete);
        // Compares the whole capture, so an extra line such as usage text also fails the row.
        EXPECT_EQ(p.output, expected);
    }
}

TEST(CmdLineTest, ParseErrorsBeforeAnyRule)
{
    // Each list must fail in the parser itself with a positive result: a stray positional
    // argument, an unknown switch, --open or --customers without a value, and --help and -v, which
    // are expected to be refused like unknown switches.
    const std::vector<std::vector<std::string>> cases = {
        {"positional"}, {"--unknown"}, {"--open"}, {"--help"}, {"-v"}, {"--customers"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const TParsed p = ParseArgs(args);
        EXPECT_GT(p.parse, 0);
    }
}

TEST(CmdLineTest, UsageListsVisibleOptionsOnly)
{
    wxCmdLineParser parser;
    FillCmdLineDesc(parser);
    // Built without arguments: only the description shapes the usage text.
    const wxString usage = parser.GetUsageString();
    EXPECT_NE(usage.Find("Run the application in the console."), wxNOT_FOUND);
    EXPECT_NE(usage.Find("--customers"), wxNOT_FOUND);
    EXPECT_NE(usage.Find("--open"), wxNOT_FOUND);
    // --auto-qk is expected to stay hidden from the usage, and no --help entry appears at all.
    EXPECT_EQ(usage.Find("auto-qk"), wxNOT_FOUND);
    EXPECT_EQ(usage.Find("--help"), wxNOT_FOUND);
}

TEST(CmdLineTest, SplitCustomerList)
{
    // A backslash takes the next character literally and is itself dropped, so "a\\,b" keeps its
    // comma, "x\\y" gives "xy" and a trailing lone backslash vanishes; commas split, empty fields
    // and spaces are kept, duplicates stay, and empty text gives one empty name.
    const struct
    {
        const char* text;
        std::vector<wxString> names;
    } cases[] = {
        {"a,b", {"a", "b"}},
        {"a\\,b,c", {"a,b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {""}},
        {"a\\", {"a"}},
        {"\\\\", {"\\"}},
        {",", {"", ""}},
        {" a , b ", {" a ", " b "}},
        {"b,a,b", {"b", "a", "b"}},
        {"x\\y", {"xy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToVector(SplitCustomerList(wxString::FromUTF8(c.text))), c.names);
    }
    // Non-ASCII letters pass through unchanged beside an escaped comma.
    EXPECT_EQ(ToVector(SplitCustomerList(wxString::FromUTF8("Müller\\,Söhne,Ärger"))),
              (std::vector<wxString>{wxString::FromUTF8("Müller,Söhne"), wxString::FromUTF8("Ärger")}));
}

} // namespace
