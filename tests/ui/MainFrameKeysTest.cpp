// The main window's keys as the user presses them under Xvfb: the shortcuts its menu items carry
// whatever catalogs are loaded, what a plain letter does where a button or a notebook tab has
// the focus, and F4 where the web interface is not available.

#include "MainFrameFixture.h"

#include "DlgTestUtil.h"
#include "customer/KundenDlg.h"
#include "device/SetupData.h"
#include "support/MsgRecorder.h"
#include "support/TestCatalog.h"
#include "ui/MainFrameRules.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

#include <cctype>
#include <map>
#include <memory>

namespace {

// Where the catalogs come from in one case of the table below.
enum class ECatalogs {
    None,       // the German texts of the sources, as in a language without a catalog of ours
    EnglishOwn, // a catalog that names the keys the toolkit's way ("Ctrl+N")
    OddNames,   // a catalog that names the keys in a way the toolkit knows in no language
};

const wxString kNeu = wxString::FromUTF8("&Neuer Kunde...\tStrg+N");
const wxString kOeffnen = wxString::FromUTF8("Kunde &öffnen...\tStrg+O");
const wxString kDrucken = wxString::FromUTF8("&Drucken...\tStrg+P");

// Installs the program's translations of one case for its lifetime.
class TCatalogCase
{
public:
    explicit TCatalogCase(ECatalogs kind)
    {
        switch (kind) {
        case ECatalogs::None: wxTranslations::Set(nullptr); break;
        case ECatalogs::EnglishOwn:
            m_pCatalog = std::make_unique<TScopedTestCatalog>(
                std::map<wxString, wxString>{{kNeu, "&New customer...\tCtrl+N"},
                                             {kOeffnen, "&Open customer...\tCtrl+O"},
                                             {kDrucken, "&Print...\tCtrl+P"}});
            m_bOk = m_pCatalog->IsOk();
            break;
        case ECatalogs::OddNames:
            m_pCatalog = std::make_unique<TScopedTestCatalog>(
                std::map<wxString, wxString>{{kNeu, "&Nouveau client...\tKtrl+N"},
                                             {kOeffnen, "&Ouvrir un client...\tKtrl+O"},
                                             {kDrucken, "&Imprimer...\tKtrl+P"}});
            m_bOk = m_pCatalog->IsOk();
            break;
        }
    }
    ~TCatalogCase()
    {
        m_pCatalog.reset();
        wxTranslations::Set(nullptr);
    }
    bool IsOk() const { return m_bOk; }

private:
    bool m_bOk = true;
    std::unique_ptr<TScopedTestCatalog> m_pCatalog;
};

class MainFrameKeysTest : public MainFrameFixture
{
protected:
    // The frame shown with the keyboard focus on `target` (a window inside it).
    void FocusOn(wxWindow* target)
    {
        m_pFrame->Show();
        m_pFrame->Raise();
        ASSERT_TRUE(PumpUntil([this] { return FocusSettled(*m_pFrame); }));
        target->SetFocus();
        ASSERT_TRUE(PumpUntil([target] { return wxWindow::FindFocus() == target; })) << "focus";
    }
    // Presses a key (with modifiers) on the real keyboard of the X server and waits until the
    // focused window has had its release: by then its press has been handled. Not for a key
    // that opens a menu, which takes the release for itself.
    static void Press(int key, int modifiers = wxMOD_NONE)
    {
        TEventWatch watch;
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        const int released = key < 128 ? std::toupper(key) : key;
        EXPECT_TRUE(PumpUntil([&] { return watch.KeyUps(released) > 0; }))
            << "the key " << key << " never arrived";
    }
};

TEST_F(MainFrameKeysTest, MenuItemsCarryTheirShortcutsInEveryLanguage)
{
    const struct
    {
        ECatalogs catalogs;
        const char* name;
    } cases[] = {
        {ECatalogs::None, "German texts: no catalog, and the toolkit knows no \"Strg\""},
        {ECatalogs::EnglishOwn, "English catalog"},
        {ECatalogs::OddNames, "a catalog naming the keys its own way"},
    };
    const struct
    {
        int id;
        int flags;
        int key;
    } items[] = {
        {wxID_NEW, wxACCEL_CTRL, 'N'},           {wxID_OPEN, wxACCEL_CTRL, 'O'},
        {wxID_PRINT, wxACCEL_CTRL, 'P'},         {wxID_EXIT, wxACCEL_ALT, WXK_F4},
        {ID_LOGGER_WEB, wxACCEL_NORMAL, WXK_F4}, {ID_MANUAL, wxACCEL_NORMAL, WXK_F1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCatalogCase catalogs(c.catalogs);
        ASSERT_TRUE(catalogs.IsOk());
        ASSERT_TRUE(Open());
        for (const auto& item : items) {
            SCOPED_TRACE(item.id);
            wxMenuItem* menuItem = m_pFrame->GetMenuBar()->FindItem(item.id);
            ASSERT_NE(menuItem, nullptr);
            std::unique_ptr<wxAcceleratorEntry> accel(menuItem->GetAccel());
            ASSERT_NE(accel, nullptr) << menuItem->GetItemLabel();
            EXPECT_EQ(accel->GetFlags(), item.flags) << menuItem->GetItemLabel();
            EXPECT_EQ(accel->GetKeyCode(), item.key) << menuItem->GetItemLabel();
        }
        if (c.catalogs == ECatalogs::EnglishOwn) {
            EXPECT_EQ(m_pFrame->GetMenuBar()->FindItem(wxID_NEW)->GetItemLabelText(), "New customer...");
        }
        CloseFrame();
    }
}

// A plain letter typed where no text is edited belongs to the focused control; only the
// shortcut with Ctrl opens "Kunde wählen".
TEST_F(MainFrameKeysTest, PlainLetterFiresNoMenuItem)
{
    ASSERT_TRUE(Open());
    // A button of the window, the only one of its kind, so the focus can rest on it.
    auto* button = new wxButton(m_pFrame->GetNotebook()->GetPage(0), wxID_ANY, "Test");
    TModalScript script([](wxDialog* dlg) {
        EXPECT_NE(dynamic_cast<CKundenOpenDlg*>(dlg), nullptr);
        return static_cast<int>(wxID_CANCEL);
    });
    TMsgRecorder msgs;
    const struct
    {
        const char* name;
        wxWindow* target;
    } focus[] = {{"notebook tab", m_pFrame->GetNotebook()}, {"button", button}};
    for (const auto& f : focus) {
        SCOPED_TRACE(f.name);
        FocusOn(f.target);
        for (int key : {'o', 'n', 'p', 'O'})
            Press(key);
        EXPECT_EQ(script.Shown(), 0);
    }
    // The "Datei" menu as the user opens it: the items show their keys with Ctrl.
    TEventWatch menus;
    wxUIActionSimulator sim;
    sim.Char('d', wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([&menus] { return menus.MenuOpen(); })) << "Alt+D opened no menu";
    PumpEvents(300); // for the picture only: GTK paints its menu at its own pace
    SaveImageArtifact(GetScreenShot(m_pFrame->GetScreenRect()), "main_frame_menu_datei");
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&menus] { return !menus.MenuOpen(); })) << "Escape left the menu open";
    Press('o', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&script] { return script.Shown() == 1; })) << "Ctrl+O reached the window";
    EXPECT_TRUE(msgs.Sites().empty());
}

// F4 does what the logger menu's item does, and nothing where the item is disabled.
TEST_F(MainFrameKeysTest, F4OpensTheWebInterfaceOnlyWhereTheMenuOffersIt)
{
    const struct
    {
        int logger;
        int schnittstelle;
        bool bOpens;
    } cases[] = {
        {LOGGER_VKORD, SST_SERIELL, false}, {LOGGER_PXHUB, SST_TCP, false}, {LOGGER_KWX, SST_SDCARD, false},
        {LOGGER_KWX, SST_TCP, true},        {LOGGER_KWX, SST_PORTAL, true},
    };
    ASSERT_TRUE(Open());
    FocusOn(m_pFrame->GetNotebook());
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%d/%d", c.logger, c.schnittstelle));
        TSetupData& setup = m_pFrame->GetCfgKunde().SetupData;
        setup.Logger = c.logger;
        setup.Schnittstelle = c.schnittstelle;
        setup.IP = "kwx";
        TBrowserRecorder browser;
        TMsgRecorder msgs;
        Press(WXK_F4);
        if (c.bOpens)
            EXPECT_TRUE(PumpUntil([&browser] { return browser.Urls().size() == 1; }));
        else
            EXPECT_TRUE(browser.Urls().empty()) << browser.Urls()[0];
        // The command itself checks, whoever sends it.
        Command(ID_LOGGER_WEB);
        EXPECT_EQ(browser.Urls().size(), c.bOpens ? 2u : 0u);
        EXPECT_TRUE(msgs.Sites().empty());
    }
}

} // namespace
