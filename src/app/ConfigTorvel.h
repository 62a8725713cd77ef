#pragma once
// The program settings that belong to the installation rather than to a customer: the data
// folder, the customer opened last with the new-customer defaults, the autostart settings and
// the sixteen user colours. Kept in "Torvel.xml" in the configuration folder.

#include "app/AutostartCfgData.h"
#include "app/CustomColors.h"

#include <wx/string.h>

struct TDatumUhrzeit;

struct TKundenVerwaltung
{
    TKundenVerwaltung() { Clear(); }
    void Clear();

    bool operator==(const TKundenVerwaltung& o) const
    {
        return Aktuell == o.Aktuell && bCopySetup == o.bCopySetup && CopyKunde == o.CopyKunde;
    }
    bool operator!=(const TKundenVerwaltung& o) const { return !(*this == o); }

    wxString Aktuell;   // the customer open last, opened again at start; "" is the own data
    bool bCopySetup;    // new-customer dialog: take the settings over from another customer
    wxString CopyKunde; // the customer whose settings are taken over
};

struct TCfgTorvel
{
    TCfgTorvel() { Clear(); }

    // Every field its default, all user colours white.
    void Clear();

    // Reads the file. Result (CfgLoad... of app/CfgFile.h): 0 read, 1 missing, 2 cannot be
    // opened, 3 damaged, 4 newer format. After every result but 0 the record holds exactly the
    // defaults. Missing or malformed values keep their defaults; elements are taken by position.
    int Load(const wxString& file);

    // Writes the whole file through a temporary file that replaces it only once complete, so a
    // failed store leaves the previous file as it was. True when the new file is in place.
    bool Store(const wxString& file) const;

    bool operator==(const TCfgTorvel& o) const;
    bool operator!=(const TCfgTorvel& o) const { return !(*this == o); }

    wxString Basisordner; // the data folder; "" means not chosen yet
    TKundenVerwaltung KundenVerwaltung;
    TAutostartCfgData AutostartCfgData;
    TCustomColors CustomColors;
};

// The default data folder: the user's documents folder with "Vendrik/Torvel" below it, without
// a trailing separator. Creates the two folders where missing (a failure is ignored).
wxString GetDefaultDatenpfad();

// Name of the backup copy kept of a damaged settings file:
// <file>_<YYYY-MM-DD>_<HHMMSS>.bak with the given local date and time.
wxString GetCfgBackupFileName(const wxString& file, const TDatumUhrzeit& now);

// Copies the file to GetCfgBackupFileName(file, now), replacing an existing copy. The copy is
// written whole or not at all. True when it was made.
bool BackupCfgFile(const wxString& file, const TDatumUhrzeit& now);
