/*
 * Provides the de_DE.ISO-8859-1 locale for the tests. If setlocale accepts it, the locale is used
 * as it is. Otherwise localedef builds it in a new /tmp folder, and LOCPATH names that folder
 * followed by the system's locale folder. Failures are stored as error text instead of stopping
 * the run. The folder is removed when the static that holds it is destroyed at program end.
 */
#include "SystemLocale.h"

#include <clocale>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

bool SystemHas(const char* name)
{
    // Copied into a string because the next setlocale call may overwrite the buffer that the
    // returned pointer names.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    const bool ok = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, old.c_str());
    return ok;
}

// Removes the made locale when the test program ends.
struct TMadeLocale
{
    TLatin1Locale locale;
    std::string dir;
    ~TMadeLocale()
    {
        if (!dir.empty()) {
            const std::string cmd = "rm -rf '" + dir + "'";
            if (std::system(cmd.c_str()) != 0) {
                // Only a temporary folder is left behind.
            }
        }
    }
};

TMadeLocale Make()
{
    TMadeLocale made;
    if (SystemHas(TLatin1Locale::Name()))
        return made;
    if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
        made.locale.error = "localedef is not installed, so the locale de_DE.ISO-8859-1 cannot be made";
        return made;
    }
    char tmpl[] = "/tmp/torvel-locale-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        made.locale.error = "no temporary folder for the locale";
        return made;
    }
    made.dir = tmpl;
    const std::string cmd = "localedef -i de_DE -f ISO-8859-1 '" + made.dir + "/" + TLatin1Locale::Name() +
                            "' >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    // localedef reports warnings with exit code 1 and still writes the locale.
    if (rc == -1 || !WIFEXITED(rc) || WEXITSTATUS(rc) > 1) {
        made.locale.error = "localedef could not make de_DE.ISO-8859-1";
        return made;
    }
    made.locale.locPath = made.dir + ":/usr/lib/locale";
    return made;
}

} // namespace

const TLatin1Locale& GetLatin1Locale()
{
    // Made on the first call only; later tests get the same result, including any stored error.
    static const TMadeLocale made = Make();
    return made.locale;
}
