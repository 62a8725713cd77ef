// Start-up with old-format data in the data folder, in this process under Xvfb: the program's
// own start-up services ask through the message seam (message 1.095), show the conversion dialog, and
// start-up goes on only once the folder counts as converted.

#include "main/StartupServices.h"
#include "main/Torvel.h"

#include "app/CfgPath.h"
#include "app/Startup.h"
#include "customer/OldDataUtil.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <memory>
#include <vector>

namespace {

// The application object of the program, made beside the test's own one: constructing it makes
// it the toolkit's current application, which the guard undoes (also after its destruction).
class TAppInstanceGuard
{
public:
    TAppInstanceGuard() : m_pPrevious(wxAppConsole::GetInstance()) {}
    ~TAppInstanceGuard() { Restore(); }
    void Restore() const { wxAppConsole::SetInstance(m_pPrevious); }

private:
    wxAppConsole* m_pPrevious;
};

// The program's services, with the main window and the autostart run only recorded.
class TServices : public CAppStartupServices
{
public:
    using CAppStartupServices::CAppStartupServices;
    bool OpenMainWindow() override
    {
        m_bWindow = true;
        return true;
    }
    int ExecuteAutostart(const TCfgTorvel&, bool, const wxArrayString*) override
    {
        m_bAutostart = true;
        return 0;
    }
    bool ShowShutdownCountdown() override { return true; }

    bool m_bWindow = false;
    bool m_bAutostart = false;
};

class StartupConvertTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        // The application object chooses the folder layout once per process; each test starts
        // from the toolkit's default as a fresh process would.
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_Classic);
        m_pApp = std::make_unique<CTorvelApp>();
        m_Guard.Restore();
        m_pServices = std::make_unique<TServices>(*m_pApp);
        wxTranslations::Set(new wxTranslations);

        // Settings naming the data folder; old data of the own data and of one customer in it.
        TCfgTorvel cfg;
        cfg.Basisordner = Data();
        cfg.AutostartCfgData.bLoggerAuslesen = true;
        ASSERT_TRUE(cfg.Store(GetCfgPath() + "/Torvel.xml"));
        MakeKunde(Data(), "", {DEVTYP_MK210});
        MakeKunde(Data(), "Maier", {DEVTYP_MK210});
        WriteOldMonth(GetKundeLogDir(Data(), "Maier", 0), DEVTYP_MK210, 2010, 3,
                      {{15, 9, 0, 0, 1}, {16, 9, 0, 0, 1}});
    }
    void TearDown() override
    {
        wxTranslations::Set(nullptr);
        m_pServices.reset();
        m_pApp.reset();
        m_Guard.Restore();
    }
    wxString Data() const { return m_Dirs.Data(); }

    // Runs the start-up in the given run mode; the dialogs shown are recorded by title.
    bool Run(int runMode)
    {
        m_pApp->m_RunMode = runMode;
        TModalScript script([this](wxDialog* dlg) {
            m_Dialogs.push_back(dlg->GetTitle());
            return wxID_NONE;
        });
        CStartup startup(*m_pApp, *m_pServices, TORVEL_EXE_DIR);
        const bool result = startup.Run();
        m_ExitStatus = startup.GetExitStatus();
        return result;
    }

    TAppInstanceGuard m_Guard;
    std::unique_ptr<CTorvelApp> m_pApp;
    std::unique_ptr<TServices> m_pServices;
    std::vector<wxString> m_Dialogs;
    int m_ExitStatus = -1;
};

} // namespace

TEST_F(StartupConvertTest, WindowModeAsksConvertsAndGoesOn)
{
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    EXPECT_TRUE(Run(0));

    ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.095"});
    EXPECT_TRUE(msgs.Messages()[0].text.StartsWith("Torvel nutzt ein neues Datenformat."))
        << msgs.Messages()[0].text;
    EXPECT_EQ(msgs.Messages()[0].parent, nullptr);
    EXPECT_EQ(m_Dialogs, std::vector<wxString>{"Torvel - Datenkonvertierung"});
    EXPECT_TRUE(wxFileName::DirExists(Data() + "/LogX"));
    EXPECT_EQ(StoredDays(Data(), "Maier"), (std::vector<wxString>{"2010-03-15", "2010-03-16"}));
    EXPECT_TRUE(m_pServices->m_bWindow);

    // The next start finds the folder converted and asks nothing.
    m_Dialogs.clear();
    m_pServices->m_bWindow = false;
    EXPECT_TRUE(Run(0));
    EXPECT_EQ(msgs.Sites().size(), 1u);
    EXPECT_TRUE(m_Dialogs.empty());
    EXPECT_TRUE(m_pServices->m_bWindow);
}

TEST_F(StartupConvertTest, DecliningOrAnAutostartEndsStartUpWithNothingConverted)
{
    struct TCase
    {
        const char* name;
        int runMode;
        int answer; // to message 1.095; 0 when no message may come
    };
    const TCase cases[] = {
        {"window mode, cancelled", 0, wxCANCEL},
        {"standard autostart", 1, 0},
        {"autostart", 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMsgRecorder msgs;
        if (c.answer)
            msgs.Answer(c.answer);
        m_Dialogs.clear();
        EXPECT_FALSE(Run(c.runMode));
        EXPECT_EQ(m_ExitStatus, ExitOldFormat);
        EXPECT_EQ(msgs.Sites(), c.answer ? std::vector<wxString>{"1.095"} : std::vector<wxString>{});
        EXPECT_TRUE(m_Dialogs.empty());
        EXPECT_FALSE(wxFileName::DirExists(Data() + "/LogX"));
        EXPECT_TRUE(StoredDays(Data(), "Maier").empty());
        EXPECT_FALSE(m_pServices->m_bWindow);
        EXPECT_FALSE(m_pServices->m_bAutostart);
    }
}
