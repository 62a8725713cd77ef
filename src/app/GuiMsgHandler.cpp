#include "app/GuiMsgHandler.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

int CGuiMsgHandler::ShowMessage(const TMsgRequest& request)
{
    wxMessageDialog dlg(request.parent, request.text, MsgCaption(request.site), request.style);
    if (!request.yesLabel.empty() || !request.noLabel.empty()) {
        dlg.SetYesNoLabels(request.yesLabel.empty() ? wxString(wxGetStockLabel(wxID_YES)) : request.yesLabel,
                           request.noLabel.empty() ? wxString(wxGetStockLabel(wxID_NO)) : request.noLabel);
    }
    if (!request.okLabel.empty() || !request.cancelLabel.empty()) {
        dlg.SetOKCancelLabels(request.okLabel.empty() ? wxString(wxGetStockLabel(wxID_OK)) : request.okLabel,
                              request.cancelLabel.empty() ? wxString(wxGetStockLabel(wxID_CANCEL))
                                                          : request.cancelLabel);
    }
    switch (dlg.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_OK: return wxOK;
    default: return wxCANCEL;
    }
}

wxString CGuiMsgHandler::ChooseFile(const TFileRequest& request)
{
    long style = request.bSave ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (request.bSave && request.bOverwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    wxFileDialog dlg(request.parent, request.message, request.defaultDir, request.defaultFile,
                     request.wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : request.wildcard,
                     style);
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
