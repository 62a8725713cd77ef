// The main window's autostart settings command under Xvfb: OK takes the dialog's settings into
// the program settings, which reach Torvel.xml with the next store; Cancel takes nothing.

#include "MainFrameFixture.h"

#include "app/ConfigTorvel.h"
#include "logfile/KundeDirs.h"
#include "readout/autostart/AutostartCfgDlg.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameRules.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>

namespace {

// Adds to the main-window fixture a way to flip a checkbox as the user would.
class MainFrameAutostartTest : public MainFrameFixture
{
protected:
    static void Toggle(wxDialog& dlg, int id)
    {
        auto* chk = FindCtrl<wxCheckBox>(&dlg, id);
        // SetValue alone sends no wxEVT_CHECKBOX, so the event is built and processed by hand,
        // with the new state in its int. The dialog's handlers then see the change as they would
        // see a mouse click.
        chk->SetValue(!chk->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(chk);
        event.SetInt(chk->GetValue() ? 1 : 0);
        chk->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(MainFrameAutostartTest, SettingsReachTorvelXml)
{
    // The folder of customer Bauer is made before the frame opens, and the settings already name
    // Bauer, so only the own data still need checking in the dialog.
    ASSERT_TRUE(MakeDirs(GetKundenDir(m_Dirs.Data()) + "/Bauer"));
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    m_Data.m_CfgTorvel.AutostartCfgData.Kunden.Add("Bauer");

    TModalScript script([](wxDialog* dlg) {
        DriveModal(*dlg, [dlg] {
            Toggle(*dlg, CAutostartCfgDlg::ID_CHK_LOGGER_AUSLESEN);
            Toggle(*dlg, CAutostartCfgDlg::ID_CHK_EXPORT_CSV);
            FindCtrl<wxChoice>(dlg, CAutostartCfgDlg::ID_CSV_TYPE)->SetSelection(1);
            Toggle(*dlg, CAutostartCfgDlg::ID_CHK_BG_PROCESS);
            FindCtrl<wxCheckListBox>(dlg, CAutostartCfgDlg::ID_KUNDEN)->Check(0); // the own data
            Click(*dlg, wxID_OK);
        });
        return wxID_NONE;
    });
    Command(ID_AUTOSTART);
    EXPECT_EQ(script.Shown(), 1);

    TAutostartCfgData expected;
    expected.bLoggerAuslesen = true;
    // Checking the own data puts their empty name before Bauer, who was already listed.
    expected.Kunden.Add("");
    expected.Kunden.Add("Bauer");
    expected.bExportCsv = true;
    // Type 1 matches selection 1 of the CSV type choice made in the dialog.
    expected.SetExportCsvType(1);
    expected.bBgProcess = true;
    EXPECT_EQ(m_Data.m_CfgTorvel.AutostartCfgData, expected);

    // Storing and loading Torvel.xml again shows that the settings survive the round trip; no
    // message box may appear on the way.
    ASSERT_TRUE(m_pFrame->StoreCfgTorvel());
    TCfgTorvel stored;
    ASSERT_EQ(stored.Load(CfgFile("Torvel.xml")), 0);
    EXPECT_EQ(stored.AutostartCfgData, expected);
    EXPECT_TRUE(recorder.Sites().empty());
}

TEST_F(MainFrameAutostartTest, CancelKeepsTheSettings)
{
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    const TAutostartCfgData before = m_Data.m_CfgTorvel.AutostartCfgData;
    TModalScript script([](wxDialog* dlg) {
        DriveModal(*dlg, [dlg] {
            // Two boxes are changed before Cancel, so an unchanged result shows that Cancel takes
            // nothing over.
            Toggle(*dlg, CAutostartCfgDlg::ID_CHK_LOGGER_AUSLESEN);
            Toggle(*dlg, CAutostartCfgDlg::ID_CHK_PC_SHUTDOWN);
            Click(*dlg, wxID_CANCEL);
        });
        return wxID_NONE;
    });
    Command(ID_AUTOSTART);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(m_Data.m_CfgTorvel.AutostartCfgData, before);
}

} // namespace
