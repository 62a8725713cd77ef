// The diagram canvas under Xvfb: its picture of generated day files at 96 pixels per inch,
// checked at computed pixels and saved as an artifact; the printout on a page-sized memory DC
// and on a PostScript page;
// mouse and keys through synthetic events.
#include "diagram/MesswDiagrCanvas.h"
#include "diagram/MesswDiagrPrintout.h"
#include "diagram/MesswDiagrRender.h"

#include "DiagrTestHost.h"
#include "DiagrTestUtil.h"
#include "diagram/MesswTageLoader.h"
#include "support/GuiTestUtil.h"
#include "support/PdfPage.h"
#include "support/PsPage.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

namespace
{
const TDatum kD1(10, 3, 2025);
const TColour kRot(220, 0, 0), kGruen(0, 150, 0), kBlau(0, 0, 220);

// The page: the tests' host over the log folder, and what the canvas asked of it.
struct TTestPage : IMesswDiagrPage
{
    TDiagrTestHost host;
    int toolCursor = 0, toolRaster = 0;
    std::vector<TDatumUhrzeit> notizAdd;

    explicit TTestPage(const wxString& dir) : host(dir) {}
    void LoadMesswTage(TGraphsData& d, const TDatum& first, int n, int minDist, bool discard) override
    {
        host.LoadMesswTage(d, first, n, minDist, discard);
    }
    TDatum GetFirstLogTag() override { return host.GetFirstLogTag(); }
    TDatum GetLastLogTag() override { return host.GetLastLogTag(); }
    TDatum GetPreLogTag(const TDatum& d) override { return host.GetPreLogTag(d); }
    TDatum GetNxtLogTag(const TDatum& d) override { return host.GetNxtLogTag(d); }
    void SetNotizenZeitraum(const TDatum& von, const TDatum& bis) override { host.SetNotizenZeitraum(von, bis); }
    TDatum GetHeute() override { return host.GetHeute(); }
    void UpdateToolCursor() override { ++toolCursor; }
    void UpdateToolRaster() override { ++toolRaster; }
    void ShowNotizAddDlg(const TDatumUhrzeit& z) override { notizAdd.push_back(z); }
};

wxColour Px(const wxImage& img, int x, int y)
{
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

bool Near(const wxColour& c, const TColour& t, int tol = 40)
{
    return std::abs(c.Red() - t.r) <= tol && std::abs(c.Green() - t.g) <= tol && std::abs(c.Blue() - t.b) <= tol;
}

struct TCanvasTest : CTempDirTest
{
    TTestPage page{m_Dirs.Path("Log")};
    wxFrame* frame = nullptr;
    CMesswDiagrCanvas* canvas = nullptr;

    TCanvasTest()
    {
        // Three days of records every 20 seconds at odd tens of seconds: digital graph 0 is on
        // all the time, analog graph 1 is constant, analog graph 0 lies far above the plot.
        for (int k = 0; k < 3; ++k)
            WriteDiagrDay(page.host.logDir, AddTage(kD1, k), Seconds(10, 86399, 20));
        page.host.Rescan();
        page.host.heute = AddTage(kD1, 3);
    }
    ~TCanvasTest() override
    {
        if (frame != nullptr)
            DestroyAndWait(frame);
    }
    void Open(int w = 900, int h = 500, int ppi = 96)
    {
        InitLogDataTxt(); // the state texts of the value column
        frame = new wxFrame(nullptr, wxID_ANY, "Diagramm");
        canvas = new CMesswDiagrCanvas(frame, &page, false);
        canvas->SetFixedPpi(ppi);
        frame->SetClientSize(w, h);
        frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return canvas->Geom().l.W > 0; }));
        // The sunken border takes its share of the window: make the client area w x h.
        const wxSize border = canvas->GetSize() - canvas->GetClientSize();
        frame->SetClientSize(w + border.x, h + border.y);
        ASSERT_TRUE(PumpUntil([&] { return canvas->Geom().l.W == w && canvas->Geom().l.H == h; }));
        TGraphsData* d = canvas->View().NewGraphsData(2, 1);
        SetDiagrTestGraphs(*d);
        d->Analog(0).m_StdBez = "1/T1";
        d->Analog(0).m_Col = kRot;
        d->Analog(0).m_bColOk = true;
        d->Analog(1).m_StdBez = "2/T1";
        d->Analog(1).m_Col = kGruen;
        d->Analog(1).m_bColOk = true;
        d->Digital(0).m_StdBez = "1/A1";
        d->Digital(0).m_Col = kBlau;
        d->Digital(0).m_bColOk = true;
        canvas->SetTitel("Heizung");
        canvas->View().SetStandardRangeX(SXR_1Tag);
        canvas->View().RefreshDiagr(0);
    }
    CMesswDiagrView& V() { return canvas->View(); }
    const TDiagrLayout& L() { return canvas->Geom().l; }
    const TDiagrMetrics& M() { return canvas->Geom().m; }
    double Span() { return V().m_DsplXMax - V().m_DsplXMin; }
    // Start of the window counted from the first day file (loads move the base day).
    double AbsXMin() { return V().m_BasisTag.DiffTage(kD1) * double(TMsProTag) + V().m_DsplXMin; }
    double YSpan() { return V().m_DsplYMax - V().m_DsplYMin; }
    int YOf(int g, const TMwAnalog& v) { return static_cast<int>(V().YOfValue(CMesswDiagrView::GetDrawValue(V().GetGraphsData()->Analog(g), v))); }
    TMwAnalog Ana(int g)
    {
        return V().GetGraphsData()->MesswTage().Tag(V().GetDsplTagIdx1()).Zeitp(0).m_Analog[static_cast<size_t>(g)];
    }

    bool Mouse(wxEventType type, int x, int y, int rotation = 0, bool ctrl = false)
    {
        wxMouseEvent ev(type);
        ev.SetPosition(wxPoint(x, y));
        ev.SetEventObject(canvas);
        ev.m_wheelRotation = rotation;
        ev.m_wheelDelta = 120;
        ev.SetControlDown(ctrl);
        return canvas->GetEventHandler()->ProcessEvent(ev);
    }
    void Drag(bool left, int x0, int y0, int x1, int y1)
    {
        Mouse(left ? wxEVT_LEFT_DOWN : wxEVT_RIGHT_DOWN, x0, y0);
        Mouse(wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2);
        Mouse(wxEVT_MOTION, x1, y1);
        Mouse(left ? wxEVT_LEFT_UP : wxEVT_RIGHT_UP, x1, y1);
    }
    // True when the canvas handled the key (not passed on).
    bool Key(int code, int mods = wxMOD_NONE)
    {
        wxKeyEvent ev(wxEVT_KEY_DOWN);
        ev.m_keyCode = code;
        ev.SetControlDown((mods & wxMOD_CONTROL) != 0);
        ev.SetShiftDown((mods & wxMOD_SHIFT) != 0);
        ev.SetAltDown((mods & wxMOD_ALT) != 0);
        ev.SetEventObject(canvas);
        return canvas->GetEventHandler()->ProcessEvent(ev);
    }
};
} // namespace

// The picture at 96 ppi: grey background, a dotted grid, the constant graph on its row, the
// digital band filled, the cursor line, the note marks (the selected one cyan), and the graph
// above the window clipped to the plot.
TEST_F(TCanvasTest, PictureOfGeneratedDays)
{
    Open();
    ASSERT_TRUE(V().HasCursorPos());
    const int tag = V().GetDsplTagIdx1();
    V().SetCursorZp(tag, 4320 / 2); // 12:00:10
    const TDatum day = V().GetDsplTag1();
    V().SetNotizZeitp({TDatumUhrzeit(day, TUhrzeit(6, 0, 0, 0)), TDatumUhrzeit(day, TUhrzeit(18, 0, 0, 0))});
    V().SetNotizSel(1);
    const wxBitmap bmp = canvas->ComposePicture();
    ASSERT_TRUE(bmp.IsOk());
    const wxImage img = bmp.ConvertToImage();
    EXPECT_TRUE(SaveImageArtifact(img, "diagram_canvas"));
    ASSERT_EQ(img.GetWidth(), 900);

    const TDiagrRect& a = L().analog;
    const TDiagrRect& d = L().digital;
    EXPECT_TRUE(Near(Px(img, 2, 2), kDiagrBackground, 0));
    EXPECT_TRUE(Near(Px(img, a.x + 5, a.y + a.h / 2 + 3), kDiagrBackground, 0));

    // Analog graph 1 is constant: its colour on its row (give or take the pen's half width).
    const int yConst = YOf(1, Ana(1));
    ASSERT_GT(yConst, a.y);
    ASSERT_LT(yConst, a.y + a.h);
    int found = 0;
    for (int x = a.x + 20; x < a.x + a.w - 20; x += 37)
        for (int dy = -1; dy <= 1; ++dy)
            if (Near(Px(img, x, yConst + dy), kGruen, 60)) {
                ++found;
                break;
            }
    EXPECT_GE(found, (a.w - 40) / 37 - 2) << "row " << yConst;

    // The digital band: on all day, so filled half way to white between its levels.
    const int yBand = (L().DigOn(M(), 0) + L().DigOff(M(), 0)) / 2;
    EXPECT_TRUE(Near(Px(img, d.x + d.w / 3, yBand), LightenColour(kBlau), 8)) << Px(img, d.x + d.w / 3, yBand).GetAsString();

    // The cursor: a long-dashed black line at noon, from the plot up into the digital area.
    const int xc = static_cast<int>(V().XOfPos(static_cast<double>(V().ZpPos(tag, 4320 / 2))));
    int black = 0;
    for (int y = a.y + 2; y < a.y + a.h - 2; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (Near(Px(img, xc + dx, y), kDiagrBlack, 60)) {
                ++black;
                break;
            }
    EXPECT_GT(black, (a.h - 4) / 3);

    // Note marks: yellow at 6:00, cyan (selected) at 18:00, just above the plot's bottom.
    const int apex = a.y + a.h - M().tickLen / 2 - 1;
    const int inside = apex + (M().notizSize - 1) * 2 / 3;
    EXPECT_TRUE(Near(Px(img, static_cast<int>(V().XOfPos(6.0 * 3600000 + tag * double(TMsProTag))), inside), kDiagrNotiz, 10));
    EXPECT_TRUE(Near(Px(img, static_cast<int>(V().XOfPos(18.0 * 3600000 + tag * double(TMsProTag))), inside), kDiagrNotizSel, 10));

    // Graph 0 lies far above the window: none of its red outside the plot, left of the legend.
    const TMwAnalog v0 = Ana(0);
    ASSERT_GT(CMesswDiagrView::GetDrawValue(V().GetGraphsData()->Analog(0), v0), V().m_DsplYMax);
    int red = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < L().legend.x - 2; ++x) {
            if (x >= a.x - 2 && x <= a.x + a.w + 2 && y >= a.y - 2 && y <= a.y + a.h + 2)
                continue;
            if (Near(Px(img, x, y), kRot, 60))
                ++red;
        }
    EXPECT_EQ(red, 0);

    // The window paints the same picture.
    ASSERT_TRUE(WaitRepainted(canvas));
    EXPECT_TRUE(SaveWindowArtifact(canvas, "diagram_canvas_window"));
    const wxImage shot = GetWindowShot(canvas);
    if (shot.IsOk()) {
        EXPECT_TRUE(Near(Px(shot, d.x + d.w / 3, yBand), LightenColour(kBlau), 8));
    }
}

// A cursor step inside the window keeps the cached diagram and only composes the overlays
// again: the line is at the new point in the next picture.
TEST_F(TCanvasTest, CursorMoveRecomposesTheCachedPicture)
{
    Open();
    const int tag = V().GetDsplTagIdx1();
    V().SetCursorZp(tag, 1000);
    canvas->ComposePicture();
    ASSERT_FALSE(V().m_bRedraw);
    for (int i = 0; i < 400; ++i)
        Key(WXK_RIGHT);
    ASSERT_EQ(V().m_CursorTZp, 1400);
    EXPECT_FALSE(V().m_bRedraw);
    const wxImage img = canvas->ComposePicture().ConvertToImage();
    const TDiagrRect& a = L().analog;
    auto blackIn = [&](int x) {
        int n = 0;
        for (int y = a.y + 2; y < a.y + a.h - 2; ++y)
            n += Near(Px(img, x, y), kDiagrBlack, 60) || Near(Px(img, x + 1, y), kDiagrBlack, 60) ? 1 : 0;
        return n;
    };
    const int xOld = static_cast<int>(V().XOfPos(static_cast<double>(V().ZpPos(tag, 1000))));
    const int xNew = static_cast<int>(V().XOfPos(static_cast<double>(V().ZpPos(tag, 1400))));
    EXPECT_GT(blackIn(xNew), (a.h - 4) / 3);
    EXPECT_LT(blackIn(xOld), (a.h - 4) / 10);
}

// The printout: one page, no background; with the cursor hidden no cursor line. The picture
// (800 x 400) fills the width or height of the printable area the printout reports, which keeps
// 5 mm (19 pixels at 96 ppi) from each edge of the paper where the printer's own margin is
// smaller: the printed ink is the screen's, moved to the area's corner and scaled.
TEST_F(TCanvasTest, PrintoutFillsThePrintableWidthOrHeight)
{
    Open(800, 400);
    V().ShowCursor(false);
    const wxImage screen = canvas->ComposePicture().ConvertToImage();
    const wxRect screenInk =
        InkBox(screen, wxColour(kDiagrBackground.r, kDiagrBackground.g, kDiagrBackground.b), 8);
    ASSERT_FALSE(screenInk.IsEmpty());
    CMesswDiagrPrintout printout(canvas, "Messwerte");
    int minP = 0, maxP = 0, from = 0, to = 0;
    printout.GetPageInfo(&minP, &maxP, &from, &to);
    EXPECT_EQ(minP + maxP + from + to, 4);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));

    struct TCase
    {
        const char* what;
        wxSize page;
        wxRect paper;   // relative to the page, as the printer reports it
        double x, y, s; // where the picture goes and its scale
    };
    const TCase cases[] = {
        {"no margins reported", {1200, 1800}, {0, 0, 1200, 1800}, 19, 19, 1162 / 800.0},
        {"the printer's margins, all wider than 5 mm", {1200, 1800}, {-40, -30, 1290, 1890}, 0, 0, 1.5},
        // The printer's margins left, top, right and bottom.
        {"the printer's margins 10, 40, 20, 10", {1200, 1800}, {-10, -40, 1230, 1850}, 9, 0, 1191 / 800.0},
        {"a wide page, the height decides", {2000, 600}, {0, 0, 2000, 600}, 19, 19, 562 / 400.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        wxBitmap bmp(c.page.x, c.page.y, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout.SetDC(&dc);
            printout.SetPageSizePixels(c.page.x, c.page.y);
            printout.SetPPIScreen(96, 96);
            printout.SetPPIPrinter(96, 96);
            printout.SetPaperRectPixels(c.paper);
            EXPECT_TRUE(printout.OnPrintPage(1));
            printout.SetDC(nullptr);
        }
        const wxImage img = bmp.ConvertToImage();
        EXPECT_TRUE(SaveImageArtifact(
            img, wxString::Format("diagram_printout_%dx%d_%d_%d", c.page.x, c.page.y, c.paper.x, c.paper.y)));
        const wxRect ink = InkBox(img, *wxWHITE, 8);
        ASSERT_FALSE(ink.IsEmpty());
        const double tol = 2 * c.s; // the anti-aliased edges
        EXPECT_NEAR(ink.GetLeft(), c.x + screenInk.GetLeft() * c.s, tol) << "left edge of the ink";
        EXPECT_NEAR(ink.GetTop(), c.y + screenInk.GetTop() * c.s, tol) << "top edge";
        EXPECT_NEAR(ink.GetRight() + 1, c.x + (screenInk.GetRight() + 1) * c.s, tol) << "right edge";
        EXPECT_NEAR(ink.GetBottom() + 1, c.y + (screenInk.GetBottom() + 1) * c.s, tol) << "bottom edge";
        const int x0 = static_cast<int>(c.x), y0 = static_cast<int>(c.y);
        auto at = [&](double px, double py) {
            return Px(img, x0 + static_cast<int>(px * c.s), y0 + static_cast<int>(py * c.s));
        };
        const TDiagrRect& dg = L().digital;
        const int yBand = (L().DigOn(M(), 0) + L().DigOff(M(), 0)) / 2;
        // Digital graph 0 is on all the time: its light band crosses the plot (grid lines cross it).
        int blue = 0, samples = 0;
        for (int x = dg.x + 4; x < dg.x + dg.w - 4; x += 3, ++samples)
            blue += Near(at(x, yBand), LightenColour(kBlau), 8) ? 1 : 0;
        EXPECT_GT(blue, samples * 3 / 4) << "of " << samples;
        EXPECT_TRUE(Near(at(2, 2), TColour(255, 255, 255), 0)) << "no grey background";
        // No cursor: no black column across the plot at the last point.
        const TDiagrRect& a = L().analog;
        int black = 0;
        for (int x = static_cast<int>(a.x * c.s) + 4; x < static_cast<int>((a.x + a.w) * c.s) - 4; ++x) {
            int n = 0;
            for (int y = static_cast<int>(a.y * c.s) + 4; y < static_cast<int>((a.y + a.h) * c.s) - 4; y += 3)
                n += Near(Px(img, x0 + x, y0 + y), kDiagrBlack, 40) ? 1 : 0;
            black = std::max(black, n);
        }
        EXPECT_LT(black, static_cast<int>(a.h * c.s / 3 / 4));
    }
}

// Nothing to scale: a canvas that was never laid out at a size, or a page too small to keep
// its margins (under 10 mm at 96 ppi). The page stays empty and printing reports failure
// instead of dividing by zero.
TEST_F(TCanvasTest, NothingToScalePrintsNothing)
{
    auto printsBlank = [&](int w, int h) {
        CMesswDiagrPrintout printout(canvas, "Messwerte");
        wxBitmap bmp(w, h, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout.SetDC(&dc);
            printout.SetPageSizePixels(w, h);
            printout.SetPPIPrinter(96, 96);
            printout.SetPaperRectPixels(wxRect(0, 0, w, h));
            EXPECT_FALSE(printout.OnPrintPage(1));
            printout.SetDC(nullptr);
        }
        return InkBox(bmp.ConvertToImage(), *wxWHITE, 0).IsEmpty();
    };
    frame = new wxFrame(nullptr, wxID_ANY, "leer");
    canvas = new CMesswDiagrCanvas(frame, &page, false);
    ASSERT_EQ(canvas->Geom().l.W, 0);
    EXPECT_TRUE(printsBlank(200, 300)) << "a canvas without size";
    DestroyAndWait(frame);
    frame = nullptr;
    Open(800, 400);
    EXPECT_TRUE(printsBlank(30, 30)) << "a page without room inside its margins";
}

// A screen whose resolution differs from the print surface's (here a screen of 192 ppi and a
// memory DC of 96): printed 1:1, the title keeps its height relative to the picture, so texts
// are scaled once by the page scale and not again by the surface's own resolution.
TEST_F(TCanvasTest, PrintOnAnotherResolutionScalesTextsOnce)
{
    Open(800, 400, 192);
    V().ShowCursor(false);
    const wxImage screen = canvas->ComposePicture().ConvertToImage();
    wxBitmap bmp(800, 400, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ASSERT_NE(dc.GetPPI().y, 192);
        ASSERT_TRUE(canvas->PrintDiagr(dc, wxRect(0, 0, 800, 400)));
    }
    const wxImage printed = bmp.ConvertToImage();
    // Rows of the title band that hold black text.
    auto inkRows = [&](const wxImage& img) {
        const TDiagrRect& t = L().titel;
        int first = -1, last = -1;
        for (int y = 0; y < t.y + t.h + 4; ++y)
            for (int x = t.x; x < t.x + t.w; ++x)
                if (Near(Px(img, x, y), kDiagrBlack, 90)) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return last - first + 1;
    };
    EXPECT_TRUE(SaveImageArtifact(printed, "diagram_print_other_ppi"));
    const int hScreen = inkRows(screen), hPrint = inkRows(printed);
    EXPECT_GT(hScreen, 15);
    EXPECT_NEAR(hPrint, hScreen, 2);
}

// On the toolkit's PostScript DC (A4 landscape, its own resolution, fonts sized as on the
// screen): every text of the screen's picture starts where the screen has it, scaled and moved
// inside the page's margin, and its font keeps its size relative to the picture. DejaVu Sans on
// the screen has a character height of about 7/6 of its font size, so the font of a text is
// about 6/7 of its scaled height.
TEST_F(TCanvasTest, PrintoutOnAPostScriptPageKeepsItsTexts)
{
    Open(800, 400);
    ASSERT_TRUE(V().m_bCursor && V().HasCursorPos());
    TDiagrPicture pic;
    {
        wxClientDC screen(canvas);
        ASSERT_EQ(screen.GetPPI().y, 96);
        const CDiagrFonts fonts;
        TDcTextMetrics tm(screen, fonts);
        CMesswDiagrPainter painter(V(), canvas->Geom(), tm, canvas->GetTitel(), pic);
        painter.DrawDiagram();
        painter.DrawCursorOverlay();
    }
    const wxString ps = GetArtifactDir() + "/diagram_printout.ps";
    CMesswDiagrPrintout printout(canvas, "Messwerte");
    const TPsPlacement placed = PrintOnPostScriptPage(printout, L().W, L().H, ps);
    const double s = placed.scale; // page points per screen pixel
    ASSERT_GT(s, 0);
    const std::vector<TPsText> printed = ReadPsTexts(ps);
    int checked = 0;
    for (const TDiagrPrim& p : pic) {
        if (p.kind != TDiagrPrim::Text || p.text.empty())
            continue;
        const double x = placed.left + p.rect.x * s;
        const TPsText* best = nullptr;
        for (const TPsText& t : printed)
            if (t.text == p.text && (best == nullptr || std::abs(t.x - x) < std::abs(best->x - x)))
                best = &t;
        ASSERT_NE(best, nullptr) << p.text;
        EXPECT_NEAR(best->x, x, 1.0) << p.text;
        EXPECT_NEAR(best->size / (p.rect.h * s), 6.0 / 7, 0.1) << p.text;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// Zoom boxes: below 5 mm nothing happens; a box in the plot sets both windows; one in the
// digital area only the time window; one dragged up and left shows the whole standard range.
TEST_F(TCanvasTest, ZoomBoxes)
{
    Open();
    V().SetStandardRangeY(0, 100);
    V().SetStandardY();
    const TDiagrRect a = L().analog, d = L().digital;
    const double x0 = V().m_DsplXMin, x1 = V().m_DsplXMax;
    const int small = M().minZoomBox - 1; // 5 mm at 96 ppi: 18 pixels
    ASSERT_EQ(M().minZoomBox, 18);
    Drag(true, a.x + 50, a.y + 50, a.x + 50 + small, a.y + 150);
    EXPECT_EQ(canvas->m_DragMode, 0);
    EXPECT_EQ(V().m_DsplXMin, x0);
    EXPECT_EQ(V().m_DsplXMax, x1);

    Drag(true, a.x + 100, a.y + 40, a.x + 400, a.y + 140);
    EXPECT_NEAR(V().m_DsplXMin, x0 + 100.0 * (x1 - x0) / a.w, 2);
    EXPECT_NEAR(V().m_DsplXMax, x0 + 399.0 * (x1 - x0) / a.w, 2);
    EXPECT_NEAR(V().m_DsplYMax, 100 - 40.0 * 100 / a.h, 0.01);
    EXPECT_NEAR(V().m_DsplYMin, 100 - 139.0 * 100 / a.h, 0.01);

    const double y0 = V().m_DsplYMin, yMax = V().m_DsplYMax;
    const double sx = Span();
    Drag(true, d.x + 10, d.y + 2, d.x + 310, d.y + d.h); // limited to the area
    EXPECT_EQ(V().m_DsplYMin, y0);
    EXPECT_EQ(V().m_DsplYMax, yMax);
    EXPECT_LT(Span(), sx);

    Drag(true, a.x + 400, a.y + 200, a.x + 100, a.y + 50);
    EXPECT_EQ(Span(), TMsProTag - 1);
    EXPECT_EQ(V().m_DsplYMin, 0);
    EXPECT_EQ(V().m_DsplYMax, 100);

    // Esc ends a zoom box without applying it.
    Mouse(wxEVT_LEFT_DOWN, a.x + 10, a.y + 10);
    Mouse(wxEVT_MOTION, a.x + 300, a.y + 200);
    EXPECT_EQ(canvas->m_DragMode, 1);
    EXPECT_EQ(canvas->m_DragRect.w, 290);
    Key(WXK_ESCAPE);
    EXPECT_EQ(canvas->m_DragMode, 0);
    Mouse(wxEVT_LEFT_UP, a.x + 300, a.y + 200);
    EXPECT_EQ(Span(), TMsProTag - 1);
}

// The wheel: rotations below one notch add up; three notches at once zoom once; Ctrl+wheel
// over the digital area does nothing.
TEST_F(TCanvasTest, WheelAccumulatesAndZoomsOncePerEvent)
{
    Open();
    const TDiagrRect a = L().analog, d = L().digital;
    const double s0 = Span();
    Mouse(wxEVT_MOUSEWHEEL, a.x + 200, a.y + 50, 50);
    Mouse(wxEVT_MOUSEWHEEL, a.x + 200, a.y + 50, 50);
    EXPECT_EQ(Span(), s0);
    Mouse(wxEVT_MOUSEWHEEL, a.x + 200, a.y + 50, 50);
    EXPECT_NEAR(Span(), s0 / 2, 2);
    EXPECT_EQ(canvas->m_WheelRest, 30);
    Mouse(wxEVT_MOUSEWHEEL, a.x + 200, a.y + 50, 3 * 120);
    EXPECT_NEAR(Span(), s0 / 4, 2);
    const double ys = YSpan();
    Mouse(wxEVT_MOUSEWHEEL, d.x + 200, d.y + 5, 120, true);
    EXPECT_EQ(YSpan(), ys);
    EXPECT_NEAR(Span(), s0 / 4, 2);
    Mouse(wxEVT_MOUSEWHEEL, a.x + 200, a.y + 50, 120, true);
    EXPECT_NEAR(YSpan(), ys / 1.2, 1e-6);
    // The rest of 30 takes a notch back before the turn counts the other way.
    Mouse(wxEVT_MOUSEWHEEL, a.x + 200, a.y + 50, -120);
    EXPECT_NEAR(Span(), s0 / 4, 2);
    Mouse(wxEVT_MOUSEWHEEL, a.x + 200, a.y + 50, -60);
    EXPECT_NEAR(Span(), s0 / 2, 2);
}

// Right-button pan: in the digital area only the time axis moves, in the plot both; Esc
// during a pan changes nothing.
TEST_F(TCanvasTest, RightButtonPan)
{
    Open();
    V().ZoomInXAt(V().m_DsplXMin + Span() / 2);
    const TDiagrRect a = L().analog, d = L().digital;
    const double x0 = V().m_DsplXMin, y0 = V().m_DsplYMin;
    Drag(false, d.x + 300, d.y + 5, d.x + 200, d.y + 40);
    EXPECT_NEAR(V().m_DsplXMin, x0 + Span() * 100 / a.w, 2);
    EXPECT_EQ(V().m_DsplYMin, y0);

    const double x1 = V().m_DsplXMin;
    Mouse(wxEVT_RIGHT_DOWN, a.x + 300, a.y + 50);
    Mouse(wxEVT_MOTION, a.x + 350, a.y + 90);
    EXPECT_TRUE(Key(WXK_ESCAPE));
    EXPECT_EQ(canvas->m_DragMode, 3);
    Mouse(wxEVT_RIGHT_UP, a.x + 350, a.y + 90);
    EXPECT_EQ(canvas->m_DragMode, 0);
    EXPECT_NEAR(V().m_DsplXMin, x1 - Span() * 50 / a.w, 2);
    EXPECT_NEAR(V().m_DsplYMin, y0 + 40 * YSpan() / a.h, 1e-6);
}

// Double-click sets the cursor at the column; legend clicks emphasise, show and hide.
TEST_F(TCanvasTest, DoubleClickAndLegendClicks)
{
    Open();
    const TDiagrRect a = L().analog;
    Mouse(wxEVT_LEFT_DCLICK, a.x + a.w / 4, a.y + 20);
    ASSERT_TRUE(V().HasCursorPos());
    const double pos = static_cast<double>(V().ZpPos(V().m_CursorTag, V().m_CursorTZp));
    EXPECT_NEAR(pos, V().PosOfX(a.x + a.w / 4), 20000);

    TGraphsData& g = *V().GetGraphsData();
    const int xLeg = L().legend.x + 5;
    const int yAna1 = L().AnaRow(M(), 1), yDig0 = L().DigRow(M(), 0);
    g.Analog(1).m_DsplMode = 0;
    Mouse(wxEVT_LEFT_DOWN, xLeg, yAna1);
    EXPECT_EQ(g.Analog(1).m_DsplMode, 2);
    Mouse(wxEVT_LEFT_DOWN, xLeg, yAna1);
    EXPECT_EQ(g.Analog(1).m_DsplMode, 1);
    Mouse(wxEVT_LEFT_DOWN, xLeg, yAna1);
    Mouse(wxEVT_RIGHT_DOWN, xLeg, yAna1);
    EXPECT_EQ(g.Analog(1).m_DsplMode, 0);
    Mouse(wxEVT_RIGHT_DOWN, L().values.x + 10, yDig0); // the value column counts with the cursor
    EXPECT_EQ(g.Digital(0).m_DsplMode, 0);
    EXPECT_EQ(g.Analog(0).m_DsplMode, 1);
    EXPECT_FALSE(Mouse(wxEVT_LEFT_DOWN, 2, 2)); // nothing hit: passed on
}

// The keys: each one's effect on the view or the page; letters with other modifiers and
// plain N are passed on.
TEST_F(TCanvasTest, KeyTable)
{
    Open();
    const double s0 = Span();
    EXPECT_TRUE(Key('Z'));
    EXPECT_NEAR(Span(), s0 / 2, 2);
    EXPECT_TRUE(Key('U'));
    EXPECT_NEAR(Span(), s0, 2);
    const double ys = YSpan();
    EXPECT_TRUE(Key('Z', wxMOD_CONTROL));
    EXPECT_NEAR(YSpan(), ys / 1.2, 1e-6);
    EXPECT_TRUE(Key('U', wxMOD_CONTROL));
    EXPECT_NEAR(YSpan(), ys, 1e-6);
    const double ymin = V().m_DsplYMin;
    EXPECT_TRUE(Key(WXK_PAGEUP));
    EXPECT_NEAR(V().m_DsplYMin, ymin + ys / 40, 1e-6);
    EXPECT_TRUE(Key('S'));
    EXPECT_EQ(V().m_DsplYMin, V().m_StdYMin);

    EXPECT_TRUE(Key('G'));
    EXPECT_FALSE(V().m_bRaster);
    EXPECT_EQ(page.toolRaster, 1);
    EXPECT_TRUE(Key('L'));
    EXPECT_FALSE(V().m_bLangBez);

    // Shift+N opens the add-note dialog at the cursor; plain N and Ctrl+G are passed on.
    ASSERT_TRUE(V().HasCursorPos());
    EXPECT_FALSE(Key('N'));
    EXPECT_FALSE(Key('G', wxMOD_CONTROL));
    EXPECT_TRUE(page.notizAdd.empty());
    EXPECT_TRUE(Key('N', wxMOD_SHIFT));
    ASSERT_EQ(page.notizAdd.size(), 1u);
    const TMesswTag& tag = V().GetGraphsData()->MesswTage().Tag(V().m_CursorTag);
    EXPECT_EQ(page.notizAdd[0], TDatumUhrzeit(tag.m_Datum, tag.Zeitp(V().m_CursorTZp).m_Zeit));

    // Cursor keys move the cursor; C hides it and then Left scrolls instead.
    const int zp = V().m_CursorTZp;
    EXPECT_TRUE(Key(WXK_LEFT));
    EXPECT_EQ(V().m_CursorTZp, zp - 1);
    EXPECT_TRUE(Key('C'));
    EXPECT_FALSE(V().m_bCursor);
    EXPECT_EQ(page.toolCursor, 1);
    EXPECT_TRUE(Key('N', wxMOD_SHIFT));
    EXPECT_EQ(page.notizAdd.size(), 1u);
    const double xmin = AbsXMin();
    EXPECT_TRUE(Key(WXK_LEFT));
    EXPECT_NEAR(AbsXMin(), xmin - Span() / 48, 2);

    // Down shows the previous day.
    const TDatum d1 = V().GetDsplTag1();
    EXPECT_TRUE(Key(WXK_DOWN));
    EXPECT_EQ(V().GetDsplTag1(), AddTage(d1, -1));
    EXPECT_FALSE(Key('Q'));
}
