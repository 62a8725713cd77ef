#pragma once
// The period of an HTTP logger's logged files: which files a read-out takes when the user
// restricts it to a period. The logged files are named after the moment they were started
// ("/LOG/2024/data_2024_03_05_10_00_00.log"), so their names sorted as text are sorted by time,
// and a period is found by comparing names, never by opening a file.
//
// The lists are the read-out job's: the names as the back-end listed them (sorted ascending)
// and the sizes in bytes at the same indices. TReadOutZeitraum works on them in place; its
// dialog (CReadOutZeitraumDlg) only shows and collects.

#include "app/DatumUhrzeit.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <cstdint>

// The start written in a logged file's name, 0 ms; all fields 0 when the name has no such time.
TDatumUhrzeit GetLoggedFileZeitp(const wxString& name);
// The name a file started at t would have: "/LOG/%04d/data_%04d_%02d_%02d_%02d_%02d_%02d.log".
wxString GetLoggedFileName(const TDatumUhrzeit& t);
// True when the first and last of the sorted names lie more than `days` days apart: whole days
// between their starts, plus one.
bool IsZeitraumDlgNeeded(int days, const wxArrayString& names);
// A byte count for the user, in parentheses, in decimal units rounded up: "(999 kB)",
// "(1,0 MB)", "(1,50 GB)"; the decimal separator is the current locale's.
wxString GetSizeTxt(int64_t bytes);

class TReadOutZeitraum
{
public:
    // Both lists must have as many entries; the object keeps the pointers, not copies.
    TReadOutZeitraum(wxArrayString* pNames, wxArrayInt* pSizes);

    // The sum of all sizes (a negative size counts 0).
    int64_t GetSumAll() const;
    // The start days of the first and the last file; invalid dates for an empty list.
    TDatum GetErsterTag() const;
    TDatum GetLetzterTag() const;

    // Chooses the files started from 00:00:00 of `von` to 23:59:59 of `bis`, both included.
    // A `von` after `bis` chooses none.
    void SetZeitraum(const TDatum& von, const TDatum& bis);
    // Indices of the first and last chosen file; -1 when there is none.
    int GetFirst() const { return m_First; }
    int GetLast() const { return m_Last; }
    // The sum of the chosen files' sizes; 0 when none is chosen.
    int64_t GetSumAuswahl() const;
    // Cuts both lists to the chosen files (empties them when none is chosen).
    void Cut();

private:
    int64_t Sum(int first, int last) const;

    wxArrayString* m_pNames;
    wxArrayInt* m_pSizes;
    int m_First = -1;
    int m_Last = -1;
};
