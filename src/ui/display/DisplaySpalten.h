#pragma once
// The widths on the current-values page without a window: how a value list's width goes to its
// three columns (standard name, customer's name, value), and how the page's width goes to its
// lists. The page measures its texts; this decides.

#include <vector>

// What the texts of a list's columns need, in pixels, each cell's margins included: the widest
// text of the column. 0 for a column whose texts are all empty (the customer's names where none
// was given, the values before the first arrive).
struct TDisplayBedarf
{
    int name = 0; // the device type's standard names
    int bez = 0;  // the customer's names
    int wert = 0; // the value texts with their units
};

// Widths in pixels.
struct TDisplaySpalten
{
    int name = 0; // the device type's standard name of the value
    int bez = 0;  // the customer's name of the value
    int wert = 0; // the value text with its unit
};

// What a list's rows' area must be wide for every text of `bedarf` to be whole, with the margin
// that GetDisplaySpalten keeps free at the right.
int GetDisplayBreite(const TDisplayBedarf& bedarf);

// Column widths for a list whose rows' area is `breite` pixels wide. `spalte` is the full-size
// width of a name column (90 dialog units, in pixels).
//
// Where every text fits, each column gets what its texts need; what is left widens the name
// columns up to `spalte` and then goes to the value column. A customer's-name column without
// text stays at 0, giving its width to the others. Narrower: the value column keeps what its
// texts need (the value is what the page is for), and the two name columns share the rest, the
// one that needs less whole first. No width is negative, and together they leave 4 pixels of
// `breite` free, so that no horizontal scroll bar comes up.
TDisplaySpalten GetDisplaySpalten(int breite, int spalte, const TDisplayBedarf& bedarf);

// The widths of lists side by side that share `breite` pixels; `bedarf` holds what each list
// needs for all its texts, `minListe` the narrowest a list gets while `breite` allows.
//
// Where every list gets what it needs, they are as equal as that allows: two that fit in half
// of `breite` get a half each, and one that needs more takes what it needs from the other's
// room to spare. Narrower, the list that needs less is whole first. The widths add up to
// `breite` (none when it is not positive), in the order of `bedarf`.
std::vector<int> GetDisplayListen(int breite, int minListe, const std::vector<int>& bedarf);
