#pragma once
// Colour cells of the profile dialogs' data-view lists: the cell shows the colour as a filled
// bar and activating it opens the colour dialog with the user's sixteen custom colours.

#include "app/CustomColors.h"

#include <wx/dataview.h>

#include <functional>

class wxColourData;

class CDvColorRenderer : public wxDataViewCustomRenderer
{
public:
    // pCustColors is not owned; the program settings outlive every renderer.
    explicit CDvColorRenderer(TCustomColors* pCustColors);
    ~CDvColorRenderer() override = default;

    bool SetValue(const wxVariant& value) override;
    bool GetValue(wxVariant& value) const override;
    bool Render(wxRect cell, wxDC* dc, int state) override;
    wxSize GetSize() const override;
    bool ActivateCell(const wxRect& cell, wxDataViewModel* model, const wxDataViewItem& item,
                      unsigned int col, const wxMouseEvent* mouseEvent) override;

    const wxColour& GetColour() const { return m_Colour; }

private:
    TCustomColors* m_pCustColors;
    wxColour m_Colour;
};

// Shows the colour dialog modally; true when the user confirmed, with data holding the choice.
// Tests replace it to answer for the user; null restores the real dialog.
using TColourDialogFn = std::function<bool(wxWindow* parent, wxColourData& data)>;
void SetColourDialogFn(TColourDialogFn fn);
bool ShowColourDialog(wxWindow* parent, wxColourData& data);
