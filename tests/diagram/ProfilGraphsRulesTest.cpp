// The window-less decisions of the profile dialogs: limits, validity of entries, texts of rows
// and tree items, row moves, the standard Y range, names, standard colours and the questions
// asked when values are added beyond a list's limit.

#include "diagram/ProfilGraphsRules.h"

#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

wxString U(const char* s)
{
    return wxString::FromUTF8(s);
}

// CorrectYStd swaps reversed bounds, widens a span below 5 to min + 5, and when the widened max
// passes 280 moves the range down to 275 ... 280; so 278 ... 279 becomes 278 ... 283 and then 275
// ... 280.
TEST(ProfilGraphsRules, StandardYRangeCorrections)
{
    struct Case
    {
        int min, max, wantMin, wantMax;
    };
    const Case cases[] = {
        {120, 20, 20, 120},                     // exchanged
        {100, 102, 100, 105},                   // narrower than 5: widened
        {278, 279, 275, 280},                   // widened past 280: pushed down
        {280, 280, 275, 280}, {50, 55, 50, 55}, // exactly 5 stays
        {10, 14, 10, 15},     {-70, -70, -70, -65},
        {-70, 280, -70, 280}, {30, 29, 29, 34}, // exchanged, then widened
    };
    for (const Case& c : cases) {
        int min = c.min;
        int max = c.max;
        CorrectYStd(min, max);
        EXPECT_EQ(min, c.wantMin) << c.min << " ... " << c.max;
        EXPECT_EQ(max, c.wantMax) << c.min << " ... " << c.max;
    }
}

TEST(ProfilGraphsRules, NamesAreComparedExactly)
{
    wxArrayString names;
    names.Add("Sommer");
    names.Add(" Winter");
    names.Add(U("Übergang"));
    struct Case
    {
        wxString name;
        bool unique;
    };
    // The comparison is case-sensitive and counts leading and trailing spaces, so "sommer",
    // "Sommer " and "Winter" are new names, and a name of spaces alone passes this check.
    const Case cases[] = {
        {"Sommer", false},      {"sommer", true},      {"SOMMER", true},
        {"Sommer ", true},      {"Winter", true},      {" Winter", false},
        {U("Übergang"), false}, {U("übergang"), true}, {"   ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProfilNameUnique(names, c.name), c.unique) << c.name;
    // While only the automatic default profile exists, its empty name is the only one.
    wxArrayString nurDefault;
    nurDefault.Add(wxString());
    EXPECT_TRUE(IsProfilNameUnique(nurDefault, "A"));
}

TEST(ProfilGraphsRules, RowMovesAndRearrangePermutations)
{
    struct Sel
    {
        int sel, rows;
        bool up, down, remove;
        int afterRemove;
    };
    // CanMoveUp needs 0 < sel < rows, CanMoveDown needs 0 ≤ sel < rows − 1 and CanRemove needs 0 ≤
    // sel < rows; after a removal the selection keeps its index while a row is still there, so
    // removing the last of 3 rows gives -1, not row 1.
    const Sel sels[] = {
        {-1, 3, false, false, false, -1}, {0, 3, false, true, true, 0},   {1, 3, true, true, true, 1},
        {2, 3, true, false, true, -1},    {0, 1, false, false, true, -1}, {3, 3, false, false, false, -1},
    };
    for (const Sel& s : sels) {
        SCOPED_TRACE(testing::Message() << s.sel << " of " << s.rows);
        EXPECT_EQ(CanMoveUp(s.sel, s.rows), s.up);
        EXPECT_EQ(CanMoveDown(s.sel, s.rows), s.down);
        EXPECT_EQ(CanRemove(s.sel, s.rows), s.remove);
        if (s.remove) {
            EXPECT_EQ(GetSelAfterRemove(s.sel, s.rows - 1), s.afterRemove);
        }
    }

    struct Move
    {
        int s, t;
        std::vector<int> order;
    };
    // Applying the swaps in order moves row s to t and shifts the rows between by one: 0 → 3 turns
    // 0 1 2 3 into 1 2 3 0; s equal to t or a negative s gives no swaps.
    const Move moves[] = {
        {0, 3, {1, 2, 3, 0}}, {3, 0, {3, 0, 1, 2}}, {1, 1, {0, 1, 2, 3}},
        {2, 1, {0, 2, 1, 3}}, {1, 2, {0, 2, 1, 3}}, {0, 1, {1, 0, 2, 3}},
    };
    for (const Move& m : moves) {
        // The list starts as 0..3, so its final order shows where each original row ended up.
        std::vector<int> rows(4);
        std::iota(rows.begin(), rows.end(), 0);
        for (const auto& sw : GetRearrangeSwaps(m.s, m.t))
            std::swap(rows[static_cast<size_t>(sw.first)], rows[static_cast<size_t>(sw.second)]);
        EXPECT_EQ(rows, m.order) << m.s << " -> " << m.t;
    }
    EXPECT_TRUE(GetRearrangeSwaps(2, 2).empty());
    EXPECT_TRUE(GetRearrangeSwaps(-1, 2).empty());
}

TEST(ProfilGraphsRules, Limits)
{
    EXPECT_EQ(TAnzProfilGraphsMax, 16);
    EXPECT_EQ(TAnzStatGraphsMax, 8);
    struct Case
    {
        int rows;
        size_t offered;
        int max, taken;
    };
    // taken = min(offered, max − rows) and never below 0: 13 rows plus 5 with max 16 take 3, and 9
    // rows with max 8 take 0.
    const Case cases[] = {
        {13, 5, 16, 3}, {16, 1, 16, 0}, {0, 20, 16, 16}, {0, 0, 16, 0}, {6, 3, 8, 2},
        {7, 2, 8, 1},   {8, 1, 8, 0},   {9, 1, 8, 0},    {0, 8, 8, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAnzAufnahme(c.rows, c.offered, c.max), c.taken) << c.rows << "+" << c.offered;
}

// Device 0: a second-generation device with 20 analog and 3 digital values, all counters;
// device 1: MK140 (5 analog values, value 4 the energy counter, no digital value).
struct TDevFixture : ::testing::Test
{
    TSetupData setup;
    CDevList devList;
    TBezeichnungen bez{64, 64, 8};

    void SetUp() override
    {
        ASSERT_TRUE(devList.AddDev(DEVTYP_PT510, 20, 3));
        ASSERT_TRUE(devList.AddDev(DEVTYP_MK140, 0, 0));
    }
};

TEST_F(TDevFixture, ValidityOfEntries)
{
    struct Case
    {
        int dev, mw;
        bool ana, dig, stat;
    };
    // Device 0 allows analog 0..19, digital 0..2 and statistics on every analog value; device 1
    // allows analog 0..4, no digital value and statistics only on value 4; an unknown device or a
    // negative value is never valid.
    const Case cases[] = {
        {0, 0, true, true, true},     {0, 2, true, true, true},     {0, 3, true, false, true},
        {0, 19, true, false, true},   {0, 20, false, false, false}, {1, 3, true, false, false},
        {1, 4, true, false, true},    {1, 5, false, false, false},  {2, 0, false, false, false},
        {-1, 0, false, false, false}, {0, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dev << "/" << c.mw);
        EXPECT_EQ(IsValidProfilGraph(devList, c.dev, c.mw, true), c.ana);
        EXPECT_EQ(IsValidProfilGraph(devList, c.dev, c.mw, false), c.dig);
        EXPECT_EQ(IsValidStatGraph(devList, setup, c.dev, c.mw), c.stat);
    }
}

TEST_F(TDevFixture, RowAndTreeTexts)
{
    // Labels in bez are found by device and value index; a set label adds " - " and its text after
    // the standard name.
    bez.Dev(0).SetBezAnalog(1, "Vorlauf");
    bez.Dev(0).DevBez = "Keller";
    const CDevice& dev0 = devList.Dev(0);
    // With more than one device a row starts with the device number counted from 1 and "/".
    EXPECT_EQ(GetGraphRowText(devList, setup, bez, 0, 0, true), "1/" + dev0.GetStdBezAna(0, true, 0));
    EXPECT_EQ(GetGraphRowText(devList, setup, bez, 0, 1, true),
              "1/" + dev0.GetStdBezAna(1, true, 0) + " - Vorlauf");
    EXPECT_EQ(GetGraphRowText(devList, setup, bez, 1, 2, true),
              "2/" + devList.Dev(1).GetStdBezAna(2, true, 0));
    EXPECT_EQ(GetGraphRowText(devList, setup, bez, 0, 2, false), "1/" + dev0.GetStdBezDig(2, true, 0));
    EXPECT_EQ(GetTreeDevText(devList, bez, 0), U("Gerät1 (") + dev0.GetTypBez() + ") - Keller");
    EXPECT_EQ(GetTreeDevText(devList, bez, 1), U("Gerät2 (") + devList.Dev(1).GetTypBez() + ")");
    // Tree items use the standard name with false as second argument and carry no device number.
    EXPECT_EQ(GetTreeMesswText(devList, setup, bez, 0, 1, true),
              dev0.GetStdBezAna(1, false, 0) + " - Vorlauf");
    EXPECT_EQ(GetTreeMesswText(devList, setup, bez, 0, 0, false), dev0.GetStdBezDig(0, false, 0));

    // With one device the row has no device number.
    CDevList one;
    ASSERT_TRUE(one.AddDev(DEVTYP_PT510, 4, 0));
    // The label of device 0, analog 1 applies here as well, since bez is looked up by index, not
    // by device list.
    EXPECT_EQ(GetGraphRowText(one, setup, bez, 0, 1, true),
              one.Dev(0).GetStdBezAna(1, true, 0) + " - Vorlauf");
}

TEST_F(TDevFixture, AppendedEntriesAreFilteredCappedAndColoured)
{
    const TColour rot(255, 0, 0), gruen(0, 165, 0), blau(0, 0, 255), schwarz(0, 0, 0);
    auto valid = [this](const TProfilGraphAna& g) { return IsValidProfilGraph(devList, g.Dev, g.Mw, true); };

    // New graphs in an empty list take the table in order.
    std::vector<TProfilGraphAna> graphs;
    // The second argument is the position the new entries start at; entry n takes table colour n
    // as its candidate, so in an empty list the four entries get red, green, blue and black.
    AppendGraphEntries(graphs, MakeGraphEntries<TProfilGraphAna>({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 0, 16),
                       true, 16, valid);
    ASSERT_EQ(graphs.size(), 4u);
    EXPECT_EQ(graphs[0].Col, rot);
    EXPECT_EQ(graphs[1].Col, gruen);
    EXPECT_EQ(graphs[2].Col, blau);
    EXPECT_EQ(graphs[3].Col, schwarz);

    // One graph recoloured to the table's second colour: the next new one (candidate green) is red.
    std::vector<TProfilGraphAna> eins{TProfilGraphAna(0, 0, gruen)};
    // A candidate already used in the list is replaced by a free table colour, here red, the first
    // entry.
    AppendGraphEntries(eins, MakeGraphEntries<TProfilGraphAna>({{0, 5}}, 1, 16), true, 16, valid);
    ASSERT_EQ(eins.size(), 2u);
    EXPECT_EQ(eins[1].Col, rot);

    // A profile of 20 graphs, two of them no longer valid: the first 16 valid ones, colours kept.
    std::vector<TProfilGraphAna> profil;
    // Entry 3 names device 7 and entry 5 value 99, both invalid; the fourth constructor argument
    // lands in Skal, so entry i carries colour (i, 1, 2) and Skal i % 38.
    for (int i = 0; i < 20; ++i)
        profil.emplace_back(i == 3 ? 7 : 0, i == 5 ? 99 : i, TColour(static_cast<unsigned char>(i), 1, 2),
                            i % 38);
    std::vector<TProfilGraphAna> shown;
    // With false the entries keep their own colours; appending stops after 16 valid entries,
    // namely 0–2, 4 and 6–17, and the return value holds exactly the appended entries.
    const std::vector<TProfilGraphAna> added = AppendGraphEntries(shown, profil, false, 16, valid);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(added, shown);
    EXPECT_EQ(shown[3].Mw, 4); // entries 3 and 5 were skipped
    EXPECT_EQ(shown[4].Mw, 6);
    EXPECT_EQ(shown[15].Mw, 17);
    EXPECT_EQ(shown[15].Col, TColour(17, 1, 2));
    EXPECT_EQ(shown[15].Skal, 17);

    // Adding 5 values to 13 graphs adds the first 3.
    std::vector<TProfilGraphAna> dreizehn(shown.begin(), shown.begin() + 13);
    // Only 16 − 13 = 3 of the 5 fit, so values 1, 2 and 3 are appended in the order offered.
    AppendGraphEntries(dreizehn,
                       MakeGraphEntries<TProfilGraphAna>({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, 13, 16),
                       true, 16, valid);
    ASSERT_EQ(dreizehn.size(), 16u);
    EXPECT_EQ(dreizehn[15].Mw, 3);

    // Statistics: red, green, blue; without the red one, the next (candidate blue) is red.
    auto statValid = [this](const TStatProfilGraph& g) {
        return IsValidStatGraph(devList, setup, g.Dev, g.Mw);
    };
    std::vector<TStatProfilGraph> stat;
    // Statistics lists have limit 8; the invalid 1/3 is dropped and colours follow the kept
    // position, so the third kept entry, offered fourth, is blue rather than black.
    AppendGraphEntries(stat, MakeGraphEntries<TStatProfilGraph>({{0, 0}, {1, 3}, {1, 4}, {0, 1}}, 0, 8), true,
                       8, statValid);
    ASSERT_EQ(stat.size(), 3u); // 1/3 is no counter
    EXPECT_EQ(stat[2].Col, blau);
    stat.erase(stat.begin());
    AppendGraphEntries(stat, MakeGraphEntries<TStatProfilGraph>({{0, 9}}, 2, 8), true, 8, statValid);
    EXPECT_EQ(stat.back().Col, rot);
}

// The questions of adding values, answered as the user would.
TEST(ProfilGraphsRulesMsg, AddButtonOfTheDisplayDialog)
{
    struct Case
    {
        int rowsAna;
        size_t na;
        int rowsDig;
        size_t nd;
        int answer; // 0: no question expected
        const char* text;
        bool add;
    };
    // Each kind has limit 16; a single question at site 1.125 names only the kinds that do not
    // fit, for example 15 + 3 allows 1 analog and 16 + 2 allows no digital value. OK returns true
    // even when no value can be added, CANCEL returns false, a case where all values fit asks
    // nothing, and offering nothing returns false.
    const Case cases[] = {
        {15, 3, 16, 2, wxOK,
         "Es kann maximal 1 analoger Messwert hinzugefügt werden.\nEs kann kein digitaler Messwert "
         "hinzugefügt "
         "werden. Die maximale Anzahl ist bereits erreicht.",
         true},
        {15, 3, 16, 2, wxCANCEL, nullptr, false},
        {12, 6, 0, 1, wxOK, "Es können maximal 4 analoge Messwerte hinzugefügt werden.", true},
        {16, 1, 0, 0, wxOK,
         "Es kann kein analoger Messwert hinzugefügt werden. Die maximale Anzahl ist bereits erreicht.",
         true},
        {0, 0, 14, 3, wxOK, "Es können maximal 2 digitale Messwerte hinzugefügt werden.", true},
        {10, 6, 15, 1, 0, nullptr, true},
        {0, 0, 0, 0, 0, nullptr, false},
    };
    int parentStandIn = 0;
    auto* parent = reinterpret_cast<wxWindow*>(&parentStandIn);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowsAna << "+" << c.na << ", " << c.rowsDig << "+" << c.nd);
        TMsgRecorder msgs;
        if (c.answer != 0)
            msgs.Answer(c.answer);
        // Every question here is expected at site 1.125, with the given parent and the OK, CANCEL
        // and exclamation style.
        EXPECT_EQ(AskProfilAddMessw(c.rowsAna, c.na, c.rowsDig, c.nd, parent), c.add);
        ASSERT_EQ(msgs.Messages().size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.125"});
            EXPECT_EQ(msgs.Messages()[0].style, wxOK | wxCANCEL | wxICON_EXCLAMATION);
            EXPECT_EQ(msgs.Messages()[0].parent, parent);
            if (c.text != nullptr) {
                EXPECT_EQ(msgs.Messages()[0].text, U(c.text));
            }
        }
    }
}

TEST(ProfilGraphsRulesMsg, DropOnADisplayGraphList)
{
    struct Case
    {
        int rows;
        size_t nList, nOther;
        bool analog;
        std::vector<int> answers;
        std::vector<wxString> sites;
        const char* lastText;
        bool add;
    };
    // nList counts values of the list's own kind and nOther those of the other kind. A full list
    // gets a notice at 1.122 and false whatever the answer; values of the other kind are asked
    // about at 1.123 and too many values at 1.124, in that order when both apply. With no value of
    // the list's kind, OK still gives false, and the text is plural when more than one value is
    // offered in total.
    const Case cases[] = {
        {16,
         1,
         0,
         true,
         {wxOK},
         {"1.122"},
         "Der Messwert kann nicht hinzugefügt werden. Die maximale Anzahl ist bereits erreicht.",
         false},
        {16,
         1,
         2,
         false,
         {wxOK},
         {"1.122"},
         "Die Messwerte können nicht hinzugefügt werden. Die maximale Anzahl ist bereits erreicht.",
         false},
        {3, 1, 2, false, {wxOK}, {"1.123"}, "Es können nur digitale Messwerte hinzugefügt werden.", true},
        {3, 1, 2, true, {wxCANCEL}, {"1.123"}, "Es können nur analoge Messwerte hinzugefügt werden.", false},
        {3, 0, 2, true, {wxOK}, {"1.123"}, nullptr, false},
        {14, 3, 0, true, {wxOK}, {"1.124"}, "Es können maximal 2 Messwerte hinzugefügt werden.", true},
        {15, 2, 0, false, {wxCANCEL}, {"1.124"}, "Es kann maximal 1 Messwert hinzugefügt werden.", false},
        {14, 3, 1, true, {wxOK, wxOK}, {"1.123", "1.124"}, nullptr, true},
        {13, 3, 0, true, {}, {}, nullptr, true},
        {0, 0, 0, true, {}, {}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << "+" << c.nList << "/" << c.nOther << (c.analog ? " ana" : " dig"));
        TMsgRecorder msgs;
        for (int a : c.answers)
            msgs.Answer(a);
        EXPECT_EQ(AskProfilDropMessw(c.rows, c.nList, c.nOther, c.analog), c.add);
        EXPECT_EQ(msgs.Sites(), c.sites);
        // No drop question here has a parent window.
        for (const TMsgRequest& m : msgs.Messages())
            EXPECT_EQ(m.parent, nullptr);
        if (c.lastText != nullptr) {
            EXPECT_EQ(msgs.Messages().back().text, U(c.lastText));
        }
    }
}

TEST(ProfilGraphsRulesMsg, ValuesOfferedToTheStatisticsList)
{
    int parentStandIn = 0;
    auto* parent = reinterpret_cast<wxWindow*>(&parentStandIn);
    struct Case
    {
        int rows;
        size_t n;
        bool drop;
        int answer;
        const char* site;
        const char* text;
        bool add;
    };
    // The limit is 8; a drop asks at 1.144 or 1.145 without a parent, the button asks at 1.146 or
    // 1.147 with the given parent; a full list is refused even after OK, and one value gives
    // singular texts.
    const Case cases[] = {
        {8, 1, true, wxOK, "1.144",
         "Der Messwert kann nicht hinzugefügt werden. Die maximale Anzahl ist bereits erreicht.", false},
        {8, 3, false, wxOK, "1.146",
         "Die Messwerte können nicht hinzugefügt werden. Die maximale Anzahl ist bereits erreicht.", false},
        {6, 3, true, wxOK, "1.145", "Es können maximal 2 Messwerte hinzugefügt werden.", true},
        {6, 3, false, wxCANCEL, "1.147", "Es können maximal 2 Messwerte hinzugefügt werden.", false},
        {7, 2, false, wxOK, "1.147", "Es kann maximal 1 Messwert hinzugefügt werden.", true},
        {3, 5, true, 0, nullptr, nullptr, true},
        {3, 0, false, 0, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "+" << c.n << (c.drop ? " drop" : " button"));
        TMsgRecorder msgs;
        if (c.answer != 0)
            msgs.Answer(c.answer);
        EXPECT_EQ(AskStatAddMessw(c.rows, c.n, c.drop, parent), c.add);
        ASSERT_EQ(msgs.Messages().size(), c.site != nullptr ? 1u : 0u);
        if (c.site != nullptr) {
            EXPECT_EQ(msgs.Messages()[0].site, c.site);
            EXPECT_EQ(msgs.Messages()[0].text, U(c.text));
            EXPECT_EQ(msgs.Messages()[0].parent, c.drop ? nullptr : parent);
        }
    }
}

} // namespace
