/*
 * Shared helpers for the fuzz harnesses. FuzzInit starts the toolkit once and routes its
 * assertions into a counter, which FuzzAssertCount reads. FuzzScratchDir creates one folder per
 * process, preferring /dev/shm over /tmp, and first deletes folders left by processes that no
 * longer exist. The other scratch helpers all go through FuzzScratchDir, so the folder exists
 * before any file is written. An atexit handler removes it using the path held in ScratchPath.
 */
#include "FuzzUtil.h"

#include "app/Utf8Locale.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::atomic<unsigned long> g_AssertCount{0};

// FUZZ_SHOW_ASSERTS=1 prints them, to tell an assertion the reader documents from a fault.
void CountAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ++g_AssertCount;
    // The environment is read once, at the first assertion; changing the variable later has no
    // effect.
    static const bool s_bShow = std::getenv("FUZZ_SHOW_ASSERTS") != nullptr;
    if (s_bShow)
        std::fprintf(stderr, "assert %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                     static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                     static_cast<const char*>(msg.utf8_str()));
}

// Removes the files below dir; with removeDirs also the folders, dir itself included.
void RemoveTree(const std::string& dir, bool removeDirs)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        // lstat does not follow links, so a link to a folder is unlinked rather than descended
        // into.
        if (lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            RemoveTree(path, removeDirs);
        else
            unlink(path.c_str());
    }
    closedir(d);
    // rmdir only succeeds on an empty folder, which the loop above has just made it.
    if (removeDirs)
        rmdir(dir.c_str());
}

std::string& ScratchPath()
{
    // This static is shared by FuzzScratchDir and the atexit handler, so both see the same path.
    static std::string path;
    return path;
}

void RemoveScratch()
{
    if (!ScratchPath().empty())
        RemoveTree(ScratchPath(), true);
}

} // namespace

void FuzzInit()
{
    static bool s_Done = false;
    if (s_Done)
        return;
    s_Done = true;
    InitUtf8CType();
    // Lives to the end of the process: the harness runs until libFuzzer exits.
    static wxInitializer* s_pInit = new wxInitializer;
    // Without the toolkit no reader can run, so stopping at once beats failing on every input.
    if (!s_pInit->IsOk()) {
        std::fprintf(stderr, "fuzz: the toolkit could not be initialised\n");
        std::abort();
    }
    wxSetAssertHandler(CountAssert);
    wxLog::EnableLogging(false);
}

unsigned long FuzzAssertCount()
{
    return g_AssertCount.load();
}

void FuzzFail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "fuzz: broken promise at %s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

namespace {

// A process that aborted on a finding (or was killed) never ran its atexit handler: its folder
// is removed by the next harness that starts.
void RemoveStaleScratch(const std::string& parent)
{
    DIR* d = opendir(parent.c_str());
    if (!d)
        return;
    const std::string prefix = "torvel-fuzz-";
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // For example, "torvel-fuzz-4711" gives 4711. Signal 0 only checks whether the process
        // exists. Only ESRCH, meaning no such process, removes the folder; a live process or EPERM
        // keeps it.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            RemoveTree(parent + "/" + name, true);
    }
    closedir(d);
}

} // namespace

const wxString& FuzzScratchDir()
{
    static wxString s_Dir;
    if (s_Dir.empty()) {
        RemoveStaleScratch("/dev/shm");
        RemoveStaleScratch("/tmp");
        ScratchPath() = "/dev/shm/torvel-fuzz-" + std::to_string(getpid());
        // EEXIST is accepted, so a leftover folder with the same process id is reused as it is.
        if (mkdir(ScratchPath().c_str(), 0700) != 0 && errno != EEXIST) {
            // No tmpfs: fall back to the temporary folder.
            ScratchPath() = "/tmp/torvel-fuzz-" + std::to_string(getpid());
            mkdir(ScratchPath().c_str(), 0700);
        }
        // This runs only on the first call, because s_Dir is set just below, so the handler is
        // registered once.
        std::atexit(RemoveScratch);
        s_Dir = wxString::FromUTF8(ScratchPath());
    }
    return s_Dir;
}

void FuzzScratchClear()
{
    FuzzScratchDir();
    // Passing false empties the tree but keeps every folder, the scratch folder included.
    RemoveTree(ScratchPath(), false);
}

wxString FuzzScratchFile(const wxString& relName, const std::uint8_t* data, std::size_t size)
{
    const wxString path = FuzzScratchDir() + "/" + relName;
    const wxFileName fn(path);
    // relName may contain subfolders, such as "a/b.xml", whose parents are created here.
    if (!wxFileName::DirExists(fn.GetPath()))
        wxFileName::Mkdir(fn.GetPath(), 0700, wxPATH_MKDIR_FULL);
    std::FILE* f = std::fopen(path.utf8_str().data(), "wb");
    FUZZ_CHECK(f != nullptr);
    // An empty input skips fwrite, so data is never touched when size is 0.
    if (size > 0)
        FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    FUZZ_CHECK(std::fclose(f) == 0);
    return path;
}

std::string FuzzReadFile(const wxString& path)
{
    std::ifstream in(path.utf8_str().data(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TFuzzSeeds::Add(const std::string& name, const std::string& bytes)
{
    m_Seeds.push_back(bytes);
    if (m_Dir.empty())
        return;
    wxFileName::Mkdir(wxString::FromUTF8(m_Dir), 0755, wxPATH_MKDIR_FULL);
    const std::string path = m_Dir + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checking after close also catches a failed open and a failed flush, not just a failed write.
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write seed %s\n", path.c_str());
        std::abort();
    }
}
