/*
 * Tests TCustomColors: TAnzCustCol slots, all white at the start and after Clear. Set and Get copy
 * one slot with its alpha. An index outside the slots raises a wx assertion, Get then returns
 * white, and nothing changes.
 */
#include "app/CustomColors.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

namespace {

// The alpha is given as 255 because Set and Get keep alpha, as the 128 below shows.
const TColour kWhite(255, 255, 255, 255);

TEST(TCustomColorsTest, SixteenWhitesAfterConstructionAndClear)
{
    TCustomColors colors;
    for (int i = 0; i < TAnzCustCol; ++i)
        EXPECT_EQ(colors.Get(i), kWhite) << i;

    for (int i = 0; i < TAnzCustCol; ++i)
        colors.Set(i, TColour(static_cast<unsigned char>(i), 0, 0));
    EXPECT_EQ(colors.Get(15), TColour(15, 0, 0));
    colors.Clear();
    EXPECT_EQ(colors, TCustomColors());
}

TEST(TCustomColorsTest, SetAndGetCopyOneSlot)
{
    TCustomColors colors;
    colors.Set(3, TColour(1, 2, 3, 128));
    EXPECT_EQ(colors.Get(3), TColour(1, 2, 3, 128));
    EXPECT_EQ(colors.Get(2), kWhite);
    EXPECT_EQ(colors.Get(4), kWhite);
}

TEST(TCustomColorsTest, IndexOutOfRangeAssertsAndChangesNothing)
{
    TCustomColors colors;
    for (int index : {16, 100, -1}) {
        EXPECT_WX_ASSERT(colors.Set(index, TColour(0, 0, 0)));
        TColour c;
        // Even with the assertion, the assignment still takes Get's result, which must be white.
        EXPECT_WX_ASSERT(c = colors.Get(index));
        EXPECT_EQ(c, kWhite);
    }
    EXPECT_EQ(colors, TCustomColors());
}

} // namespace
