// The sized dialogs under a real window manager (ctest runs this binary under openbox with a
// panel at the bottom, on an 1366 x 768 and an 800 x 600 screen): each is opened from the real
// main window and closed three times by Escape, three times by its Close or Cancel button and
// three times by the title bar's close box, with real key presses and clicks. It opens at the
// same rectangle every time, with its frame inside the work area the panel leaves and every
// control whole, and what it stores is the rectangle it has on the screen, its frame counted
// once. At its minimum size every control is whole too. Each is opened right after a dialog
// whose frame differs (fixed-size or resizable), which the toolkit would take for its own.

#include "SizedDialogFixture.h"

#include "app/AutostartCfgData.h"
#include "comm/LgrPxHubCfgDlg.h"
#include "customer/KundenAdminDlg.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/Messwerte.h"
#include "device/SetupData.h"
#include "diagram/ProfilDlg.h"
#include "readout/autostart/AutostartCfgDlg.h"
#include "statistics/StatProfilDlg.h"
#include "support/LayoutCheck.h"
#include "support/XDesk.h"
#include "ui/MainFrameRules.h"
#include "ui/notes/NotizEditDlg.h"
#include "ui/notes/NotizenVerwDlg.h"
#include "ui/setup/SetupDlg.h"

#include <X11/keysym.h>
#include <wx/notebook.h>

#include <cstdlib>
#include <functional>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const wxRect& r)
{
    return out << '(' << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << ')';
}

namespace {

enum class EOpen {
    Modal,     // made by the test and run modally
    Wizard,    // made by the test, RunWizard
    Modeless,  // made by the test and shown beside the main window
    FrameMade, // made and shown by the main window's own command, destroyed by it when closed
};

enum class EClose { Escape, Button, CloseBox };

const char* CloseName(EClose how)
{
    switch (how) {
    case EClose::Escape: return "Escape";
    case EClose::Button: return "its button";
    case EClose::CloseBox: return "the close box";
    }
    return "";
}

class WindowManagerTest;

struct TWmCase
{
    const char* what;
    EOpen open;
    // The dialog's stored placement in the main window's settings; null: it keeps none.
    TWindowPos TCfgWindow::*placement;
    // Makes the dialog (EOpen::FrameMade: opens it and returns it).
    std::function<wxDialog*(WindowManagerTest&)> make;
    int closeId;           // its Close or Cancel button
    bool resizable = true; // the manager's frame round it has resize handles
};

class WindowManagerTest : public SizedDialogFixture
{
public:
    TWindowPos* Placement(const TWmCase& c)
    {
        return c.placement ? &(m_pFrame->GetCfgWindow().*c.placement) : nullptr;
    }

protected:
    // Opens the case's dialog, runs `look` once the window manager has placed it, then `close`,
    // and waits until the dialog is closed.
    void OpenAndClose(const TWmCase& c, const std::function<void(wxDialog&)>& look,
                      const std::function<void(wxDialog&)>& close)
    {
        auto drive = [&](wxDialog& dlg, const std::function<bool()>& closed) {
            ASSERT_TRUE(PumpUntil([&dlg] { return dlg.IsShownOnScreen(); }, kXPatienceMs)) << "not shown";
            look(dlg);
            close(dlg);
            EXPECT_TRUE(PumpUntil(closed, kXPatienceMs)) << "still open";
        };
        if (c.open == EOpen::FrameMade) {
            wxDialog* dlg = c.make(*this);
            ASSERT_NE(dlg, nullptr);
            drive(*dlg, [this, dlg] {
                return m_pFrame->GetNotizenVerwDlg() != dlg && m_pFrame->GetNotizAddDlg() != dlg;
            });
            PumpEvents(20);
            return;
        }
        wxDialog* dlg = c.make(*this);
        ASSERT_NE(dlg, nullptr);
        switch (c.open) {
        case EOpen::Modal: RunModal(*dlg, [&] { drive(*dlg, [dlg] { return !dlg->IsModal(); }); }); break;
        case EOpen::Wizard: {
            TModalScript script([&](wxDialog* shown) {
                DriveModal(*shown, [&drive, shown] { drive(*shown, [shown] { return !shown->IsModal(); }); });
                return static_cast<int>(wxID_NONE);
            });
            auto* wizard = dynamic_cast<CSetupDlg*>(dlg);
            ASSERT_NE(wizard, nullptr);
            wizard->RunWizard();
            EXPECT_EQ(script.Shown(), 1);
            break;
        }
        case EOpen::Modeless:
            dlg->Show();
            drive(*dlg, [dlg] { return !dlg->IsShown(); });
            break;
        case EOpen::FrameMade: break;
        }
        dlg->Destroy();
        PumpEvents(20);
    }

    // The toolkit guesses a new window's frame from the last window with a title bar it saw:
    // shows a dialog whose frame differs from the case's (a fixed-size one before a resizable
    // one, a resizable one before a fixed-size one) until the manager has placed it, and
    // destroys it.
    void ShowOtherFrame(const TWmCase& c)
    {
        wxDialog* other = c.resizable ? static_cast<wxDialog*>(new CLgrPxHubCfgDlg(Frame(), &m_Setup))
                                      : new CAutostartCfgDlg(Frame(), Datenpfad(), m_Autostart);
        other->Show();
        EXPECT_TRUE(XSettledPlacement(other).bFramed) << "not placed by the window manager";
        other->Destroy();
        PumpEvents(20);
    }
};

const TWmCase kDialogs[] = {
    {"display profile", EOpen::Modal, &TCfgWindow::ProfilDlg,
     [](WindowManagerTest& t) -> wxDialog* {
         return new CProfilDlg(t.Page(0), &t.m_Setup, &t.m_DevList, &t.m_Bez, t.m_MesswProfile, t.m_Colours,
                               &t.MainFrame().GetCfgWindow().ProfilDlg);
     },
     wxID_CANCEL},
    {"statistics profile", EOpen::Modal, &TCfgWindow::StatProfDlg,
     [](WindowManagerTest& t) -> wxDialog* {
         return new CStatProfilDlg(t.Page(1), &t.m_Setup, &t.m_DevList, &t.m_Bez, t.m_StatProfile,
                                   t.m_Colours, &t.MainFrame().GetCfgWindow().StatProfDlg);
     },
     wxID_CANCEL},
    {"notes management", EOpen::FrameMade, &TCfgWindow::NotizenVerwDlg,
     [](WindowManagerTest& t) -> wxDialog* {
         t.FrameCommand(ID_NOTIZEN_VERW);
         return t.MainFrame().GetNotizenVerwDlg();
     },
     wxID_CLOSE},
    {"note dialog", EOpen::FrameMade, nullptr,
     [](WindowManagerTest& t) -> wxDialog* {
         t.FrameCommand(ID_NOTIZ_ADD);
         return t.MainFrame().GetNotizAddDlg();
     },
     wxID_CANCEL},
    {"customer administration", EOpen::Modal, nullptr,
     [](WindowManagerTest& t) -> wxDialog* {
         return new CKundenAdminDlg(t.Frame(), t.Datenpfad(), t.m_KundenVerw, t.m_Autostart);
     },
     wxID_CLOSE},
    {"setup wizard", EOpen::Wizard, nullptr,
     [](WindowManagerTest& t) -> wxDialog* { return new CSetupDlg(t.Frame(), t.m_Setup, t.m_Bez); },
     wxID_CANCEL},
    {"autostart settings", EOpen::Modal, nullptr,
     [](WindowManagerTest& t) -> wxDialog* {
         return new CAutostartCfgDlg(t.Frame(), t.Datenpfad(), t.m_Autostart);
     },
     wxID_CANCEL},
    // Shown modeless: run modally it first reads the logger's configuration.
    {"logger settings", EOpen::Modeless, nullptr,
     [](WindowManagerTest& t) -> wxDialog* { return new CLgrPxHubCfgDlg(t.Frame(), &t.m_Setup); },
     wxID_CANCEL, false},
};

void CloseAs(wxDialog& dlg, EClose how, int closeId)
{
    switch (how) {
    case EClose::Escape:
        // The manager gives a new window the focus once it is mapped; a loaded machine maps late.
        ASSERT_TRUE(PumpUntil([&dlg] { return XHasFocus(&dlg); }, kXPatienceMs)) << "no focus";
        XPressKey(XK_Escape);
        break;
    case EClose::Button: {
        wxWindow* button = dlg.FindWindow(closeId);
        ASSERT_NE(button, nullptr);
        XClick(button);
        break;
    }
    case EClose::CloseBox: XCloseByManager(&dlg); break;
    }
}

TEST_F(WindowManagerTest, EveryDialogReopensWhereItWasInsideTheWorkArea)
{
    ASSERT_TRUE(XHasWindowManager()) << "run under with-xvfb.sh with TORVEL_XVFB_WM=openbox";
    ASSERT_NE(Open(), nullptr);
    m_pFrame->Show();
    const TXPlacement frame = XSettledPlacement(m_pFrame);
    ASSERT_TRUE(frame.bMapped && frame.bFramed);
    const wxRect area = XWorkArea();
    SCOPED_TRACE(testing::Message() << "work area " << area);

    for (const TWmCase& c : kDialogs) {
        SCOPED_TRACE(c.what);
        if (TWindowPos* pos = Placement(c))
            *pos = TWindowPos();
        ShowOtherFrame(c);
        TXPlacement first;
        bool bFirst = true;
        for (EClose how : {EClose::Escape, EClose::Button, EClose::CloseBox}) {
            for (int i = 1; i <= 3; ++i) {
                SCOPED_TRACE(testing::Message() << "closed by " << CloseName(how) << ", opening " << i);
                TXPlacement seen;
                OpenAndClose(
                    c,
                    [&](wxDialog& dlg) {
                        seen = XSettledPlacement(&dlg);
                        EXPECT_TRUE(seen.bMapped && seen.bFramed) << "not placed by the window manager";
                        if (bFirst) {
                            first = seen;
                            bFirst = false;
                        }
                        // The same rectangle: under a heavily loaded machine the setup wizard was
                        // once seen a pixel off its first place (centred again when its frame came),
                        // which no user sees; a frame counted twice moves a window 20 px or more.
                        EXPECT_EQ(seen.client.GetSize(), first.client.GetSize()) << "first opened at " << first.client;
                        EXPECT_LE(std::abs(seen.client.x - first.client.x), 1) << "first opened at " << first.client;
                        EXPECT_LE(std::abs(seen.client.y - first.client.y), 1) << "first opened at " << first.client;
                        EXPECT_TRUE(area.Contains(seen.Outer())) << "with its frame " << seen.Outer();
                        for (const std::string& fault : LayoutFaults(&dlg))
                            ADD_FAILURE()
                                << "at " << dlg.GetSize().x << 'x' << dlg.GetSize().y << ": " << fault;
                    },
                    [&](wxDialog& dlg) { CloseAs(dlg, how, c.closeId); });
                if (HasFatalFailure())
                    return;
                if (const TWindowPos* pos = Placement(c)) {
                    // The test display is unscaled: the stored rectangle is in pixels.
                    EXPECT_EQ(wxRect(pos->x, pos->y, pos->width, pos->height), seen.Outer())
                        << "stored, against the window with its frame as it was on the screen";
                }
            }
        }
    }
}

TEST_F(WindowManagerTest, EveryDialogIsWholeAtItsMinimumInsideTheWorkArea)
{
    ASSERT_TRUE(XHasWindowManager()) << "run under with-xvfb.sh with TORVEL_XVFB_WM=openbox";
    ASSERT_NE(Open(), nullptr);
    m_pFrame->Show();
    XSettledPlacement(m_pFrame);
    const wxRect area = XWorkArea();
    SCOPED_TRACE(testing::Message() << "work area " << area);

    for (const TWmCase& c : kDialogs) {
        SCOPED_TRACE(c.what);
        if (TWindowPos* pos = Placement(c))
            *pos = TWindowPos();
        ShowOtherFrame(c);
        OpenAndClose(
            c,
            [&](wxDialog& dlg) {
                XSettledPlacement(&dlg);
                // The user drags its corner as far in as the window manager lets it go.
                dlg.SetSize(wxSize(100, 100));
                const TXPlacement seen = XSettledPlacement(&dlg);
                EXPECT_TRUE(area.Contains(seen.Outer())) << "with its frame " << seen.Outer();
                // Its minimum holds the frame once: the manager stops the client where the
                // dialog's own minimum, frame included, is reached.
                EXPECT_EQ(seen.Outer().GetSize(), dlg.GetMinSize());
                for (const std::string& fault : LayoutFaults(&dlg))
                    ADD_FAILURE() << "at " << seen.client.width << 'x' << seen.client.height << ": " << fault;
            },
            [&](wxDialog& dlg) { CloseAs(dlg, EClose::Button, c.closeId); });
    }
}

} // namespace
