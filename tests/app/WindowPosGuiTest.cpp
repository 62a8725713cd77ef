/*
 * Checks on the real displays that the layout agrees with wxDisplay, that a frame's placement read
 * back lands where the frame was, and that dialogs and default rectangles open at the client-area
 * origin of their parent's display. Tests that read a frame's rectangle show it and wait for a
 * repaint first.
 */
#include "app/WindowPosGui.h"

#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

namespace {

class WindowPosGuiTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pFrame = new wxFrame(nullptr, wxID_ANY, "placement"); }
    void TearDown() override { DestroyAndWait(m_pFrame); }
    wxFrame* m_pFrame = nullptr;
};

TEST_F(WindowPosGuiTest, LayoutDescribesTheDisplaysPresent)
{
    const TDisplayLayout layout = GetDisplayLayout();
    ASSERT_EQ(layout.displays.size(), static_cast<size_t>(wxDisplay::GetCount()));
    ASSERT_GE(layout.displays.size(), 1u);
    ASSERT_GE(layout.primary, 0);
    ASSERT_LT(static_cast<size_t>(layout.primary), layout.displays.size());
    const TDisplayInfo& primary = layout.displays[static_cast<size_t>(layout.primary)];
    EXPECT_EQ(primary.geometry, wxDisplay().GetGeometry());
    EXPECT_TRUE(primary.geometry.Contains(primary.clientArea));
    EXPECT_GT(primary.scale, 0.0);
}

TEST_F(WindowPosGuiTest, PlacementOfAWindowGoesBackToTheSamePlace)
{
    m_pFrame->SetSize(120, 140, 400, 300);
    m_pFrame->Show();
    ASSERT_TRUE(WaitRepainted(m_pFrame)) << "never shown";
    const wxRect shown = m_pFrame->GetRect();

    TWindowPos pos;
    // Set to true first, so the check below proves GetFromWindow clears it for a frame that is not
    // maximised.
    pos.bMax = true;
    pos.GetFromWindow(m_pFrame);
    EXPECT_FALSE(pos.bMax);
    EXPECT_EQ(wxRect(pos.x, pos.y, pos.width, pos.height), shown); // the test display is unscaled
    EXPECT_EQ(pos.GetRect(), shown);

    // A placement from a display that is gone comes back on the primary display.
    pos.Set(wxPoint(-5000, -5000), wxSize(400, 300));
    const wxRect back = pos.GetRect();
    const TDisplayLayout layout = GetDisplayLayout();
    EXPECT_EQ(back.GetTopLeft(), layout.GetClientOrigin(layout.primary));
    EXPECT_EQ(back.GetSize(), wxSize(400, 300));
    // Moving the real frame there proves the fallback rectangle is visible on the displays
    // actually present.
    m_pFrame->SetSize(back);
    ASSERT_TRUE(WaitRepainted(m_pFrame));
    EXPECT_TRUE(layout.IsRectVisible(m_pFrame->GetRect()));
}

TEST_F(WindowPosGuiTest, DialogsOpenAtTheOriginOfTheirParentsDisplay)
{
    m_pFrame->Show();
    ASSERT_TRUE(WaitRepainted(m_pFrame)) << "never shown";
    const TDisplayLayout layout = GetDisplayLayout();
    const wxPoint origin = layout.GetClientOrigin(GetWindowDisplay(layout, m_pFrame));

    TWindowPos pos;
    // The stored point 700,500 is not used; only the stored size is placed at the origin of the
    // parent's display.
    pos.Set(wxPoint(700, 500), wxSize(320, 240));
    EXPECT_EQ(pos.GetRectOnDisplay(m_pFrame), wxRect(origin, wxSize(320, 240)));
    // A size of -1 means none stored, and it passes through unchanged.
    pos.width = pos.height = -1;
    EXPECT_EQ(pos.GetRectOnDisplay(m_pFrame), wxRect(origin, wxSize(-1, -1)));

    EXPECT_EQ(GetDefaultWindowRect(m_pFrame, 300, 200), wxRect(origin, wxSize(300, 200)));
    // With no parent, the primary display's client-area origin is used.
    EXPECT_EQ(GetDefaultWindowRect(nullptr, 300, 200),
              wxRect(layout.GetClientOrigin(layout.primary), wxSize(300, 200)));
}

} // namespace
