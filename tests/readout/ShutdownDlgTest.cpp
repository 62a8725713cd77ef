/*
 * Tests the shutdown countdown dialog with the system power-off replaced by FakePowerOff, which
 * only counts its calls in g_PowerOffs. Each test builds a dialog with a number of seconds. It
 * then drives the dialog either by calling CountDown directly or by running it modally through the
 * GUI helpers. The checks cover the text shown on each tick, exactly one power-off at zero, the
 * return code, and no power-off after cancelling or closing.
 */
#include "readout/ShutdownDlg.h"

#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>

namespace {

// SetUp resets this counter, so each test counts only its own power-off calls.
int g_PowerOffs = 0;
void FakePowerOff()
{
    ++g_PowerOffs;
}

// Every test replaces the power-off: a test must never reach the system's.
class ShutdownDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_PowerOffs = 0;
        CShutdownDlg::SetPowerOff(&FakePowerOff);
    }
    // Installs the fake again after each test, so no test can leave a different power-off function
    // for the next one.
    void TearDown() override { CShutdownDlg::SetPowerOff(&FakePowerOff); }
};

TEST_F(ShutdownDlgTest, TitleTextAndButton)
{
    CShutdownDlg dlg(nullptr, 30);
    EXPECT_EQ(dlg.GetTitle(), "Computer herunterfahren - Torvel");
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
    // The third tick from 3 reaches 0, which calls the power-off once and ends the dialog with
    // wxID_OK.
    dlg.CountDown();
    EXPECT_EQ(dlg.GetRemaining(), 0);
    EXPECT_EQ(g_PowerOffs, 1);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    dlg.CountDown(); // a late tick does not ask twice
    EXPECT_EQ(g_PowerOffs, 1);
}

TEST_F(ShutdownDlgTest, ModalCountdownEndsWithPowerOff)
{
    CShutdownDlg dlg(nullptr, 1);
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(g_PowerOffs, 1);
}

TEST_F(ShutdownDlgTest, CancelEndsWithoutPowerOff)
{
    CShutdownDlg dlg(nullptr, 30);
    EXPECT_EQ(RunModal(dlg, [&dlg] { Click(dlg, wxID_CANCEL); }), wxID_CANCEL);
    EXPECT_EQ(g_PowerOffs, 0);
    // A tick that arrives after the cancel must still not power off.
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
