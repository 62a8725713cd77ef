/*
 * Stats the path, following links, then asks access() whether it may be read.
 */
#include "app/DirCheck.h"

#include <sys/stat.h>
#include <unistd.h>

bool IsReadableDir(const wxString& path)
{
    if (path.empty())
        return false;
    const wxCharBuffer name = path.fn_str();
    struct stat st;
    return ::stat(name, &st) == 0 && S_ISDIR(st.st_mode) && ::access(name, R_OK) == 0;
}
