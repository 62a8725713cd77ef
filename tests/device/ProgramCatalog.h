#pragma once
// Loads the program's own compiled message catalog of one language from the build's "res"
// folder (TORVEL_TEST_BIN_DIR/res) and rebuilds the translated text tables of the device
// model in it. On destruction the translations are removed and the tables rebuilt once more,
// so later tests see the untranslated German texts again.

#include "support/TestCatalog.h"

#include <wx/string.h>

#include <optional>

class TProgramCatalog
{
public:
    explicit TProgramCatalog(const wxString& lang);
    ~TProgramCatalog();
    TProgramCatalog(const TProgramCatalog&) = delete;
    TProgramCatalog& operator=(const TProgramCatalog&) = delete;

    bool IsOk() const { return m_Catalog->IsOk(); }

private:
    std::optional<TScopedProgramCatalog> m_Catalog;
};

// Rebuilds every translated table of the device model (unit and state texts, scale names).
void RebuildDeviceTexts();
