// The statistics canvas on the Xvfb display: renders of the three bar layouts checked at the
// rectangles the layout computed, out-of-range marks, the hover column with its info box, the
// keys, a resize while the data are being replaced, the printout on a page-sized memory DC and
// on a PostScript page, and the out-of-range marks printed through the toolkit's printer into a
// PDF file.
// Every render is saved as a PNG artifact.

#include "statistics/StatDiagrCanvas.h"
#include "app/ColourWx.h"
#include "statistics/StatDiagrData.h"
#include "support/GtkPrintToFile.h"
#include "support/GuiTestUtil.h"
#include "support/PdfPage.h"
#include "support/PrintedPage.h"
#include "support/PsPage.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>

namespace {

struct TPageCalls : IStatDiagrPage
{
    int last = 0, first = 0, nxt = 0, pre = 0, raster = 0, notizen = 0;
    void GotoLastLogTag() override { ++last; }
    void GotoFirstLogTag() override { ++first; }
    void GotoNxtZeitraum() override { ++nxt; }
    void GotoPreZeitraum() override { ++pre; }
    void UpdateToolRaster() override { ++raster; }
    void SetNotizenZeitraum() override { ++notizen; }
};

const TColour s_Cols[3] = {TColour(200, 40, 40), TColour(40, 160, 40), TColour(40, 40, 200)};

wxColour PixelAt(const wxImage& img, int x, int y)
{
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

class StatCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitLogDataTxt();
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "stat", wxPoint(0, 0), wxSize(900, 600));
        m_pCanvas = new CStatDiagrCanvas(m_pFrame, &m_Calls);
        m_pOther = new wxTextCtrl(m_pFrame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pCanvas, 1, wxEXPAND);
        sizer->Add(m_pOther, 0, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        ASSERT_TRUE(PumpUntil([this] { return m_pCanvas->GetClientSize().GetWidth() > 500; }));
        ASSERT_TRUE(WaitRepainted(m_pFrame)) << "the frame was never shown";
    }
    void TearDown() override { DestroyAndWait(m_pFrame); }

    // Three graphs over a week: values in 0.1 kWh, one negative, one day without values.
    void Fill(int type, const std::vector<std::array<int, 3>>& werte)
    {
        m_pCanvas->m_Titel = "Verbrauch";
        m_pCanvas->m_DiagrType = type;
        TStatDiagrData* data = m_pCanvas->NewGraphsData(3);
        const char* names[3] = {"Solar", "Heizung", "Netz"};
        for (unsigned g = 0; g < 3; ++g) {
            data->m_AttrPtrArr.Graph(g).m_StdBez = wxString::Format("1/Wmz%u", g + 1);
            data->m_AttrPtrArr.Graph(g).m_Bez = names[g];
            data->m_AttrPtrArr.Graph(g).m_Col = s_Cols[g];
        }
        SetValues(werte);
    }
    void SetValues(const std::vector<std::array<int, 3>>& werte)
    {
        TStatZeitpList* list = m_pCanvas->CreateZeitp(0, TDatum(5, 6, 2024));
        for (size_t i = 0; i < werte.size(); ++i)
            for (int g = 0; g < 3; ++g) {
                TMwAnalog& mw = list->Zeitp(static_cast<int>(i)).m_Messw[static_cast<size_t>(g)];
                mw.m_Einheit = Energie01kWh;
                mw.m_Wert = werte[i][static_cast<size_t>(g)];
            }
    }
    wxImage Shot(const wxString& name)
    {
        EXPECT_TRUE(WaitRepainted(m_pCanvas));
        wxImage img = GetWindowShot(m_pCanvas);
        EXPECT_TRUE(img.IsOk());
        SaveImageArtifact(img, name);
        return img;
    }
    // Every bar with a size shows its graph's colour in its middle.
    void ExpectBarsDrawn(const wxImage& img)
    {
        const CStatBars* bars = m_pCanvas->GetBars();
        ASSERT_NE(bars, nullptr);
        const wxRect plot = m_pCanvas->GetPlotRect();
        int checked = 0;
        for (int i = 0; i < bars->AnzZeitp(); ++i)
            for (int g = 0; g < 3; ++g) {
                const TStatRect& r = bars->Bar(i, g).m_Rect;
                if (r.width < 3 || r.height < 5)
                    continue;
                const int cx = r.x + r.width / 2;
                const int cy = std::clamp(r.y + r.height / 2, plot.y + 3, plot.y + plot.height - 4);
                EXPECT_EQ(PixelAt(img, cx, cy), ToWxColour(s_Cols[g])) << i << "/" << g;
                ++checked;
            }
        EXPECT_GT(checked, 4);
    }

    TPageCalls m_Calls;
    wxFrame* m_pFrame = nullptr;
    CStatDiagrCanvas* m_pCanvas = nullptr;
    wxTextCtrl* m_pOther = nullptr;
    TScopedLocale m_Locale{"C.UTF-8"};
};

const std::vector<std::array<int, 3>> s_Werte = {
    {120, 80, 30}, {200, -60, 50}, {0, 0, 0}, {150, 90, 400}, {60, 20, -100}, {300, 10, 10},
};

} // namespace

TEST_F(StatCanvasTest, RendersEachLayoutAtItsRectangles)
{
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        Fill(type, s_Werte);
        EXPECT_TRUE(m_pCanvas->IsDatenNeu());
        m_pCanvas->RefreshDiagr(type == 0 ? 0 : 1);
        EXPECT_FALSE(m_pCanvas->IsDatenNeu());
        const wxRect plot = m_pCanvas->GetPlotRect();
        ASSERT_GT(plot.width, 300);
        ASSERT_GT(plot.height, 150);
        const wxImage img = Shot(wxString::Format("stat_canvas_layout%d", type));
        ExpectBarsDrawn(img);
        // Background outside the plot, the frame line at the plot's left edge.
        EXPECT_EQ(PixelAt(img, 3, 3), wxColour(235, 235, 235));
        EXPECT_EQ(PixelAt(img, plot.x, plot.y + plot.height / 2), *wxBLACK);
        // The legend lists the three graphs in one row under the axis.
        EXPECT_EQ(m_pCanvas->GetLegende().GetAnzItems(), 3);
        EXPECT_EQ(m_pCanvas->GetLegende().GetRows(), 1);
        EXPECT_EQ(m_pCanvas->GetLegende().GetItem(0).text, "1/Wmz1 - Solar");
    }
    EXPECT_EQ(m_Calls.notizen, 1); // only mode 0 renews the period
    EXPECT_EQ(m_pCanvas->GetYAchse().GetDataEinh(), Prozent01);
}

TEST_F(StatCanvasTest, BarsBeyondAKeptScaleGetMarks)
{
    Fill(0, s_Werte);
    m_pCanvas->RefreshDiagr(0);
    const int maxY = m_pCanvas->GetYAchse().GetMax();
    // Only the period changes: the Y scale stays, the new values leave it on both sides.
    SetValues({{5000, 10, 10}, {10, -3000, 10}});
    EXPECT_EQ(m_pCanvas->GetBars(), nullptr); // the old layout went with its time points
    m_pCanvas->RefreshDiagr(3);
    EXPECT_EQ(m_pCanvas->GetYAchse().GetMax(), maxY);
    const wxImage img = Shot("stat_canvas_marks");
    const std::vector<TStatMark> marks =
        m_pCanvas->GetBars()->GetMarks(wxMemoryDC().GetPPI().GetHeight(), -1);
    ASSERT_EQ(marks.size(), 2u);
    for (const TStatMark& mk : marks) {
        // White box corner, black triangle tip just inside it.
        EXPECT_EQ(PixelAt(img, mk.box.x + 1, mk.bUp ? mk.box.y + 1 : mk.box.y + mk.box.height - 2), *wxWHITE);
        EXPECT_EQ(PixelAt(img, mk.px[1], mk.bUp ? mk.py[1] + 2 : mk.py[1] - 2), *wxBLACK);
    }
    EXPECT_TRUE(marks[0].bUp);
    EXPECT_FALSE(marks[1].bUp);

    // Autoscale fits the new values: no marks any more.
    m_pCanvas->AutoScaleY();
    EXPECT_GT(m_pCanvas->GetYAchse().GetMax(), maxY);
    EXPECT_TRUE(m_pCanvas->GetBars()->GetMarks(96, -1).empty());
}

TEST_F(StatCanvasTest, HoverWithFocusShowsColumnAndInfoBox)
{
    Fill(1, s_Werte);
    m_pCanvas->RefreshDiagr(0);
    const CStatXAchse& xa = m_pCanvas->GetXAchse();
    const wxRect plot = m_pCanvas->GetPlotRect();
    const int slot = 5;
    const wxPoint p(xa.GetPosX(slot) + 3, plot.y + plot.height - 5); // low and near the right edge

    // Without the focus: no highlight.
    m_pOther->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return m_pOther->HasFocus(); }));
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(p);
    m_pCanvas->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(m_pCanvas->GetZpMaus(), slot);
    wxImage img = Shot("stat_canvas_hover_nofocus");
    EXPECT_EQ(PixelAt(img, xa.GetPosX(slot) + 1, plot.y + 3), wxColour(235, 235, 235));

    m_pCanvas->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return m_pCanvas->HasFocus(); }));
    m_pCanvas->GetEventHandler()->ProcessEvent(move);
    img = Shot("stat_canvas_hover");
    // The column is white where no bar is.
    EXPECT_EQ(PixelAt(img, xa.GetPosX(slot) + 1, plot.y + 3), *wxWHITE);
    // The info box lies inside the plot, outlined in black, white inside.
    const CStatInfoBox& box = m_pCanvas->GetInfoBox();
    ASSERT_GT(box.GetWidth(), 20);
    const wxPoint pos = m_pCanvas->GetInfoBoxPos(box.GetWidth(), box.GetHeight());
    EXPECT_TRUE(plot.Contains(wxRect(pos, wxSize(box.GetWidth(), box.GetHeight()))));
    EXPECT_EQ(PixelAt(img, pos.x, pos.y + box.GetHeight() / 2), *wxBLACK);
    EXPECT_EQ(PixelAt(img, pos.x + 2, pos.y + box.GetHeight() - 3), *wxWHITE);
    // Stacked: the top of the stack first, and the total (30 + 10 + 1 kWh).
    EXPECT_TRUE(box.m_bReverse);
    EXPECT_EQ(box.m_Titel, TDatum(8, 6, 2024).StrMitWochentag());
    EXPECT_EQ(box.m_Items[0].name, "1/Wmz1 - Solar:");
    EXPECT_EQ(box.m_Items[0].value, "30.0 kWh");
    EXPECT_EQ(box.m_Summe, "32.0 kWh");

    // Outside the plot the highlight goes.
    wxMouseEvent out(wxEVT_MOTION);
    out.SetPosition(wxPoint(2, 2));
    m_pCanvas->GetEventHandler()->ProcessEvent(out);
    EXPECT_EQ(m_pCanvas->GetZpMaus(), -1);
}

TEST_F(StatCanvasTest, Keys)
{
    Fill(0, s_Werte);
    m_pCanvas->RefreshDiagr(0);
    auto key = [this](int code, int mods) {
        wxKeyEvent ev(wxEVT_KEY_DOWN);
        ev.m_keyCode = code;
        ev.m_controlDown = (mods & wxMOD_CONTROL) != 0;
        ev.m_shiftDown = (mods & wxMOD_SHIFT) != 0;
        ev.SetEventObject(m_pCanvas);
        m_pCanvas->GetEventHandler()->ProcessEvent(ev);
    };
    EXPECT_TRUE(m_pCanvas->IsRaster());
    key('G', 0);
    EXPECT_FALSE(m_pCanvas->IsRaster());
    EXPECT_EQ(m_Calls.raster, 1);
    key('G', wxMOD_SHIFT); // with a modifier: passed on
    EXPECT_FALSE(m_pCanvas->IsRaster());
    key(WXK_END, 0);
    EXPECT_EQ(m_Calls.last, 0);
    key(WXK_END, wxMOD_CONTROL);
    key(WXK_HOME, wxMOD_CONTROL);
    key(WXK_UP, wxMOD_SHIFT);
    key(WXK_DOWN, 0);
    EXPECT_EQ(m_Calls.last, 1);
    EXPECT_EQ(m_Calls.first, 1);
    EXPECT_EQ(m_Calls.nxt, 1);
    EXPECT_EQ(m_Calls.pre, 1);
    key('L', 0); // short names
    EXPECT_EQ(m_pCanvas->GetLegende().GetItem(0).text, "Solar");
}

TEST_F(StatCanvasTest, ResizeWhileDataAreReplacedAndTinyPlots)
{
    Fill(2, s_Werte);
    m_pCanvas->RefreshDiagr(0);
    // New data are loading: the layout is gone; size and paint events only show the background.
    Fill(2, s_Werte);
    EXPECT_EQ(m_pCanvas->GetBars(), nullptr);
    m_pFrame->SetSize(wxSize(700, 500));
    m_pCanvas->SendSizeEvent();
    wxImage img = Shot("stat_canvas_loading");
    EXPECT_EQ(PixelAt(img, img.GetWidth() / 2, img.GetHeight() / 2), wxColour(235, 235, 235));
    m_pCanvas->RefreshDiagr(0);

    // Plots of one pixel or less, and of no height: no crash, the legend is still drawn.
    for (wxSize size : {wxSize(120, 500), wxSize(60, 500), wxSize(700, 90), wxSize(2, 2)}) {
        m_pFrame->SetClientSize(size + wxSize(0, m_pOther->GetSize().GetHeight()));
        m_pFrame->Layout();
        ASSERT_TRUE(WaitRepainted(m_pFrame));
        EXPECT_LE(m_pCanvas->GetPlotRect().width, size.GetWidth());
        const wxSize cs = m_pCanvas->GetClientSize();
        if (cs.GetWidth() > 0 && cs.GetHeight() > 0)
            Shot(wxString::Format("stat_canvas_%dx%d", size.GetWidth(), size.GetHeight()));
    }
}

TEST_F(StatCanvasTest, PrintoutOnAPageSizedMemoryDC)
{
    Fill(0, s_Werte);
    m_pCanvas->RefreshDiagr(0);
    const wxSize lay = m_pCanvas->GetLayoutSize();
    ASSERT_GT(lay.GetWidth(), 0);
    // An A4 page at 100 pixels per inch.
    wxBitmap page(827, 1169);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CStatDiagrPrintout printout(m_pCanvas, "Torvel - Statistik");
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    int a = 0, b = 0, c = 0, d = 0;
    printout.GetPageInfo(&a, &b, &c, &d);
    EXPECT_EQ(a + b + c + d, 4);
    EXPECT_FALSE(printout.OnPrintPage(1)); // no DC yet
    printout.SetDC(&dc);
    printout.SetPageSizePixels(827, 1169);
    printout.SetPaperRectPixels(wxRect(0, 0, 827, 1169));
    printout.SetPPIPrinter(100, 100);
    printout.SetPPIScreen(100, 100);
    ASSERT_TRUE(printout.OnPrintPage(1));
    dc.SetUserScale(1, 1);
    dc.SelectObject(wxNullBitmap);
    const wxImage img = page.ConvertToImage();
    SaveImageArtifact(img, "stat_printout");
    // A wide canvas fills the width inside the margins of 5 mm (20 pixels): every bar appears
    // there, scaled by that width / canvas width, and nothing comes closer to the paper's edge.
    const int margin = 20;
    const double scale = (827.0 - 2 * margin) / lay.GetWidth();
    const CStatBars* bars = m_pCanvas->GetBars();
    const TStatRect& r = bars->Bar(0, 0).m_Rect;
    EXPECT_EQ(PixelAt(img, margin + static_cast<int>((r.x + r.width / 2) * scale),
                      margin + static_cast<int>((r.y + r.height / 2) * scale)),
              ToWxColour(s_Cols[0]));
    const wxRect ink = InkBox(img, *wxWHITE, 0);
    EXPECT_GE(ink.GetLeft(), margin);
    EXPECT_GE(ink.GetTop(), margin);
    EXPECT_LE(ink.GetRight(), 826 - margin);
    // No background fill: below the scaled diagram the page stays white.
    EXPECT_EQ(PixelAt(img, 400, 1160), *wxWHITE);
}

// The out-of-range marks on a printer's page (the toolkit's print dialog, its file printer):
// where the screen has them and as large relative to the picture, not sized by the printer's
// resolution.
TEST_F(StatCanvasTest, PrintedMarksKeepTheirSizeRelativeToThePicture)
{
    Fill(0, s_Werte);
    m_pCanvas->RefreshDiagr(0);
    SetValues({{5000, 10, 10}, {10, -3000, 10}});
    m_pCanvas->RefreshDiagr(3);
    const std::vector<TStatMark> marks =
        m_pCanvas->GetBars()->GetMarks(wxMemoryDC().GetPPI().GetHeight(), -1);
    ASSERT_EQ(marks.size(), 2u);

    const wxString pdf = GetArtifactDir() + "/stat_marks_printout.pdf";
    wxPrintDialogData data;
    data.GetPrintData().SetOrientation(wxLANDSCAPE);
    CStatDiagrPrintout printout(m_pCanvas, "Torvel - Statistik");
    ASSERT_TRUE(PrintToPdfThroughGtkDialog(data, pdf, [&] {
        wxPrinter printer(&data);
        EXPECT_TRUE(printer.Print(m_pFrame, &printout, true));
    }));
    const wxSize lay = m_pCanvas->GetLayoutSize();
    TPrintedPage printed(pdf, lay.GetWidth(), lay.GetHeight(), "stat_marks_printout");
    EXPECT_EQ(printed.Info().pages, 1);
    ASSERT_TRUE(printed.Image().IsOk());
    for (const TStatMark& mk : marks) {
        // Across the triangle at its centroid: two thirds of its base, plus its outline.
        const int cx = (mk.px[0] + mk.px[1] + mk.px[2]) / 3, cy = (mk.py[0] + mk.py[1] + mk.py[2]) / 3;
        const int base = *std::max_element(mk.px, mk.px + 3) - *std::min_element(mk.px, mk.px + 3);
        const double expected = (2.0 * base / 3 + 1) * printed.Scale();
        EXPECT_NEAR(printed.LineWidthAcross(true, cx, cy, cy), expected, 0.3 * expected + 1) << mk.bUp;
    }
}

// On the toolkit's PostScript DC (A4 landscape, its own resolution, fonts sized as on the
// screen): title, legend and axis labels keep their size relative to the picture (DejaVu Sans
// on the screen has a character height of about 7/6 of its font size), and the legend's names
// start where the screen has them, scaled and moved inside the page's margin.
TEST_F(StatCanvasTest, PrintoutOnAPostScriptPageKeepsItsTexts)
{
    Fill(0, s_Werte);
    m_pCanvas->RefreshDiagr(0);
    int hTitel = 0;
    {
        wxClientDC screen(m_pCanvas);
        screen.SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        hTitel = screen.GetCharHeight();
    }
    const wxSize lay = m_pCanvas->GetLayoutSize();
    const wxString ps = GetArtifactDir() + "/stat_printout.ps";
    CStatDiagrPrintout printout(m_pCanvas, "Torvel - Statistik");
    const TPsPlacement placed = PrintOnPostScriptPage(printout, lay.GetWidth(), lay.GetHeight(), ps);
    const double s = placed.scale; // points of the page per pixel of the screen
    ASSERT_GT(s, 0);
    const std::vector<TPsText> printed = ReadPsTexts(ps);
    auto find = [&](const wxString& text) -> const TPsText* {
        for (const TPsText& t : printed)
            if (t.text == text)
                return &t;
        ADD_FAILURE() << "\"" << text << "\" is not on the page";
        return nullptr;
    };
    if (const TPsText* t = find("Verbrauch")) {
        EXPECT_NEAR(t->size / (hTitel * s), 6.0 / 7, 0.1);
    }
    const CStatLegende& leg = m_pCanvas->GetLegende();
    for (int i = 0; i < leg.GetAnzItems(); ++i)
        if (const TPsText* t = find(leg.GetItem(i).text)) {
            int x = 0, y = 0;
            leg.GetItemPos(i, x, y);
            EXPECT_NEAR(t->x, placed.left + (x + leg.GetSquareWidth() + leg.GetTextGap()) * s, 1.0) << i;
            EXPECT_NEAR(t->size / (leg.GetCharHeight() * s), 6.0 / 7, 0.1) << i;
        }
    const CStatXAchse& xa = m_pCanvas->GetXAchse();
    int first = 0, last = 0;
    xa.GetLabelledSlots(first, last);
    if (const TPsText* t = find(xa.GetRow(0)[static_cast<size_t>(first)])) {
        EXPECT_NEAR(t->size / (xa.GetCharHeight() * s), 6.0 / 7, 0.1);
    }
}
