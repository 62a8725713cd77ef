#pragma once
// Helpers for GUI tests under Xvfb.

#include <wx/string.h>

#include <functional>

class wxDialog;
class wxWindow;

// Lets the event loop run for about the given time (paint, size and timer events).
void PumpEvents(int milliseconds = 50);

// Sees every modal dialog the code under test shows, through the toolkit's modal dialog hook.
// `enter` runs before the dialog is shown: returning a button id (wxID_OK, wxID_CANCEL, ...)
// skips the dialog and makes ShowModal return that id; returning wxID_NONE shows it (the
// test can then act on it with wxTheApp->CallAfter and end it with EndModal).
class TModalScript
{
public:
    explicit TModalScript(std::function<int(wxDialog*)> enter);
    ~TModalScript();
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;
    int Shown() const;

private:
    class Hook;
    Hook* m_pHook;
};

class wxImage;

// Saves the window's current contents as a PNG (a test artifact to look at).
bool SaveWindowShot(wxWindow* window, const wxString& path);
// Pictures that tests leave to be looked at go to $TORVEL_TEST_ARTIFACT_DIR
// (build/tests/artifacts under ctest), else to torvel-test-artifacts in the temporary folder;
// the folder is created when missing.
wxString GetArtifactDir();
// Saves an image or a window's contents as <artifact folder>/<name>.png.
bool SaveImageArtifact(const wxImage& image, const wxString& name);
bool SaveWindowArtifact(wxWindow* window, const wxString& name);
