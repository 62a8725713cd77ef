// The autostart settings dialog under Xvfb: filling from the settings, the own data and the
// customer folders, the enabling rules, the selection buttons, and what OK and Cancel give.
#include "readout/autostart/AutostartCfgDlg.h"

#include "logfile/KundeDirs.h"
#include "support/GuiTestUtil.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <vector>

namespace {

using Dlg = CAutostartCfgDlg;

class AutostartCfgDlgTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        // Two customer folders, one in lower case, to test the case-blind match against 'MEIER' in
        // the settings.
        for (const char* name : {"meier", "Bauer"})
            ASSERT_TRUE(MakeDirs(GetKundenDir(m_Dirs.Data()) + "/" + name));
    }
    // Sets the check box as the user would: value, then its event.
    static void Toggle(wxDialog& dlg, int id, bool bValue)
    {
        auto* chk = FindCtrl<wxCheckBox>(&dlg, id);
        chk->SetValue(bValue);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(chk);
        event.SetInt(bValue ? 1 : 0);
        // Sent through the box's own handler so the dialog reacts as it would to a real click;
        // SetValue alone sends no event.
        chk->GetEventHandler()->ProcessEvent(event);
    }
    static std::vector<wxString> Items(wxCheckListBox* list)
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetString(i));
        return items;
    }
    // Indices of the checked rows, in list order.
    static std::vector<unsigned> Checked(wxCheckListBox* list)
    {
        std::vector<unsigned> checked;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (list->IsChecked(i))
                checked.push_back(i);
        return checked;
    }
    // Reading on, the own data checked, one customer spelled in another case, and one customer
    // whose folder does not exist.
    static TAutostartCfgData Data()
    {
        TAutostartCfgData d;
        d.bLoggerAuslesen = true;
        d.bAlleAnderen = true;
        // The empty name stands for the own data, which the list shows as ' eigene Daten' in row
        // 0.
        d.Kunden.Add("");
        d.Kunden.Add("MEIER");
        d.Kunden.Add("Weg"); // its folder is gone
        d.bExportCsv = true;
        d.SetExportCsvType(1);
        d.bPcShutdown = true;
        d.bIgnoreStd = false;
        d.bBgProcess = true;
        return d;
    }
};

TEST_F(AutostartCfgDlgTest, FilledFromTheSettingsAndTakenOverOnOk)
{
    Dlg dlg(nullptr, m_Dirs.Data(), Data());
    EXPECT_EQ(dlg.GetTitle(), "Autostart konfigurieren");
    EXPECT_TRUE(dlg.GetWindowStyleFlag() & wxRESIZE_BORDER);
    auto* list = FindCtrl<wxCheckListBox>(&dlg, Dlg::ID_KUNDEN);
    ASSERT_NE(list, nullptr);
    // The own data first; customers found by name without regard to case.
    EXPECT_EQ(Items(list), (std::vector<wxString>{" eigene Daten", "Bauer", "meier"}));
    // Rows 0 and 2 are the own data and 'meier', matched from 'MEIER'; 'Weg' gets no row at all.
    EXPECT_EQ(Checked(list), (std::vector<unsigned>{0, 2}));
    EXPECT_TRUE(FindCtrl<wxCheckBox>(&dlg, Dlg::ID_CHK_LOGGER_AUSLESEN)->GetValue());
    EXPECT_EQ(FindCtrl<wxChoice>(&dlg, Dlg::ID_CSV_TYPE)->GetSelection(), 1);
    EXPECT_EQ(FindCtrl<wxChoice>(&dlg, Dlg::ID_CSV_TYPE)->GetString(0), "CSV (Semikolon-getrennt)");
    EXPECT_TRUE(FindCtrl<wxCheckBox>(&dlg, Dlg::ID_CHK_PC_SHUTDOWN)->GetValue());
    EXPECT_FALSE(FindCtrl<wxCheckBox>(&dlg, Dlg::ID_CHK_IGNORE_STD)->GetValue());
    EXPECT_TRUE(FindCtrl<wxCheckBox>(&dlg, Dlg::ID_CHK_BG_PROCESS)->GetValue());

    ASSERT_EQ(RunModal(dlg,
                       [&] {
                           EXPECT_TRUE(WaitRepainted(&dlg));
                           // Waits until the dialog is painted before saving its picture, then
                           // closes it with OK from inside the modal loop.
                           SaveWindowArtifact(&dlg, "AutostartCfgDlg");
                           Click(dlg, wxID_OK);
                       }),
              wxID_OK);
    TAutostartCfgData expected = Data();
    // The vanished customer is dropped; the name is taken as the folder spells it.
    expected.Kunden.Clear();
    expected.Kunden.Add("");
    expected.Kunden.Add("meier");
    EXPECT_EQ(dlg.m_Data, expected);
}

TEST_F(AutostartCfgDlgTest, EnablingFollowsTheTwoCheckBoxes)
{
    TAutostartCfgData d = Data();
    d.bExportCsv = false;
    Dlg dlg(nullptr, m_Dirs.Data(), d);
    const std::vector<int> aIds = {Dlg::ID_KUNDEN, Dlg::ID_AUSWAHL_AUFHEBEN, Dlg::ID_ALLE_AUSWAEHLEN,
                                   Dlg::ID_CHK_EXPORT_CSV, Dlg::ID_CHK_PC_SHUTDOWN, Dlg::ID_CHK_IGNORE_STD,
                                   Dlg::ID_CHK_BG_PROCESS};
    auto* type = FindCtrl<wxChoice>(&dlg, Dlg::ID_CSV_TYPE);
    // The label is found as the sibling just before the choice control.
    auto* label = dynamic_cast<wxStaticText*>(type->GetPrevSibling());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Dateityp:");

    // Export off: only the file type is disabled.
    for (int id : aIds)
        EXPECT_TRUE(dlg.FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(type->IsEnabled());
    EXPECT_FALSE(label->IsEnabled());
    // Toggle sends the event, so the dialog's enabling handler runs as it would on a real click.
    Toggle(dlg, Dlg::ID_CHK_EXPORT_CSV, true);
    EXPECT_TRUE(type->IsEnabled());
    EXPECT_TRUE(label->IsEnabled());

    // Reading off: everything but OK and Cancel is disabled.
    Toggle(dlg, Dlg::ID_CHK_LOGGER_AUSLESEN, false);
    for (int id : aIds)
        EXPECT_FALSE(dlg.FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(type->IsEnabled());
    EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
    EXPECT_TRUE(dlg.FindWindow(wxID_CANCEL)->IsEnabled());

    // The disabled controls' values are taken all the same.
    ASSERT_EQ(RunModal(dlg, [&] { Click(dlg, wxID_OK); }), wxID_OK);
    EXPECT_FALSE(dlg.m_Data.bLoggerAuslesen);
    EXPECT_TRUE(dlg.m_Data.bExportCsv);
    EXPECT_EQ(dlg.m_Data.ExportCsvType, 1);
    EXPECT_TRUE(dlg.m_Data.bAlleAnderen);
    // Two names: the own data and 'meier'.
    EXPECT_EQ(dlg.m_Data.Kunden.size(), 2u);
}

TEST_F(AutostartCfgDlgTest, SelectionButtonsAndDoubleClick)
{
    TAutostartCfgData d = Data();
    d.bAlleAnderen = false;
    Dlg dlg(nullptr, m_Dirs.Data(), d);
    auto* list = FindCtrl<wxCheckListBox>(&dlg, Dlg::ID_KUNDEN);
    ASSERT_NE(list, nullptr);
    Click(dlg, Dlg::ID_ALLE_AUSWAEHLEN);
    EXPECT_EQ(Checked(list), (std::vector<unsigned>{0, 1, 2}));
    Click(dlg, Dlg::ID_AUSWAHL_AUFHEBEN);
    EXPECT_TRUE(Checked(list).empty());

    // Each double click on row 1 flips its check, first on, then off, then on again.
    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, Dlg::ID_KUNDEN);
    dclick.SetEventObject(list);
    dclick.SetInt(1);
    list->GetEventHandler()->ProcessEvent(dclick);
    EXPECT_EQ(Checked(list), (std::vector<unsigned>{1}));
    list->GetEventHandler()->ProcessEvent(dclick);
    EXPECT_TRUE(Checked(list).empty());
    // The third double click checks row 1 again, so OK returns only that customer.
    list->GetEventHandler()->ProcessEvent(dclick);

    ASSERT_EQ(RunModal(dlg, [&] { Click(dlg, wxID_OK); }), wxID_OK);
    EXPECT_FALSE(dlg.m_Data.bAlleAnderen);
    ASSERT_EQ(dlg.m_Data.Kunden.size(), 1u);
    // Row 1 is 'Bauer', in the list order shown in the first test.
    EXPECT_EQ(dlg.m_Data.Kunden[0], "Bauer");
}

TEST_F(AutostartCfgDlgTest, CancelTakesNothing)
{
    Dlg dlg(nullptr, m_Dirs.Data(), Data());
    ASSERT_EQ(RunModal(dlg,
                       [&] {
                           Click(dlg, Dlg::ID_AUSWAHL_AUFHEBEN);
                           Toggle(dlg, Dlg::ID_CHK_LOGGER_AUSLESEN, false);
                           Click(dlg, wxID_CANCEL);
                       }),
              wxID_CANCEL);
    // m_Data is left as it was passed in, even after the list was cleared and reading was switched
    // off.
    EXPECT_EQ(dlg.m_Data, Data());
}

TEST_F(AutostartCfgDlgTest, NoCustomerFoldersLeavesTheOwnData)
{
    // A data folder that does not exist gives no customer rows.
    Dlg dlg(nullptr, m_Dirs.Data() + "/leer", TAutostartCfgData());
    auto* list = FindCtrl<wxCheckListBox>(&dlg, Dlg::ID_KUNDEN);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Items(list), std::vector<wxString>{" eigene Daten"});
    EXPECT_TRUE(Checked(list).empty());
    // With default settings and no customer folders, the list is expected to be disabled.
    EXPECT_FALSE(dlg.FindWindow(Dlg::ID_KUNDEN)->IsEnabled());
}

} // namespace
