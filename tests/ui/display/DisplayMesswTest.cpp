// The current-values page without its window: the refresh cycle's countdown, waits and texts,
// and one request against the simulated serial and Ethernet loggers.
#include "ui/display/DisplayMessw.h"
#include "ui/display/DisplayRefresh.h"

#include "app/DatumUhrzeit.h"
#include "comm/ComPort.h"
#include "device/DevList.h"
#include "device/Einheit.h"
#include "device/SetupData.h"
#include "peers/SimLogger.h"
#include "ui/display/DisplayTestData.h"
#include "readout/ReadOutUi.h"
#include "support/AssertCatcher.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// ---- refresh cycle ----------------------------------------------------------------------

TEST(DisplayRefreshTest, StatusTexts)
{
    const struct
    {
        int state;
        int countdown;
        const char* text;
    } cases[] = {
        {0, 30, "Aktualisierung in 30 Sekunden..."},
        {0, 1, "Aktualisierung in 1 Sekunde..."},
        {1, 10, "Messwerte anfordern... (Aktualisierung in 10 Sekunden)"},
        {1, 1, "Messwerte anfordern... (Aktualisierung in 1 Sekunde)"},
        {2, 7, "Aktualisierung wegen Fehler gestoppt!"},
    };
    for (const auto& c : cases) {
        // A fresh cycle for each row, so only the state and the countdown set here decide the
        // text; with state 2 the countdown of 7 does not appear in the text.
        TDisplayRefresh r;
        r.m_RefreshState = c.state;
        r.m_Countdown = c.countdown;
        EXPECT_EQ(r.GetStatusTxt(), wxString::FromUTF8(c.text)) << c.state << " " << c.countdown;
    }
    // State 3 is none of the three above: GetStatusTxt must raise a wx assertion and still return
    // an empty string.
    TDisplayRefresh r;
    r.m_RefreshState = 3;
    // Preset to "x" so the empty result proves the assignment after the assertion really happened.
    wxString text = "x";
    EXPECT_WX_ASSERT(text = r.GetStatusTxt());
    EXPECT_EQ(text, "");
    // Each part of the time is printed with two digits: 9, 5, 7 becomes 09:05:07; the fourth
    // argument does not show in the text.
    EXPECT_EQ(TDisplayRefresh::GetLastUpdateTxt(TUhrzeit(9, 5, 7, 0)),
              "Letzte Aktualisierung um 09:05:07 Uhr");
}

// Ticks until the cycle asks for a request; -1 when it never does within 100 ticks.
int TicksToRequest(TDisplayRefresh& r)
{
    // Counting starts at 1, so a cycle that asks on its very first tick returns 1, not 0.
    for (int n = 1; n <= 100; ++n) {
        const TDisplayRefresh::TTick t = r.Tick();
        if (t == TDisplayRefresh::TICK_ANFRAGE)
            return n;
        // A stopped cycle also gives -1: callers cannot tell it from a cycle that never asks
        // within 100 ticks.
        if (t == TDisplayRefresh::TICK_GESTOPPT)
            return -1;
    }
    return -1;
}

TEST(DisplayRefreshTest, CountdownAfterGoodValuesWaitsAndErrors)
{
    TDisplayRefresh r;
    // Init is needed before the first tick; it is also what restarts a stopped cycle further down.
    r.Init();
    EXPECT_EQ(TicksToRequest(r), 1); // the first tick after showing requests

    // Good values return true and restart the 30-second countdown.
    EXPECT_TRUE(r.NachAnfrage(DSPL_WERTE, 0));
    EXPECT_EQ(r.m_Countdown, 30);
    EXPECT_EQ(TicksToRequest(r), 30); // one step per second, the request on the 30th

    // A not-ready answer with a 10 s wait switches to waiting and adds the wait to the sum; the
    // next request comes after exactly those 10 ticks.
    EXPECT_TRUE(r.NachAnfrage(DSPL_NICHT_BEREIT, 10));
    EXPECT_EQ(r.m_RefreshState, TDisplayRefresh::STATE_WARTET);
    EXPECT_EQ(r.m_WaitSum, 10);
    EXPECT_EQ(TicksToRequest(r), 10);

    // Good values forget the waits.
    EXPECT_TRUE(r.NachAnfrage(DSPL_WERTE, 0));
    EXPECT_EQ(r.m_WaitSum, 0);
    EXPECT_EQ(r.m_RefreshState, TDisplayRefresh::STATE_ZAEHLT);

    // An error returns false and stops the cycle.
    EXPECT_FALSE(r.NachAnfrage(DSPL_FEHLER, 0));
    EXPECT_TRUE(r.IsGestoppt());
    // Countdown forced to 1, so a running cycle would ask on this tick; a stopped one must answer
    // TICK_GESTOPPT instead.
    r.m_Countdown = 1;
    EXPECT_EQ(r.Tick(), TDisplayRefresh::TICK_GESTOPPT);
    // Init clears the stop, and the first tick after it asks at once.
    r.Init();
    EXPECT_FALSE(r.IsGestoppt());
    EXPECT_EQ(r.Tick(), TDisplayRefresh::TICK_ANFRAGE);
}

TEST(DisplayRefreshTest, SixthNotReadyAnswerFindsFiftySeconds)
{
    TDisplayRefresh r;
    r.Init();
    // Five not-ready answers of 10 s add up 10, 20, 30, 40, 50; the sum counts as used up only
    // after the fifth, so the next (sixth) answer would find the full 50 s.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(r.IsWaitSumErschoepft()) << n;
        EXPECT_TRUE(r.NachAnfrage(DSPL_NICHT_BEREIT, 10));
    }
    EXPECT_EQ(r.m_WaitSum, 50);
    EXPECT_TRUE(r.IsWaitSumErschoepft());
}

// ---- one request against real peers -------------------------------------------------------

// The serial logger's fixed wait when it has no values yet.
constexpr int kWaitDL = 10;

// Records the busy cursor. It starts true and Run sets it true again before each request, so a
// false seen at a message means the request stopped the cursor before showing it.
class TRecBusy : public IBusyCursor
{
public:
    void Start() override { m_bBusy = true; }
    void Stop() override { m_bBusy = false; }
    bool m_bBusy = true;
};

// Notes whether the busy cursor still ran when a message came.
class TBusyMsgRecorder : public TMsgRecorder
{
public:
    explicit TBusyMsgRecorder(const TRecBusy& busy) : m_Busy(busy) {}
    // Stores the cursor state at the moment of each message, in order, before the base recorder
    // keeps the message and gives its preset answer.
    int ShowMessage(const TMsgRequest& request) override
    {
        m_BusyAtMsg.push_back(m_Busy.m_bBusy);
        return TMsgRecorder::ShowMessage(request);
    }
    std::vector<bool> m_BusyAtMsg;

private:
    // Held by reference: the TRecBusy must outlive the recorder, which the fixture member m_Busy
    // does.
    const TRecBusy& m_Busy;
};

// One text per analog value of the device, in the order of m_Analog, for comparison with the
// expected Temp() texts.
std::vector<wxString> AnaTexte(const TDevMessw& mw)
{
    std::vector<wxString> t;
    for (const TMwAnalog& a : mw.m_Analog)
        t.push_back(a.GetTxtEh(1, true));
    return t;
}

std::vector<wxString> DigTexte(const TDevMessw& mw)
{
    std::vector<wxString> t;
    for (const TMwDigital& d : mw.m_Digital)
        t.push_back(d.GetTxt(true));
    return t;
}

class DisplayMesswTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitLogDataTxt();
        // Every port number opens the pseudo-terminal of m_Serial; TearDown removes the hook so
        // later tests do not inherit it.
        CComPort::SetDevicePathHook([this](int) { return wxString(m_Serial.SlavePath()); });
    }
    void TearDown() override { CComPort::SetDevicePathHook(nullptr); }

    // A V-KORD on the pseudo-terminal in data-line mode with these devices.
    void SerialSetup(const std::vector<int>& devIds)
    {
        m_Setup.Schnittstelle = SST_SERIELL;
        m_Setup.Logger = LOGGER_VKORD;
        SetDevs(LOGQ_DL, devIds);
    }
    void TcpSetup(int logMode, const std::vector<int>& devIds)
    {
        m_Setup.Schnittstelle = SST_TCP;
        m_Setup.Logger = LOGGER_PXHUB;
        m_Setup.IP = "127.0.0.1";
        m_Setup.Port = m_Tcp.Port();
        SetDevs(logMode, devIds);
    }
    // Writes the count and the device IDs into the setup, then rebuilds the device list from it,
    // so m_Devs always matches m_Setup.
    void SetDevs(int logMode, const std::vector<int>& devIds)
    {
        m_Setup.LogMode = logMode;
        m_Setup.AnzDev = static_cast<int>(devIds.size());
        for (size_t i = 0; i < devIds.size(); ++i)
            m_Setup.DevID[i] = devIds[i];
        m_Devs.CreateFromSetup(m_Setup);
    }
    TDisplayErgebnis Run(int iSelDev = 0, int waitSum = 0)
    {
        // A new CDisplayMessw per call, with the cursor reset, so each call is one independent
        // request.
        m_Busy.m_bBusy = true;
        CDisplayMessw anfrage(m_Setup, m_Devs, &m_Busy, nullptr);
        return anfrage.Run(iSelDev, waitSum);
    }

    SimSerialLogger m_Serial;
    SimTcpLogger m_Tcp;
    TSetupData m_Setup;
    CDevList m_Devs;
    TRecBusy m_Busy;
};

TEST_F(DisplayMesswTest, SerialLoggerOneDevice)
{
    // The simulated logger holds one data-line device with the current values of kMK105.
    m_Serial.Core().SetDataLine("H", {7});
    m_Serial.Core().SetCurrentValues(0, kMK105);
    ASSERT_TRUE(m_Serial.Start());
    SerialSetup({DEVTYP_MK105});
    TMsgRecorder rec;
    const TDisplayErgebnis erg = Run();
    ASSERT_EQ(erg.Anfrage, DSPL_WERTE);
    ASSERT_EQ(erg.Werte.size(), 1u);
    EXPECT_EQ(erg.Werte[0].iDev, 0);
    EXPECT_EQ(AnaTexte(erg.Werte[0].Messw), (std::vector<wxString>{Temp(300), Temp(-100), Temp(-9999)}));
    EXPECT_EQ(DigTexte(erg.Werte[0].Messw), (std::vector<wxString>{DigTxt(true)}));
    EXPECT_EQ(m_Serial.Core().Calls(0xAB), 1); // the current values are asked once
}

TEST_F(DisplayMesswTest, EthernetLoggerTwoDataLineDevices)
{
    m_Tcp.Core().SetDataLine("HJ", {7, 9});
    m_Tcp.Core().SetCurrentValues(0, kMK105);
    m_Tcp.Core().SetCurrentValues(1, kMK110);
    ASSERT_TRUE(m_Tcp.Start());
    TcpSetup(LOGQ_DL, {DEVTYP_MK105, DEVTYP_MK110});
    TMsgRecorder rec;
    // Both devices are read over one connection, as the stats check further down confirms.
    const TDisplayErgebnis erg = Run();
    ASSERT_EQ(erg.Anfrage, DSPL_WERTE);
    ASSERT_EQ(erg.Werte.size(), 2u);
    EXPECT_EQ(erg.Werte[1].iDev, 1);
    EXPECT_EQ(AnaTexte(erg.Werte[0].Messw)[0], Temp(300));
    EXPECT_EQ(AnaTexte(erg.Werte[1].Messw),
              (std::vector<wxString>{Temp(200), Temp(210), Temp(220), Temp(230)}));
    EXPECT_EQ(DigTexte(erg.Werte[1].Messw), (std::vector<wxString>{DigTxt(false), DigTxt(true)}));
    EXPECT_EQ(m_Tcp.Core().GetStats().connections, 1);
}

TEST_F(DisplayMesswTest, CanReadsOnlyTheSelectedDevicesFrame)
{
    // A CAN logger with two devices; only the second gets values, its first byte 0xFA marking
    // them.
    m_Tcp.Core().SetCan("vx", {55, 55}, {{1, 1}, {2, 1}});
    std::vector<uint8_t> frame2(55, 0);
    frame2[0] = 0xFA; // first value of the second device
    m_Tcp.Core().SetCanFrameValues(2, static_cast<uint8_t>(DEVTYP_MK410), frame2);
    ASSERT_TRUE(m_Tcp.Start());
    TcpSetup(LOGQ_CAN, {DEVTYP_MK300, DEVTYP_MK410});
    TMsgRecorder rec;
    // Selecting device 1 must return that device alone, with one values request, not a frame per
    // device.
    const TDisplayErgebnis erg = Run(1);
    ASSERT_EQ(erg.Anfrage, DSPL_WERTE);
    ASSERT_EQ(erg.Werte.size(), 1u);
    EXPECT_EQ(erg.Werte[0].iDev, 1);
    EXPECT_EQ(erg.Werte[0].Messw.AnzAnalog(), 15);
    EXPECT_EQ(m_Tcp.Core().Calls(0xAB), 1);
}

TEST_F(DisplayMesswTest, NotReadyAddsUpAndEndsAfterFiftySeconds)
{
    m_Serial.Core().SetDataLine("H", {7});
    m_Serial.Core().SetCurrentValues(0, kMK105);
    // The values request now answers not ready, on each of the six runs below.
    m_Serial.Core().AddFault({0xAB, ESimFault::Busy, 1, -1});
    ASSERT_TRUE(m_Serial.Start());
    SerialSetup({DEVTYP_MK105});
    TDisplayRefresh r;
    r.Init();
    TBusyMsgRecorder rec(m_Busy);
    rec.Answer(wxOK);
    // Five answers of 10 s each are waited for; the sixth finds 50 s and ends the refresh.
    for (int n = 1; n <= 6; ++n) {
        // The sum of waits so far goes into the request; on the sixth run it is 50, and the
        // request reports an error with message 1.039 instead of waiting again.
        const TDisplayErgebnis erg = Run(0, r.m_WaitSum);
        if (n < 6) {
            ASSERT_EQ(erg.Anfrage, DSPL_NICHT_BEREIT) << n;
            EXPECT_EQ(erg.WaitSek, kWaitDL);
            EXPECT_TRUE(erg.Werte.empty());
        } else {
            EXPECT_EQ(erg.Anfrage, DSPL_FEHLER);
        }
        // Feeding each result back makes the sum grow by 10 per run and, on the error, stops the
        // cycle.
        r.NachAnfrage(erg.Anfrage, erg.WaitSek);
    }
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.039"}));
    EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8("Keine aktuellen Messwerte verfügbar."));
    // Only the final error shows a message, and only after the busy cursor has been stopped.
    EXPECT_EQ(rec.m_BusyAtMsg, (std::vector<bool>{false}));
    EXPECT_TRUE(r.IsGestoppt());
}

// Each failure: its message site and text, shown with the busy cursor stopped.
TEST_F(DisplayMesswTest, FailuresShowTheirMessage)
{
    const struct
    {
        const char* name;
        std::function<void(SimLoggerCore&)> logger;
        std::vector<int> devIds;
        int logMode;
        int logger168;
        const char* site;
        const char* text;
    } cases[] = {
        {"other logger type",
         [](SimLoggerCore&) {},
         {DEVTYP_MK105},
         LOGQ_DL,
         LOGGER_PXHUB,
         "1.031",
         "Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."},
        {"boot loader",
         [](SimLoggerCore& c) { c.SetBootLoader(true); },
         {DEVTYP_MK105},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.033",
         "Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\nFür den Einsatz als "
         "Datenlogger muss er im Setup entsprechend konfiguriert werden."},
        {"mode query fails",
         [](SimLoggerCore& c) {
             c.AddFault({0x81, ESimFault::Silent, 1, -1});
         },
         {DEVTYP_MK105},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.032",
         "Fehler bei Kommunikation mit Datenlogger."},
        {"two devices, logger has one",
         [](SimLoggerCore&) {},
         {DEVTYP_MK105, DEVTYP_MK110},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.035",
         "Logging-Modus stimmt nicht mit Setupeinstellung überein."},
        {"three data-line devices",
         [](SimLoggerCore&) {},
         {DEVTYP_MK105, DEVTYP_MK110, DEVTYP_MK120},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.035",
         "Logging-Modus stimmt nicht mit Setupeinstellung überein."},
        {"CAN setup, data-line logger",
         [](SimLoggerCore&) {},
         {DEVTYP_MK300},
         LOGQ_CAN,
         LOGGER_VKORD,
         "1.035",
         "Logging-Modus stimmt nicht mit Setupeinstellung überein."},
        {"no answer to the values",
         [](SimLoggerCore& c) {
             c.AddFault({0xAB, ESimFault::Silent, 1, -1});
         },
         {DEVTYP_MK105},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.036",
         "Fehler bei Kommunikation mit Datenlogger."},
        {"bad checksum",
         [](SimLoggerCore& c) {
             c.AddFault({0xAB, ESimFault::BadSum, 1, -1});
         },
         {DEVTYP_MK105},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.036",
         "Fehler bei Kommunikation mit Datenlogger."},
        {"another device answers",
         [](SimLoggerCore& c) { c.SetCurrentValues(0, kMK105, DEVTYP_MK110); },
         {DEVTYP_MK105},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.037",
         "Typ der geloggten Geräte stimmt nicht mit Setupeinstellung überein."},
        {"unknown device type in the setup",
         [](SimLoggerCore&) {},
         {0x99},
         LOGQ_DL,
         LOGGER_VKORD,
         "1.038",
         "Das Setup enthält einen unbekannten Gerätetyp."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own simulated logger and points the hook at it, since the fixture's
        // m_Serial is never started in this test.
        SimSerialLogger lgr;
        lgr.Core().SetDataLine("H", {7});
        lgr.Core().SetCurrentValues(0, kMK105);
        c.logger(lgr.Core());
        ASSERT_TRUE(lgr.Start());
        CComPort::SetDevicePathHook([&lgr](int) { return wxString(lgr.SlavePath()); });
        {
            // Only building the setup runs under the catcher; the 0x99 case asserts there and must
            // not fail the test.
            TAssertCatcher unknownType; // the device list asserts an unknown type code
            SerialSetup(c.devIds);
        }
        // Set after SerialSetup so the mismatch cases (other logger type, CAN mode) reach Run with
        // the wrong setup.
        m_Setup.LogMode = c.logMode;
        m_Setup.Logger = c.logger168;
        TBusyMsgRecorder rec(m_Busy);
        rec.Answer(wxOK);
        const TDisplayErgebnis erg = Run();
        EXPECT_EQ(erg.Anfrage, DSPL_FEHLER);
        EXPECT_TRUE(erg.Werte.empty());
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{c.site}));
        EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8(c.text));
        // Every failure shows an exclamation box with just an OK button.
        EXPECT_EQ(rec.Messages()[0].style, wxOK | wxICON_EXCLAMATION);
        EXPECT_EQ(rec.m_BusyAtMsg, (std::vector<bool>{false}));
    }
}

TEST_F(DisplayMesswTest, NoLoggerAnswers)
{
    // The logger stays silent to 0x18, so no contact is made and message 1.030 is expected, not a
    // values error.
    m_Serial.Core().AddFault({0x18, ESimFault::Silent, 1, -1});
    ASSERT_TRUE(m_Serial.Start());
    SerialSetup({DEVTYP_MK105});
    TMsgRecorder rec;
    rec.Answer(wxOK);
    EXPECT_EQ(Run().Anfrage, DSPL_FEHLER);
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.030"}));
    EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8("Kommunikation mit Datenlogger nicht möglich."));
}

TEST_F(DisplayMesswTest, ConnectionThatCannotBeOpened)
{
    int port = 0;
    {
        // Starting and destroying a simulator leaves a port number that nobody listens on any
        // more.
        SimTcpLogger gone;
        ASSERT_TRUE(gone.Start());
        port = gone.Port();
    } // nobody listens on the port any more
    TcpSetup(LOGQ_DL, {DEVTYP_MK105});
    m_Setup.Port = port;
    TMsgRecorder rec;
    rec.Answer(wxOK);
    EXPECT_EQ(Run().Anfrage, DSPL_FEHLER);
    ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.029"}));
    EXPECT_FALSE(rec.Messages()[0].text.empty());
}

// A second device of a type this program does not know: the list holds one device, and a
// two-device request must not reach past it.
TEST_F(DisplayMesswTest, UnknownSecondDeviceIsNeverIndexed)
{
    m_Tcp.Core().SetDataLine("HJ", {7, 9});
    m_Tcp.Core().SetCurrentValues(0, kMK105);
    m_Tcp.Core().SetCurrentValues(1, kMK110);
    ASSERT_TRUE(m_Tcp.Start());
    // The unknown type asserts and is left out of the list; Run must then fail with 1.038 before
    // sending any values request.
    EXPECT_WX_ASSERT(TcpSetup(LOGQ_DL, {DEVTYP_MK105, 0x99}));
    ASSERT_EQ(m_Devs.GetAnzDev(), 1);
    TMsgRecorder rec;
    rec.Answer(wxOK);
    EXPECT_EQ(Run().Anfrage, DSPL_FEHLER);
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.038"}));
    EXPECT_EQ(m_Tcp.Core().Calls(0xAB), 0);
}

} // namespace
