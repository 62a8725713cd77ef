// The columns of the current-values lists: the full-size widths where they fit, and in a
// narrower list every value still as wide as its text needs.
#include "ui/display/DisplaySpalten.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplaySpaltenTest, ValueColumnKeepsWhatItsTextNeeds)
{
    // A name column of 180 and a list of 500 pixels at full size (90 and 250 dialog units).
    const int spalte = 180, voll = 500;
    const struct
    {
        const char* name;
        int breite, wertText;
        TDisplaySpalten expected;
    } cases[] = {
        {"full size: the rest for the value", 500, 100, {180, 180, 136}},
        {"wider: the value column grows", 700, 100, {180, 180, 336}},
        {"full size, a value wider than the rest", 500, 200, {148, 148, 200}},
        {"narrower, no value yet: in proportion", 350, 0, {126, 126, 94}},
        {"narrower, the proportion suffices", 350, 90, {126, 126, 94}},
        // Two lists side by side in a window of 800 pixels: the names give way.
        {"narrower, the value needs more", 350, 120, {113, 113, 120}},
        {"too narrow even for the value", 100, 120, {0, 0, 96}},
        {"no width", 0, 50, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TDisplaySpalten s = GetDisplaySpalten(c.breite, spalte, voll, c.wertText);
        EXPECT_EQ(s.name, c.expected.name);
        EXPECT_EQ(s.bez, c.expected.bez);
        EXPECT_EQ(s.wert, c.expected.wert);
        // Never wider than the list with its margin: no horizontal scroll bar.
        EXPECT_LE(s.name + s.bez + s.wert, c.breite > 4 ? c.breite - 4 : 0);
    }
}

} // namespace
