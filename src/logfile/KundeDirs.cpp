/*
 * Builds the paths of a customer's folders as strings with wxFileName, without touching the disk.
 * Compose appends each component that IsAppendable accepts and silently drops the rest.
 * GetKundeDir decides the base folder for a name. KundeSubDir turns a refused name into the empty
 * string before appending the sub folder.
 */
#include "logfile/KundeDirs.h"

#include <wx/filename.h>

#include <initializer_list>

namespace {

// The toolkit asserts on a component it cannot append, so components are checked here first;
// a refused one is left out, as the toolkit would do.
bool IsAppendable(const wxString& component)
{
    if (component.empty())
        return false;
    for (wxUniChar c : component) {
        // GetPathSeparators returns the separators of the native format only; IsKundeNameSafeAsDir
        // additionally rejects both slashes.
        if (wxFileName::GetPathSeparators().Find(c) != wxNOT_FOUND || c == wxUniChar(0))
            return false;
    }
    return true;
}

wxString Compose(const wxString& dataDir, std::initializer_list<wxString> components)
{
    wxFileName fn = wxFileName::DirName(dataDir);
    for (const wxString& component : components) {
        if (IsAppendable(component))
            fn.AppendDir(component);
    }
    return fn.GetPath(wxPATH_GET_VOLUME);
}

} // namespace

bool IsKundeNameSafeAsDir(const wxString& kunde)
{
    // These two contain no separator, yet they would name the same or the parent folder.
    if (kunde == "." || kunde == "..")
        return false;
    for (wxUniChar c : kunde) {
        // Both separators, whatever the platform: names travel between systems in settings.
        if (c == '/' || c == '\\' || c == wxUniChar(0))
            return false;
    }
    return true;
}

wxString GetKundenDir(const wxString& dataDir)
{
    return Compose(dataDir, {"Quorvan"});
}

wxString GetKundeDir(const wxString& dataDir, const wxString& kunde)
{
    // No components: only the data folder is normalised, so "/data/" gives "/data".
    if (kunde.empty())
        return Compose(dataDir, {});
    if (!IsKundeNameSafeAsDir(kunde))
        return wxString();
    return Compose(dataDir, {"Quorvan", kunde});
}

namespace {

wxString KundeSubDir(const wxString& dataDir, const wxString& kunde, const wxString& sub)
{
    const wxString kundeDir = GetKundeDir(dataDir, kunde);
    // Without this check a refused name would reach Compose as "", which yields a bare relative
    // "LogX" or "csv".
    if (kundeDir.empty() && !kunde.empty())
        return wxString();
    return Compose(kundeDir, {sub});
}

} // namespace

wxString GetKundeLogXDir(const wxString& dataDir, const wxString& kunde)
{
    return KundeSubDir(dataDir, kunde, "LogX");
}

wxString GetKundeStatDir(const wxString& dataDir, const wxString& kunde)
{
    return KundeSubDir(dataDir, kunde, "stat");
}

wxString GetKundeCsvDir(const wxString& dataDir, const wxString& kunde)
{
    return KundeSubDir(dataDir, kunde, "csv");
}

wxString GetKundeLogDir(const wxString& dataDir, const wxString& kunde, int n)
{
    // With n 0 the result is "Log"; with n 3 it is "Log3".
    return KundeSubDir(dataDir, kunde, n == 0 ? wxString("Log") : wxString::Format("Log%d", n));
}
