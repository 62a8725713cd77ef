/*
 * Tests the throttle and clock of CUiYield and the scale-and-restore of CValueScaler. The fixture
 * swaps in FakeClock, which returns g_Now, so each test sets the time in milliseconds by hand.
 * SetClock(nullptr) puts the default clock back afterwards. GetLastYield shows whether a call
 * yielded, since a yield stores the clock's value there.
 */
#include "app/Components.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>

#include <chrono>
#include <climits>
#include <cstdint>

namespace {

// Milliseconds returned by FakeClock; every test of the fixture sets it before use.
std::int64_t g_Now = 0;
std::int64_t FakeClock()
{
    return g_Now;
}

class UiYieldTest : public ::testing::Test
{
protected:
    void SetUp() override { CUiYield::SetClock(&FakeClock); }
    void TearDown() override { CUiYield::SetClock(nullptr); }
};

TEST_F(UiYieldTest, ThrottleYieldsOncePerThreeSeconds)
{
    CUiYield y;
    g_Now = 1700000000000;
    y.YieldThrottled();
    EXPECT_EQ(y.GetLastYield(), g_Now) << "the first throttled yield of a run always yields";
    const struct
    {
        std::int64_t advance;
        bool bYields;
    } steps[] = {{0, false}, {1000, false}, {1999, false}, {1, true}, {2999, false}, {1, true}};
    for (const auto& step : steps) {
        g_Now += step.advance;
        const std::int64_t before = y.GetLastYield();
        const bool result = y.YieldThrottled();
        if (step.bYields) {
            EXPECT_EQ(y.GetLastYield(), g_Now);
        } else {
            EXPECT_FALSE(result);
            EXPECT_EQ(y.GetLastYield(), before);
        }
    }
}

TEST_F(UiYieldTest, YieldNowRestartsTheThrottle)
{
    CUiYield y;
    g_Now = 1700000000000;
    y.YieldNow();
    EXPECT_EQ(y.GetLastYield(), g_Now);
    // 2000 ms after YieldNow is too soon, as YieldNow also stores the time.
    g_Now += 2000;
    EXPECT_FALSE(y.YieldThrottled());
}

TEST_F(UiYieldTest, ClockSetBackSkipsUntilStoredTimePlusThrottle)
{
    CUiYield y;
    g_Now = 1700000000000;
    y.YieldNow();
    const std::int64_t stored = g_Now;
    // The clock goes back an hour: the time since the stored yield is negative, and the throttle
    // simply waits.
    g_Now -= 3600 * 1000;
    EXPECT_FALSE(y.YieldThrottled());
    g_Now = stored + 2999;
    EXPECT_FALSE(y.YieldThrottled());
    // Only at the stored time plus 3000 does a throttled yield run again.
    g_Now = stored + 3000;
    y.YieldThrottled();
    EXPECT_EQ(y.GetLastYield(), stored + 3000);
}

TEST_F(UiYieldTest, YieldForNowRestartsOnlyForUiAndInput)
{
    CUiYield y;
    g_Now = 5000;
    // A yield for UI events alone leaves the stored time at 0; once user input is included it
    // stores 5000.
    y.YieldForNow(nullptr, wxEVT_CATEGORY_UI);
    EXPECT_EQ(y.GetLastYield(), 0);
    y.YieldForNow(nullptr, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    EXPECT_EQ(y.GetLastYield(), 5000);
}

// A monotonic clock may read anything at the start, even less than the throttle.
TEST_F(UiYieldTest, FirstThrottledYieldYieldsWhateverTheClockSays)
{
    // Starts of 0, 5 and 2999, all below the 3000 ms throttle, must still yield on the first call
    // and then wait the full 3000 ms.
    for (std::int64_t start : {std::int64_t(0), std::int64_t(5), std::int64_t(2999)}) {
        CUiYield y;
        g_Now = start;
        EXPECT_TRUE(y.YieldThrottled()) << start;
        EXPECT_EQ(y.GetLastYield(), start) << start;
        g_Now += 2999;
        EXPECT_FALSE(y.YieldThrottled()) << start;
    }
}

// The throttle runs on the monotonic clock: the system time set back (a time sync during an
// autostart at boot) cannot hold repaints up for as long as it was set back.
TEST(UiYieldClockTest, DefaultClockIsMonotonic)
{
    using namespace std::chrono;
    // With the default clock, the stored time must fall between two steady_clock readings in
    // milliseconds taken around the yield.
    CUiYield::SetClock(nullptr);
    const auto steadyMs = [] {
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    CUiYield y;
    const std::int64_t before = steadyMs();
    y.YieldNow();
    const std::int64_t after = steadyMs();
    EXPECT_GE(y.GetLastYield(), before);
    EXPECT_LE(y.GetLastYield(), after);
}

TEST_F(UiYieldTest, ProgramWideObjectStartsAtZero)
{
    EXPECT_EQ(g_UiYield.GetLastYield(), 0);
}

TEST(ValueScalerTest, ScalesWhileAliveAndRestoresAfterwards)
{
    // Products lose their fraction toward zero: 1.5 × 3 = 4.5 gives 4, 1.5 × −3 = −4.5 gives −4,
    // 0.5 × 3 = 1.5 gives 1. Results past the int range clamp, as 4 × INT_MAX/2 to INT_MAX.
    const struct
    {
        double factor;
        int value;
        int scaled;
    } cases[] = {
        {1.5, 3, 4},
        {1.5, -3, -4},
        {2.0, 7, 14},
        {0.5, 3, 1},
        {0.0, 9, 0},
        {1.0, INT_MAX, INT_MAX},
        {4.0, INT_MAX / 2, INT_MAX},
        {4.0, INT_MIN / 2, INT_MIN},
        {-1.0, 5, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " x " << c.value);
        int field = c.value;
        {
            CValueScaler scaler(c.factor);
            scaler.Add(&field);
            EXPECT_EQ(field, c.scaled);
        }
        // The original value is back once the scaler ends.
        EXPECT_EQ(field, c.value);
    }
}

TEST(ValueScalerTest, RestoresSeveralFieldsAndRepeatedRegistration)
{
    int a = 10, b = 20;
    {
        CValueScaler scaler(3.0);
        scaler.Add(&a);
        scaler.Add(&b);
        scaler.Add(&a); // the second registration saves 30 and sets 90
        EXPECT_EQ(a, 90);
        EXPECT_EQ(b, 60);
    }
    // Restored in registration order: the last registration's saved 30 wins.
    EXPECT_EQ(a, 30);
    EXPECT_EQ(b, 20);
}

} // namespace
