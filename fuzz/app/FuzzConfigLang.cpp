// The language setting "Lang.xml" (app/ConfigLang.h).
// Promises checked: Load answers 0, 3 or 4 for a file that exists; LangID is 1 after 3 and 4,
// and after 0 it is 1 or a language with a two-letter code; a language read is stored and
// loads back the same.
#include "FuzzUtil.h"

#include "app/CfgFile.h"
#include "app/ConfigLang.h"

#include <wx/intl.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    const wxString file = FuzzScratchFile("Lang.xml", data, size);
    TCfgLang cfg;
    cfg.LangID = wxLANGUAGE_GERMAN;
    const int rc = cfg.Load(file);
    FUZZ_CHECK(rc == CfgLoadOk || rc == CfgLoadDamaged || rc == CfgLoadNewer);
    if (rc != CfgLoadOk) {
        FUZZ_CHECK(cfg.LangID == 1);
        return 0;
    }
    if (cfg.LangID == 1)
        return 0;
    const unsigned long asserts = FuzzAssertCount();
    FUZZ_CHECK(cfg.GetLangCode().length() == 2 && FuzzAssertCount() == asserts);
    const wxString copy = FuzzScratchDir() + "/Lang2.xml";
    FUZZ_CHECK(cfg.Store(copy));
    TCfgLang again;
    FUZZ_CHECK(again.Load(copy) == CfgLoadOk);
    FUZZ_CHECK(again.LangID == cfg.LangID);
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    FuzzScratchClear();
    const wxString file = FuzzScratchDir() + "/Lang.xml";
    const struct
    {
        const char* name;
        int id;
    } langs[] = {{"de", wxLANGUAGE_GERMAN}, {"en", wxLANGUAGE_ENGLISH}, {"cs", wxLANGUAGE_CZECH}};
    for (const auto& l : langs) {
        TCfgLang cfg;
        cfg.LangID = l.id;
        FUZZ_CHECK(cfg.Store(file));
        seeds.AddFile(l.name, file);
    }
}
