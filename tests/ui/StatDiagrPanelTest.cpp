// The statistics page in the real main window: a customer with one controller of two counters,
// day files in 2005 and 2024, one statistics profile. Choices, navigation to the periods with
// data, the notes panel, the refresh flags, printing and the progress window of long loads.

#include "MainFrameFixture.h"

#include "customer/ConfigKunde.h"
#include "diagram/DiagrTestUtil.h"
#include "logfile/KundeDirs.h"
#include "statistics/StatDiagrData.h"
#include "statistics/StatTestCustomer.h"
#include "support/MsgRecorder.h"
#include "support/PrintedPage.h"
#include "support/TestEnv.h"
#include "ui/PagePrint.h"
#include "ui/StatDiagrPanel.h"
#include "ui/notes/NotizenDsplPanel.h"
#include "ui/notes/NotizenListCtrl.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

namespace {

const TColour s_Rot(200, 40, 40), s_Blau(40, 40, 200);

class StatDiagrPanelTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        InitLogDataTxt();
        CConfigKunde cfg;
        cfg.SetupData.Logger = 164; // no current-values page
        cfg.SetupData.SetAnzDev(1);
        cfg.SetupData.SetDevID(0, DEVTYP_PT510);
        cfg.SetupData.AnzMwAna[0] = 2;
        cfg.SetupData.AnzMwDig[0] = 0;
        TStatProfil p;
        p.Name = "Wärme";
        p.DiagrTitel = "Wärmemengen";
        p.SetDiagrType(1);
        p.Graphs.emplace_back(0, 0, s_Rot);
        p.Graphs.emplace_back(0, 1, s_Blau);
        p.Graphs.emplace_back(3, 0, s_Rot); // no such device: skipped
        cfg.StatProfile.AddProfil(p);
        TStatProfil q; // sorts before the first one in the choice
        q.Name = "Alpha";
        q.Graphs.emplace_back(0, 1, s_Blau);
        cfg.StatProfile.AddProfil(q);
        cfg.StatProfile.CheckNurDefault();
        cfg.StatProfile.SetAktuell(0);
        ASSERT_TRUE(cfg.StoreAs(SetupFile("")));
        const wxString logDir = GetKundeLogXDir(m_Dirs.Data(), "");
        // Two records a day: the first and the last of the day's only layout block.
        for (const auto& day : std::vector<std::pair<TDatum, int>>{{TDatum(10, 3, 2005), 100},
                                                                   {TDatum(11, 3, 2005), 200},
                                                                   {TDatum(3, 6, 2024), 1000},
                                                                   {TDatum(4, 6, 2024), 1100},
                                                                   {TDatum(12, 6, 2024), 1200}})
            WriteLogDay(logDir, day.first,
                        {{8 * 3600, StatZaehler({{day.second, 50}})},
                         {20 * 3600, StatZaehler({{day.second + 35, 80}})}});
    }

    // Opens the window and shows the statistics page.
    CStatDiagrPanel* OpenStat()
    {
        if (!Open())
            return nullptr;
        auto* page = dynamic_cast<CStatDiagrPanel*>(m_pFrame->GetNotebook()->GetPage(1));
        EXPECT_NE(page, nullptr);
        m_pFrame->Show();
        m_pFrame->GetNotebook()->SetSelection(1);
        PumpUntil([page] { return page->GetCanvas()->GetPlotRect().width > 0; });
        return page;
    }
    static const TStatZeitpList& Zeitp(CStatDiagrPanel* page)
    {
        return page->GetCanvas()->GetData()->m_ZeitpList;
    }
    static TDatum First(CStatDiagrPanel* page) { return Zeitp(page).Zeitp(0).m_DatumVon; }
    void Tool(CStatDiagrPanel* page, int id)
    {
        wxCommandEvent ev(wxEVT_TOOL, id);
        ev.SetEventObject(page->GetToolBar());
        page->GetToolBar()->GetEventHandler()->ProcessEvent(ev);
    }
    void ChooseRange(CStatDiagrPanel* page, TStatXRange range)
    {
        ChooseEntry(FindCtrl<wxChoice>(page, ID_STAT_XRANGE_CHOICE), range);
    }

    TScopedLocale m_Locale{"C.UTF-8"};
};

} // namespace

TEST_F(StatDiagrPanelTest, ShowsTheNewestWeekOfTheProfile)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_RefreshFlags, 0);
    EXPECT_EQ(page->GetAktDatum(), TDatum(12, 6, 2024));
    EXPECT_EQ(First(page), TDatum(10, 6, 2024));
    // Profile choice: the profile's name, enabled; X range one week.
    auto* profil = FindCtrl<wxChoice>(page, ID_STAT_PROFIL_CHOICE);
    EXPECT_EQ(profil->GetStringSelection(), wxString::FromUTF8("Wärme"));
    EXPECT_TRUE(profil->IsEnabled());
    auto* range = FindCtrl<wxChoice>(page, ID_STAT_XRANGE_CHOICE);
    ASSERT_EQ(range->GetCount(), 4u);
    EXPECT_EQ(range->GetString(0), "1 Woche");
    EXPECT_EQ(range->GetString(3), "10 Jahre");
    EXPECT_EQ(range->GetSelection(), 0);
    // Two usable graphs with their names and colours; the consumption of the Wednesday.
    CStatDiagrCanvas* canvas = page->GetCanvas();
    EXPECT_EQ(canvas->m_Titel, wxString::FromUTF8("Wärmemengen"));
    EXPECT_EQ(canvas->m_DiagrType, 1);
    const TStatDiagrData* data = canvas->GetData();
    ASSERT_EQ(data->GetAnzGraphs(), 2);
    EXPECT_EQ(data->m_AttrPtrArr.Graph(1).m_Col, s_Blau);
    EXPECT_FALSE(data->m_AttrPtrArr.Graph(0).m_StdBez.StartsWith("1/")); // one device: no number
    const TMwAnalog& mi = Zeitp(page).Zeitp(2).m_Messw[0];
    EXPECT_EQ(mi.m_Einheit, Energie01kWh);
    EXPECT_EQ(mi.m_Wert, 35);
    EXPECT_EQ(Zeitp(page).Zeitp(2).m_Messw[1].m_Wert, 30);
    EXPECT_EQ(Zeitp(page).Zeitp(0).m_Messw[0].m_Einheit, ehKeine); // no file that day
    EXPECT_EQ(page->GetProgressCount(), 0);                        // a week needs no progress window
    // The notes panel shows the notes of the week.
    EXPECT_TRUE(page->IsNotizenShown());
    EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetZeitraum().von, TDatum(10, 6, 2024));
    EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetZeitraum().bis, TDatum(16, 6, 2024));
    EXPECT_TRUE(WaitRepainted(m_pFrame));
    SaveWindowArtifact(m_pFrame, "stat_page_week");
}

TEST_F(StatDiagrPanelTest, ProfileChoiceKeysAreProfileIndexes)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    auto* choice = FindCtrl<wxChoice>(page, ID_STAT_PROFIL_CHOICE);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "Alpha");
    EXPECT_EQ(choice->GetSelection(), 1);
    ChooseEntry(choice, 0);
    EXPECT_EQ(m_pFrame->GetCfgKunde().StatProfile.GetAktuell(), 1);
    EXPECT_EQ(page->GetCanvas()->m_DiagrType, 0);
    EXPECT_TRUE(page->GetCanvas()->m_Titel.empty());
    ASSERT_EQ(page->GetCanvas()->GetData()->GetAnzGraphs(), 1);
    EXPECT_EQ(Zeitp(page).Zeitp(2).m_Messw[0].m_Wert, 30);
    EXPECT_EQ(First(page), TDatum(10, 6, 2024)); // the period stays
}

TEST_F(StatDiagrPanelTest, TakesTheFirstEightUsableGraphs)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    CConfigKunde& cfg = m_pFrame->GetCfgKunde();
    cfg.SetupData.SetAnzDev(2);
    cfg.SetupData.SetDevID(1, DEVTYP_PT510);
    cfg.SetupData.AnzMwAna[0] = 12;
    cfg.SetupData.AnzMwAna[1] = 1;
    TStatProfil p;
    p.Name = "Viele";
    p.Graphs.emplace_back(0, 20, s_Rot); // beyond the device's values
    p.Graphs.emplace_back(5, 0, s_Rot);  // no such device
    p.Graphs.emplace_back(1, 0, s_Blau);
    for (int mw = 0; mw < 12; ++mw)
        p.Graphs.emplace_back(0, mw, s_Rot);
    cfg.StatProfile.SetAktuell(cfg.StatProfile.AddProfil(p));
    page->m_RefreshFlags = REFRESH_SETUP;
    page->DoRefresh();
    const TStatDiagrData* data = page->GetCanvas()->GetData();
    ASSERT_EQ(data->GetAnzGraphs(), 8);
    EXPECT_EQ(data->m_AttrPtrArr.Graph(0).m_Dev, 1);
    for (unsigned g = 1; g < 8; ++g) {
        EXPECT_EQ(data->m_AttrPtrArr.Graph(g).m_Dev, 0);
        EXPECT_EQ(data->m_AttrPtrArr.Graph(g).m_Mw, static_cast<int>(g) - 1);
    }
    // Several devices: the standard name carries the device number.
    EXPECT_TRUE(data->m_AttrPtrArr.Graph(0).m_StdBez.StartsWith("2/"));
    EXPECT_TRUE(data->m_AttrPtrArr.Graph(1).m_StdBez.StartsWith("1/"));
}

TEST_F(StatDiagrPanelTest, NavigatesToThePeriodsWithData)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    Tool(page, ID_STAT_VORHERIGER);
    EXPECT_EQ(First(page), TDatum(3, 6, 2024));
    Tool(page, ID_STAT_VORHERIGER); // over almost twenty years without files
    EXPECT_EQ(First(page), TDatum(7, 3, 2005));
    Tool(page, ID_STAT_VORHERIGER); // nothing older
    EXPECT_EQ(First(page), TDatum(7, 3, 2005));
    Tool(page, ID_STAT_NAECHSTER);
    EXPECT_EQ(First(page), TDatum(3, 6, 2024));
    Tool(page, ID_STAT_NAECHSTER);
    Tool(page, ID_STAT_NAECHSTER); // at the newest data nothing happens
    EXPECT_EQ(First(page), TDatum(10, 6, 2024));
    page->GotoFirstLogTag();
    EXPECT_EQ(page->GetAktDatum(), TDatum(10, 3, 2005));
    page->GotoLastLogTag();
    EXPECT_EQ(page->GetAktDatum(), TDatum(12, 6, 2024));

    // Ten years around 2024 are 2015 to 2024; the years before hold 2005.
    ChooseRange(page, STAT_XRANGE_10JAHRE);
    EXPECT_EQ(page->GetXRange(), STAT_XRANGE_10JAHRE);
    EXPECT_EQ(First(page), TDatum(1, 1, 2015));
    Tool(page, ID_STAT_VORHERIGER);
    EXPECT_EQ(First(page), TDatum(1, 1, 2005));
    EXPECT_EQ(Zeitp(page).Zeitp(0).m_Messw[0].m_Wert, 135); // 10 and 11 March 2005
    Tool(page, ID_STAT_VORHERIGER);
    EXPECT_EQ(First(page), TDatum(1, 1, 2005));
    Tool(page, ID_STAT_NAECHSTER);
    EXPECT_EQ(First(page), TDatum(1, 1, 2015));
    Tool(page, ID_STAT_NAECHSTER);
    EXPECT_EQ(First(page), TDatum(1, 1, 2015));
    page->GotoFirstLogTag(); // the oldest file's year becomes the first of the ten
    EXPECT_EQ(First(page), TDatum(1, 1, 2005));
    EXPECT_GE(page->GetProgressCount(), 4); // every ten-year load
    EXPECT_TRUE(FindCtrl<wxChoice>(page, ID_STAT_PROFIL_CHOICE)->IsThisEnabled());
    EXPECT_TRUE(FindCtrl<wxChoice>(page, ID_STAT_PROFIL_CHOICE)->IsEnabled());
    EXPECT_TRUE(WaitRepainted(m_pFrame));
    SaveWindowArtifact(m_pFrame, "stat_page_ten_years");
}

TEST_F(StatDiagrPanelTest, NavigationBeforeAnyTimePointDoesNothing)
{
    ASSERT_TRUE(Open());
    auto* page = dynamic_cast<CStatDiagrPanel*>(m_pFrame->GetNotebook()->GetPage(1));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetCanvas()->GetData(), nullptr); // not shown yet: nothing loaded
    page->GotoNxtZeitraum();
    page->GotoPreZeitraum();
    Tool(page, ID_STAT_NAECHSTER);
    Tool(page, ID_STAT_VORHERIGER);
    EXPECT_EQ(page->GetAktDatum(), TDatum());
    EXPECT_EQ(page->GetLoadCount(), 0);
}

TEST_F(StatDiagrPanelTest, RangeChoicesRedrawWithTheirResolution)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    CStatDiagrCanvas* canvas = page->GetCanvas();
    ChooseRange(page, STAT_XRANGE_MONAT);
    EXPECT_EQ(Zeitp(page).GetAnzZeitp(), 30);
    EXPECT_EQ(canvas->GetXAchse().GetAnzRows(), 3);
    ChooseRange(page, STAT_XRANGE_JAHR);
    EXPECT_EQ(Zeitp(page).GetAnzZeitp(), 12);
    EXPECT_EQ(Zeitp(page).Zeitp(5).m_Messw[0].m_Wert, 3 * 35 + 1100 - 1035 + 1200 - 1135);
    EXPECT_EQ(page->GetProgressCount(), 1); // the year view shows the progress window
    SaveWindowArtifact(m_pFrame, "stat_page_year");
    // A day chosen in the date dialog.
    TModalScript script([](wxDialog*) { return wxID_CANCEL; });
    Tool(page, ID_STAT_TAG_WAEHLEN);
    EXPECT_EQ(script.Shown(), 1);
    page->ShowDatum(TDatum(1, 3, 2005));
    EXPECT_EQ(First(page), TDatum(1, 1, 2005));
    // Grid and notes tools.
    EXPECT_TRUE(page->GetToolBar()->GetToolState(ID_STAT_RASTER));
    Tool(page, ID_STAT_RASTER);
    EXPECT_FALSE(canvas->IsRaster());
    EXPECT_FALSE(page->GetToolBar()->GetToolState(ID_STAT_RASTER));
    page->GetSplitter()->SetSashPosition(page->GetSplitter()->GetSashPosition() - 30);
    const int sash = page->GetSplitter()->GetSashPosition();
    Tool(page, ID_STAT_NOTIZEN);
    EXPECT_FALSE(page->IsNotizenShown());
    Tool(page, ID_STAT_NOTIZEN);
    EXPECT_TRUE(page->IsNotizenShown());
    EXPECT_EQ(page->GetSplitter()->GetSashPosition(), sash);
    // The profile tool: the profile dialog is not there yet; nothing changes.
    const int loads = page->GetLoadCount();
    Tool(page, ID_STAT_PROFILE_VERW);
    EXPECT_EQ(page->GetLoadCount(), loads);
}

TEST_F(StatDiagrPanelTest, ActsOnEveryRefreshFlag)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    CNotizenListCtrl* list = page->GetNotizenPanel()->GetList();
    EXPECT_EQ(list->GetAnzNotizen(), 0);
    // A note in the week shown, and a new day file after the newest.
    TNotiz notiz(TDatumUhrzeit{TDatum(11, 6, 2024), TUhrzeit(9, 0, 0, 0)});
    notiz.m_Text = "Pumpe getauscht";
    m_pFrame->GetNotizen().AddNotiz(notiz);
    WriteLogDay(GetKundeLogXDir(m_Dirs.Data(), ""), TDatum(20, 6, 2024),
                {{3600, StatZaehler({{1300, 90}})}, {7200, StatZaehler({{1310, 91}})}});

    // Setup and notes together: the notes list is renewed as well.
    int loads = page->GetLoadCount();
    page->m_RefreshFlags = REFRESH_SETUP | REFRESH_NOTIZEN;
    page->DoRefresh();
    EXPECT_EQ(page->GetLoadCount(), loads + 1);
    EXPECT_EQ(list->GetAnzNotizen(), 1);
    EXPECT_EQ(page->GetLogFileList().GetCount(), 5); // the setup change does not rescan

    // Setup and new data together: both are taken, with one load.
    loads = page->GetLoadCount();
    page->m_RefreshFlags = REFRESH_SETUP | REFRESH_DATEN;
    page->DoRefresh();
    EXPECT_EQ(page->GetLoadCount(), loads + 1);
    EXPECT_EQ(page->GetLogFileList().GetCount(), 6);
    EXPECT_EQ(page->GetAktDatum(), TDatum(20, 6, 2024));
    EXPECT_EQ(First(page), TDatum(17, 6, 2024));
    EXPECT_EQ(list->GetAnzNotizen(), 0); // the new week has no note
    EXPECT_EQ(page->m_RefreshFlags, 0);

    // Notes alone: no load, the list follows.
    page->ShowDatum(TDatum(12, 6, 2024));
    m_pFrame->GetNotizen().AddNotiz(notiz);
    loads = page->GetLoadCount();
    m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    EXPECT_EQ(page->GetLoadCount(), loads);
    EXPECT_EQ(list->GetAnzNotizen(), 2);
}

// Sends the canvas a size event from inside the first event the toolkit handles while the
// progress window of a load is up (the window lets paint events through).
class TSizeDuringProgress : public wxEventFilter
{
public:
    TSizeDuringProgress(CStatDiagrPanel* page) : m_pPage(page), m_Before(page->GetProgressCount())
    {
        wxEvtHandler::AddFilter(this);
    }
    ~TSizeDuringProgress() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent&) override
    {
        CStatDiagrCanvas* canvas = m_pPage->GetCanvas();
        if (m_bSent || !canvas->IsDatenNeu() || m_pPage->GetProgressCount() == m_Before)
            return Event_Skip;
        m_bSent = true;
        bBarsThen = canvas->GetBars() != nullptr;
        wxSizeEvent size(wxSize(300, 200), canvas->GetId());
        size.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(size);
        return Event_Skip;
    }
    bool IsSent() const { return m_bSent; }
    bool bBarsThen = false;

private:
    CStatDiagrPanel* m_pPage;
    int m_Before;
    bool m_bSent = false;
};

TEST_F(StatDiagrPanelTest, ProgressWindowKeepsTheCanvasSafe)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    CStatDiagrCanvas* canvas = page->GetCanvas();
    {
        TSizeDuringProgress filter(page);
        ChooseRange(page, STAT_XRANGE_JAHR);
        EXPECT_TRUE(filter.IsSent());
        EXPECT_FALSE(filter.bBarsThen); // the old layout was gone before the new data loaded
    }
    EXPECT_EQ(page->GetProgressCount(), 1);
    EXPECT_FALSE(canvas->IsDatenNeu());
    ASSERT_NE(canvas->GetBars(), nullptr);
    EXPECT_EQ(canvas->GetBars()->AnzZeitp(), 12);
    SaveWindowArtifact(m_pFrame, "stat_page_after_progress");
}

TEST_F(StatDiagrPanelTest, PrintsThroughThePrinterOrReportsItsError)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    wxImage printed;
    EPrintResult result = EPrintResult::Printed;
    wxString title;
    SetPagePrintRunner([&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) {
        title = printout.GetTitle();
        wxBitmap bmp(1169, 827); // A4 landscape at 100 pixels per inch
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPageSizePixels(1169, 827);
        printout.SetPaperRectPixels(wxRect(0, 0, 1169, 827));
        printout.SetPPIPrinter(100, 100);
        EXPECT_TRUE(printout.OnPrintPage(1));
        dc.SelectObject(wxNullBitmap);
        printed = bmp.ConvertToImage();
        return result;
    });
    Command(wxID_PRINT);
    EXPECT_EQ(title, "Torvel - Statistik");
    ASSERT_TRUE(printed.IsOk());
    SaveImageArtifact(printed, "stat_page_printout");
    // Something of the diagram in red (the first graph) is on the page.
    bool bRot = false;
    for (int y = 0; y < printed.GetHeight() && !bRot; y += 2)
        for (int x = 0; x < printed.GetWidth() && !bRot; x += 2)
            bRot = printed.GetRed(x, y) == s_Rot.r && printed.GetGreen(x, y) == s_Rot.g &&
                   printed.GetBlue(x, y) == s_Rot.b;
    EXPECT_TRUE(bRot);

    result = EPrintResult::Error;
    {
        TMsgRecorder msgs;
        msgs.Answer(wxOK);
        Command(wxID_PRINT);
        EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.143"}));
        EXPECT_EQ(msgs.Messages()[0].text, wxString::FromUTF8("Fehler beim Drucken."));
    }
    result = EPrintResult::Cancelled;
    Command(wxID_PRINT); // nothing shown
    SetPagePrintRunner(nullptr);
}

// Printed the way the user prints (the GTK print dialog, its file printer, A4 landscape as the
// program starts, and portrait), the page keeps 5 mm blank on every side, and inside that
// margin holds the screen's picture scaled until it touches the margin's edge: its extent,
// title, legend and axis labels where the screen has them and as high relative to the
// picture, and the frame as wide relative to it.
TEST_F(StatDiagrPanelTest, PrintsTheScreensPictureOnAPrinterPage)
{
    CStatDiagrPanel* page = OpenStat();
    ASSERT_NE(page, nullptr);
    CStatDiagrCanvas* canvas = page->GetCanvas();
    ASSERT_TRUE(WaitRepainted(canvas)) << "the page was never shown";
    wxImage screen = GetWindowShot(canvas);
    // The toolkit draws the canvas's sunken border inside it; it is no part of the picture.
    const wxSize cs = screen.GetSize();
    for (const wxRect& edge : {wxRect(0, 0, cs.x, 2), wxRect(0, cs.y - 2, cs.x, 2), wxRect(0, 0, 2, cs.y),
                               wxRect(cs.x - 2, 0, 2, cs.y)})
        screen.SetRGB(edge, 235, 235, 235);
    SaveImageArtifact(screen, "stat_page_printed_screen");

    // The screen's texts: the title centred in its band, the legend's names beside their
    // squares, and the labels of both axes (their height only).
    std::vector<TScreenText> texts;
    {
        wxClientDC dc(canvas);
        dc.SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        const wxSize ext = dc.GetTextExtent(canvas->m_Titel);
        const wxRect& r = canvas->GetTitleRect();
        texts.push_back({canvas->m_Titel, r.x + (r.width - ext.x) / 2, r.y + r.height - ext.y, ext.y});
    }
    const CStatLegende& leg = canvas->GetLegende();
    ASSERT_EQ(leg.GetAnzItems(), 2);
    for (int i = 0; i < leg.GetAnzItems(); ++i) {
        int x = 0, y = 0;
        leg.GetItemPos(i, x, y);
        texts.push_back(
            {leg.GetItem(i).text, x + leg.GetSquareWidth() + leg.GetTextGap(), y, leg.GetCharHeight()});
    }
    const CStatXAchse& xa = canvas->GetXAchse();
    int first = 0, last = 0;
    xa.GetLabelledSlots(first, last);
    ASSERT_GT(xa.GetAnzRows(), 0);
    texts.push_back({xa.GetRow(0)[static_cast<size_t>(first)], -1, 0, xa.GetCharHeight()});
    const CStatYAchse& ya = canvas->GetYAchse();
    texts.push_back({ya.GetLabel(ya.GetLastTick()), -1, 0, xa.GetCharHeight()});

    const wxSize lay = canvas->GetLayoutSize();
    const wxRect plot = canvas->GetPlotRect();
    for (const wxPrintOrientation orientation : {wxLANDSCAPE, wxPORTRAIT}) {
        SCOPED_TRACE(orientation == wxLANDSCAPE ? "landscape" : "portrait");
        const TPrintedPage printed =
            PrintOnA4(m_pFrame->GetPrintDlgData(), orientation, "stat_page_printed", lay.x, lay.y, [&] {
                TMsgRecorder recorder;
                Command(wxID_PRINT);
                EXPECT_TRUE(recorder.Sites().empty());
            });
        ASSERT_TRUE(printed.Image().IsOk());
        printed.ExpectInkLike(screen, wxColour(235, 235, 235));
        printed.ExpectTexts(texts);
        // The plot's frame: one pixel of the screen, scaled.
        EXPECT_NEAR(
            printed.LineWidthAcross(true, plot.x, plot.y + plot.height / 4, plot.y + plot.height * 3 / 4),
            printed.Scale(), 0.25 * printed.Scale() + 0.5);
    }
}
