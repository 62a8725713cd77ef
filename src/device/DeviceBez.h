#pragma once
// Standard value names of the device types, as tables of index ranges.
//
// A row covers the indices first, first + step, ... up to last. Its German pattern (short or
// long) is translated and, when it holds "%d", gets the number n = (index + add) / div.

#include <wx/string.h>
#include <wx/translation.h> // wxTRANSLATE marks the patterns for the catalog

#include <climits>
#include <cstddef>

struct TStdBezRow
{
    int first;
    int last;
    int step;
    const char* kurz;
    const char* lang;
    int add; // n = (index + add) / div
    int div; // 0: the pattern has no number
};

constexpr int BEZ_ALLE = INT_MAX; // `last` of a row that covers every index from `first` on

// Translates the pattern and puts n into its "%d" (patterns without one are only translated).
wxString FormatStdBez(const char* pattern, int n);

// The name of `index` from the table; an index no row covers asserts and gives "???".
wxString LookupStdBez(const TStdBezRow* rows, size_t count, int index, bool bKurz);

template <size_t N> wxString LookupStdBez(const TStdBezRow (&rows)[N], int index, bool bKurz)
{
    return LookupStdBez(rows, N, index, bKurz);
}

// True when the index is in `indices`.
template <size_t N> bool IsIndexIn(const int (&indices)[N], int index)
{
    for (int i : indices)
        if (i == index)
            return true;
    return false;
}
