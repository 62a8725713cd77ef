#pragma once
// The program's version: one record for everything that shows or sends it (the About box, the
// web portal's user agent). Raise it here and nowhere else.

struct TProgramVersion
{
    int Major;
    int Minor;          // shown with two digits: 2.05, 2.15
    const char* Suffix; // appended as it is ("" for a plain release)
};

constexpr TProgramVersion g_ProgramVersion{2, 15, ""};
