// The sized dialogs on the screen the test runs on (ctest runs this binary on an 800 x 600 and a
// 1366 x 768 Xvfb screen): each opens from the real main window inside the display's client
// area, with fresh settings, with a size stored on a 1920 x 1080 screen and with one stored
// smaller than the dialog can be; at its minimum size every control is whole and none covers
// another, and a dialog that keeps its placement never stores less than that minimum.

#include "SizedDialogFixture.h"

#include "app/WindowPosGui.h"
#include "comm/LgrPxHubCfgDlg.h"
#include "customer/KundenAdminDlg.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/Messwerte.h"
#include "device/SetupData.h"
#include "diagram/ProfilDlg.h"
#include "statistics/StatProfilDlg.h"
#include "support/LayoutCheck.h"
#include "ui/notes/NotizenVerwDlg.h"
#include "ui/setup/SetupDlg.h"

#include <wx/display.h>
#include <wx/notebook.h>

#include <functional>
#include <memory>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const wxRect& r)
{
    return out << '(' << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << ')';
}

namespace {

// How the dialog of a case is opened and closed again.
enum class EOpen {
    Modal,    // ShowModal; ended by its Cancel or Close button
    Wizard,   // RunWizard; ended by the driver
    Modeless, // Show; ended by `close`
};

class WindowSizeTest;

struct TDlgCase
{
    const char* what;
    EOpen open;
    // The dialog's stored placement in the main window's settings; null: it keeps none.
    TWindowPos TCfgWindow::*placement;
    // Makes the dialog with its placement (null where it keeps none).
    std::function<wxDialog*(WindowSizeTest&, TWindowPos*)> make;
    int endId; // the button that ends it (wxID_NONE: the driver or Destroy)
};

// Where a case's placement comes from.
struct TPlacementCase
{
    const char* what;
    TWindowPos pos;
};

const TPlacementCase kPlacements[] = {
    {"fresh settings", TWindowPos()},
    {"stored on 1920x1080", TWindowPos{150, 60, 1650, 990, false}},
    {"stored at 300x200", TWindowPos{40, 40, 300, 200, false}},
};

class WindowSizeTest : public SizedDialogFixture
{
public:

protected:
    // Opens the case's dialog, runs `look` while it is shown, and ends it as the user would.
    void WithShown(const TDlgCase& c, TWindowPos* pos, const std::function<void(wxDialog&)>& look)
    {
        if (c.open == EOpen::Modeless && c.placement == &TCfgWindow::NotizenVerwDlg) {
            m_pFrame->ShowNotizenVerwDlg(-1);
            wxDialog* dlg = m_pFrame->GetNotizenVerwDlg();
            ASSERT_NE(dlg, nullptr);
            ASSERT_TRUE(WaitRepainted(dlg));
            look(*dlg);
            Click(*dlg, c.endId);
            ASSERT_TRUE(PumpUntil([this] { return m_pFrame->GetNotizenVerwDlg() == nullptr; }));
            return;
        }
        wxDialog* dlg = c.make(*this, pos);
        ASSERT_NE(dlg, nullptr);
        switch (c.open) {
        case EOpen::Modal:
            RunModal(*dlg, [&] {
                ASSERT_TRUE(WaitRepainted(dlg));
                look(*dlg);
                Click(*dlg, c.endId);
            });
            break;
        case EOpen::Wizard: {
            auto* wizard = dynamic_cast<CSetupDlg*>(dlg);
            ASSERT_NE(wizard, nullptr);
            TModalScript script([&](wxDialog* shown) {
                DriveModal(
                    *shown,
                    [&look, shown] {
                        ASSERT_TRUE(WaitRepainted(shown));
                        look(*shown);
                    },
                    EModalEnd::ByDriver);
                return static_cast<int>(wxID_NONE);
            });
            wizard->RunWizard();
            EXPECT_EQ(script.Shown(), 1);
            break;
        }
        case EOpen::Modeless:
            dlg->Show();
            ASSERT_TRUE(WaitRepainted(dlg));
            look(*dlg);
            break;
        }
        DestroyAndWait(dlg);
    }
};

const TDlgCase kDialogs[] = {
    {"display profile", EOpen::Modal, &TCfgWindow::ProfilDlg,
     [](WindowSizeTest& t, TWindowPos* pos) -> wxDialog* {
         return new CProfilDlg(t.Page(0), &t.m_Setup, &t.m_DevList, &t.m_Bez, t.m_MesswProfile, t.m_Colours,
                               pos);
     },
     wxID_CANCEL},
    {"statistics profile", EOpen::Modal, &TCfgWindow::StatProfDlg,
     [](WindowSizeTest& t, TWindowPos* pos) -> wxDialog* {
         return new CStatProfilDlg(t.Page(1), &t.m_Setup, &t.m_DevList, &t.m_Bez, t.m_StatProfile, t.m_Colours,
                                   pos);
     },
     wxID_CANCEL},
    // Made by the main window itself.
    {"notes management", EOpen::Modeless, &TCfgWindow::NotizenVerwDlg, nullptr, wxID_CLOSE},
    {"customer administration", EOpen::Modal, nullptr,
     [](WindowSizeTest& t, TWindowPos*) -> wxDialog* {
         return new CKundenAdminDlg(t.Frame(), t.Datenpfad(), t.m_KundenVerw, t.m_Autostart);
     },
     wxID_CLOSE},
    {"setup wizard", EOpen::Wizard, nullptr,
     [](WindowSizeTest& t, TWindowPos*) -> wxDialog* {
         return new CSetupDlg(t.Frame(), t.m_Setup, t.m_Bez);
     },
     wxID_NONE},
    {"logger settings", EOpen::Modeless, nullptr,
     [](WindowSizeTest& t, TWindowPos*) -> wxDialog* { return new CLgrPxHubCfgDlg(t.Frame(), &t.m_Setup); },
     wxID_NONE},
};

TEST_F(WindowSizeTest, EveryDialogOpensInsideTheClientAreaAndIsWholeAtItsMinimumSize)
{
    ASSERT_NE(Open(), nullptr);
    m_pFrame->Show();
    ASSERT_TRUE(WaitRepainted(m_pFrame));
    const wxRect area = wxDisplay(m_pFrame).GetClientArea();
    SCOPED_TRACE(testing::Message() << "screen " << wxDisplay(m_pFrame).GetGeometry() << ", client area " << area);

    for (const TDlgCase& c : kDialogs) {
        for (const TPlacementCase& p : kPlacements) {
            if (c.placement == nullptr && p.pos != TWindowPos())
                continue;
            SCOPED_TRACE(testing::Message() << c.what << ", " << p.what);
            TWindowPos* pos = nullptr;
            if (c.placement != nullptr) {
                pos = &(m_pFrame->GetCfgWindow().*c.placement);
                *pos = p.pos;
            }
            wxSize minSize;
            WithShown(c, pos, [&](wxDialog& dlg) {
                EXPECT_TRUE(area.Contains(dlg.GetScreenRect())) << "opened at " << dlg.GetScreenRect();
                minSize = dlg.GetMinSize();
                EXPECT_TRUE(minSize.x > 0 && minSize.y > 0) << "no minimum size";
                EXPECT_GE(dlg.GetSize().x, minSize.x);
                EXPECT_GE(dlg.GetSize().y, minSize.y);

                // The user makes it as small as it goes.
                dlg.SetSize(wxSize(100, 100));
                EXPECT_TRUE(WaitRepainted(&dlg));
                dlg.Layout();
                // Splitters settle their panes in later events; a loaded machine is slow.
                PumpUntil([&dlg] { return LayoutFaults(&dlg).empty(); });
                if (minSize.x > 0 && minSize.y > 0) {
                    EXPECT_EQ(dlg.GetSize(), minSize);
                }
                for (const std::string& fault : LayoutFaults(&dlg))
                    ADD_FAILURE() << "at " << dlg.GetSize().x << 'x' << dlg.GetSize().y << ": " << fault;
            });
            if (pos != nullptr && minSize.x > 0) {
                // The test display is unscaled: the stored size is in pixels.
                EXPECT_GE(pos->width, minSize.x) << "stored smaller than the minimum";
                EXPECT_GE(pos->height, minSize.y) << "stored smaller than the minimum";
            }
        }
    }
}

} // namespace
