/*
 * Creates a unique temporary tree for one test, points HOME and XDG_CONFIG_HOME into it, and on
 * destruction restores both variables and deletes the tree. The whole-file helpers read, write and
 * create paths, for instance inside that tree.
 */
#include "support/TempDirs.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

void RestoreEnv(const char* name, bool had, const std::string& value)
{
    if (had)
        ::setenv(name, value.c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

TTempDirs::TTempDirs()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the six X's in place, so pattern then
    // names the created folder.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvel-test-XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        ADD_FAILURE() << "mkdtemp failed";
    m_Root = wxString::FromUTF8(pattern.c_str());
    MakeDirs(Home());
    MakeDirs(Config());
    MakeDirs(Data());

    // Whether each variable existed is recorded, so the destructor unsets it instead of setting it
    // to an empty value.
    if (const char* home = std::getenv("HOME")) {
        m_HadHome = true;
        m_OldHome = home;
    }
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) {
        m_HadXdg = true;
        m_OldXdg = xdg;
    }
    ::setenv("HOME", Home().utf8_str(), 1);
    ::setenv("XDG_CONFIG_HOME", Config().utf8_str(), 1);
}

TTempDirs::~TTempDirs()
{
    RestoreEnv("HOME", m_HadHome, m_OldHome);
    RestoreEnv("XDG_CONFIG_HOME", m_HadXdg, m_OldXdg);
    // Make everything writable first: tests take permissions away to provoke failures.
    const std::string cmd = "chmod -R u+rwx '" + std::string(m_Root.utf8_str()) + "' 2>/dev/null; rm -rf '" +
                            std::string(m_Root.utf8_str()) + "'";
    // rm runs only for a non-empty path beginning with /. A non-zero exit of the whole shell line
    // is reported as a test failure.
    if (!m_Root.empty() && m_Root.StartsWith("/") && std::system(cmd.c_str()) != 0)
        ADD_FAILURE() << "could not remove " << m_Root;
}

std::string ReadFileBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream out;
    // Streaming rdbuf copies the whole file; a file that could not be opened gives an empty
    // string.
    out << in.rdbuf();
    return out.str();
}

bool WriteFileBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // True only when the file opened and every byte was written.
    return static_cast<bool>(out);
}

bool MakeDirs(const wxString& path)
{
    // wxPATH_MKDIR_FULL also creates every missing parent folder.
    return wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}
