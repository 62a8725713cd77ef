#pragma once
// The message seam's window form: real message boxes and file and folder dialogs.

#include "app/MsgSeam.h"

class CGuiMsgHandler : public IMsgHandler
{
public:
    int ShowMessage(const TMsgRequest& request) override;
    wxString ChooseFile(const TFileRequest& request) override;
    wxString ChooseDir(const TDirRequest& request) override;
};
