#include "readout/autostart/ShutdownDlg.h"

#include "support/GuiTestUtil.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/translation.h>

#include <cstdlib>

namespace {

int g_PowerOffs = 0;
// The gauge the fake power-off looks at, and what it showed at the request.
wxGauge* g_pGauge = nullptr;
int g_GaugeAtPowerOff = -1;
bool FakePowerOff(wxString*)
{
    ++g_PowerOffs;
    if (g_pGauge)
        g_GaugeAtPowerOff = g_pGauge->GetValue();
    return true;
}

wxGauge* FindGauge(wxWindow* dlg)
{
    for (wxWindow* child : dlg->GetChildren())
        if (auto* gauge = dynamic_cast<wxGauge*>(child))
            return gauge;
    return nullptr;
}

// Every test replaces the power-off: a test must never reach the system's.
class ShutdownDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_PowerOffs = 0;
        g_pGauge = nullptr;
        g_GaugeAtPowerOff = -1;
        CShutdownDlg::SetPowerOff(&FakePowerOff);
    }
    void TearDown() override
    {
        g_pGauge = nullptr;
        CShutdownDlg::SetPowerOff(&FakePowerOff);
    }
};

TEST_F(ShutdownDlgTest, TitleTextAndButton)
{
    CShutdownDlg dlg(nullptr, 30);
    // Named like the autostart's own windows, program first.
    EXPECT_EQ(dlg.GetTitle(), "Torvel - Computer herunterfahren");
    // The only warning before the power-off must not vanish behind another window.
    EXPECT_TRUE(dlg.HasFlag(wxSTAY_ON_TOP));
    for (const long flag : {wxCAPTION, wxSYSTEM_MENU, wxCLOSE_BOX})
        EXPECT_TRUE(dlg.HasFlag(flag)) << flag;
    EXPECT_EQ(dlg.GetText(), "Der Computer wird in 30 Sekunden automatisch heruntergefahren.");
    auto* button = dynamic_cast<wxButton*>(dlg.FindWindow(wxID_CANCEL));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "&Abbrechen");
}

TEST_F(ShutdownDlgTest, CountsDownWithSingularAtOneAndPowersOffAtZero)
{
    CShutdownDlg dlg(nullptr, 3);
    const char* const texts[] = {
        "Der Computer wird in 2 Sekunden automatisch heruntergefahren.",
        "Der Computer wird in 1 Sekunde automatisch heruntergefahren.",
    };
    for (const char* text : texts) {
        dlg.CountDown();
        EXPECT_EQ(dlg.GetText(), text);
        EXPECT_EQ(g_PowerOffs, 0);
    }
    dlg.CountDown();
    EXPECT_EQ(dlg.GetRemaining(), 0);
    EXPECT_EQ(dlg.GetText(), "Der Computer wird in 0 Sekunden automatisch heruntergefahren.");
    EXPECT_EQ(g_PowerOffs, 1);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    dlg.CountDown(); // a late tick does not ask twice
    EXPECT_EQ(g_PowerOffs, 1);
}

// The gauge fills with the seconds gone by: empty when the countdown starts, full at the moment
// the power-off is requested.
TEST_F(ShutdownDlgTest, GaugeFillsWithTheElapsedSeconds)
{
    CShutdownDlg dlg(nullptr, 4);
    g_pGauge = FindGauge(&dlg);
    ASSERT_NE(g_pGauge, nullptr);
    EXPECT_EQ(g_pGauge->GetRange(), 4);
    EXPECT_EQ(g_pGauge->GetValue(), 0);
    dlg.Show();
    EXPECT_TRUE(WaitRepainted(&dlg));
    SaveWindowArtifact(&dlg, "ShutdownDlg_start");
    for (int elapsed = 1; elapsed <= 3; ++elapsed) {
        dlg.CountDown();
        EXPECT_EQ(g_pGauge->GetValue(), elapsed);
    }
    EXPECT_TRUE(WaitRepainted(&dlg));
    SaveWindowArtifact(&dlg, "ShutdownDlg_1s_left");
    dlg.CountDown();
    ASSERT_EQ(g_PowerOffs, 1);
    EXPECT_EQ(g_GaugeAtPowerOff, 4);
    dlg.Hide();
}

// A catalog of a language with three plural forms, compiled by msgfmt as the program's own
// are: the dialog shows the form the catalog's rule picks, not a German singular/plural choice.
TEST_F(ShutdownDlgTest, CatalogPluralRuleChoosesTheForm)
{
    TTempDirs dirs;
    const wxString dir = dirs.Path("pl/LC_MESSAGES");
    ASSERT_TRUE(MakeDirs(dir));
    ASSERT_TRUE(WriteFileBytes(
        dir + "/shutdown-test.po",
        "msgid \"\"\nmsgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) "
        "? 1 : 2);\\n\"\n\n"
        "msgid \"Der Computer wird in %d Sekunde automatisch heruntergefahren.\"\n"
        "msgid_plural \"Der Computer wird in %d Sekunden automatisch heruntergefahren.\"\n"
        "msgstr[0] \"one %d\"\nmsgstr[1] \"few %d\"\nmsgstr[2] \"many %d\"\n"));
    const wxString command =
        wxString::Format("'%s' -o '%s/shutdown-test.mo' '%s/shutdown-test.po'", TORVEL_MSGFMT, dir, dir);
    ASSERT_EQ(std::system(command.utf8_str()), 0) << command;

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(dirs.Root());
    auto* translations = new wxTranslations;
    translations->SetLanguage("pl");
    wxTranslations::Set(translations); // takes ownership
    ASSERT_TRUE(translations->AddCatalog("shutdown-test", wxLANGUAGE_GERMAN));

    const struct
    {
        int seconds;
        const char* text;
    } cases[] = {{1, "one 1"},    {2, "few 2"},   {4, "few 4"}, {5, "many 5"},
                 {12, "many 12"}, {22, "few 22"}, {0, "many 0"}};
    for (const auto& c : cases) {
        CShutdownDlg dlg(nullptr, c.seconds);
        EXPECT_EQ(dlg.GetText(), c.text) << c.seconds;
    }
    wxTranslations::Set(nullptr);
}

TEST_F(ShutdownDlgTest, ModalCountdownEndsWithPowerOff)
{
    CShutdownDlg dlg(nullptr, 1);
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(g_PowerOffs, 1);
}

// A refusal of the system is kept for the start-up to report.
TEST_F(ShutdownDlgTest, RefusedPowerOffIsKept)
{
    CShutdownDlg::SetPowerOff([](wxString* pErr) {
        ++g_PowerOffs;
        *pErr = "refused";
        return false;
    });
    CShutdownDlg dlg(nullptr, 1);
    EXPECT_EQ(dlg.GetPowerOffError(), "");
    dlg.CountDown();
    EXPECT_EQ(g_PowerOffs, 1);
    EXPECT_EQ(dlg.GetPowerOffError(), "refused");
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
}

TEST_F(ShutdownDlgTest, CancelEndsWithoutPowerOff)
{
    CShutdownDlg dlg(nullptr, 30);
    EXPECT_EQ(RunModal(dlg, [&dlg] { Click(dlg, wxID_CANCEL); }), wxID_CANCEL);
    EXPECT_EQ(g_PowerOffs, 0);
    dlg.CountDown();
    EXPECT_EQ(g_PowerOffs, 0);
}

TEST_F(ShutdownDlgTest, ClosingTheWindowCancels)
{
    CShutdownDlg dlg(nullptr, 30);
    EXPECT_EQ(RunModal(dlg, [&dlg] { dlg.Close(); }), wxID_CANCEL);
    EXPECT_EQ(g_PowerOffs, 0);
}

} // namespace
