// The autostart's status dialog: it runs by itself shortly after it is shown, shows the
// customers' progress, and ends 500 ms after the protocol was written.

#include "readout/autostart/AutostartWithinDialog.h"

#include "app/ConfigTorvel.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

namespace {

class AutostartDlgTest : public CTempDirTest
{
protected:
    void SetUp() override { m_Cfg.Basisordner = m_Dirs.Data(); }
    wxString Protocol() const { return m_Dirs.Data() + "/Autostarts.txt"; }
    TCfgTorvel m_Cfg;
};

TEST_F(AutostartDlgTest, RunsByItselfAndEndsAfterTheProtocol)
{
    const wxArrayString alt = wxSplit("Fehlt,Weg", ',', 0);
    TMsgRecorder msgs;
    CAutostartWithinDialog dlg(&m_Cfg, &alt);
    EXPECT_EQ(dlg.GetTitle(), "Torvel - Autostart");
    EXPECT_FALSE(dlg.HasFlag(wxCLOSE_BOX));

    // Shown as the program shows it: the dialog must end by itself. A guard ends it should it
    // hang, so the test stays bounded. (A driver that pumped events from inside the modal loop
    // would nest in the run's own yields and wait on itself.)
    wxTimer guard;
    bool bGuardFired = false;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        bGuardFired = true;
        if (dlg.IsModal())
            dlg.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(15000);
    wxStopWatch clock;
    const int rc = dlg.ShowModal();
    const long took = clock.Time();
    guard.Stop();
    EXPECT_FALSE(bGuardFired);
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_EQ(dlg.GetResult(), AutostartKundenFailed);
    EXPECT_TRUE(wxFileExists(Protocol()));
    EXPECT_GE(took, 500); // 20 ms to the run, 500 ms after it

    // The last customer's headline stays; the customers' gauge is full.
    EXPECT_EQ(dlg.GetKundeLabel(), "Kunde (2 von 2): Weg");
    EXPECT_EQ(dlg.GetGaugeKunden()->GetRange(), 2);
    EXPECT_EQ(dlg.GetGaugeKunden()->GetValue(), 2);
    EXPECT_EQ(dlg.GetStatusLabel(), "Initialisieren...");
}

TEST_F(AutostartDlgTest, ProgressTextKeepsItsWidth)
{
    TMsgRecorder msgs;
    CAutostartWithinDialog dlg(&m_Cfg, nullptr);
    dlg.SetAnzKunden(1);
    dlg.BeginKunde(1, "Kunde (1 von 1): Meier");
    dlg.SetStatusTxt("Daten einlesen...");
    dlg.InitProgress(1000, "1000 von 1000 Zeitpunkten gelesen");
    const wxSize size = dlg.GetSize();
    dlg.SetProgress(5, "5 von 1000 Zeitpunkten gelesen");
    EXPECT_EQ(dlg.GetProgressLabel(), "5 von 1000 Zeitpunkten gelesen");
    EXPECT_EQ(dlg.GetGaugeProgress()->GetRange(), 1000);
    EXPECT_EQ(dlg.GetGaugeProgress()->GetValue(), 5);
    dlg.SetProgress(1000, "1000 von 1000 Zeitpunkten gelesen");
    EXPECT_EQ(dlg.GetSize(), size);
    EXPECT_EQ(dlg.GetGaugeKunden()->GetValue(), 1);
    SaveWindowArtifact(&dlg, "autostart_dialog");
    // A new customer starts its status afresh.
    dlg.BeginKunde(1, "Kunde (1 von 1): Meier");
    EXPECT_EQ(dlg.GetProgressLabel(), "");
    EXPECT_EQ(dlg.GetGaugeProgress()->GetValue(), 0);
}

} // namespace
