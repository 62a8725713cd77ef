/*
 * Tests how CDevList turns a TSetupData record into devices. CreateFromSetup and the constructor
 * create one device per slot code and stop at the first unknown code, AddDev appends a single
 * device, and Dev and operator[] hand devices out by index. Unknown codes and indexes past the end
 * both raise assertions, so those calls run under TAssertCatcher or EXPECT_WX_ASSERT.
 */
#include "device/DevList.h"

#include "device/SetupData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// AnzDev is the full id count, but only the first TAnzDevMax slots are written, each with the same
// analog and digital counts.
TSetupData SetupMit(const std::vector<int>& ids, int anzAna = 0, int anzDig = 0)
{
    TSetupData s;
    s.AnzDev = static_cast<int>(ids.size());
    for (size_t i = 0; i < ids.size() && i < TAnzDevMax; ++i) {
        s.DevID[i] = ids[i];
        s.AnzMwAna[i] = anzAna;
        s.AnzMwDig[i] = anzDig;
    }
    return s;
}

TEST(CDevList, FromSetup)
{
    struct
    {
        std::vector<int> ids;
        bool ok;
        std::vector<int> typen;
    } const faelle[] = {
        {{}, true, {}},
        {{128, 135}, true, {128, 135}},
        {{48, 134, 16}, false, {48}},
        {{138}, false, {}},
        {{16, 32, 48, 64, 80, 96, 112, 144}, true, {16, 32, 48, 64, 80, 96, 112, 144}},
    };
    // An unknown code (134, 138) fails the call and drops itself and every slot after it, so {48,
    // 134, 16} keeps 48 alone.
    for (const auto& f : faelle) {
        CDevList list;
        bool ok = false;
        {
            TAssertCatcher catcher; // the factory asserts on unknown codes
            ok = list.CreateFromSetup(SetupMit(f.ids, 12, 3));
        }
        EXPECT_EQ(ok, f.ok) << f.ids.size();
        ASSERT_EQ(list.GetAnzDev(), static_cast<int>(f.typen.size()));
        for (size_t i = 0; i < f.typen.size(); ++i)
            EXPECT_EQ(list.Dev(static_cast<unsigned>(i)).GetDevTyp(), f.typen[i]);
    }
}

TEST(CDevList, CountsOfConfigurableDevicesComeFromTheSlot)
{
    // MK300 keeps its own 24 and 13 whatever the slot says, while PT510 takes the slot's 12 and 3.
    const CDevList list(SetupMit({128, 135}, 12, 3));
    ASSERT_EQ(list.GetAnzDev(), 2);
    EXPECT_EQ(list[0].GetTypBez(), "MK300");
    EXPECT_EQ(list[0].GetAnzAnalog(), 24);
    EXPECT_EQ(list[0].GetAnzDigital(), 13);
    EXPECT_EQ(list[1].GetTypBez(), "PT510");
    EXPECT_EQ(list[1].GetAnzAnalog(), 12);
    EXPECT_EQ(list[1].GetAnzDigital(), 3);

    CDevList negativ;
    // Negative counts are stored as 0.
    EXPECT_TRUE(negativ.AddDev(146, -5, -1));
    EXPECT_EQ(negativ[0].GetAnzAnalog(), 0);
    EXPECT_EQ(negativ[0].GetAnzDigital(), 0);
}

TEST(CDevList, ConstructorKeepsTheSlotsBeforeAnUnknownType)
{
    TAssertCatcher catcher;
    // Code 0 is unknown, so the 48 after it is never added.
    const CDevList list(SetupMit({133, 16, 0, 48}));
    EXPECT_EQ(list.GetAnzDev(), 2);
}

TEST(CDevList, RebuildReplacesTheDevices)
{
    CDevList list;
    EXPECT_TRUE(list.CreateFromSetup(SetupMit({16, 32, 48})));
    // A second build replaces the three devices instead of appending to them.
    EXPECT_TRUE(list.CreateFromSetup(SetupMit({144})));
    ASSERT_EQ(list.GetAnzDev(), 1);
    EXPECT_EQ(list[0].GetDevTyp(), 144);
    list.Clear();
    EXPECT_EQ(list.GetAnzDev(), 0);
}

TEST(CDevList, AddDevWithUnknownCodeLeavesTheListUnchanged)
{
    CDevList list;
    EXPECT_TRUE(list.AddDev(64, 1, 1));
    EXPECT_WX_ASSERT(EXPECT_FALSE(list.AddDev(134, 1, 1)));
    EXPECT_EQ(list.GetAnzDev(), 1);
}

TEST(CDevList, DeviceCountAboveTheSlots)
{
    TSetupData s = SetupMit({16, 32});
    s.AnzDev = 9; // a record that was never verified
    CDevList list;
    // At most TAnzDevMax slots become devices, and the call still reports false.
    EXPECT_FALSE(list.CreateFromSetup(s));
    EXPECT_EQ(list.GetAnzDev(), TAnzDevMax);
}

TEST(CDevList, IndexOutsideTheList)
{
    CDevList list(SetupMit({128, 48}));
    const CDevList& constList = list;
    for (unsigned i : {2u, 100u, static_cast<unsigned>(-1)}) {
        int anzAna = -1;
        EXPECT_WX_ASSERT(anzAna = list.Dev(i).GetAnzAnalog());
        EXPECT_EQ(anzAna, 0);
        EXPECT_WX_ASSERT(anzAna = list[i].GetAnzDigital());
        EXPECT_EQ(anzAna, 0);
        EXPECT_WX_ASSERT(anzAna = constList[i].GetAnzAnalog());
        EXPECT_EQ(anzAna, 0);
        EXPECT_WX_ASSERT(anzAna = constList.Dev(i).GetAnzDigital());
        EXPECT_EQ(anzAna, 0);
    }
    // What a caller does to the placeholder does not stick.
    {
        TAssertCatcher catcher;
        // The next lookup returns 0 again, and the real devices checked below are untouched.
        list[5].SetAnzAnalog(40);
        EXPECT_EQ(list[5].GetAnzAnalog(), 0);
    }
    EXPECT_EQ(list.GetAnzDev(), 2);
    EXPECT_EQ(list[1].GetDevTyp(), 48);
}

} // namespace
