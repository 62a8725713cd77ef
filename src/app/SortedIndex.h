#pragma once
// Index searches in a vector sorted ascending by a key, for the lists of days and time points.
// keyOf maps an element (a value or an owning pointer) to its key; keys need < and ==.
// Every search gives an index into the vector, or -1 when there is none.

#include <algorithm>
#include <iterator>

// The element whose key equals key.
template <class TVec, class TKey, class TKeyOf>
int FindSortedEqual(const TVec& vec, const TKey& key, TKeyOf keyOf)
{
    const auto it =
        std::partition_point(vec.begin(), vec.end(), [&](const auto& e) { return keyOf(e) < key; });
    return it != vec.end() && keyOf(*it) == key ? static_cast<int>(std::distance(vec.begin(), it)) : -1;
}

// The last element whose key is below key.
template <class TVec, class TKey, class TKeyOf>
int FindSortedLastBelow(const TVec& vec, const TKey& key, TKeyOf keyOf)
{
    const auto it =
        std::partition_point(vec.begin(), vec.end(), [&](const auto& e) { return keyOf(e) < key; });
    return static_cast<int>(std::distance(vec.begin(), it)) - 1;
}

// The first element whose key is above key.
template <class TVec, class TKey, class TKeyOf>
int FindSortedFirstAbove(const TVec& vec, const TKey& key, TKeyOf keyOf)
{
    const auto it =
        std::partition_point(vec.begin(), vec.end(), [&](const auto& e) { return !(key < keyOf(e)); });
    return it != vec.end() ? static_cast<int>(std::distance(vec.begin(), it)) : -1;
}
