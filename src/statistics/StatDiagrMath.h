#pragma once
// Arithmetic shared by the statistics diagram's parts (internal to this folder): values that
// leave the integer range are saturated, never wrapped or truncated from infinity.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace StatDiagr {

inline int SaturateInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline int64_t Saturate64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<int64_t>::max() / 2;
    if (v <= -9.2e18)
        return std::numeric_limits<int64_t>::min() / 2;
    return static_cast<int64_t>(v);
}

// A pixel position bounded to where the toolkit can still draw.
inline int Clamp64(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, -1073741824, 1073741823));
}

} // namespace StatDiagr
