#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

namespace {

class MainFrameTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        m_Data.m_CfgTorvel.Basisordner = m_Dirs.Data();
        SetAppData(&m_Data);
    }
    void TearDown() override { SetAppData(nullptr); }
    void MakeKunde(const wxString& name) { ASSERT_TRUE(MakeDirs(m_Dirs.Data() + "/Quorvan/" + name)); }

    TAppData m_Data;
};

TEST_F(MainFrameTest, ConstructorMakesNoWindow)
{
    CMainFrame* frame = new CMainFrame();
    EXPECT_FALSE(frame->GetHandle());
    delete frame;
}

TEST_F(MainFrameTest, OpensTheCustomerAndCreatesHiddenFrame)
{
    const struct
    {
        const char* name;
        bool bOpen;
        const char* aktuell;
        const char* openKunde;
        const char* kunde;
    } cases[] = {
        {"own data", false, "", "", ""},
        {"last customer", false, "K1", "", "K1"},
        {"named customer", true, "K2", "K1", "K1"},
    };
    MakeKunde("K1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Data.m_bOpenKunde = c.bOpen;
        m_Data.m_OpenKunde = c.openKunde;
        m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = c.aktuell;
        TMsgRecorder recorder;
        auto* frame = new CMainFrame();
        ASSERT_TRUE(frame->Init());
        EXPECT_TRUE(recorder.Sites().empty());
        EXPECT_EQ(frame->GetKunde(), c.kunde);
        EXPECT_EQ(frame->GetTitle(), "Torvel");
        EXPECT_FALSE(frame->IsShown());
        frame->Destroy();
    }
}

TEST_F(MainFrameTest, LastCustomerThatCannotBeLoadedFallsBackToOwnData)
{
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "Weg";
    TMsgRecorder recorder;
    recorder.Answer(wxOK);
    auto* frame = new CMainFrame();
    ASSERT_TRUE(frame->Init());
    ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.007"}));
    EXPECT_EQ(recorder.Messages()[0].text,
              wxString::FromUTF8("Der zuletzt geöffnete Kunde \"Weg\" kann nicht geladen werden."));
    EXPECT_EQ(frame->GetKunde(), "");
    frame->Destroy();
}

TEST_F(MainFrameTest, CustomerNamedByOpenThatCannotBeLoadedFails)
{
    const char* const names[] = {"Weg", "../data"};
    MakeKunde("Da");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        m_Data.m_bOpenKunde = true;
        m_Data.m_OpenKunde = name;
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        auto* frame = new CMainFrame();
        EXPECT_FALSE(frame->Init());
        ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.007"}));
        EXPECT_EQ(recorder.Messages()[0].text,
                  wxString::Format("Kunde \"%s\" kann nicht geladen werden.", name));
        delete frame;
    }
}

} // namespace
