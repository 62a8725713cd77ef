// Conversion of old monthly log files into daily files, on synthetic old data.

#include "customer/LogFileOldConvert.h"

#include "HelperProcess.h"
#include "OldDataUtil.h"
#include "customer/LckKunde.h"
#include "device/DevList.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <utility>
#include <vector>

namespace {

using TReports = std::vector<std::pair<int, int>>;

void RecordProgress(void* ctx, int done, int total)
{
    static_cast<TReports*>(ctx)->emplace_back(done, total);
}

class LogFileOldConvertTest : public CTempDirTest
{
protected:
    void SetUp() override { ASSERT_TRUE(MakeDirs(Data())); }
    wxString Data() const { return m_Dirs.Data(); }
    wxString OldDir(const wxString& kunde, int n) const { return GetKundeLogDir(Data(), kunde, n); }

    // Converts the customer as the dialog does for all customers (with its lock).
    wxArrayString Convert(const wxString& kunde, TReports* reports = nullptr)
    {
        wxArrayString errors;
        ConvertOldKunde(Data(), kunde, true, errors, reports, reports ? &RecordProgress : nullptr);
        return errors;
    }

    // Every byte of every daily file of the customer, by date.
    std::vector<std::string> DayBytes(const wxString& kunde) const
    {
        std::vector<std::string> bytes;
        const TLogFileList list(GetKundeLogXDir(Data(), kunde), nullptr, nullptr);
        for (int i = 0; i < list.GetCount(); ++i)
            bytes.push_back(ReadFileBytes(list[i].GetFullPath()));
        return bytes;
    }

    // A customer with one MK210, old files for February, March and April 2010 and daily files
    // that hold data up to 15 March 2010 10:00.
    void MakeMarchAprilExample(const wxString& kunde)
    {
        MakeKunde(Data(), kunde, {DEVTYP_MK210});
        WriteOldMonth(OldDir(kunde, 0), DEVTYP_MK210, 2010, 2, {{27, 12, 0, 0, 1}});
        WriteOldMonth(OldDir(kunde, 0), DEVTYP_MK210, 2010, 3,
                      {{14, 23, 0, 0, 1},
                       {15, 9, 0, 0, 1},
                       {15, 10, 0, 0, 1},
                       {15, 10, 0, 1, 0},
                       {15, 11, 30, 0, 1},
                       {20, 12, 0, 0, 0}});
        WriteOldMonth(OldDir(kunde, 0), DEVTYP_MK210, 2010, 4, {{1, 8, 0, 0, 1}, {2, 8, 0, 0, 1}});
        WriteStoredDay(Data(), kunde, TDatum(1, 3, 2010), DEVTYP_MK210, {TUhrzeit(12, 0, 0, 0)});
        WriteStoredDay(Data(), kunde, TDatum(15, 3, 2010), DEVTYP_MK210,
                       {TUhrzeit(8, 0, 0, 0), TUhrzeit(10, 0, 0, 0)});
    }
};

std::vector<wxString> Days(std::initializer_list<const char*> days)
{
    std::vector<wxString> out;
    for (const char* d : days)
        out.push_back(d);
    return out;
}

std::vector<int> Seconds(const std::vector<TDayPoint>& points)
{
    std::vector<int> out;
    for (const TDayPoint& p : points)
        out.push_back(p.zeit.GetMs() / 1000);
    return out;
}

int Sec(int std, int min, int sek = 0)
{
    return std * 3600 + min * 60 + sek;
}

} // namespace

TEST_F(LogFileOldConvertTest, MarchAndAprilAreAppendedAfterTheNewestStoredPoint)
{
    MakeMarchAprilExample("Maier");
    const std::string storedMarch15 =
        ReadFileBytes(TLogFileName(GetKundeLogXDir(Data(), "Maier"), TDatum(15, 3, 2010)).GetFullPath());
    const std::string storedMarch1 = DayBytes("Maier").at(0);

    TReports reports;
    EXPECT_TRUE(Convert("Maier", &reports).empty());

    // February lies before the month of the newest stored point and is not read; in March
    // everything up to 10:00 on the 15th is skipped.
    EXPECT_EQ(StoredDays(Data(), "Maier"),
              Days({"2010-03-01", "2010-03-15", "2010-03-20", "2010-04-01", "2010-04-02"}));
    const std::vector<TDayPoint> march15 = ReadDay(Data(), "Maier", TDatum(15, 3, 2010));
    EXPECT_EQ(Seconds(march15), (std::vector<int>{Sec(8, 0), Sec(10, 0), Sec(10, 0, 1), Sec(11, 30)}));
    ASSERT_EQ(march15.size(), 4u);
    EXPECT_FALSE(march15[2].dig0);
    EXPECT_TRUE(march15[3].dig0);
    EXPECT_EQ(Seconds(ReadDay(Data(), "Maier", TDatum(20, 3, 2010))), std::vector<int>{Sec(12, 0)});
    EXPECT_EQ(Seconds(ReadDay(Data(), "Maier", TDatum(2, 4, 2010))), std::vector<int>{Sec(8, 0)});

    // The stored days lose nothing: the old bytes stay at the start of the 15th, the 1st is untouched.
    const std::string newMarch15 = DayBytes("Maier").at(1);
    ASSERT_GT(newMarch15.size(), storedMarch15.size());
    EXPECT_EQ(newMarch15.substr(0, storedMarch15.size()), storedMarch15);
    EXPECT_EQ(DayBytes("Maier").at(0), storedMarch1);

    // Two months of 62 units: starts at 0, never runs backwards, ends at 2 von 2.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::make_pair(0, 124));
    EXPECT_EQ(reports.back(), std::make_pair(124, 124));
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_LE(reports[i - 1].first, reports[i].first);
        EXPECT_EQ(reports[i].second, 124);
    }
    // The old files are only read.
    EXPECT_TRUE(wxFileName::FileExists(OldDir("Maier", 0) + "/Y201003.log"));
    EXPECT_TRUE(wxFileName::FileExists(OldDir("Maier", 0) + "/Y201002.log"));
}

TEST_F(LogFileOldConvertTest, SecondRunAddsNothing)
{
    MakeMarchAprilExample("Maier");
    ASSERT_TRUE(Convert("Maier").empty());
    const std::vector<std::string> first = DayBytes("Maier");

    TReports reports;
    EXPECT_TRUE(Convert("Maier", &reports).empty());
    EXPECT_EQ(DayBytes("Maier"), first);
    // Only April, the month of the newest point, is looked at again.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), std::make_pair(62, 62));
}

// The logger's clock was set back on the 20th, the last day converted: the day file's last frame
// (09:00) is not its newest point (12:00). Further runs must not append 10:00 and 12:00 again.
TEST_F(LogFileOldConvertTest, FurtherRunsAddNothingWhenTheLastDayIsOutOfOrder)
{
    MakeKunde(Data(), "Uhr", {DEVTYP_MK210});
    WriteOldMonth(OldDir("Uhr", 0), DEVTYP_MK210, 2010, 3,
                  {{19, 8, 0, 0, 1}, {20, 10, 0, 0, 1}, {20, 12, 0, 0, 1}, {20, 9, 0, 0, 0}});
    ASSERT_TRUE(Convert("Uhr").empty());
    const std::vector<int> day20{Sec(10, 0), Sec(12, 0), Sec(9, 0)};
    ASSERT_EQ(Seconds(ReadDay(Data(), "Uhr", TDatum(20, 3, 2010))), day20);
    const std::vector<std::string> first = DayBytes("Uhr");

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(Convert("Uhr").empty());
        EXPECT_EQ(Seconds(ReadDay(Data(), "Uhr", TDatum(20, 3, 2010))), day20);
        EXPECT_EQ(DayBytes("Uhr"), first);
    }
}

TEST_F(LogFileOldConvertTest, PointsNotNewerThanTheStoredDataAreNeverWritten)
{
    // The logger's clock was set back on the 15th: 09:30 follows 11:00 in the old file. It is
    // not newer than the stored 10:00 and must not be appended behind it.
    MakeKunde(Data(), "Uhr", {DEVTYP_MK210});
    WriteOldMonth(OldDir("Uhr", 0), DEVTYP_MK210, 2010, 3,
                  {{15, 11, 0, 0, 1}, {15, 9, 30, 0, 1}, {16, 8, 0, 0, 1}});
    WriteOldMonth(OldDir("Uhr", 0), DEVTYP_MK210, 2010, 4, {{1, 8, 0, 0, 1}, {15, 9, 0, 0, 1}});
    WriteStoredDay(Data(), "Uhr", TDatum(15, 3, 2010), DEVTYP_MK210, {TUhrzeit(10, 0, 0, 0)});
    ASSERT_TRUE(Convert("Uhr").empty());
    EXPECT_EQ(Seconds(ReadDay(Data(), "Uhr", TDatum(15, 3, 2010))),
              (std::vector<int>{Sec(10, 0), Sec(11, 0)}));
    EXPECT_EQ(StoredDays(Data(), "Uhr"), Days({"2010-03-15", "2010-03-16", "2010-04-01", "2010-04-15"}));
}

TEST_F(LogFileOldConvertTest, WithoutDailyFilesEveryMonthIsConvertedAndNothingLaterReportsZero)
{
    MakeKunde(Data(), "Neu", {DEVTYP_MK210});
    WriteOldMonth(OldDir("Neu", 0), DEVTYP_MK210, 2009, 12, {{31, 23, 59, 59, 1}});
    WriteOldMonth(OldDir("Neu", 0), DEVTYP_MK210, 2010, 1, {{1, 0, 0, 0, 1}});
    ASSERT_TRUE(Convert("Neu").empty());
    EXPECT_EQ(StoredDays(Data(), "Neu"), Days({"2009-12-31", "2010-01-01"}));

    // A customer whose daily files are newer than every old month gets the (0, 0) report.
    MakeKunde(Data(), "Neuer", {DEVTYP_MK210});
    WriteOldMonth(OldDir("Neuer", 0), DEVTYP_MK210, 2009, 12, {{31, 23, 59, 59, 1}});
    WriteStoredDay(Data(), "Neuer", TDatum(3, 2, 2010), DEVTYP_MK210, {TUhrzeit(1, 0, 0, 0)});
    TReports reports;
    EXPECT_TRUE(Convert("Neuer", &reports).empty());
    EXPECT_EQ(reports, (TReports{{0, 0}}));
    EXPECT_EQ(StoredDays(Data(), "Neuer"), Days({"2010-02-03"}));

    // No old files at all: no report, nothing listed.
    MakeKunde(Data(), "Leer", {DEVTYP_MK210});
    reports.clear();
    EXPECT_TRUE(Convert("Leer", &reports).empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(wxFileName::DirExists(GetKundeLogXDir(Data(), "Leer")));
}

TEST_F(LogFileOldConvertTest, SecondDeviceWithoutAFileForAMonthIsLeftOutOfItsLayout)
{
    MakeKunde(Data(), "Zwei", {DEVTYP_MK210, DEVTYP_MK110});
    WriteOldMonth(OldDir("Zwei", 1), DEVTYP_MK210, 2010, 3,
                  {{5, 10, 0, 0, 1}, {5, 11, 0, 0, 1}, {6, 10, 0, 0, 1}});
    // The second device's March file ends early: its values are empty from there on.
    WriteOldMonth(OldDir("Zwei", 2), DEVTYP_MK110, 2010, 3, {{5, 10, 0, 0, 0}, {5, 11, 0, 0, 0}});
    WriteOldMonth(OldDir("Zwei", 1), DEVTYP_MK210, 2010, 4, {{1, 10, 0, 0, 1}});

    EXPECT_TRUE(Convert("Zwei").empty());
    EXPECT_EQ(StoredDays(Data(), "Zwei"), Days({"2010-03-05", "2010-03-06", "2010-04-01"}));
    for (const TDayPoint& p : ReadDay(Data(), "Zwei", TDatum(5, 3, 2010))) {
        EXPECT_EQ(p.anzDev, 2);
        EXPECT_TRUE(p.dig0);
    }
    const std::vector<TDayPoint> april = ReadDay(Data(), "Zwei", TDatum(1, 4, 2010));
    ASSERT_EQ(april.size(), 1u);
    EXPECT_EQ(april[0].anzDev, 1);

    CLogFile file;
    ASSERT_EQ(file.OpenRead(TLogFileName(GetKundeLogXDir(Data(), "Zwei"), TDatum(6, 3, 2010))), 0);
    TZpMessw mw;
    ASSERT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmNext), 0);
    ASSERT_EQ(mw.AnzDev(), 2);
    for (const TMwAnalog& a : mw.m_DevMessw[1].m_Analog)
        EXPECT_EQ(a.m_Einheit, ehKeine);
}

// Another device's file that cannot be opened is listed and leaves that device empty for the
// month; only missing devices at the end of the list drop out of the layout.
TEST_F(LogFileOldConvertTest, UnreadableFileOfAnotherDeviceLeavesItEmpty)
{
    const struct
    {
        const char* kunde;
        int damaged; // device slot whose March file is damaged
        int anzDev;  // devices in the written layout
    } cases[] = {{"Mitte", 1, 3}, {"Ende", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kunde);
        MakeKunde(Data(), c.kunde, {DEVTYP_MK210, DEVTYP_MK110, DEVTYP_MK110});
        WriteOldMonth(OldDir(c.kunde, 1), DEVTYP_MK210, 2010, 3, {{5, 10, 0, 0, 1}, {5, 11, 0, 0, 1}});
        for (int slot = 1; slot < 3; ++slot) {
            if (slot != c.damaged)
                WriteOldMonth(OldDir(c.kunde, slot + 1), DEVTYP_MK110, 2010, 3,
                              {{5, 10, 0, 0, 0}, {5, 11, 0, 0, 0}});
        }
        std::unique_ptr<CDevice> dev(CDevice::Create(DEVTYP_MK110));
        ASSERT_TRUE(dev);
        const wxString bad =
            TLogFileOldName(OldDir(c.kunde, c.damaged + 1), dev->GetLogRecordTyp(), 2010, 3).GetFullPath();
        ASSERT_TRUE(MakeDirs(OldDir(c.kunde, c.damaged + 1)));
        ASSERT_TRUE(WriteFileBytes(bad, "xx"));

        const wxArrayString errors = Convert(c.kunde);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].StartsWith("Fehler beim Laden der Log-Datei: " + bad + "\n")) << errors[0];
        EXPECT_EQ(ReadFileBytes(bad), "xx");

        const std::vector<TDayPoint> points = ReadDay(Data(), c.kunde, TDatum(5, 3, 2010));
        ASSERT_EQ(points.size(), 2u);
        for (const TDayPoint& p : points) {
            EXPECT_EQ(p.anzDev, c.anzDev);
            EXPECT_TRUE(p.dig0);
        }
        CLogFile file;
        ASSERT_EQ(file.OpenRead(TLogFileName(GetKundeLogXDir(Data(), c.kunde), TDatum(5, 3, 2010))), 0);
        TZpMessw mw;
        ASSERT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmNext), 0);
        ASSERT_EQ(mw.AnzDev(), c.anzDev);
        if (c.damaged < c.anzDev) {
            for (const TMwAnalog& a : mw.m_DevMessw[static_cast<size_t>(c.damaged)].m_Analog)
                EXPECT_EQ(a.m_Einheit, ehKeine);
        }
    }
}

TEST_F(LogFileOldConvertTest, DayByteZeroStopsTheCustomerWithTheWriteError)
{
    MakeKunde(Data(), "Null", {DEVTYP_MK210});
    WriteOldMonth(OldDir("Null", 0), DEVTYP_MK210, 2010, 3,
                  {{3, 10, 0, 0, 1}, {4, 10, 0, 0, 1}, {0, 11, 0, 0, 1}, {5, 10, 0, 0, 1}});
    WriteOldMonth(OldDir("Null", 0), DEVTYP_MK210, 2010, 4, {{1, 10, 0, 0, 1}});

    const wxArrayString errors = Convert("Null");
    ASSERT_EQ(errors.size(), 1u);
    const wxString path = TLogFileName(GetKundeLogXDir(Data(), "Null"), TDatum(0, 3, 2010)).GetFullPath();
    EXPECT_EQ(errors[0], "Fehler beim Schreiben der Log-Datei: " + path +
                             "\nUngültiger Dateiname.\n--> Konvertierung abgebrochen.");
    // The days before stay; nothing after the bad frame, and no later month, is written.
    EXPECT_EQ(StoredDays(Data(), "Null"), Days({"2010-03-03", "2010-03-04"}));
    wxArrayString leftovers;
    wxDir::GetAllFiles(GetKundeLogXDir(Data(), "Null"), &leftovers, "*.tmp");
    EXPECT_TRUE(leftovers.empty());
}

TEST_F(LogFileOldConvertTest, ImpossibleTimeOfDayIsDropped)
{
    MakeKunde(Data(), "Uhr", {DEVTYP_MK210});
    WriteOldMonth(OldDir("Uhr", 0), DEVTYP_MK210, 2010, 3,
                  {{3, 10, 0, 0, 1}, {3, 25, 0, 0, 1}, {3, 11, 61, 0, 1}, {3, 12, 0, 0, 1}});
    EXPECT_TRUE(Convert("Uhr").empty());
    EXPECT_EQ(Seconds(ReadDay(Data(), "Uhr", TDatum(3, 3, 2010))),
              (std::vector<int>{Sec(10, 0), Sec(12, 0)}));
}

// Problems of a customer are listed, each with its text; a month that cannot be read is passed over.
TEST_F(LogFileOldConvertTest, ProblemsAreListed)
{
    // No Setup.xml.
    ASSERT_TRUE(MakeDirs(GetKundeDir(Data(), "OhneSetup")));
    EXPECT_EQ(Convert("OhneSetup"), wxArrayString(1, "Fehler beim Laden der Setupdatei."));

    // The newest daily file is damaged: nothing is written.
    MakeKunde(Data(), "Kaputt", {DEVTYP_MK210});
    WriteOldMonth(OldDir("Kaputt", 0), DEVTYP_MK210, 2010, 3, {{3, 10, 0, 0, 1}});
    const wxString bad = TLogFileName(GetKundeLogXDir(Data(), "Kaputt"), TDatum(1, 3, 2010)).GetFullPath();
    ASSERT_TRUE(MakeDirs(wxFileName(bad).GetPath()));
    ASSERT_TRUE(WriteFileBytes(bad, "not a log file"));
    EXPECT_EQ(Convert("Kaputt"), wxArrayString(1, "Fehler beim Prüfen der vorhandenen Log-Datei: " + bad));
    EXPECT_EQ(StoredDays(Data(), "Kaputt"), Days({"2010-03-01"}));
    EXPECT_EQ(ReadFileBytes(bad), "not a log file");

    // A newest daily file with a header but no frame.
    MakeKunde(Data(), "OhneFrame", {DEVTYP_MK210});
    const wxString empty =
        TLogFileName(GetKundeLogXDir(Data(), "OhneFrame"), TDatum(1, 3, 2010)).GetFullPath();
    ASSERT_TRUE(MakeDirs(wxFileName(empty).GetPath()));
    ASSERT_TRUE(WriteFileBytes(empty, std::string("QK_TORVEL_LOG_FILE\x01\x00", 20)));
    EXPECT_EQ(Convert("OhneFrame"),
              wxArrayString(1, "Fehler beim Ermitteln des letzten Zeitpunkts der vorhandenen Log-Dateien."));

    // March's old file has a damaged header: listed, April is converted all the same.
    MakeKunde(Data(), "Monat", {DEVTYP_MK210});
    ASSERT_TRUE(MakeDirs(OldDir("Monat", 0)));
    const wxString march = OldDir("Monat", 0) + "/Y201003.log";
    ASSERT_TRUE(WriteFileBytes(march, "xx"));
    WriteOldMonth(OldDir("Monat", 0), DEVTYP_MK210, 2010, 4, {{1, 10, 0, 0, 1}});
    const wxArrayString errors = Convert("Monat");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].StartsWith("Fehler beim Laden der Log-Datei: " + march + "\n")) << errors[0];
    EXPECT_EQ(StoredDays(Data(), "Monat"), Days({"2010-04-01"}));

    // A name that is no single folder never reaches a path (".." would lead to the own data's
    // Setup.xml): the lock refuses it, and so does the converter itself.
    ASSERT_TRUE(
        WriteFileBytes(Data() + "/Setup.xml", ReadFileBytes(GetKundeDir(Data(), "Monat") + "/Setup.xml")));
    const wxArrayString lockErrors = Convert("..");
    ASSERT_EQ(lockErrors.size(), 1u);
    EXPECT_TRUE(lockErrors[0].StartsWith("Fehler beim Zugriff auf das Verzeichnis")) << lockErrors[0];
    wxArrayString unsafe;
    TLogFileOldKundeConvert(Data(), "..", &unsafe).Convert(nullptr, nullptr);
    EXPECT_EQ(unsafe, wxArrayString(1, "Fehler beim Laden der Setupdatei."));
}

TEST_F(LogFileOldConvertTest, CustomerHeldByAnotherProgramIsNotConverted)
{
    MakeMarchAprilExample("Maier");
    const std::vector<std::string> before = DayBytes("Maier");

    THelperProcess other;
    ASSERT_TRUE(other.IsRunning());
    const wxString setup = wxFileName(GetKundeDir(Data(), "Maier"), "Setup.xml").GetFullPath();
    ASSERT_TRUE(other.Lock(setup, "Hans").StartsWith("0\t"));

    EXPECT_EQ(Convert("Maier"), wxArrayString(1, "Kunde 'Maier' ist zum Bearbeiten durch 'Hans' gesperrt."));
    EXPECT_EQ(DayBytes("Maier"), before);

    // Once the other program lets go, the conversion goes through and releases its own lock.
    ASSERT_EQ(other.Send("unlock"), "ok");
    EXPECT_TRUE(Convert("Maier").empty());
    EXPECT_EQ(StoredDays(Data(), "Maier").size(), 5u);
    CLckKunde lock;
    EXPECT_TRUE(lock.Lock(Data(), "Maier", false));
}

TEST_F(LogFileOldConvertTest, CustomersAndReport)
{
    ASSERT_TRUE(MakeDirs(GetKundeDir(Data(), "b")));
    ASSERT_TRUE(MakeDirs(GetKundeDir(Data(), "A")));
    const wxArrayString all = GetConvertKunden(Data(), nullptr);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], "");
    EXPECT_EQ(all[1], "A");
    EXPECT_EQ(all[2], "b");
    const wxString one = "b";
    EXPECT_EQ(GetConvertKunden(Data(), &one), wxArrayString(1, "b"));

    EXPECT_EQ(GetConvertKundeDisplayName(""), " eigene Daten");
    EXPECT_EQ(GetConvertKundeDisplayName("A"), "A");

    wxString report;
    AddConvertReport(report, "A", wxArrayString());
    EXPECT_EQ(report, "");
    wxArrayString errors;
    errors.Add("eins");
    errors.Add("zwei");
    AddConvertReport(report, " eigene Daten", errors);
    AddConvertReport(report, "b", wxArrayString(1, "drei"));
    EXPECT_EQ(
        report,
        "Es konnten nicht alle Daten konvertiert werden.\n\n eigene Daten:\n- eins\n- zwei\n\nb:\n- drei");
}

TEST_F(LogFileOldConvertTest, DataFolderStates)
{
    struct TCase
    {
        const char* folder; // created below the data folder; empty for none
        bool converted;
        bool oldData;
    };
    const TCase cases[] = {
        {"", false, false},    {"LogX", true, false},    {"Log", false, true},
        {"Log1", false, true}, {"Quorvan", false, true}, {"Log2", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.folder);
        TTempDirs dirs;
        ASSERT_TRUE(MakeDirs(dirs.Data() + "/" + c.folder));
        EXPECT_EQ(IsDataFolderConverted(dirs.Data()), c.converted);
        EXPECT_EQ(HasOldFormatData(dirs.Data()), c.oldData);
        EXPECT_TRUE(MarkDataFolderConverted(dirs.Data()));
        EXPECT_TRUE(IsDataFolderConverted(dirs.Data()));
    }
}
