// Logged time points: blocks of points sharing a device description, their default values and
// the bounds on counts that come from a logger.

#include "device/LoggerData.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

// A description with one device per {type, analog count, digital count}.
TLoggedInfo* NewInfo(std::initializer_list<std::array<int, 3>> devs)
{
    // Only the sizes of the name vectors are set, and the names stay empty. The caller owns the
    // result until it is passed to AddZeitp, which the tests expect to store it in m_InfoPtrArr.
    auto* info = new TLoggedInfo;
    for (const auto& d : devs) {
        TLoggedDevInfo dev;
        dev.m_DevTyp = d[0];
        dev.m_BezAnalog.resize(d[1]);
        dev.m_BezDigital.resize(d[2]);
        info->push_back(dev);
    }
    return info;
}

// A fresh point holds one value set per device, sized from that device's name vectors. Every value
// has ehKeine, a null range and a zero or off state. Both time stamps are zero and the point is
// not skipped.
void ExpectDefaultPoint(const TLoggedZeitp& zp, const TLoggedInfo* info)
{
    EXPECT_EQ(zp.m_pInfo, info);
    ASSERT_EQ(zp.m_ZpMessw.AnzDev(), static_cast<int>(info->size()));
    for (size_t d = 0; d < info->size(); ++d) {
        const TDevMessw& mw = zp.m_ZpMessw.m_DevMessw[d];
        ASSERT_EQ(mw.AnzAnalog(), static_cast<int>((*info)[d].m_BezAnalog.size()));
        ASSERT_EQ(mw.AnzDigital(), static_cast<int>((*info)[d].m_BezDigital.size()));
        for (const TMwAnalog& a : mw.m_Analog) {
            EXPECT_EQ(a.m_Einheit, ehKeine);
            EXPECT_EQ(a.m_pBereich, nullptr);
            EXPECT_EQ(a.m_Wert, 0);
        }
        for (const TMwDigital& g : mw.m_Digital) {
            EXPECT_EQ(g.m_Einheit, ehKeine);
            EXPECT_FALSE(g.m_bZustand);
        }
    }
    EXPECT_EQ(zp.m_RelZeitstempel, 0);
    EXPECT_EQ(zp.m_Zeitstempel, TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(zp.m_Zeitstempel.m_Datum.m_Jahr, 0);
    EXPECT_FALSE(zp.m_bSkip);
}

// AddZeitp returns the index of the first new point, 0 and then 3. Each block's description is
// kept once, in the order added, while every point of the block points to it.
TEST(TLoggedDataTest, BlocksAppendPointsWithTheirDescription)
{
    TLoggedData data;
    EXPECT_TRUE(data.m_bLayoutPruefen);
    EXPECT_EQ(data.GetAnzZeitp(), 0);

    TLoggedInfo* first = NewInfo({{128, 24, 13}, {132, 15, 0}});
    EXPECT_EQ(data.AddZeitp(first, 3), 0);
    ASSERT_EQ(data.GetAnzZeitp(), 3);
    for (int i = 0; i < 3; ++i)
        ExpectDefaultPoint(*data.m_ZpPtrArr[i], first);

    TLoggedInfo* second = NewInfo({{48, 3, 1}});
    EXPECT_EQ(data.AddZeitp(second, 2), 3);
    ASSERT_EQ(data.GetAnzZeitp(), 5);
    ExpectDefaultPoint(*data.m_ZpPtrArr[3], second);
    ExpectDefaultPoint(*data.m_ZpPtrArr[4], second);
    ASSERT_EQ(data.m_InfoPtrArr.size(), 2u);
    EXPECT_EQ(data.m_InfoPtrArr[0].get(), first);
    EXPECT_EQ(data.m_InfoPtrArr[1].get(), second);
    // Earlier points keep their own description.
    EXPECT_EQ(data.m_ZpPtrArr[2]->m_pInfo, first);
}

// A block of zero points still stores its description and returns the current count, 2, which is
// where its points would have started.
TEST(TLoggedDataTest, AnEmptyBlockOnlyTakesTheDescription)
{
    TLoggedData data;
    data.AddZeitp(NewInfo({{16, 4, 2}}), 2);
    TLoggedInfo* info = NewInfo({{16, 4, 2}});
    EXPECT_EQ(data.AddZeitp(info, 0), 2);
    EXPECT_EQ(data.GetAnzZeitp(), 2);
    ASSERT_EQ(data.m_InfoPtrArr.size(), 2u);
    EXPECT_EQ(data.m_InfoPtrArr[1].get(), info);
}

// Value set sizes come only from the name vectors. A type code such as 135, 80 or -1 changes
// nothing, so a device with no names gets empty sets.
TEST(TLoggedDataTest, DevicesWithoutNamesGetEmptyValueSets)
{
    TLoggedData data;
    TLoggedInfo* info = NewInfo({{135, 0, 0}, {80, 5, 0}, {-1, 0, 0}});
    ASSERT_EQ(data.AddZeitp(info, 1), 0);
    const TZpMessw& zp = data.m_ZpPtrArr[0]->m_ZpMessw;
    ASSERT_EQ(zp.AnzDev(), 3);
    EXPECT_EQ(zp.m_DevMessw[0].AnzAnalog(), 0);
    EXPECT_EQ(zp.m_DevMessw[0].AnzDigital(), 0);
    EXPECT_EQ(zp.m_DevMessw[1].AnzAnalog(), 5);
    EXPECT_EQ(zp.m_DevMessw[2].AnzAnalog(), 0);
}

// A null description makes the constructor assert and leaves the point with no devices. AddZeitp
// asserts, returns -1, adds no points and stores no description.
TEST(TLoggedDataTest, NullDescriptionIsRefused)
{
    TLoggedZeitp* zp = nullptr;
    EXPECT_WX_ASSERT(zp = new TLoggedZeitp(nullptr));
    EXPECT_EQ(zp->m_pInfo, nullptr);
    EXPECT_EQ(zp->m_ZpMessw.AnzDev(), 0);
    delete zp;

    TLoggedData data;
    int first = 0;
    EXPECT_WX_ASSERT(first = data.AddZeitp(nullptr, 4));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(data.GetAnzZeitp(), 0);
    EXPECT_TRUE(data.m_InfoPtrArr.empty());
}

// The cases show the result as the smaller of the announced count and bytes divided by record
// size, with the division dropping a partial record (139 / 14 = 9). A zero or negative record size
// gives 0.
TEST(TLoggedDataTest, AnnouncedCountsAreBoundByTheBytesPresent)
{
    struct
    {
        unsigned announced;
        size_t bytes;
        int recordSize;
        unsigned expected;
    } cases[] = {
        {10, 140, 14, 10},         // exactly enough
        {10, 139, 14, 9},          // a record cut short does not count
        {10, 1000, 14, 10},        // more bytes than announced: the announcement holds
        {0xFFFFFF, 61 * 3, 61, 3}, // a damaged 24-bit count
        {UINT_MAX, 0, 55, 0},      // nothing received
        {5, 100, 0, 0},            // no record size
        {5, 100, -14, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundZeitpAnzahl(c.announced, c.bytes, c.recordSize), c.expected)
            << c.announced << " " << c.bytes << " " << c.recordSize;
}

} // namespace
