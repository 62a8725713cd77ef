// The period of an HTTP logger's logged files without a window: times in file names, when the
// period question is needed, the size texts, and which files a period keeps.
#include "readout/ReadOutZeitraum.h"

#include "ReadOutTestUtil.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

wxString Name(int y, int mo, int d, int h, int mi, int s)
{
    return GetLoggedFileName(TDatumUhrzeit(d, mo, y, h, mi, s, 0));
}

TEST(ReadOutZeitraumTest, FileNamesAndTheirStartTimes)
{
    EXPECT_EQ(Name(2024, 3, 5, 7, 8, 9), "/LOG/2024/data_2024_03_05_07_08_09.log");
    EXPECT_EQ(GetLoggedFileZeitp("/LOG/2024/data_2024_03_05_07_08_09.log"), TDatumUhrzeit(5, 3, 2024, 7, 8, 9, 0));
    // Only the name part counts; the SD card's folder form gives the same time.
    EXPECT_EQ(GetLoggedFileZeitp("/mnt/sd/LOG/2023/data_2023_12_31_23_59_59.log"),
              TDatumUhrzeit(31, 12, 2023, 23, 59, 59, 0));
    for (const char* bad : {"", "/LOG/2024/data_2024_3_05_07_08_09.log", "/LOG/infoh.log", "data_2024_03_05.log"}) {
        const TDatumUhrzeit t = GetLoggedFileZeitp(bad);
        EXPECT_EQ(t, TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0)) << bad;
        EXPECT_FALSE(t.IsValid()) << bad;
    }
}

TEST(ReadOutZeitraumTest, QuestionOnlyForMoreThanEightDays)
{
    wxArrayString names(true);
    EXPECT_FALSE(IsZeitraumDlgNeeded(8, names));
    names.Add(Name(2024, 3, 1, 10, 0, 0));
    EXPECT_FALSE(IsZeitraumDlgNeeded(8, names));
    names.Add(Name(2024, 3, 9, 9, 59, 0)); // 7 days 23:59: 7 whole days + 1
    EXPECT_FALSE(IsZeitraumDlgNeeded(8, names));
    names.Add(Name(2024, 3, 9, 10, 0, 0)); // 8 whole days + 1
    EXPECT_TRUE(IsZeitraumDlgNeeded(8, names));
    // Across the change to summer time (31 March) the span is counted in real hours.
    wxArrayString dst(true);
    dst.Add(Name(2024, 3, 25, 10, 0, 0));
    dst.Add(Name(2024, 4, 2, 10, 0, 0)); // 8 calendar days, one hour short of 8 x 24 h
    EXPECT_FALSE(IsZeitraumDlgNeeded(8, dst));
}

TEST(ReadOutZeitraumTest, SizeTexts)
{
    const struct
    {
        int64_t bytes;
        const char* text; // '.' stands for the locale's decimal separator
    } cases[] = {
        {0, "(0 kB)"},
        {1, "(1 kB)"},
        {999000, "(999 kB)"},
        {999001, "(1.0 MB)"},
        {999900000, "(999.9 MB)"},
        {999900001, "(1.00 GB)"},
        {1500000000, "(1.50 GB)"},
        {INT64_C(12345678901), "(12.35 GB)"},
    };
    for (const char* loc : {"C", "de_DE.UTF-8"}) {
        TScopedLocale scope(loc);
        if (!scope.IsOk())
            continue; // the German locale is generated on machines that run the German checks
        const wxString sep = loc[0] == 'C' ? "." : ",";
        for (const auto& c : cases) {
            wxString expected = c.text;
            expected.Replace(".", sep);
            EXPECT_EQ(GetSizeTxt(c.bytes), expected) << loc << " " << c.bytes;
        }
    }
}

class ZeitraumAuswahlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Names = wxArrayString(true);
        Add(Name(2024, 3, 1, 10, 0, 0), 1000);
        Add(Name(2024, 3, 4, 0, 0, 0), 2000);
        Add(Name(2024, 3, 5, 23, 59, 59), 4000);
        Add(Name(2024, 3, 6, 0, 0, 0), 8000);
        Add(Name(2024, 3, 12, 12, 0, 0), 16000);
    }
    void Add(const wxString& name, int size)
    {
        m_Names.Add(name);
        m_Sizes.Add(size);
    }
    wxArrayString m_Names;
    wxArrayInt m_Sizes;
};

TEST_F(ZeitraumAuswahlTest, PeriodsChooseByTheNamesStartAlone)
{
    const struct
    {
        TDatum von, bis;
        int first, last;
        int64_t sum;
    } cases[] = {
        {TDatum(4, 3, 2024), TDatum(5, 3, 2024), 1, 2, 6000},   // 23:59:59 on the last day is in
        {TDatum(2, 3, 2024), TDatum(5, 3, 2024), 1, 2, 6000},   // a file started the day before is out
        {TDatum(1, 3, 2024), TDatum(31, 3, 2024), 0, 4, 31000}, // all
        {TDatum(6, 3, 2024), TDatum(6, 3, 2024), 3, 3, 8000},   // one day
        {TDatum(7, 3, 2024), TDatum(11, 3, 2024), 4, 3, 0},     // none between
        {TDatum(13, 3, 2024), TDatum(20, 3, 2024), -1, 4, 0},   // after the newest
        {TDatum(1, 2, 2024), TDatum(29, 2, 2024), 0, -1, 0},    // before the oldest
        {TDatum(6, 3, 2024), TDatum(5, 3, 2024), -1, -1, 0},    // from after to
    };
    for (const auto& c : cases) {
        TReadOutZeitraum z(&m_Names, &m_Sizes);
        EXPECT_EQ(z.GetSumAll(), 31000);
        EXPECT_EQ(z.GetErsterTag(), TDatum(1, 3, 2024));
        EXPECT_EQ(z.GetLetzterTag(), TDatum(12, 3, 2024));
        z.SetZeitraum(c.von, c.bis);
        SCOPED_TRACE(testing::PrintToString(c.von) + " - " + testing::PrintToString(c.bis));
        EXPECT_EQ(z.GetFirst(), c.first);
        EXPECT_EQ(z.GetLast(), c.last);
        EXPECT_EQ(z.GetSumAuswahl(), c.sum);
    }
}

TEST_F(ZeitraumAuswahlTest, CutKeepsTheChosenFilesWithTheirSizes)
{
    TReadOutZeitraum z(&m_Names, &m_Sizes);
    z.SetZeitraum(TDatum(4, 3, 2024), TDatum(6, 3, 2024));
    z.Cut();
    ASSERT_EQ(m_Names.GetCount(), 3u);
    ASSERT_EQ(m_Sizes.GetCount(), 3u);
    EXPECT_EQ(m_Names[0], Name(2024, 3, 4, 0, 0, 0));
    EXPECT_EQ(m_Names[2], Name(2024, 3, 6, 0, 0, 0));
    EXPECT_EQ(m_Sizes[0], 2000);
    EXPECT_EQ(m_Sizes[2], 8000);
}

TEST_F(ZeitraumAuswahlTest, CutOfAnEmptyPeriodEmptiesBothLists)
{
    for (const auto& p : {std::make_pair(TDatum(7, 3, 2024), TDatum(11, 3, 2024)),
                          std::make_pair(TDatum(9, 3, 2024), TDatum(8, 3, 2024)),
                          std::make_pair(TDatum(1, 1, 2025), TDatum(2, 1, 2025))}) {
        m_Sizes.Clear();
        SetUp();
        TReadOutZeitraum z(&m_Names, &m_Sizes);
        z.SetZeitraum(p.first, p.second);
        z.Cut();
        EXPECT_TRUE(m_Names.IsEmpty());
        EXPECT_TRUE(m_Sizes.IsEmpty());
    }
}

} // namespace
