/*
 * Gives the read-out job's small dialogs the same look and close behaviour: a wrapped label and an
 * OK/Abbrechen row, both spaced by kReadOutDlgBorder, and one way to end a dialog with wxID_OK.
 */
#include "readout/ReadOutDlgUtil.h"

#include "app/TextButton.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void AddWrappedText(wxDialog* dlg, wxBoxSizer* top, const wxString& text, int width)
{
    auto* label = new wxStaticText(dlg, wxID_ANY, text);
    label->Wrap(dlg->FromDIP(width));
    top->Add(label, 0, wxALL, dlg->FromDIP(kReadOutDlgBorder));
}

void AddOkCancelRow(wxDialog* dlg, wxBoxSizer* top)
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new CTextButton(dlg, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(dlg, wxID_CANCEL, _("&Abbrechen")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, dlg->FromDIP(kReadOutDlgBorder));
}

void CloseWithOk(wxDialog* dlg)
{
    // A dialog shown without a modal loop has none to end, so it gets the return code and is
    // hidden instead.
    if (dlg->IsModal()) {
        dlg->EndModal(wxID_OK);
    } else {
        dlg->SetReturnCode(wxID_OK);
        dlg->Hide();
    }
}
