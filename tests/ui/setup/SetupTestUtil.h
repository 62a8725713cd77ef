#pragma once
// What the setup wizard's tests share: the wizard on a record and names, its three pages, and
// choices made as the user makes them.
#include "ui/setup/SetupDlg.h"
#include "ui/setup/SetupPageDatenlogging.h"
#include "ui/setup/SetupPageLoggerVerbindung.h"
#include "ui/setup/SetupPageMesswBez.h"
#include "ui/setup/SetupRules.h"

#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>

#include <functional>
#include <vector>

inline CSetupPage_LoggerVerbindung* PageVerbindung(CSetupDlg& dlg)
{
    return dynamic_cast<CSetupPage_LoggerVerbindung*>(dlg.m_pFirstPage);
}
inline CSetupPage_Datenlogging* PageLogging(CSetupDlg& dlg)
{
    return dynamic_cast<CSetupPage_Datenlogging*>(dlg.m_pFirstPage->GetNext());
}
inline CSetupPage_MesswBez* PageNamen(CSetupDlg& dlg)
{
    return dynamic_cast<CSetupPage_MesswBez*>(dlg.m_pFirstPage->GetNext()->GetNext());
}

// Picks the entry with that text in the choice with that id, then sends the choice event.
inline void Choose(wxWindow* parent, int id, const wxString& text)
{
    auto* choice = dynamic_cast<wxChoice*>(parent->FindWindow(id));
    ASSERT_NE(choice, nullptr) << id;
    ChooseEntry(choice, text);
}

inline wxString Selected(wxWindow* parent, int id)
{
    auto* choice = dynamic_cast<wxChoice*>(parent->FindWindow(id));
    return choice ? choice->GetStringSelection() : wxString("<none>");
}

inline std::vector<wxString> Items(wxWindow* parent, int id)
{
    std::vector<wxString> items;
    if (auto* choice = dynamic_cast<wxChoice*>(parent->FindWindow(id)))
        for (const wxString& s : choice->GetStrings())
            items.push_back(s);
    return items;
}

// Sets a grid cell as an edit by the user would end: the value, then the cell-changed event.
inline void EditCell(wxGrid* grid, int row, int col, const wxString& value)
{
    grid->SetCellValue(row, col, value);
    wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
    grid->GetEventHandler()->ProcessEvent(event);
}

inline std::vector<int> VisibleRows(wxGrid* grid)
{
    std::vector<int> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (grid->GetRowSize(r) > 0)
            rows.push_back(r);
    return rows;
}

// Runs the wizard; act works on it once it is shown and must end it.
inline bool RunWizardDriven(CSetupDlg& dlg, std::function<void()> act)
{
    TModalScript script([&](wxDialog* shown) {
        EXPECT_EQ(shown, &dlg);
        DriveModal(*shown, act);
        return wxID_NONE;
    });
    return dlg.RunWizard();
}
