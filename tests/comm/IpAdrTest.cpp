// The Ethernet logger's IPv4 address: dotted text in and out, and bytes kept on a bad text.

#include "comm/IpAdr.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

namespace {

TEST(IpAdrTest, ParsesOnlyFourDecimalPartsUpTo255)
{
    const struct
    {
        const char* text;
        bool ok;
        const char* result; // Str() afterwards; the old bytes 9.8.7.6 when refused
    } cases[] = {
        {"192.168.0.10", true, "192.168.0.10"},
        {"0.0.0.0", true, "0.0.0.0"},
        {"255.255.255.255", true, "255.255.255.255"},
        {"010.1.1.1", true, "10.1.1.1"}, // a leading zero is decimal, not octal
        {"000000000001.2.3.4", true, "1.2.3.4"},
        {"192.168.0.300", false, "9.8.7.6"},
        {"256.1.1.1", false, "9.8.7.6"},
        {"1.2.3", false, "9.8.7.6"},
        {"1.2.3.4.5", false, "9.8.7.6"},
        {"1.2.3.4.", false, "9.8.7.6"}, // a fourth dot ends it at once
        {"1..3.4", false, "9.8.7.6"},
        {"", false, "9.8.7.6"},
        {"...", false, "9.8.7.6"},
        {"1.2.3.x", false, "9.8.7.6"},
        {"1.2.3.4x", false, "9.8.7.6"},
        {"1.2.3. 4", false, "9.8.7.6"},
        {"1.2.3.+4", false, "9.8.7.6"},
        {"1.2.3.-0", false, "9.8.7.6"},
        {"1.2.3.99999999999999999999", false, "9.8.7.6"}, // overflow
    };
    for (const auto& c : cases) {
        IpAdr ip;
        ip.Set(9, 8, 7, 6);
        EXPECT_EQ(ip.FromStr(c.text), c.ok) << c.text;
        EXPECT_EQ(ip.Str(), c.result) << c.text;
    }
}

TEST(IpAdrTest, BytesInOrderAndIndexBounds)
{
    IpAdr ip;
    EXPECT_EQ(ip.Str(), "0.0.0.0");
    ip.Set(192, 168, 1, 254);
    unsigned char b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    ip.Get(b0, b1, b2, b3);
    EXPECT_EQ(b0, 192);
    EXPECT_EQ(b1, 168);
    EXPECT_EQ(b2, 1);
    EXPECT_EQ(b3, 254);
    ip[2] = 7;
    const IpAdr& cip = ip;
    EXPECT_EQ(cip[2], 7);
    EXPECT_EQ(ip.Str(), "192.168.7.254");
    EXPECT_WX_ASSERT(ip[4]);
    EXPECT_WX_ASSERT(cip[7]);
    EXPECT_EQ(ip.Str(), "192.168.7.254");
    ip.Clear();
    EXPECT_EQ(ip.Str(), "0.0.0.0");
}

} // namespace
