#pragma once
// The system locale as the program meets it: the environment names a locale, the program
// initialises the toolkit's locale from it and keeps LC_CTYPE at UTF-8. Files "in the system
// encoding" follow the environment's locale, numbers its decimal separator.

#include "app/Utf8Locale.h"
#include "support/TestEnv.h"

#include <wx/intl.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

// Sets LC_ALL (and LOCPATH when given) in the environment and initialises a toolkit locale
// from it, as the program's start-up does; restores everything when it goes.
class TSystemLocale
{
public:
    explicit TSystemLocale(const char* name, const std::string& locPath = std::string())
    {
        Save("LC_ALL", m_OldLcAll);
        Save("LOCPATH", m_OldLocPath);
        if (!locPath.empty())
            ::setenv("LOCPATH", locPath.c_str(), 1);
        ::setenv("LC_ALL", name, 1);
        m_pLocale = std::make_unique<wxLocale>();
        m_bOk = m_pLocale->Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
        KeepUtf8CType();
    }
    ~TSystemLocale()
    {
        m_pLocale.reset();
        Restore("LC_ALL", m_OldLcAll);
        Restore("LOCPATH", m_OldLocPath);
        InitTestCType();
    }
    TSystemLocale(const TSystemLocale&) = delete;
    TSystemLocale& operator=(const TSystemLocale&) = delete;

    bool IsOk() const { return m_bOk; }

private:
    static void Save(const char* var, std::optional<std::string>& old)
    {
        if (const char* v = std::getenv(var))
            old = v;
    }
    static void Restore(const char* var, const std::optional<std::string>& old)
    {
        if (old)
            ::setenv(var, old->c_str(), 1);
        else
            ::unsetenv(var);
    }

    std::optional<std::string> m_OldLcAll;
    std::optional<std::string> m_OldLocPath;
    std::unique_ptr<wxLocale> m_pLocale;
    bool m_bOk = false;
};

// A single-byte German locale, "de_DE.ISO-8859-1". When the machine has none, it is made once
// per test run with localedef into a temporary folder that LOCPATH then names (with the
// system's folder behind it, for C.UTF-8). Empty `error` means it can be used.
struct TLatin1Locale
{
    static const char* Name() { return "de_DE.ISO-8859-1"; }
    std::string locPath; // empty when the system has the locale
    std::string error;
};
const TLatin1Locale& GetLatin1Locale();
