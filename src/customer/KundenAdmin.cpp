#include "customer/KundenAdmin.h"

#include "customer/Kunden.h"
#include "logfile/KundeDirs.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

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

int CreateKundeDir(const wxString& dataPath, const wxString& kunde)
{
    // The name becomes a folder: the check keeps it inside the customers folder.
    if (!CKundenList::IsKundeNameValid(kunde))
        return KUNDE_NEU_NAME_UNGUELTIG;
    if (CKundenList(dataPath).Exists(kunde))
        return KUNDE_NEU_EXISTIERT;

    const wxString kundenDir = GetKundenDir(dataPath);
    const wxString kundeDir = GetKundeDir(dataPath, kunde);
    bool created = false;
    {
        wxLogNull noLog; // the caller reports a failure in the user's words
        if (!wxDirExists(kundenDir))
            wxMkdir(kundenDir, 0777);
        created = !kundeDir.empty() && wxMkdir(kundeDir, 0777);
    }
    if (created)
        return KUNDE_NEU_OK;
    if (!wxDirExists(kundenDir) || !wxFileName::IsDirWritable(kundenDir))
        return KUNDE_NEU_KEIN_SCHREIBRECHT;
    return KUNDE_NEU_FEHLER;
}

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
