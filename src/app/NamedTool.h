#pragma once
// Tools of the program's tool bars: a picture in the bar, and a name in the program's language.
//
// The bars show pictures only (no wxTB_TEXT). The name is the tool tip and also the tool's
// label: when the window is too narrow for the bar, GTK moves the last tools into the bar's
// overflow menu, which shows a tool by its label (a tool without one would be a blank row).

#include <wx/toolbar.h>

// Appends the tool; help is the status-bar text, if any. Returns the toolkit's tool.
wxToolBarToolBase* AddNamedTool(wxToolBar* toolBar, int id, const wxBitmap& bitmap, const wxString& name,
                                wxItemKind kind = wxITEM_NORMAL, const wxString& help = wxString());
