// The replay of a fuzz harness without libFuzzer, for the normal build and CI:
//   fuzz_<target> <folder or file>...   feeds every file (folders: their files in name order)
//                                       to LLVMFuzzerTestOneInput; a missing folder is empty
//   fuzz_<target> --write-seeds <folder> writes the harness's seeds there
//   fuzz_<target> --fresh-seeds          makes the seeds with today's writers and feeds them,
//                                       so a writer that drifts from its reader shows at once
// The first folder must hold at least one input, so a target without its committed seeds fails.
// A broken promise or a sanitizer report aborts the process, which fails the test.
#include "FuzzUtil.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> InputsOf(const std::string& arg)
{
    std::vector<std::string> files;
    struct stat st;
    if (stat(arg.c_str(), &st) != 0)
        return files;
    if (!S_ISDIR(st.st_mode)) {
        files.push_back(arg);
        return files;
    }
    if (DIR* d = opendir(arg.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string path = arg + "/" + e->d_name;
            if (e->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                files.push_back(path);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    FuzzInit();
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        TFuzzSeeds seeds(argv[2]);
        FuzzWriteSeeds(seeds);
        std::printf("%d seeds written to %s\n", seeds.GetCount(), argv[2]);
        return seeds.GetCount() > 0 ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--fresh-seeds") == 0) {
        TFuzzSeeds seeds("");
        FuzzWriteSeeds(seeds);
        // The writers may have used the scratch folder; the inputs are copies in memory.
        for (const std::string& s : seeds.GetSeeds())
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
        std::printf("%d fresh seeds replayed, %lu toolkit assertions counted\n", seeds.GetCount(),
                    FuzzAssertCount());
        return seeds.GetCount() > 0 ? 0 : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder or file>... | --write-seeds <folder> | --fresh-seeds\n", argv[0]);
        return 2;
    }
    size_t total = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<std::string> files = InputsOf(argv[i]);
        if (i == 1 && files.empty()) {
            std::fprintf(stderr, "no inputs in %s\n", argv[1]);
            return 1;
        }
        for (const std::string& f : files) {
            const std::string bytes = FuzzReadFile(wxString::FromUTF8(f));
            std::fprintf(stderr, "replay %s (%zu bytes)\n", f.c_str(), bytes.size());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++total;
        }
    }
    std::printf("%zu inputs replayed, %lu toolkit assertions counted\n", total, FuzzAssertCount());
    return 0;
}
