#pragma once
// What every fuzz harness shares. A harness is one source file that defines
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
//   void FuzzWriteSeeds(TFuzzSeeds& seeds);
// The first feeds one input to a reader and checks what the reader's header promises
// (FUZZ_CHECK aborts on a broken promise, so libFuzzer and the replay both record it); the
// second writes valid inputs with the program's own writers, the seeds of fuzz/corpus/<target>.
// Under libFuzzer (clang, scripts/fuzz.sh) the harness is linked with libFuzzer's main; in the
// normal build with ReplayMain.cpp, which feeds it every committed seed and crash input.

#include "app/CfgFile.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts the toolkit's base once per process (console, no display), makes LC_CTYPE UTF-8, sends
// the toolkit's log nowhere and counts its assertions instead of stopping on them. Every
// LLVMFuzzerTestOneInput calls it first; later calls cost a test of a flag.
void FuzzInit();
// Toolkit assertions met so far in this process.
unsigned long FuzzAssertCount();

// A broken promise of a reader: prints it and aborts.
[[noreturn]] void FuzzFail(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond)                                                                               \
    do {                                                                                               \
        if (!(cond))                                                                                   \
            FuzzFail(#cond, __FILE__, __LINE__);                                                       \
    } while (0)

// A folder of this process under /dev/shm (tmpfs: writers that sync stay fast), removed at
// exit. Readers that take a file name read the input from a file written here.
const wxString& FuzzScratchDir();
// Removes every file in the scratch folder and in the folders below it (backups a loader made,
// files of the previous input); the folders themselves stay.
void FuzzScratchClear();
// Writes the bytes to the scratch folder under the relative name (folders are created) and
// returns the full path.
wxString FuzzScratchFile(const wxString& relName, const std::uint8_t* data, std::size_t size);
// The bytes of a file; empty when it cannot be read.
std::string FuzzReadFile(const wxString& path);

// Where FuzzWriteSeeds puts its inputs: one file per Add in the target's corpus folder, and
// every input in memory as well.
class TFuzzSeeds
{
public:
    // An empty folder keeps the seeds in memory only.
    explicit TFuzzSeeds(const std::string& dir) : m_Dir(dir) {}
    // Name without folder, unique within the target; fails (aborts) when it cannot be written.
    void Add(const std::string& name, const std::string& bytes);
    void AddFile(const std::string& name, const wxString& path) { Add(name, FuzzReadFile(path)); }
    int GetCount() const { return static_cast<int>(m_Seeds.size()); }
    const std::vector<std::string>& GetSeeds() const { return m_Seeds; }

private:
    std::string m_Dir;
    std::vector<std::string> m_Seeds;
};

// Defined by every harness.
void FuzzWriteSeeds(TFuzzSeeds& seeds);

inline std::string FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The promises of a settings record whose Load answers CfgLoadOk, CfgLoadDamaged or CfgLoadNewer:
// `cfg` (filled with something else first) is loaded from `file`; unless read it equals the
// defaults; what was read is stored as `copyName` beside it, loads back as the same record and
// stores again to the same bytes.
template <class TCfg>
void FuzzCheckCfgRecord(TCfg& cfg, const wxString& file, const wxString& copyName)
{
    const int rc = cfg.Load(file);
    FUZZ_CHECK(rc == CfgLoadOk || rc == CfgLoadDamaged || rc == CfgLoadNewer);
    if (rc != CfgLoadOk) {
        FUZZ_CHECK(cfg == TCfg());
        return;
    }
    const wxString copy = FuzzScratchDir() + "/" + copyName;
    FUZZ_CHECK(cfg.Store(copy));
    const std::string stored = FuzzReadFile(copy);
    TCfg again;
    FUZZ_CHECK(again.Load(copy) == CfgLoadOk);
    FUZZ_CHECK(again == cfg);
    FUZZ_CHECK(again.Store(copy));
    FUZZ_CHECK(FuzzReadFile(copy) == stored);
}
