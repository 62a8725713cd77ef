// Display and statistics profile lists: never empty, the automatic default profile and its
// replacement, and the colours of new graphs.

#include "customer/MesswDiagrProfilData.h"
#include "customer/StatDiagrProfilData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

// Readable colours in failure messages (found by argument-dependent lookup).
static void PrintTo(const TColour& c, std::ostream* os)
{
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

TProfil Named(const wxString& name)
{
    TProfil p;
    p.Name = name;
    p.DiagrTitel = "Titel " + name;
    p.YStdMin = 0;
    p.YStdMax = 100;
    p.GraphsAna.emplace_back(1, 2, TColour(1, 2, 3), 5);
    p.GraphsDig.emplace_back(2, 3, TColour(4, 5, 6));
    return p;
}

TStatProfil NamedStat(const wxString& name)
{
    TStatProfil p;
    p.Name = name;
    p.DiagrTitel = "Titel " + name;
    p.SetDiagrType(2);
    p.Graphs.emplace_back(1, 4, TColour(7, 8, 9));
    return p;
}

// The behaviour both lists share, run over each of them.
template <class T> struct TListTraits;
template <> struct TListTraits<TMesswDiagrProfilData>
{
    static TProfil Make(const wxString& name) { return Named(name); }
};
template <> struct TListTraits<TStatDiagrProfilData>
{
    static TStatProfil Make(const wxString& name) { return NamedStat(name); }
};

template <class T> class ProfilListTest : public ::testing::Test
{
protected:
    static auto Make(const wxString& name) { return TListTraits<T>::Make(name); }
    T m_List;
};

using ProfilLists = ::testing::Types<TMesswDiagrProfilData, TStatDiagrProfilData>;
TYPED_TEST_SUITE(ProfilListTest, ProfilLists);

} // namespace

TYPED_TEST(ProfilListTest, NewListHoldsOnlyTheDefaultProfile)
{
    EXPECT_EQ(1, this->m_List.AnzProfile());
    EXPECT_TRUE(this->m_List.IsNurDefault());
    EXPECT_EQ(0, this->m_List.GetAktuell());
    EXPECT_EQ("", this->m_List.GetProfil(0).Name);
    EXPECT_EQ("", this->m_List.GetProfil(0).DiagrTitel);
    const wxArrayString names = this->m_List.GetProfilNamen();
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ("", names[0]);
}

TYPED_TEST(ProfilListTest, FirstProfileReplacesTheDefaultAndTheLastDeletedBringsItBack)
{
    auto& list = this->m_List;
    const TypeParam fresh;
    EXPECT_EQ(0, list.AddProfil(this->Make("A")));
    EXPECT_FALSE(list.IsNurDefault());
    ASSERT_EQ(1, list.AnzProfile());
    EXPECT_TRUE(list.GetProfil(0) == this->Make("A"));

    EXPECT_EQ(1, list.AddProfil(this->Make("B")));
    list.SetAktuell(1);
    EXPECT_EQ(1, list.GetAktuell()) << "the list does not move the current index";
    const wxArrayString names = list.GetProfilNamen();
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ("A", names[0]);
    EXPECT_EQ("B", names[1]);

    list.DeleteProfil(0);
    ASSERT_EQ(1, list.AnzProfile());
    EXPECT_EQ("B", list.GetProfil(0).Name);
    EXPECT_FALSE(list.IsNurDefault());
    list.DeleteProfil(0);
    EXPECT_TRUE(list == fresh) << "deleting the last profile restores the default";

    list.AddProfil(this->Make("C"));
    list.AddProfil(this->Make("D"));
    list.SetAktuell(1);
    list.DeleteAllProfile();
    EXPECT_TRUE(list == fresh);
}

TYPED_TEST(ProfilListTest, CheckNurDefaultByCountAndName)
{
    auto& list = this->m_List;
    const struct
    {
        std::vector<wxString> names;
        bool nurDefault;
    } cases[] = {
        {{""}, true},
        {{"A"}, false},
        {{"", ""}, false},
        {{"", "A"}, false},
    };
    for (const auto& c : cases) {
        list.DeleteAllProfile();
        for (const wxString& name : c.names) {
            auto p = this->Make("x");
            p.Name = name;
            list.AddProfil(p);
        }
        EXPECT_FALSE(list.IsNurDefault()) << "added profiles are never the default by themselves";
        list.CheckNurDefault();
        EXPECT_EQ(c.nurDefault, list.IsNurDefault()) << c.names.size();
    }
    // A list read back as "only the default" is replaced again by the next profile.
    list.DeleteAllProfile();
    list.AddProfil(this->Make(""));
    list.CheckNurDefault();
    EXPECT_EQ(0, list.AddProfil(this->Make("A")));
    EXPECT_EQ(1, list.AnzProfile());
}

TYPED_TEST(ProfilListTest, CurrentIndexFromTheFile)
{
    auto& list = this->m_List;
    list.AddProfil(this->Make("A"));
    list.AddProfil(this->Make("B"));
    list.AddProfil(this->Make("C"));
    const struct
    {
        int stored;
        int aktuell;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {1, 1}};
    for (const auto& c : cases) {
        list.SetAktuellOrFirst(c.stored);
        EXPECT_EQ(c.aktuell, list.GetAktuell()) << c.stored;
        EXPECT_TRUE(list.GetAktuellProfil() == list.GetProfil(c.aktuell));
    }
}

TYPED_TEST(ProfilListTest, ProgrammingErrorsAreHarmless)
{
    auto& list = this->m_List;
    EXPECT_WX_ASSERT(list.AddDefaultProfil());
    EXPECT_EQ(2, list.AnzProfile()) << "appended all the same";

    // With the default flag set but two profiles, the first is removed all the same.
    int index = -1;
    EXPECT_WX_ASSERT(index = list.AddProfil(this->Make("A")));
    EXPECT_EQ(1, index);
    EXPECT_EQ("A", list.GetProfil(1).Name);

    EXPECT_WX_ASSERT(list.DeleteProfil(2));
    EXPECT_WX_ASSERT(list.DeleteProfil(-1));
    EXPECT_EQ(2, list.AnzProfile());
    EXPECT_WX_ASSERT(EXPECT_EQ(&list.GetProfil(0), &list.GetProfil(5)));
}

TEST(MesswDiagrProfilData, DefaultProfileShowsTheFirstValuesOfDeviceZero)
{
    const TMesswDiagrProfilData list;
    const TProfil& p = list.GetProfil(0);
    EXPECT_EQ(-10, p.YStdMin);
    EXPECT_EQ(130, p.YStdMax);
    const TColour ana[] = {TColour(255, 0, 0), TColour(0, 165, 0),   TColour(0, 0, 255),
                           TColour(0, 0, 0),   TColour(255, 0, 255), TColour(0, 160, 160)};
    ASSERT_EQ(6u, p.GraphsAna.size());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(TProfilGraphAna(0, i, ana[i], 0), p.GraphsAna[i]) << i;
        EXPECT_EQ(ana[i], p.GraphsAna[i].Col) << i;
    }
    ASSERT_EQ(5u, p.GraphsDig.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TProfilGraphDig(0, i, GetGraphColour(i)), p.GraphsDig[i]) << i;
}

TEST(MesswDiagrProfilData, NewProfileAndGraphDefaults)
{
    const TProfil p;
    EXPECT_EQ("", p.Name);
    EXPECT_EQ(-10, p.YStdMin);
    EXPECT_EQ(130, p.YStdMax);
    EXPECT_TRUE(p.GraphsAna.empty());
    EXPECT_TRUE(p.GraphsDig.empty());
    const TProfilGraphAna a;
    EXPECT_EQ(-1, a.Dev);
    EXPECT_EQ(-1, a.Mw);
    EXPECT_EQ(0, a.Skal);
    EXPECT_EQ(TColour(0, 0, 0, 255), a.Col);
    const TProfilGraphDig d;
    EXPECT_EQ(-1, d.Dev);
    EXPECT_EQ(TColour(0, 0, 0, 255), d.Col);
}

TEST(MesswDiagrProfilData, GraphColourTable)
{
    const TColour table[16] = {{255, 0, 0},     {0, 165, 0},     {0, 0, 255},     {0, 0, 0},
                               {255, 0, 255},   {0, 160, 160},   {128, 64, 0},    {128, 0, 192},
                               {255, 128, 0},   {0, 225, 0},     {160, 160, 0},   {0, 212, 228},
                               {255, 128, 128}, {128, 128, 128}, {120, 150, 250}, {185, 100, 50}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(table[i], GetGraphColour(i)) << i;
        EXPECT_EQ(table[i], GetGraphColour(i + 16)) << i;
    }
}

TEST(MesswDiagrProfilData, ColourOfANewGraph)
{
    auto colours = [](std::initializer_list<int> indexes) {
        std::vector<TProfilGraphAna> graphs;
        for (int i : indexes)
            graphs.emplace_back(0, 0, i < 0 ? TColour(1, 1, 1) : GetGraphColour(i));
        return graphs;
    };
    const struct
    {
        const char* what;
        std::vector<TProfilGraphAna> graphs;
        TColour expected;
    } cases[] = {
        {"empty profile", colours({}), GetGraphColour(0)},
        {"0 and 1 taken", colours({0, 1}), GetGraphColour(2)},
        {"wanted 3 taken, 0 first free", colours({3, 4, 5}), GetGraphColour(0)},
        {"own colours do not count", colours({-1, -1}), GetGraphColour(2)},
        {"wanted colour wraps at 16",
         colours({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}), GetGraphColour(1)},
        {"all sixteen taken", colours({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
         TColour(0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, GetNewGraphColour(c.graphs)) << c.what;
    }
    // The kinds are counted apart: digital graphs do not take analog colours.
    TProfil p;
    p.GraphsAna.emplace_back(0, 0, GetGraphColour(0));
    EXPECT_EQ(GetGraphColour(1), p.GetNewColourAna());
    EXPECT_EQ(GetGraphColour(0), p.GetNewColourDig());
}

TEST(MesswDiagrProfilData, ProfilesCopyByValue)
{
    TMesswDiagrProfilData list;
    TProfil p = Named("A");
    list.AddProfil(p);
    p.GraphsAna[0].Skal = 9;
    EXPECT_EQ(5, list.GetProfil(0).GraphsAna[0].Skal);
    TMesswDiagrProfilData copy = list;
    copy.GetProfil(0).Name = "changed";
    EXPECT_EQ("A", list.GetProfil(0).Name);
    EXPECT_TRUE(copy != list);
}

TEST(StatDiagrProfilData, DefaultProfileHasNoGraphs)
{
    const TStatDiagrProfilData list;
    const TStatProfil& p = list.GetProfil(0);
    EXPECT_EQ(0, p.DiagrType);
    EXPECT_TRUE(p.Graphs.empty());
    const TStatProfilGraph g;
    EXPECT_EQ(-1, g.Dev);
    EXPECT_EQ(-1, g.Mw);
    EXPECT_EQ(TColour(0, 0, 0, 255), g.Col);
}

TEST(StatDiagrProfilData, SetDiagrTypeKeepsOnlyKnownTypes)
{
    const struct
    {
        int type;
        int stored;
        bool asserts;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 0, true}, {-1, 0, true}, {200, 0, true}};
    for (const auto& c : cases) {
        TStatProfil p;
        p.DiagrType = 1;
        TAssertCatcher catcher;
        p.SetDiagrType(c.type);
        EXPECT_EQ(c.stored, p.GetDiagrType()) << c.type;
        EXPECT_EQ(c.asserts, catcher.Count() > 0) << c.type;
    }
}
