// The tools of every tool bar under Xvfb, in German and in English: each tool carries its name
// (its tool tip) as the label GTK holds, while the bars still show pictures only; and at the
// program's first window size the diagram page's overflow menu, opened with the pointer, names
// the tools it holds.
#include "MainFrameFixture.h"

#include "customer/ConfigKunde.h"
#include "device/DevList.h"
#include "diagram/ProfilDlg.h"
#include "statistics/StatProfilDlg.h"
#include "support/GtkLook.h"
#include "support/MsgRecorder.h"
#include "support/TestCatalog.h"
#include "ui/MesswDiagrPanel.h"
#include "ui/StatDiagrPanel.h"
#include "ui/notes/NotizenVerwDlg.h"

#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct TLangCase
{
    const char* lang;
    const char* zoomIn; // the name of the diagram page's zoom-in tool in that language
};

const TLangCase kLangs[] = {
    {"de", "Zeitachse hineinzoomen"},
    {"en", "Zoom in on time axis"},
};

// The first tool bar at or below `window`.
wxToolBar* ToolBarIn(wxWindow* window)
{
    if (auto* tb = dynamic_cast<wxToolBar*>(window))
        return tb;
    for (wxWindow* child : window->GetChildren()) {
        if (wxToolBar* tb = ToolBarIn(child))
            return tb;
    }
    return nullptr;
}

// The names of the bar's tools (controls and separators left out), in order.
std::vector<wxString> ToolNames(wxToolBar* bar)
{
    std::vector<wxString> names;
    for (size_t pos = 0; pos < bar->GetToolsCount(); ++pos) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(pos));
        if (tool->IsButton())
            names.push_back(tool->GetShortHelp());
    }
    return names;
}

class ToolNamesTest : public MainFrameFixture
{
protected:
    // The main window at the program's first size, shown.
    void OpenShown()
    {
        ASSERT_TRUE(Open());
        m_pFrame->SetSize(800, 600);
        m_pFrame->Show();
        ASSERT_TRUE(WaitRepainted(m_pFrame)) << "the window was never shown";
    }
    wxToolBar* PageToolBar(int page) const
    {
        wxWindow* w = m_pFrame->GetNotebook()->GetPage(page);
        if (auto* messw = dynamic_cast<CMesswDiagrPanel*>(w))
            return messw->GetToolBar();
        if (auto* stat = dynamic_cast<CStatDiagrPanel*>(w))
            return stat->GetToolBar();
        return nullptr;
    }
};

TEST_F(ToolNamesTest, EveryToolIsNamedInTheProgramsLanguageAndShownAsAPicture)
{
    for (const TLangCase& c : kLangs) {
        SCOPED_TRACE(c.lang);
        TScopedProgramCatalog catalog(c.lang);
        ASSERT_TRUE(catalog.IsOk());
        ASSERT_NO_FATAL_FAILURE(OpenShown());

        CConfigKunde& cfg = m_pFrame->GetCfgKunde();
        const CDevList devList(cfg.SetupData);
        TWindowPos placement;
        std::vector<std::unique_ptr<wxWindow, void (*)(wxWindow*)>> dialogs;
        auto keep = [&dialogs](wxWindow* dlg) {
            dialogs.emplace_back(dlg, [](wxWindow* w) { w->Destroy(); });
            return ToolBarIn(dlg);
        };
        const struct
        {
            const char* what;
            wxToolBar* bar;
        } bars[] = {
            {"main window", m_pFrame->GetToolBar()},
            {"measured-value page", PageToolBar(0)},
            {"statistics page", PageToolBar(1)},
            {"notes management",
             keep(new CNotizenVerwDlg(m_pFrame, wxID_ANY, &m_pFrame->GetNotizen(), &placement))},
            {"display profiles",
             keep(new CProfilDlg(m_pFrame, &cfg.SetupData, &devList, &cfg.BezData, cfg.MesswProfile,
                                 m_Data.m_CfgTorvel.CustomColors, &placement))},
            {"statistics profiles",
             keep(new CStatProfilDlg(m_pFrame, &cfg.SetupData, &devList, &cfg.BezData, cfg.StatProfile,
                                     m_Data.m_CfgTorvel.CustomColors, &placement))},
        };
        for (const auto& b : bars) {
            SCOPED_TRACE(b.what);
            ASSERT_NE(b.bar, nullptr);
            EXPECT_TRUE(GtkToolBarShowsPicturesOnly(b.bar));
            ASSERT_FALSE(ToolNames(b.bar).empty());
            for (size_t pos = 0; pos < b.bar->GetToolsCount(); ++pos) {
                const wxToolBarToolBase* tool = b.bar->GetToolByPos(static_cast<int>(pos));
                if (!tool->IsButton())
                    continue;
                const wxString name = tool->GetShortHelp();
                SCOPED_TRACE(name.utf8_string());
                EXPECT_FALSE(name.empty());
                EXPECT_EQ(tool->GetLabel(), name);
                EXPECT_EQ(GtkToolLabel(b.bar, tool->GetId()), name);
            }
        }
        const wxToolBarToolBase* zoomIn = PageToolBar(0)->FindById(CMesswDiagrPanel::ID_ZOOM_IN);
        ASSERT_NE(zoomIn, nullptr);
        EXPECT_EQ(zoomIn->GetLabel(), wxString::FromUTF8(c.zoomIn));

        // The main window's tools all fit at this size: each is drawn as its 16-pixel picture,
        // far narrower than its name would be.
        wxToolBar* mainBar = m_pFrame->GetToolBar();
        ASSERT_TRUE(GtkOverflowArrowScreenRect(mainBar).IsEmpty());
        for (const wxString& name : ToolNames(mainBar)) {
            SCOPED_TRACE(name.utf8_string());
            const wxToolBarToolBase* tool = nullptr;
            for (size_t pos = 0; pos < mainBar->GetToolsCount() && !tool; ++pos) {
                const wxToolBarToolBase* t = mainBar->GetToolByPos(static_cast<int>(pos));
                if (t->IsButton() && t->GetShortHelp() == name)
                    tool = t;
            }
            ASSERT_NE(tool, nullptr);
            const wxRect rect = GetToolScreenRect(mainBar, tool->GetId());
            EXPECT_GT(rect.width, 0);
            EXPECT_LE(rect.width, 40);
        }
        SaveImageArtifact(GetScreenShot(m_pFrame->GetScreenRect()),
                          wxString("tool_names_main_window_") + c.lang);
        dialogs.clear();
        CloseFrame();
    }
}

// At 800 x 600 the measured-value page's bar has no room for its last tools; the user opens the
// arrow at its right end with the pointer and sees each tool there by its name.
TEST_F(ToolNamesTest, OverflowMenuOfTheDiagramPageNamesItsTools)
{
    for (const TLangCase& c : kLangs) {
        SCOPED_TRACE(c.lang);
        TScopedProgramCatalog catalog(c.lang);
        ASSERT_TRUE(catalog.IsOk());
        ASSERT_NO_FATAL_FAILURE(OpenShown());
        m_pFrame->GetNotebook()->SetSelection(0);
        wxToolBar* bar = PageToolBar(0);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(PumpUntil([bar] { return !GtkOverflowArrowScreenRect(bar).IsEmpty(); }))
            << "no overflow arrow at 800 x 600";
        const wxRect arrow = GtkOverflowArrowScreenRect(bar);

        wxUIActionSimulator sim;
        sim.MouseMove(arrow.GetPosition() + wxPoint(arrow.width / 2, arrow.height / 2));
        PumpEvents(50);
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([bar] { return GtkOverflowMenu(bar).bShown; })) << "the menu did not open";
        PumpEvents(300); // for the picture only: GTK paints its menu at its own pace
        SaveImageArtifact(GetScreenShot(wxDisplay(0u).GetGeometry()),
                          wxString("tool_names_overflow_") + c.lang);

        const TGtkMenuLook menu = GtkOverflowMenu(bar);
        const std::vector<wxString> names = ToolNames(bar);
        ASSERT_FALSE(menu.texts.empty());
        for (const wxString& text : menu.texts) {
            EXPECT_FALSE(text.empty()) << "a blank row";
            EXPECT_NE(std::find(names.begin(), names.end(), text), names.end()) << text;
        }
        // The last tool is always among those that had no room.
        EXPECT_EQ(menu.texts.back(), names.back());

        sim.Char(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([bar] { return !GtkOverflowMenu(bar).bShown; }));
        CloseFrame();
    }
}

} // namespace
