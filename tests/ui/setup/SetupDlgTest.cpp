// The setup wizard under Xvfb: its run on copies, the labels of its buttons, what each page
// takes when it is left, and the connection, data-logging and names pages without a logger.
#include "ui/setup/SetupTestUtil.h"

#include "device/Device.h"
#include "support/AssertCatcher.h"
#include "support/MsgRecorder.h"

#include <wx/button.h>
#include <wx/choicebk.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// Each test builds a fresh names record from the same constructor arguments, so names typed in one
// test never reach another.
TBezeichnungen Namen()
{
    return TBezeichnungen(64, 64, 8);
}

// One HTTP-type logger over TCP with a single MK300 on CAN node 5, data set 2. HttpPort 80 and
// Port 40000 differ, so the port test can tell which of the two the port field shows. Tests copy
// this record and change only the fields they exercise.
TSetupData KwxSetup()
{
    TSetupData s;
    s.Logger = LOGGER_KWX;
    s.Schnittstelle = SST_TCP;
    s.HttpPort = 80;
    s.Port = 40000;
    s.AnzDev = 1;
    s.DevID[0] = DEVTYP_MK300;
    s.LogQuelle[0] = LOGQ_CAN;
    s.Knoten[0] = 5;
    s.Datensatz[0] = 2;
    return s;
}

// An Ethernet logger in CAN mode with anz devices in use. All TAnzDevMax slots are filled, even
// those past anz, so raising the device count reveals preset rows. Slot 1 is an MK300 and every
// other slot an MK410, each on node 10 + index, so row 2 reads node 12. The interval of 120 s is
// what the page shows as "2 Minuten".
TSetupData PxHubCan(int anz)
{
    TSetupData s;
    s.Logger = LOGGER_PXHUB;
    s.Schnittstelle = SST_TCP;
    s.LogMode = LOGQ_CAN;
    s.AnzDev = anz;
    for (int i = 0; i < TAnzDevMax; ++i) {
        s.DevID[i] = i == 1 ? DEVTYP_MK300 : DEVTYP_MK410;
        s.Knoten[i] = 10 + i;
    }
    s.AbspKrit = ABSP_INTERVALL;
    s.AbspWert = 120;
    return s;
}

// The dynamic_cast result is dereferenced directly, so a button with wxID_FORWARD must exist. The
// tests use its label to tell whether the wizard is on its last page, where it reads "OK".
wxString ForwardLabel(CSetupDlg& dlg)
{
    return dynamic_cast<wxButton*>(dlg.FindWindow(wxID_FORWARD))->GetLabel();
}

// ---- the wizard ---------------------------------------------------------------------------------

TEST(SetupDlgTest, CancelKeepsTheCallersDataAfterPagesWereLeft)
{
    // The caller's setup is const and the names are a local copy. After cancelling, both can be
    // compared with the dialog's working copies, m_SetupData and m_Bez.
    const TSetupData setup = KwxSetup();
    TBezeichnungen bez = Namen();
    bez.Dev(0).DevBez = "Kessel";
    TMsgRecorder rec;
    // Title and resizable border are checked before the wizard runs, on a dialog without a parent.
    CSetupDlg dlg(nullptr, setup, bez);
    EXPECT_EQ(dlg.GetTitle(), "Setup");
    EXPECT_TRUE(dlg.GetWindowStyleFlag() & wxRESIZE_BORDER);
    // The lambda plays the user's clicks. The result is false after Cancel here and true after
    // finishing in the next test.
    const bool ok = RunWizardDriven(dlg, [&] {
        EXPECT_EQ(dlg.GetCurrentPage(), dlg.m_pFirstPage);
        EXPECT_EQ(ForwardLabel(dlg), "Weiter >");
        EXPECT_EQ(dynamic_cast<wxButton*>(dlg.FindWindow(wxID_BACKWARD))->GetLabel(), "< Zurück");
        EXPECT_EQ(dynamic_cast<wxButton*>(dlg.FindWindow(wxID_CANCEL))->GetLabel(), "Abbrechen");
        Click(dlg, wxID_FORWARD);
        // Sets the device count on the data-logging page. Leaving that page forward takes the
        // count into m_SetupData.AnzDev.
        Choose(PageLogging(dlg), ID_SETUP_ANZ_DEV, "3");
        Click(dlg, wxID_FORWARD);
        EXPECT_EQ(dlg.GetCurrentPage(), PageNamen(dlg));
        // The forward label follows the current page both ways: "OK" on the names page, and
        // "Weiter >" again once back on the page before it.
        EXPECT_EQ(ForwardLabel(dlg), "OK");
        // Property names count devices from 1, so DevBez1 is the name of Dev(0), as the checks
        // after the wizard show.
        PageNamen(dlg)->GetGrid()->SetPropertyValue("DevBez1", "Heizraum");
        // Leaving the names page backwards takes the typed name into m_Bez, even though the wizard
        // is cancelled later.
        Click(dlg, wxID_BACKWARD);
        EXPECT_EQ(ForwardLabel(dlg), "Weiter >");
        Click(dlg, wxID_FORWARD);
        EXPECT_EQ(ForwardLabel(dlg), "OK");
        Click(dlg, wxID_CANCEL);
    });
    EXPECT_FALSE(ok);
    // The working copies took every page's entries; the caller's data never did.
    EXPECT_EQ(dlg.m_SetupData.AnzDev, 3);
    EXPECT_EQ(dlg.m_Bez.Dev(0).DevBez, "Heizraum");
    EXPECT_EQ(setup.AnzDev, 1);
    EXPECT_EQ(bez.Dev(0).DevBez, "Kessel");
    // No message was recorded anywhere along the way.
    EXPECT_TRUE(rec.Sites().empty());
}

TEST(SetupDlgTest, FinishTakesTheNamesPageAndAGrownDeviceListIsNamed)
{
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, KwxSetup(), Namen());
    const bool ok = RunWizardDriven(dlg, [&] {
        Click(dlg, wxID_FORWARD);
        Choose(PageLogging(dlg), ID_SETUP_ANZ_DEV, "2");
        Click(dlg, wxID_FORWARD);
        CSetupPage_MesswBez* namen = PageNamen(dlg);
        // Two devices give two property groups, so the names page was rebuilt for the grown count.
        ASSERT_EQ(namen->GetProps().size(), 2u);
        // DevBez2 names the second device, which did not exist when the dialog was built.
        namen->GetGrid()->SetPropertyValue("DevBez2", "Solar");
        // BezAna<value>/<device> also counts devices from 1: BezAna0/1 becomes Dev(0)'s analog
        // name 0.
        namen->GetGrid()->SetPropertyValue("BezAna0/1", "Vorlauf");
        // Forward on the last page finishes the wizard, and the names page's edits are taken on
        // finishing too.
        Click(dlg, wxID_FORWARD);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dlg.m_SetupData.AnzDev, 2);
    // m_DevList follows AnzDev, so the device list grew along with the count.
    EXPECT_EQ(dlg.m_DevList.GetAnzDev(), 2);
    EXPECT_EQ(dlg.m_Bez.Dev(1).DevBez, "Solar");
    EXPECT_EQ(dlg.m_Bez.Dev(0).GetBezAnalog(0), "Vorlauf");
}

TEST(SetupDlgTest, GoingBackTakesTheDataLoggingPagesEntries)
{
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, KwxSetup(), Namen());
    const bool ok = RunWizardDriven(dlg, [&] {
        Click(dlg, wxID_FORWARD);
        // An edit without its event, as a cell still being typed in would be.
        auto* grid = FindCtrl<wxGrid>(PageLogging(dlg), ID_SETUP_GRID_KWX);
        ASSERT_NE(grid, nullptr);
        // Column 1 holds source and node as one text, such as "CAN 17", and column 0 holds the
        // device type's name.
        grid->SetCellValue(0, 1, "CAN 17");
        grid->SetCellValue(0, 0, "PT540");
        // Going back must take both cells even without their change events. Node 17 and type PT540
        // then appear in m_SetupData and in m_DevList.
        Click(dlg, wxID_BACKWARD);
        EXPECT_EQ(dlg.GetCurrentPage(), dlg.m_pFirstPage);
        EXPECT_EQ(dlg.m_SetupData.Knoten[0], 17);
        EXPECT_EQ(dlg.m_SetupData.DevID[0], DEVTYP_PT540);
        EXPECT_EQ(dlg.m_DevList.Dev(0).GetDevTyp(), DEVTYP_PT540);
        Click(dlg, wxID_CANCEL);
    });
    EXPECT_FALSE(ok);
}

// ---- connection page ----------------------------------------------------------------------------

TEST(SetupDlgTest, PortFieldWritesBackToThePortItWasFilledFrom)
{
    CSetupDlg dlg(nullptr, KwxSetup(), Namen());
    CSetupPage_LoggerVerbindung* page = PageVerbindung(dlg);
    auto* port = FindCtrl<wxTextCtrl>(page, ID_SETUP_PORT);
    ASSERT_NE(port, nullptr);
    // For the KWX logger the field is filled from HttpPort (80), not from Port (40000).
    EXPECT_EQ(port->GetValue(), "80");
    port->SetValue("8080");
    // Switching the logger first writes the typed 8080 back to HttpPort, then refills the field
    // from Port.
    Choose(page, ID_SETUP_LOGGER, "PX-HUB");
    EXPECT_EQ(dlg.m_SetupData.HttpPort, 8080);
    EXPECT_EQ(port->GetValue(), "40000");
    // Switching back shows HttpPort again and leaves Port untouched at 40000.
    Choose(page, ID_SETUP_LOGGER, "KWX");
    EXPECT_EQ(port->GetValue(), "8080");
    EXPECT_EQ(dlg.m_SetupData.Port, 40000);

    // Text that is no port number within range leaves the port as it was.
    for (const char* text : {"70000", "", "-1", "abc"}) {
        port->SetValue(text);
        // UpdatePageData is called directly, so each text is taken without switching loggers. The
        // texts are 70000 (past the largest TCP port, 65535), empty, negative and non-numeric, and
        // none of them changes HttpPort from 8080.
        page->UpdatePageData(true);
        EXPECT_EQ(dlg.m_SetupData.HttpPort, 8080) << text;
    }
    // The serial port choice lists 256 entries, ttyUSB0 to ttyUSB255. The port search test shows
    // that UsbCom 4 selects "ttyUSB4".
    const std::vector<wxString> ports = Items(page, ID_SETUP_COM_PORT);
    ASSERT_EQ(ports.size(), 256u);
    EXPECT_EQ(ports.front(), "ttyUSB0");
    EXPECT_EQ(ports.back(), "ttyUSB255");
}

TEST(SetupDlgTest, InterfacePagesAndResetModesFollowTheLoggerType)
{
    TSetupData s = KwxSetup();
    // With LogReset 2 the web-portal page below shows "niemals", a mode that only the three-mode
    // reset list has.
    s.LogReset = 2;
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_LoggerVerbindung* page = PageVerbindung(dlg);
    auto* book = FindCtrl<wxChoicebook>(page, ID_SETUP_ITF_BOOK);
    ASSERT_NE(book, nullptr);
    // Recorded so the last check can show the book kept its size after pages were removed.
    const wxSize boxSize = book->GetMinSize();
    auto labels = [book] {
        std::vector<wxString> l;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            l.push_back(book->GetPageText(i));
        return l;
    };
    // The KWX logger offers all three interface pages.
    EXPECT_EQ(labels(), (std::vector<wxString>{"Ethernet (LAN, Internet)", "Webportal",
                                               "Lokaler Datenträger (SD-Karte)"}));
    EXPECT_EQ(Items(page, ID_SETUP_LOGGER), (std::vector<wxString>{"KWX", "PX-HUB", "SD-Karte", "V-KORD"}));
    book->ChangeSelection(1); // the web portal, without an event as the user's choice has none
    EXPECT_EQ(Selected(page, ID_SETUP_LOG_RESET), "niemals");

    // V-KORD forces the serial interface with its single page. Its reset list has only two
    // entries, so the stored reset mode 2 falls back to 0.
    Choose(page, ID_SETUP_LOGGER, "V-KORD");
    EXPECT_EQ(dlg.m_SetupData.Schnittstelle, SST_SERIELL);
    EXPECT_EQ(labels(), (std::vector<wxString>{"Serielle Schnittstelle (USB)"}));
    EXPECT_EQ(dlg.m_SetupData.LogReset, 0);
    EXPECT_EQ(Items(page, ID_SETUP_LOG_RESET), (std::vector<wxString>{"automatisch", "manuell"}));

    // Back on KWX, TCP returns, and all three reset modes with it.
    Choose(page, ID_SETUP_LOGGER, "KWX");
    EXPECT_EQ(dlg.m_SetupData.Schnittstelle, SST_TCP);
    EXPECT_EQ(Items(page, ID_SETUP_LOG_RESET).size(), 3u);

    // SD-Karte leaves only the local-storage page, yet the book keeps the minimum size it had with
    // three pages.
    Choose(page, ID_SETUP_LOGGER, "SD-Karte");
    EXPECT_EQ(dlg.m_SetupData.Schnittstelle, SST_SDCARD);
    EXPECT_EQ(labels(), (std::vector<wxString>{"Lokaler Datenträger (SD-Karte)"}));
    EXPECT_EQ(book->GetMinSize(), boxSize);
}

TEST(SetupDlgTest, SdCardFolderIsChosenInTheFolderDialog)
{
    TSetupData s = KwxSetup();
    s.Logger = LOGGER_SDCARD;
    s.Schnittstelle = SST_SDCARD;
    s.SdCardPath = "/alt";
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_LoggerVerbindung* page = PageVerbindung(dlg);
    // Two folder answers are queued in order. The first is empty and leaves the path at "/alt";
    // the second supplies a new folder.
    TMsgRecorder rec;
    rec.AnswerPath("").AnswerPath("/media/karte");
    Click(*page, ID_SETUP_SD_BROWSE);
    page->UpdatePageData(false);
    EXPECT_EQ(dlg.m_SetupData.SdCardPath, "/alt");
    Click(*page, ID_SETUP_SD_BROWSE);
    EXPECT_EQ(dlg.m_SetupData.SdCardPath, "/alt"); // taken only with the page's data
    page->UpdatePageData(false);
    EXPECT_EQ(dlg.m_SetupData.SdCardPath, "/media/karte");
    // Both browse clicks opened the folder dialog.
    EXPECT_EQ(rec.DialogCount(), 2);
}

// ---- data-logging page --------------------------------------------------------------------------

TEST(SetupDlgTest, SerialLoggerOffersTheDataLineOnly)
{
    // AnzDev is only 1, but DevID[1] is already set, so the grid's hidden second row holds MK110.
    TSetupData s;
    s.Logger = LOGGER_VKORD;
    s.Schnittstelle = SST_SERIELL;
    s.AnzDev = 1;
    s.DevID[0] = DEVTYP_MK140;
    s.DevID[1] = DEVTYP_MK110;
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    // The serial logger offers only the DL mode and at most two devices.
    EXPECT_EQ(Items(page, ID_SETUP_LOG_MODE), (std::vector<wxString>{"DL"}));
    EXPECT_EQ(Items(page, ID_SETUP_ANZ_DEV), (std::vector<wxString>{"1", "2"}));
    auto* grid = FindCtrl<wxGrid>(page, ID_SETUP_GRID_DL);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->IsShown());
    // The grid has one row for each of the two selectable devices, and AnzDev decides how many of
    // them are shown.
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(VisibleRows(grid), (std::vector<int>{0}));
    EXPECT_EQ(grid->GetCellValue(0, 0), "MK140");
    EXPECT_EQ(grid->GetCellValue(1, 0), "MK110");
    // Raising the count shows row 1 and grows m_DevList at once, without leaving the page.
    Choose(page, ID_SETUP_ANZ_DEV, "2");
    EXPECT_EQ(VisibleRows(grid), (std::vector<int>{0, 1}));
    EXPECT_EQ(dlg.m_DevList.GetAnzDev(), 2);
    EXPECT_TRUE(FindCtrl<wxWindow>(page, ID_SETUP_WRITE_CFG)->IsShown());
    // No CAN grid is built for this logger at all, so FindWindow finds nothing.
    EXPECT_EQ(page->FindWindow(ID_SETUP_GRID_CAN), nullptr);
}

TEST(SetupDlgTest, EthernetLoggerSwitchedFromCanToDataLine)
{
    // Five devices in CAN mode: the CAN grid shows rows 0 to 4 and the DL grid is hidden.
    CSetupDlg dlg(nullptr, PxHubCan(5), Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    EXPECT_EQ(Items(page, ID_SETUP_LOG_MODE), (std::vector<wxString>{"CAN", "DL"}));
    auto* can = FindCtrl<wxGrid>(page, ID_SETUP_GRID_CAN);
    auto* dl = FindCtrl<wxGrid>(page, ID_SETUP_GRID_DL);
    ASSERT_TRUE(can && dl);
    EXPECT_TRUE(can->IsShown());
    EXPECT_FALSE(dl->IsShown());
    EXPECT_EQ(VisibleRows(can), (std::vector<int>{0, 1, 2, 3, 4}));
    // Row 2, column 1 is the node: 10 + 2 from PxHubCan.
    EXPECT_EQ(can->GetCellValue(2, 1), "12");
    // In the CAN mode only the interval is allowed.
    EXPECT_FALSE(FindCtrl<wxRadioButton>(page, ID_SETUP_KRIT_TEMP)->IsEnabled());
    // The 120 s set by PxHubCan shows as "2 Minuten".
    EXPECT_EQ(Selected(page, ID_SETUP_INTERVALL), "2 Minuten");

    // Switching to DL resets the device list: AnzDev drops to 1 and slot 0 becomes an MK105. Slot
    // 1 keeps its MK300, and the DL grid takes the CAN grid's place.
    Choose(page, ID_SETUP_LOG_MODE, "DL");
    EXPECT_EQ(dlg.m_SetupData.LogMode, LOGQ_DL);
    EXPECT_EQ(dlg.m_SetupData.AnzDev, 1);
    EXPECT_EQ(dlg.m_SetupData.DevID[0], DEVTYP_MK105);
    EXPECT_EQ(dlg.m_SetupData.DevID[1], DEVTYP_MK300);
    EXPECT_TRUE(dl->IsShown());
    EXPECT_FALSE(can->IsShown());
    EXPECT_EQ(Items(page, ID_SETUP_ANZ_DEV), (std::vector<wxString>{"1", "2"}));
    EXPECT_EQ(dl->GetCellValue(0, 0), "MK105");
    // Outside CAN mode the temperature criterion can be chosen again.
    EXPECT_TRUE(FindCtrl<wxRadioButton>(page, ID_SETUP_KRIT_TEMP)->IsEnabled());
}

TEST(SetupDlgTest, CriterionRadioButtonsSetTheirDefaults)
{
    TSetupData s = PxHubCan(1);
    // DL mode with one MK105 and an interval of 600 s, shown as "10 Minuten". The temperature
    // choice is disabled while the interval criterion is chosen.
    s.LogMode = LOGQ_DL;
    s.DevID[0] = DEVTYP_MK105;
    s.AbspWert = 600;
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    EXPECT_EQ(Selected(page, ID_SETUP_INTERVALL), "10 Minuten");
    EXPECT_FALSE(FindCtrl<wxChoice>(page, ID_SETUP_TEMP)->IsEnabled());
    // Choosing the temperature radio sets its default of 30, shown as "3.0 K", so AbspWert holds
    // tenths of a kelvin. Only the chosen criterion's list is enabled.
    ChooseRadio(page, ID_SETUP_KRIT_TEMP);
    EXPECT_EQ(dlg.m_SetupData.AbspKrit, ABSP_TEMPDIFF);
    EXPECT_EQ(dlg.m_SetupData.AbspWert, 30);
    EXPECT_EQ(Selected(page, ID_SETUP_TEMP), "3.0 K");
    EXPECT_TRUE(FindCtrl<wxChoice>(page, ID_SETUP_TEMP)->IsEnabled());
    EXPECT_FALSE(FindCtrl<wxChoice>(page, ID_SETUP_INTERVALL)->IsEnabled());
    // Back on the interval, the default of 60 s is set, shown as "1 Minute", not the 600 s from
    // before.
    ChooseRadio(page, ID_SETUP_KRIT_INTERVALL);
    EXPECT_EQ(dlg.m_SetupData.AbspWert, 60);
    EXPECT_EQ(Selected(page, ID_SETUP_INTERVALL), "1 Minute");

    const std::vector<wxString> intervalle = Items(page, ID_SETUP_INTERVALL);
    // 42 intervals, from 20 seconds up to 40 minutes.
    ASSERT_EQ(intervalle.size(), 42u);
    EXPECT_EQ(intervalle[0], "20 Sekunden");
    EXPECT_EQ(intervalle[41], "40 Minuten");
    const std::vector<wxString> temps = Items(page, ID_SETUP_TEMP);
    // 24 steps of 0.5 K each, from 0.5 K to 12.0 K.
    ASSERT_EQ(temps.size(), 24u);
    EXPECT_EQ(temps[0], "0.5 K");
    EXPECT_EQ(temps[23], "12.0 K");
}

TEST(SetupDlgTest, HttpLoggerGridFollowsTheDeviceTypes)
{
    // Two devices: an MK110 on the data line at node 2 and an MK160 on CAN node 17.
    TSetupData s = KwxSetup();
    s.AnzDev = 2;
    s.DevID[0] = DEVTYP_MK110;
    s.LogQuelle[0] = LOGQ_DL;
    s.Knoten[0] = 2;
    s.DevID[1] = DEVTYP_MK160;
    s.LogQuelle[1] = LOGQ_CAN;
    s.Knoten[1] = 17;
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    auto* grid = FindCtrl<wxGrid>(page, ID_SETUP_GRID_KWX);
    ASSERT_NE(grid, nullptr);
    // The KWX page hides mode, write button, criterion radios and temperature choice, but offers
    // reading the configuration.
    for (int id : {ID_SETUP_LOG_MODE, ID_SETUP_WRITE_CFG, ID_SETUP_KRIT_INTERVALL, ID_SETUP_TEMP})
        EXPECT_FALSE(page->FindWindow(id)->IsShown()) << id;
    EXPECT_TRUE(page->FindWindow(ID_SETUP_READ_CFG)->IsShown());
    // Column 1 renders source and node together, as "DL 2" and "CAN 17".
    EXPECT_EQ(grid->GetCellValue(0, 1), "DL 2");
    EXPECT_EQ(grid->GetCellValue(1, 1), "CAN 17");
    // No device with data sets, none with counts of its own: those columns are hidden.
    EXPECT_FALSE(grid->IsColShown(2));
    EXPECT_FALSE(grid->IsColShown(3));
    EXPECT_FALSE(grid->IsColShown(4));

    // A change of the source alone changes nothing on the screen.
    EditCell(grid, 1, 1, "DL 1");
    EXPECT_EQ(dlg.m_SetupData.LogQuelle[1], LOGQ_CAN);
    // Changing the type takes the pending source as well: row 1 becomes DL on node 1. Column 3
    // appears, editable only in the PT540's row.
    EditCell(grid, 1, 0, "PT540");
    EXPECT_EQ(dlg.m_SetupData.LogQuelle[1], LOGQ_DL);
    EXPECT_EQ(dlg.m_SetupData.Knoten[1], 1);
    EXPECT_TRUE(grid->IsColShown(3));
    EXPECT_FALSE(grid->IsReadOnly(1, 3));
    EXPECT_TRUE(grid->IsReadOnly(0, 3));
    // In a row that cannot edit the column, the cell is read-only and empty.
    EXPECT_EQ(grid->GetCellValue(0, 3), "");
    // An MK300 in row 0 shows column 2 with data set 2, which is still Datensatz[0] from KwxSetup.
    // Only that row can edit it.
    EditCell(grid, 0, 0, "MK300");
    EXPECT_TRUE(grid->IsColShown(2));
    EXPECT_EQ(grid->GetCellValue(0, 2), "2");
    EXPECT_FALSE(grid->IsReadOnly(0, 2));
    EXPECT_TRUE(grid->IsReadOnly(1, 2));
    // With no device left that uses column 3, the column hides again, and row 1's cell is cleared
    // and made read-only.
    EditCell(grid, 1, 0, "MK120");
    EXPECT_TRUE(grid->IsReadOnly(1, 3));
    EXPECT_EQ(grid->GetCellValue(1, 3), "");
    EXPECT_FALSE(grid->IsColShown(3));
}

TEST(SetupDlgTest, GridsAreRebuiltOnlyForAnotherLoggerType)
{
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, PxHubCan(2), Namen());
    const bool ok = RunWizardDriven(dlg, [&] {
        Click(dlg, wxID_FORWARD);
        CSetupPage_Datenlogging* page = PageLogging(dlg);
        // The CAN grid's pointer is kept so the next checks can compare the window itself, not
        // just its id.
        wxWindow* can = page->FindWindow(ID_SETUP_GRID_CAN);
        ASSERT_NE(can, nullptr);
        Click(dlg, wxID_BACKWARD);
        Click(dlg, wxID_FORWARD);
        // The same window after back and forward: with the logger type unchanged, the grids were
        // not rebuilt.
        EXPECT_EQ(page->FindWindow(ID_SETUP_GRID_CAN), can);
        Click(dlg, wxID_BACKWARD);
        // Changing the logger type on the connection page rebuilds the data-logging page with only
        // the KWX grid, showing both devices.
        Choose(PageVerbindung(dlg), ID_SETUP_LOGGER, "KWX");
        Click(dlg, wxID_FORWARD);
        EXPECT_EQ(page->FindWindow(ID_SETUP_GRID_CAN), nullptr);
        EXPECT_EQ(page->FindWindow(ID_SETUP_GRID_DL), nullptr);
        auto* kwx = FindCtrl<wxGrid>(page, ID_SETUP_GRID_KWX);
        ASSERT_NE(kwx, nullptr);
        EXPECT_TRUE(kwx->IsShown());
        EXPECT_EQ(VisibleRows(kwx), (std::vector<int>{0, 1}));
        Click(dlg, wxID_CANCEL);
    });
    EXPECT_FALSE(ok);
}

TEST(SetupDlgTest, DeviceCountZeroShowsNoRowsAndNoSelection)
{
    TSetupData s = KwxSetup();
    // A count of 0 has no entry in the count choice, so nothing is selected, no row is shown and
    // the data-set column stays hidden.
    s.AnzDev = 0;
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    EXPECT_EQ(FindCtrl<wxChoice>(page, ID_SETUP_ANZ_DEV)->GetSelection(), wxNOT_FOUND);
    auto* grid = FindCtrl<wxGrid>(page, ID_SETUP_GRID_KWX);
    EXPECT_TRUE(VisibleRows(grid).empty());
    EXPECT_FALSE(grid->IsColShown(2));
}

// ---- names page ---------------------------------------------------------------------------------

TEST(SetupDlgTest, NamesGridHasOneCategoryPerDevice)
{
    // Device 2 is a PT540 on DL node 1 with three analog values and no digital ones.
    TSetupData s = KwxSetup();
    s.AnzDev = 2;
    s.DevID[1] = DEVTYP_PT540;
    s.LogQuelle[1] = LOGQ_DL;
    s.Knoten[1] = 1;
    s.AnzMwAna[1] = 3;
    s.AnzMwDig[1] = 0;
    TBezeichnungen bez = Namen();
    bez.Dev(1).DevBez = "Regler";
    bez.Dev(1).SetBezAnalog(2, "Kollektor");
    CSetupDlg dlg(nullptr, s, bez);
    CSetupPage_MesswBez* page = PageNamen(dlg);
    wxPropertyGrid* grid = page->GetGrid();
    // One property category per device.
    ASSERT_EQ(page->GetProps().size(), 2u);
    // Devices built from the type IDs supply the type names and standard labels that the page is
    // expected to show.
    std::unique_ptr<CDevice> mk300(CDevice::Create(DEVTYP_MK300));
    std::unique_ptr<CDevice> pt540(CDevice::Create(DEVTYP_PT540));
    const auto& p1 = page->GetProps()[0];
    const auto& p2 = page->GetProps()[1];
    // The label reads "GerätN (type name, source and node)". A CAN node carries its data set after
    // a slash.
    EXPECT_EQ(p1.pCategory->GetLabel(), "Gerät1 (" + mk300->GetTypBez() + ", CAN 5/2)");
    EXPECT_EQ(p2.pCategory->GetLabel(), "Gerät2 (" + pt540->GetTypBez() + ", DL 1)");
    EXPECT_EQ(p1.Analog.size(), static_cast<size_t>(mk300->GetAnzAnalog()));
    // The PT540's analog count comes from AnzMwAna[1], which is 3. The MK300's count comes from
    // the device itself.
    EXPECT_EQ(p2.Analog.size(), 3u);
    EXPECT_TRUE(p2.Digital.empty());
    EXPECT_NE(grid->GetProperty("BezAnaDev2"), nullptr);
    // With no digital values, device 2 has no digital subgroup.
    EXPECT_EQ(grid->GetProperty("BezDigDev2"), nullptr);
    EXPECT_EQ(grid->GetPropertyValueAsString("DevBez2"), "Regler");
    EXPECT_EQ(grid->GetPropertyValueAsString("BezAna2/2"), "Kollektor");
    // The label is the device's standard name for that value, the value is the user's name, and
    // names are capped at 32 characters.
    EXPECT_EQ(grid->GetProperty("BezAna2/2")->GetLabel(), pt540->GetStdBezAna(2, false, LOGQ_DL));
    EXPECT_EQ(grid->GetProperty("BezAna2/2")->GetMaxLength(), 32);
    // With two devices, both categories start collapsed.
    EXPECT_FALSE(p1.pCategory->IsExpanded());
    EXPECT_FALSE(p2.pCategory->IsExpanded());
    EXPECT_TRUE(page->FindWindow(ID_SETUP_READ_BEZ)->IsShown());
    // True because device 2 has a value name, "Kollektor".
    EXPECT_TRUE(page->HasAnyMesswBez());

    // One device: its category is open.
    TSetupData eins = KwxSetup();
    CSetupDlg dlg1(nullptr, eins, Namen());
    EXPECT_TRUE(PageNamen(dlg1)->GetProps()[0].pCategory->IsExpanded());
    // A single device's category opens, and an empty names record reports no value names.
    EXPECT_FALSE(PageNamen(dlg1)->HasAnyMesswBez());
}

TEST(SetupDlgTest, FetchButtonOnlyForHttpLoggerCanDevicesWithNames)
{
    const struct
    {
        int logger;
        int quelle;
        bool shown;
    } cases[] = {{LOGGER_KWX, LOGQ_CAN, true}, {LOGGER_KWX, LOGQ_DL, false}, {LOGGER_SDCARD, LOGQ_CAN, true}};
    for (const auto& c : cases) {
        TSetupData s = KwxSetup();
        s.Logger = c.logger;
        s.Schnittstelle = c.logger == LOGGER_SDCARD ? SST_SDCARD : SST_TCP;
        s.LogQuelle[0] = c.quelle;
        s.Knoten[0] = 1;
        CSetupDlg dlg(nullptr, s, Namen());
        EXPECT_EQ(PageNamen(dlg)->FindWindow(ID_SETUP_READ_BEZ)->IsShown(), c.shown) << c.logger << c.quelle;
    }
    // V-KORD hides the button even for an MK300 device.
    TSetupData v;
    v.Logger = LOGGER_VKORD;
    v.Schnittstelle = SST_SERIELL;
    v.DevID[0] = DEVTYP_MK300;
    CSetupDlg dlg(nullptr, v, Namen());
    EXPECT_FALSE(PageNamen(dlg)->FindWindow(ID_SETUP_READ_BEZ)->IsShown());
}

TEST(SetupDlgTest, UnchangedDevicesKeepTheNamesGridAndItsEdits)
{
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, KwxSetup(), Namen());
    const bool ok = RunWizardDriven(dlg, [&] {
        Click(dlg, wxID_FORWARD);
        Click(dlg, wxID_FORWARD);
        CSetupPage_MesswBez* page = PageNamen(dlg);
        // The property's pointer is kept to show the grid is the same object after going back and
        // forward.
        const wxPGProperty* before = page->GetProps()[0].pDevBez;
        // Typed without being taken; leaving the page takes it into m_Bez.
        page->GetGrid()->SetPropertyValue("DevBez1", "Halb");
        Click(dlg, wxID_BACKWARD);
        Click(dlg, wxID_FORWARD);
        EXPECT_EQ(page->GetProps()[0].pDevBez, before);
        EXPECT_EQ(page->GetGrid()->GetPropertyValueAsString("DevBez1"), "Halb");
        // A changed node is another device: rebuilt, filled from the names already taken.
        Click(dlg, wxID_BACKWARD);
        // Node 9 makes device 0 another device.
        EditCell(FindCtrl<wxGrid>(PageLogging(dlg), ID_SETUP_GRID_KWX), 0, 1, "CAN 9");
        Click(dlg, wxID_FORWARD);
        // The rebuilt category carries the new node, still with data set 2 from KwxSetup.
        EXPECT_NE(page->GetProps()[0].pCategory->GetLabel().Find("CAN 9/2"), wxNOT_FOUND);
        EXPECT_EQ(page->GetGrid()->GetPropertyValueAsString("DevBez1"), "Halb");
        Click(dlg, wxID_CANCEL);
    });
    EXPECT_FALSE(ok);
}

} // namespace
