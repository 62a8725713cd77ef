// The web portal's access file "TorvelWpA.cfg" (app/ConfigPortal.h). The file is enciphered
// with a check sum, so bytes changed at random rarely get past the cipher; the first input byte
// therefore chooses what the rest is:
//   even: the file's bytes, loaded as they are;
//   odd:  a user name and a password (UTF-8, each ended by a zero byte or the input's end),
//         stored and loaded back, which drives the texts through the whole plaintext layout.
// Promises checked: Load answers 0, 3 or 4 for a file that exists, both texts empty after 3
// and 4; a record read is stored and loads back the same; Store takes every text without a
// zero character, and what it stored loads back the same.
#include "FuzzUtil.h"

#include "app/CfgFile.h"
#include "app/ConfigPortal.h"

#include <algorithm>

namespace {

void CheckStoreLoad(const TCfgPortal& cfg)
{
    const wxString copy = FuzzScratchDir() + "/TorvelWpA2.cfg";
    FUZZ_CHECK(cfg.Store(copy));
    TCfgPortal again;
    FUZZ_CHECK(again.Load(copy) == CfgLoadOk);
    FUZZ_CHECK(again == cfg);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    if (size == 0)
        return 0;
    if (data[0] % 2 == 1) {
        const std::uint8_t* end = data + size;
        const std::uint8_t* zero = std::find(data + 1, end, 0);
        TCfgPortal cfg;
        cfg.User = wxString::FromUTF8(reinterpret_cast<const char*>(data + 1), zero - (data + 1));
        if (zero != end) {
            const std::uint8_t* zero2 = std::find(zero + 1, end, 0);
            cfg.Password = wxString::FromUTF8(reinterpret_cast<const char*>(zero + 1), zero2 - (zero + 1));
        }
        CheckStoreLoad(cfg);
        return 0;
    }
    const wxString file = FuzzScratchFile("TorvelWpA.cfg", data + 1, size - 1);
    TCfgPortal cfg;
    cfg.User = "vorher";
    const int rc = cfg.Load(file);
    FUZZ_CHECK(rc == CfgLoadOk || rc == CfgLoadDamaged || rc == CfgLoadNewer);
    if (rc != CfgLoadOk) {
        FUZZ_CHECK(cfg.User.empty() && cfg.Password.empty());
        return 0;
    }
    CheckStoreLoad(cfg);
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    FuzzScratchClear();
    const wxString file = FuzzScratchDir() + "/TorvelWpA.cfg";
    TCfgPortal cfg;
    FUZZ_CHECK(cfg.Store(file));
    seeds.Add("file-empty", "\x00" + FuzzReadFile(file));
    cfg.User = "installateur@example.org";
    cfg.Password = wxString::FromUTF8("Geheim-ßüñ-\xF0\x9F\x94\x91");
    FUZZ_CHECK(cfg.Store(file));
    seeds.Add("file-filled", std::string(1, '\0') + FuzzReadFile(file));
    seeds.Add("texts", std::string("\x01user") + '\0' + "pass\xC3\xA4");
}
