// The measured-value page in the real main window under Xvfb, on a customer with generated day
// files: tool bar, choices, navigation, zoom, the notes panel beside the canvas, note marks,
// every combination of refresh flags, printing through the page, and notes at the cursor.
#include "MainFrameFixture.h"

#include "../diagram/DiagrTestUtil.h"
#include "device/Device.h"
#include "device/Einheit.h"
#include "diagram/MesswDiagrCanvas.h"
#include "diagram/MesswDiagrPainter.h"
#include "diagram/MesswDiagrRender.h"
#include "diagram/MesswTageLoader.h"
#include "logfile/KundeDirs.h"
#include "support/MsgRecorder.h"
#include "support/PrintedPage.h"
#include "ui/DatumDlg.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"
#include "ui/MesswDiagrPanel.h"
#include "ui/PagePrint.h"
#include "ui/notes/NotizEditDlg.h"
#include "ui/notes/NotizenDsplPanel.h"
#include "ui/notes/NotizenListCtrl.h"
#include "ui/notes/NotizenVerwDlg.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/generic/calctrlg.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>

namespace {

const TDatum kTag1(10, 3, 2025); // first of three generated days

TSetupData MachSetup(int anzDev)
{
    TSetupData s;
    s.Logger = 168;
    s.AnzDev = anzDev;
    for (int i = 0; i < anzDev; ++i)
        s.DevID[i] = DEVTYP_MK150;
    return s;
}

// Restores the toolkit's printing however the test ends.
struct TPrintRunnerGuard
{
    ~TPrintRunnerGuard() { SetPagePrintRunner(nullptr); }
};

class MesswDiagrPanelTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        InitNotizKategorieTxt();
        InitLogDataTxt();
        for (int k = 0; k < 3; ++k)
            WriteDiagrDay(LogDir(), AddTage(kTag1, k), Seconds(10, 86399, 600));
    }
    wxString LogDir() const { return GetKundeLogXDir(m_Data.m_CfgTorvel.Basisordner, wxString()); }
    // The main window on the own data, with a setup of two devices, the diagram page shown.
    CMesswDiagrPanel* OpenPage()
    {
        if (!Open())
            return nullptr;
        m_pFrame->GetCfgKunde().SetupData = MachSetup(2);
        m_pFrame->SetSize(1000, 700);
        m_pFrame->Show();
        auto* page = dynamic_cast<CMesswDiagrPanel*>(m_pFrame->GetNotebook()->GetPage(0));
        EXPECT_NE(page, nullptr);
        if (page) {
            page->m_RefreshFlags = REFRESH_KUNDE;
            page->DoRefresh();
            PumpUntil([&] { return page->GetCanvas()->Geom().l.W > 0; });
        }
        return page;
    }
    void Tool(CMesswDiagrPanel* page, int id)
    {
        wxCommandEvent ev(wxEVT_MENU, id);
        ev.SetEventObject(page->GetToolBar());
        page->GetToolBar()->GetEventHandler()->ProcessEvent(ev);
    }
    static CMesswDiagrView& V(CMesswDiagrPanel* page) { return page->GetCanvas()->View(); }
    static TDatum CursorDatum(CMesswDiagrPanel* page)
    {
        return V(page).GetGraphsData()->MesswTage().Tag(V(page).m_CursorTag).m_Datum;
    }
    // Whether the diagram drawn now from the canvas's view holds that text in that role.
    static bool PictureHasText(CMesswDiagrPanel* page, EDiagrRole role, const wxString& text)
    {
        CMesswDiagrCanvas* canvas = page->GetCanvas();
        wxBitmap bmp(10, 10);
        wxMemoryDC dc(bmp);
        const CDiagrFonts fonts;
        TDcTextMetrics tm(dc, fonts);
        TDiagrPicture pic;
        CMesswDiagrPainter(canvas->View(), canvas->Geom(), tm, canvas->GetTitel(), pic).DrawDiagram();
        return std::any_of(pic.begin(), pic.end(), [&](const TDiagrPrim& p) {
            return p.kind == TDiagrPrim::Text && p.role == role && p.text == text;
        });
    }
    // The same pixels, but for the corners, where the theme rounds the sunken border into the
    // window.
    static bool SameImage(const wxImage& a, const wxImage& b)
    {
        const int rand = 4;
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.GetWidth() <= 2 * rand ||
            a.GetHeight() <= 2 * rand)
            return false;
        const wxRect inner(rand, rand, a.GetWidth() - 2 * rand, a.GetHeight() - 2 * rand);
        const wxImage ia = a.GetSubImage(inner), ib = b.GetSubImage(inner);
        return std::equal(ia.GetData(), ia.GetData() + 3 * inner.width * inner.height, ib.GetData());
    }
};

TEST_F(MesswDiagrPanelTest, PageShowsTheNewestDayWithToolsAndNotes)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_pFrame->GetNotebook()->GetPageText(0), "Messwertdiagramm");
    wxToolBar* tb = page->GetToolBar();
    for (int id = CMesswDiagrPanel::ID_PROFILE_VERWALTEN; id <= CMesswDiagrPanel::ID_STANDARD_Y; ++id)
        EXPECT_TRUE(tb->FindById(id) != nullptr) << id;
    EXPECT_EQ(tb->GetToolShortHelp(CMesswDiagrPanel::ID_NAECHSTER_TAG), wxString::FromUTF8("Nächster Tag"));
    EXPECT_TRUE(tb->GetToolState(CMesswDiagrPanel::ID_CURSOR));
    EXPECT_TRUE(tb->GetToolState(CMesswDiagrPanel::ID_RASTER));
    EXPECT_TRUE(tb->GetToolState(CMesswDiagrPanel::ID_NOTIZEN));
    EXPECT_EQ(page->GetRangeChoice()->GetStrings(), CMesswDiagrView::GetStdXRangeTexts());
    EXPECT_EQ(page->GetRangeChoice()->GetSelection(), 0);
    // Only the automatic default profile: nothing to choose.
    EXPECT_FALSE(page->GetProfilChoice()->IsEnabled());
    EXPECT_EQ(page->GetDevList().GetAnzDev(), 2);
    EXPECT_EQ(page->GetLogFileList().GetCount(), 3);
    EXPECT_GT(V(page).GetGraphsData()->AnzAnalog(), 0);
    EXPECT_EQ(V(page).GetDsplTag1(), AddTage(kTag1, 2));
    EXPECT_TRUE(page->IsNotizenShown());
    EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetZeitraum().von, AddTage(kTag1, 2));

    // The notes of the shown day, newest first; the canvas marks them oldest first.
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(AddTage(kTag1, 2), TUhrzeit(8, 0, 0, 0))));
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(AddTage(kTag1, 2), TUhrzeit(9, 0, 0, 0))));
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(kTag1, TUhrzeit(9, 0, 0, 0))));
    m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    CNotizenListCtrl* list = page->GetNotizenPanel()->GetList();
    ASSERT_EQ(list->GetAnzNotizen(), 2);
    ASSERT_EQ(V(page).m_NotizZeitp.size(), 2u);
    EXPECT_TRUE(V(page).m_NotizZeitp[0] == TDatumUhrzeit(AddTage(kTag1, 2), TUhrzeit(8, 0, 0, 0)));
    EXPECT_EQ(V(page).m_NotizSel, -1);
    // Selecting the top (newest) note marks the canvas's last one.
    list->Select(0);
    PumpUntil([&] { return V(page).m_NotizSel == 1; });
    EXPECT_EQ(V(page).m_NotizSel, 1);
    EXPECT_TRUE(WaitRepainted(m_pFrame));
    SaveWindowArtifact(m_pFrame, "diagram_page");
}

TEST_F(MesswDiagrPanelTest, NavigationRangeAndZoomTools)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tool(page, CMesswDiagrPanel::ID_VORHERIGER_TAG);
    EXPECT_EQ(V(page).GetDsplTag1(), AddTage(kTag1, 1));
    EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetZeitraum().von, AddTage(kTag1, 1));
    Tool(page, CMesswDiagrPanel::ID_NAECHSTER_TAG);
    EXPECT_EQ(V(page).GetDsplTag1(), AddTage(kTag1, 2));

    const double span = V(page).m_DsplXMax - V(page).m_DsplXMin;
    Tool(page, CMesswDiagrPanel::ID_ZOOM_IN);
    EXPECT_LT(V(page).m_DsplXMax - V(page).m_DsplXMin, span);
    Tool(page, CMesswDiagrPanel::ID_ZOOM_OUT);
    EXPECT_NEAR(V(page).m_DsplXMax - V(page).m_DsplXMin, span, 1.0);

    ChooseEntry(page->GetRangeChoice(), 1);
    EXPECT_EQ(V(page).m_StdRangeX, 1);
    EXPECT_GT(V(page).m_DsplXMax - V(page).m_DsplXMin, TMsProTag);

    V(page).SetDsplRangeY(0, 20);
    Tool(page, CMesswDiagrPanel::ID_STANDARD_Y);
    EXPECT_DOUBLE_EQ(V(page).m_DsplYMin, V(page).m_StdYMin);
    EXPECT_DOUBLE_EQ(V(page).m_DsplYMax, V(page).m_StdYMax);

    Tool(page, CMesswDiagrPanel::ID_CURSOR);
    EXPECT_FALSE(V(page).m_bCursor);
    Tool(page, CMesswDiagrPanel::ID_RASTER);
    EXPECT_FALSE(V(page).m_bRaster);

    // "Tag wählen": the day dialog starts at the current day; the chosen day is shown.
    TModalScript script([&](wxDialog* dlg) {
        auto* datum = dynamic_cast<CDatumDlg*>(dlg);
        EXPECT_NE(datum, nullptr);
        if (!datum)
            return static_cast<int>(wxID_CANCEL);
        DriveModal(*dlg, [dlg] {
            auto* cal = FindCtrl<wxGenericCalendarCtrl>(dlg, CDatumDlg::ID_CALENDAR);
            ASSERT_NE(cal, nullptr);
            cal->SetDate(kTag1.GetWxDateTime());
            Click(*dlg, wxID_OK);
        });
        return static_cast<int>(wxID_NONE);
    });
    Tool(page, CMesswDiagrPanel::ID_TAG_WAEHLEN);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_LE(V(page).GetDsplTag1(), kTag1);
    EXPECT_GE(V(page).GetDsplTagN(), kTag1);
}

// The arrow keys pressed on the canvas move the cursor past the loaded days onto the logged day
// across a gap of five weeks and back. The window follows the cursor there: the picture shows
// that day (what the screen shows is what a fresh drawing of the view gives) and the notes below
// list that day.
TEST_F(MesswDiagrPanelTest, ArrowKeysJumpOverAGapAndTheDiagramFollows)
{
    const TDatum spaet = AddTage(kTag1, 40);
    WriteDiagrDay(LogDir(), spaet, Seconds(10, 86399, 600));
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CMesswDiagrCanvas* canvas = page->GetCanvas();
    ASSERT_EQ(V(page).GetDsplTag1(), spaet);
    canvas->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusSettled(*m_pFrame) && wxWindow::FindFocus() == canvas; }));
    wxUIActionSimulator sim;
    // Waits until the key has done its part and the window has painted what it shows.
    auto press = [&](int key, const std::function<bool()>& done) {
        sim.Char(key);
        EXPECT_TRUE(PumpUntil(done));
        EXPECT_TRUE(PumpUntil([&] { return !V(page).m_bRedraw; }));
        EXPECT_TRUE(WaitRepainted(canvas));
    };
    auto cursorAt = [&](const TDatum& tag, bool bLast) {
        if (!V(page).HasCursorPos() || CursorDatum(page) != tag)
            return false;
        const int anz = V(page).GetGraphsData()->MesswTage().Tag(V(page).m_CursorTag).AnzZeitp();
        return V(page).m_CursorTZp == (bLast ? anz - 1 : 0);
    };
    const struct
    {
        const char* what;
        int start; // the key that puts the cursor on the edge of its day
        int key;
        TDatum tag;
    } steps[] = {{"back", WXK_HOME, WXK_LEFT, AddTage(kTag1, 2)}, {"forward", WXK_END, WXK_RIGHT, spaet}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const bool forward = s.key == WXK_RIGHT;
        const TDatum vorher = V(page).GetDsplTag1();
        press(s.start, [&] { return cursorAt(vorher, forward); });
        press(s.key, [&] { return cursorAt(s.tag, !forward); });
        EXPECT_EQ(V(page).GetDsplTag1(), s.tag);
        EXPECT_EQ(V(page).GetDsplTagN(), s.tag);
        EXPECT_TRUE(V(page).IsCursorVisible());
        const TZeitraum notizen = page->GetNotizenPanel()->GetList()->GetZeitraum();
        EXPECT_EQ(notizen.von, s.tag);
        EXPECT_EQ(notizen.bis, s.tag);
        // The time axis of a fresh drawing names the new day.
        EXPECT_TRUE(PictureHasText(page, EDiagrRole::DateX, s.tag.StrMitWochentag()));

        const wxImage screen = GetWindowShot(canvas);
        EXPECT_TRUE(SaveImageArtifact(screen, wxString("diagram_page_jump_") + s.what));
        V(page).m_bRedraw = true;
        const wxImage fresh = canvas->ComposePicture().ConvertToImage();
        EXPECT_TRUE(SameImage(screen, fresh)) << "the canvas still shows " << vorher.StrIso();
    }
}

TEST_F(MesswDiagrPanelTest, HidingTheNotesKeepsTheSashAndTheMarks)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(AddTage(kTag1, 2), TUhrzeit(8, 0, 0, 0))));
    m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    wxSplitterWindow* sp = page->GetSplitter();
    sp->SetSashPosition(sp->GetSize().y - 150);
    ASSERT_TRUE(WaitRepainted(sp));
    const int sash = sp->GetSashPosition();

    Tool(page, CMesswDiagrPanel::ID_NOTIZEN);
    EXPECT_FALSE(page->IsNotizenShown());
    EXPECT_FALSE(page->GetToolBar()->GetToolState(CMesswDiagrPanel::ID_NOTIZEN));
    EXPECT_TRUE(V(page).m_NotizZeitp.empty());
    // Notes changed while hidden: nothing listed until shown.
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(AddTage(kTag1, 2), TUhrzeit(9, 0, 0, 0))));
    m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetItemCount(), 0);

    Tool(page, CMesswDiagrPanel::ID_NOTIZEN);
    EXPECT_TRUE(page->IsNotizenShown());
    ASSERT_TRUE(WaitRepainted(sp));
    EXPECT_EQ(sp->GetSashPosition(), sash);
    EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetItemCount(), 2);
    EXPECT_EQ(V(page).m_NotizZeitp.size(), 2u);
}

// Every set of flags the frame can leave pending: each change is taken in, none is lost
// behind another, and the flags are used up.
TEST_F(MesswDiagrPanelTest, RefreshTakesInEveryPendingChange)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CNotizenListCtrl* list = page->GetNotizenPanel()->GetList();
    TNotizen& notizen = m_pFrame->GetNotizen();
    int anzDev = 2;
    for (int flags = 1; flags < 32; ++flags) {
        SCOPED_TRACE(flags);
        const bool bInit = (flags & (REFRESH_START | REFRESH_KUNDE)) != 0;
        // What each flag stands for: another setup, a new day file, a note on the shown days.
        anzDev = 3 - anzDev;
        m_pFrame->GetCfgKunde().SetupData = MachSetup(anzDev);
        const int anzFiles = page->GetLogFileList().GetCount();
        WriteDiagrDay(LogDir(), AddTage(kTag1, 2 + flags), Seconds(10, 86399, 3600));
        const int anzListe = list->GetAnzNotizen();
        notizen.AddNotiz(TNotiz(TDatumUhrzeit(list->GetZeitraum().bis, TUhrzeit(12, 0, 0, 0))));
        const int devVorher = page->GetDevList().GetAnzDev();

        page->m_RefreshFlags = flags;
        page->DoRefresh();

        EXPECT_EQ(page->m_RefreshFlags, 0);
        const bool bSetup = bInit || (flags & REFRESH_SETUP);
        EXPECT_EQ(page->GetDevList().GetAnzDev(), bSetup ? anzDev : devVorher);
        const bool bDaten = bInit || (flags & REFRESH_DATEN);
        const int aufDisk = TLogFileList(LogDir(), nullptr, nullptr).GetCount();
        EXPECT_EQ(page->GetLogFileList().GetCount(), bDaten ? aufDisk : anzFiles);
        if (bDaten) {
            EXPECT_EQ(V(page).GetDsplTag1(), AddTage(kTag1, 2 + flags)) << "the newest day shown";
        }
        const int frisch = static_cast<int>(notizen.GetNotizenInZeitraum(list->GetZeitraum()).size());
        if (bInit || bDaten || (flags & REFRESH_NOTIZEN))
            EXPECT_EQ(list->GetAnzNotizen(), frisch);
        else
            EXPECT_EQ(list->GetAnzNotizen(), anzListe) << "nothing told the page about the note";
        if (flags & REFRESH_NOTIZEN) {
            EXPECT_EQ(V(page).m_NotizZeitp.size(), static_cast<size_t>(frisch));
        }
        if (!(flags & REFRESH_NOTIZEN) && !bInit && !bDaten) {
            // The page catches up on the note later.
            page->m_RefreshFlags = REFRESH_NOTIZEN;
            page->DoRefresh();
            EXPECT_EQ(list->GetAnzNotizen(), frisch);
        }
    }
}

// Through the frame: changes made while the page is not shown are all taken in when it is.
TEST_F(MesswDiagrPanelTest, FlagsGatheredBehindAnotherPageAreAllTakenIn)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    m_pFrame->GetNotebook()->SetSelection(1);
    m_pFrame->GetCfgKunde().SetupData = MachSetup(1);
    m_pFrame->RefreshControls(REFRESH_SETUP);
    WriteDiagrDay(LogDir(), AddTage(kTag1, 5), Seconds(10, 86399, 3600));
    m_pFrame->RefreshControls(REFRESH_DATEN);
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(AddTage(kTag1, 5), TUhrzeit(7, 0, 0, 0))));
    m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    EXPECT_EQ(page->m_RefreshFlags, REFRESH_SETUP | REFRESH_DATEN | REFRESH_NOTIZEN);
    EXPECT_EQ(page->GetDevList().GetAnzDev(), 2);

    m_pFrame->GetNotebook()->SetSelection(0);
    EXPECT_EQ(page->m_RefreshFlags, 0);
    EXPECT_EQ(page->GetDevList().GetAnzDev(), 1);
    EXPECT_EQ(page->GetLogFileList().GetCount(), 4);
    EXPECT_EQ(V(page).GetDsplTag1(), AddTage(kTag1, 5));
    EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetAnzNotizen(), 1);
}

TEST_F(MesswDiagrPanelTest, PrintingGoesThroughThePage)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TPrintRunnerGuard guard;
    wxImage gedruckt;
    wxString titel;
    SetPagePrintRunner([&](wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
        EXPECT_EQ(parent, page);
        titel = printout.GetTitle();
        wxBitmap bmp(1400, 1000, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout.SetDC(&dc);
            printout.SetPageSizePixels(1400, 1000);
            printout.SetPPIScreen(96, 96);
            printout.SetPPIPrinter(96, 96);
            printout.SetPaperRectPixels(wxRect(0, 0, 1400, 1000));
            EXPECT_TRUE(printout.OnPrintPage(1));
            printout.SetDC(nullptr);
        }
        gedruckt = bmp.ConvertToImage();
        data.SetNoCopies(3);
        return EPrintResult::Printed;
    });
    EXPECT_TRUE(page->CanPrint());
    Command(wxID_PRINT);
    EXPECT_EQ(titel, "Torvel - Messwertdiagramm");
    ASSERT_TRUE(gedruckt.IsOk());
    EXPECT_TRUE(SaveImageArtifact(gedruckt, "diagram_page_printout"));
    int dunkel = 0;
    for (int y = 0; y < gedruckt.GetHeight(); y += 5)
        for (int x = 0; x < gedruckt.GetWidth(); x += 5)
            dunkel += gedruckt.GetRed(x, y) < 128 ? 1 : 0;
    EXPECT_GT(dunkel, 100) << "a diagram on the page";
    EXPECT_EQ(m_pFrame->GetPrintDlgData().GetNoCopies(), 3);

    // Cancelled: no message, settings kept; a printer error: message 1.067.
    SetPagePrintRunner([](wxWindow*, wxPrintout&, wxPrintDialogData& data) {
        data.SetNoCopies(7);
        return EPrintResult::Cancelled;
    });
    {
        TMsgRecorder recorder;
        Command(wxID_PRINT);
        EXPECT_TRUE(recorder.Sites().empty());
    }
    SetPagePrintRunner([](wxWindow*, wxPrintout&, wxPrintDialogData&) { return EPrintResult::Error; });
    TMsgRecorder recorder;
    recorder.Answer(wxOK);
    Command(wxID_PRINT);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.067"}));
    EXPECT_EQ(recorder.Messages()[0].text, "Fehler beim Drucken.");
}

// Printed the way the user prints (the GTK print dialog, its file printer, A4 landscape as the
// program starts, and portrait), the page keeps 5 mm blank on every side, and inside that
// margin holds the screen's picture scaled until it touches the margin's edge: its extent,
// every text where the screen has it and as high relative to the picture, lines as wide
// relative to it, the cursor's values and the note marks.
TEST_F(MesswDiagrPanelTest, PrintsTheScreensPictureOnAPrinterPage)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(AddTage(kTag1, 2), TUhrzeit(8, 0, 0, 0))));
    m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    CMesswDiagrCanvas* canvas = page->GetCanvas();
    ASSERT_TRUE(V(page).m_bCursor && V(page).HasCursorPos());
    ASSERT_EQ(V(page).m_NotizZeitp.size(), 1u);
    const wxImage screen = canvas->ComposePicture().ConvertToImage();
    SaveImageArtifact(screen, "diagram_page_printed_screen");

    // The screen's texts, as the canvas lays them out.
    const TMesswDiagrGeom& geom = canvas->Geom();
    TDiagrPicture pic;
    {
        wxClientDC dc(canvas);
        const CDiagrFonts fonts;
        TDcTextMetrics tm(dc, fonts);
        CMesswDiagrPainter painter(V(page), geom, tm, canvas->GetTitel(), pic);
        painter.DrawDiagram();
        painter.DrawNotizMarks();
        painter.DrawCursorOverlay();
    }
    std::vector<TScreenText> texts;
    for (const TDiagrPrim& p : pic)
        if (p.kind == TDiagrPrim::Text && !wxString(p.text).Trim().empty())
            texts.push_back({p.text, p.rect.x, p.rect.y, p.rect.h});

    const TDiagrRect& a = geom.l.analog;
    for (const wxPrintOrientation orientation : {wxLANDSCAPE, wxPORTRAIT}) {
        SCOPED_TRACE(orientation == wxLANDSCAPE ? "landscape" : "portrait");
        const TPrintedPage printed = PrintOnA4(m_pFrame->GetPrintDlgData(), orientation,
                                               "diagram_page_printed", geom.l.W, geom.l.H, [&] {
                                                   TMsgRecorder recorder;
                                                   Command(wxID_PRINT);
                                                   EXPECT_TRUE(recorder.Sites().empty());
                                               });
        ASSERT_TRUE(printed.Image().IsOk());
        printed.ExpectInkLike(screen, wxColour(kDiagrBackground.r, kDiagrBackground.g, kDiagrBackground.b));
        printed.ExpectTexts(texts);
        // The Y axis of the analog plot: as wide relative to the picture as on the screen.
        EXPECT_NEAR(printed.LineWidthAcross(true, a.x, a.y + a.h / 4, a.y + a.h * 3 / 4),
                    geom.m.axisPen * printed.Scale(), 0.25 * geom.m.axisPen * printed.Scale() + 0.5);
    }
}

TEST_F(MesswDiagrPanelTest, ShiftNAtTheCursorAndADoubleClickOnANote)
{
    CMesswDiagrPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(V(page).HasCursorPos());
    const TMesswTag& tag = V(page).GetGraphsData()->MesswTage().Tag(V(page).m_CursorTag);
    const TDatumUhrzeit cursor(tag.m_Datum, tag.Zeitp(V(page).m_CursorTZp).m_Zeit);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'N';
    key.SetShiftDown(true);
    key.SetEventObject(page->GetCanvas());
    page->GetCanvas()->GetEventHandler()->ProcessEvent(key);
    CNotizEditDlg* dlg = m_pFrame->GetNotizAddDlg();
    ASSERT_NE(dlg, nullptr);
    // Shown to its end before the OK hides it again.
    ASSERT_TRUE(WaitRepainted(dlg));
    dlg->GetTextCtrl()->ChangeValue("am Cursor");
    Click(*dlg, wxID_OK);
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->GetNotizAddDlg() == nullptr; }));
    ASSERT_EQ(m_pFrame->GetNotizen().GetAnzNotizen(), 1u);
    EXPECT_TRUE(m_pFrame->GetNotizen().GetNotiz(0).m_Zeitp == cursor);
    // The new note is listed under the diagram at once.
    CNotizenListCtrl* list = page->GetNotizenPanel()->GetList();
    ASSERT_EQ(list->GetAnzNotizen(), 1);

    // A double click on it opens the management dialog at that note.
    list->Select(0);
    wxListEvent act(wxEVT_LIST_ITEM_ACTIVATED, CNotizenDsplPanel::ID_NOTIZEN_LIST);
    act.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(act);
    CNotizenVerwDlg* verw = m_pFrame->GetNotizenVerwDlg();
    ASSERT_NE(verw, nullptr);
    EXPECT_EQ(verw->GetList()->GetSelNotiz(), 0);
    EXPECT_EQ(verw->GetTextCtrl()->GetValue(), "am Cursor");
}

} // namespace
