#include "ui/display/DisplaySpalten.h"

#include <algorithm>

namespace {

// Kept free at the right of the last column.
constexpr int Rand = 4;

// What raising every width below `stand` to it (not above its cap) adds.
long long Zuwachs(const std::vector<int>& breiten, const std::vector<int>& caps, int stand)
{
    long long summe = 0;
    for (size_t i = 0; i < breiten.size(); ++i)
        summe += std::max(0, std::min(stand, caps[i]) - breiten[i]);
    return summe;
}

// Widens `breiten` towards their `caps` by at most `menge` pixels in all, the narrowest first,
// so that a short text is whole before a long one gets more; returns what is left of `menge`
// (less than one pixel per width still growing, when none reached its cap).
int Auffuellen(std::vector<int>& breiten, const std::vector<int>& caps, int menge)
{
    if (menge <= 0 || caps.empty())
        return std::max(0, menge);
    // The highest level all can be raised to with `menge`.
    int lo = 0;
    int hi = *std::max_element(caps.begin(), caps.end());
    while (lo < hi) {
        const int mitte = lo + (hi - lo + 1) / 2;
        if (Zuwachs(breiten, caps, mitte) <= menge)
            lo = mitte;
        else
            hi = mitte - 1;
    }
    const int rest = menge - static_cast<int>(Zuwachs(breiten, caps, lo));
    for (size_t i = 0; i < breiten.size(); ++i)
        breiten[i] = std::max(breiten[i], std::min(lo, caps[i]));
    return rest;
}

} // namespace

int GetDisplayBreite(const TDisplayBedarf& bedarf)
{
    return std::max(0, bedarf.name) + std::max(0, bedarf.bez) + std::max(0, bedarf.wert) + Rand;
}

TDisplaySpalten GetDisplaySpalten(int breite, int spalte, const TDisplayBedarf& bedarf)
{
    TDisplaySpalten s;
    const int frei = std::max(0, breite - Rand);
    s.wert = std::min(std::max(0, bedarf.wert), frei);
    std::vector<int> namen{0, 0};
    int rest = Auffuellen(namen, {bedarf.name, bedarf.bez}, frei - s.wert);
    // Room to spare: the name columns' full-size width keeps the page's familiar look, but a
    // customer's-name column with nothing to show stays closed.
    rest = Auffuellen(
        namen, {std::max(spalte, bedarf.name), bedarf.bez > 0 ? std::max(spalte, bedarf.bez) : 0}, rest);
    s.name = namen[0];
    s.bez = namen[1];
    s.wert += rest;
    return s;
}

std::vector<int> GetDisplayListen(int breite, int minListe, const std::vector<int>& bedarf)
{
    std::vector<int> breiten(bedarf.size(), 0);
    if (breite <= 0 || bedarf.empty())
        return breiten;
    std::vector<int> caps;
    for (int b : bedarf)
        caps.push_back(std::max(b, minListe));
    int rest = Auffuellen(breiten, caps, breite);
    // What all need is given: the rest evens the lists out.
    rest = Auffuellen(breiten, std::vector<int>(bedarf.size(), breite), rest);
    breiten.front() += rest;
    return breiten;
}
