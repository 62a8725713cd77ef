#pragma once
// Process-wide settings the tests share with the program's own start-up.

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

// Time-zone dependent tests (daylight-saving days) expect Berlin time whoever runs them.
inline void InitTestTimeZone()
{
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
}

// The program sets LC_CTYPE to a UTF-8 locale first thing (wx leaves it at "C", where UTF-8
// literals with umlauts convert to empty strings); tests do the same.
inline void InitTestCType()
{
    const char* ctype = std::setlocale(LC_CTYPE, "");
    if (!ctype || (!std::strstr(ctype, "UTF-8") && !std::strstr(ctype, "utf8")))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Switches LC_ALL to a locale for the lifetime of the object (LC_CTYPE stays UTF-8).
class TScopedLocale
{
public:
    explicit TScopedLocale(const char* name)
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_Old = old ? old : "C";
        m_bOk = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~TScopedLocale()
    {
        std::setlocale(LC_ALL, m_Old.c_str());
        InitTestCType();
    }
    bool IsOk() const { return m_bOk; }

private:
    std::string m_Old;
    bool m_bOk;
};
