// The widths of the current-values page: its lists' columns after what their texts need, and the
// page's width shared between its lists.
#include "ui/display/DisplaySpalten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A name column of 180 pixels at full size (90 dialog units).
constexpr int Spalte = 180;

TEST(DisplaySpaltenTest, ColumnsFollowWhatTheirTextsNeed)
{
    const struct
    {
        const char* name;
        int breite;
        TDisplayBedarf bedarf;
        TDisplaySpalten expected;
    } cases[] = {
        {"room to spare, no customer's names: that column stays closed", 500, {80, 0, 100}, {180, 0, 316}},
        {"room to spare with customer's names: both at full size", 500, {80, 90, 100}, {180, 180, 136}},
        // The heat meter's "Rücklauftemperatur" was cut to a full-size column beside an empty one.
        {"a standard name wider than full size keeps its width", 500, {250, 0, 100}, {250, 0, 246}},
        {"no values yet: the value column takes the rest", 350, {80, 0, 0}, {180, 0, 166}},
        {"little to spare: the narrower name column widens first", 300, {80, 120, 60}, {116, 120, 60}},
        {"too narrow for the names: the shorter one whole", 250, {80, 200, 60}, {80, 106, 60}},
        {"too narrow for either name: equal shares", 250, {150, 200, 60}, {93, 93, 60}},
        {"the odd pixel goes to the value", 251, {150, 200, 60}, {93, 93, 61}},
        {"too narrow even for the value", 100, {80, 0, 120}, {0, 0, 96}},
        {"no width", 0, {80, 0, 50}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TDisplaySpalten s = GetDisplaySpalten(c.breite, Spalte, c.bedarf);
        EXPECT_EQ(s.name, c.expected.name);
        EXPECT_EQ(s.bez, c.expected.bez);
        EXPECT_EQ(s.wert, c.expected.wert);
        // The list's width less its margin, no more: no horizontal scroll bar.
        EXPECT_EQ(s.name + s.bez + s.wert, std::max(0, c.breite - 4));
    }
}

// Over every width of a list: from the width GetDisplayBreite names on every text is whole, and
// below it the value still is wherever it fits at all.
TEST(DisplaySpaltenTest, EveryTextIsWholeWhereTheListHasRoom)
{
    const TDisplayBedarf bedarfe[] = {{140, 0, 110}, {80, 260, 70}, {300, 250, 0}, {0, 0, 0}};
    for (const TDisplayBedarf& b : bedarfe) {
        const int genug = GetDisplayBreite(b);
        EXPECT_EQ(genug, b.name + b.bez + b.wert + 4);
        for (int breite = 0; breite <= 800; ++breite) {
            SCOPED_TRACE(testing::Message() << b.name << "/" << b.bez << "/" << b.wert << " in " << breite);
            const TDisplaySpalten s = GetDisplaySpalten(breite, Spalte, b);
            EXPECT_GE(s.wert, std::min(b.wert, std::max(0, breite - 4)));
            if (breite >= genug) {
                EXPECT_GE(s.name, b.name);
                EXPECT_GE(s.bez, b.bez);
            }
            if (b.bez == 0) {
                EXPECT_EQ(s.bez, 0);
            }
        }
    }
}

TEST(DisplaySpaltenTest, ListsShareThePageAfterWhatTheyNeed)
{
    // Neither list narrower than 240 pixels while the page allows.
    const int minListe = 240;
    const struct
    {
        const char* name;
        int breite;
        std::vector<int> bedarf, expected;
    } cases[] = {
        {"both fit in half: halves", 740, {300, 200}, {370, 370}},
        {"the odd pixel to the first", 741, {300, 200}, {371, 370}},
        {"one needs more than half: it takes the other's spare", 740, {450, 200}, {450, 290}},
        {"the other needs more", 740, {200, 450}, {290, 450}},
        {"a small need still gets the minimum", 740, {600, 50}, {500, 240}},
        {"too narrow for both: the one that needs less whole", 600, {450, 250}, {350, 250}},
        {"too narrow for either: halves", 400, {450, 300}, {200, 200}},
        {"one list takes it all", 700, {300}, {700}},
        {"no width", 0, {300, 200}, {0, 0}},
        {"less than none", -5, {300, 200}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetDisplayListen(c.breite, minListe, c.bedarf), c.expected);
    }
}

} // namespace
