#pragma once
// Arithmetic of the serial and Ethernet loggers' step counter: 24 bits, one step per time unit
// of the logger, starting again at 0 after 0xFFFFFF (about 5.3 years at 10 s).

#include <cstdint>

constexpr int64_t kZaehlerBereich = int64_t(1) << 24;
// A later counter below an earlier one is the wrap only when few steps lie across it; a larger
// fall is a restart of the counter (the logger lost power), which no step count bridges.
// Taking a restart for a wrap would place records far away, so the bound is tight.
constexpr int64_t kMaxWrapSchritte = int64_t(1) << 20; // about 121 days at 10 s

// Steps from counter `from` forward to counter `to`; -1 when `to` cannot follow `from`: a fall
// across which more than maxWrap steps would lie. The caller may know a tighter bound (the
// time that has passed at most) than the general one.
inline int64_t ZaehlerSchritte(int from, int to, int64_t maxWrap = kMaxWrapSchritte)
{
    if (to >= from)
        return static_cast<int64_t>(to) - from;
    const int64_t wrapped = static_cast<int64_t>(to) + kZaehlerBereich - from;
    return wrapped > 0 && wrapped <= maxWrap ? wrapped : -1;
}
