#pragma once
// The folders of a customer's data, composed from the data folder of the program settings.
//
// The own data (the customer with the empty name) lives in the data folder itself; every other
// customer has the folder "Quorvan"/<name> inside it. None of these functions looks at the disk:
// they neither test nor create a folder. Results carry the volume and no trailing separator; a
// relative data folder gives relative results.
//
// A customer name is used as exactly one folder component. A name that cannot be one ("." or
// "..", a path separator, a NUL character) would lead outside the customer's folder, so such a
// name is never used as a path: every function below then returns the empty string, and callers
// treat an empty folder as "no folder" (lists stay empty, opens fail). Names that passed
// CKundenList::IsKundeNameValid never hit this.

#include <wx/string.h>

// True when the name can stand as the single folder component of a customer folder.
bool IsKundeNameSafeAsDir(const wxString& kunde);

// data folder / "Quorvan"
wxString GetKundenDir(const wxString& dataDir);
// The data folder for the empty name, else data folder / "Quorvan" / name.
wxString GetKundeDir(const wxString& dataDir, const wxString& kunde);
// GetKundeDir / "LogX": the daily log files, one folder per year below it.
wxString GetKundeLogXDir(const wxString& dataDir, const wxString& kunde);
// GetKundeDir / "stat": the statistics cache.
wxString GetKundeStatDir(const wxString& dataDir, const wxString& kunde);
// GetKundeDir / "csv": target of CSV exports.
wxString GetKundeCsvDir(const wxString& dataDir, const wxString& kunde);
// Old monthly log files: GetKundeDir / "Log" for n == 0, else GetKundeDir / "Log<n>" (n counted
// from 1 by the device's position in the setup).
wxString GetKundeLogDir(const wxString& dataDir, const wxString& kunde, int n);
