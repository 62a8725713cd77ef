#pragma once
// What the logger dialogs' tests share: a setup record for a simulated logger, the sleeps of the
// logger protocol skipped, the tests' own line time-outs, and a modal run that sees whether the
// dialog was shown at all.

#include "comm/LgrVKordPxHub.h"
#include "comm/LineTimeouts.h"
#include "device/SetupData.h"
#include "peers/SimLogger.h"
#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <functional>

class LoggerDlgFixture : public ::testing::Test
{
protected:
    void SetUp() override { CLgrBaseVKordPxHub::SetSleepHook([](int) {}); }
    void TearDown() override { CLgrBaseVKordPxHub::SetSleepHook(nullptr); }

    TLineTimeouts m_LineTimeouts;

    // The Ethernet logger on loopback, named by an Ethernet setup.
    static TSetupData TcpSetup(int port, int logger = LOGGER_PXHUB)
    {
        TSetupData s;
        s.Schnittstelle = SST_TCP;
        s.Logger = logger;
        s.IP = "127.0.0.1";
        s.Port = port;
        return s;
    }

    // Runs the dialog's own ShowModal; `act` runs on it once it is really shown (never, when the
    // dialog decides not to show itself). *pShown tells whether it was shown.
    static int ShowDriven(wxDialog& dlg, std::function<void()> act, int* pShown,
                          EModalEnd end = EModalEnd::ByAction)
    {
        TModalScript script([&](wxDialog* shown) {
            EXPECT_EQ(shown, &dlg);
            DriveModal(*shown, act, end);
            return wxID_NONE;
        });
        const int result = dlg.ShowModal();
        *pShown = script.Shown();
        return result;
    }
};
