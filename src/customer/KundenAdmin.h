#pragma once
// The folder and settings work behind the customer administration: creating, renaming and
// deleting a customer's folder, and keeping the customer management and the autostart list of the program
// settings in step with it. No windows, no messages.
//
// The own data (the empty name) lives in the data folder itself and is never renamed or
// deleted here; neither is a name that could lead out of the customers folder.

#include "app/AutostartCfgData.h"
#include "app/ConfigTorvel.h"

#include <wx/string.h>

// Results of CreateKundeDir.
enum {
    KUNDE_NEU_OK = 0,
    KUNDE_NEU_NAME_UNGUELTIG = 1,    // the name breaks the rule of CKundenList::IsKundeNameValid
    KUNDE_NEU_EXISTIERT = 2,         // a customer of that name exists (letter case ignored)
    KUNDE_NEU_FEHLER = 3,            // the folder could not be made
    KUNDE_NEU_KEIN_SCHREIBRECHT = 4, // ditto, and the customers folder is missing or not writable
};

// Creates the empty folder of a new customer, and the customers folder when it is missing.
// Nothing is made for a result other than KUNDE_NEU_OK, except perhaps the customers folder.
int CreateKundeDir(const wxString& dataPath, const wxString& kunde);

// Moves the customer's folder to the new name (one rename, never a copy). False when either
// name is empty or no single folder name, or the operating system refuses.
bool RenameKundeDir(const wxString& dataPath, const wxString& alt, const wxString& neu);

// Removes the customer's folder with everything in it. Symbolic links are removed, never
// followed, so nothing outside the folder is touched. True only when the folder itself is gone;
// after a failure part of its content may be gone already. The empty name and names that are
// no single folder name are refused (false, nothing removed).
bool DeleteKundeDir(const wxString& dataPath, const wxString& kunde);

// A customer got a new name: the customer to copy settings from and the autostart list follow
// it (exact comparison, letter case included; the first matching autostart entry is replaced
// and the list stays sorted).
void RenameKundeInCfg(TKundenVerwaltung& kundenVerw, TAutostartCfgData& autostart, const wxString& alt,
                      const wxString& neu);
// A customer was deleted: copying settings from it is switched off and its name cleared, and
// its first autostart entry is removed (exact comparison).
void DeleteKundeInCfg(TKundenVerwaltung& kundenVerw, TAutostartCfgData& autostart, const wxString& kunde);
