/*
 * Draws a colour cell as a filled rectangle and edits it through a colour dialog that a hook can
 * replace. ActivateCell loads the shared custom colours and the cell's colour into wxColourData
 * and shows the dialog through ShowColourDialog. It then writes the custom colours back and hands
 * the new colour to the model. SetValue and GetValue move the colour in and out as a wxVariant of
 * type "wxColour".
 */
#include "app/DvColorRenderer.h"

#include "app/ColourWx.h"

#include <wx/colordlg.h>
#include <wx/dc.h>

namespace {

// Empty until SetColourDialogFn installs a hook; while it is empty, the real dialog is shown.
TColourDialogFn g_ColourDialogFn;

} // namespace

void SetColourDialogFn(TColourDialogFn fn)
{
    g_ColourDialogFn = std::move(fn);
}

bool ShowColourDialog(wxWindow* parent, wxColourData& data)
{
    if (g_ColourDialogFn)
        return g_ColourDialogFn(parent, data);
    wxColourDialog dlg(parent, &data);
    dlg.CentreOnParent();
    if (dlg.ShowModal() != wxID_OK)
        return false;
    data = dlg.GetColourData();
    return true;
}

CDvColorRenderer::CDvColorRenderer(TCustomColors* pCustColors)
    : wxDataViewCustomRenderer("wxColour", wxDATAVIEW_CELL_ACTIVATABLE, wxALIGN_CENTER),
      m_pCustColors(pCustColors), m_Colour(*wxBLACK)
{
}

bool CDvColorRenderer::SetValue(const wxVariant& value)
{
    wxCHECK_MSG(value.GetType() == "wxColour", false, "value.GetType() == \"wxColour\"");
    m_Colour << value;
    return true;
}

bool CDvColorRenderer::GetValue(wxVariant& value) const
{
    value << m_Colour;
    return true;
}

bool CDvColorRenderer::Render(wxRect cell, wxDC* dc, int /*state*/)
{
    // Brush and pen are saved and put back so the fill does not carry over into later drawing on
    // the same dc.
    const wxBrush oldBrush = dc->GetBrush();
    const wxPen oldPen = dc->GetPen();
    dc->SetBrush(wxBrush(m_Colour, wxBRUSHSTYLE_SOLID));
    dc->SetPen(*wxTRANSPARENT_PEN);
    const int inset = GetView() ? GetView()->FromDIP(1) : 1;
    dc->DrawRectangle(cell.Deflate(inset));
    if (oldPen.IsOk())
        dc->SetPen(oldPen);
    if (oldBrush.IsOk())
        dc->SetBrush(oldBrush);
    return true;
}

wxSize CDvColorRenderer::GetSize() const
{
    const wxDataViewColumn* column = GetOwner();
    const int width = column ? column->GetWidth() : 0;
    const int height = GetView() ? GetView()->FromDIP(10) : 10;
    return wxSize(width, height);
}

bool CDvColorRenderer::ActivateCell(const wxRect& /*cell*/, wxDataViewModel* model,
                                    const wxDataViewItem& item, unsigned int col,
                                    const wxMouseEvent* /*mouseEvent*/)
{
    wxColourData data;
    data.SetChooseFull(true);
    for (int i = 0; i < TAnzCustCol; ++i)
        data.SetCustomColour(i, ToWxColour(m_pCustColors->Get(i)));
    data.SetColour(m_Colour);

    // A cancelled dialog still counts as handled, leaving the colour and the custom colours
    // unchanged.
    if (!ShowColourDialog(GetView(), data))
        return true;

    for (int i = 0; i < TAnzCustCol; ++i)
        m_pCustColors->Set(i, FromWxColour(data.GetCustomColour(i)));
    m_Colour = data.GetColour();
    wxVariant value;
    value << m_Colour;
    // ValueChanged is sent only when the model accepted the new value.
    if (model && model->SetValue(value, item, col))
        model->ValueChanged(item, col);
    return true;
}
