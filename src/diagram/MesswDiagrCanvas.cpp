/*
 * Shows the measured-value diagram in a panel and prints it. THost passes the view's date and data
 * queries to the page, or gives defaults when there is no page. Painting uses two bitmaps of
 * client size. m_BmpDiagr holds the diagram and is redrawn only while m_View.m_bRedraw is set.
 * m_BmpFrame gets a fresh copy of it on each paint, and the cursor, note marks and zoom box are
 * drawn on top. Layout runs in m_Geom.SetDrawMembers by level; levels 1 and 2 wait until
 * OnWindowCreate has set m_bCreated.
 */
#include "diagram/MesswDiagrCanvas.h"

#include "app/ComponentsGui.h"
#include "app/PrintDc.h"
#include "diagram/MesswDiagrRender.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

wxBEGIN_EVENT_TABLE(CMesswDiagrCanvas, wxPanel)
    EVT_PAINT(CMesswDiagrCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(CMesswDiagrCanvas::OnEraseBackground)
    EVT_SIZE(CMesswDiagrCanvas::OnSize)
    EVT_WINDOW_CREATE(CMesswDiagrCanvas::OnWindowCreate)
    EVT_LEFT_DOWN(CMesswDiagrCanvas::OnLeftDown)
    EVT_LEFT_UP(CMesswDiagrCanvas::OnLeftUp)
    EVT_LEFT_DCLICK(CMesswDiagrCanvas::OnLeftDClick)
    EVT_RIGHT_DOWN(CMesswDiagrCanvas::OnRightDown)
    EVT_RIGHT_UP(CMesswDiagrCanvas::OnRightUp)
    EVT_MOTION(CMesswDiagrCanvas::OnMotion)
    EVT_MOUSEWHEEL(CMesswDiagrCanvas::OnWheel)
    EVT_KEY_DOWN(CMesswDiagrCanvas::OnKeyDown)
wxEND_EVENT_TABLE()

CMesswDiagrCanvas::CMesswDiagrCanvas(wxWindow* parent, IMesswDiagrPage* page, bool bEinTag)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE,
              "panel"),
      m_Host(*this, page), m_pPage(page), m_View(m_Host, bEinTag)
{
    // The picture is painted whole from the bitmaps; the toolkit need not clear first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_Host.m_bActive = true;
    // Only level 0 runs here; levels 1 and 2 return early until the window-create event arrives.
    SetDrawMembers(0);
}

CMesswDiagrCanvas::~CMesswDiagrCanvas()
{
    m_Host.m_bActive = false;
    // A window must not be destroyed while it still holds the mouse capture, for example one taken
    // by a drag.
    if (HasCapture())
        ReleaseMouse();
}

// The page behind the view -------------------------------------------------------------------

void CMesswDiagrCanvas::THost::LoadMesswTage(TGraphsData& data, const TDatum& first, int n, int minDist, bool discard)
{
    // Every forward checks for a null page. Without one, the getters give a default TDatum and
    // GetHeute gives today's date.
    if (m_pPage != nullptr)
        m_pPage->LoadMesswTage(data, first, n, minDist, discard);
}

TDatum CMesswDiagrCanvas::THost::GetFirstLogTag()
{
    return m_pPage != nullptr ? m_pPage->GetFirstLogTag() : TDatum();
}

TDatum CMesswDiagrCanvas::THost::GetLastLogTag()
{
    return m_pPage != nullptr ? m_pPage->GetLastLogTag() : TDatum();
}

TDatum CMesswDiagrCanvas::THost::GetPreLogTag(const TDatum& datum)
{
    return m_pPage != nullptr ? m_pPage->GetPreLogTag(datum) : TDatum();
}

TDatum CMesswDiagrCanvas::THost::GetNxtLogTag(const TDatum& datum)
{
    return m_pPage != nullptr ? m_pPage->GetNxtLogTag(datum) : TDatum();
}

void CMesswDiagrCanvas::THost::SetNotizenZeitraum(const TDatum& von, const TDatum& bis)
{
    if (m_pPage != nullptr)
        m_pPage->SetNotizenZeitraum(von, bis);
}

TDatum CMesswDiagrCanvas::THost::GetHeute()
{
    return m_pPage != nullptr ? m_pPage->GetHeute() : TDatum(wxDateTime::Today());
}

// Layout and painting -------------------------------------------------------------------------

void CMesswDiagrCanvas::SetFixedPpi(int ppi)
{
    m_FixedPpi = ppi;
    // Rebuilds level 0 and then level 1 so both measure at the new resolution; before creation
    // only level 0 takes effect.
    SetDrawMembers(0);
    SetDrawMembers(1);
    Invalidate();
}

void CMesswDiagrCanvas::SetDrawMembers(int level)
{
    if (level != 0 && !m_bCreated)
        return;
    wxClientDC dc(this);
    dc.SetMapMode(wxMM_TEXT);
    // The reported ppi is divided by the content scale, so a screen reporting 192 at scale 2 lays
    // out as 96. A scale of 0 or less counts as 1.
    const double scale = GetContentScaleFactor() > 0 ? GetContentScaleFactor() : 1.0;
    const wxSize ppi = dc.GetPPI();
    const int ppiX = m_FixedPpi > 0 ? m_FixedPpi : static_cast<int>(std::lround(ppi.x / scale));
    const int ppiY = m_FixedPpi > 0 ? m_FixedPpi : static_cast<int>(std::lround(ppi.y / scale));
    // Texts are measured in fonts sized for the resolution the layout assumes.
    const CDiagrFonts fonts(ScreenFontScale(dc));
    TDcTextMetrics tm(dc, fonts);
    const wxSize cs = GetClientSize();
    m_Geom.SetDrawMembers(level, m_View, !m_Titel.empty(), tm, ppiX, ppiY, cs.x, cs.y);
}

double CMesswDiagrCanvas::ScreenFontScale(const wxDC& screen) const
{
    const int ppiY = screen.GetPPI().y;
    // With a fixed 96 ppi on a screen reporting 144, fonts are scaled by 0.667. Without a fixed
    // ppi, or with a reported ppi of 0, the factor is 1.
    return m_FixedPpi > 0 && ppiY > 0 ? static_cast<double>(m_FixedPpi) / ppiY : 1.0;
}

void CMesswDiagrCanvas::Invalidate()
{
    m_View.m_bRedraw = true;
    // Refresh(false) skips erasing, and the flag makes the next PrepareFrame redraw the diagram
    // bitmap.
    Refresh(false);
}

void CMesswDiagrCanvas::DrawDiagram(wxDC& dc)
{
    const wxSize cs = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(kDiagrBackground.r, kDiagrBackground.g, kDiagrBackground.b)));
    // The fill reaches 2 px past each edge of the client area, so no border pixel keeps old
    // content.
    dc.DrawRectangle(-2, -2, cs.x + 4, cs.y + 4);
    const CDiagrFonts fonts(ScreenFontScale(dc));
    TDcTextMetrics tm(dc, fonts);
    TDiagrPicture pic;
    CMesswDiagrPainter painter(m_View, m_Geom, tm, m_Titel, pic);
    painter.DrawDiagram();
    RenderDiagrPicture(dc, pic, fonts);
}

void CMesswDiagrCanvas::DrawOverlays(wxDC& dc)
{
    const CDiagrFonts fonts(ScreenFontScale(dc));
    TDcTextMetrics tm(dc, fonts);
    TDiagrPicture pic;
    CMesswDiagrPainter painter(m_View, m_Geom, tm, m_Titel, pic);
    painter.DrawCursorOverlay();
    painter.DrawNotizMarks();
    painter.DrawZoomBox(m_DragMode, m_DragRect);
    RenderDiagrPicture(dc, pic, fonts);
}

void CMesswDiagrCanvas::PrepareFrame()
{
    // Until OnSize has made both bitmaps, nothing is prepared; OnPaint then draws only the
    // overlays into a plain buffer.
    if (!m_BmpDiagr.IsOk() || !m_BmpFrame.IsOk())
        return;
    // The diagram is redrawn only when flagged. Cursor or zoom-box changes just copy the diagram
    // again and draw the overlays on top.
    if (m_View.m_bRedraw) {
        wxMemoryDC mdc(m_BmpDiagr);
        DrawDiagram(mdc);
        m_View.m_bRedraw = false;
    }
    wxMemoryDC src(m_BmpDiagr);
    wxMemoryDC dst(m_BmpFrame);
    dst.Blit(0, 0, m_BmpFrame.GetWidth(), m_BmpFrame.GetHeight(), &src, 0, 0);
}

const wxBitmap& CMesswDiagrCanvas::ComposePicture()
{
    // Builds the same frame a paint would show, without painting the window.
    PrepareFrame();
    if (m_BmpFrame.IsOk()) {
        wxMemoryDC dc(m_BmpFrame);
        DrawOverlays(dc);
    }
    return m_BmpFrame;
}

void CMesswDiagrCanvas::OnPaint(wxPaintEvent&)
{
    PrepareFrame();
    if (m_BmpFrame.IsOk()) {
        wxBufferedPaintDC dc(this, m_BmpFrame);
        DrawOverlays(dc);
    } else {
        wxBufferedPaintDC dc(this);
        DrawOverlays(dc);
    }
}

void CMesswDiagrCanvas::OnEraseBackground(wxEraseEvent&)
{
}

void CMesswDiagrCanvas::OnSize(wxSizeEvent& event)
{
    // Relays the layout at level 2 for the new client size, before the bitmaps are replaced.
    SetDrawMembers(2);
    const wxSize cs = GetClientSize();
    if (cs.x > 0 && cs.y > 0) {
        const double scale = GetContentScaleFactor();
        // The new bitmaps hold no picture yet, so the redraw flag is set below. A zero-sized
        // client area keeps the old bitmaps.
        m_BmpDiagr = CreateScaledBitmap(cs, scale, 24);
        m_BmpFrame = CreateScaledBitmap(cs, scale, 24);
        m_View.m_bRedraw = true;
    }
    event.Skip();
}

void CMesswDiagrCanvas::OnWindowCreate(wxWindowCreateEvent& event)
{
    if (event.GetWindow() == this && !m_bCreated) {
        m_bCreated = true;
        // Graphs set before the window existed were not measured then: their legend texts
        // are, before the size event lays out the rest.
        if (m_View.GetGraphsData() != nullptr)
            SetDrawMembers(1);
        // Now that m_bCreated allows every level, the size event lays out the view and creates the
        // bitmaps.
        SendSizeEvent();
    }
    event.Skip();
}

// Printing ------------------------------------------------------------------------------------

bool CMesswDiagrCanvas::PrintDiagr(wxDC& dc, const wxRect& area)
{
    // Without a layout of some size there is no scale to print at.
    if (ScalePictureToPage(dc, area, m_Geom.l.W, m_Geom.l.H) <= 0)
        return false;
    // The screen's picture: laid out and measured with the screen's fonts, drawn with them, and
    // scaled once by the user scale.
    wxClientDC screen(this);
    // Text is measured with the screen's fonts so it fits the layout in m_Geom; the page scale
    // comes from ScalePictureToPage above.
    const CDiagrFonts fonts(ScreenFontScale(screen));
    TDcTextMetrics tm(screen, fonts);
    TDiagrPicture pic;
    CMesswDiagrPainter painter(m_View, m_Geom, tm, m_Titel, pic);
    painter.DrawDiagram();
    painter.DrawNotizMarks();
    // The cursor is printed only while it is shown and placed; the zoom box is never printed.
    if (m_View.m_bCursor && m_View.HasCursorPos())
        painter.DrawCursorOverlay();
    RenderDiagrPicture(dc, pic, fonts);
    return true;
}
