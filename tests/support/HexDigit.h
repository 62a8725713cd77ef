#pragma once
// The value of one hex digit, for the test helpers that read hex text (byte strings, percent
// escapes). Plain C++: the loopback peers use it without the toolkit.

// '0'..'9', 'A'..'F' and 'a'..'f' give 0..15; any other character -1.
inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
