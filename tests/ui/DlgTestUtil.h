#pragma once
// Small look-ups shared by the dialog tests of the main window.

#include "app/Browser.h"
#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

// The direct children of `win` of type T, in creation order.
template <class T> std::vector<T*> Children(wxWindow* win)
{
    std::vector<T*> found;
    for (wxWindow* child : win->GetChildren())
        if (T* t = dynamic_cast<T*>(child))
            found.push_back(t);
    return found;
}

// The labels of the static texts, in creation order.
inline std::vector<wxString> StaticTexts(wxWindow* win)
{
    std::vector<wxString> texts;
    for (wxStaticText* text : Children<wxStaticText>(win))
        texts.push_back(text->GetLabel());
    return texts;
}

// The static text with that label, or a test failure and nullptr.
inline wxWindow* FindByLabel(wxWindow* win, const wxString& label)
{
    for (wxStaticText* text : Children<wxStaticText>(win))
        if (text->GetLabel() == label)
            return text;
    ADD_FAILURE() << "no text \"" << label << "\"";
    return nullptr;
}

// A shown frame away from the screen's centre, so that centring on it can be told from
// centring on the screen. The caller destroys it.
inline wxFrame* MakeParent()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Parent", wxPoint(40, 30), wxSize(500, 400));
    frame->Show();
    EXPECT_TRUE(WaitRepainted(frame)) << "the parent was never shown";
    return frame;
}

// The dialog has a caption with system menu and close box but no resizing border, cannot be
// made smaller than its content, and stands centred on `parent`.
inline void ExpectFixedSizeAndCentred(wxDialog& dlg, wxWindow& parent)
{
    const long style = dlg.GetWindowStyleFlag();
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_TRUE(style & wxSYSTEM_MENU);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_FALSE(style & wxRESIZE_BORDER);
    EXPECT_FALSE(style & wxMAXIMIZE_BOX);

    const wxSize fitted = dlg.GetSize();
    EXPECT_EQ(dlg.GetMinSize(), fitted);
    EXPECT_GE(dlg.GetClientSize().x, dlg.GetSizer()->GetMinSize().x);
    EXPECT_GE(dlg.GetClientSize().y, dlg.GetSizer()->GetMinSize().y);

    const wxRect p = parent.GetScreenRect();
    const wxRect d = dlg.GetScreenRect();
    EXPECT_NEAR(d.x + d.width / 2, p.x + p.width / 2, 2);
    EXPECT_NEAR(d.y + d.height / 2, p.y + p.height / 2, 2);

    dlg.SetSize(wxSize(20, 20));
    EXPECT_EQ(dlg.GetSize(), fitted);
}

// Records the addresses handed to the browser launch while it lives; afterwards a launch fails
// the test again.
class TBrowserRecorder
{
public:
    TBrowserRecorder()
    {
        SetLaunchBrowserHook([this](const wxString& url) {
            m_Urls.push_back(url);
            return true;
        });
    }
    ~TBrowserRecorder() { RefuseBrowserLaunch(); }
    TBrowserRecorder(const TBrowserRecorder&) = delete;
    TBrowserRecorder& operator=(const TBrowserRecorder&) = delete;
    const std::vector<wxString>& Urls() const { return m_Urls; }

private:
    std::vector<wxString> m_Urls;
};
