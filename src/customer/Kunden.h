#pragma once
// The customers: the list of customer folders on disk and the rule for a customer's name.
// The folder paths themselves are composed by the functions of logfile/KundeDirs.h, which the
// log files below this library need as well.

#include "logfile/KundeDirs.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// The names of the customer folders found in the customers folder of one data folder: a snapshot
// taken when the list is read. Names are sorted by character code, letter case significant.
class CKundenList
{
public:
    // Reads the customers folder (GetKundenDir) of the data folder.
    explicit CKundenList(const wxString& dataDir);

    // Re-reads the disk. Folders only, none whose name begins with "."; a customers folder that
    // is missing or cannot be read gives the empty list.
    void ReadKunden();

    const wxArrayString& GetKunden() const { return m_Kunden; }
    // index must be below the number of names; otherwise asserts and gives the empty name.
    wxString GetKunde(unsigned index) const;
    // True when a customer of that name exists, letter case ignored (a new MAIER clashes with an
    // existing Maier, whatever the file system thinks).
    bool Exists(const wxString& name) const;

    // The rule for names the user gives: not empty; none of / \ ? * : | " < >; neither begins
    // nor ends with a blank or a full stop (so "." and ".." are refused too).
    static bool IsKundeNameValid(const wxString& name);

private:
    wxString m_KundenDir;
    wxArrayString m_Kunden;
};
