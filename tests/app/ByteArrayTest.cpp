/*
 * Tests TByteArray's sizing, copying and bounds checks. Sizes of zero or less give no buffer, and
 * SetSize keeps the bytes only when the size is unchanged. Copies own their bytes, and
 * self-assignment survives. A bad index raises a wx assertion, caught by EXPECT_WX_ASSERT: a read
 * gives 0 and a write lands outside the array.
 */
#include "app/ByteArray.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

namespace {

// Fills the array with first, first+1, …; the unsigned char cast wraps past 255.
TByteArray Filled(int size, unsigned char first)
{
    TByteArray a(size);
    for (int i = 0; i < size; ++i)
        a[i] = static_cast<unsigned char>(first + i);
    return a;
}

TEST(TByteArrayTest, NonPositiveSizesGiveAnEmptyBuffer)
{
    for (int size : {0, -1, -100}) {
        TByteArray a(size);
        EXPECT_EQ(a.m_Size, 0);
        EXPECT_EQ(a.Data(), nullptr);
    }
    TByteArray a;
    a.SetSize(0);
    EXPECT_EQ(a.m_Size, 0);
    EXPECT_EQ(a.Data(), nullptr);
}

TEST(TByteArrayTest, SetSizeKeepsContentsOnlyForTheSameSize)
{
    TByteArray a = Filled(4, 10);
    const unsigned char* before = a.Data();
    // Asking for the same size keeps the same buffer pointer and the bytes.
    a.SetSize(4);
    EXPECT_EQ(a.Data(), before);
    EXPECT_EQ(a[3], 13);

    a.SetSize(6);
    EXPECT_EQ(a.m_Size, 6);
    a.SetSize(-3);
    EXPECT_EQ(a.m_Size, 0);
    EXPECT_EQ(a.Data(), nullptr);
}

TEST(TByteArrayTest, CopyAndAssignCopyTheBytes)
{
    const TByteArray empty;
    TByteArray copyOfEmpty(empty);
    EXPECT_EQ(copyOfEmpty.m_Size, 0);

    const TByteArray three = Filled(3, 1);
    TByteArray five = Filled(5, 100);
    five = three;
    ASSERT_EQ(five.m_Size, 3);
    EXPECT_EQ(five[0], 1);
    EXPECT_EQ(five[2], 3);
    EXPECT_NE(five.Data(), three.Data());

    TByteArray copy(three);
    copy[0] = 99;
    EXPECT_EQ(three[0], 1) << "a copy must not share the bytes";

    // Self-assignment through a reference must keep the bytes, not free them before copying.
    TByteArray self = Filled(2, 7);
    TByteArray& ref = self;
    self = ref;
    ASSERT_EQ(self.m_Size, 2);
    EXPECT_EQ(self[1], 8);

    five = empty;
    EXPECT_EQ(five.m_Size, 0);
}

TEST(TByteArrayTest, ClearEmptiesTheBuffer)
{
    TByteArray a = Filled(8, 0);
    a.Clear();
    EXPECT_EQ(a.m_Size, 0);
    EXPECT_EQ(a.Data(), nullptr);
}

// Indices come from logger frames and files; a wrong one must not reach foreign memory.
TEST(TByteArrayTest, OutOfRangeIndexAssertsAndTouchesOnlyAScratchByte)
{
    TByteArray a = Filled(3, 1);
    const TByteArray& ca = a;
    for (int index : {3, 4, 1000, -1}) {
        unsigned char value = 42;
        // The const operator gives 0 for a bad index; the non-const one must hand back a writable
        // byte, and the three checks after the loop show it is none of the array's own.
        EXPECT_WX_ASSERT(value = ca[index]);
        EXPECT_EQ(value, 0);
        EXPECT_WX_ASSERT(a[index] = 0xEE);
    }
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 3);

    TByteArray empty;
    EXPECT_WX_ASSERT(empty[0] = 5);
    EXPECT_EQ(empty.m_Size, 0);
}

} // namespace
