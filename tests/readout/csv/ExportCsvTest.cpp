// The CSV export job: the bytes of both file types in a UTF-8 and a single-byte locale, the
// days and points chosen by a start point, the notes, progress, and every failure.
#include "readout/csv/ExportCsv.h"

#include "readout/SystemLocale.h"
#include "app/ByteArray.h"
#include "app/CsvType.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"
#include "logfile/Notizen.h"
#include "readout/ReadOutUi.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Customer name from which the customer, log and csv folders below the data folder are derived.
const wxString kKunde = "Meier";

// Expected file bytes, written as UTF-8 text here and encoded independently of the job.
std::string Utf32Le(const std::string& utf8)
{
    std::string out;
    for (const wxUniChar c : wxString::FromUTF8(utf8)) {
        const uint32_t v = c.GetValue();
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}
// Characters above U+00FF have no byte in ISO-8859-1 and are left out.
std::string Latin1(const std::string& utf8)
{
    std::string out;
    for (const wxUniChar c : wxString::FromUTF8(utf8)) {
        if (c.GetValue() <= 0xFF)
            out += static_cast<char>(c.GetValue());
    }
    return out;
}
const std::string kBomUtf8 = "\xEF\xBB\xBF";
const std::string kBomUtf32 = std::string("\xFF\xFE\x00\x00", 4);

// A 14-byte record of the first-generation devices: digital bits in byte 0, 16-bit words from
// byte 2, a 32-bit word at byte 10 where the device has one.
TByteArray Record(int bits, std::initializer_list<int> words, int dword10 = 0)
{
    TByteArray r(14);
    // Every byte starts at zero, so unused channels decode from zeros.
    for (int i = 0; i < 14; ++i)
        r[static_cast<unsigned>(i)] = 0;
    r[0] = static_cast<unsigned char>(bits);
    int pos = 2;
    for (int w : words) {
        r[static_cast<unsigned>(pos)] = static_cast<unsigned char>(w & 0xFF);
        r[static_cast<unsigned>(pos + 1)] = static_cast<unsigned char>((w >> 8) & 0xFF);
        pos += 2;
    }
    if (dword10 != 0) {
        for (int i = 0; i < 4; ++i)
            r[static_cast<unsigned>(10 + i)] = static_cast<unsigned char>((dword10 >> (8 * i)) & 0xFF);
    }
    return r;
}

// Progress reports of one export.
struct TProgress
{
    std::vector<std::pair<int, int>> calls;
    // Has the shape of the job's progress callback: p is the TProgress that was handed to the job
    // next to this function.
    static void Cb(void* p, int done, int total)
    {
        static_cast<TProgress*>(p)->calls.emplace_back(done, total);
    }
};

// Whether a busy cursor runs, and how many the job made.
struct TCursorState
{
    bool busy = false;
    int created = 0;
};
// Mirrors the cursor's lifetime and its Start/Stop calls into the shared busy flag. Construction
// marks busy and destruction clears it.
class TStateCursor : public IBusyCursor
{
public:
    explicit TStateCursor(TCursorState& s) : m_S(s) { m_S.busy = true; }
    ~TStateCursor() override { m_S.busy = false; }
    void Start() override { m_S.busy = true; }
    void Stop() override { m_S.busy = false; }

private:
    TCursorState& m_S;
};
// Counts the busy cursors the job creates and answers every question with false.
class TCursorUi : public IReadOutUi
{
public:
    std::unique_ptr<IBusyCursor> CreateBusyCursor(wxWindow*) override
    {
        ++m_State.created;
        return std::make_unique<TStateCursor>(m_State);
    }
    bool AskZeitbasis(wxWindow*, TZeitbasisAntwort&) override { return false; }
    bool AskUnterbrechung(wxWindow*, const TDatumUhrzeit&, int, TUnterbrechungAntwort&) override { return false; }
    bool AskZeitraum(wxWindow*, wxArrayString*, wxArrayInt*) override { return false; }
    TCursorState m_State;

private:
    TReadOutUiScope m_Scope{this};
};

// Records, for each message, whether a busy cursor was running at that moment. The failure cases
// expect false, so the cursor must be stopped before the job shows a message.
class TBusyMsgRecorder : public TMsgRecorder
{
public:
    explicit TBusyMsgRecorder(const TCursorState& s) : m_S(s) {}
    int ShowMessage(const TMsgRequest& request) override
    {
        m_BusyAtMsg.push_back(m_S.busy);
        return TMsgRecorder::ShowMessage(request);
    }
    std::vector<bool> m_BusyAtMsg;

private:
    const TCursorState& m_S;
};

// A customer with a solar controller (MK105: three temperatures, one output) and a heat meter
// (MK140: two temperatures, flow, power, energy), and its stored days 5, 6 and 7 March 2024.
class ExportCsvTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        // Logger 168 with two devices, a solar controller and a heat meter, in the slots the
        // expected files number 1 and 2.
        m_Setup.SetLogger(168);
        m_Setup.SetLogMode(0);
        m_Setup.SetAnzDev(2);
        m_Setup.SetDevID(0, DEVTYP_MK105);
        m_Setup.SetDevID(1, DEVTYP_MK140);
        m_Bez.Dev(0).SetBezAnalog(0, "Kollektor");
        // A label containing quotes: both file types quote it and double the inner quotes.
        m_Bez.Dev(0).SetBezAnalog(1, "Speicher \"oben\"");
        m_Bez.Dev(0).SetBezDigital(0, "Pumpe");
        // A label with ";" is quoted in the semicolon file but not in the tab file.
        m_Bez.Dev(1).SetBezAnalog(2, wxString::FromUTF8("Zähler; Keller"));
        // The euro sign has no ISO-8859-1 byte, so the single-byte locale drops it.
        m_Bez.Dev(1).SetBezAnalog(4, wxString::FromUTF8("Wärme €"));
        ASSERT_TRUE(m_Devs.CreateFromSetup(m_Setup));
        ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), kKunde)));
        ASSERT_TRUE(MakeDirs(CsvDir()));
    }
    // Clears any write-fault hook so it cannot carry over into the next case.
    void TearDown() override { SetAtomicFaultHook(nullptr); }

    wxString CsvDir() const { return GetKundeCsvDir(m_Dirs.Data(), kKunde); }
    wxString CsvFile() const { return CsvDir() + "/export.csv"; }
    TLogFileName Day(const TDatum& d) const { return TLogFileName(GetKundeLogXDir(m_Dirs.Data(), kKunde), d); }

    // Both devices decoded from their records; the output on or off, the collector at t.
    TZpMessw Both(int kollektor, bool pumpe) const
    {
        TZpMessw zp;
        zp.m_DevMessw.push_back(Decode(0, Record(pumpe ? 1 : 0, {kollektor, -55, 600})));
        zp.m_DevMessw.push_back(Decode(1, Record(0, {4500, 26000, 480, -150}, 123456)));
        return zp;
    }
    TDevMessw Decode(unsigned iDev, const TByteArray& record) const
    {
        const CDevice& dev = m_Devs[iDev];
        TDevMessw mw(dev.GetAnzAnalog(), dev.GetAnzDigital());
        // Fails the case, without stopping it, if the device cannot decode the record.
        EXPECT_TRUE(dev.GetLogMessw(mw, record));
        return mw;
    }
    static TLoggedInfo Info(const CDevList& devs, int anz)
    {
        TLoggedInfo info;
        for (int i = 0; i < anz; ++i) {
            TLoggedDevInfo d;
            d.m_DevTyp = devs[static_cast<unsigned>(i)].GetDevTyp();
            info.push_back(d);
        }
        return info;
    }

    // Creates a new day file, writes one frame per point and commits. An ASSERT here leaves only
    // this helper, so the calling case goes on.
    void WriteDay(const TDatum& d, const std::vector<std::pair<TUhrzeit, TZpMessw>>& points)
    {
        CLogFileWriter w;
        ASSERT_EQ(w.OpenNew(Day(d)), 0);
        for (const auto& p : points) {
            const TLoggedInfo info = Info(m_Devs, p.second.AnzDev());
            ASSERT_TRUE(w.GetLogFile().WriteDataFrame(p.first, p.second, &info, false));
        }
        ASSERT_TRUE(w.Commit());
    }

    // 5 March: three points of both devices. 6 March: one point of the first device alone,
    // whose second value has no unit. 7 March: one point at 11:00.
    void WriteDays()
    {
        WriteDay(kTag5, {{TUhrzeit(10, 0, 0, 0), Both(2155, true)},
                         {TUhrzeit(10, 1, 0, 0), Both(2165, false)},
                         {TUhrzeit(10, 2, 30, 0), Both(2175, true)}});
        TZpMessw allein;
        allein.m_DevMessw.push_back(Decode(0, Record(1, {2155, -55, 600})));
        // A value with no unit is written as an empty field; on 6 March, "21,5;;6,0".
        allein.m_DevMessw[0].m_Analog[1].m_Einheit = ehKeine;
        WriteDay(kTag6, {{TUhrzeit(0, 0, 0, 0), allein}});
        WriteDay(kTag7, {{TUhrzeit(11, 0, 0, 0), Both(2155, false)}});
    }

    // With no days given it exports all three. It runs silent by default and reports progress into
    // m_Progress.
    bool Export(int type, const TDatumUhrzeit* pStart = nullptr, std::vector<TDatum> tage = {},
                bool bSilent = true, wxArrayString* pErr = nullptr)
    {
        if (tage.empty())
            tage = {kTag5, kTag6, kTag7};
        ExportCsv job(nullptr, m_Dirs.Data(), bSilent, pErr);
        return job.ExportDaten(tage, pStart, kKunde, m_Setup, m_Bez, CsvFile(), type, &m_Progress, TProgress::Cb);
    }

    // The "date;time" beginnings of the data lines of a type 0 UTF-8 file.
    std::vector<std::string> Stamps() const
    {
        std::vector<std::string> stamps;
        const std::string bytes = ReadFileBytes(CsvFile());
        size_t pos = bytes.find('\n');
        while (pos != std::string::npos) {
            stamps.push_back(bytes.substr(pos + 1, 19));
            pos = bytes.find('\n', pos + 1);
        }
        return stamps;
    }

    const TDatum kTag5{5, 3, 2024};
    const TDatum kTag6{6, 3, 2024};
    const TDatum kTag7{7, 3, 2024};
    TSetupData m_Setup;
    TBezeichnungen m_Bez{TAnzMwMax, TAnzMwMax, 2};
    CDevList m_Devs;
    TProgress m_Progress;
    // A strict recorder: a message that no case expects fails the test.
    TMsgRecorder m_Msgs; // strict: any message not expected fails the test
};

// The file of the three days, German forms, with ";" or tab as `sep`.
std::string ExpectedDaten(const std::string& sep, bool bType1)
{
    const std::string s = sep;
    const std::string volumenstrom =
        bType1 ? "2/Volumenstrom - Zähler; Keller" : "\"2/Volumenstrom - Zähler; Keller\"";
    // The heat meter's return temperature lies above its range: the device's marker as the
    // day file holds it.
    const std::string waerme = s + "45,0" + s + "3276,7" + s + "480" + s + "-1,50" + s + "1234,56";
    return "Datum" + s + "Uhrzeit" + s + "1/Sensor 1 - Kollektor" + s + "\"1/Sensor 2 - Speicher \"\"oben\"\"\"" + s +
           "1/Sensor 3" + s + "1/Ausgang 1 - Pumpe" + s + "2/Vorlauftemperatur" + s + "2/Rücklauftemperatur" + s +
           volumenstrom + s + "2/Leistung" + s + "2/Energie - Wärme €" +
           "\n2024-03-05" + s + "10:00:00" + s + "21,5" + s + "-0,5" + s + "6,0" + s + "1" + waerme +
           "\n2024-03-05" + s + "10:01:00" + s + "21,6" + s + "-0,5" + s + "6,0" + s + "0" + waerme +
           "\n2024-03-05" + s + "10:02:30" + s + "21,7" + s + "-0,5" + s + "6,0" + s + "1" + waerme +
           "\n2024-03-06" + s + "00:00:00" + s + "21,5" + s + s + "6,0" + s + "1" + s + s + s + s + s +
           "\n2024-03-07" + s + "11:00:00" + s + "21,5" + s + "-0,5" + s + "6,0" + s + "0" + waerme;
}

TEST_F(ExportCsvTest, BothTypesByteForByteInGerman)
{
    WriteDays();
    TSystemLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.IsOk()) << "the German locale de_DE.UTF-8 is not generated";

    ASSERT_TRUE(Export(CSV_SEMIKOLON));
    EXPECT_EQ(ReadFileBytes(CsvFile()), kBomUtf8 + ExpectedDaten(";", false));

    ASSERT_TRUE(Export(CSV_UNICODE_TAB));
    const std::string bytes = ReadFileBytes(CsvFile());
    EXPECT_EQ(bytes, kBomUtf32 + Utf32Le(ExpectedDaten("\t", true)));
    // The offset skips the 4-byte mark and "Datum" (5 code points × 4 bytes) and lands on the
    // first separator.
    EXPECT_EQ(bytes.substr(4 + 4 * 5, 4), std::string("\x09\x00\x00\x00", 4)) << "the separator after Datum";
}

TEST_F(ExportCsvTest, SingleByteLocaleHasNoMarkAndDropsWhatItCannotEncode)
{
    const TLatin1Locale& latin1 = GetLatin1Locale();
    if (!latin1.error.empty())
        GTEST_SKIP() << latin1.error;
    WriteDays();
    TSystemLocale de(TLatin1Locale::Name(), latin1.locPath);
    ASSERT_TRUE(de.IsOk()) << "the locale " << TLatin1Locale::Name() << " cannot be set";
    // The semicolon type follows the locale's single-byte encoding, so its file has no byte-order
    // mark.
    ASSERT_EQ(GetFontEncoding(CSV_SEMIKOLON), wxFONTENCODING_ISO8859_1);

    ASSERT_TRUE(Export(CSV_SEMIKOLON));
    // "Wärme €": the umlaut is one byte, the euro sign is gone, the rest of the line is there.
    EXPECT_EQ(ReadFileBytes(CsvFile()), Latin1(ExpectedDaten(";", false)));
    EXPECT_NE(ReadFileBytes(CsvFile()).find("2/Energie - W\xE4rme \n"), std::string::npos);

    ASSERT_TRUE(Export(CSV_UNICODE_TAB));
    // The tab type stays UTF-32LE with its mark, whatever the locale.
    EXPECT_EQ(ReadFileBytes(CsvFile()), kBomUtf32 + Utf32Le(ExpectedDaten("\t", true)));
}

TEST_F(ExportCsvTest, OneDeviceHasNoNumberPrefix)
{
    // With a single device, the column names carry no "1/" prefix. The C locale writes a decimal
    // point, so a raw 100 becomes "1.0".
    m_Setup.SetAnzDev(1);
    ASSERT_TRUE(m_Devs.CreateFromSetup(m_Setup));
    TZpMessw zp;
    zp.m_DevMessw.push_back(Decode(0, Record(0, {100, 200, 300})));
    WriteDay(kTag5, {{TUhrzeit(8, 0, 0, 0), zp}});
    TSystemLocale c("C.UTF-8");

    ASSERT_TRUE(Export(CSV_SEMIKOLON, nullptr, {kTag5}));
    EXPECT_EQ(ReadFileBytes(CsvFile()), kBomUtf8 +
                                            "Datum;Uhrzeit;Sensor 1 - Kollektor;\"Sensor 2 - Speicher \"\"oben\"\"\";"
                                            "Sensor 3;Ausgang 1 - Pumpe\n2024-03-05;08:00:00;1.0;2.0;3.0;0");
}

// Points at or after the start are written. A start before 10:00:00.001 excludes the 10:00:00
// point, so milliseconds count.
TEST_F(ExportCsvTest, StartPointChoosesDaysAndPoints)
{
    WriteDays();
    TSystemLocale de("de_DE.UTF-8");
    const std::vector<std::string> alle = {"2024-03-05;10:00:00", "2024-03-05;10:01:00", "2024-03-05;10:02:30",
                                           "2024-03-06;00:00:00", "2024-03-07;11:00:00"};
    struct
    {
        const char* what;
        TDatumUhrzeit start;
        std::vector<std::string> expected;
    } const cases[] = {
        {"at a point of the first day", {5, 3, 2024, 10, 1, 0, 0}, {alle.begin() + 1, alle.end()}},
        {"between two points", {5, 3, 2024, 10, 1, 30, 0}, {alle.begin() + 2, alle.end()}},
        {"a millisecond after a point", {5, 3, 2024, 10, 0, 0, 1}, {alle.begin() + 1, alle.end()}},
        {"a date before the days", {4, 3, 2024, 23, 0, 0, 0}, alle},
        {"a date between the days", {5, 3, 2024, 23, 0, 0, 0}, {alle.begin() + 3, alle.end()}},
        // The start day has nothing late enough; the next day is written whole, also its points
        // earlier in the day than the start time.
        {"after the last point of its day", {6, 3, 2024, 12, 0, 0, 0}, {alle.begin() + 4, alle.end()}},
        {"after every day", {8, 3, 2024, 0, 0, 0, 0}, {}},
    };
    // Every export ends with a report whose done equals its total.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Progress.calls.clear();
        ASSERT_TRUE(Export(CSV_SEMIKOLON, &c.start));
        EXPECT_EQ(Stamps(), c.expected);
        ASSERT_FALSE(m_Progress.calls.empty());
        EXPECT_EQ(m_Progress.calls.back().first, m_Progress.calls.back().second);
    }
    // Nothing to export: the mark and the header, no line feed, one report (0, 0).
    for (const std::vector<TDatum>& tage : {std::vector<TDatum>{kTag5}, std::vector<TDatum>{}}) {
        m_Progress.calls.clear();
        ExportCsv job(nullptr, m_Dirs.Data(), true, nullptr);
        const TDatumUhrzeit spaet(8, 3, 2024, 0, 0, 0, 0);
        ASSERT_TRUE(job.ExportDaten(tage, tage.empty() ? nullptr : &spaet, kKunde, m_Setup, m_Bez, CsvFile(),
                                    CSV_SEMIKOLON, &m_Progress, TProgress::Cb));
        const std::string bytes = ReadFileBytes(CsvFile());
        EXPECT_EQ(bytes.find('\n'), std::string::npos);
        EXPECT_EQ(bytes.rfind("2/Energie - Wärme €"), bytes.size() - std::string("2/Energie - Wärme €").size());
        EXPECT_EQ(m_Progress.calls, (std::vector<std::pair<int, int>>{{0, 0}}));
    }
}

// The total is one unit per started kilobyte of each day file, file size / 1000 + 1, so two small
// files give a total of 2.
TEST_F(ExportCsvTest, ProgressCountsKilobytesOfTheDayFiles)
{
    WriteDays();
    TSystemLocale c("C.UTF-8");
    ASSERT_TRUE(Export(CSV_SEMIKOLON, nullptr, {kTag5, kTag6}));
    // Two small files: one kilobyte each in the total; the first line is always reported.
    EXPECT_EQ(m_Progress.calls, (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}}));

    // A day of a point every 10 s: about 20 steps and the end.
    std::vector<std::pair<TUhrzeit, TZpMessw>> points;
    // 8640 points, one every 10 s, with the output on at every other point.
    for (int s = 0; s < 86400; s += 10)
        points.emplace_back(TUhrzeit(s * 1000), Both(2000 + s % 500, s % 20 == 0));
    WriteDay(kTag5, points);
    m_Progress.calls.clear();
    ASSERT_TRUE(Export(CSV_SEMIKOLON, nullptr, {kTag5}));
    const int total = static_cast<int>(Day(kTag5).GetFileSize() / 1000 + 1);
    // Reports come every step units plus the first and the last. For example, total 401 gives step
    // 20 and 400 / 20 + 2 = 22 reports.
    const int step = total / 20;
    ASSERT_GE(m_Progress.calls.size(), 20u);
    EXPECT_EQ(m_Progress.calls.size(), static_cast<size_t>((total - 1) / step + 2));
    EXPECT_EQ(m_Progress.calls.front(), std::make_pair(0, total));
    EXPECT_EQ(m_Progress.calls.back(), std::make_pair(total, total));
    // done never goes backwards.
    for (size_t i = 1; i < m_Progress.calls.size(); ++i)
        EXPECT_LE(m_Progress.calls[i - 1].first, m_Progress.calls[i].first);
}

// --- failures ---

TEST_F(ExportCsvTest, MissingDayFileStopsAndKeepsTheEarlierDays)
{
    WriteDays();
    ASSERT_TRUE(wxRemoveFile(Day(kTag6).GetFullPath()));
    TCursorUi ui;
    TBusyMsgRecorder msgs(ui.m_State);
    msgs.Answer(wxOK);
    wxArrayString errors;
    TSystemLocale c("C.UTF-8");

    EXPECT_FALSE(Export(CSV_SEMIKOLON, nullptr, {}, false, &errors));
    const wxString text = "Fehler beim Laden der Log-Datei: " + Day(kTag6).GetFullPath() +
                          "\nDie Datei konnte nicht geöffnet werden.";
    // Not silent, so the message is shown at site 1.041 with the cursor stopped. The same text
    // goes into the error list.
    ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.041"});
    EXPECT_EQ(msgs.Messages()[0].text, text);
    EXPECT_EQ(msgs.m_BusyAtMsg, std::vector<bool>{false});
    EXPECT_EQ(ui.m_State.created, 1);
    ASSERT_EQ(errors.GetCount(), 1u);
    EXPECT_EQ(errors[0], text);
    EXPECT_EQ(Stamps(), (std::vector<std::string>{"2024-03-05;10:00:00", "2024-03-05;10:01:00",
                                                  "2024-03-05;10:02:30"}));
}

// The file is cut 3 bytes short, inside its second frame. The whole first point of 6 March and all
// of 7 March are still written. The job returns false, and the single error names the damaged
// file.
TEST_F(ExportCsvTest, DamagedDayIsReportedAndTheLaterDaysFollow)
{
    WriteDays();
    // A second point on 6 March, then the file cut inside that point's frame.
    TZpMessw allein;
    allein.m_DevMessw.push_back(Decode(0, Record(1, {2155, -55, 600})));
    WriteDay(kTag6, {{TUhrzeit(0, 0, 0, 0), allein}, {TUhrzeit(0, 1, 0, 0), allein}});
    const std::string day6 = ReadFileBytes(Day(kTag6).GetFullPath());
    ASSERT_TRUE(WriteFileBytes(Day(kTag6).GetFullPath(), day6.substr(0, day6.size() - 3)));
    wxArrayString errors;
    TCursorUi ui;
    TSystemLocale c("C.UTF-8");

    EXPECT_FALSE(Export(CSV_SEMIKOLON, nullptr, {}, true, &errors));
    ASSERT_EQ(errors.GetCount(), 1u);
    EXPECT_EQ(errors[0], "Fehler beim Laden der Log-Datei: " + Day(kTag6).GetFullPath() + "\nFehlerhafte Datei.");
    EXPECT_EQ(Stamps(), (std::vector<std::string>{"2024-03-05;10:00:00", "2024-03-05;10:01:00",
                                                  "2024-03-05;10:02:30", "2024-03-06;00:00:00",
                                                  "2024-03-07;11:00:00"}));
    // Silent, so no message is shown either; the strict recorder would fail on any.
    EXPECT_EQ(ui.m_State.created, 0) << "a silent job without a parent shows no busy cursor";
    EXPECT_EQ(m_Progress.calls.back().first, m_Progress.calls.back().second);
}

TEST_F(ExportCsvTest, FileThatCannotBeCreated)
{
    WriteDays();
    // The folder "gone" does not exist, so the file cannot be created.
    const wxString file = m_Dirs.Path("gone/export.csv");
    wxArrayString errors;
    TCursorUi ui;
    TBusyMsgRecorder msgs(ui.m_State);
    msgs.Answer(wxOK);
    ExportCsv job(nullptr, m_Dirs.Data(), false, &errors);
    EXPECT_FALSE(job.ExportDaten({kTag5}, nullptr, kKunde, m_Setup, m_Bez, file, CSV_SEMIKOLON, &m_Progress,
                                 TProgress::Cb));
    const wxString text = "Die Datei " + file + " konnte nicht erzeugt werden.";
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.040"});
    EXPECT_EQ(msgs.m_BusyAtMsg, std::vector<bool>{false});
    EXPECT_EQ(errors, wxArrayString(1, &text));
    // No progress is reported and no file is left when creating the file fails.
    EXPECT_TRUE(m_Progress.calls.empty());
    EXPECT_FALSE(wxFileExists(file));

    // The notes export reports at its own site.
    msgs.Answer(wxOK);
    TNotizen notizen;
    EXPECT_FALSE(job.ExportNotizen(wxArrayInt(), notizen, file, CSV_UNICODE_TAB, nullptr, nullptr));
    EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.040", "1.159"}));
}

TEST_F(ExportCsvTest, FailedWriteKeepsTheOldFileAndSaysSo)
{
    WriteDays();
    ASSERT_TRUE(WriteFileBytes(CsvFile(), "the export of yesterday"));
    TSystemLocale c("C.UTF-8");
    wxArrayString errors;
    // One failed run per atomic write step, each expected to leave the old file untouched. A
    // failure at the first step reads "konnte nicht erzeugt werden"; at any later step it reads
    // "nicht vollständig geschrieben".
    ExpectFailedWritesKeepTheFile(CsvFile(), [&] { return Export(CSV_SEMIKOLON, nullptr, {}, true, &errors); });
    ASSERT_EQ(errors.GetCount(), AllAtomicSteps().size());
    EXPECT_EQ(errors[0], "Die Datei " + CsvFile() + " konnte nicht erzeugt werden.");
    for (size_t i = 1; i < errors.GetCount(); ++i)
        EXPECT_EQ(errors[i], "Die Datei " + CsvFile() + " konnte nicht vollständig geschrieben werden.") << i;

    // A disk that fills up in the middle of a long export: the gathered bytes of the first
    // piece reached the file, the second piece did not.
    std::vector<std::pair<TUhrzeit, TZpMessw>> points;
    for (int s = 0; s < 86400; s += 20)
        points.emplace_back(TUhrzeit(s * 1000), Both(2000, true));
    WriteDay(kTag5, points);
    int writes = 0;
    // Fails only the second write, so the first piece of the long export has already been written
    // before the failure.
    TAtomicFaultGuard fault([&](EAtomicStep step) { return step == EAtomicStep::Write && ++writes == 2; });
    errors.Clear();
    EXPECT_FALSE(Export(CSV_UNICODE_TAB, nullptr, {kTag5}, true, &errors));
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ReadFileBytes(CsvFile()), "the export of yesterday");
    EXPECT_EQ(errors.GetCount(), 1u);
    wxArrayString names;
    wxDir::GetAllFiles(CsvDir(), &names);
    // Only the old export.csv is in the csv folder, so the interrupted write was cleaned up.
    EXPECT_EQ(names.GetCount(), 1u) << "no temporary file is left";
}

// --- notes ---

TEST_F(ExportCsvTest, NotesInBothTypes)
{
    TSystemLocale de("de_DE.UTF-8");
    InitNotizKategorieTxt();
    TNotizen notizen;
    TNotiz a(TDatumUhrzeit(1, 2, 2024, 8, 5, 9, 250));
    a.m_Autor = "Max";
    a.m_Text = "Pumpe getauscht";
    notizen.AddNotiz(a);
    TNotiz b(TDatumUhrzeit(2, 2, 2024, 9, 0, 0, 0));
    b.SetKategorie(2);
    b.m_CanKnoten = 5;
    b.m_Autor = wxString::FromUTF8("Jörg; \"JK\"");
    b.m_Text = "Zeile 1\nZeile 2";
    notizen.AddNotiz(b);
    TNotiz c(TDatumUhrzeit(3, 2, 2024, 10, 0, 0, 0));
    c.SetKategorie(4);
    c.m_Text = "nur\rWagenruecklauf\tmit Tab";
    notizen.AddNotiz(c);
    wxArrayInt indices;
    // Notes are written in the order of the indices (2, 0, 1), not by date. The 250 ms of note a
    // do not appear in its time.
    for (int i : {2, 0, 1})
        indices.Add(i);

    ExportCsv job(nullptr, m_Dirs.Data(), true, nullptr);
    ASSERT_TRUE(job.ExportNotizen(indices, notizen, CsvFile(), CSV_SEMIKOLON, &m_Progress, TProgress::Cb));
    // In the semicolon file, "\r" and the tab stay unquoted, while the author with ";" and quotes
    // and the text with "\n" are quoted.
    EXPECT_EQ(ReadFileBytes(CsvFile()), kBomUtf8 + "Datum;Uhrzeit;Kategorie;CAN-Knoten;Autor;Notiz"
                                                   "\n2024-02-03;10:00:00;Parameter;;;nur\rWagenruecklauf\tmit Tab"
                                                   "\n2024-02-01;08:05:09;Kommentar;;Max;Pumpe getauscht"
                                                   "\n2024-02-02;09:00:00;Wartung;5;\"Jörg; \"\"JK\"\"\";\"Zeile 1\nZeile 2\"");
    // One report per note, each with the note count as total, then a final report.
    EXPECT_EQ(m_Progress.calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}, {3, 3}}));

    ASSERT_TRUE(job.ExportNotizen(indices, notizen, CsvFile(), CSV_UNICODE_TAB, nullptr, nullptr));
    // In the tab file, the text with a tab is quoted, and the author is still quoted because of
    // its quotes.
    EXPECT_EQ(ReadFileBytes(CsvFile()),
              kBomUtf32 + Utf32Le("Datum\tUhrzeit\tKategorie\tCAN-Knoten\tAutor\tNotiz"
                                  "\n2024-02-03\t10:00:00\tParameter\t\t\t\"nur\rWagenruecklauf\tmit Tab\""
                                  "\n2024-02-01\t08:05:09\tKommentar\t\tMax\tPumpe getauscht"
                                  "\n2024-02-02\t09:00:00\tWartung\t5\t\"Jörg; \"\"JK\"\"\"\t\"Zeile 1\nZeile 2\""));

    // No notes: the header and one report (0, 0).
    m_Progress.calls.clear();
    ASSERT_TRUE(job.ExportNotizen(wxArrayInt(), notizen, CsvFile(), CSV_SEMIKOLON, &m_Progress, TProgress::Cb));
    EXPECT_EQ(ReadFileBytes(CsvFile()), kBomUtf8 + "Datum;Uhrzeit;Kategorie;CAN-Knoten;Autor;Notiz");
    EXPECT_EQ(m_Progress.calls, (std::vector<std::pair<int, int>>{{0, 0}}));
}

// A field is quoted when it holds the line's separator, a quote or "\n". "\r" alone never causes
// quoting. A line built without the third argument starts with a line feed; built with true, it
// does not.
TEST(CsvLineTest, QuotingBySeparator)
{
    struct
    {
        const char* field;
        const char* semikolon;
        const char* tab;
    } const cases[] = {
        {"plain", "plain", "plain"},
        {"a;b", "\"a;b\"", "a;b"},
        {"a\tb", "a\tb", "\"a\tb\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\"", "\"two\nlines\""},
        {"cr\ronly", "cr\ronly", "cr\ronly"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        TCsvLine semi(GetSeparator(CSV_SEMIKOLON), wxFONTENCODING_UTF8);
        semi.Add("x");
        semi.AddQuoted(c.field);
        EXPECT_EQ(semi.Bytes(), std::string("\nx;") + c.semikolon) << c.field;
        TCsvLine tab(GetSeparator(CSV_UNICODE_TAB), wxFONTENCODING_UTF32LE, true);
        tab.Add("x");
        tab.AddQuoted(c.field);
        EXPECT_EQ(tab.Bytes(), Utf32Le(std::string("x\t") + c.tab)) << c.field;
    }
}

} // namespace

namespace {

// The export formats values itself; its texts must be those of the value display.
TEST(CsvWertFormatTest, SameTextsAsTheValueDisplay)
{
    // Values at both ends of int, around 0, and around 2999/3000, 4000 and -2732/-2733.
    const int werte[] = {0, 1, -1, 5, -5, 9, 10, -10, 99, 100, 12345, -12345, 2999, 30000, 30001, -2732, -2733,
                         4000, 4001, -9999, 99999, 2147483647, -2147483647 - 1};
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) {
        TSystemLocale sys(locale);
        ASSERT_TRUE(sys.IsOk()) << locale;
        // The bytes of a UTF-8 and of a UTF-32 line.
        TCsvLine utf8(';', wxFONTENCODING_UTF8, true);
        TCsvLine utf32(';', wxFONTENCODING_UTF32LE, true);
        const TCsvWertFormat fmt8(utf8);
        const TCsvWertFormat fmt32(utf32);
        // Each unit from 3 to 70 except 66, both with and without its range.
        for (int unit = 3; unit <= 70; ++unit) {
            if (unit == 66)
                continue; // a digital unit
            for (const bool bBereich : {false, true}) {
                for (const int wert : werte) {
                    TMwAnalog a;
                    a.m_Einheit = static_cast<TEinheit>(unit);
                    a.m_pBereich = bBereich ? GetEhBereich(unit) : nullptr;
                    a.m_Wert = wert;
                    // The first field of a line and one after it are written in different ways.
                    const std::string expected = a.GetTxt(0, false).utf8_string() + ";";
                    utf8.Clear();
                    fmt8.AddField(utf8, a);
                    fmt8.AddField(utf8, a);
                    EXPECT_EQ(std::string(utf8.Bytes()) + ";", expected + expected)
                        << locale << " unit " << unit << " value " << wert;
                    utf32.Clear();
                    fmt32.AddField(utf32, a);
                    fmt32.AddField(utf32, a);
                    EXPECT_EQ(std::string(utf32.Bytes()) + Utf32Le(";"), Utf32Le(expected + expected))
                        << locale << " unit " << unit;
                }
            }
        }
    }
}

} // namespace

namespace {

// A UTF-32 line copies a text's code points as they are only when each is a Unicode scalar;
// a surrogate or a code point above U+10FFFF has no UTF-32 form and is left out.
TEST(CsvLineTest, Utf32KeepsOnlyUnicodeScalars)
{
    const struct
    {
        wxUint32 c;
        bool bKept;
    } cases[] = {
        {0xE4, true},    {0xD7FF, true},   {0xD800, false},   {0xDBFF, false},
        {0xDC00, false}, {0xDFFF, false},  {0xE000, true},    {0xFFFF, true},
        {0x10000, true}, {0x10FFFF, true}, {0x110000, false}, {0x7FFFFFFF, false},
    };
    for (const auto& c : cases) {
        // The character under test sits between "ä" and "b". When it is dropped, the two
        // neighbours' bytes meet directly.
        wxString text = wxString::FromUTF8("ä");
        text += wxUniChar(c.c);
        text += "b";
        std::string expected = Utf32Le("ä");
        if (c.bKept) {
            for (int i = 0; i < 4; ++i)
                expected += static_cast<char>((c.c >> (8 * i)) & 0xFF);
        }
        expected += Utf32Le("b");
        TCsvLine line(GetSeparator(CSV_UNICODE_TAB), wxFONTENCODING_UTF32LE, true);
        line.Add(text);
        EXPECT_EQ(std::string(line.Bytes()), expected) << std::hex << c.c;
        // Encode on its own gives the same bytes as adding the text to the line.
        EXPECT_EQ(line.Encode(text).m_Bytes, expected) << std::hex << c.c;
    }
}

} // namespace
