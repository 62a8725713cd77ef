// The logger search under Xvfb: port numbers are mapped onto pseudo-terminals, some with a
// simulated logger behind them, some with a device that does not answer as a logger, and all
// others onto paths that cannot be opened.

#include "comm/LoggerSuchenDlg.h"

#include "comm/ComPort.h"
#include "comm/LoggerDlgFixture.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Collects column col of every row, top to bottom, so whole columns can be compared at once.
std::vector<wxString> Column(wxListCtrl* list, int col)
{
    std::vector<wxString> texts;
    for (int i = 0; i < list->GetItemCount(); ++i)
        texts.push_back(list->GetItemText(i, col));
    return texts;
}

// Each test swaps CComPort's device paths for those in m_Ports. The map keeps every simulated
// logger alive until the fixture is destroyed.
class LoggerSuchenDlgTest : public LoggerDlgFixture
{
protected:
    void SetUp() override
    {
        LoggerDlgFixture::SetUp();
        // Port n opens the pty slave of the logger added for n. Every other number gets a path
        // that does not exist, so only added ports can be opened.
        CComPort::SetDevicePathHook([this](int n) {
            auto it = m_Ports.find(n);
            return it != m_Ports.end() ? wxString(it->second->SlavePath())
                                       : wxString::Format("/nonexistent/torvel-tty%d", n);
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is removed before the fixture goes away.
        CComPort::SetDevicePathHook(nullptr);
        LoggerDlgFixture::TearDown();
    }

    SimSerialLogger& AddPort(int n, ESimLoggerKind kind = ESimLoggerKind::Serial)
    {
        // Reusing n replaces the earlier logger in the map.
        auto& lgr = m_Ports[n];
        lgr = std::make_unique<SimSerialLogger>(kind);
        lgr->Core().SetDataLine("H", {7});
        // EXPECT rather than ASSERT: a failed start is reported, and the reference is still
        // returned.
        EXPECT_TRUE(lgr->Start());
        return *lgr;
    }
    // Waits inside the driven dialog until the search has ended.
    static bool WaitForSearch(CLoggerSuchenDlg& dlg)
    {
        // Cancel stays disabled while the search runs (see InitialisedStateBeforeTheSearch) and is
        // enabled once it has ended.
        return PumpUntil([&dlg] { return dlg.m_pCancelBtn->IsEnabled(); });
    }

    std::map<int, std::unique_ptr<SimSerialLogger>> m_Ports;
};

// Four ports exist. Ports 0 and 3 hold loggers, 5 answers the probe with an unknown type, and 6
// stays silent to probe 0x18. Only 0 and 3 are listed. The gauge range of 4 counts the ports that
// could be opened, not PORT_COUNT.
TEST_F(LoggerSuchenDlgTest, ListsThePortsWithALoggerAndTakesTheChosenOne)
{
    AddPort(0);
    AddPort(3, ESimLoggerKind::Ethernet);
    AddPort(5).Core().SetProbeByte(0x55); // answers, but as a logger of no known kind
    AddPort(6).Core().AddFault({0x18, ESimFault::Silent, 1, -1});
    TMsgRecorder rec;

    CLoggerSuchenDlg dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Logger suchen");
    const long style = dlg.GetWindowStyleFlag();
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_FALSE(style & wxSYSTEM_MENU);
    EXPECT_FALSE(style & wxCLOSE_BOX);
    // Before the search, the selected port is 0.
    EXPECT_EQ(dlg.m_SelPort, 0);
    const int result = RunModal(dlg, [&] {
        ASSERT_TRUE(WaitForSearch(dlg));
        EXPECT_EQ(dlg.m_pStatusTxt->GetLabel(), "2 Logger gefunden!");
        EXPECT_EQ(dlg.m_pGauge->GetRange(), 4);
        EXPECT_EQ(dlg.m_pGauge->GetValue(), 4);
        EXPECT_EQ(Column(dlg.m_pList, 0), (std::vector<wxString>{"ttyUSB0", "ttyUSB3"}));
        EXPECT_EQ(Column(dlg.m_pList, 1), (std::vector<wxString>{"V-KORD", "PX-HUB"}));
        // The last row found is selected, and it is the only selection.
        EXPECT_EQ(dlg.m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
        EXPECT_EQ(dlg.m_pList->GetNextItem(1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), -1);
        EXPECT_TRUE(dlg.m_pOkBtn->IsEnabled());
        EXPECT_TRUE(WaitRepainted(&dlg));
        SaveWindowArtifact(&dlg, "logger_search_two");
        Click(dlg, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    // OK takes the selected row's port, 3, not the first port found.
    EXPECT_EQ(dlg.m_SelPort, 3);
    for (int n = 0; n < CLoggerSuchenDlg::PORT_COUNT; ++n)
        EXPECT_EQ(dlg.m_LoggerTyp[n], n == 0 ? LOGGER_VKORD : n == 3 ? LOGGER_PXHUB : -1) << n;
    // No message box was shown during the search or on OK.
    EXPECT_TRUE(rec.Sites().empty());
    // Each port was probed once: the silent one with every try the line allows.
    EXPECT_EQ(m_Ports[0]->Core().Calls(0x18), 1);
    EXPECT_EQ(m_Ports[6]->Core().Calls(0x18), 3);
}

TEST_F(LoggerSuchenDlgTest, WithoutAnyPortOnlyCancelIsLeft)
{
    TMsgRecorder rec;
    CLoggerSuchenDlg dlg(nullptr);
    const int result = RunModal(dlg, [&] {
        ASSERT_TRUE(WaitForSearch(dlg));
        EXPECT_EQ(dlg.m_pStatusTxt->GetLabel(), "Keinen Logger gefunden!");
        EXPECT_EQ(dlg.m_pGauge->GetRange(), 0);
        EXPECT_EQ(dlg.m_pList->GetItemCount(), 0);
        EXPECT_FALSE(dlg.m_pOkBtn->IsEnabled());
        SaveWindowArtifact(&dlg, "logger_search_none");
        Click(dlg, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    for (int n = 0; n < CLoggerSuchenDlg::PORT_COUNT; ++n)
        EXPECT_EQ(dlg.m_LoggerTyp[n], -1) << n;
    EXPECT_TRUE(rec.Sites().empty());
}

TEST_F(LoggerSuchenDlgTest, TakingWithoutSelectionAsksForOneAndActivatingARowTakesIt)
{
    AddPort(2);
    AddPort(7);
    TMsgRecorder rec;
    rec.Answer(wxOK);
    CLoggerSuchenDlg dlg(nullptr);
    const int result = RunModal(dlg, [&] {
        ASSERT_TRUE(WaitForSearch(dlg));
        EXPECT_EQ(dlg.m_pStatusTxt->GetLabel(), "2 Logger gefunden!");
        // Deselecting row 1 leaves no row selected, so OK shows a message instead of closing.
        dlg.m_pList->SetItemState(1, 0, wxLIST_STATE_SELECTED);
        Click(dlg, wxID_OK);
        // The recorder answered the box with wxOK, and the dialog is still running.
        ASSERT_TRUE(dlg.IsModal());
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.057"}));
        EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8("Kein Logger ausgewählt."));
        EXPECT_EQ(rec.Messages()[0].parent, &dlg);

        // A double click on the first row.
        dlg.m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, CLoggerSuchenDlg::ID_LOGGER_LIST);
        event.SetEventObject(dlg.m_pList);
        event.m_itemIndex = 0;
        // Activating row 0 takes its port and ends the modal loop with wxID_OK without a click on
        // OK.
        dlg.m_pList->GetEventHandler()->ProcessEvent(event);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dlg.m_SelPort, 2);
    EXPECT_EQ(dlg.m_LoggerTyp[2], LOGGER_VKORD);
}

TEST_F(LoggerSuchenDlgTest, InitialisedStateBeforeTheSearch)
{
    CLoggerSuchenDlg dlg(nullptr);
    // InitSearch is called directly, without showing the dialog, so the state before any port is
    // probed can be checked.
    dlg.InitSearch();
    EXPECT_EQ(dlg.m_pStatusTxt->GetLabel(), "Initialisieren...");
    EXPECT_EQ(dlg.m_pGauge->GetValue(), 0);
    EXPECT_EQ(dlg.m_pGauge->GetRange(), 100);
    EXPECT_EQ(dlg.m_pList->GetItemCount(), 0);
    EXPECT_FALSE(dlg.m_pOkBtn->IsEnabled());
    EXPECT_FALSE(dlg.m_pCancelBtn->IsEnabled());
    EXPECT_EQ(dlg.GetDefaultItem(), nullptr);
    EXPECT_EQ(dlg.m_pList->GetColumnCount(), 2);
    wxListItem col;
    col.SetMask(wxLIST_MASK_TEXT);
    dlg.m_pList->GetColumn(0, col);
    EXPECT_EQ(col.GetText(), "Anschluss");
}

} // namespace
