#include "app/TextButton.h"

#include <wx/stockitem.h>

CTextButton::CTextButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    // Create sets the text through the virtual SetLabel, so the first text is ours already.
    Create(parent, id, label, pos, size, style, validator, name);
}

void CTextButton::SetLabel(const wxString& label)
{
    SetButtonText(this, label);
}

void SetButtonText(wxButton* button, const wxString& label)
{
    wxCHECK_RET(button, "no button");
    const wxWindowID id = button->GetId();
    if (!wxIsStockID(id)) {
        button->wxButton::SetLabel(label);
        return;
    }
    // The toolkit decides on a stock button by the id the button has while its text is set:
    // with no standard id for that moment, the text becomes a plain label.
    button->SetId(wxID_NONE);
    button->wxButton::SetLabel(label);
    button->SetId(id);
}
