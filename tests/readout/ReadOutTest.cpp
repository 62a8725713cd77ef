// The read-out job's work on the stored data: the newest stored point, leaving out records,
// telling the user about them, and writing the day files.
#include "readout/ReadOut.h"
#include "readout/ReadOutStored.h"

#include "ReadOutTestUtil.h"
#include "app/AtomicFile.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Customer name under which every test stores its day files; GetKundeDir and GetKundeLogXDir
// derive that customer's folders from it and the data folder in use.
const wxString kKunde = "Meier";

// One stored day read back: the time of every frame and the marker value it carries.
std::vector<std::pair<TUhrzeit, int>> ReadDay(const TLogFileName& name)
{
    // Stays empty when OpenRead fails, so a missing day file reads back as no frames at all.
    std::vector<std::pair<TUhrzeit, int>> frames;
    CLogFile file;
    if (file.OpenRead(name) != 0)
        return frames;
    // The loop ends at the first non-zero ReadDataFrame result; the guard caps it at 10000 frames
    // so that a file that never reports its end cannot hang the test.
    for (int guard = 0; guard < 10000; ++guard) {
        TUhrzeit t;
        TZpMessw mw;
        if (file.ReadDataFrame(&t, &mw, CLogFile::rmNext) != 0)
            break;
        // The marker is the first analog value of the first device; at() throws on a frame with no
        // device or value, which fails the test instead of reading past the end.
        frames.emplace_back(t, mw.m_DevMessw.at(0).m_Analog.at(0).m_Wert);
    }
    return frames;
}

// Fixture over CTempDirTest, whose m_Dirs gives each test its own data folder; every test that
// uses the fixture sees the same two-device setup.
class ReadOutTest : public CTempDirTest
{
protected:
    // Devices are added in the order MK110, MK105; the device-type test relies on this order. The
    // customer folder must exist before any job runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK110, 0, 0));
        ASSERT_TRUE(m_Devs.AddDev(DEVTYP_MK105, 0, 0));
        ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), kKunde)));
    }
    // Clears the fault hook even when a test fails between setting and clearing it, so no later
    // test sees injected write failures.
    void TearDown() override { SetAtomicFaultHook(nullptr); }

    wxString LogX() const { return GetKundeLogXDir(m_Dirs.Data(), kKunde); }
    TLogFileName Day(const TDatum& d) const { return TLogFileName(LogX(), d); }

    // Stores points through the job's own writer, silently.
    void Store(const std::vector<TDatumUhrzeit>& stamps, int wert = 0)
    {
        TLoggedData data;
        AddStamped(data, m_Devs, stamps, wert);
        // A silent job with no error list, so storing never shows a message box. An ASSERT here
        // returns only from Store; the calling test goes on, already marked as failed.
        CReadOut job(nullptr, m_Dirs.Data(), true, nullptr);
        ASSERT_TRUE(job.WriteLogFiles(data, kKunde, nullptr));
    }

    // The setup used by the fixture's tests; DeviceTypesOfTheNewestFile builds its own lists
    // instead.
    CDevList m_Devs;
    // Fake busy cursor; tests read m_bBusy to learn whether the job left the cursor running.
    TFakeBusyCursor m_Busy;
    // Collects the error texts of jobs that are given &m_Errors.
    wxArrayString m_Errors;
};

// --- the newest stored point ---

TEST_F(ReadOutTest, NoDayFileStartsAtTheYearZero)
{
    TCursorMsgRecorder msgs(m_Busy);
    CReadOut job(nullptr, m_Dirs.Data(), false, &m_Errors);
    // Preset to a non-zero value so the test shows that the call overwrites it.
    TDatumUhrzeit newest(5, 5, 2020, 1, 2, 3, 4);
    ASSERT_TRUE(job.GetLastLogZeitp(kKunde, m_Devs, &newest, &m_Busy));
    // The year is checked on its own as well, because year 0 is what marks that no point is
    // stored.
    EXPECT_EQ(newest, TDatumUhrzeit(1, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(newest.m_Datum.m_Jahr, 0);
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(ReadOutTest, NewestPointIsTheLastFrameOfTheNewestDay)
{
    // The stamps are out of order and spread over three days. The expected result is the last
    // frame of the newest day (5.3, 08:15:30). It is neither the last stamp given (3.3) nor the
    // latest time of day (4.3 23:00).
    Store({Zp(4, 3, 2024, 23, 0), Zp(5, 3, 2024, 7, 0), Zp(5, 3, 2024, 8, 15, 30), Zp(3, 3, 2024, 9, 0)});
    TCursorMsgRecorder msgs(m_Busy);
    CReadOut job(nullptr, m_Dirs.Data(), false, &m_Errors);
    TDatumUhrzeit newest;
    ASSERT_TRUE(job.GetLastLogZeitp(kKunde, m_Devs, &newest, &m_Busy));
    EXPECT_EQ(newest, Zp(5, 3, 2024, 8, 15, 30));
    // After a successful run the busy cursor is still running.
    EXPECT_TRUE(m_Busy.m_bBusy);
}

// Device types of the newest file against the setup: only as many devices as both have are
// compared; a difference is a question (Yes goes on) or, silently, an error.
TEST_F(ReadOutTest, DeviceTypesOfTheNewestFile)
{
    Store({Zp(5, 3, 2024, 8, 0)}); // MK110, MK105
    const wxString kurz = "Typ der geloggten Geräte stimmt nicht mit vorhandenen Log-Dateien überein.";
    const wxString frage = kurz +
                           "\n\nEs wird empfohlen einen anderen bzw. neuen Kunden auszuwählen.\nMöchten Sie dennoch "
                           "mit dem Einlesen der geloggten Daten fortfahren?";
    // One row per setup. answer is the button the recorder gives; busyAfter is the state the
    // cursor must be left in.
    struct
    {
        const char* name;
        std::vector<int> setup;
        bool bSilent;
        int answer; // 0: no question expected
        bool result;
        wxString error; // empty: none
        bool busyAfter;
    } const cases[] = {
        {"setup with fewer devices than the file", {DEVTYP_MK110}, false, 0, true, "", true},
        {"setup with more devices than the file", {DEVTYP_MK110, DEVTYP_MK105, DEVTYP_MK120}, false, 0, true, "", true},
        {"second type differs, Yes", {DEVTYP_MK110, DEVTYP_MK120}, false, wxYES, true, "", true},
        {"second type differs, No", {DEVTYP_MK110, DEVTYP_MK120}, false, wxNO, false, frage, false},
        {"second type differs, Cancel", {DEVTYP_MK110, DEVTYP_MK120}, false, wxCANCEL, false, frage, false},
        {"first type differs, silent", {DEVTYP_MK120, DEVTYP_MK105}, true, 0, false, kurz, true},
    };
    // Each row gets its own device list, cursor, recorder and job; all rows read the same day file
    // stored above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDevList devs;
        for (int typ : c.setup)
            ASSERT_TRUE(devs.AddDev(typ, 0, 0));
        TFakeBusyCursor busy;
        TCursorMsgRecorder msgs(busy);
        // A button is queued only for rows that expect the question.
        if (c.answer)
            msgs.Answer(c.answer);
        wxArrayString errors;
        CReadOut job(nullptr, m_Dirs.Data(), c.bSilent, &errors);
        TDatumUhrzeit newest;
        EXPECT_EQ(job.GetLastLogZeitp(kKunde, devs, &newest, &busy), c.result);
        // The newest point is filled in even when the call returns false.
        EXPECT_EQ(newest, Zp(5, 3, 2024, 8, 0));
        if (c.answer) {
            // Exactly one box is shown, at site 1.088, with Yes/No/Cancel and No as default.
            ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.088"});
            EXPECT_EQ(msgs.Messages()[0].text, frage);
            EXPECT_EQ(msgs.Messages()[0].style, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_EXCLAMATION);
            // The box is shown with the cursor stopped.
            EXPECT_EQ(msgs.m_BusyAtMsg, std::vector<bool>{false});
        } else {
            EXPECT_TRUE(msgs.Messages().empty());
        }
        // A No or Cancel puts the full question into errors, as does the silent run's short text
        // when the first type differs. Yes, and setups that differ only in length, leave errors
        // empty. In the silent row the cursor is still running afterwards.
        EXPECT_EQ(errors.size(), c.error.empty() ? 0u : 1u);
        if (!c.error.empty() && !errors.empty()) {
            EXPECT_EQ(errors[0], c.error);
        }
        EXPECT_EQ(busy.m_bBusy, c.busyAfter);
    }
}

// The broken 5.3 file is newer than the stored 4.3 day, so it is the one checked.
TEST_F(ReadOutTest, UnreadableNewestFileStopsTheRun)
{
    Store({Zp(4, 3, 2024, 8, 0)});
    // Makes sure the folder exists before raw bytes are written there.
    ASSERT_TRUE(MakeDirs(LogX() + "/2024"));
    const TLogFileName broken = Day(TDatum(5, 3, 2024));
    const wxString openText = "Fehler beim Prüfen der vorhandenen Log-Datei: " + broken.GetFullPath() +
                              "\nUngültiger Dateikopf.";
    const wxString lastText = "Fehler beim Ermitteln des letzten Zeitpunkts der vorhandenen Log-Dateien.";
    struct
    {
        const char* name;
        std::string bytes;
        const char* site;
        wxString text;
    } const cases[] = {
        {"header cut short", "QK_TORVEL", "1.087", openText},
        {"header without any frame", std::string("QK_TORVEL_LOG_FILE\x01\x00", 20), "1.089", lastText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the same broken file.
        ASSERT_TRUE(WriteFileBytes(broken.GetFullPath(), c.bytes));
        // Both modes run per row; only the interactive one needs its OK queued.
        for (bool bSilent : {false, true}) {
            TFakeBusyCursor busy;
            TCursorMsgRecorder msgs(busy);
            if (!bSilent)
                msgs.Answer(wxOK);
            wxArrayString errors;
            CReadOut job(nullptr, m_Dirs.Data(), bSilent, &errors);
            TDatumUhrzeit newest;
            EXPECT_FALSE(job.GetLastLogZeitp(kKunde, m_Devs, &newest, &busy));
            EXPECT_EQ(msgs.Sites(), bSilent ? std::vector<wxString>{} : std::vector<wxString>{c.site});
            if (!bSilent) {
                EXPECT_EQ(msgs.Messages().at(0).text, c.text);
                EXPECT_EQ(msgs.m_BusyAtMsg, std::vector<bool>{false});
            }
            // Both modes put the same text into errors and stop the cursor.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.text);
            EXPECT_FALSE(busy.m_bBusy);
        }
    }
}

// --- leaving records out ---

TEST(ReadOutFilterTest, LeavesOutInvalidAndNotNewerPoints)
{
    // One device is enough here, since only time stamps decide.
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK110, 0, 0));
    const TDatumUhrzeit stored = Zp(5, 3, 2024, 8, 0);
    // The 31st of February is an invalid date.
    const TDatumUhrzeit invalid(31, 2, 2024, 12, 0, 0, 0);
    const TDatumUhrzeit none(0, 0, 0, 0, 0, 0, 0);
    struct
    {
        const char* name;
        std::vector<TDatumUhrzeit> stamps;
        std::vector<bool> skipped;
        // Expected counts per row: invalid stamps, points not newer than the newest kept, and the
        // part of those that fall before a point already kept in this run.
        int invalid, old, backwards;
        TDatumUhrzeit kept;
    } const cases[] = {
        {"equal to the stored point", {stored, Zp(5, 3, 2024, 8, 0, 1)}, {true, false}, 0, 1, 0, Zp(5, 3, 2024, 8, 0, 1)},
        {"in the stored point's second, which the day files keep",
         {TDatumUhrzeit(5, 3, 2024, 8, 0, 0, 700), TDatumUhrzeit(5, 3, 2024, 8, 0, 1, 300)},
         {true, false},
         0, 1, 0, TDatumUhrzeit(5, 3, 2024, 8, 0, 1, 300)},
        {"10:00, 09:00, 11:00 after 08:00",
         {Zp(5, 3, 2024, 10, 0), Zp(5, 3, 2024, 9, 0), Zp(5, 3, 2024, 11, 0)},
         {false, true, false},
         0, 1, 1, Zp(5, 3, 2024, 11, 0)},
        {"only older points", {Zp(4, 3, 2024, 9, 0), Zp(5, 3, 2024, 7, 59)}, {true, true}, 0, 2, 0, stored},
        {"invalid stamps are not compared",
         {invalid, none, Zp(5, 3, 2024, 9, 0)},
         {true, true, false},
         2, 0, 0, Zp(5, 3, 2024, 9, 0)},
        {"no points", {}, {}, 0, 0, 0, stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoggedData data;
        AddStamped(data, devs, c.stamps);
        // The newest kept point starts at the stored point; this is why the rows with nothing kept
        // expect stored.
        TReadOutFilter filter(stored);
        // Invalid stamps are flagged before any time comparison.
        filter.SkipInvalidZeitp(data);
        filter.SkipOldZeitp(data);
        std::vector<bool> skipped;
        for (const auto& zp : data.m_ZpPtrArr)
            skipped.push_back(zp->m_bSkip);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_EQ(filter.m_AnzInvalid, c.invalid);
        EXPECT_EQ(filter.m_AnzOld, c.old);
        EXPECT_EQ(filter.m_AnzBackwards, c.backwards);
        EXPECT_EQ(filter.m_LastKeptZeitp, c.kept);
        // The stored point itself never changes, whatever was kept.
        EXPECT_EQ(filter.m_LastLogZeitp, stored);
    }
}

// A filter lives across the logged files of one run: newest kept carries over, points already
// skipped (by the time stamps) are not counted again.
TEST(ReadOutFilterTest, CarriesOverFromFileToFileAndSkipsNothingTwice)
{
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK110, 0, 0));
    // One filter for both files, as in one run.
    TReadOutFilter filter(Zp(5, 3, 2024, 8, 0));
    TLoggedData first;
    // The second, all-zero stamp is flagged before filtering. It therefore stays out of the
    // invalid count (0 at the end).
    AddStamped(first, devs, {Zp(5, 3, 2024, 9, 0), TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0)});
    first.m_ZpPtrArr[1]->m_bSkip = true; // dropped while stamping
    filter.SkipInvalidZeitp(first);
    filter.SkipOldZeitp(first);
    TLoggedData second;
    // 08:30 is after the stored 08:00 but before the 09:00 kept from the first file: old 1 and
    // backwards 1. 09:30 is kept.
    AddStamped(second, devs, {Zp(5, 3, 2024, 8, 30), Zp(5, 3, 2024, 9, 30)});
    filter.SkipInvalidZeitp(second);
    filter.SkipOldZeitp(second);
    EXPECT_EQ(filter.m_AnzInvalid, 0);
    EXPECT_EQ(filter.m_AnzOld, 1);
    EXPECT_EQ(filter.m_AnzBackwards, 1);
    EXPECT_TRUE(second.m_ZpPtrArr[0]->m_bSkip);
    EXPECT_FALSE(second.m_ZpPtrArr[1]->m_bSkip);
}

// Records timed by the step counter come again, timed anew, from a logger not cleared: the
// newest stored point is found among them by its values and those of the points before it, near
// its stored time, and the records up to it are left out; the records after it are new.
TEST(ReadOutFilterTest, RecordsStoredBeforeAreFoundAgainWhereverTheirTimeMoved)
{
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK110, 0, 0));
    using TZpWert = std::pair<TDatumUhrzeit, int>; // a value below 0: dropped while stamping
    // The values of a point: the first analog value of the first device carries the number.
    auto messw = [&devs](int wert) {
        TLoggedData data;
        AddStamped(data, devs, {Zp(1, 1, 2024, 0, 0)}, wert);
        return data.m_ZpPtrArr[0]->m_ZpMessw;
    };
    // Times between 11:00 and 12:00 on 5.3.2024, given as minute and second.
    auto t = [](int min, int sek) { return Zp(5, 3, 2024, 11, min, sek); };
    const TDatumUhrzeit ts = Zp(5, 3, 2024, 12, 0); // the newest stored point
    // Four stored points 10 s apart, ending at the newest one, with the values 1 to 4.
    const std::vector<TZpWert> stored = {{t(59, 30), 1}, {t(59, 40), 2}, {t(59, 50), 3}, {ts, 4}};
    const TDatumUhrzeit bald = Zp(5, 3, 2024, 12, 1);      // read soon after: 11 s tolerance
    const TDatumUhrzeit spaeter = Zp(10, 3, 2024, 12, 0); // five days on: 32.6 s
    struct
    {
        const char* name;
        std::vector<TZpWert> stored;
        std::vector<TZpWert> records;
        TDatumUhrzeit rdOut;
        bool found;
        std::vector<TZpWert> kept;
    } const cases[] = {
        {"read again 2 s later, the counter stood still",
         stored, {{t(59, 32), 1}, {t(59, 42), 2}, {t(59, 52), 3}, {Zp(5, 3, 2024, 12, 0, 2), 4}}, bald, true, {}},
        {"the counter went on with the clock, two new records",
         stored,
         {{t(59, 34), 1}, {t(59, 44), 2}, {t(59, 54), 3}, {Zp(5, 3, 2024, 12, 0, 4), 4}, {Zp(5, 3, 2024, 12, 0, 14), 5},
          {Zp(5, 3, 2024, 12, 0, 24), 6}},
         spaeter, true, {{Zp(5, 3, 2024, 12, 0, 14), 5}, {Zp(5, 3, 2024, 12, 0, 24), 6}}},
        {"the logger's clock ran 3 steps ahead: the new records follow the stored one",
         stored,
         {{t(59, 0), 1}, {t(59, 10), 2}, {t(59, 20), 3}, {t(59, 30), 4}, {t(59, 40), 5}, {t(59, 50), 6}},
         spaeter, true, {{Zp(5, 3, 2024, 12, 0, 1), 5}, {Zp(5, 3, 2024, 12, 0, 2), 6}}},
        {"3 steps off soon after the stored point is too far: times alone decide",
         stored, {{t(59, 0), 1}, {t(59, 10), 2}, {t(59, 20), 3}, {t(59, 30), 4}, {t(59, 40), 5}}, bald, false, {}},
        {"other values: times alone decide",
         stored, {{t(59, 42), 7}, {t(59, 52), 8}, {Zp(5, 3, 2024, 12, 0, 2), 9}}, bald, false,
         {{Zp(5, 3, 2024, 12, 0, 2), 9}}},
        {"a record before it differs", stored, {{t(59, 32), 1}, {t(59, 42), 9}, {t(59, 52), 3}, {Zp(5, 3, 2024, 12, 0, 2), 4}},
         bald, false, {{Zp(5, 3, 2024, 12, 0, 2), 4}}},
        {"a first record never is the stored newest of several", stored, {{Zp(5, 3, 2024, 12, 0, 2), 4}}, bald, false,
         {{Zp(5, 3, 2024, 12, 0, 2), 4}}},
        {"one point stored: its values near its time", {{ts, 4}}, {{Zp(5, 3, 2024, 12, 0, 2), 4}}, bald, true, {}},
        {"a record dropped before it ends the comparison",
         stored, {{TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0), -1}, {t(59, 52), 3}, {Zp(5, 3, 2024, 12, 0, 2), 4}}, bald, true, {}},
        {"the same values every time: the record nearest the stored time",
         {{t(59, 30), 5}, {t(59, 40), 5}, {t(59, 50), 5}, {ts, 5}},
         {{t(59, 33), 5}, {t(59, 43), 5}, {t(59, 53), 5}, {Zp(5, 3, 2024, 12, 0, 3), 5}, {Zp(5, 3, 2024, 12, 0, 13), 5}},
         bald, true, {{Zp(5, 3, 2024, 12, 0, 13), 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TStoredZeitp> tail;
        for (const auto& [zeitp, wert] : c.stored)
            tail.push_back(TStoredZeitp{zeitp, messw(wert)});
        TLoggedData data;
        for (const auto& [zeitp, wert] : c.records) {
            // One stamp per call, so each record carries exactly its own number.
            AddStamped(data, devs, {zeitp}, wert);
            // Records with a negative number are flagged as dropped before the rule sees them.
            data.m_ZpPtrArr.back()->m_bSkip = wert < 0;
        }
        // No record of the last read-out: the stored points are looked for by their values.
        TReadOutFilter filter(ts);
        // Built with a default TAuslesestand, the newest stored time, the stored tail and the
        // count 10000.
        TReadOutStored rule(TAuslesestand(), ts, tail, 10000);
        // Vorher and then Nachher are run with the same read-out time. The result is read only
        // from IsGenau and the skip flags.
        rule.Vorher(data, filter, 0, c.rdOut.GetWxDateTime(), true);
        rule.Nachher(data, filter, c.rdOut.GetWxDateTime());
        EXPECT_EQ(rule.IsGenau(), c.found);
        std::vector<TZpWert> kept;
        for (const auto& zp : data.m_ZpPtrArr) {
            if (!zp->m_bSkip)
                kept.emplace_back(zp->m_Zeitstempel, zp->m_ZpMessw.m_DevMessw[0].m_Analog[0].m_Wert);
        }
        EXPECT_EQ(kept, c.kept);
    }
}

// --- telling the user ---

struct TReportCase
{
    const char* name;
    bool bResetNie;
    // Counts copied straight into the filter: invalid stamps, records dropped while stamping, old
    // points and backwards points.
    int invalid, verworfen, old, backwards;
    bool newData; // a record kept, the newest later than stored
    bool result;
    // Expected message sites, in the order shown.
    std::vector<wxString> sites;
    // Expected texts, both in errors and in the boxes, in the same order.
    std::vector<wxString> texts;
    wxString silentFirst{}; // a text only a silent run gives, before the others
    // Records after the dropped ones were placed: no later read-out can store them.
    bool bNichtMehrZuordenbar = false;
    // Known as new, left out all the same: they stay on the logger, and that is a failure.
    int neuOffen = 0;
    // Of old: known as new, their local time stored already (never records read again).
    int neuUeberschneidung = 0;
};

TEST(ReadOutReportTest, SkippedPointsBySiteAndCount)
{
    const wxString keine = "Logger hat keine neuen Daten.";
    // A count of 1 gives the singular text, any other the plural. In reset mode 2 with old records
    // expected, only the backwards points (and new records that overlap) are reported. For
    // example, 8 old, 1 backwards and 2 new overlapping give "3". Every text for 1.091 comes with
    // result true, while 1.121 ("no new data") means false.
    const TReportCase cases[] = {
        {"reset mode 2, only stored records", true, 0, 0, 3, 0, false, false, {"1.121"}, {keine}},
        {"reset mode 0, only stored records",
         false, 0, 0, 3, 0, false, true, {"1.091"},
         {"3 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden."}},
        {"reset mode 0, one overlap",
         false, 0, 0, 1, 0, true, true, {"1.091"},
         {"1 Zeitpunkt konnte wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden."}},
        {"reset mode 2, old records expected, one went back",
         true, 0, 0, 5, 1, true, true, {"1.091"},
         {"1 Zeitpunkt konnte wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden."}},
        {"reset mode 2, old records expected, nothing went back", true, 0, 0, 5, 0, true, true, {}, {}},
        {"one invalid stamp",
         false, 1, 0, 0, 0, true, true, {"1.090"},
         {"1 Zeitpunkt wurde wegen ungültigem Zeitstempel nicht ausgewertet."}},
        // Records that got no time stamp had no invalid one; a silent run that clears tells of
        // them when it does not clear.
        {"dropped while stamping are not invalid stamps",
         false, 1, 4, 2, 0, true, true, {"1.090", "1.091"},
         {"1 Zeitpunkt wurde wegen ungültigem Zeitstempel nicht ausgewertet.",
          "2 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden."}},
        {"reset mode 2, all dropped while stamping", true, 0, 7, 0, 0, false, false, {"1.121"}, {keine},
         wxString::FromUTF8(
             "7 Zeitpunkte können nur beim Auslesen mit Bedienung zeitlich zugeordnet werden und bleiben im Logger.")},
        {"reset mode 2, one dropped while stamping, nothing after it", true, 0, 1, 0, 0, true, true, {}, {},
         wxString::FromUTF8(
             "1 Zeitpunkt kann nur beim Auslesen mit Bedienung zeitlich zugeordnet werden und bleibt im Logger.")},
        // Nothing goes before stored points: records dropped before new ones that are stored now
        // cannot be stored by any later read-out, and the run says so instead of promising it.
        {"reset mode 2, dropped before records stored", true, 0, 1, 0, 0, true, true, {}, {},
         wxString::FromUTF8("1 Zeitpunkt konnte wegen einer Unterbrechung der Aufzeichnung zeitlich nicht zugeordnet "
                            "werden und wurde verworfen."),
         true},
        {"reset mode 0, dropped before records stored", false, 0, 4, 0, 0, true, true, {}, {},
         wxString::FromUTF8("4 Zeitpunkte konnten wegen einer Unterbrechung der Aufzeichnung zeitlich nicht "
                            "zugeordnet werden und wurden verworfen."),
         true},
        {"known as new, left on the logger", false, 0, 0, 0, 0, true, true, {"1.091"},
         {wxString::FromUTF8("2 Zeitpunkte, die der Logger nach den gespeicherten aufgezeichnet hat, konnten nicht "
                             "nach diesen eingeordnet werden und bleiben im Logger.")},
         {}, false, 2},
        {"reset mode 2, known as new, nothing stored", true, 0, 0, 0, 0, false, false, {"1.091", "1.121"},
         {wxString::FromUTF8("1 Zeitpunkt, den der Logger nach den gespeicherten aufgezeichnet hat, konnte nicht "
                             "nach diesen eingeordnet werden und bleibt im Logger."),
          keine},
         {}, false, 1},
        {"nothing left out", false, 0, 0, 0, 0, true, true, {}, {}},
        // New records whose local time is stored already (a PC moved to a zone further west) are
        // new data that overlaps, whatever the reset mode.
        {"reset mode 2, only new records that overlap",
         true, 0, 0, 30, 0, false, true, {"1.091"},
         {"30 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden."},
         {}, false, 0, 30},
        {"reset mode 2, old records expected, one went back, two new overlap",
         true, 0, 0, 8, 1, true, true, {"1.091"},
         {"3 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden."},
         {}, false, 0, 2},
        {"reset mode 0, only new records that overlap",
         false, 0, 0, 30, 0, false, true, {"1.091"},
         {"30 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden."},
         {}, false, 0, 30},
    };
    const TDatumUhrzeit stored = Zp(5, 3, 2024, 8, 0);
    for (const TReportCase& c : cases) {
        for (bool bSilent : {false, true}) {
            SCOPED_TRACE(wxString::Format("%s, %s", c.name, bSilent ? "silent" : "interactive"));
            // No records are involved; the filter is set up by hand with the case's counts.
            TReadOutFilter filter(stored);
            filter.m_AnzInvalid = c.invalid;
            // The second member is the opposite of bNichtMehrZuordenbar.
            filter.m_Verworfen = TVerworfen{c.verworfen, !c.bNichtMehrZuordenbar};
            filter.m_AnzOld = c.old;
            filter.m_AnzBackwards = c.backwards;
            filter.m_AnzNeuOffen = c.neuOffen;
            filter.m_AnzNeuUeberschneidung = c.neuUeberschneidung;
            // New data means a kept point later than the stored 08:00 and one record held.
            if (c.newData) {
                filter.m_LastKeptZeitp = Zp(5, 3, 2024, 9, 0);
                filter.m_AnzGehalten = 1;
            }
            TFakeBusyCursor busy;
            TCursorMsgRecorder msgs(busy);
            if (!bSilent) {
                // One OK is queued for each box expected.
                for (size_t k = 0; k < c.sites.size(); ++k)
                    msgs.Answer(wxOK);
            }
            wxArrayString errors;
            CReadOut job(nullptr, "/nowhere", bSilent, &errors);
            // The same case is run interactive and silent and must give the same result.
            EXPECT_EQ(job.ReportSkippedZeitp(filter, c.bResetNie, &busy), c.result);
            std::vector<wxString> texts = c.texts;
            // The silentFirst text appears only in silent runs, before the other texts;
            // interactive runs neither show it nor record it.
            if (bSilent && !c.silentFirst.empty())
                texts.insert(texts.begin(), c.silentFirst);
            EXPECT_EQ(std::vector<wxString>(errors.begin(), errors.end()), texts);
            // Known-new records left on the logger must mark the job as failed.
            EXPECT_TRUE(c.neuOffen == 0 || job.HasFehler());
            if (bSilent) {
                // A silent run shows no box at all.
                EXPECT_TRUE(msgs.Messages().empty());
                continue;
            }
            EXPECT_EQ(msgs.Sites(), c.sites);
            // Bounded by both sizes, so a count that differs, already reported by the Sites check,
            // cannot index out of range.
            for (size_t k = 0; k < msgs.Messages().size() && k < c.texts.size(); ++k) {
                EXPECT_EQ(msgs.Messages()[k].text, c.texts[k]);
                EXPECT_FALSE(msgs.m_BusyAtMsg[k]) << "busy cursor still running at " << msgs.Messages()[k].site;
            }
            // The cursor runs again after the reports the job goes on from.
            EXPECT_EQ(busy.m_bBusy, c.result);
        }
    }
}

// --- writing the day files ---

TEST_F(ReadOutTest, PointsOfOneDayFromTwoLoggedFilesGoIntoOneDayFile)
{
    // A stored 06:00 point with value 100 on the same day.
    Store({Zp(5, 3, 2024, 6, 0)}, 100);
    TCursorMsgRecorder msgs(m_Busy);
    CReadOut job(nullptr, m_Dirs.Data(), false, &m_Errors);
    // Logged files: the writer trusts the layout of points that share their block.
    TLoggedData first;
    // Layout check off, as for logged files.
    first.m_bLayoutPruefen = false;
    AddStamped(first, m_Devs, {Zp(5, 3, 2024, 7, 0), Zp(5, 3, 2024, 8, 0)}, 1);
    // 07:00 is flagged, so it must not reach the day file. 08:00 keeps its value 2 (counted up
    // from 1).
    first.m_ZpPtrArr[0]->m_bSkip = true;
    ASSERT_TRUE(job.WriteLogFiles(first, kKunde, &m_Busy));
    TLoggedData second;
    second.m_bLayoutPruefen = false;
    AddStamped(second, m_Devs, {Zp(5, 3, 2024, 9, 0), Zp(6, 3, 2024, 0, 0, 1)}, 10);
    ASSERT_TRUE(job.WriteLogFiles(second, kKunde, &m_Busy));

    // Day 5.3 holds the stored 06:00, then 08:00 from the first call and 09:00 from the second, in
    // time order.
    const auto day5 = ReadDay(Day(TDatum(5, 3, 2024)));
    const std::vector<std::pair<TUhrzeit, int>> expect5 = {
        {TUhrzeit(6, 0, 0, 0), 100}, {TUhrzeit(8, 0, 0, 0), 2}, {TUhrzeit(9, 0, 0, 0), 10}};
    EXPECT_EQ(day5, expect5);
    // 00:00:01 on 6.3 goes into the next day's file.
    EXPECT_EQ(ReadDay(Day(TDatum(6, 3, 2024))).size(), 1u);
    const std::vector<TDatum> tage = {TDatum(5, 3, 2024), TDatum(6, 3, 2024)};
    // Each day written is listed once, in order, over both calls of the same job.
    EXPECT_EQ(job.m_ReadOutResult.Tage, tage);
    EXPECT_TRUE(job.m_ReadOutResult.bFirst);
    // The first point this job wrote: not the stored 06:00 and not the flagged 07:00.
    EXPECT_EQ(job.m_ReadOutResult.FirstZeitp, Zp(5, 3, 2024, 8, 0));
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(ReadOutTest, NothingToWriteWritesNothing)
{
    TCursorMsgRecorder msgs(m_Busy);
    CReadOut job(nullptr, m_Dirs.Data(), false, &m_Errors);
    TLoggedData data;
    AddStamped(data, m_Devs, {Zp(5, 3, 2024, 7, 0)});
    data.m_ZpPtrArr[0]->m_bSkip = true;
    // Nothing to write still counts as success.
    EXPECT_TRUE(job.WriteLogFiles(data, kKunde, &m_Busy));
    EXPECT_FALSE(job.m_ReadOutResult.bFirst);
    EXPECT_TRUE(job.m_ReadOutResult.Tage.empty());
    EXPECT_EQ(job.m_ReadOutResult.FirstZeitp, TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0));
    // Not even the log folder gets created.
    EXPECT_FALSE(wxDirExists(LogX()));
}

// Three days, the third fails: the first two are committed with their new points, the third
// keeps its stored bytes, no temporary file is left, and the user hears which file failed.
TEST_F(ReadOutTest, WriteFailureOnTheThirdDayKeepsThatDayWhole)
{
    const TDatum tage[] = {TDatum(4, 3, 2024), TDatum(5, 3, 2024), TDatum(6, 3, 2024)};
    struct
    {
        const char* name;
        EAtomicStep step;
        // Worked count for Write with nth 5: day 1 copies (1) and writes (2), day 2 copies (3) and
        // writes (4), and day 3's copy is use 5. With nth 6 the write of day 3's new points fails
        // instead. A nth of 3 on Create, Sync, Close or Rename hits day 3.
        int nth; // the use of the step that fails: each day makes, copies, writes, syncs, renames
        const char* detail;
    } const cases[] = {
        {"temporary file cannot be made", EAtomicStep::Create, 3, "\nDie Datei konnte nicht geöffnet werden."},
        {"copy of the stored day fails", EAtomicStep::Write, 5, "\nDie Datei konnte nicht geöffnet werden."},
        {"new points cannot be written", EAtomicStep::Write, 6, ""},
        {"sync fails", EAtomicStep::Sync, 3, ""},
        {"close fails", EAtomicStep::Close, 3, ""},
        {"rename fails", EAtomicStep::Rename, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh folders for each row, so one row's failure cannot affect the next.
        TTempDirs dirs;
        ASSERT_TRUE(MakeDirs(GetKundeDir(dirs.Data(), kKunde)));
        const wxString logX = GetKundeLogXDir(dirs.Data(), kKunde);
        {
            TLoggedData old;
            // Each day gets a stored 01:00 point, written silently without injected faults.
            AddStamped(old, m_Devs, {Zp(4, 3, 2024, 1, 0), Zp(5, 3, 2024, 1, 0), Zp(6, 3, 2024, 1, 0)}, 50);
            CReadOut writer(nullptr, dirs.Data(), true, nullptr);
            ASSERT_TRUE(writer.WriteLogFiles(old, kKunde, nullptr));
        }
        // Raw bytes of the stored days, to prove later that the failed day is untouched.
        std::vector<std::string> before;
        for (const TDatum& t : tage)
            before.push_back(ReadFileBytes(TLogFileName(logX, t).GetFullPath()));

        int uses = 0;
        const EAtomicStep failing = c.step;
        const int nth = c.nth;
        // The hook counts only uses of the failing step and reports failure on exactly the nth
        // one. uses starts at 0 for each row.
        SetAtomicFaultHook([&uses, failing, nth](EAtomicStep step) { return step == failing && ++uses == nth; });
        TFakeBusyCursor busy;
        TCursorMsgRecorder msgs(busy);
        msgs.Answer(wxOK);
        wxArrayString errors;
        CReadOut job(nullptr, dirs.Data(), false, &errors);
        TLoggedData data;
        AddStamped(data, m_Devs, {Zp(4, 3, 2024, 2, 0), Zp(5, 3, 2024, 2, 0), Zp(6, 3, 2024, 2, 0)}, 1);
        EXPECT_FALSE(job.WriteLogFiles(data, kKunde, &busy));
        // Cleared before the checks, so reading the files back runs without injected faults.
        SetAtomicFaultHook(nullptr);

        const wxString text =
            "Fehler beim Schreiben der Log-Datei: " + TLogFileName(logX, tage[2]).GetFullPath() + c.detail;
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.096"});
        if (!msgs.Messages().empty()) {
            EXPECT_EQ(msgs.Messages()[0].text, text);
        }
        EXPECT_EQ(std::vector<wxString>(errors.begin(), errors.end()), std::vector<wxString>{text});
        // The box is shown with the cursor stopped.
        EXPECT_EQ(msgs.m_BusyAtMsg, std::vector<bool>{false});

        // Days 1 and 2 hold their stored 01:00 frame plus the new 02:00 frame with value 1+d.
        for (int d = 0; d < 2; ++d) {
            const auto frames = ReadDay(TLogFileName(logX, tage[d]));
            ASSERT_EQ(frames.size(), 2u);
            EXPECT_EQ(frames[1], std::make_pair(TUhrzeit(2, 0, 0, 0), 1 + d));
        }
        // The failed day is byte for byte what was stored before.
        EXPECT_EQ(ReadFileBytes(TLogFileName(logX, tage[2]).GetFullPath()), before[2]);
        wxArrayString left;
        // No temporary file is left in the log folder.
        wxDir::GetAllFiles(logX, &left, "*.tmp");
        EXPECT_TRUE(left.empty());
    }
}

// A record whose second a stored point holds goes to the next free second of its day file, and
// the run keeps it there: its local time and its instant (what the record file is made of) name
// the day file's second, also where that lies across a change of summer time. In the hour that
// comes twice the instant stays after the record's own and after the record before it.
TEST_F(ReadOutTest, MovedRecordKeepsTheDayFilesTimeAcrossSummerTime)
{
    // The expected instants below hold only for this zone.
    ASSERT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    // Local time of day to UTC milliseconds, through LokalZuUtcMs.
    const auto utc = [](int tag, int monat, int jahr, int std, int min, int sek) {
        return LokalZuUtcMs(TDatumUhrzeit(tag, monat, jahr, std, min, sek, 0), 0);
    };
    const struct
    {
        const char* name;
        TDatum tag;
        // Frames already stored on the day, which the records collide with.
        std::vector<TUhrzeit> belegt;   // stored frames besides one at 05:00
        std::vector<int64_t> eigen;     // the records' own instants
        std::vector<TUhrzeit> datei;    // where the day file has them
        // On 25.10.2026, 02:00 to 02:59 local time comes twice: first in summer time (UTC 00:xx),
        // then in winter time (UTC 01:xx). On 28.3.2027 local time jumps from 01:59:59 to
        // 03:00:00, which is UTC 00:59:59 and then 01:00:00.
        std::vector<int64_t> soll;      // their instants after the write
    } cases[] = {
        {"summer time ends: the last second of its first pass taken, back a second", TDatum(25, 10, 2026),
         {TUhrzeit(2, 59, 59, 0)},
         {utc(25, 10, 2026, 0, 59, 59)},
         {TUhrzeit(2, 59, 58, 0)},
         {utc(25, 10, 2026, 0, 59, 58)}},
        {"summer time ends: two records of its first pass go back", TDatum(25, 10, 2026),
         {TUhrzeit(2, 59, 58, 0), TUhrzeit(2, 59, 59, 0)},
         {utc(25, 10, 2026, 0, 59, 58), utc(25, 10, 2026, 0, 59, 59)},
         {TUhrzeit(2, 59, 57, 0), TUhrzeit(2, 59, 56, 0)},
         {utc(25, 10, 2026, 0, 59, 57), utc(25, 10, 2026, 0, 59, 56)}},
        {"summer time ends: its second pass goes on past it", TDatum(25, 10, 2026),
         {TUhrzeit(2, 59, 59, 0)},
         {utc(25, 10, 2026, 1, 59, 59)},
         {TUhrzeit(3, 0, 0, 0)},
         {utc(25, 10, 2026, 2, 0, 0)}},
        {"summer time begins: over the skipped hour", TDatum(28, 3, 2027),
         {TUhrzeit(1, 59, 59, 0)},
         {utc(28, 3, 2027, 0, 59, 59)},
         {TUhrzeit(3, 0, 0, 0)},
         {utc(28, 3, 2027, 1, 0, 0)}},
        {"into the repeated hour: its first pass", TDatum(25, 10, 2026),
         {TUhrzeit(1, 59, 59, 0)},
         {utc(24, 10, 2026, 23, 59, 59)},
         {TUhrzeit(2, 0, 0, 0)},
         {utc(25, 10, 2026, 0, 0, 0)}},
        {"within the repeated hour's second pass", TDatum(25, 10, 2026),
         {TUhrzeit(2, 30, 0, 0)},
         {utc(25, 10, 2026, 1, 30, 0)},
         {TUhrzeit(2, 30, 1, 0)},
         {utc(25, 10, 2026, 1, 30, 1)}},
    };
    // Row 1 traced: the record's instant UTC 00:59:59 is local 02:59:59 in the first pass. That
    // second is taken, so the record goes to 02:59:58, instant UTC 00:59:58. In the second pass,
    // 02:59:59 (UTC 01:59:59) moves on to 03:00:00, UTC 02:00:00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDirs dirs;
        ASSERT_TRUE(MakeDirs(GetKundeDir(dirs.Data(), kKunde)));
        CReadOut job(nullptr, dirs.Data(), true, &m_Errors);
        std::vector<TDatumUhrzeit> stored;
        for (const TUhrzeit& z : c.belegt)
            stored.emplace_back(c.tag, z);
        // Each day also gets a 05:00 frame. stored.back() is therefore 05:00, and every record
        // lies before the day's newest point.
        stored.emplace_back(c.tag, TUhrzeit(5, 0, 0, 0));
        TLoggedData alt;
        AddStamped(alt, m_Devs, stored, 100);
        ASSERT_TRUE(job.WriteLogFiles(alt, kKunde, nullptr));

        // Before the day's newest point: in among the stored ones, as the rule that placed them
        // says.
        TLoggedData data;
        // Records are made on the day with a zero time and then given their own instants.
        AddStamped(data, m_Devs, std::vector<TDatumUhrzeit>(c.eigen.size(), TDatumUhrzeit(c.tag, TUhrzeit())), 1);
        for (size_t i = 0; i < c.eigen.size(); ++i)
            data.m_ZpPtrArr[i]->SetZeitUtc(c.eigen[i]);
        // An empty tail: placement follows only the newest stored point.
        const TReadOutStored rule(TAuslesestand(), stored.back(), {}, 10000);
        ASSERT_TRUE(job.WriteLogFiles(data, kKunde, nullptr, &rule));

        const auto frames = ReadDay(TLogFileName(GetKundeLogXDir(dirs.Data(), kKunde), c.tag));
        for (size_t i = 0; i < c.eigen.size(); ++i) {
            const TLoggedZeitp& zp = *data.m_ZpPtrArr[i];
            const int wert = 1 + static_cast<int>(i);
            // Searched rather than indexed, because stored frames lie among the records in the
            // file.
            const bool bInDatei = std::find(frames.begin(), frames.end(), std::make_pair(c.datei[i], wert)) !=
                                  frames.end();
            EXPECT_TRUE(bInDatei) << "record " << i << " not at " << c.datei[i].Str(2);
            // Local time, instant and the instant converted back to local time must all name the
            // same second of the day file.
            EXPECT_EQ(zp.m_Zeitstempel, TDatumUhrzeit(c.tag, c.datei[i])) << "record " << i;
            EXPECT_EQ(zp.GetZeitUtc(), c.soll[i]) << "record " << i;
            EXPECT_EQ(UtcMsZuLokal(zp.GetZeitUtc()), zp.m_Zeitstempel) << "record " << i;
        }
    }
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(ReadOutTest, DamagedStoredDayIsLeftAsItIs)
{
    // The stored day holds one 01:00 point before bytes are appended.
    Store({Zp(5, 3, 2024, 1, 0)});
    const wxString path = Day(TDatum(5, 3, 2024)).GetFullPath();
    std::string bytes = ReadFileBytes(path);
    bytes.append("D\x01"); // a frame cut short
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    TCursorMsgRecorder msgs(m_Busy);
    // Silent, so the failure shows up in m_Errors only.
    CReadOut job(nullptr, m_Dirs.Data(), true, &m_Errors);
    TLoggedData data;
    AddStamped(data, m_Devs, {Zp(5, 3, 2024, 2, 0)});
    // The write fails instead of repairing or replacing the damaged day.
    EXPECT_FALSE(job.WriteLogFiles(data, kKunde, &m_Busy));
    EXPECT_TRUE(msgs.Messages().empty());
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_EQ(m_Errors[0], "Fehler beim Schreiben der Log-Datei: " + path + "\nFehlerhafte Datei.");
    // The damaged file keeps its bytes, including the appended ones.
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // The cursor is stopped after the failure, as in the interactive failures.
    EXPECT_FALSE(m_Busy.m_bBusy);
}

} // namespace
