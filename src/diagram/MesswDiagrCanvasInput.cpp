// Mouse and keyboard of the diagram canvas: zoom box, pan, wheel zoom, cursor by double-click,
// legend clicks and the single keys (their table is MesswDiagrKeys, beside the view).
#include "diagram/MesswDiagrCanvas.h"

#include "diagram/MesswDiagrKeys.h"

#include <algorithm>
#include <cstdlib>

// Rows are one l.pitch high and stacked from l.digital.y and l.analog.y, digital rows checked
// first. With a pitch of 20 and l.digital.y at 100, digital row 2 starts at y 140.
bool CMesswDiagrCanvas::HitLegend(int x, int y, bool& bDigital, int& index) const
{
    const TGraphsData& data = *m_View.GetGraphsData();
    const TDiagrLayout& l = m_Geom.l;
    TDiagrRect row;
    row.x = l.legend.x;
    // While the cursor is shown, a row also spans the value column and its gap, so a click on a
    // shown value hits that graph's row.
    row.w = l.legend.w + (m_View.m_bCursor ? l.values.w + m_Geom.m.gapLegVal : 0);
    row.h = l.pitch;
    for (int i = 0; i < data.AnzDigital(); ++i) {
        row.y = l.digital.y + i * l.pitch;
        if (row.Contains(x, y)) {
            bDigital = true;
            index = i;
            return true;
        }
    }
    for (int i = 0; i < data.AnzAnalog(); ++i) {
        row.y = l.analog.y + i * l.pitch;
        if (row.Contains(x, y)) {
            bDigital = false;
            index = i;
            return true;
        }
    }
    return false;
}

// The plot areas take precedence over the legend. A left click on a legend row switches the graph
// between emphasised (2) and normal; a right click switches it between hidden (0) and normal. For
// example, a left click on a hidden graph gives 2, and a right click on an emphasised one gives 0.
bool CMesswDiagrCanvas::ButtonDown(wxMouseEvent& event, int modeAnalog, int modeDigital, bool bLeft)
{
    // Focus is taken so that the keys handled by OnKeyDown reach this window.
    if (FindFocus() != this)
        SetFocus();
    // A second button pressed during a drag is swallowed, so no second drag starts.
    if (m_DragMode != 0)
        return true;
    const int x = event.GetX(), y = event.GetY();
    const int mode = m_Geom.l.analog.Contains(x, y) ? modeAnalog : m_Geom.l.digital.Contains(x, y) ? modeDigital : 0;
    if (mode != 0) {
        m_DragMode = mode;
        m_DragStart = wxPoint(x, y);
        // Only a zoom box needs the rectangle; a pan works from m_DragStart alone.
        if (bLeft)
            m_DragRect = {x, y, 0, 0};
        // Capture keeps motion and button-up events coming while the mouse is outside the window.
        if (!HasCapture())
            CaptureMouse();
        return true;
    }
    bool bDigital = false;
    int index = -1;
    if (!HitLegend(x, y, bDigital, index))
        return false;
    TGraphsData& data = *m_View.GetGraphsData();
    // The attribute is taken through its base class so that both kinds share the toggle below.
    TGraphAttr& a = bDigital ? static_cast<TGraphAttr&>(data.Digital(static_cast<unsigned>(index)))
                             : data.Analog(static_cast<unsigned>(index));
    if (bLeft)
        a.m_DsplMode = a.m_DsplMode == 2 ? 1 : 2;
    else
        a.m_DsplMode = a.m_DsplMode == 0 ? 1 : 0;
    Invalidate();
    return true;
}

void CMesswDiagrCanvas::OnLeftDown(wxMouseEvent& event)
{
    // Presses that hit nothing are skipped so that other handlers still see them.
    if (!ButtonDown(event, 1, 2, true))
        event.Skip();
}

void CMesswDiagrCanvas::OnRightDown(wxMouseEvent& event)
{
    if (!ButtonDown(event, 3, 4, false))
        event.Skip();
}

void CMesswDiagrCanvas::EndDrag()
{
    // Capture is released only when held. Mode 0 then makes motion and button-up events fall
    // through to Skip again.
    if (HasCapture())
        ReleaseMouse();
    m_DragMode = 0;
}

void CMesswDiagrCanvas::OnMotion(wxMouseEvent& event)
{
    const int x = event.GetX(), y = event.GetY();
    if (m_DragMode == 1 || m_DragMode == 2) {
        // The box end is clamped to the area where the drag began. It keeps the start corner, so
        // dragging left or up gives a negative width or height. Example: analog x 50, w 400, start
        // x 300, mouse at 600 gives lx 450 and width 150.
        const TDiagrRect& r = m_DragMode == 1 ? m_Geom.l.analog : m_Geom.l.digital;
        const int lx = std::min(std::max(x, r.x), r.x + r.w);
        const int ly = std::min(std::max(y, r.y), r.y + r.h);
        m_DragRect = {m_DragStart.x, m_DragStart.y, lx - m_DragStart.x, ly - m_DragStart.y};
        Refresh(false);
    } else if (m_DragMode == 3 || m_DragMode == 4) {
        // Each move scrolls only the change since the last one, because m_DragStart follows the
        // mouse. A digital pan is horizontal only.
        const int dx = x - m_DragStart.x;
        const int dy = m_DragMode == 3 ? y - m_DragStart.y : 0;
        m_DragStart = wxPoint(x, y);
        m_View.ScrollPixels(dx, dy);
    } else {
        event.Skip();
    }
}

void CMesswDiagrCanvas::OnLeftUp(wxMouseEvent& event)
{
    if (m_DragMode != 1 && m_DragMode != 2) {
        event.Skip();
        return;
    }
    // The mode is read before EndDrag resets it to 0.
    const bool bAnalog = m_DragMode == 1;
    EndDrag();
    ZoomToRect(m_DragRect, bAnalog);
}

void CMesswDiagrCanvas::ZoomToRect(const TDiagrRect& r, bool bAnalog)
{
    const int minBox = m_Geom.m.minZoomBox;
    // A box under minBox in either direction zooms nothing; the repaint only removes the box.
    if (std::abs(r.w) < minBox || std::abs(r.h) < minBox) {
        Refresh(false);
        return;
    }
    // Dragging up or left zooms out. The analog range goes back to its standard Y range, and X
    // goes to the widest span centred on the current middle, followed by a reload.
    if (r.w < 0 || r.h < 0) {
        if (bAnalog)
            m_View.SetDsplRangeY(m_View.m_StdYMin, m_View.m_StdYMax);
        m_View.ZoomX(m_View.GetMaxSpanX(), m_View.m_DsplXMin + (m_View.m_DsplXMax - m_View.m_DsplXMin) * 0.5);
        m_View.LoadMesswData(false, true);
    } else {
        // Y zooms in only while the range is wider than TYZoomInRangeMax. The box's bottom pixel
        // row r.y + r.h - 1 gives the lower value.
        if (bAnalog && m_View.m_DsplYMax - m_View.m_DsplYMin > TYZoomInRangeMax)
            m_View.SetDsplRangeY(m_View.ValueOfY(r.y + r.h - 1), m_View.ValueOfY(r.y));
        // X zooms in only while the span is wider than the smallest allowed; r.x + r.w - 1 is the
        // box's last column.
        if (m_View.m_DsplXMax - m_View.m_DsplXMin > m_View.GetMinSpanX())
            m_View.SetDsplRangeX(static_cast<int64_t>(m_View.PosOfX(r.x)),
                                 static_cast<int64_t>(m_View.PosOfX(r.x + r.w - 1)));
    }
    m_View.NotifyDsplTage();
    Invalidate();
}

void CMesswDiagrCanvas::OnRightUp(wxMouseEvent& event)
{
    if (m_DragMode != 3 && m_DragMode != 4) {
        event.Skip();
        return;
    }
    EndDrag();
    // The reload for the panned window can drop the cursor's position; then the canvas is
    // refreshed explicitly.
    const bool hadCursor = m_View.HasCursorPos();
    m_View.LoadMesswData(false, true);
    if (hadCursor && !m_View.HasCursorPos())
        Refresh(false);
}

void CMesswDiagrCanvas::OnLeftDClick(wxMouseEvent& event)
{
    const int x = event.GetX(), y = event.GetY();
    if (!m_Geom.l.analog.Contains(x, y) && !m_Geom.l.digital.Contains(x, y)) {
        event.Skip();
        return;
    }
    // A double-click places the cursor only in a plot area and only while the cursor is switched
    // on.
    if (m_View.m_bCursor)
        m_View.SetCursorAtX(x);
}

void CMesswDiagrCanvas::OnWheel(wxMouseEvent& event)
{
    // Rotation accumulates until a full delta, with 120 used when the event gives none. Rotations
    // of 60 and 60 give steps 0 and then 1. A rotation of -150 gives step -1 and leaves -30. Only
    // the sign counts, so several steps in one event zoom once.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    m_WheelRest += event.GetWheelRotation();
    const int steps = m_WheelRest / delta;
    m_WheelRest %= delta;
    if (steps == 0)
        return;
    const int x = event.GetX(), y = event.GetY();
    const bool inAnalog = m_Geom.l.analog.Contains(x, y);
    const bool inPlot = inAnalog || m_Geom.l.digital.Contains(x, y);
    // Without Ctrl the time axis zooms around the mouse's time in either plot area. With Ctrl the
    // value axis zooms around the mouse's value, only in the analog area.
    if (!event.ControlDown()) {
        if (inPlot) {
            if (steps > 0)
                m_View.ZoomInXAt(m_View.PosOfX(x));
            else
                m_View.ZoomOutXAt(m_View.PosOfX(x));
        }
    } else if (inAnalog) {
        if (steps > 0)
            m_View.ZoomInYAt(m_View.ValueOfY(y));
        else
            m_View.ZoomOutYAt(m_View.ValueOfY(y));
    }
}

void CMesswDiagrCanvas::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (m_DragMode != 0) {
        // During a drag every key is swallowed. Escape cancels only a zoom box, without zooming; a
        // pan keeps running.
        if (key == WXK_ESCAPE && (m_DragMode == 1 || m_DragMode == 2)) {
            EndDrag();
            Refresh(false);
        }
        return;
    }
    // The same key can map to a different action depending on whether the cursor is on; unmapped
    // keys are skipped.
    const EDiagrKeyAction action = MesswDiagrKeyAction(key, event.GetModifiers(), m_View.m_bCursor);
    if (action == EDiagrKeyAction::None) {
        event.Skip();
        return;
    }
    DoMesswDiagrKeyAction(m_View, action);
    if (m_pPage == nullptr)
        return;
    TDatumUhrzeit zeitp;
    switch (action) {
    case EDiagrKeyAction::ToggleCursor: m_pPage->UpdateToolCursor(); break;
    case EDiagrKeyAction::ToggleRaster: m_pPage->UpdateToolRaster(); break;
    case EDiagrKeyAction::NotizAdd:
        // The note dialog opens only when a cursor time point can be obtained.
        if (GetCursorZeitp(m_View, zeitp))
            m_pPage->ShowNotizAddDlg(zeitp);
        break;
    default: break;
    }
}
