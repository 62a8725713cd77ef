/*
 * Checks the graph data built for the diagram: a bare TGraphsData sized by its counts, its guarded
 * index access, and the fixture's path from a profile and a device list through ChooseGraphs into
 * FillGraphsData. Each fixture test adds devices and profile entries, then calls Build. Build
 * keeps the new data in m_pData, so the returned reference stays valid until the next Build.
 * Calling Devices again adds to the existing list, so a later Build sees every device added so
 * far.
 */
#include "diagram/MesswDiagrData.h"

#include "customer/MesswDiagrProfilData.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/Device.h"
#include "device/SetupData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

TEST(GraphsData, NewDataHasIndexedAttributesAndEmptyDaysOfItsCounts)
{
    TGraphsData data(3, 2);
    ASSERT_EQ(data.AnzAnalog(), 3);
    ASSERT_EQ(data.AnzDigital(), 2);
    for (int i = 0; i < 3; ++i) {
        const TGraphAttrAna& a = data.Analog(i);
        EXPECT_EQ(a.m_Index, i);
        EXPECT_EQ(a.m_Dev, -1);
        EXPECT_EQ(a.m_Mw, -1);
        EXPECT_EQ(a.m_DsplMode, 1);
        EXPECT_TRUE(a.m_bDrawable);
        EXPECT_FALSE(a.m_bColOk);
        EXPECT_EQ(a.m_Skal, 0);
    }
    EXPECT_EQ(data.Digital(1).m_Index, 1);
    EXPECT_EQ(data.MesswTage().AnzTage(), 0);
    EXPECT_EQ(data.MesswTage().GetAnzAna(), 3);
    EXPECT_EQ(data.MesswTage().GetAnzDig(), 2);
    // The days before and after the loaded range each hold one time point sized to the graph
    // counts, while their flags stay unset.
    for (const TMesswTag* tag : {&data.m_VorTag, &data.m_NachTag}) {
        ASSERT_EQ(tag->AnzZeitp(), 1);
        EXPECT_EQ(tag->Zeitp(0).m_Analog.size(), 3u);
        EXPECT_EQ(tag->Zeitp(0).m_Digital.size(), 2u);
    }
    EXPECT_FALSE(data.m_bVorTag);
    EXPECT_FALSE(data.m_bNachTag);
}

TEST(GraphsData, IndexBeyondTheArrayAssertsAndGivesASpare)
{
    TGraphsData data(1, 0);
    {
        // Asking for index 1 of a one-element array fires exactly one assertion, and the write
        // goes to a spare attribute, so element 0 still has device -1 below.
        TAssertCatcher c;
        data.Analog(1).m_Dev = 5;
        EXPECT_EQ(c.Count(), 1);
        EXPECT_TRUE(c.Messages()[0].Contains("index < m_AttrAnaPtrArr.size()"));
    }
    {
        TAssertCatcher c;
        data.Digital(0).m_Dev = 5;
        EXPECT_TRUE(c.Messages().at(0).Contains("index < m_AttrDigPtrArr.size()"));
    }
    EXPECT_EQ(data.Analog(0).m_Dev, -1);
}

namespace
{
// MK110: 4 analog, 2 digital values; MK140: 5 analog (value 4 the energy counter), no digital.
struct TGraphsFixture : ::testing::Test
{
    TSetupData setup;
    CDevList devList;
    TBezeichnungen bez{64, 64, 8};
    TProfil profil;

    void Devices(std::initializer_list<int> codes)
    {
        for (int c : codes)
            ASSERT_TRUE(devList.AddDev(c, 0, 0));
    }
    TGraphsData* Build(TGraphAuswahl& a)
    {
        a = ChooseGraphs(profil, devList);
        // A fresh TGraphsData sized by the selection replaces the previous one, which the reset
        // frees.
        m_pData.reset(new TGraphsData(a.AnzAnalog(), a.AnzDigital()));
        FillGraphsData(*m_pData, a, devList, setup, bez);
        return m_pData.get();
    }
    std::unique_ptr<TGraphsData> m_pData;
};
} // namespace

// Graphs the devices no longer have are skipped and the rest move up; at most 16 of each kind.
TEST_F(TGraphsFixture, ChoosesTheFirstSixteenUsableGraphsInProfileOrder)
{
    Devices({DEVTYP_MK110});
    profil.GraphsAna.emplace_back(1, 0, TColour(), 0); // device gone
    profil.GraphsAna.emplace_back(0, 4, TColour(), 0); // value beyond the device's four
    profil.GraphsAna.emplace_back(-1, 0, TColour(), 0);
    // Entry i carries value i % 4, red i and scale i % 3. The three unusable entries before them
    // drop out, so kept graph k is entry k: for example, graph 5 has value 1, red 5 and scale 2.
    // Entries 16 to 19 exceed the limit of sixteen.
    for (int i = 0; i < 20; ++i)
        profil.GraphsAna.emplace_back(0, i % 4, TColour(static_cast<unsigned char>(i), 0, 0), i % 3);
    for (int i = 0; i < 18; ++i)
        profil.GraphsDig.emplace_back(0, i % 3 == 2 ? 2 : i % 2, TColour(0, static_cast<unsigned char>(i), 0));

    TGraphAuswahl a;
    TGraphsData& data = *Build(a);
    ASSERT_EQ(data.AnzAnalog(), 16);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(data.Analog(k).m_Mw, k % 4);
        EXPECT_EQ(data.Analog(k).m_Col, TColour(static_cast<unsigned char>(k), 0, 0));
        EXPECT_EQ(data.Analog(k).m_Skal, k % 3);
        EXPECT_EQ(data.Analog(k).m_Index, k);
    }
    // 18 digital graphs, every third one (value 2) beyond the device's two: 12 remain.
    ASSERT_EQ(data.AnzDigital(), 12);
    // Entries 0, 1 and 3 are the first three kept, so graph 2 is entry 3 with green 3.
    EXPECT_EQ(data.Digital(2).m_Col, TColour(0, 3, 0));
}

TEST_F(TGraphsFixture, NamesCarryTheDeviceNumberOnlyWithSeveralDevices)
{
    bez.Dev(0).SetBezAnalog(1, "Kollektor");
    bez.Dev(1).SetBezDigital(0, "Pumpe");
    profil.GraphsAna.emplace_back(0, 1, TColour(1, 2, 3), 0);
    profil.GraphsDig.emplace_back(0, 0, TColour());

    Devices({DEVTYP_MK110});
    TGraphAuswahl a;
    EXPECT_EQ(Build(a)->Analog(0).m_StdBez, "S2");
    EXPECT_EQ(m_pData->Analog(0).m_Bez, "Kollektor");

    // A second MK110 joins the first, and the new profile entry for device 1 becomes digital graph
    // 1. With two devices, the standard names gain a device prefix.
    Devices({DEVTYP_MK110});
    profil.GraphsDig.emplace_back(1, 0, TColour());
    TGraphsData& data = *Build(a);
    EXPECT_EQ(data.Analog(0).m_StdBez, "1/S2");
    EXPECT_EQ(data.Digital(1).m_StdBez, "2/" + devList.Dev(1).GetStdBezDig(0, true, 0));
    EXPECT_EQ(data.Digital(1).m_Bez, "Pumpe");
    // Device 0 has only an analog name set, so its digital graph's name stays empty.
    EXPECT_EQ(data.Digital(0).m_Bez, "");
}

TEST_F(TGraphsFixture, EnergyCounterGetsAnAttributeButNoLine)
{
    Devices({DEVTYP_MK140});
    for (int mw = 0; mw < 5; ++mw)
        profil.GraphsAna.emplace_back(0, mw, TColour(), 0);
    TGraphAuswahl a;
    TGraphsData& data = *Build(a);
    ASSERT_EQ(data.AnzAnalog(), 5);
    for (int mw = 0; mw < 5; ++mw)
        EXPECT_EQ(data.Analog(mw).m_bDrawable, mw != 4) << mw;
}

TEST_F(TGraphsFixture, ProfileWithoutUsableGraphsGivesNoAttributes)
{
    profil.GraphsAna.emplace_back(0, 0, TColour(), 0);
    TGraphAuswahl a;
    // With no devices, even the profile entry for device 0 is unusable.
    TGraphsData& data = *Build(a); // no devices at all
    EXPECT_EQ(data.AnzAnalog(), 0);
    EXPECT_EQ(data.AnzDigital(), 0);
}
