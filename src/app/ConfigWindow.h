#pragma once
// The placements of the main window and of three dialogs, kept in "Window.xml" in the
// configuration folder. The main window owns the record, loads it once when it is initialised
// and stores it when it closes.

#include "app/WindowPos.h"

#include <wx/string.h>

struct TCfgWindow
{
    TCfgWindow() = default;

    // All four placements default.
    void Clear();

    // Reads the file. Result (CfgLoad... of app/CfgFile.h): 0 read, 1 missing, 2 cannot be
    // opened, 3 damaged, 4 newer format. Default placements after every result but 0; a
    // position or size is taken only when both of its numbers are valid.
    int Load(const wxString& file);

    // Writes the file (through a temporary file, so a failed store keeps the previous one).
    bool Store(const wxString& file) const;

    bool operator==(const TCfgWindow& o) const
    {
        return MainFrame == o.MainFrame && ProfilDlg == o.ProfilDlg && StatProfDlg == o.StatProfDlg &&
               NotizenVerwDlg == o.NotizenVerwDlg;
    }
    bool operator!=(const TCfgWindow& o) const { return !(*this == o); }

    TWindowPos MainFrame;      // main window
    TWindowPos ProfilDlg;      // display-profile dialog
    TWindowPos StatProfDlg;    // statistics-profile dialog
    TWindowPos NotizenVerwDlg; // notes administration dialog
};
