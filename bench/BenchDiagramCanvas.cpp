// Drawing the measured-value diagram: a full redraw of the 7-day range with 16 analog and 16
// digital graphs of one-minute data into a 1920 x 1080 picture, compared with drawing the same
// polylines directly into the same bitmap; and a repaint after a cursor move (cached picture
// plus overlays), compared with one copy of the bitmap. Both in the same run.
//
// Run by hand under a display, e.g. tests/support/with-xvfb.sh build/bench/bench_diagram_canvas.
// The figures are printed after the benchmarks.

#include "BenchUtil.h"
#include "app/Components.h"
#include "diagram/MesswDiagrCanvas.h"
#include "diagram/MesswDiagrRender.h"
#include "diagram/MesswTageLoader.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>

namespace {

using TClock = std::chrono::steady_clock;

const int kW = 1920, kH = 1080;
const int kTage = 7;
const int kAnz = 16;
const TDatum kErsterTag(1, 3, 2024);

// A page that loads nothing: the benchmark fills the days itself.
struct TNullPage : IMesswDiagrPage
{
    void LoadMesswTage(TGraphsData&, const TDatum&, int, int, bool) override {}
    TDatum GetFirstLogTag() override { return kErsterTag; }
    TDatum GetLastLogTag() override { return AddTage(kErsterTag, kTage - 1); }
    TDatum GetPreLogTag(const TDatum&) override { return TDatum(); }
    TDatum GetNxtLogTag(const TDatum&) override { return TDatum(); }
    void SetNotizenZeitraum(const TDatum&, const TDatum&) override {}
    TDatum GetHeute() override { return AddTage(kErsterTag, kTage); }
    void UpdateToolCursor() override {}
    void UpdateToolRaster() override {}
    void ShowNotizAddDlg(const TDatumUhrzeit&) override {}
};

TNullPage g_Page;
CMesswDiagrCanvas* g_pCanvas = nullptr;
double g_FullSec = 0, g_DirectSec = 0, g_OverlaySec = 0, g_CopySec = 0;
size_t g_Polylines = 0, g_Points = 0;

void FillDays(CMesswDiagrView& view)
{
    TGraphsData& data = *view.NewGraphsData(kAnz, kAnz);
    for (int g = 0; g < kAnz; ++g) {
        data.Analog(g).m_StdBez = wxString::Format("1/T%d", g + 1);
        data.Analog(g).m_Col = TColour(static_cast<unsigned char>(g * 15), 80, static_cast<unsigned char>(255 - g * 15));
        data.Analog(g).m_bColOk = true;
        data.Digital(g).m_StdBez = wxString::Format("1/A%d", g + 1);
        data.Digital(g).m_Col = TColour(200, static_cast<unsigned char>(g * 15), 0);
        data.Digital(g).m_bColOk = true;
    }
    TMesswTage& tage = data.MesswTage();
    for (int t = 0; t < kTage; ++t) {
        TMesswTag& tag = tage.Tag(tage.AddTag());
        tag.m_Datum = AddTage(kErsterTag, t);
        for (int m = 0; m < 1440; ++m) {
            TMesswZeitp& zp = tag.Zeitp(tag.AddZeitp());
            zp.m_Zeit = TUhrzeit(m / 60, m % 60, 0, 0);
            for (int g = 0; g < kAnz; ++g) {
                zp.m_Analog[g].m_Einheit = Temp01;
                zp.m_Analog[g].m_pBereich = GetEhBereich(Temp01);
                zp.m_Analog[g].m_Wert = 100 + ((m + t * 1440) * (g + 3) + g * 97) % 900;
                zp.m_Digital[g].m_Einheit = AusEin;
                zp.m_Digital[g].m_bZustand = ((m + t * 1440) / (g + 5)) % 2 == 0;
            }
        }
    }
    view.SetStandardRangeX(SXR_7Tage);
    view.m_BasisTag = kErsterTag;
    view.m_TotalX = kTage * TMsProTag - 1;
    view.SetDsplRangeX(0, view.GetMaxSpanX());
    view.SetCursorZp(3, 700);
}

// The graph polylines of the picture, as the direct drawing takes them: their points and pens.
std::vector<std::pair<wxPen, std::vector<wxPoint>>> GraphPolylines()
{
    wxBitmap bmp(16, 16, 24);
    wxMemoryDC dc(bmp);
    const CDiagrFonts fonts(1.0);
    TDcTextMetrics tm(dc, fonts);
    TDiagrPicture all;
    CMesswDiagrPainter painter(g_pCanvas->View(), g_pCanvas->Geom(), tm, g_pCanvas->GetTitel(), all);
    painter.DrawDiagram();
    std::vector<std::pair<wxPen, std::vector<wxPoint>>> lines;
    for (const TDiagrPrim& p : all)
        if (p.kind == TDiagrPrim::Polyline && (p.role == EDiagrRole::GraphAna || p.role == EDiagrRole::DigLine)) {
            wxPen pen(wxColour(p.pen.col.r, p.pen.col.g, p.pen.col.b), std::max(p.pen.width, 1));
            pen.SetCap(p.role == EDiagrRole::GraphAna ? wxCAP_ROUND : wxCAP_PROJECTING);
            pen.SetJoin(p.role == EDiagrRole::GraphAna ? wxJOIN_ROUND : wxJOIN_MITER);
            std::vector<wxPoint> pts;
            for (const TDiagrPoint& q : p.pts)
                pts.emplace_back(q.x, q.y);
            g_Points += pts.size();
            lines.emplace_back(pen, std::move(pts));
        }
    g_Polylines = lines.size();
    return lines;
}

// Each iteration draws both ways, one right after the other, so that both meet the same load
// of the machine; the best time of each counts.
void BM_FullRedrawAndDirect(benchmark::State& state)
{
    const auto lines = GraphPolylines();
    wxBitmap bmp(kW, kH, 24);
    const wxBrush bg(wxColour(235, 235, 235));
    for (auto _ : state) {
        auto t0 = TClock::now();
        {
            wxMemoryDC dc(bmp);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(bg);
            dc.DrawRectangle(-2, -2, kW + 4, kH + 4);
            for (const auto& l : lines) {
                dc.SetPen(l.first);
                dc.DrawLines(static_cast<int>(l.second.size()), l.second.data());
            }
        }
        Keep(g_DirectSec, std::chrono::duration<double>(TClock::now() - t0).count());
        t0 = TClock::now();
        g_pCanvas->View().m_bRedraw = true;
        const wxBitmap& pic = g_pCanvas->ComposePicture();
        benchmark::DoNotOptimize(pic);
        Keep(g_FullSec, std::chrono::duration<double>(TClock::now() - t0).count());

    }
}

// A cursor move: the cached picture copied into the frame and the overlays drawn over it,
// against one copy of a bitmap of the same size.
void BM_CursorMoveAndCopy(benchmark::State& state)
{
    g_pCanvas->View().m_bRedraw = true;
    g_pCanvas->ComposePicture();
    wxBitmap src(kW, kH, 24), dst(kW, kH, 24);
    {
        wxMemoryDC dc(src);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    int zp = 700;
    for (auto _ : state) {
        g_pCanvas->View().SetCursorZp(3, ++zp % 1440);
        auto t0 = TClock::now();
        const wxBitmap& pic = g_pCanvas->ComposePicture();
        benchmark::DoNotOptimize(pic);
        Keep(g_OverlaySec, std::chrono::duration<double>(TClock::now() - t0).count());

        t0 = TClock::now();
        {
            wxMemoryDC s(src), d(dst);
            d.Blit(0, 0, kW, kH, &s, 0, 0);
        }
        Keep(g_CopySec, std::chrono::duration<double>(TClock::now() - t0).count());
    }
}

BENCHMARK(BM_FullRedrawAndDirect)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CursorMoveAndCopy)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    KeepFreedHeapMemory(); // as the program does
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot initialise the GUI (is DISPLAY set?)\n");
        return 2;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    g_pCanvas = new CMesswDiagrCanvas(frame, &g_Page, false);
    g_pCanvas->SetFixedPpi(96);
    frame->SetClientSize(kW, kH);
    frame->Show();
    for (int i = 0; i < 200 && g_pCanvas->Geom().l.W == 0; ++i)
        wxTheApp->Yield(true);
    const wxSize border = g_pCanvas->GetSize() - g_pCanvas->GetClientSize();
    frame->SetClientSize(kW + border.x, kH + border.y);
    for (int i = 0; i < 200 && (g_pCanvas->Geom().l.W != kW || g_pCanvas->Geom().l.H != kH); ++i)
        wxTheApp->Yield(true);
    FillDays(g_pCanvas->View());
    g_pCanvas->SetTitel("Benchmark");
    g_pCanvas->SetDrawMembers(1);
    std::printf("canvas %d x %d\n", g_pCanvas->Geom().l.W, g_pCanvas->Geom().l.H);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n7 days of one-minute data, %d analog and %d digital graphs, %d x %d pixels\n", kAnz, kAnz, kW, kH);
    std::printf("graph polylines %zu with %zu points\n", g_Polylines, g_Points);
    std::printf("full redraw %8.2f ms  direct polylines %8.2f ms  ratio %.2f\n", g_FullSec * 1e3, g_DirectSec * 1e3,
                g_FullSec / g_DirectSec);
    std::printf("cursor move %8.2f ms  one bitmap copy  %8.2f ms  ratio %.2f\n", g_OverlaySec * 1e3, g_CopySec * 1e3,
                g_OverlaySec / g_CopySec);
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
