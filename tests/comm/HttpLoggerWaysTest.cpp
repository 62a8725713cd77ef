// The HTTP logger reached the ways a customer's setup names it: its web server on the local
// network and a folder copied from its SD card (also a second-generation controller's card).
// Each runs the sequence every caller runs: connection from the setup, open, detection, type
// comparison, back-end, then the back-end's operations.

#include "KwxFixture.h"

#include "comm/HttpPortLocal.h"
#include "comm/HttpPortSdCard.h"
#include "comm/Interface.h"
#include "comm/LgrKWX.h"
#include "device/LoggerData.h"
#include "device/SetupData.h"
#include "httppeers/HttpLoggerPeer.h"
#include "httppeers/LoggerTree.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kwxfix;

namespace {

const std::vector<TDescr> kDescr = {
    {'C', 1, 1, 128, 0, 1, 2, u"Kollektor"},
    {'C', 1, 1, 128, 1, 1, 2, u"Speicher"},
};

TBytes Values(int t1, int t2)
{
    TBytes v;
    PutLe(v, t1, 2);
    PutLe(v, t2, 2);
    return v;
}

std::string Str(const TBytes& b) { return std::string(b.begin(), b.end()); }

// A logger folder with two logged files in 2024; the index file and infoh.log say so.
void WriteLogger(const wxString& root, const std::string& kind)
{
    const TBytes block = DescrBlock(kDescr);
    const std::string day1 = DataPath(2024, 3, 4, 23, 0, 0);
    const std::string day2 = DataPath(2024, 3, 5, 8, 0, 0);
    const TBytes file1 = LoggedFile(block, {Record(TDatumUhrzeit(4, 3, 2024, 23, 0, 0, 0), Values(215, 480))});
    const TBytes file2 = LoggedFile(block, {Record(TDatumUhrzeit(5, 3, 2024, 8, 0, 0, 0), Values(231, 476)),
                                            Record(TDatumUhrzeit(5, 3, 2024, 8, 5, 0, 0), Values(240, 475))});
    const std::string r = root.ToStdString();
    ASSERT_TRUE(WriteLoggerFile(r, "/LOG/infoh.log", Str(InfoFile(block, {"2024"}, InfoHead(kind)))));
    ASSERT_TRUE(WriteLoggerFile(r, "/LOG/info2024.log",
                                Str(InfoFile(block, {IndexLine(day1, file1.size()), IndexLine(day2, file2.size())},
                                             InfoHead(kind)))));
    ASSERT_TRUE(WriteLoggerFile(r, day1, Str(file1)));
    ASSERT_TRUE(WriteLoggerFile(r, day2, Str(file2)));
}

// Detection, comparison with the setup, back-end; then list from 5 March and read what is listed.
void ReadThroughTheSetup(const TSetupData& setup, int expectedType)
{
    std::unique_ptr<CInterface> itf(CInterface::Create(setup));
    ASSERT_TRUE(itf);
    ASSERT_TRUE(itf->Open()) << itf->GetErrTxt();
    int type = 0;
    ASSERT_TRUE(CLogger::DetectLoggerType(itf.get(), &type));
    EXPECT_EQ(type, expectedType);
    ASSERT_TRUE(CLogger::IsLoggerTypeCompatible(type, setup.Logger));
    std::unique_ptr<CLogger> lgr(CLogger::Create(setup.Logger));
    ASSERT_TRUE(lgr->HasLoggedFiles());

    TLgrHeader header;
    ASSERT_TRUE(lgr->ReadHeader(itf.get(), &header));
    ASSERT_EQ(header.Devs.size(), 1u);
    EXPECT_EQ(header.Devs[0].DevID, 128);
    EXPECT_EQ(header.Devs[0].BezAnalog[1], "Speicher");

    wxArrayString names;
    names.Sort(); // the caller hands a sorted list
    wxArrayInt sizes;
    const TDatumUhrzeit from(5, 3, 2024, 12, 0, 0, 0);
    ASSERT_TRUE(lgr->GetLoggedFilesList(itf.get(), &names, &sizes, &from));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], DataPath(2024, 3, 5, 8, 0, 0));

    TLoggedData data;
    int size = sizes[0];
    ASSERT_EQ(lgr->ReadoutLoggedFile(itf.get(), &data, names[0], &size, 0, size, nullptr, nullptr), RDOUT_OK);
    ASSERT_EQ(data.GetAnzZeitp(), 2);
    EXPECT_EQ(data.m_ZpPtrArr[1]->m_Zeitstempel, TDatumUhrzeit(5, 3, 2024, 8, 5, 0, 0));
    EXPECT_EQ(data.m_ZpPtrArr[1]->m_ZpMessw.m_DevMessw[0].m_Analog[0].m_Wert, 240);
    EXPECT_EQ(data.m_ZpPtrArr[1]->m_ZpMessw.m_DevMessw[0].m_Analog[1].m_Wert, 475);

    EXPECT_TRUE(lgr->DeleteLoggedData(itf.get()));
}

TEST(HttpLoggerWaysTest, LocalWebServer)
{
    TTempDirs dirs;
    WriteLogger(dirs.Data(), "KWX");
    CHttpLoggerPeer peer(dirs.Data().ToStdString());
    ASSERT_TRUE(peer.Start());

    TSetupData setup;
    setup.Schnittstelle = SST_TCP;
    setup.Logger = LOGGER_KWX;
    setup.IP = "127.0.0.1";
    setup.HttpPort = peer.Port();
    ReadThroughTheSetup(setup, LOGGER_KWX);
    // Deleting asks the logger to clear its files.
    EXPECT_FALSE(LoggerFileExists(dirs.Data().ToStdString(), DataPath(2024, 3, 5, 8, 0, 0)));
    EXPECT_TRUE(LoggerFileExists(dirs.Data().ToStdString(), "/LOG/infoh.log"));
}

TEST(HttpLoggerWaysTest, SdCardFolders)
{
    // A setup for a controller's card accepts an HTTP logger's card too, not the other way round.
    const struct
    {
        const char* kind;
        int found;
        int setup;
    } cases[] = {{"SDq5", LOGGER_SDCARD, LOGGER_SDCARD}, {"KWX", LOGGER_KWX, LOGGER_SDCARD}, {"KWX", LOGGER_KWX, LOGGER_KWX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TTempDirs dirs;
        WriteLogger(dirs.Data(), c.kind);
        TSetupData setup;
        setup.Schnittstelle = SST_SDCARD;
        setup.Logger = c.setup;
        setup.SdCardPath = dirs.Data() + "/";
        ReadThroughTheSetup(setup, c.found);
        EXPECT_FALSE(LoggerFileExists(dirs.Data().ToStdString(), DataPath(2024, 3, 4, 23, 0, 0)));
    }

    TTempDirs dirs;
    WriteLogger(dirs.Data(), "SDq5");
    TSetupData setup;
    setup.Schnittstelle = SST_SDCARD;
    setup.SdCardPath = dirs.Data();
    std::unique_ptr<CInterface> itf(CInterface::Create(setup));
    ASSERT_TRUE(itf->Open());
    int type = 0;
    ASSERT_TRUE(CLogger::DetectLoggerType(itf.get(), &type));
    EXPECT_FALSE(CLogger::IsLoggerTypeCompatible(type, LOGGER_KWX));
}

TEST(HttpLoggerWaysTest, UnknownKindIsDetectedButFitsNoSetup)
{
    TTempDirs dirs;
    WriteLogger(dirs.Data(), "XYZ");
    TSetupData setup;
    setup.Schnittstelle = SST_SDCARD;
    setup.SdCardPath = dirs.Data();
    std::unique_ptr<CInterface> itf(CInterface::Create(setup));
    ASSERT_TRUE(itf->Open());
    int type = 0;
    EXPECT_TRUE(CLogger::DetectLoggerType(itf.get(), &type));
    EXPECT_EQ(type, -1);
    for (int setupType : {LOGGER_KWX, LOGGER_SDCARD, LOGGER_VKORD, LOGGER_PXHUB})
        EXPECT_FALSE(CLogger::IsLoggerTypeCompatible(type, setupType)) << setupType;
}

} // namespace
