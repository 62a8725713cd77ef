// The main window under Xvfb: start-up, notebook pages and their refresh flags, menus, tools
// and accelerators with their enable rules, the close sequence and the small commands.

#include "MainFrameFixture.h"

#include "app/Browser.h"
#include "app/ConfigLang.h"
#include "app/ConfigTorvel.h"
#include "app/ConfigWindow.h"
#include "customer/LckKunde.h"
#include "support/MsgRecorder.h"
#include "ui/AboutDlg.h"
#include "ui/DisplayPanel.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"
#include "ui/StatDiagrPanel.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>

#include <vector>

namespace {

class MainFrameTest : public MainFrameFixture
{
protected:
    // A Setup.xml with that logger type (and interface), written as the program writes it.
    void WriteSetup(const wxString& kunde, int logger, int schnittstelle = 0)
    {
        // A fresh CConfigKunde is stored with only the logger and interface set, so every other
        // field keeps its default.
        CConfigKunde cfg;
        cfg.SetupData.Logger = logger;
        cfg.SetupData.Schnittstelle = schnittstelle;
        ASSERT_TRUE(cfg.StoreAs(SetupFile(kunde)));
    }
    // This reads the state last set on the menu bar. UpdateUiEnabled instead asks the handlers
    // again.
    bool MenuEnabled(int id) { return m_pFrame->GetMenuBar()->IsEnabled(id); }
    bool ToolEnabled(int id) { return m_pFrame->GetToolBar()->GetToolEnabled(id); }
    // What the update-interface event says about a menu item.
    bool UpdateUiEnabled(int id)
    {
        // A new update-interface event for the id goes through the frame's handlers, and the
        // enable flag they set is read back, without waiting for idle time.
        wxUpdateUIEvent event(id);
        event.SetEventObject(m_pFrame);
        m_pFrame->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    std::vector<wxString> PageTitles()
    {
        std::vector<wxString> titles;
        for (size_t i = 0; i < m_pFrame->GetNotebook()->GetPageCount(); ++i)
            titles.push_back(m_pFrame->GetNotebook()->GetPageText(i));
        return titles;
    }
    // Returns null when page i is not a CMainPage.
    CMainPage* MainPage(int i) { return dynamic_cast<CMainPage*>(m_pFrame->GetNotebook()->GetPage(static_cast<size_t>(i))); }
};

TEST_F(MainFrameTest, ConstructorMakesNoWindow)
{
    CMainFrame* frame = new CMainFrame();
    // The default constructor makes no native window, so deleting the object directly is allowed.
    EXPECT_FALSE(frame->GetHandle());
    delete frame;
}

TEST_F(MainFrameTest, FirstStartOpensOwnDataMaximised)
{
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(m_pFrame->GetTitle(), "Torvel");
    // Open leaves the frame hidden; the test shows it itself at the end.
    EXPECT_FALSE(m_pFrame->IsShown());
    EXPECT_TRUE(m_pFrame->IsKundeWriteable());
    // Nothing stored yet: maximised, 800 by 600 at the top left when restored. (Whether the
    // window shows maximised is the window manager's business; Xvfb has none.)
    EXPECT_TRUE(m_pFrame->GetCfgWindow().MainFrame.bMax);
    EXPECT_EQ(m_pFrame->GetCfgWindow().MainFrame.x, 0);
    EXPECT_EQ(m_pFrame->GetCfgWindow().MainFrame.y, 0);
    EXPECT_EQ(m_pFrame->GetCfgWindow().MainFrame.width, 800);
    EXPECT_EQ(m_pFrame->GetCfgWindow().MainFrame.height, 600);
    // The empty name stands for the own data, and its lock file exists while the frame is open.
    EXPECT_TRUE(wxFileName::FileExists(LockFile("")));
    // The default setup names the HTTP logger, which has no current values.
    EXPECT_EQ(PageTitles(), (std::vector<wxString>{"Messwertdiagramm", "Statistik"}));
    EXPECT_EQ(m_pFrame->GetNotebook()->GetSelection(), 0);
    // The start refreshed the page shown; the others keep the flag until they are shown.
    EXPECT_EQ(MainPage(0)->m_RefreshFlags, 0);
    EXPECT_EQ(MainPage(1)->m_RefreshFlags, REFRESH_START);
    EXPECT_FALSE(m_pFrame->GetStatusBar() == nullptr);
    // Printing defaults to landscape.
    EXPECT_EQ(m_pFrame->GetPrintDlgData().GetPrintData().GetOrientation(), wxLANDSCAPE);
    m_pFrame->Show();
    // The test waits for a repaint so the saved picture shows the drawn window.
    EXPECT_TRUE(WaitRepainted(m_pFrame));
    SaveWindowArtifact(m_pFrame, "main_frame_first_start");
}

TEST_F(MainFrameTest, StartsWithTheCustomerOfOpenOrTheLastOne)
{
    // bOpen and openKunde set the open option, aktuell is the stored last customer, kunde is the
    // customer expected, and title is the expected window title.
    const struct
    {
        const char* name;
        bool bOpen;
        const char* aktuell;
        const char* openKunde;
        const char* kunde;
        const char* title;
    } cases[] = {
        {"own data", false, "", "", "", "Torvel"},
        {"last customer", false, "K1", "", "K1", "Torvel [K1]"},
        {"named customer", true, "K2", "K1", "K1", "Torvel [K1]"},
    };
    MakeKunde("K1");
    MakeKunde("K2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the third row the named customer wins: K1 opens although K2 is stored as the last
        // one.
        m_Data.m_bOpenKunde = c.bOpen;
        m_Data.m_OpenKunde = c.openKunde;
        m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = c.aktuell;
        TMsgRecorder recorder;
        ASSERT_TRUE(Open());
        EXPECT_TRUE(recorder.Sites().empty());
        EXPECT_EQ(m_pFrame->GetKunde(), c.kunde);
        // The opened customer becomes the stored last one, so the third row replaces "K2" with
        // "K1".
        EXPECT_EQ(m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell, c.kunde);
        EXPECT_EQ(m_pFrame->GetTitle(), c.title);
        EXPECT_TRUE(wxFileName::FileExists(LockFile(c.kunde)));
        // Each case closes the frame so the next Open starts afresh.
        CloseFrame();
        // The lock goes with the frame.
        EXPECT_FALSE(wxFileName::FileExists(LockFile(c.kunde)));
    }
}

TEST_F(MainFrameTest, LastCustomerThatCannotBeLoadedFallsBackToOwnData)
{
    // "Weg" is not made by MakeKunde, so loading it fails.
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "Weg";
    TMsgRecorder recorder;
    // The answer dismisses the message, and Open still succeeds with the own data.
    recorder.Answer(wxOK);
    ASSERT_TRUE(Open());
    ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.007"}));
    EXPECT_EQ(recorder.Messages()[0].text,
              wxString::FromUTF8("Der zuletzt geöffnete Kunde \"Weg\" kann nicht geladen werden."));
    EXPECT_EQ(m_pFrame->GetKunde(), "");
    // The name that could not be loaded is cleared from the stored last customer.
    EXPECT_EQ(m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell, "");
    EXPECT_EQ(m_pFrame->GetTitle(), "Torvel");
}

TEST_F(MainFrameTest, CustomerNamedByOpenThatCannotBeLoadedFails)
{
    // Both a missing customer and a relative path that leaves the customer folder are refused.
    const char* const names[] = {"Weg", "../data"};
    MakeKunde("Da");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        m_Data.m_bOpenKunde = true;
        m_Data.m_OpenKunde = name;
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        // Unlike a stored last customer, a customer named by the open option makes Open fail
        // instead of falling back.
        EXPECT_FALSE(Open());
        ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.007"}));
        EXPECT_EQ(recorder.Messages()[0].text, wxString::Format("Kunde \"%s\" kann nicht geladen werden.", name));
    }
}

TEST_F(MainFrameTest, StoredPlacementIsUsed)
{
    TCfgWindow cfg;
    // A stored placement that is not maximised is restored at the stored size.
    cfg.MainFrame.Set(wxPoint(40, 30), wxSize(640, 480));
    ASSERT_TRUE(cfg.Store(CfgFile("Window.xml")));
    ASSERT_TRUE(Open());
    EXPECT_FALSE(m_pFrame->IsMaximized());
    EXPECT_EQ(m_pFrame->GetSize(), wxSize(640, 480));
}

TEST_F(MainFrameTest, CurrentValuesPageFollowsTheLoggerType)
{
    const struct
    {
        int logger;
        bool bPage;
    } cases[] = {{168, true}, {163, true}, {164, false}, {135, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logger);
        // The own-data setup is rewritten each round, and Open reads it.
        WriteSetup("", c.logger);
        ASSERT_TRUE(Open());
        EXPECT_EQ(m_pFrame->GetNotebook()->GetPageCount(), c.bPage ? 3u : 2u);
        CloseFrame();
    }
}

TEST_F(MainFrameTest, SetupChangeAddsAndRemovesTheCurrentValuesPage)
{
    WriteSetup("", 164);
    ASSERT_TRUE(Open());
    wxNotebook* nb = m_pFrame->GetNotebook();
    ASSERT_EQ(nb->GetPageCount(), 2u);

    m_pFrame->GetCfgKunde().SetupData.Logger = 168;
    // The setup refresh rebuilds the pages for the changed logger type without reopening the
    // frame.
    m_pFrame->RefreshControls(REFRESH_SETUP);
    ASSERT_EQ(nb->GetPageCount(), 3u);
    EXPECT_EQ(nb->GetPage(2), m_pFrame->GetDisplayPanel());
    EXPECT_EQ(nb->GetSelection(), 0); // added, not selected

    nb->SetSelection(2);
    // Printing is off while the current-values page is shown.
    EXPECT_FALSE(MenuEnabled(wxID_PRINT));
    m_pFrame->GetCfgKunde().SetupData.Logger = 164;
    // RefreshControls returns the page selected after the refresh. With page 2 removed, the
    // selection falls back to page 0.
    EXPECT_EQ(m_pFrame->RefreshControls(REFRESH_SETUP), MainPage(0));
    EXPECT_EQ(nb->GetPageCount(), 2u);
    EXPECT_EQ(nb->GetSelection(), 0);
    // Taken out, not destroyed, and its refresh is stopped.
    ASSERT_NE(m_pFrame->GetDisplayPanel(), nullptr);
    EXPECT_FALSE(m_pFrame->GetDisplayPanel()->GetTimer().IsRunning());
}

TEST_F(MainFrameTest, HiddenPagesKeepTheirFlagsUntilShown)
{
    WriteSetup("", 164);
    ASSERT_TRUE(Open());
    auto* stat = dynamic_cast<CStatDiagrPanel*>(m_pFrame->GetNotebook()->GetPage(1));
    ASSERT_NE(stat, nullptr);
    // Loads are counted from here on, so loads during Open do not matter.
    const int before = stat->GetLoadCount();
    // Refreshes sent while page 1 is hidden only add their flags; the page does not load.
    for (int i = 0; i < 3; ++i)
        m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    m_pFrame->RefreshControls(REFRESH_DATEN);
    EXPECT_EQ(stat->GetLoadCount(), before);
    // The flags are OR-ed together, and REFRESH_START from the opening is still pending.
    EXPECT_EQ(stat->m_RefreshFlags, REFRESH_START | REFRESH_NOTIZEN | REFRESH_DATEN);
    // The start includes the new data: one load.
    m_pFrame->GetNotebook()->SetSelection(1);
    EXPECT_EQ(stat->GetLoadCount(), before + 1);
    EXPECT_EQ(stat->m_RefreshFlags, 0);
    // Nothing pending: shown again, nothing to do.
    m_pFrame->GetNotebook()->SetSelection(0);
    m_pFrame->GetNotebook()->SetSelection(1);
    EXPECT_EQ(stat->GetLoadCount(), before + 1);
}

TEST_F(MainFrameTest, MenusToolsAndAccelerators)
{
    ASSERT_TRUE(Open());
    wxMenuBar* bar = m_pFrame->GetMenuBar();
    // Four menus in a fixed order, with German labels because no catalog is loaded.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&Datei");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Logger");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Optionen");
    EXPECT_EQ(bar->GetMenuLabel(3), "&Hilfe");
    const struct
    {
        int id;
        const char* help;
    } items[] = {
        {wxID_NEW, "Neuen Kunden hinzufügen"},
        {wxID_OPEN, "Kunde öffnen"},
        {ID_KUNDEN_VERW, "Kunden verwalten"},
        {ID_SETUP, "Einstellungen des geöffneten Kunden"},
        {ID_NOTIZ_ADD, "Notiz zum geöffneten Kunden hinzufügen"},
        {ID_NOTIZEN_VERW, "Notizen des geöffneten Kunden verwalten"},
        {ID_EXPORT_DATEN, "LOG-Daten in eine CSV-Datei exportieren"},
        {ID_EXPORT_NOTIZEN, "Notizen in eine CSV-Datei exportieren"},
        {wxID_PRINT, "Druckt die aktuelle Ansicht"},
        {wxID_EXIT, "Beendet das Programm"},
        {ID_LOGGER_AUSLESEN, "Liest die am Logger gespeicherten Daten aus"},
        {ID_LOGGER_LOESCHEN, "Löscht die am Logger gespeicherten Daten"},
        {ID_LOGGER_EINSTELLUNGEN, "Geräteeinstellungen des Loggers"},
        {ID_LOGGER_WEB, "Startet die Web-Oberfläche des Loggers"},
        {ID_LOGGER_INFO, "Zeigt Informationen über den verbunden Logger"},
        {ID_GRUNDEINSTELLUNGEN, "Grundeinstellungen des Programms"},
        {ID_AUTOSTART, "Konfiguration für das automatische Auslesen von Datenloggern"},
        {ID_MANUAL, "Öffnet die Bedienungsanleitung des Programms"},
        {wxID_ABOUT, "Zeigt Informationen über das Programm"},
        {6012, "Deutsch"},
        {6019, "Tschechisch"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.id);
        // ASSERT stops the case before GetHelpString runs on an id that has no item.
        ASSERT_NE(bar->FindItem(item.id), nullptr);
        EXPECT_EQ(bar->GetHelpString(item.id), wxString::FromUTF8(item.help));
    }
    EXPECT_EQ(bar->FindItem(wxID_ABOUT)->GetItemLabelText(), wxString::FromUTF8("Info über Torvel..."));
    EXPECT_EQ(bar->FindItem(6019)->GetItemLabelText(), wxString::FromUTF8("Čeština"));
    // The item with the help text "Deutsch" is checked because German is the current language;
    // 6013 is not checked.
    EXPECT_TRUE(bar->IsChecked(6012));
    EXPECT_FALSE(bar->IsChecked(6013));

    wxToolBar* tb = m_pFrame->GetToolBar();
    const int tools[] = {wxID_NEW, wxID_OPEN, wxID_PRINT, ID_SETUP, ID_NOTIZ_ADD, ID_NOTIZEN_VERW,
                         ID_LOGGER_AUSLESEN, ID_LOGGER_LOESCHEN};
    // The count of tools includes the four separators between the tool groups.
    EXPECT_EQ(tb->GetToolsCount(), WXSIZEOF(tools) + 4); // four separators
    for (int id : tools)
        EXPECT_NE(tb->FindById(id), nullptr) << id;
    // F1 and F4 have no tool.
    EXPECT_EQ(tb->FindById(ID_MANUAL), nullptr);
    EXPECT_EQ(tb->FindById(ID_LOGGER_WEB), nullptr);
    EXPECT_EQ(tb->GetToolShortHelp(ID_LOGGER_AUSLESEN), "Logger auslesen");
    EXPECT_EQ(tb->GetToolShortHelp(ID_LOGGER_LOESCHEN), wxString::FromUTF8("Daten am Logger löschen"));

    // A writeable customer on the diagram page: read-out, notes and print on.
    EXPECT_TRUE(MenuEnabled(ID_LOGGER_AUSLESEN));
    EXPECT_TRUE(ToolEnabled(ID_LOGGER_AUSLESEN));
    EXPECT_TRUE(MenuEnabled(ID_NOTIZ_ADD));
    EXPECT_TRUE(ToolEnabled(ID_NOTIZEN_VERW));
    EXPECT_TRUE(MenuEnabled(wxID_PRINT));
    EXPECT_TRUE(ToolEnabled(wxID_PRINT));

    m_pFrame->Show();
    EXPECT_TRUE(WaitRepainted(m_pFrame));
    SaveWindowArtifact(m_pFrame, "main_frame_menus");
}

TEST_F(MainFrameTest, LoggerSettingsAndWebInterfaceFollowTheSetup)
{
    const struct
    {
        int logger;
        int schnittstelle;
        bool bSettings;
        bool bWeb;
    } cases[] = {
        {163, 1, true, false}, {168, 0, false, false}, {164, 1, false, true},
        {164, 2, false, true}, {164, 3, false, false}, {135, 3, false, false},
    };
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%d/%d", c.logger, c.schnittstelle));
        // The setup is changed in memory only. Each update event reads it again, so no refresh is
        // needed between rows.
        m_pFrame->GetCfgKunde().SetupData.Logger = c.logger;
        m_pFrame->GetCfgKunde().SetupData.Schnittstelle = c.schnittstelle;
        EXPECT_EQ(UpdateUiEnabled(ID_LOGGER_EINSTELLUNGEN), c.bSettings);
        EXPECT_EQ(UpdateUiEnabled(ID_LOGGER_WEB), c.bWeb);
    }
}

TEST_F(MainFrameTest, CloseStoresSettingsPlacementsAndCustomer)
{
    MakeKunde("K1");
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    ASSERT_TRUE(Open());
    // A note is added so the close has to write Notes.log.
    TNotiz notiz(TDatumUhrzeit(1, 2, 2024, 10, 0, 0, 0));
    notiz.m_Text = "Hallo";
    m_pFrame->GetNotizen().AddNotiz(notiz);
    TMsgRecorder recorder;
    // Alt+F4 and "Beenden" send the exit command; it asks the window to close.
    CMainFrame* frame = m_pFrame;
    Command(wxID_EXIT);
    // m_pFrame is cleared before the wait so the fixture does not touch the deleted frame
    // afterwards.
    m_pFrame = nullptr;
    EXPECT_TRUE(WaitDeleted(frame));
    EXPECT_TRUE(recorder.Sites().empty());

    TCfgTorvel torvel;
    ASSERT_EQ(torvel.Load(CfgFile("Torvel.xml")), 0);
    EXPECT_EQ(torvel.KundenVerwaltung.Aktuell, "K1");
    // The stored base folder is the test's data folder.
    EXPECT_EQ(torvel.Basisordner, m_Dirs.Data());
    TCfgWindow window;
    EXPECT_EQ(window.Load(CfgFile("Window.xml")), 0);
    // The customer's Setup.xml, its notes file and the removal of its lock show the close also
    // wrote the open customer's data.
    EXPECT_TRUE(wxFileName::FileExists(SetupFile("K1")));
    TNotizen notizen;
    ASSERT_EQ(notizen.Load(KundeDir("K1") + "/Notes.log"), 0);
    EXPECT_EQ(notizen.GetAnzNotizen(), 1u);
    EXPECT_FALSE(wxFileName::FileExists(LockFile("K1")));
}

TEST_F(MainFrameTest, CloseAsksWhenTheSettingsCannotBeWritten)
{
    ASSERT_TRUE(Open());
    // A folder where Torvel.xml should be: the store fails, the old state stays.
    ASSERT_TRUE(MakeDirs(CfgFile("Torvel.xml")));
    {
        TMsgRecorder recorder;
        // The answers go to the two messages in order: OK for the error, and No to the question
        // that follows.
        recorder.Answer(wxOK).Answer(wxNO);
        EXPECT_FALSE(TryClose());
        ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.014", "1.015"}));
        EXPECT_EQ(recorder.Messages()[0].text,
                  wxString::Format("Fehler beim Speichern der Programmeinstellungen.\nDie Datei \"%s\" konnte nicht "
                                   "geschrieben werden.",
                                   CfgFile("Torvel.xml")));
        // wxNO_DEFAULT makes No the default button, so pressing Enter keeps the program open.
        EXPECT_TRUE(recorder.Messages()[1].style & wxNO_DEFAULT);
        // After the No, Window.xml has not been written either.
        EXPECT_FALSE(wxFileName::FileExists(CfgFile("Window.xml")));
    }
    ASSERT_NE(m_pFrame, nullptr);
    // A refused close leaves the frame alive.
    EXPECT_FALSE(m_pFrame->IsBeingDeleted());
    {
        TMsgRecorder recorder;
        // With Yes, the close goes ahead and Window.xml is stored even though Torvel.xml could not
        // be written.
        recorder.Answer(wxOK).Answer(wxYES);
        EXPECT_TRUE(TryClose());
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.014", "1.015"}));
        EXPECT_TRUE(wxFileName::FileExists(CfgFile("Window.xml")));
    }
}

TEST_F(MainFrameTest, LanguageMenuWritesLangXml)
{
    ASSERT_TRUE(Open());
    {
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        // 6013 is the entry whose code is "en", so the notice is already in English.
        Command(6013);
        ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.026"}));
        EXPECT_EQ(recorder.Messages()[0].text,
                  "Exit the program and restart it to continue execution in the selected language.");
        TCfgLang lang;
        ASSERT_EQ(lang.Load(CfgFile("Lang.xml")), 0);
        EXPECT_EQ(lang.GetLangCode(), "en");
    }
    {
        // The language already chosen: written again, notice again.
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        Command(6013);
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.026"}));
    }
    {
        // Cannot be written: the failure in the chosen language; kept in memory all the same.
        ASSERT_TRUE(wxRemoveFile(CfgFile("Lang.xml")));
        ASSERT_TRUE(MakeDirs(CfgFile("Lang.xml")));
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        // The failure text comes in the language just chosen, here Czech.
        Command(6019);
        ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.025"}));
        EXPECT_EQ(recorder.Messages()[0].text,
                  wxString::Format(wxString::FromUTF8("Chyba při změně jazyka. Konfigurační data \"%s\" nemohou "
                                                      "být zapsána."),
                                   CfgFile("Lang.xml")));
        // The chosen language stays in memory despite the failed write.
        EXPECT_EQ(m_Data.m_CfgLang.GetLangCode(), "cs");
    }
}

TEST_F(MainFrameTest, ManualCommand)
{
    ASSERT_TRUE(Open());
    const wxString base = m_Dirs.Path("exe");
    // This points the manual lookup at a test folder. It is reset at the end so other tests see
    // the default again.
    CMainFrame::SetManualBaseDir(base);
    std::vector<wxString> launched;
    bool bLaunchOk = false;
    // The hook receives each path the command would launch and returns bLaunchOk as the result of
    // the launch.
    SetLaunchFileHook([&](const wxString& path) {
        launched.push_back(path);
        return bLaunchOk;
    });
    {
        // Only the English manual installed, German interface: no fallback.
        ASSERT_TRUE(MakeDirs(base + "/res/en"));
        ASSERT_TRUE(WriteFileBytes(base + "/res/en/Torvel.pdf", "%PDF"));
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        Command(ID_MANUAL);
        ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.027"}));
        EXPECT_EQ(recorder.Messages()[0].text,
                  wxString::FromUTF8("Das Manual ist nicht verfügbar. Möglicherweise wurden nicht alle "
                                     "erforderlichen Komponenten installiert."));
        // With no manual for the interface language, no launch is tried.
        EXPECT_TRUE(launched.empty());
    }
    ASSERT_TRUE(MakeDirs(base + "/res/de"));
    ASSERT_TRUE(WriteFileBytes(base + "/res/de/Torvel.pdf", "%PDF"));
    {
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        Command(ID_MANUAL);
        // The file exists but the launch fails: a different message appears, and the path was
        // tried.
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.028"}));
        EXPECT_EQ(launched, (std::vector<wxString>{base + "/res/de/Torvel.pdf"}));
    }
    {
        bLaunchOk = true;
        TMsgRecorder recorder;
        Command(ID_MANUAL);
        EXPECT_TRUE(recorder.Sites().empty());
        // The second launch succeeds and raises no message.
        EXPECT_EQ(launched.size(), 2u);
    }
    CMainFrame::SetManualBaseDir(wxString());
    RefuseBrowserLaunch();
}

TEST_F(MainFrameTest, AboutBoxFromTheMenu)
{
    ASSERT_TRUE(Open());
    m_pFrame->Show();
    int shown = 0;
    TModalScript script([&](wxDialog* dlg) {
        EXPECT_NE(dynamic_cast<CAboutDlg*>(dlg), nullptr);
        // The about box must belong to the main window.
        EXPECT_EQ(dlg->GetParent(), m_pFrame);
        ++shown;
        DriveModal(*dlg, [dlg] {
            SaveWindowArtifact(dlg, "main_frame_about");
            Click(*dlg, wxID_OK);
        });
        return wxID_NONE;
    });
    Command(wxID_ABOUT);
    EXPECT_EQ(shown, 1);
}

TEST(MainFrameRulesTest, Title)
{
    EXPECT_EQ(MainFrameTitle("", true), "Torvel");
    EXPECT_EQ(MainFrameTitle("Meier", true), "Torvel [Meier]");
    EXPECT_EQ(MainFrameTitle("Meier", false), wxString::FromUTF8("Torvel [Meier] - Schreibgeschützt"));
    EXPECT_EQ(MainFrameTitle("", false), wxString::FromUTF8("Torvel - Schreibgeschützt"));
}

TEST(MainFrameRulesTest, LanguageTableIsConsistent)
{
    for (int i = 0; i < kAnzLang; ++i) {
        const TLangEntry& e = GetLangEntry(i);
        EXPECT_EQ(e.menuId, ID_LANG_FIRST + i);
        EXPECT_EQ(FindLangByMenuId(e.menuId), &e);
        EXPECT_EQ(FindLangByLangId(e.langId), &e);
        TCfgLang lang;
        lang.LangID = e.langId;
        // TCfgLang must turn each table language into the table's code.
        EXPECT_EQ(lang.GetLangCode(), e.code);
        // Each failure text needs a %s for the file name, because the language-change failure
        // message is formatted with it.
        EXPECT_NE(wxString::FromUTF8(e.failure).Find("%s"), wxNOT_FOUND) << e.code;
        EXPECT_FALSE(wxString::FromUTF8(e.notice).empty()) << e.code;
    }
    EXPECT_EQ(FindLangByLangId(wxLANGUAGE_UNKNOWN), nullptr);
    // The path is built for any code, even one that is not in the table.
    EXPECT_EQ(GetManualPath("/opt/t", "fr"), "/opt/t/res/fr/Torvel.pdf");
}

} // namespace
