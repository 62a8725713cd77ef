#pragma once
// The toolkit leaves the C library's LC_CTYPE at "C" (and a locale initialised from an
// environment without UTF-8 sets it there too); then UTF-8 literals with umlauts convert to
// empty strings. The program keeps LC_CTYPE at a UTF-8 locale: the environment's when it is
// UTF-8, else "C.UTF-8".

#include <clocale>
#include <cstring>

inline bool IsUtf8CType(const char* name)
{
    return name && (std::strstr(name, "UTF-8") || std::strstr(name, "utf8") || std::strstr(name, "UTF8") ||
                    std::strstr(name, "utf-8"));
}

// From the environment; "C.UTF-8" when that is not UTF-8.
inline void InitUtf8CType()
{
    if (!IsUtf8CType(std::setlocale(LC_CTYPE, "")))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Keeps the current LC_CTYPE when it is UTF-8, else as InitUtf8CType.
inline void KeepUtf8CType()
{
    if (!IsUtf8CType(std::setlocale(LC_CTYPE, nullptr)))
        InitUtf8CType();
}
