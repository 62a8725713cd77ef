#pragma once
// Temporary home, configuration and data folders for one test, removed afterwards.
// HOME and XDG_CONFIG_HOME point into them while the object lives.

#include <gtest/gtest.h>
#include <wx/string.h>

#include <string>

class TTempDirs
{
public:
    TTempDirs();
    ~TTempDirs();
    TTempDirs(const TTempDirs&) = delete;
    TTempDirs& operator=(const TTempDirs&) = delete;

    const wxString& Root() const { return m_Root; }
    wxString Home() const { return m_Root + "/home"; }
    wxString Config() const { return m_Root + "/config"; } // XDG_CONFIG_HOME
    wxString Data() const { return m_Root + "/data"; }
    // Root + "/" + relative; creates nothing.
    wxString Path(const wxString& relative) const { return m_Root + "/" + relative; }

private:
    wxString m_Root;
    std::string m_OldHome;
    std::string m_OldXdg;
    bool m_HadHome = false;
    bool m_HadXdg = false;
};

class CTempDirTest : public ::testing::Test
{
protected:
    TTempDirs m_Dirs;
};

// Whole-file helpers for tests.
std::string ReadFileBytes(const wxString& path);
bool WriteFileBytes(const wxString& path, const std::string& bytes);
bool MakeDirs(const wxString& path);
