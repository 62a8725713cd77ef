#include "app/WindowPos.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failures for rectangles.
inline std::ostream& operator<<(std::ostream& out, const wxRect& r)
{
    return out << '(' << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << ')';
}

namespace {

TDisplayInfo Display(const wxRect& geometry, double scale = 1.0, int panel = 0)
{
    TDisplayInfo d;
    d.geometry = geometry;
    d.clientArea = wxRect(geometry.x, geometry.y + panel, geometry.width, geometry.height - panel);
    d.scale = scale;
    return d;
}

TDisplayLayout Layout(std::initializer_list<TDisplayInfo> displays, int primary = 0)
{
    TDisplayLayout layout;
    layout.displays = displays;
    layout.primary = primary;
    return layout;
}

// 1920x1080 with a 30-pixel panel on top.
const TDisplayLayout kSingle = Layout({Display(wxRect(0, 0, 1920, 1080), 1.0, 30)});
// Two of equal height side by side.
const TDisplayLayout kTwoEqual =
    Layout({Display(wxRect(0, 0, 1920, 1080)), Display(wxRect(1920, 0, 1920, 1080))});
// A tall one left of a low one: a gap below the right display.
const TDisplayLayout kTwoUneven =
    Layout({Display(wxRect(0, 0, 1920, 1200)), Display(wxRect(1920, 0, 1280, 800))});
// An unscaled primary on the right, a doubly scaled display on the left.
const TDisplayLayout kScaled =
    Layout({Display(wxRect(-2560, 0, 2560, 1440), 2.0), Display(wxRect(0, 0, 1920, 1080), 1.0, 40)}, 1);

TEST(DisplayLayoutTest, BestDisplayIsTheFirstWithTheLargestShare)
{
    const struct
    {
        const TDisplayLayout* layout;
        wxRect rect;
        int best;
    } cases[] = {
        {&kTwoEqual, wxRect(100, 100, 400, 300), 0},
        {&kTwoEqual, wxRect(1800, 100, 400, 300), 1},  // 120 vs 280 columns
        {&kTwoEqual, wxRect(1720, 100, 400, 300), 0},  // 200 vs 200: the first
        {&kTwoEqual, wxRect(4000, 100, 400, 300), -1}, // off every display
        {&kTwoEqual, wxRect(100, 100, 0, 300), -1},    // empty rectangle
        {&kScaled, wxRect(-100, 10, 400, 300), 1},
        {&kScaled, wxRect(-300, 10, 400, 300), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout->GetBestDisplay(c.rect), c.best) << c.rect;
    EXPECT_EQ(TDisplayLayout().GetBestDisplay(wxRect(0, 0, 10, 10)), -1);
}

TEST(DisplayLayoutTest, ConversionFollowsTheDisplaysScale)
{
    const struct
    {
        wxRect dip;
        wxRect pixels;
    } cases[] = {
        // Unscaled display: unchanged.
        {wxRect(100, 200, 800, 600), wxRect(100, 200, 800, 600)},
        // Doubly scaled display: offset from its origin and size doubled.
        {wxRect(-2560 + 100, 50, 600, 400), wxRect(-2560 + 200, 100, 1200, 800)},
        // Halves round away from zero.
        {wxRect(-2560, 0, 301, 201), wxRect(-2560, 0, 602, 402)},
        // On no display: the primary's client-area origin, its scale.
        {wxRect(9000, 9000, 800, 600), wxRect(0, 40, 800, 600)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kScaled.DipToPixels(c.dip), c.pixels) << c.dip;

    EXPECT_EQ(kScaled.PixelsToDip(wxRect(-2560 + 201, 101, 1201, 801)), wxRect(-2560 + 101, 51, 601, 401));
    const TDisplayLayout odd = Layout({Display(wxRect(0, 0, 3000, 2000), 1.5)});
    EXPECT_EQ(odd.PixelsToDip(wxRect(3, 0, 999, 1001)), wxRect(2, 0, 666, 667));
    EXPECT_EQ(odd.DipToPixels(wxRect(1, 0, 3, 5)), wxRect(2, 0, 5, 8)); // 1.5 -> 2, 4.5 -> 5, 7.5 -> 8
}

TEST(DisplayLayoutTest, VisibleWhenCornersAndCentreAreOnDisplays)
{
    const struct
    {
        const TDisplayLayout* layout;
        wxRect rect;
        bool visible;
    } cases[] = {
        {&kSingle, wxRect(0, 30, 1920, 1050), true},
        {&kSingle, wxRect(0, 29, 100, 100), false},     // top edge under the panel
        {&kSingle, wxRect(1821, 100, 100, 100), false}, // one column too far right
        {&kTwoEqual, wxRect(1000, 100, 2000, 500), true},
        {&kTwoUneven, wxRect(1500, 600, 1000, 400), false}, // lower right corner in the gap
        {&kTwoUneven, wxRect(1500, 300, 1000, 400), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout->IsRectVisible(c.rect), c.visible) << c.rect;
    EXPECT_FALSE(TDisplayLayout().IsRectVisible(wxRect(0, 0, 10, 10)));
}

TEST(DisplayLayoutTest, KeepRectVisibleMovesAndShrinksIntoTheTargetArea)
{
    const struct
    {
        const TDisplayLayout* layout;
        wxRect rect;
        wxRect kept;
    } cases[] = {
        // Spanning two equal displays: stays.
        {&kTwoEqual, wxRect(1000, 100, 2000, 500), wxRect(1000, 100, 2000, 500)},
        // Joint area of two equal displays: moved back from the right edge.
        {&kTwoEqual, wxRect(3500, 100, 800, 600), wxRect(3040, 100, 800, 600)},
        // Into the gap of uneven displays: into the tall display, which holds most of it.
        {&kTwoUneven, wxRect(1500, 600, 1000, 700), wxRect(920, 500, 1000, 700)},
        // Larger than the only display: shrunk to its client area at its origin.
        {&kSingle, wxRect(-50, -50, 3000, 2000), wxRect(0, 30, 1920, 1050)},
        // Above the panel: moved down.
        {&kSingle, wxRect(100, 0, 800, 600), wxRect(100, 30, 800, 600)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout->KeepRectVisible(c.rect), c.kept) << c.rect;

    EXPECT_EQ(kTwoEqual.GetJointClientArea(wxRect()), wxRect(0, 0, 3840, 1080));
    EXPECT_EQ(kTwoUneven.GetJointClientArea(wxRect(2000, 10, 100, 100)), wxRect(1920, 0, 1280, 800));
    EXPECT_EQ(kTwoUneven.GetJointClientArea(wxRect(9000, 10, 100, 100)), wxRect(0, 0, 1920, 1200));
}

// Where a dialog opens: on one display's client area, whatever its default or stored size and
// wherever centring on its parent put it.
TEST(DisplayLayoutTest, FitIntoDisplayKeepsAWindowInsideTheClientAreaItOpensOn)
{
    // 800x600 and 1366x768, each with a 32-pixel panel on top.
    const TDisplayLayout small = Layout({Display(wxRect(0, 0, 800, 600), 1.0, 32)});
    const TDisplayLayout laptop = Layout({Display(wxRect(0, 0, 1366, 768), 1.0, 32)});
    const wxSize none(-1, -1);
    const struct
    {
        const char* what;
        const TDisplayLayout* layout;
        wxRect rect;
        wxSize minSize;
        int fallback;
        wxRect fitted;
    } cases[] = {
        {"inside: stays", &small, wxRect(10, 40, 300, 200), none, 0, wxRect(10, 40, 300, 200)},
        {"larger, centred on a parent at the origin", &small, wxRect(-220, -133, 1020, 733), none, 0,
         wxRect(0, 32, 800, 568)},
        {"wider only: the height stays", &small, wxRect(-100, 34, 900, 531), none, 0, wxRect(0, 34, 800, 531)},
        {"past the right and lower edges", &laptop, wxRect(900, 500, 600, 400), none, 0,
         wxRect(766, 368, 600, 400)},
        {"under the panel", &laptop, wxRect(100, 0, 400, 300), none, 0, wxRect(100, 32, 400, 300)},
        {"stored on 1920x1080", &laptop, wxRect(0, 32, 1700, 1000), none, 0, wxRect(0, 32, 1366, 736)},
        {"smaller than its minimum: raised", &small, wxRect(100, 100, 300, 200), wxSize(500, 400), 0,
         wxRect(100, 100, 500, 400)},
        {"raised, then moved back inside", &small, wxRect(500, 300, 100, 100), wxSize(500, 400), 0,
         wxRect(300, 200, 500, 400)},
        {"a minimum larger than the area gives way", &small, wxRect(0, 32, 300, 200), wxSize(900, 700), 0,
         wxRect(0, 32, 800, 568)},
        {"half a minimum: only the width is raised", &small, wxRect(10, 40, 300, 200), wxSize(400, -1), 0,
         wxRect(10, 40, 400, 200)},
        // Two displays: the one that shows most of it; on none, the parent's.
        {"mostly on the second display", &kTwoEqual, wxRect(1800, -50, 2100, 700), none, 0,
         wxRect(1920, 0, 1920, 700)},
        {"on the first display, reaching into the second", &kTwoEqual, wxRect(1000, 100, 1500, 500), none, 1,
         wxRect(420, 100, 1500, 500)},
        {"on no display: the parent's", &kTwoEqual, wxRect(9000, 100, 400, 300), none, 1,
         wxRect(3440, 100, 400, 300)},
        {"on the scaled display left of the primary", &kScaled, wxRect(-3000, 100, 800, 600), none, 1,
         wxRect(-2560, 100, 800, 600)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout->FitIntoDisplay(c.rect, c.minSize, c.fallback), c.fitted) << c.what;
    EXPECT_EQ(TDisplayLayout().FitIntoDisplay(wxRect(-5, -5, 10, 10), none, 0), wxRect(-5, -5, 10, 10));
}

TEST(WindowPosTest, GetRectConvertsAndKeepsVisible)
{
    TWindowPos pos;
    EXPECT_EQ(pos.GetRect(kSingle), wxRect(-1, -1, -1, -1)); // never stored
    pos.x = 300;
    pos.y = 400;
    EXPECT_EQ(pos.GetRect(kSingle), wxRect(300, 400, -1, -1));

    // Stored on a display that is gone: at the primary's client-area origin, fitted.
    pos.Set(wxPoint(-2000, 100), wxSize(1000, 700));
    EXPECT_EQ(pos.GetRect(kSingle), wxRect(0, 30, 1000, 700));
    // Doubled to (-1440, 200, 2000x1400), it reaches past both displays and is moved back into
    // the scaled one, which holds most of it.
    EXPECT_EQ(pos.GetRect(kScaled), wxRect(-2000, 40, 2000, 1400));
    pos.Set(wxPoint(5000, 100), wxSize(1000, 700));
    EXPECT_EQ(pos.GetRect(kScaled), wxRect(0, 40, 1000, 700));

    // Placed at a display's origin with the stored size, scaled by that display.
    pos.Set(wxPoint(10, 10), wxSize(500, 300));
    EXPECT_EQ(pos.GetRectAt(kScaled, wxPoint(-2560, 0)), wxRect(-2560, 0, 1000, 600));
    EXPECT_EQ(pos.GetRectAt(kScaled, wxPoint(0, 40)), wxRect(0, 40, 500, 300));
    pos.width = pos.height = -1;
    EXPECT_EQ(pos.GetRectAt(kScaled, wxPoint(0, 40)), wxRect(0, 40, -1, -1));
}

TEST(WindowPosTest, TakePlacement)
{
    // A normal window on the scaled display is stored in device-independent units.
    TWindowPos pos;
    pos.TakePlacement(kScaled, false, false, wxRect(-2560 + 200, 100, 1200, 800), 0);
    EXPECT_EQ(pos, (TWindowPos{-2560 + 100, 50, 600, 400, false}));

    // Iconized and not maximised: what was stored stays.
    TWindowPos iconized = pos;
    iconized.bMax = true;
    iconized.TakePlacement(kScaled, false, true, wxRect(-32000, -32000, 160, 30), -1);
    EXPECT_EQ(iconized, (TWindowPos{-2560 + 100, 50, 600, 400, false}));

    // Maximised on the other display: the normal rectangle follows it there.
    TWindowPos maxed = pos;
    maxed.TakePlacement(kScaled, true, false, wxRect(0, 40, 1920, 1040), 1);
    EXPECT_EQ(maxed, (TWindowPos{0, 40, 600, 400, true}));

    // Maximised on the display it is stored on, or on none: nothing moves.
    for (int shown : {0, -1}) {
        TWindowPos same = pos;
        same.TakePlacement(kScaled, true, false, wxRect(-2560, 0, 2560, 1440), shown);
        EXPECT_EQ(same, (TWindowPos{-2560 + 100, 50, 600, 400, true})) << shown;
    }
}

} // namespace
