#pragma once
// An in-memory message catalog for tests of translated texts: installs a translation table
// built from pairs of key and translation (replacing any translations installed before), and
// removes it again when the object goes away.

#include <wx/string.h>

#include <map>
#include <string>

class TScopedTestCatalog
{
public:
    explicit TScopedTestCatalog(const std::map<wxString, wxString>& entries);
    ~TScopedTestCatalog();
    TScopedTestCatalog(const TScopedTestCatalog&) = delete;
    TScopedTestCatalog& operator=(const TScopedTestCatalog&) = delete;

    // Whether the catalog was loaded (a test should assert this first).
    bool IsOk() const { return m_bOk; }

private:
    bool m_bOk = false;
};

// Installs the program's own compiled catalog of one language ("de", "en") from the build's "res"
// folder ($TORVEL_TEST_BIN_DIR/res) for its lifetime; afterwards no translations are installed.
class TScopedProgramCatalog
{
public:
    explicit TScopedProgramCatalog(const wxString& lang);
    ~TScopedProgramCatalog();
    TScopedProgramCatalog(const TScopedProgramCatalog&) = delete;
    TScopedProgramCatalog& operator=(const TScopedProgramCatalog&) = delete;

    bool IsOk() const { return m_bOk; }

private:
    bool m_bOk = false;
};

// The bytes of a GNU .mo file (UTF-8) holding the entries.
std::string MakeMoFile(const std::map<wxString, wxString>& entries);
