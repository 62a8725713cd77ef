#include "support/GuiTestUtil.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

void PumpEvents(int milliseconds)
{
    wxStopWatch sw;
    do {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    } while (sw.Time() < milliseconds);
}

class TModalScript::Hook : public wxModalDialogHook
{
public:
    explicit Hook(std::function<int(wxDialog*)> enter) : m_Enter(std::move(enter)) {}
    int m_Shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++m_Shown;
        return m_Enter(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_Enter;
};

TModalScript::TModalScript(std::function<int(wxDialog*)> enter) : m_pHook(new Hook(std::move(enter)))
{
    m_pHook->Register();
}

TModalScript::~TModalScript()
{
    m_pHook->Unregister();
    delete m_pHook;
}

int TModalScript::Shown() const
{
    return m_pHook->m_Shown;
}

bool SaveWindowShot(wxWindow* window, const wxString& path)
{
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return false;
    wxBitmap bitmap(size);
    wxMemoryDC mem(bitmap);
    wxClientDC client(window);
    mem.Blit(0, 0, size.x, size.y, &client, 0, 0);
    mem.SelectObject(wxNullBitmap);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
}

wxString GetArtifactDir()
{
    wxString dir = wxGetenv("TORVEL_TEST_ARTIFACT_DIR");
    if (dir.empty())
        dir = wxFileName::GetTempDir() + "/torvel-test-artifacts";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir;
}

bool SaveImageArtifact(const wxImage& image, const wxString& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    return image.SaveFile(GetArtifactDir() + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

bool SaveWindowArtifact(wxWindow* window, const wxString& name)
{
    return SaveWindowShot(window, GetArtifactDir() + "/" + name + ".png");
}
