// The logger info dialog under Xvfb against the simulated loggers: what it shows, its buttons
// from the main window and from the setup wizard, and every way the reading can fail.

#include "comm/LoggerInfoDlg.h"

#include "comm/ComPort.h"
#include "comm/LoggerDlgFixture.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

namespace {

// Adds nothing to LoggerDlgFixture, so each test here runs with the protocol sleeps skipped and
// the tests' own line time-outs installed.
class LoggerInfoDlgTest : public LoggerDlgFixture
{
};

// Opened from the main window (third constructor argument false), the dialog reads the logger only
// once shown, offers a single OK button as default, and keeps the type it found.
TEST_F(LoggerInfoDlgTest, FromTheMainWindowShowsTheEthernetLoggerWithOneButton)
{
    SimTcpLogger lgr;
    lgr.Core().SetDataLine("H", {7});
    // The PX-HUB versions are shown with two digits after the point: 123 reads as "1.23" and 205
    // as "2.05".
    lgr.Core().SetVersions(123, 205);
    ASSERT_TRUE(lgr.Start());
    TSetupData setup = TcpSetup(lgr.Port());
    // The recorder catches every message box; an empty Sites() at the end means no message was
    // shown.
    TMsgRecorder rec;

    CLoggerInfoDlg dlg(nullptr, &setup, false);
    EXPECT_EQ(dlg.GetTitle(), "Info - Logger");
    // m_LoggerTyp is -1 until a reading succeeds.
    EXPECT_EQ(dlg.m_LoggerTyp, -1);
    EXPECT_TRUE(dlg.m_pLoggerTxt->GetLabel().empty());
    EXPECT_EQ(lgr.Core().Calls(0x18), 0); // constructing does not talk to the logger
    int shown = 0;
    // The checks run inside the modal loop, because the labels are filled only after ShowModal has
    // read the logger.
    const int result = ShowDriven(
        dlg,
        [&] {
            EXPECT_EQ(dlg.m_pLoggerTxt->GetLabel(), "PX-HUB");
            EXPECT_EQ(dlg.m_pFirmwareTxt->GetLabel(), "1.23");
            EXPECT_EQ(dlg.m_pBootSectorTxt->GetLabel(), "2.05");
            auto* ok = dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK));
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->GetLabel(), "&OK");
            EXPECT_EQ(dlg.GetDefaultItem(), ok);
            EXPECT_EQ(dlg.FindWindow(wxID_CANCEL), nullptr);
            SaveWindowArtifact(&dlg, "logger_info_main");
            Click(dlg, wxID_OK);
        },
        &shown);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dlg.m_LoggerTyp, LOGGER_PXHUB);
    EXPECT_TRUE(rec.Sites().empty());
}

// The wizard may name one logger while another answers on that line: the dialog tells which
// one answered, and taking it over gives the wizard that logger's type.
TEST_F(LoggerInfoDlgTest, FromTheWizardReportsTheLoggerFoundAndOffersToTakeIt)
{
    // The line and the setup disagree on purpose: the setup names a VKord logger on a serial line,
    // but the peer on the pseudo-terminal answers as the Ethernet kind.
    SimSerialLogger lgr(ESimLoggerKind::Ethernet);
    lgr.Core().SetDataLine("H", {7});
    lgr.Core().SetVersions(7, 1);
    ASSERT_TRUE(lgr.Start());
    // Every serial port number opens the peer's pseudo-terminal until the hook is cleared at the
    // end of the test.
    CComPort::SetDevicePathHook([&lgr](int) { return wxString(lgr.SlavePath()); });
    TSetupData setup;
    setup.Schnittstelle = SST_SERIELL;
    setup.Logger = LOGGER_VKORD;
    TMsgRecorder rec;

    // Both buttons are tried on the same setup record; either one ends ShowModal with its own id,
    // and the type found is kept in both cases.
    for (const int button : {wxID_OK, wxID_CANCEL}) {
        CLoggerInfoDlg dlg(nullptr, &setup, true);
        int shown = 0;
        const int result = ShowDriven(
            dlg,
            [&] {
                EXPECT_EQ(dlg.m_pLoggerTxt->GetLabel(), "PX-HUB");
                EXPECT_EQ(dlg.m_pFirmwareTxt->GetLabel(), "0.07");
                EXPECT_EQ(dlg.m_pBootSectorTxt->GetLabel(), "0.01");
                auto* ok = dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK));
                auto* cancel = dynamic_cast<wxButton*>(dlg.FindWindow(wxID_CANCEL));
                ASSERT_NE(ok, nullptr);
                ASSERT_NE(cancel, nullptr);
                // FromUTF8 is needed because the label holds a non-ASCII character.
                EXPECT_EQ(ok->GetLabel(), wxString::FromUTF8("&Übernehmen"));
                EXPECT_EQ(cancel->GetLabel(), "&Abbrechen");
                EXPECT_EQ(dlg.GetDefaultItem(), ok);
                if (button == wxID_OK)
                    SaveWindowArtifact(&dlg, "logger_info_wizard");
                Click(dlg, button);
            },
            &shown);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(result, button);
        EXPECT_EQ(dlg.m_LoggerTyp, LOGGER_PXHUB);
    }
    // Even after "Übernehmen", setup.Logger still names VKord.
    EXPECT_EQ(setup.Logger, LOGGER_VKORD); // the dialog leaves the record to its caller
    EXPECT_TRUE(rec.Sites().empty());
    CComPort::SetDevicePathHook(nullptr);
}

// In every case the reading fails before the dialog appears: ShowModal returns wxID_CANCEL, the
// script never runs, and exactly one message box, parented to the dialog, reports the failure
// under its own site code.
TEST_F(LoggerInfoDlgTest, AFailedReadingShowsItsMessageAndNoDialog)
{
    // bListen false points the setup at a port no logger listens on; prepare spoils the running
    // logger's answers for the other cases.
    const struct
    {
        const char* name;
        std::function<void(SimLoggerCore&)> prepare;
        bool bListen;
        const char* site;
        const char* text; // empty: the connection's own error text
    } cases[] = {
        {"nobody listens", [](SimLoggerCore&) {}, false, "1.053", ""},
        {"no valid probe answer", [](SimLoggerCore& c) { c.AddFault({0x18, ESimFault::BadSum, 1, -1}); }, true,
         "1.054", "Kommunikation mit Datenlogger nicht möglich."},
        {"unknown kind", [](SimLoggerCore& c) { c.SetProbeByte(0x55); }, true, "1.055",
         "Typ des Datenloggers wird nicht unterstützt."},
        {"versions fail", [](SimLoggerCore& c) { c.AddFault({0x29, ESimFault::Garbage, 1, -1, 5}); }, true, "1.056",
         "Fehler bei Kommunikation mit Datenlogger."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimTcpLogger lgr;
        lgr.Core().SetDataLine("H", {7});
        c.prepare(lgr.Core());
        ASSERT_TRUE(lgr.Start());
        int port = lgr.Port();
        // lgr keeps running in this case too, but the setup takes the port of a second logger that
        // is gone by the end of this block.
        if (!c.bListen) {
            SimTcpLogger gone; // its port is closed again when it goes
            ASSERT_TRUE(gone.Start());
            port = gone.Port();
        }
        TSetupData setup = TcpSetup(port);
        TMsgRecorder rec;
        // Each message box is answered with OK, so the failure path goes on as the user would let
        // it.
        rec.Answer(wxOK);
        CLoggerInfoDlg dlg(nullptr, &setup, true);
        int shown = 0;
        // The action is empty because it never runs when the dialog is not shown.
        EXPECT_EQ(ShowDriven(dlg, [] {}, &shown), wxID_CANCEL);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(dlg.m_LoggerTyp, -1);
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{c.site}));
        const TMsgRequest& msg = rec.Messages()[0];
        // The first character tells the two kinds apart: an empty text only requires that some
        // error text was shown.
        if (*c.text)
            EXPECT_EQ(msg.text, c.text);
        else
            EXPECT_FALSE(msg.text.empty());
        EXPECT_EQ(msg.parent, &dlg);
        EXPECT_EQ(msg.style, wxOK | wxICON_EXCLAMATION);
        EXPECT_TRUE(dlg.m_pLoggerTxt->GetLabel().empty());
    }
}

} // namespace
