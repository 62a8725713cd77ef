/*
 * Shows the statistics diagram in a panel and prints it; the canvas owns the data, the bar layout
 * built from them, both axes, the legend and the info box. Data are loaded through NewGraphsData
 * or CreateZeitp, which drop the layout, and then RefreshDiagr builds the layout for the diagram
 * type, sets the axis ranges and lays everything out through SetDrawMembers and CalcLayout.
 * Painting redraws the static diagram into a cached bitmap only when m_bRedraw is set. On every
 * paint it draws the hovered time point's highlight and info box over a copy of that bitmap. The
 * layout points into the data's time points, so the destructor, Reset, NewGraphsData and
 * CreateZeitp each reset it before the data change.
 */
#include "statistics/StatDiagrCanvas.h"

#include "app/ColourWx.h"
#include "app/ComponentsGui.h"
#include "app/PrintDc.h"
#include "statistics/StatDcMetrics.h"
#include "statistics/StatDiagrData.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace {

// The background colour fills the whole client area; the grid colour is used for the dotted raster
// and the hover slot borders.
const wxColour s_Hintergrund(235, 235, 235);
const wxColour s_Raster(100, 100, 100);

wxFont MakeFont(int points)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CStatDiagrCanvas, wxPanel)
    EVT_WINDOW_CREATE(CStatDiagrCanvas::OnWindowCreate)
    EVT_SIZE(CStatDiagrCanvas::OnSize)
    EVT_PAINT(CStatDiagrCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(CStatDiagrCanvas::OnEraseBackground)
    EVT_SET_FOCUS(CStatDiagrCanvas::OnSetFocus)
    EVT_MOTION(CStatDiagrCanvas::OnMotion)
    EVT_LEAVE_WINDOW(CStatDiagrCanvas::OnLeaveWindow)
    EVT_KEY_DOWN(CStatDiagrCanvas::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

CStatDiagrCanvas::CStatDiagrCanvas(wxWindow* parent, IStatDiagrPage* page)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxBORDER_SUNKEN | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE, "panel"),
      m_pPanel(page)
{
    // Together with the empty OnEraseBackground, this leaves the whole background to OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A highlight needs the focus; losing it must take the highlight away at once.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        if (m_iZpMaus != -1)
            Refresh(false);
        event.Skip();
    });
    Reset();
}

CStatDiagrCanvas::~CStatDiagrCanvas()
{
    // The layout points into the data's time points: it goes first.
    m_pBars.reset();
    m_pData.reset();
}

// Returns the canvas to an empty diagram. Because m_bDatenNeu is set, painting shows only the
// background and hovering is off until RefreshDiagr.
void CStatDiagrCanvas::Reset()
{
    m_Titel.clear();
    m_DiagrType = 0;
    m_pBars.reset();
    m_pData.reset();
    m_iZpMaus = -1;
    m_iZpInfoBox = -1;
    m_bDatenNeu = true;
    m_bRedraw = true;
    m_bRaster = true;
    m_bLangBez = true;
    SetDrawMembers(0);
}

// The returned data belong to the canvas and last until the next NewGraphsData or Reset.
TStatDiagrData* CStatDiagrCanvas::NewGraphsData(int anzGraphs)
{
    // The old layout points into the old time points: it must not outlive them.
    m_pBars.reset();
    m_iZpInfoBox = -1;
    m_pData = std::make_unique<TStatDiagrData>(anzGraphs);
    m_bDatenNeu = true;
    return m_pData.get();
}

TStatZeitpList* CStatDiagrCanvas::CreateZeitp(int xRange, const TDatum& datum)
{
    // Without data this asserts and returns nullptr. The layout and the cached info box are
    // dropped before the time point list changes.
    wxCHECK_MSG(m_pData, nullptr, "m_pData");
    m_pBars.reset();
    m_iZpInfoBox = -1;
    m_pData->m_ZeitpList.CreateNewStatZeitp(xRange, datum);
    m_bDatenNeu = true;
    return &m_pData->m_ZeitpList;
}

wxSize CStatDiagrCanvas::GetResolution(wxDC& dc) const
{
    // The DC's PPI is divided by the content scale factor, so 192 ppi at scale 2 gives 96; a scale
    // that is not positive counts as 1.
    const wxSize ppi = dc.GetPPI();
    const double scale = GetContentScaleFactor() > 0 ? GetContentScaleFactor() : 1.0;
    return wxSize(static_cast<int>(std::lround(ppi.GetWidth() / scale)),
                  static_cast<int>(std::lround(ppi.GetHeight() / scale)));
}

// Type 0 sets the resolution-dependent sizes and fonts, type 1 rebuilds the legend entries and
// then the layout, type 2 redoes the layout only, and any other type asserts.
void CStatDiagrCanvas::SetDrawMembers(int type)
{
    wxClientDC dc(this);
    dc.SetMapMode(wxMM_TEXT);
    switch (type) {
    case 0: {
        const wxSize res = GetResolution(dc);
        // Each size is converted with the resolution of its own direction; pen widths use the mean
        // of both.
        const int rx = res.GetWidth(), ry = res.GetHeight(), rm = (rx + ry) / 2;
        m_PpiY = ry;
        m_AxisPen = Mm(3, rm);
        m_GridPen = Mm(2, rm);
        m_XAchse.SetTickLen(Mm(20, rx));
        m_YAchse.SetTickLen(Mm(20, ry));
        m_MarginX = Mm(25, rx);
        m_MarginY = Mm(25, ry);
        m_TitelGap = Mm(22, ry);
        m_XAchse.SetTopGap(m_TitelGap);
        m_XAchse.SetRowGap(Mm(3, ry));
        m_YAchse.SetLabelGap(Mm(15, rx));
        const int below = Mm(22, ry);
        // Labels may reach below the plot by the allowance and above it by nine tenths of it: 20
        // below gives 18 above.
        m_YAchse.SetAllowance(below, below * 9 / 10);
        m_LegendeGap = Mm(60, ry);
        m_Legende.SetColGap(Mm(80, rx));
        m_Legende.SetRowGap(Mm(20, ry));
        m_InfoBox.SetMargin(Mm(15, rx));
        m_InfoBox.SetColGap(Mm(20, rx));
        m_InfoBox.SetRowGap(Mm(15, ry));
        dc.SetFont(MakeFont(m_FontTitel));
        m_TitelHeight = dc.GetCharHeight();
        dc.SetFont(MakeFont(m_FontAchse));
        // The X axis keeps these axis-font metrics for its later CalcHeight.
        m_XAchse.InitTextMetrics(TStatDcMetrics(dc));
        dc.SetFont(*wxNORMAL_FONT);
        break;
    }
    case 1:
        m_Legende.Clear();
        if (m_pData) {
            for (int g = 0; g < m_pData->GetAnzGraphs(); ++g) {
                const TStatGraphAttr& attr = m_pData->m_AttrPtrArr.Graph(static_cast<unsigned>(g));
                m_Legende.AddItem(attr.GetTxt(m_bLangBez), attr.m_Col);
            }
        }
        CalcLayout(dc);
        break;
    case 2: CalcLayout(dc); break;
    default: wxFAIL_MSG("Assert failure"); break;
    }
}

// Sizes are computed in dependency order. The Y label width gives the plot width pw (client width
// minus both margins and wy), pw fixes the legend's height, and the plot height ph is what remains
// vertically. For example, a client 800 wide with margins of 25 and wy 60 gives pw 690.
void CStatDiagrCanvas::CalcLayout(wxDC& dc)
{
    // Without a layout object the data are being replaced (or were never shown): the axes and
    // bars would point at time points that are gone.
    if (!m_bCreated || !m_pData || !m_pBars)
        return;
    const wxSize cs = GetClientSize();
    m_ClientW = cs.GetWidth();
    m_ClientH = cs.GetHeight();
    dc.SetFont(MakeFont(m_FontAchse));
    const int wy = m_YAchse.CalcWidth(TStatDcMetrics(dc));
    const int pw = m_ClientW - 2 * m_MarginX - wy;
    m_Legende.SetAvailWidth(pw);
    dc.SetFont(MakeFont(m_FontLegende));
    const int hl = m_Legende.CalcLayout(TStatDcMetrics(dc), true);
    const int hx = m_XAchse.CalcHeight();
    const int t = m_MarginY + m_TitelHeight + m_TitelGap;
    const int ph = m_ClientH - 2 * m_MarginY - m_TitelHeight - m_TitelGap - hx - m_LegendeGap - hl;
    const int px = wy + m_MarginX;
    const int pb = t + ph;
    m_YAchse.SetHeight(ph);
    m_YAchse.SetLeft(px);
    m_YAchse.SetBottom(pb);
    m_XAchse.SetWidth(pw);
    m_XAchse.SetLeft(px);
    m_XAchse.SetY(pb);
    m_Legende.SetPos(px, pb + hx + m_LegendeGap);
    CalcPosSizeBars(m_pBars, m_XAchse, m_YAchse);
    m_RectTitel = wxRect(m_MarginX, m_MarginY, m_ClientW - 2 * m_MarginX, m_TitelHeight);
    // The plot's top row is pb - (ph - 1) = t + 1, matching the Y axis. Sizes below 1 make
    // DrawDiagram skip the plot.
    m_RectPlot = wxRect(px, t + 1, pw, ph);
    dc.SetFont(*wxNORMAL_FONT);
}

// Modes outside 0 to 4 assert and return. The layout is always recreated from the current data. In
// mode 3, a Y range the user set is kept, and only the layout is fitted to the axis unit.
void CStatDiagrCanvas::RefreshDiagr(int mode)
{
    wxCHECK_RET(mode >= 0 && mode <= 4, "Assert failure");
    ::Create(m_pBars, m_DiagrType, m_pData.get());
    if (m_pBars) {
        if (mode == 3 && !m_YAchse.IsDefault()) {
            InitByAxis(m_pBars, m_YAchse.GetDataEinh());
        } else {
            InitByData(m_pBars);
            m_YAchse.SetRange(GetEinhForY(m_pBars), GetMinForY(m_pBars), GetMaxForY(m_pBars),
                              IsDefaultForY(m_pBars));
        }
    }
    // X label rows are rebuilt only for modes 0, 3 and 4, and only when there are time points.
    if ((mode == 0 || mode == 3 || mode == 4) && m_pData) {
        if (m_pData->m_ZeitpList.GetAnzZeitp() > 0)
            m_XAchse.SetValRange(m_pData->m_ZeitpList);
        if (m_pPanel)
            m_pPanel->SetNotizenZeitraum();
    }
    m_bDatenNeu = false;
    SetDrawMembers(1);
    // Slots may have moved, so the hovered time point is found again from the mouse.
    UpdateHoverFromMouse();
    m_iZpInfoBox = -1;
    m_bRedraw = true;
    Refresh(false);
    Update();
}

void CStatDiagrCanvas::RenderAgain()
{
    // Marks the cached image as stale; Update paints at once instead of waiting.
    m_bRedraw = true;
    Refresh(false);
    Update();
}

void CStatDiagrCanvas::ShowRaster(bool bShow)
{
    m_bRaster = bShow;
    RenderAgain();
}

void CStatDiagrCanvas::AutoScaleY()
{
    if (!m_pBars)
        return;
    InitByData(m_pBars);
    // When the layout reports its default range, the axis is left as it is.
    if (IsDefaultForY(m_pBars))
        return;
    m_YAchse.SetRange(GetEinhForY(m_pBars), GetMinForY(m_pBars), GetMaxForY(m_pBars), false);
    m_iZpInfoBox = -1;
    // New labels can change the Y axis width, so the layout is redone.
    SetDrawMembers(2);
    RenderAgain();
}

void CStatDiagrCanvas::ToggleLangBez()
{
    m_bLangBez = !m_bLangBez;
    m_iZpInfoBox = -1;
    // Legend texts and info box names depend on m_bLangBez, so both are rebuilt.
    SetDrawMembers(1);
    RenderAgain();
}

void CStatDiagrCanvas::DrawRaster(wxDC& dc)
{
    dc.SetPen(wxPen(s_Raster, m_GridPen, wxPENSTYLE_DOT));
    const int step = std::max(m_YAchse.GetStep(), 1);
    // Grid lines use the Y axis's ticks, in divided units, and are placed at v times the divisor.
    for (int64_t v = m_YAchse.GetFirstTick(); v <= m_YAchse.GetLastTick(); v += step) {
        const int y = m_YAchse.GetPosY(v * m_YAchse.GetDivisor());
        dc.DrawLine(m_RectPlot.x, y, m_RectPlot.x + m_RectPlot.width, y);
    }
    dc.SetPen(wxNullPen);
}

// Drawing order: title, grid, bars, plot frame, axes, legend. The grid lies under the bars, and
// the frame covers bar edges on its line.
void CStatDiagrCanvas::DrawDiagram(wxDC& dc)
{
    if (!m_Titel.empty()) {
        dc.SetFont(MakeFont(m_FontTitel));
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetClippingRegion(m_RectTitel);
        const wxSize ext = dc.GetTextExtent(m_Titel);
        // A title wider than its rectangle starts at the left and is clipped; otherwise it is
        // centred. In both cases it sits on the rectangle's bottom.
        const int x = ext.GetWidth() < m_RectTitel.width
                          ? m_RectTitel.x + (m_RectTitel.width - ext.GetWidth()) / 2
                          : m_RectTitel.x;
        dc.DrawText(m_Titel, x, m_RectTitel.y + m_RectTitel.height - ext.GetHeight());
        dc.DestroyClippingRegion();
        dc.SetFont(*wxNORMAL_FONT);
    }
    if (m_RectPlot.width > 1 && m_RectPlot.height > 0 && m_pBars) {
        if (m_bRaster)
            DrawRaster(dc);
        Draw(m_pBars, dc, -1, m_PpiY);
        dc.SetPen(wxPen(*wxBLACK, m_AxisPen, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_RectPlot);
        dc.SetFont(MakeFont(m_FontAchse));
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        m_XAchse.Draw(dc);
        m_YAchse.Draw(dc);
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
    }
    dc.SetFont(MakeFont(m_FontLegende));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    m_Legende.Draw(dc);
    dc.SetFont(*wxNORMAL_FONT);
}

// The box is centred over the hovered slot with its bottom at the mouse, then clamped into the
// plot, right edge first. Example: plot x 100 width 500, slot at 560 width 40, box 120 wide: 560 +
// 20 - 60 = 520 becomes 479. A box wider than the plot ends up at its left edge.
wxPoint CStatDiagrCanvas::GetInfoBoxPos(int w, int h) const
{
    int x = m_XAchse.GetPosX(m_iZpMaus) + m_XAchse.GetSlotWidth() / 2 - w / 2;
    x = std::min(x, m_RectPlot.x + m_RectPlot.width - w - 1);
    x = std::max(x, m_RectPlot.x);
    int y = m_MausPos.y - h;
    y = std::min(y, m_RectPlot.y + m_RectPlot.height - h - 1);
    y = std::max(y, m_RectPlot.y);
    return wxPoint(x, y);
}

void CStatDiagrCanvas::DrawHover(wxDC& dc)
{
    const int h = m_iZpMaus;
    const int l = m_XAchse.GetPosX(h);
    const int r = m_XAchse.GetPosX(h + 1);
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The white highlight includes the right border column, and the grid and that time point's
    // bars are redrawn on it under the same clip.
    dc.DrawRectangle(l, m_RectPlot.y, r - l + 1, m_RectPlot.height);
    dc.SetPen(wxPen(s_Raster, m_GridPen, wxPENSTYLE_DOT));
    dc.DrawLine(l, m_RectPlot.y, l, m_RectPlot.y + m_RectPlot.height - 1);
    dc.DrawLine(r, m_RectPlot.y, r, m_RectPlot.y + m_RectPlot.height - 1);
    dc.SetClippingRegion(l, m_RectPlot.y, r - l + 1, m_RectPlot.height);
    if (m_bRaster)
        DrawRaster(dc);
    Draw(m_pBars, dc, h, m_PpiY);
    dc.DestroyClippingRegion();

    // The info box is rebuilt only when the hovered time point differs from the cached one. It is
    // measured on a small memory DC with the legend font and rendered into a bitmap at least 1 by
    // 1.
    if (m_iZpInfoBox != h) {
        wxBitmap tmp(10, 10);
        wxMemoryDC mdc(tmp);
        mdc.SetFont(MakeFont(m_FontLegende));
        m_InfoBox.Clear();
        for (int g = 0; g < m_pData->GetAnzGraphs(); ++g) {
            const TStatGraphAttr& attr = m_pData->m_AttrPtrArr.Graph(static_cast<unsigned>(g));
            m_InfoBox.AddItem(attr.GetTxt(m_bLangBez) + ":", attr.m_Col, wxString());
        }
        SetInfoBoxData(m_pBars, h, m_InfoBox);
        int w = 0, hb = 0;
        m_InfoBox.CalcSize(TStatDcMetrics(mdc), w, hb);
        mdc.SelectObject(wxNullBitmap);
        m_InfoBoxImage =
            CreateScaledBitmap(wxSize(std::max(w, 1), std::max(hb, 1)), GetContentScaleFactor(), -1);
        wxMemoryDC idc(m_InfoBoxImage);
        idc.SetFont(MakeFont(m_FontLegende));
        m_InfoBox.Draw(idc);
        idc.SelectObject(wxNullBitmap);
        m_iZpInfoBox = h;
    }
    // The position follows the mouse, so it is recomputed on every paint.
    const wxPoint pos = GetInfoBoxPos(m_InfoBox.GetWidth(), m_InfoBox.GetHeight());
    dc.DrawBitmap(m_InfoBoxImage, pos.x, pos.y);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void CStatDiagrCanvas::UpdateHover(const wxPoint& p)
{
    int i = -1;
    const int n = m_XAchse.GetAnzZp();
    // Hovering needs current data, an axis whose slot count matches the layout's, and a point
    // inside the plot.
    if (m_pBars && !m_bDatenNeu && n > 0 && n == m_pBars->AnzZeitp() && m_RectPlot.Contains(p)) {
        // The binary search finds the last slot whose left border is at most p.x. With borders 0,
        // 10, 20, 30 and x 15 it ends at slot 1, and 10 <= 15 <= 20 confirms it; a shared border
        // counts to the left slot.
        int lo = 0, hi = n - 1;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (m_XAchse.GetPosX(mid) <= p.x)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (m_XAchse.GetPosX(lo) <= p.x && p.x <= m_XAchse.GetPosX(lo + 1))
            i = lo;
    }
    bool bChanged;
    if (i == -1) {
        bChanged = m_iZpMaus != -1;
        m_iZpMaus = -1;
    } else {
        m_iZpMaus = i;
        m_MausPos = p;
        // A hit always repaints, since the info box follows the mouse; a miss repaints only if
        // something was shown.
        bChanged = true;
    }
    if (bChanged) {
        Refresh(false);
        Update();
    }
}

void CStatDiagrCanvas::UpdateHoverFromMouse()
{
    UpdateHover(ScreenToClient(wxGetMousePosition()));
}

void CStatDiagrCanvas::OnWindowCreate(wxWindowCreateEvent& event)
{
    // The event is skipped on so other handlers see it. Only this window's own creation counts.
    // The size event it sends makes the first layout and bitmaps.
    event.Skip();
    if (event.GetWindow() != this)
        return;
    m_bCreated = true;
    wxSizeEvent size(GetSize(), GetId());
    size.SetEventObject(this);
    ProcessWindowEvent(size);
}

void CStatDiagrCanvas::OnSize(wxSizeEvent& event)
{
    SetDrawMembers(2);
    const wxSize cs = GetClientSize();
    if (cs.GetWidth() > 0 && cs.GetHeight() > 0) {
        const double scale = GetContentScaleFactor();
        // Both bitmaps are remade at the new client size and redrawn in full; a zero size keeps
        // the old ones.
        m_BackBuffer = CreateScaledBitmap(cs, scale, -1);
        m_Image = CreateScaledBitmap(cs, scale, -1);
        m_bRedraw = true;
    }
    event.Skip();
}

void CStatDiagrCanvas::OnPaint(wxPaintEvent&)
{
    const wxSize cs = GetClientSize();
    if (m_Image.IsOk() && m_BackBuffer.IsOk()) {
        // The static diagram is drawn only when stale. Each paint copies it into the back buffer,
        // so the hover can be drawn over it without redrawing the diagram.
        if (m_bRedraw) {
            wxMemoryDC mdc(m_Image);
            mdc.SetMapMode(wxMM_TEXT);
            mdc.SetPen(*wxTRANSPARENT_PEN);
            mdc.SetBrush(wxBrush(s_Hintergrund));
            // The background overlaps each edge by 2 pixels.
            mdc.DrawRectangle(-2, -2, cs.GetWidth() + 4, cs.GetHeight() + 4);
            if (!m_bDatenNeu)
                DrawDiagram(mdc);
            m_bRedraw = false;
        }
        wxMemoryDC bdc(m_BackBuffer);
        bdc.DrawBitmap(m_Image, 0, 0);
    }
    wxBufferedPaintDC dc(this, m_BackBuffer.IsOk() ? m_BackBuffer : wxNullBitmap);
    dc.SetMapMode(wxMM_TEXT);
    if (!m_BackBuffer.IsOk()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(s_Hintergrund));
        dc.DrawRectangle(-2, -2, cs.GetWidth() + 4, cs.GetHeight() + 4);
    }
    // The highlight is shown only with the focus and a hovered index inside the layout.
    if (!m_bDatenNeu && m_pBars && HasFocus() && m_iZpMaus != -1 && m_iZpMaus < m_pBars->AnzZeitp())
        DrawHover(dc);
}

void CStatDiagrCanvas::OnEraseBackground(wxEraseEvent&) {}

void CStatDiagrCanvas::OnSetFocus(wxFocusEvent& event)
{
    // The highlight depends on the focus, so the hovered slot is found again.
    UpdateHoverFromMouse();
    Refresh(false);
    event.Skip();
}

void CStatDiagrCanvas::OnMotion(wxMouseEvent& event)
{
    UpdateHover(event.GetPosition());
    event.Skip();
}

void CStatDiagrCanvas::OnLeaveWindow(wxMouseEvent& event)
{
    if (m_iZpMaus != -1) {
        m_iZpMaus = -1;
        Refresh(false);
        Update();
    }
    event.Skip();
}

void CStatDiagrCanvas::OnKeyDown(wxKeyEvent& event)
{
    const int mods = event.GetModifiers();
    // A, G and L act only without modifiers; with modifiers they fall through to Skip.
    const bool bNone = (mods & (wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT | wxMOD_META)) == 0;
    const bool bCtrl = (mods & wxMOD_CONTROL) != 0;
    switch (event.GetKeyCode()) {
    case 'A':
        if (!bNone)
            break;
        AutoScaleY();
        return;
    case 'G':
        if (!bNone)
            break;
        m_bRaster = !m_bRaster;
        RenderAgain();
        if (m_pPanel)
            m_pPanel->UpdateToolRaster();
        return;
    case 'L':
        if (!bNone)
            break;
        ToggleLangBez();
        return;
    case WXK_END:
        // End and Home are consumed even without Ctrl.
        if (bCtrl && m_pPanel)
            m_pPanel->GotoLastLogTag();
        return;
    case WXK_HOME:
        if (bCtrl && m_pPanel)
            m_pPanel->GotoFirstLogTag();
        return;
    case WXK_UP:
        if (m_pPanel)
            m_pPanel->GotoNxtZeitraum();
        return;
    case WXK_DOWN:
        if (m_pPanel)
            m_pPanel->GotoPreZeitraum();
        return;
    default: break;
    }
    // Unhandled keys go on to other handlers.
    event.Skip();
}

void CStatDiagrCanvas::PrintDiagr(wxDC& dc, const wxRect& area)
{
    // The picture laid out for the client size is scaled onto the page area and drawn only when
    // the scaling is positive.
    if (ScalePictureToPage(dc, area, m_ClientW, m_ClientH) > 0)
        DrawDiagram(dc);
}

// ---- Printout -------------------------------------------------------------------------------

CStatDiagrPrintout::CStatDiagrPrintout(CStatDiagrCanvas* canvas, const wxString& title)
    : wxPrintout(title), m_pCanvas(canvas)
{
}

bool CStatDiagrPrintout::HasPage(int page)
{
    // The diagram is always printed on a single page.
    return page == 1;
}

bool CStatDiagrPrintout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    // With no DC or canvas the page is reported as failed.
    if (!dc || !m_pCanvas)
        return false;
    m_pCanvas->PrintDiagr(*dc, PrintableArea(*this));
    return true;
}

void CStatDiagrPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}
