/*
 * Routes every message and dialog request to the handler in g_pHandler, or to the console handler
 * when none is installed; the pointer is not owned. TMsgHandlerScope saves that pointer and
 * restores it, so nested scopes must end in reverse order.
 */
#include "app/MsgSeam.h"

#include <cstdio>
#include <string>

namespace {

CConsoleMsgHandler g_ConsoleHandler;
IMsgHandler* g_pHandler = nullptr;

} // namespace

wxString MsgCaption(const wxString& site)
{
    return "Torvel - Message: " + site;
}

int MsgBox(const wxString& site, const wxString& text, long style, wxWindow* parent)
{
    TMsgRequest request;
    request.site = site;
    request.text = text;
    request.style = style;
    request.parent = parent;
    return MsgBox(request);
}

int MsgBox(const TMsgRequest& request)
{
    return GetMsgHandler().ShowMessage(request);
}

wxString MsgChooseFile(const TFileRequest& request)
{
    return GetMsgHandler().ChooseFile(request);
}

wxString MsgChooseDir(const TDirRequest& request)
{
    return GetMsgHandler().ChooseDir(request);
}

IMsgHandler& GetMsgHandler()
{
    return g_pHandler ? *g_pHandler : g_ConsoleHandler;
}

void SetMsgHandler(IMsgHandler* handler)
{
    g_pHandler = handler;
}

TMsgHandlerScope::TMsgHandlerScope(IMsgHandler* handler) : m_pPrevious(g_pHandler)
{
    g_pHandler = handler;
}

TMsgHandlerScope::~TMsgHandlerScope()
{
    g_pHandler = m_pPrevious;
}

int CConsoleMsgHandler::ShowMessage(const TMsgRequest& request)
{
    const std::string caption(MsgCaption(request.site).utf8_str());
    const std::string text(request.text.utf8_str());
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
    // Cancel is checked before Yes/No, so wxYES_NO | wxCANCEL answers wxCANCEL, and a plain wxOK
    // box answers wxOK.
    if (request.style & wxCANCEL)
        return wxCANCEL;
    if (request.style & wxYES_NO)
        return wxNO;
    return wxOK;
}

wxString CConsoleMsgHandler::ChooseFile(const TFileRequest&)
{
    // There is no dialog without a window; the empty path counts as cancelled.
    return wxString();
}

wxString CConsoleMsgHandler::ChooseDir(const TDirRequest&)
{
    return wxString();
}
