#include "customer/KundenAdmin.h"

#include "logfile/KundeDirs.h"

#include <wx/filename.h>

#include <cstdio>
#include <ftw.h>

namespace {

bool IsAdminName(const wxString& kunde)
{
    // The empty name would be the data folder itself.
    return !kunde.empty() && IsKundeNameSafeAsDir(kunde);
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    // Errors are not fatal here: what is left shows when the folder itself is checked.
    std::remove(path);
    return 0;
}

} // namespace

bool RenameKundeDir(const wxString& dataPath, const wxString& alt, const wxString& neu)
{
    if (!IsAdminName(alt) || !IsAdminName(neu))
        return false;
    const wxString from = GetKundeDir(dataPath, alt);
    const wxString to = GetKundeDir(dataPath, neu);
    if (from.empty() || to.empty() || wxFileName::Exists(to))
        return false;
    return std::rename(from.fn_str(), to.fn_str()) == 0;
}

bool DeleteKundeDir(const wxString& dataPath, const wxString& kunde)
{
    if (!IsAdminName(kunde))
        return false;
    const wxString dir = GetKundeDir(dataPath, kunde);
    if (dir.empty())
        return false;
    // Depth first and physical: contents before their folder, links removed as links.
    nftw(dir.fn_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return !wxFileName::Exists(dir, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

void RenameKundeInCfg(TKundenVerwaltung& kundenVerw, TAutostartCfgData& autostart, const wxString& alt,
                      const wxString& neu)
{
    if (kundenVerw.CopyKunde == alt)
        kundenVerw.CopyKunde = neu;
    const int index = autostart.Kunden.Index(alt, true);
    if (index != wxNOT_FOUND) {
        autostart.Kunden.RemoveAt(static_cast<size_t>(index));
        autostart.Kunden.Add(neu);
    }
}

void DeleteKundeInCfg(TKundenVerwaltung& kundenVerw, TAutostartCfgData& autostart, const wxString& kunde)
{
    if (kundenVerw.CopyKunde == kunde) {
        kundenVerw.bCopySetup = false;
        kundenVerw.CopyKunde.clear();
    }
    const int index = autostart.Kunden.Index(kunde, true);
    if (index != wxNOT_FOUND)
        autostart.Kunden.RemoveAt(static_cast<size_t>(index));
}
