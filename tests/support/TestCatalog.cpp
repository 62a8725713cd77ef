/*
 * Builds a GNU .mo catalog in memory and installs it as wx's global translations. MakeMoFile lays
 * out a header, two descriptor tables and the strings. TMemoryLoader hands those bytes to
 * wxMsgCatalog for whatever domain is asked for, and TScopedTestCatalog installs a wxTranslations
 * using that loader. TScopedProgramCatalog instead adds the build's res folder as a lookup path
 * for wx's file loader. Both destructors uninstall the global translations.
 */
#include "support/TestCatalog.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

void PutU32(std::string& out, size_t at, uint32_t v)
{
    // Little-endian byte order: 28 is written as 1C 00 00 00.
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

class TMemoryLoader : public wxTranslationsLoader
{
public:
    // The loader keeps the .mo bytes, and LoadCatalog wraps them in a non-owning buffer.
    explicit TMemoryLoader(std::string mo) : m_Mo(std::move(mo)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_Mo.data(), m_Mo.size()),
                                            domain);
    }
    // Only "en" is offered, matching the language set on the translations below.
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString langs;
        langs.Add("en");
        return langs;
    }

private:
    std::string m_Mo;
};

} // namespace

std::string MakeMoFile(const std::map<wxString, wxString>& entries)
{
    // The header entry (empty key) names the character set of all strings.
    std::vector<std::pair<std::string, std::string>> strings;
    strings.emplace_back("", "Content-Type: text/plain; charset=UTF-8\n");
    for (const auto& entry : entries)
        strings.emplace_back(entry.first.utf8_string(), entry.second.utf8_string());

    const size_t n = strings.size();
    // The header is seven 32-bit words, 28 bytes. Each table entry is a length and an offset, 8
    // bytes. With n = 3 the tables start at 28 and 52 and the strings at 76.
    const size_t origTable = 28;
    const size_t transTable = origTable + 8 * n;
    size_t data = transTable + 8 * n;
    // Header and tables start zero-filled, so revision, hash table size and hash offset stay 0,
    // meaning no hash table.
    std::string out(data, '\0');
    // The format's magic number, in the little-endian order PutU32 writes.
    PutU32(out, 0, 0x950412de);
    PutU32(out, 8, static_cast<uint32_t>(n));
    PutU32(out, 12, static_cast<uint32_t>(origTable));
    PutU32(out, 16, static_cast<uint32_t>(transTable));
    for (size_t i = 0; i < n; ++i) {
        PutU32(out, origTable + 8 * i, static_cast<uint32_t>(strings[i].first.size()));
        // The offset is the current size, because each string is appended right after its entry is
        // written. The length excludes the NUL that follows.
        PutU32(out, origTable + 8 * i + 4, static_cast<uint32_t>(out.size()));
        out += strings[i].first;
        out += '\0';
    }
    for (size_t i = 0; i < n; ++i) {
        PutU32(out, transTable + 8 * i, static_cast<uint32_t>(strings[i].second.size()));
        PutU32(out, transTable + 8 * i + 4, static_cast<uint32_t>(out.size()));
        out += strings[i].second;
        out += '\0';
    }
    return out;
}

TScopedTestCatalog::TScopedTestCatalog(const std::map<wxString, wxString>& entries)
{
    wxTranslations* translations = new wxTranslations;
    translations->SetLoader(new TMemoryLoader(MakeMoFile(entries)));
    translations->SetLanguage("en");
    // The ids are declared German as in TScopedProgramCatalog, and the call's result is what IsOk
    // reports.
    m_bOk = translations->AddCatalog("torvel-test", wxLANGUAGE_GERMAN);
    wxTranslations::Set(translations); // takes ownership
}

TScopedTestCatalog::~TScopedTestCatalog()
{
    // Set(nullptr) deletes the translations installed above, leaving none installed.
    wxTranslations::Set(nullptr);
}

TScopedProgramCatalog::TScopedProgramCatalog(const wxString& lang)
{
    // Without the variable no lookup path is added and IsOk is false, though an empty translations
    // object is still installed.
    const char* bin = std::getenv("TORVEL_TEST_BIN_DIR");
    if (bin)
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxFileName(bin, "res").GetFullPath());
    wxTranslations* translations = new wxTranslations;
    translations->SetLanguage(lang);
    // The program's message ids are German; naming that keeps the German catalog from being
    // skipped as the source language of some other id language.
    m_bOk = bin && translations->AddCatalog("Torvel", wxLANGUAGE_GERMAN);
    wxTranslations::Set(translations); // takes ownership
}

TScopedProgramCatalog::~TScopedProgramCatalog()
{
    wxTranslations::Set(nullptr);
}
