#pragma once
// The one seam through which every message box, question and file or folder dialog of the
// program's logic passes.
//
// A message names its site ("1.002"), shown in the caption "Torvel - Message: 1.002". Buttons,
// default button and icon use the toolkit's message-box style flags (wxOK, wxYES_NO, wxCANCEL,
// wxNO_DEFAULT, wxCANCEL_DEFAULT, wxICON_EXCLAMATION, wxICON_NONE); the answer is wxOK, wxYES,
// wxNO or wxCANCEL. The window program installs the handler that shows real dialogs, tests
// install a recorder, and without either a console handler answers without any window.

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

struct TMsgRequest
{
    wxString site;
    wxString text;
    long style = wxOK | wxICON_EXCLAMATION;
    wxWindow* parent = nullptr;
    wxString yesLabel;    // replaces the label of Yes when not empty
    wxString noLabel;     // replaces the label of No when not empty
    wxString okLabel;     // replaces the label of OK when not empty
    wxString cancelLabel; // replaces the label of Cancel when not empty
};

struct TFileRequest
{
    wxString message;
    wxString defaultDir;
    wxString defaultFile;
    wxString wildcard; // toolkit wildcard, e.g. "CSV (*.csv)|*.csv"
    bool bSave = false;
    bool bOverwritePrompt = true; // save only
    wxWindow* parent = nullptr;
    // When not null: the filter of the wildcard selected at the start, and after a chosen path
    // the filter the user chose. Left as it was when the dialog is cancelled.
    int* pFilterIndex = nullptr;
};

struct TDirRequest
{
    wxString message;
    wxString defaultPath;
    bool bMustExist = false;
    wxWindow* parent = nullptr;
};

class IMsgHandler
{
public:
    virtual ~IMsgHandler() = default;
    virtual int ShowMessage(const TMsgRequest& request) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual wxString ChooseFile(const TFileRequest& request) = 0;
    virtual wxString ChooseDir(const TDirRequest& request) = 0;
};

// "Torvel - Message: " + site. Deliberately untranslated, so support can identify the site.
wxString MsgCaption(const wxString& site);

int MsgBox(const wxString& site, const wxString& text, long style = wxOK | wxICON_EXCLAMATION,
           wxWindow* parent = nullptr);
int MsgBox(const TMsgRequest& request);
wxString MsgChooseFile(const TFileRequest& request);
wxString MsgChooseDir(const TDirRequest& request);

// The handler in use; never null. Installing null restores the console handler.
IMsgHandler& GetMsgHandler();
void SetMsgHandler(IMsgHandler* handler);

// Installs a handler for the lifetime of the scope and restores the previous one.
class TMsgHandlerScope
{
public:
    explicit TMsgHandlerScope(IMsgHandler* handler);
    ~TMsgHandlerScope();
    TMsgHandlerScope(const TMsgHandlerScope&) = delete;
    TMsgHandlerScope& operator=(const TMsgHandlerScope&) = delete;

private:
    IMsgHandler* m_pPrevious;
};

// Without a window: prints the message to stderr and gives the answer that changes least
// (Cancel, else No, else OK); dialogs are cancelled.
class CConsoleMsgHandler : public IMsgHandler
{
public:
    int ShowMessage(const TMsgRequest& request) override;
    wxString ChooseFile(const TFileRequest& request) override;
    wxString ChooseDir(const TDirRequest& request) override;
};
