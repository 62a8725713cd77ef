#include "ProgramCatalog.h"

#include "device/Einheit.h"
#include "device/Messwerte.h"

#include <wx/filename.h>
#include <wx/translation.h>

#include <cstdlib>

void RebuildDeviceTexts()
{
    InitLogDataTxt();
    InitSkalTxt();
}

TProgramCatalog::TProgramCatalog(const wxString& lang)
{
    const char* bin = std::getenv("TORVEL_TEST_BIN_DIR");
    if (bin)
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxFileName(bin, "res").GetFullPath());
    wxTranslations* translations = new wxTranslations;
    translations->SetLanguage(lang);
    // The program's message ids are German; naming that keeps the German catalog from being
    // skipped as the source language of some other id language.
    m_bOk = bin && translations->AddCatalog("Torvel", wxLANGUAGE_GERMAN);
    wxTranslations::Set(translations); // takes ownership
    RebuildDeviceTexts();
}

TProgramCatalog::~TProgramCatalog()
{
    wxTranslations::Set(nullptr);
    RebuildDeviceTexts();
}
