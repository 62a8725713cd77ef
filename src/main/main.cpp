// Entry point of the torvel executable.

#include "app/GuiMsgHandler.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <clocale>
#include <cstring>

namespace {

// wx leaves LC_CTYPE at "C", where UTF-8 literals with umlauts convert to empty strings.
void InitCType()
{
    const char* ctype = std::setlocale(LC_CTYPE, "");
    if (!ctype || (!std::strstr(ctype, "UTF-8") && !std::strstr(ctype, "utf8")))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

class CTorvelApp : public wxApp
{
public:
    bool OnInit() override
    {
        SetMsgHandler(&m_MsgHandler);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Torvel");
        frame->Show();
        SetTopWindow(frame);
        return true;
    }

private:
    CGuiMsgHandler m_MsgHandler;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CTorvelApp);

int main(int argc, char** argv)
{
    InitCType();
    return wxEntry(argc, argv);
}
