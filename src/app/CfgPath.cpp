/*
 * Finds the configuration folder. A marker beside the executable wins; otherwise the folder lies
 * under the user's configuration area, chosen by the standard-paths layout.
 * InitStandardPathsFileLayout picks that layout once and must run before GetCfgPath, because
 * GetCfgPathFor reads the layout and creates its folders one level at a time.
 */
#include "app/CfgPath.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <sys/stat.h>

namespace {

const char* const g_Program = "Torvel";

bool DirExists(const wxString& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder here.
    return ::stat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Any entry at all, a dangling symbolic link included.
bool EntryExists(const wxString& path)
{
    struct stat st;
    return ::lstat(path.fn_str(), &st) == 0;
}

wxString AppendDir(const wxString& dir, const wxString& name)
{
    // Avoids a doubled separator, e.g. "/" and "x" give "/x", not "//x".
    return dir.EndsWith("/") ? dir + name : dir + "/" + name;
}

// One level only; an existing entry of that name (even a plain file) is left as it is.
void MakeDirIfMissing(const wxString& path)
{
    if (!EntryExists(path))
        ::mkdir(path.fn_str(), 0777);
}

wxString StripTrailingSeparator(wxString path)
{
    // Keeps a lone "/" so the root stays a valid path, e.g. "/home/u//" becomes "/home/u".
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    return path;
}

} // namespace

void InitStandardPathsFileLayout()
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    const wxStandardPaths::FileLayout curLayout = paths.GetFileLayout();
    wxASSERT(curLayout == wxStandardPaths::FileLayout_Classic);

    // The older folder is looked up under the classic layout, which is still in force at this
    // point.
    const wxString classic = AppendDir(AppendDir(paths.GetUserConfigDir(), ".Vendrik"), g_Program);
    if (DirExists(classic))
        return;

    // XDG stays in force only when its configuration folder exists. Otherwise the classic layout
    // returns, and GetCfgPathFor creates the older folder.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    if (!DirExists(paths.GetUserConfigDir()))
        paths.SetFileLayout(curLayout);
}

wxString GetExecutableDir()
{
    return StripTrailingSeparator(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
}

wxString GetCfgPath()
{
    return GetCfgPathFor(GetExecutableDir());
}

wxString GetCfgPathFor(const wxString& exeDir)
{
    // EntryExists uses lstat, so even a dangling symbolic link named UseLocalCfg.ini selects the
    // executable's folder.
    if (EntryExists(AppendDir(exeDir, "UseLocalCfg.ini")))
        return StripTrailingSeparator(exeDir);

    wxStandardPaths& paths = wxStandardPaths::Get();
    const bool bXdg = paths.GetFileLayout() == wxStandardPaths::FileLayout_XDG;
    const wxString vendor = AppendDir(paths.GetUserConfigDir(), bXdg ? "Vendrik" : ".Vendrik");
    MakeDirIfMissing(vendor);
    const wxString program = AppendDir(vendor, g_Program);
    MakeDirIfMissing(program);
    return StripTrailingSeparator(program);
}
