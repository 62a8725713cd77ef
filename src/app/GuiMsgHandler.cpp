/*
 * Shows the program's modal message, file and folder dialogs from request records and returns
 * their outcome. ShowMessage maps the dialog's button ids to wxYES, wxNO, wxOK or wxCANCEL.
 * ChooseFile and ChooseDir return the chosen path, or an empty text when the user cancels.
 */
#include "app/GuiMsgHandler.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

int CGuiMsgHandler::ShowMessage(const TMsgRequest& request)
{
    wxMessageDialog dlg(request.parent, request.text, MsgCaption(request.site), request.style);
    // Every button gets a text of the program's: GTK would give its own buttons its texts in the
    // system's language, and the toolkit's texts are English.
    auto text = [](const wxString& given, const wxString& ours) { return given.empty() ? ours : given; };
    dlg.SetYesNoCancelLabels(text(request.yesLabel, _("&Ja")), text(request.noLabel, _("&Nein")),
                             text(request.cancelLabel, _("&Abbrechen")));
    dlg.SetOKLabel(text(request.okLabel, _("&OK")));
    switch (dlg.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_OK: return wxOK;
    // Any other id, such as closing the dialog without a button, counts as cancel.
    default: return wxCANCEL;
    }
}

wxString CGuiMsgHandler::ChooseFile(const TFileRequest& request)
{
    // Opening requires an existing file; the overwrite prompt is added only when saving.
    long style = request.bSave ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (request.bSave && request.bOverwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    wxFileDialog dlg(request.parent, request.message, request.defaultDir, request.defaultFile,
                     request.wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : request.wildcard,
                     style);
    // The filter index is both input and output: it preselects the filter and, only after
    // confirmation, receives the one the user ended with.
    if (request.pFilterIndex)
        dlg.SetFilterIndex(*request.pFilterIndex);
    if (dlg.ShowModal() != wxID_OK)
        return wxString();
    if (request.pFilterIndex)
        *request.pFilterIndex = dlg.GetFilterIndex();
    return dlg.GetPath();
}

wxString CGuiMsgHandler::ChooseDir(const TDirRequest& request)
{
    long style = wxDD_DEFAULT_STYLE;
    if (request.bMustExist)
        style |= wxDD_DIR_MUST_EXIST;
    wxDirDialog dlg(request.parent, request.message, request.defaultPath, style);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}
