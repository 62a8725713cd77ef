#pragma once
// The widths of the three columns of a value list on the current-values page (standard name,
// customer's name, value), without a window: the page measures, this decides.

// Widths in pixels.
struct TDisplaySpalten
{
    int name = 0; // the device type's standard name of the value
    int bez = 0;  // the customer's name of the value
    int wert = 0; // the value text with its unit
};

// Column widths for a list whose client area is `breite` pixels wide. `spalte` and `voll` are
// the full-size widths of one name column and of the whole list (90 and 250 dialog units, in
// pixels); `wertText` is what the widest value text shown needs, margins included (0 while none
// is shown).
//
// From full width on, the name columns keep their width and the value column takes the rest,
// less 4 pixels so that no horizontal scroll bar comes up. A narrower list (two lists side by
// side in a window of the program's first size) shrinks the three in proportion, but never the
// value column below `wertText`: the name columns give up their width first, as the value is
// what the page is for. No width is negative.
TDisplaySpalten GetDisplaySpalten(int breite, int spalte, int voll, int wertText);
