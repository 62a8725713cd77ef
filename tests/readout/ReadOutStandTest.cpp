// What a read-out keeps of the logger for the next one, in the file beside the day files.
#include "readout/ReadOutStand.h"

#include "ReadOutTestUtil.h"
#include "device/LoggerData.h"
#include "logfile/LogFileList.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <utility>

namespace {

// The text with its first `from` replaced by `to`.
std::string Ersetzt(std::string text, const std::string& from, const std::string& to)
{
    const size_t pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    return pos == std::string::npos ? text : text.replace(pos, from.size(), to);
}

class AuslesestandTest : public CTempDirTest
{
};

// The record survives a store and load with milliseconds and marks; anything else in its place
// is no record, and the next read-out decides by the times.
TEST_F(AuslesestandTest, StoredAndLoadedOrInvalid)
{
    TAuslesestand s = Stand(0xFFFFFE, 0x7FFF0, TDatumUhrzeit(5, 3, 2024, 23, 59, 59, 987), true);
    s.SetZeitUtc(s.GetZeitUtc());
    ASSERT_TRUE(s.Store(m_Dirs.Data() + "/LogX"));
    TAuslesestand back;
    back.Load(m_Dirs.Data() + "/LogX");
    ASSERT_TRUE(back.m_bValid);
    EXPECT_EQ(back.m_Zaehler, 0xFFFFFE);
    EXPECT_EQ(back.m_Adresse, 0x7FFF0);
    EXPECT_EQ(back.m_Zeitp, s.m_Zeitp);
    EXPECT_EQ(back.m_UtcOffsetMin, 60);
    EXPECT_TRUE(back.m_bGeloescht);
    // The day files keep whole seconds.
    EXPECT_TRUE(back.Describes(TDatumUhrzeit(5, 3, 2024, 23, 59, 59, 0)));
    EXPECT_FALSE(back.Describes(TDatumUhrzeit(5, 3, 2024, 23, 59, 58, 0)));
    EXPECT_FALSE(back.Describes(TDatumUhrzeit(6, 3, 2024, 23, 59, 59, 0)));

    const std::string good = ReadFileBytes(TAuslesestand::GetPath(m_Dirs.Data() + "/LogX"));
    auto replace = [&good](const std::string& from, const std::string& to) { return Ersetzt(good, from, to); };
    const struct
    {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"cut", good.substr(0, good.size() / 2)},
        {"newer format", replace("format=\"1\"", "format=\"2\"")},
        {"counter beyond 24 bits", replace("Zaehler=\"16777214\"", "Zaehler=\"16777216\"")},
        {"no such time", replace("23:59:59.987", "24:00:00.000")},
        {"date with more", replace("2024-03-05", "2024-03-05x")},
        {"no address", replace("Adresse=\"524272\"", "Adr=\"524272\"")},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(WriteFileBytes(TAuslesestand::GetPath(m_Dirs.Data() + "/LogX"), d.bytes));
        back.m_bValid = true;
        back.Load(m_Dirs.Data() + "/LogX");
        EXPECT_FALSE(back.m_bValid);
    }
    back.Load(m_Dirs.Data() + "/missing");
    EXPECT_FALSE(back.m_bValid);

    // An offset that cannot be read is as none: the marks and the cleared flag still hold.
    for (const char* offset : {"", "60min", "1h", "1500", "-1441"}) {
        SCOPED_TRACE(testing::Message() << "UtcOffset \"" << offset << "\"");
        ASSERT_TRUE(WriteFileBytes(TAuslesestand::GetPath(m_Dirs.Data() + "/LogX"),
                                   replace("UtcOffset=\"60\"", std::string("UtcOffset=\"") + offset + "\"")));
        back.Load(m_Dirs.Data() + "/LogX");
        ASSERT_TRUE(back.m_bValid);
        EXPECT_FALSE(back.m_UtcOffsetMin.has_value());
        EXPECT_EQ(back.m_Zaehler, 0xFFFFFE);
        EXPECT_EQ(back.m_Adresse, 0x7FFF0);
        EXPECT_EQ(back.m_Zeitp, s.m_Zeitp);
        EXPECT_TRUE(back.m_bGeloescht);
    }
}

// What the record knows of the PC clock and of a newest point later than its own: stored and
// loaded; a file without it (the last version's) knows nothing off; a clock finding that cannot
// be read is as none, a newest point that cannot be read makes the record tell nothing.
TEST_F(AuslesestandTest, ClockFindingsAndNewestPoint)
{
    const wxString logX = m_Dirs.Data() + "/LogX";
    TAuslesestand s = Stand(51, 48, TDatumUhrzeit(5, 3, 2024, 12, 0, 0, 400));
    s.m_VersatzS = 3582;
    s.m_VorlaufS = -3600;
    s.m_Neuester = Zp(6, 3, 2024, 13, 0);
    ASSERT_TRUE(s.Store(logX));
    TAuslesestand back;
    back.Load(logX);
    ASSERT_TRUE(back.m_bValid);
    EXPECT_EQ(back.m_VersatzS, 3582);
    EXPECT_EQ(back.m_VorlaufS, -3600);
    EXPECT_EQ(back.m_Neuester, std::optional<TDatumUhrzeit>(Zp(6, 3, 2024, 13, 0)));
    // The day files end with the newest point, not with the record.
    EXPECT_TRUE(back.Describes(Zp(6, 3, 2024, 13, 0)));
    EXPECT_FALSE(back.Describes(Zp(5, 3, 2024, 12, 0)));

    const std::string good = ReadFileBytes(TAuslesestand::GetPath(logX));
    auto replace = [&good](const std::string& from, const std::string& to) { return Ersetzt(good, from, to); };
    const struct
    {
        const char* name;
        std::string bytes;
        bool bValid;
        int versatzS, vorlaufS;
    } cases[] = {
        {"without the findings", replace("Versatz=\"3582\" Vorlauf=\"-3600\"", ""), true, 0, 0},
        {"offset moved unreadable", replace("Versatz=\"3582\"", "Versatz=\"1h\""), true, 0, -3600},
        {"a negative offset moved", replace("Versatz=\"3582\"", "Versatz=\"-5\""), true, 0, -3600},
        {"clock finding unreadable", replace("Vorlauf=\"-3600\"", "Vorlauf=\"\""), true, 3582, 0},
        {"newest point unreadable", replace("13:00:00.000", "25:00:00.000"), false, 0, 0},
        {"newest point without its time", replace("NeuesterZeit", "Neuest"), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(TAuslesestand::GetPath(logX), c.bytes));
        back.Load(logX);
        EXPECT_EQ(back.m_bValid, c.bValid);
        if (c.bValid) {
            EXPECT_EQ(back.m_Zaehler, 51);
            EXPECT_EQ(back.m_VersatzS, c.versatzS);
            EXPECT_EQ(back.m_VorlaufS, c.vorlaufS);
        }
    }
}

// A record of the last version, which also named where an unbroken run of stored records
// began, still tells.
TEST_F(AuslesestandTest, RecordOfTheLastVersionLoads)
{
    const wxString logX = m_Dirs.Data() + "/LogX";
    ASSERT_TRUE(Stand(51, 48, TDatumUhrzeit(5, 3, 2024, 12, 0, 0, 400)).Store(logX));
    std::string text = ReadFileBytes(TAuslesestand::GetPath(logX));
    const size_t pos = text.find("Adresse=\"48\"");
    ASSERT_NE(pos, std::string::npos);
    text.insert(pos, "ZaehlerAb=\"50\" AdresseAb=\"32\" ");
    ASSERT_TRUE(WriteFileBytes(TAuslesestand::GetPath(logX), text));
    TAuslesestand back;
    back.Load(logX);
    ASSERT_TRUE(back.m_bValid);
    EXPECT_EQ(back.m_Zaehler, 51);
    EXPECT_EQ(back.m_Adresse, 48);
    EXPECT_TRUE(back.Describes(Zp(5, 3, 2024, 12, 0)));
}

// The stored time names one instant also in the hour that comes twice when summer time ends:
// with its offset, which records of the last version lack; they take the earlier pass.
TEST_F(AuslesestandTest, TimeInTheRepeatedHourKeepsItsInstant)
{
    const wxString logX = m_Dirs.Data() + "/LogX";
    const int64_t ersterDurchgang = LokalZuUtcMs(TDatumUhrzeit(25, 10, 2026, 2, 30, 0, 250), 120);
    for (const int64_t instant : {ersterDurchgang, ersterDurchgang + 3600000}) {
        TAuslesestand s = Stand(7, 16, TDatumUhrzeit());
        s.SetZeitUtc(instant);
        EXPECT_EQ(s.m_Zeitp, TDatumUhrzeit(25, 10, 2026, 2, 30, 0, 250));
        ASSERT_TRUE(s.Store(logX));
        TAuslesestand back;
        back.Load(logX);
        ASSERT_TRUE(back.m_bValid);
        EXPECT_EQ(back.GetZeitUtc(), instant);

        std::string text = ReadFileBytes(TAuslesestand::GetPath(logX));
        const size_t pos = text.find(" UtcOffset=");
        ASSERT_NE(pos, std::string::npos);
        text.erase(pos, text.find('"', text.find('"', pos) + 1) + 1 - pos);
        ASSERT_TRUE(WriteFileBytes(TAuslesestand::GetPath(logX), text));
        back.Load(logX);
        ASSERT_TRUE(back.m_bValid);
        EXPECT_FALSE(back.m_UtcOffsetMin.has_value());
        EXPECT_EQ(back.GetZeitUtc(), ersterDurchgang);
    }
}

// A record stored before a day file is put in place names the one that holds once that day's
// file is the new one: the load takes it exactly when the file has the size named with it, and
// the record before it otherwise (not written, failed, or a damaged note of it), or none where
// there was none.
TEST_F(AuslesestandTest, RecordOfADayAboutToBeWritten)
{
    const wxString logX = m_Dirs.Data() + "/LogX";
    const TDatum tag(5, 3, 2024);
    TLogFileName name;
    name.Set(logX, tag);
    ASSERT_TRUE(MakeDirs(wxFileName(name.GetFullPath()).GetPath()));
    TAuslesestand vorher = Stand(100, 0x100, TDatumUhrzeit(5, 3, 2024, 13, 20, 0, 0), false);
    vorher.m_VorlaufS = 3600;
    TAuslesestand kommend = Stand(130, 0x130, TDatumUhrzeit(5, 3, 2024, 12, 25, 0, 0), false);
    kommend.m_Neuester = TDatumUhrzeit(5, 3, 2024, 13, 20, 0, 0);
    const std::string neu(300, 'n');
    const struct
    {
        const char* name;
        const char* tagInhalt; // the day file's bytes (null: none)
        bool bKommend;
    } cases[] = {
        {"the new file is in place", "", true},
        {"the old file is still there", "old", false},
        {"no day file", nullptr, false},
    };
    // A run that had no record before it (the first read-out, or the file lost) names only
    // the coming one.
    for (const bool bVorher : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (bVorher ? "" : ", no record before"));
            if (wxFileExists(name.GetFullPath())) {
                ASSERT_TRUE(wxRemoveFile(name.GetFullPath()));
            }
            if (c.tagInhalt) {
                ASSERT_TRUE(WriteFileBytes(name.GetFullPath(), *c.tagInhalt ? std::string(c.tagInhalt) : neu));
            }
            const TAuslesestand davor = bVorher ? vorher : TAuslesestand();
            ASSERT_TRUE(davor.StoreVorTag(logX, kommend, tag, static_cast<int64_t>(neu.size())));
            TAuslesestand back;
            back.Load(logX);
            EXPECT_TRUE(back.m_bEntschieden);
            ASSERT_EQ(back.m_bValid, c.bKommend || bVorher);
            if (!back.m_bValid)
                continue;
            EXPECT_EQ(back.m_Zaehler, c.bKommend ? 130 : 100);
            EXPECT_EQ(back.m_VorlaufS, c.bKommend ? 0 : 3600);
            EXPECT_EQ(back.m_Neuester.has_value(), c.bKommend);
        }
    }
    // Neither record: nothing to write.
    EXPECT_FALSE(TAuslesestand().StoreVorTag(logX, TAuslesestand(), tag, 300));

    // A damaged note of the coming record leaves the one before it.
    ASSERT_TRUE(WriteFileBytes(name.GetFullPath(), neu));
    ASSERT_TRUE(vorher.StoreVorTag(logX, kommend, tag, static_cast<int64_t>(neu.size())));
    const std::string good = ReadFileBytes(TAuslesestand::GetPath(logX));
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Groesse=\"300\"", "Groesse=\"-1\""},
                                   {"Groesse=\"300\"", "Groesse=\"3x\""},
                                   {"Tag=\"2024-03-05\"", "Tag=\"2024-02-30\""},
                                   {"Zaehler=\"130\"", "Zaehler=\"abc\""}}) {
        SCOPED_TRACE(to);
        ASSERT_TRUE(WriteFileBytes(TAuslesestand::GetPath(logX), Ersetzt(good, from, to)));
        TAuslesestand back;
        back.Load(logX);
        ASSERT_TRUE(back.m_bValid);
        EXPECT_EQ(back.m_Zaehler, 100);
    }
    // A plain store leaves no note behind.
    ASSERT_TRUE(kommend.Store(logX));
    EXPECT_EQ(ReadFileBytes(TAuslesestand::GetPath(logX)).find("Kommend"), std::string::npos);
    TAuslesestand back;
    back.Load(logX);
    EXPECT_FALSE(back.m_bEntschieden);
}

} // namespace
