/*
 * Does the display arithmetic for TDisplayLayout and TWindowPos on a snapshot of the displays,
 * with no window involved. Storing goes through TakePlacement, which converts a pixel rectangle
 * with PixelsToDip. Restoring goes through GetRectAt, which converts back with DipToPixels and
 * then applies KeepRectVisible. Both conversions choose the display by GetBestDisplay on the
 * unconverted rectangle and scale only the offset from that display's client-area origin. Products
 * of coordinates are formed in int64_t so that large int values cannot overflow them.
 */
#include "app/WindowPos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int64_t Area(const wxRect& r)
{
    // A rectangle with a width or height of zero or less counts as area 0.
    return r.width > 0 && r.height > 0 ? static_cast<int64_t>(r.width) * r.height : 0;
}

// Area shared by two rectangles (0 when they do not overlap).
int64_t IntersectionArea(const wxRect& a, const wxRect& b)
{
    const int64_t left = std::max<int64_t>(a.x, b.x);
    const int64_t top = std::max<int64_t>(a.y, b.y);
    const int64_t right =
        std::min<int64_t>(static_cast<int64_t>(a.x) + a.width, static_cast<int64_t>(b.x) + b.width);
    const int64_t bottom =
        std::min<int64_t>(static_cast<int64_t>(a.y) + a.height, static_cast<int64_t>(b.y) + b.height);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

bool Contains(const wxRect& r, int64_t px, int64_t py)
{
    // Half-open: the right and bottom edges lie outside, which matches the inclusive last pixel x
    // + w - 1 used by IsRectVisible.
    return r.x <= px && px < static_cast<int64_t>(r.x) + r.width && r.y <= py &&
           py < static_cast<int64_t>(r.y) + r.height;
}

// The rectangle no larger than area and moved inside it.
wxRect MoveInto(const wxRect& rect, const wxRect& area)
{
    wxRect r = rect;
    // Shrinking comes first so that the clamp below always has room. For example, with area x 0,
    // width 1920 and rect x 1800, width 400: x = max(min(1800, 1520), 0) = 1520.
    r.width = std::min(r.width, area.width);
    r.height = std::min(r.height, area.height);
    r.x = std::max(std::min(r.x, area.x + area.width - r.width), area.x);
    r.y = std::max(std::min(r.y, area.y + area.height - r.height), area.y);
    return r;
}

int Round(double v)
{
    return static_cast<int>(std::lround(v)); // halves away from zero
}

} // namespace

const TDisplayInfo* TDisplayLayout::Display(int i) const
{
    // An invalid index falls back to the primary display, then to the first display, and yields
    // null only when there are no displays.
    if (i >= 0 && static_cast<size_t>(i) < displays.size())
        return &displays[static_cast<size_t>(i)];
    if (primary >= 0 && static_cast<size_t>(primary) < displays.size())
        return &displays[static_cast<size_t>(primary)];
    return displays.empty() ? nullptr : &displays.front();
}

int TDisplayLayout::GetBestDisplay(const wxRect& rect) const
{
    // Only a positive overlap counts, and the strict comparison keeps the earlier display on a
    // tie.
    int best = -1;
    int64_t bestArea = 0;
    for (size_t i = 0; i < displays.size(); ++i) {
        const int64_t area = IntersectionArea(displays[i].geometry, rect);
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    return best;
}

wxPoint TDisplayLayout::GetClientOrigin(int i) const
{
    return GetClientArea(i).GetTopLeft();
}

wxRect TDisplayLayout::Convert(const wxRect& rect, bool toPixels) const
{
    const int best = GetBestDisplay(rect);
    const TDisplayInfo* d = Display(best);
    if (!d)
        return rect;
    // A scale of zero or less is taken as 1.
    const double f = d->scale > 0 ? d->scale : 1.0;
    const double k = toPixels ? f : 1.0 / f;
    const wxPoint o = d->clientArea.GetTopLeft();
    // A rectangle on no display gets an offset of 0, so it starts at the primary display's client
    // origin. For example, at scale 2 with client origin (1920,0), DIP x 2020, width 400 gives
    // pixel x 1920 + 200 = 2120 and width 800.
    const int dx = best < 0 ? 0 : rect.x - o.x;
    const int dy = best < 0 ? 0 : rect.y - o.y;
    return wxRect(o.x + Round(dx * k), o.y + Round(dy * k), Round(rect.width * k), Round(rect.height * k));
}

wxRect TDisplayLayout::DipToPixels(const wxRect& rect) const
{
    return Convert(rect, true);
}

wxRect TDisplayLayout::PixelsToDip(const wxRect& rect) const
{
    return Convert(rect, false);
}

bool TDisplayLayout::IsRectVisible(const wxRect& rect) const
{
    if (displays.empty())
        return false;
    const int64_t x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // The four corners are taken at their last pixel, together with the centre.
    const int64_t points[5][2] = {
        {x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}, {x + w / 2, y + h / 2}};
    for (const auto& p : points) {
        bool inside = false;
        for (const TDisplayInfo& d : displays)
            inside = inside || Contains(d.clientArea, p[0], p[1]);
        if (!inside)
            return false;
    }
    return true;
}

wxRect TDisplayLayout::GetJointClientArea(const wxRect& rect) const
{
    if (displays.empty())
        return rect;
    int64_t left = displays[0].clientArea.x, top = displays[0].clientArea.y;
    int64_t right = left + displays[0].clientArea.width, bottom = top + displays[0].clientArea.height;
    int64_t sum = 0;
    for (const TDisplayInfo& d : displays) {
        const wxRect& c = d.clientArea;
        left = std::min<int64_t>(left, c.x);
        top = std::min<int64_t>(top, c.y);
        right = std::max<int64_t>(right, static_cast<int64_t>(c.x) + c.width);
        bottom = std::max<int64_t>(bottom, static_cast<int64_t>(c.y) + c.height);
        sum += Area(c);
    }
    // The bounding box is used only when its area equals the sum of the client areas. For example,
    // two 1920x1040 areas side by side at the same y give 3840x1040.
    if ((right - left) * (bottom - top) == sum)
        return wxRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
    // Display(-1) yields the primary display when rect lies on no display.
    return Display(GetBestDisplay(rect))->clientArea;
}

wxRect TDisplayLayout::KeepRectVisible(const wxRect& rect) const
{
    if (IsRectVisible(rect) || displays.empty())
        return rect;
    return MoveInto(rect, GetJointClientArea(rect));
}

wxRect TDisplayLayout::GetClientArea(int i) const
{
    const TDisplayInfo* d = Display(i);
    return d ? d->clientArea : wxRect();
}

wxRect TDisplayLayout::FitIntoDisplay(const wxRect& rect, const wxSize& minSize, int fallback) const
{
    if (displays.empty())
        return rect;
    const int best = GetBestDisplay(rect);
    wxRect r = rect;
    // MoveInto can still shrink the raised size, so the display's client area takes precedence
    // over minSize.
    r.width = std::max(r.width, minSize.x);
    r.height = std::max(r.height, minSize.y);
    // An invalid fallback index also ends at the primary display through Display.
    return MoveInto(r, GetClientArea(best >= 0 ? best : fallback));
}

void TWindowPos::Set(const wxPoint& pos, const wxSize& size)
{
    x = pos.x;
    y = pos.y;
    width = size.x;
    height = size.y;
}

wxRect TWindowPos::GetRect(const TDisplayLayout& layout) const
{
    return GetRectAt(layout, wxPoint(x, y));
}

wxRect TWindowPos::GetRectAt(const TDisplayLayout& layout, const wxPoint& origin) const
{
    const wxRect stored(origin.x, origin.y, width, height);
    // A size of -1 by -1 means nothing is stored, so it passes through without conversion or a
    // visibility check.
    if (width == -1 && height == -1)
        return stored;
    return layout.KeepRectVisible(layout.DipToPixels(stored));
}

void TWindowPos::TakePlacement(const TDisplayLayout& layout, bool maximised, bool iconized,
                               const wxRect& windowRect, int windowDisplay)
{
    // bMax is always updated, even when the window is iconized.
    bMax = maximised;
    if (!maximised) {
        // An iconized window's rectangle is not its normal one, so the stored values stay as they
        // are.
        if (!iconized) {
            const wxRect dip = layout.PixelsToDip(windowRect);
            Set(dip.GetTopLeft(), dip.GetSize());
        }
        return;
    }
    // The normal rectangle travels with the window to the display it was maximised on.
    const int stored = layout.GetBestDisplay(wxRect(x, y, width, height));
    // The stored position is left alone when either display is unknown or when both are the same
    // display.
    if (windowDisplay >= 0 && stored >= 0 && windowDisplay != stored) {
        const wxPoint origin = layout.GetClientOrigin(windowDisplay);
        x = origin.x;
        y = origin.y;
    }
}
