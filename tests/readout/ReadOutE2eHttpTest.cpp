// The read-out job end to end against the HTTP logger on a loopback web server, an SD-card
// folder and the web portal over loopback HTTPS.

#include "ReadOutE2eFixture.h"

namespace {

// --- HTTP logger, SD card, web portal -----------------------------------------------------------

using namespace kwxfix;

// One logged file: its start and the values of channel 0 of an MK300 on CAN node 1.
struct TKwxFile
{
    TDatumUhrzeit start;
    std::vector<std::pair<TDatumUhrzeit, int>> records;
};

TKwxFile KwxFile(int tag, int monat, int anz, int wert, int jahr = 2024)
{
    TKwxFile f{TDatumUhrzeit(tag, monat, jahr, 10, 0, 0, 0), {}};
    for (int i = 0; i < anz; ++i)
        f.records.push_back({TDatumUhrzeit(tag, monat, jahr, 10, 5 * i, 0, 0), wert + i});
    return f;
}

std::string Str(const TBytes& b)
{
    return std::string(b.begin(), b.end());
}

const TBytes g_Block = DescrBlock({TDescr{}});

// Writes one logged file below root; its index line.
std::string WriteKwxFile(const std::string& root, const TKwxFile& f)
{
    std::vector<TBytes> recs;
    for (const auto& r : f.records) {
        TBytes v;
        PutLe(v, r.second, 2);
        recs.push_back(Record(r.first, v));
    }
    const TBytes file = LoggedFile(g_Block, recs);
    const TDatumUhrzeit& s = f.start;
    const std::string path = DataPath(s.m_Datum.m_Jahr, s.m_Datum.m_Monat, s.m_Datum.m_Tag, s.m_Zeit.m_Std,
                                      s.m_Zeit.m_Min, s.m_Zeit.m_Sek);
    EXPECT_TRUE(WriteLoggerFile(root, path, Str(file)));
    return IndexLine(path, file.size());
}

// Writes the logger's tree below root: info file, one index per year of the files (2024 when
// there are none), the logged files.
void WriteKwxTree(const std::string& root, const std::vector<TKwxFile>& files,
                  const std::string& kind = "KWX")
{
    std::map<std::string, std::vector<std::string>> index;
    if (files.empty())
        index["2024"];
    for (const TKwxFile& f : files)
        index[std::to_string(f.start.m_Datum.m_Jahr)].push_back(WriteKwxFile(root, f));
    std::vector<std::string> years;
    for (const auto& [year, lines] : index) {
        years.push_back(year);
        ASSERT_TRUE(WriteLoggerFile(root, "/LOG/info" + year + ".log", Str(InfoFile(g_Block, lines))));
    }
    ASSERT_TRUE(WriteLoggerFile(root, "/LOG/infoh.log", Str(InfoFile(g_Block, years, InfoHead(kind)))));
}

TSetupData KwxSetup(int schnittstelle, int logger, int reset)
{
    TSetupData s;
    s.Schnittstelle = schnittstelle;
    s.Logger = logger;
    s.IP = "127.0.0.1";
    s.LgrSerNo = "ABC123";
    s.LogMode = LOGQ_CAN;
    s.AnzDev = 1;
    s.DevID[0] = DEVTYP_MK300;
    s.LogQuelle[0] = LOGQ_CAN;
    s.Knoten[0] = 1;
    s.Datensatz[0] = 1;
    s.LogReset = reset;
    return s;
}

class KwxE2eTest : public ReadOutE2eTest
{
protected:
    void SetUp() override
    {
        ReadOutE2eTest::SetUp();
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("logger")));
    }
    std::string Root() const { return m_Dirs.Path("logger").ToStdString(); }

    // The stored points are exactly the records of these files from index `from` on.
    void ExpectStored(const std::vector<TKwxFile>& files, size_t from = 0, size_t to = SIZE_MAX)
    {
        std::vector<std::pair<TDatumUhrzeit, int>> expected;
        for (size_t i = from; i < files.size() && i < to; ++i)
            expected.insert(expected.end(), files[i].records.begin(), files[i].records.end());
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), expected.size());
        for (size_t k = 0; k < stored.size(); ++k) {
            EXPECT_EQ(stored[k].zeitp, expected[k].first) << k;
            EXPECT_EQ(stored[k].analog.at(0), expected[k].second) << k;
        }
    }
    bool ClearRequested(const CHttpLoggerPeer& peer) const
    {
        for (const THttpRequest& r : peer.Requests()) {
            if (r.target == "/LOG/clear.log")
                return true;
        }
        return false;
    }
};

// The HTTP logger on the local network: every logged file read, automatic reset clears it
// through "/LOG/clear.log" without opening again; a second read-out finds nothing new.
TEST_F(KwxE2eTest, LocalLoggerReadAndCleared)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 4, 200), KwxFile(6, 3, 2, 300)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 0);
    setup.HttpPort = peer.Port();

    TMsgRecorder msgs;
    wxArrayString errors;
    TProgress progress;
    ASSERT_TRUE(RunSilent(setup, &errors, &progress));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(progress.kind, 1);
    ExpectStored(files);
    EXPECT_EQ(Snapshot().size(), 3u);
    EXPECT_TRUE(ClearRequested(peer));
    const auto requests = peer.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, "/LOG/clear.log");
    // The info file came at opening and again for the check before clearing, which may find a
    // year the logger started since; clearing used the connection as it was, not opened again.
    int infos = 0;
    for (const THttpRequest& r : requests)
        infos += r.target == "/LOG/infoh.log";
    EXPECT_EQ(infos, 2);

    // The peer removed its logged files; with an empty index there is nothing to read.
    const auto stored = Snapshot();
    WriteKwxTree(Root(), {});
    errors.Clear();
    EXPECT_FALSE(RunSilent(setup, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Logger hat keine neuen Daten.");
    EXPECT_FALSE(m_bLastFehler);
    EXPECT_EQ(Snapshot(), stored);
}

// The logger records while the clearing question is open, in its newest file before its index
// says so: the new record is read and stored before the logger is cleared. A logger the user
// kept (No) brings the stored records again at the next read-out: they are no overlap.
TEST_F(KwxE2eTest, RecordAddedWhileTheClearQuestionIsOpenIsStoredBeforeTheClear)
{
    std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 4, 200)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 1);
    setup.HttpPort = peer.Port();
    {
        TActingMsgRecorder msgs(m_Busy);
        msgs.Answer(wxNO);
        ASSERT_TRUE(RunInteractive(setup));
        ASSERT_EQ(msgs.Sites(), (std::vector<wxString>{"1.084"}));
        ExpectStored(files);
        EXPECT_FALSE(ClearRequested(peer));
    }
    TActingMsgRecorder msgs(m_Busy);
    msgs.OnSite("1.084", [&] {
        files[1].records.push_back({TDatumUhrzeit(5, 3, 2024, 10, 20, 0, 0), 204});
        WriteKwxFile(Root(), files[1]);
    });
    msgs.Answer(wxYES);
    ASSERT_TRUE(RunInteractive(setup));
    EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.084"}));
    ExpectStored(files);
    EXPECT_TRUE(ClearRequested(peer));
}

// A silent run while the logger starts a new logged file after the reading: the new file is
// read and stored before the logger is cleared.
TEST_F(KwxE2eTest, NewLoggedFileBeforeTheClearIsCaughtUp)
{
    std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 4, 200)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 0);
    setup.HttpPort = peer.Port();

    TMsgRecorder msgs;
    wxArrayString errors;
    TProgress progress;
    progress.actAtPhase = RDOUT_PHASE_FERTIG;
    progress.act = [&] {
        files.push_back(KwxFile(6, 3, 2, 300));
        WriteKwxTree(Root(), files);
    };
    ASSERT_TRUE(RunSilent(setup, &errors, &progress));
    EXPECT_TRUE(errors.empty()) << errors[0];
    ExpectStored(files);
    EXPECT_TRUE(ClearRequested(peer));
}

// The ways the HTTP logger's files come: its web server, or a folder copied from its SD card.
struct TKwxWay
{
    const char* name;
    int schnittstelle;
    int logger;
};

void PrintTo(const TKwxWay& way, std::ostream* os)
{
    *os << way.name;
}

class KwxNewYearE2eTest : public KwxE2eTest, public testing::WithParamInterface<TKwxWay>
{
};

// A silent run that crosses New Year: after the reading the logger starts a year folder with a
// new logged file, which only its year list and a new year index tell of. The new year's file
// is read and stored before the logger is cleared, not cleared unread.
TEST_P(KwxNewYearE2eTest, NewYearsFileBeforeTheClearIsNotDeleted)
{
    std::vector<TKwxFile> files = {KwxFile(30, 12, 3, 100), KwxFile(31, 12, 4, 200)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(GetParam().schnittstelle, GetParam().logger, 0);
    setup.HttpPort = peer.Port();
    setup.SdCardPath = Root();
    const std::string newYearsFile = DataPath(2025, 1, 1, 10, 0, 0);

    TMsgRecorder msgs;
    wxArrayString errors;
    TProgress progress;
    progress.actAtPhase = RDOUT_PHASE_FERTIG;
    progress.act = [&] {
        files.push_back(KwxFile(1, 1, 2, 300, 2025));
        WriteKwxTree(Root(), files);
    };
    ASSERT_TRUE(RunSilent(setup, &errors, &progress));
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_FALSE(m_bLastFehler);
    ExpectStored(files);
    EXPECT_FALSE(LoggerFileExists(Root(), newYearsFile));
}

INSTANTIATE_TEST_SUITE_P(Ways, KwxNewYearE2eTest,
                         testing::Values(TKwxWay{"Network", SST_TCP, LOGGER_KWX},
                                         TKwxWay{"SdCard", SST_SDCARD, LOGGER_SDCARD}),
                         [](const testing::TestParamInfo<TKwxWay>& way) { return std::string(way.param.name); });

// A logged file cut off in transfer: the first file's points are stored, the read-out ends
// incomplete (phase 5, true) and the logger is not cleared; cut off in the first file, nothing
// is stored and the job fails.
TEST_F(KwxE2eTest, CutFileEndsTheReadOutIncomplete)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 4, 200), KwxFile(6, 3, 2, 300)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 0);
    setup.HttpPort = peer.Port();

    peer.SetFault(DataPath(2024, 3, 4, 10, 0, 0), CHttpLoggerPeer::TFault::CutOff());
    {
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        TProgress progress;
        EXPECT_FALSE(RunInteractive(setup, nullptr, &progress));
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.079"});
        EXPECT_EQ(msgs.Messages()[0].text, "Fehler bei Kommunikation mit Datenlogger.");
        EXPECT_TRUE(Snapshot().empty());
        EXPECT_FALSE(ClearRequested(peer));
    }

    peer.ClearFaults();
    peer.SetFault(DataPath(2024, 3, 5, 10, 0, 0), CHttpLoggerPeer::TFault::CutOff());
    TCursorMsgRecorder msgs(m_Busy);
    msgs.Answer(wxOK);
    TProgress progress;
    wxArrayString errors;
    EXPECT_TRUE(RunInteractive(setup, &errors, &progress));
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.079"});
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 5}));
    ExpectStored(files, 0, 1);
    EXPECT_FALSE(ClearRequested(peer));
}

// Files over three weeks: the user restricts the read-out to a period. Leaving out older files
// is what the period is for; a period that ends before the newest file leaves the read-out
// incomplete, and then the logger, which still holds the newer files, is not cleared.
TEST_F(KwxE2eTest, PeriodOfLoggedFiles)
{
    const std::vector<TKwxFile> files = {KwxFile(1, 3, 2, 100), KwxFile(10, 3, 2, 200),
                                         KwxFile(20, 3, 2, 300)};
    WriteKwxTree(Root(), files);
    CHttpLoggerPeer peer(Root());
    ASSERT_TRUE(peer.Start());
    TSetupData setup = KwxSetup(SST_TCP, LOGGER_KWX, 0);
    setup.HttpPort = peer.Port();

    {
        TCursorMsgRecorder msgs(m_Busy);
        m_Ui.m_Zeitraum.push_back(
            TFakeReadOutUi::TZeitraumAntwort{false, TDatum(1, 3, 2024), TDatum(15, 3, 2024)});
        TProgress progress;
        ASSERT_TRUE(RunInteractive(setup, nullptr, &progress));
        ASSERT_EQ(m_Ui.m_ZeitraumAsked.size(), 1u);
        EXPECT_EQ(m_Ui.m_ZeitraumAsked[0].GetCount(), 3u);
        EXPECT_EQ(m_Ui.m_BusyAtAsk, std::vector<bool>{false});
        EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 5}));
        ExpectStored(files, 0, 2);
        EXPECT_FALSE(ClearRequested(peer));
    }
    {
        // Cancel ends the job before anything is read.
        TCursorMsgRecorder msgs(m_Busy);
        const auto before = Snapshot();
        m_Ui.m_Zeitraum.push_back(std::nullopt);
        EXPECT_FALSE(RunInteractive(setup));
        EXPECT_EQ(Snapshot(), before);
    }
    {
        // A period with no file: nothing new.
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        m_Ui.m_Zeitraum.push_back(
            TFakeReadOutUi::TZeitraumAntwort{false, TDatum(1, 4, 2024), TDatum(5, 4, 2024)});
        EXPECT_FALSE(RunInteractive(setup));
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.078"});
        EXPECT_EQ(msgs.Messages()[0].text, "Logger hat keine neuen Daten.");
    }

    // The listing starts at the newest stored day (10 March); a period from 12 March reads the
    // newest file alone and the read-out is complete.
    TCursorMsgRecorder msgs(m_Busy);
    m_Ui.m_Zeitraum.push_back(
        TFakeReadOutUi::TZeitraumAntwort{false, TDatum(12, 3, 2024), TDatum(25, 3, 2024)});
    TProgress progress;
    ASSERT_TRUE(RunInteractive(setup, nullptr, &progress));
    EXPECT_EQ(progress.phases, (std::vector<int>{0, 1, 4}));
    ExpectStored(files);
    EXPECT_TRUE(ClearRequested(peer));
}

// A folder copied from a controller's SD card: the setup names the SD card and the folder's info
// file the HTTP logger; a silent run with manual reset removes the logged files.
TEST_F(KwxE2eTest, SdCardFolderReadAndClearedWithoutAsking)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 3, 100), KwxFile(5, 3, 1, 200)};
    WriteKwxTree(Root(), files);
    TSetupData setup = KwxSetup(SST_SDCARD, LOGGER_SDCARD, 1);
    setup.SdCardPath = Root();

    TMsgRecorder msgs;
    wxArrayString errors;
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty());
    ExpectStored(files);
    EXPECT_FALSE(LoggerFileExists(Root(), DataPath(2024, 3, 4, 10, 0, 0)));
    EXPECT_FALSE(LoggerFileExists(Root(), DataPath(2024, 3, 5, 10, 0, 0)));
    EXPECT_TRUE(LoggerFileExists(Root(), "/LOG/infoh.log"));
}

// A device the program does not know, named alike by the logger and the setup: the job stops
// with a message instead of reading with a shorter device list.
TEST_F(KwxE2eTest, UnknownDeviceStopsTheJob)
{
    WriteKwxTree(Root(), {KwxFile(4, 3, 2, 100)});
    TDescr unknown;
    unknown.devTyp = 0x99;
    ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/infoh.log",
                                Str(InfoFile(DescrBlock({unknown}), {"2024"}, InfoHead("KWX")))));
    TSetupData setup = KwxSetup(SST_SDCARD, LOGGER_KWX, 0);
    setup.SdCardPath = Root();
    setup.DevID[0] = -1;
    TMsgRecorder msgs;
    wxArrayString errors;
    {
        // The header and the device factory each assert on the unknown code.
        TAssertCatcher asserts;
        EXPECT_FALSE(RunSilent(setup, &errors));
        EXPECT_EQ(asserts.Count(), 2);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], wxString::FromUTF8("Typ der geloggten Geräte wird nicht unterstützt."));
    EXPECT_TRUE(Snapshot().empty());
    EXPECT_TRUE(LoggerFileExists(Root(), DataPath(2024, 3, 4, 10, 0, 0)));
}

// The web portal over HTTPS: the job logs in with the access data and reads; a refused login
// ends it at the connection with the portal's text and nothing written.
TEST_F(KwxE2eTest, WebPortal)
{
    const std::vector<TKwxFile> files = {KwxFile(4, 3, 2, 100), KwxFile(5, 3, 2, 200)};
    WriteKwxTree(Root(), files);
    ASSERT_TRUE(MakeDirs(m_Dirs.Path("work")));
    ASSERT_TRUE(MakeDirs(m_Dirs.Path("cfg")));
    CPortalPeer portal(m_Dirs.Path("work").ToStdString(), g_PortalHost.ToStdString(), Root());
    ASSERT_TRUE(portal.Start());
    portal.SetAccount("inst", "geheim");
    portal.SetSerial("abc123");
    CCurlEasy::SetCaFile(portal.CaFile());
    wxArrayString connectTo;
    connectTo.Add(portal.ConnectTo());
    CCurlEasy::SetConnectTo(connectTo);
    CHttpPortWebPortal::SetCookieFolder(m_Dirs.Path("cfg"));
    TAppData app;
    app.m_CfgPortal.User = "inst";
    app.m_CfgPortal.Password = "falsch";
    SetAppData(&app);
    struct TRestore
    {
        ~TRestore()
        {
            SetAppData(nullptr);
            CHttpPortWebPortal::SetCookieFolder("");
            CCurlEasy::SetConnectTo(wxArrayString());
            CCurlEasy::SetCaFile("");
        }
    } restore;
    const TSetupData setup = KwxSetup(SST_PORTAL, LOGGER_KWX, 2);

    {
        TCursorMsgRecorder msgs(m_Busy);
        msgs.Answer(wxOK);
        EXPECT_FALSE(RunInteractive(setup));
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.071"});
        EXPECT_NE(msgs.Messages()[0].text.Find("Anmeldung beim Webportal fehlgeschlagen"), wxNOT_FOUND)
            << msgs.Messages()[0].text;
        EXPECT_TRUE(Snapshot().empty());
    }

    app.m_CfgPortal.Password = "geheim";
    TMsgRecorder msgs;
    wxArrayString errors;
    ASSERT_TRUE(RunSilent(setup, &errors));
    EXPECT_TRUE(errors.empty()) << errors[0];
    ExpectStored(files);
    EXPECT_TRUE(portal.Requests("/webi/LOG/clear.log").empty());
    EXPECT_EQ(portal.FailedHandshakes(), 0);
}

} // namespace
