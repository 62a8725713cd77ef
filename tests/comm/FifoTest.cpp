/*
 * Checks ctb::Fifo as a byte ring buffer. A fifo of size n holds at most n-1 bytes, and bytes come
 * out in the order they went in, including after a wrap. Put, Get and Write stop short with a
 * smaller count when the fifo is full or empty; they do not fail. A Get on an empty fifo leaves
 * its output untouched.
 */
#include "comm/ctb/Fifo.h"

#include <gtest/gtest.h>

#include <string>

TEST(Fifo, HoldsOneByteLessThanItsSize)
{
    ctb::Fifo fifo(256);
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(fifo.Put(static_cast<char>(i)), 1) << "byte " << i;
    EXPECT_EQ(fifo.Put('x'), 0);
    EXPECT_EQ(fifo.Items(), 255u);
    for (int i = 0; i < 255; ++i) {
        char ch = 0;
        ASSERT_EQ(fifo.Get(&ch), 1);
        EXPECT_EQ(static_cast<unsigned char>(ch), i);
    }
    char ch = 'k';
    EXPECT_EQ(fifo.Get(&ch), 0);
    EXPECT_EQ(ch, 'k');
    EXPECT_EQ(fifo.Items(), 0u);
}

TEST(Fifo, KeepsOrderAndCountAcrossTheWrap)
{
    ctb::Fifo fifo(8);
    EXPECT_EQ(fifo.Write("abcde", 5), 5);
    char buf[16] = {};
    EXPECT_EQ(fifo.Read(buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
    // Two held, five free: the write wraps round the end of the storage and stops when full.
    EXPECT_EQ(fifo.Write("fghijkl", 7), 5);
    EXPECT_EQ(fifo.Items(), 7u);
    EXPECT_EQ(fifo.Read(buf, 16), 7);
    EXPECT_EQ(std::string(buf, 7), "defghij");
    EXPECT_EQ(fifo.Items(), 0u);
}

TEST(Fifo, ClearEmptiesIt)
{
    ctb::Fifo fifo(4);
    fifo.Write("xyz", 3);
    fifo.Clear();
    EXPECT_EQ(fifo.Items(), 0u);
    // After Clear, the four-byte fifo takes three bytes again, the same one-less rule as the
    // 256-byte case.
    EXPECT_EQ(fifo.Write("1234", 4), 3);
}
