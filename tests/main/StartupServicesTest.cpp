// The program's own start-up services, in this process under Xvfb: the main window that
// start-up opens or gives up, and the shutdown countdown after an autostart run.

#include "main/StartupServices.h"
#include "main/Torvel.h"

#include "readout/autostart/ShutdownDlg.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"
#include "ui/MainFrame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

#include <memory>
#include <vector>

namespace {

int g_PowerOffs = 0;
bool FakePowerOff(wxString*)
{
    ++g_PowerOffs;
    return true;
}

bool RefusedPowerOff(wxString* pErr)
{
    ++g_PowerOffs;
    *pErr = "Der Computer konnte nicht heruntergefahren werden: nicht erlaubt";
    return false;
}

class StartupServicesTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_Classic);
        // Constructing the application object makes it the toolkit's current one; the test's
        // own stays in charge of the event loop.
        m_pPrevious = wxAppConsole::GetInstance();
        m_pApp = std::make_unique<CTorvelApp>();
        wxAppConsole::SetInstance(m_pPrevious);
        m_pApp->m_CfgTorvel.Basisordner = m_Dirs.Data();
        // Start-up has chosen the language before it opens the main window.
        m_pApp->m_CfgLang.LangID = wxLANGUAGE_GERMAN;
        m_pServices = std::make_unique<CAppStartupServices>(*m_pApp);
        g_PowerOffs = 0;
        CShutdownDlg::SetPowerOff(&FakePowerOff);
    }
    void TearDown() override
    {
        CShutdownDlg::SetPowerOff(&FakePowerOff);
        m_pServices.reset();
        m_pApp.reset();
        wxAppConsole::SetInstance(m_pPrevious);
        PumpEvents(10);
    }

    wxAppConsole* m_pPrevious = nullptr;
    std::unique_ptr<CTorvelApp> m_pApp;
    std::unique_ptr<CAppStartupServices> m_pServices;
};

TEST_F(StartupServicesTest, MainWindowIsShownOrGivenUp)
{
    ASSERT_TRUE(MakeDirs(m_Dirs.Data() + "/Quorvan/Da"));
    const struct
    {
        const char* name;
        bool bOpen;
        const char* kunde; // named by "open", else the last customer
        bool bMessage;     // message 1.007: the customer cannot be loaded
        bool bWindow;
    } cases[] = {
        {"last customer", false, "Da", false, true},
        {"last customer gone", false, "Weg", true, true},
        {"customer to open", true, "Da", false, true},
        {"customer to open gone", true, "Weg", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_pApp->m_bOpenKunde = c.bOpen;
        m_pApp->m_OpenKunde = c.bOpen ? c.kunde : "";
        m_pApp->m_CfgTorvel.KundenVerwaltung.Aktuell = c.bOpen ? "" : c.kunde;
        m_pApp->SetTopWindow(nullptr);
        TMsgRecorder recorder;
        if (c.bMessage)
            recorder.Answer(wxOK);

        EXPECT_EQ(m_pServices->OpenMainWindow(), c.bWindow);
        EXPECT_EQ(recorder.Sites(), c.bMessage ? std::vector<wxString>{"1.007"} : std::vector<wxString>{});
        CMainFrame* frame = m_pApp->m_pMainFrame;
        if (!c.bWindow) {
            // The object is gone again; no pointer to it is left behind.
            EXPECT_EQ(frame, nullptr);
            continue;
        }
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_FALSE(frame->IsFrozen());
        EXPECT_EQ(m_pApp->GetTopWindow(), frame);
        EXPECT_EQ(frame->GetKunde(), c.bMessage ? "" : c.kunde);
        DestroyAndWait(frame);
        // The application's pointer goes with the window.
        EXPECT_EQ(m_pApp->m_pMainFrame, nullptr);
        m_pApp->m_pMainFrame = nullptr;
    }
}

TEST_F(StartupServicesTest, ShutdownCountdownRunsThirtySecondsWithoutParent)
{
    std::vector<wxString> texts;
    TModalScript script([&texts](wxDialog* dlg) {
        auto* countdown = dynamic_cast<CShutdownDlg*>(dlg);
        if (!countdown)
            return wxID_CANCEL;
        EXPECT_EQ(countdown->GetParent(), nullptr);
        EXPECT_EQ(countdown->GetRemaining(), 30);
        texts.push_back(countdown->GetText());
        // Let the last second run out at once: the power-off is requested.
        DriveModal(*countdown, [countdown] {
            while (countdown->GetRemaining() > 0)
                countdown->CountDown();
        });
        return wxID_NONE;
    });
    m_pServices->ShowShutdownCountdown();
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(texts, std::vector<wxString>{"Der Computer wird in 30 Sekunden automatisch heruntergefahren."});
    EXPECT_EQ(g_PowerOffs, 1);
}

// The countdown comes after the run wrote its protocol: a refused power-off joins that block.
TEST_F(StartupServicesTest, RefusedPowerOffIsWrittenToTheProtocol)
{
    const wxString protocol = m_Dirs.Data() + "/Autostarts.txt";
    ASSERT_TRUE(WriteFileBytes(protocol, "# Autostart 2025-03-07 06:15:00 [erfolgreich]\n\n"));
    CShutdownDlg::SetPowerOff(&RefusedPowerOff);
    TModalScript script([](wxDialog* dlg) {
        auto* countdown = dynamic_cast<CShutdownDlg*>(dlg);
        if (!countdown)
            return wxID_CANCEL;
        DriveModal(*countdown, [countdown] {
            while (countdown->GetRemaining() > 0)
                countdown->CountDown();
        });
        return wxID_NONE;
    });
    EXPECT_FALSE(m_pServices->ShowShutdownCountdown());
    EXPECT_EQ(g_PowerOffs, 1);
    EXPECT_EQ(ReadFileBytes(protocol), "# Autostart 2025-03-07 06:15:00 [erfolgreich]\n"
                                       "  > Der Computer konnte nicht heruntergefahren werden: nicht erlaubt\n\n");
}

TEST_F(StartupServicesTest, LibcurlOfThisBuildHasSsl)
{
    EXPECT_TRUE(m_pServices->HasCurlSsl());
}

} // namespace
