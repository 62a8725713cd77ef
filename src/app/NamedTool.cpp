#include "app/NamedTool.h"

wxToolBarToolBase* AddNamedTool(wxToolBar* toolBar, int id, const wxBitmap& bitmap, const wxString& name,
                                wxItemKind kind, const wxString& help)
{
    wxCHECK_MSG(toolBar, nullptr, "no tool bar");
    // With text shown in the bar the labels would widen every tool.
    wxASSERT_MSG(!toolBar->HasFlag(wxTB_TEXT), "tool bars show pictures only");
    return toolBar->AddTool(id, name, bitmap, wxNullBitmap, kind, name, help);
}
