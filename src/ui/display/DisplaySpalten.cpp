#include "ui/display/DisplaySpalten.h"

#include <algorithm>

namespace {

// Kept free at the right of the last column.
constexpr int Rand = 4;

} // namespace

TDisplaySpalten GetDisplaySpalten(int breite, int spalte, int voll, int wertText)
{
    TDisplaySpalten s;
    const int frei = std::max(0, breite - Rand);
    if (breite >= voll || voll <= 0) {
        s.name = s.bez = std::min(spalte, frei / 2);
    } else {
        // The full-size proportions: each name column spalte of voll.
        s.name = s.bez = static_cast<int>(static_cast<long long>(spalte) * breite / voll);
    }
    s.wert = frei - s.name - s.bez;
    if (s.wert < wertText) {
        s.wert = std::min(wertText, frei);
        s.name = s.bez = (frei - s.wert) / 2;
    }
    return s;
}
