// The buttons speak the program's language whatever the system's locale: the program in English
// on a German system and in German on an English one, each in a process of its own (GTK takes
// the system's language from the environment when it starts). The texts are read from GTK's
// widgets, as GTK draws them, in the dialogs where the standard ids (OK, Cancel, Close) meet
// texts the toolkit knows, in the setup wizard and in the program's message boxes.
#include "app/AppData.h"
#include "app/GuiMsgHandler.h"
#include "app/Utf8Locale.h"
#include "comm/LgrPxHubCfgDlg.h"
#include "customer/ConfigKunde.h"
#include "device/DevList.h"
#include "diagram/ProfilDlg.h"
#include "main/TorvelProcess.h"
#include "readout/ReadOutDlg.h"
#include "readout/ReadOutZeitbasisDlg.h"
#include "support/GtkLook.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TestCatalog.h"
#include "ui/setup/SetupDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <locale.h>
#include <unistd.h>

namespace {

// The child's program language ("de", "en"), and the text GTK gives its own Cancel button in
// the child's system language.
const char* const kLangVar = "TORVEL_TEST_BUTTON_LANG";
const char* const kSystemCancelVar = "TORVEL_TEST_SYSTEM_CANCEL";

struct TButtonCase
{
    int id;
    const char* de;
    const char* en;
};

struct TDialogCase
{
    const char* what;
    std::function<wxDialog*()> make;
    std::vector<TButtonCase> buttons;
};

// Reads the buttons of the GTK message box that the seam's window form shows, then cancels it.
class TMessageBoxReader : public wxTimer
{
public:
    TMessageBoxReader() { Start(20); }
    void Notify() override
    {
        if (void* dlg = FindShownGtkMessageDialog()) {
            Stop();
            m_Texts = GtkButtonTexts(dlg);
            m_bRead = true;
            GtkDialogCancel(dlg);
        } else if (m_Watch.Time() > 5000) {
            Stop(); // the box never came; nothing to close
        }
    }
    bool m_bRead = false;
    std::vector<wxString> m_Texts;

private:
    wxStopWatch m_Watch;
};

std::vector<wxString> Sorted(std::vector<wxString> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

std::string SelfExe()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

bool HasLocale(const char* name)
{
    locale_t loc = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (!loc)
        return false;
    ::freelocale(loc);
    return true;
}

} // namespace

// The part that runs in the child, under the system locale its parent chose.
TEST(ButtonLanguageChild, ButtonsAsGtkDrawsThem)
{
    const char* lang = std::getenv(kLangVar);
    const char* systemCancel = std::getenv(kSystemCancelVar);
    if (!lang || !systemCancel)
        GTEST_SKIP() << "runs as the child of ButtonLanguage.ProgramLanguageWhateverTheSystemLocale";
    const bool bEn = std::string(lang) == "en";
    // As the program starts: the C library's locale, and with it the language GTK translates
    // its own texts into, from the environment (the toolkit keeps GTK from setting it).
    wxLocale systemLocale;
    systemLocale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
    KeepUtf8CType();

    // GTK here must speak the system's language, or the case would show nothing: its own
    // Cancel button (the standard id with no text of ours) tells.
    {
        wxDialog probe(nullptr, wxID_ANY, "probe");
        auto* stock = new wxButton(&probe, wxID_CANCEL);
        const wxString drawn = GtkButtonText(stock);
        if (drawn != wxString::FromUTF8(systemCancel))
            GTEST_SKIP() << "GTK draws its Cancel as \"" << drawn << "\" here, not \"" << systemCancel
                         << "\": no catalog of GTK for the system's language";
    }

    TScopedProgramCatalog catalog(lang);
    ASSERT_TRUE(catalog.IsOk());

    TAppData app;
    app.m_CfgLang.LangID = bEn ? wxLANGUAGE_ENGLISH : wxLANGUAGE_GERMAN;
    SetAppData(&app);
    struct TAppDataGone
    {
        ~TAppDataGone() { SetAppData(nullptr); }
    } appDataGone;
    CConfigKunde cfg;
    TSetupData setup;
    const CDevList devList(setup);
    const TDialogCase dialogs[] = {
        {"logger settings",
         [&setup] { return new CLgrPxHubCfgDlg(nullptr, &setup); },
         {{wxID_OK, "OK", "OK"}, {wxID_CANCEL, "Abbrechen", "Cancel"}}},
        {"time base",
         [] { return new CReadOutZeitbasisDlg(nullptr); },
         {{wxID_OK, "OK", "OK"}, {wxID_CANCEL, "Abbrechen", "Cancel"}}},
        {"read-out", // not shown: its job never starts
         [&app, &cfg] { return new CReadOutDlg(nullptr, app.m_CfgTorvel, cfg); },
         {{wxID_CLOSE, "Schließen", "Close"}}},
        {"display profiles",
         [&cfg, &devList, &app] {
             return new CProfilDlg(nullptr, &cfg.SetupData, &devList, &cfg.BezData, cfg.MesswProfile,
                                   app.m_CfgTorvel.CustomColors, nullptr);
         },
         {{wxID_OK, "OK", "OK"},
          {wxID_CANCEL, "Abbrechen", "Cancel"},
          {wxID_UP, "", ""},
          {wxID_DELETE, "", ""}}},
        {"setup wizard",
         [&cfg] { return new CSetupDlg(nullptr, cfg.SetupData, cfg.BezData); },
         {{wxID_BACKWARD, "< Zurück", "< Back"}, {wxID_CANCEL, "Abbrechen", "Cancel"}}},
    };
    for (const TDialogCase& d : dialogs) {
        SCOPED_TRACE(d.what);
        std::unique_ptr<wxDialog, void (*)(wxDialog*)> dlg(d.make(), [](wxDialog* w) { w->Destroy(); });
        for (const TButtonCase& b : d.buttons) {
            SCOPED_TRACE(b.id);
            auto* button = dynamic_cast<wxButton*>(dlg->FindWindow(b.id));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(GtkButtonText(button), wxString::FromUTF8(bEn ? b.en : b.de));
        }
    }

    // The message boxes: a question with all three answers, and a plain message.
    const struct
    {
        const char* what;
        long style;
        std::vector<const char*> de, en;
    } boxes[] = {
        {"question",
         wxYES_NO | wxCANCEL | wxICON_EXCLAMATION,
         {"Ja", "Nein", "Abbrechen"},
         {"Yes", "No", "Cancel"}},
        {"message", wxOK | wxICON_EXCLAMATION, {"OK"}, {"OK"}},
    };
    CGuiMsgHandler handler;
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        TMessageBoxReader reader;
        TMsgRequest req;
        req.site = "9.999";
        req.text = "Text";
        req.style = box.style;
        handler.ShowMessage(req);
        ASSERT_TRUE(reader.m_bRead) << "no message box came";
        std::vector<wxString> expected;
        for (const char* t : bEn ? box.en : box.de)
            expected.push_back(wxString::FromUTF8(t));
        EXPECT_EQ(Sorted(reader.m_Texts), Sorted(expected));
    }
}

// Each case starts this test program again under a system locale of its own, where the machine
// has one.
TEST(ButtonLanguage, ProgramLanguageWhateverTheSystemLocale)
{
    const struct
    {
        const char* what;
        const char* lang;
        std::vector<const char*> locales; // the first the machine has
        const char* systemCancel;
    } cases[] = {
        {"English program on a German system", "en", {"de_DE.UTF-8"}, "Abbrechen"},
        // GTK's own texts are English; without an English locale the C one shows them.
        {"German program on an English system", "de", {"en_US.UTF-8", "en_GB.UTF-8", "C.UTF-8"}, "Cancel"},
    };
    const std::string exe = SelfExe();
    ASSERT_FALSE(exe.empty());
    int ran = 0;
    std::string skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char* locale = nullptr;
        for (const char* name : c.locales) {
            if (!locale && HasLocale(name))
                locale = name;
        }
        if (!locale) {
            skipped += std::string(c.what) + ": the machine has no such locale. ";
            continue;
        }
        TProcessOptions options;
        options.exe = exe;
        options.args = {"--gtest_filter=ButtonLanguageChild.*"};
        options.setEnv = {
            {"LANG", locale}, {"LC_ALL", locale}, {kLangVar, c.lang}, {kSystemCancelVar, c.systemCancel}};
        options.unsetEnv = {"LANGUAGE"};
        options.timeoutMs = 60000;
        const TProcessResult r = RunTorvel(options);
        ASSERT_TRUE(r.bExited) << r.out << r.err;
        if (r.out.find("[  SKIPPED ]") != std::string::npos) {
            skipped += std::string(c.what) + ": " + r.out;
            continue;
        }
        EXPECT_EQ(r.exitStatus, 0) << "under " << locale << ":\n" << r.out << r.err;
        ++ran;
    }
    if (ran == 0)
        GTEST_SKIP() << skipped;
    if (!skipped.empty())
        std::printf("skipped: %s\n", skipped.c_str());
}
