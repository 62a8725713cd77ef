// The window placements "Window.xml" (app/ConfigWindow.h).
// Promises checked: Load answers 0, 3 or 4 for a file that exists; the placements are the
// defaults after 3 and 4; what was read is stored, loads back the same and stores again to the
// same bytes.
#include "FuzzUtil.h"

#include "app/CfgFile.h"
#include "app/ConfigWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    const wxString file = FuzzScratchFile("Window.xml", data, size);
    TCfgWindow cfg;
    cfg.MainFrame.x = 77; // Load must not keep anything of before
    FuzzCheckCfgRecord(cfg, file, "Window2.xml");
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    FuzzScratchClear();
    const wxString file = FuzzScratchDir() + "/Window.xml";
    TCfgWindow cfg;
    FUZZ_CHECK(cfg.Store(file));
    seeds.AddFile("defaults", file);
    cfg.MainFrame = {10, 20, 1024, 768, true};
    cfg.ProfilDlg = {-1, -1, 500, 400, false};
    cfg.StatProfDlg = {-3000, 2000, 640, 480, false};
    cfg.NotizenVerwDlg = {0, 0, 1, 1, true};
    FUZZ_CHECK(cfg.Store(file));
    seeds.AddFile("placed", file);
}
