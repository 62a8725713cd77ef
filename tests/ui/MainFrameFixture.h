#pragma once
// A main window on temporary data and configuration folders, with the program's settings of
// the run registered as the application's.

#include "app/AppData.h"
#include "app/CfgPath.h"
#include "support/GuiTestUtil.h"
#include "support/TempDirs.h"
#include "ui/MainFrame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

class MainFrameFixture : public CTempDirTest
{
protected:
    void SetUp() override
    {
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_Classic);
        m_Data.m_CfgTorvel.Basisordner = m_Dirs.Data();
        m_Data.m_CfgLang.LangID = wxLANGUAGE_GERMAN;
        SetAppData(&m_Data);
    }
    void TearDown() override
    {
        CloseFrame();
        SetAppData(nullptr);
    }

    wxString KundeDir(const wxString& name) const
    {
        return name.empty() ? m_Dirs.Data() : m_Dirs.Data() + "/Quorvan/" + name;
    }
    void MakeKunde(const wxString& name) { ASSERT_TRUE(MakeDirs(KundeDir(name))); }
    wxString SetupFile(const wxString& name) const { return KundeDir(name) + "/Setup.xml"; }
    wxString LockFile(const wxString& name) const { return KundeDir(name) + "/.~$Setup.xml.lck"; }
    static wxString CfgFile(const wxString& name) { return GetCfgPath() + "/" + name; }

    // Constructs and initialises the frame; null (and no frame) when Init failed.
    CMainFrame* Open()
    {
        CloseFrame();
        auto* frame = new CMainFrame();
        if (!frame->Init()) {
            delete frame;
            return nullptr;
        }
        m_pFrame = frame;
        return frame;
    }
    // Destroys the frame without its close sequence.
    void CloseFrame()
    {
        if (m_pFrame) {
            DestroyAndWait(m_pFrame);
            m_pFrame = nullptr;
        }
    }
    // Sends a menu command as a menu item, a tool or an accelerator would.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_pFrame);
        m_pFrame->GetEventHandler()->ProcessEvent(event);
    }
    // Runs the close sequence; true when the window went.
    bool TryClose()
    {
        CMainFrame* frame = m_pFrame;
        const bool closed = frame->Close();
        if (closed) {
            m_pFrame = nullptr;
            EXPECT_TRUE(WaitDeleted(frame)) << "closed, but never deleted"; // in the next idle time
        }
        return closed;
    }

    TAppData m_Data;
    CMainFrame* m_pFrame = nullptr;
};
