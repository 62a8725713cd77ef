#include "app/AtomicFile.h"

#include <wx/filename.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

TAtomicFaultHook g_FaultHook;
TAtomicFaultHookAt g_FaultHookAt;

bool Injected(EAtomicStep step, const wxString& target)
{
    return (g_FaultHook && g_FaultHook(step)) || (g_FaultHookAt && g_FaultHookAt(step, target));
}

// Syncs the folder so the rename itself survives a power cut.
void SyncFolder(const wxString& target)
{
    wxString dir = wxFileName(target).GetPath();
    if (dir.empty())
        dir = ".";
    const int fd = ::open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Reads a decimal number as "%ld" or "%u" writes it (no sign, no leading zero) up to the next
// '.'; p then points at that '.'. False for anything else or a value above max.
bool ParseDecimal(const char*& p, unsigned long max, unsigned long& value)
{
    const char* q = p;
    if (*q < '0' || *q > '9' || (*q == '0' && q[1] >= '0' && q[1] <= '9'))
        return false;
    unsigned long v = 0;
    for (; *q >= '0' && *q <= '9'; ++q) {
        const unsigned long digit = static_cast<unsigned long>(*q - '0');
        if (v > (max - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    if (*q != '.')
        return false;
    value = v;
    p = q;
    return true;
}

// The pid of a name "<prefix><pid>.<n>.tmp" as Open() makes them, 0 for any other name.
pid_t TempCopyPid(const char* name, const std::string& prefix)
{
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
        return 0;
    const char* p = name + prefix.size();
    unsigned long pid = 0;
    unsigned long n = 0;
    if (!ParseDecimal(p, INT_MAX, pid) || pid == 0)
        return 0;
    ++p;
    if (!ParseDecimal(p, UINT_MAX, n) || std::strcmp(p, ".tmp") != 0)
        return 0;
    return static_cast<pid_t>(pid);
}

} // namespace

void RemoveStaleTempCopies(const wxString& target)
{
    const wxFileName fn(target);
    const wxString dirName = fn.GetPath().empty() ? wxString(".") : fn.GetPath();
    const std::string dir(dirName.fn_str());
    const std::string prefix = std::string(fn.GetFullName().fn_str()) + ".";
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> stale;
    // The folder holds the target's siblings (a year of day files at most); one pass over it.
    while (const dirent* e = ::readdir(d)) {
        const pid_t pid = TempCopyPid(e->d_name, prefix);
        if (pid <= 0 || pid == ::getpid())
            continue;
        // A process we may not signal (another user's) still runs: only ESRCH tells it is gone.
        if (::kill(pid, 0) == -1 && errno == ESRCH)
            stale.push_back(dir + "/" + e->d_name);
    }
    ::closedir(d);
    for (const std::string& path : stale) {
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
}

void SetAtomicFaultHook(TAtomicFaultHook hook)
{
    g_FaultHook = std::move(hook);
}

void SetAtomicFaultHookAt(TAtomicFaultHookAt hook)
{
    g_FaultHookAt = std::move(hook);
}

TAtomicFile::TAtomicFile(const wxString& target, int mode) : m_Target(target), m_Mode(mode) {}

TAtomicFile::~TAtomicFile()
{
    Discard();
}

bool TAtomicFile::Open()
{
    Discard();
    m_bFailed = false;
    if (Injected(EAtomicStep::Create, m_Target))
        return false;
    static std::atomic<unsigned> counter{0};
    // A name no other writer (thread or process) uses, beside the target so rename is atomic.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const wxString temp =
            wxString::Format("%s.%ld.%u.tmp", m_Target, static_cast<long>(::getpid()), counter.fetch_add(1));
        const int fd = ::open(temp.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_Mode);
        if (fd >= 0) {
            // A replaced file keeps its permissions, never looser than the caller asked for.
            struct stat st;
            if (::stat(m_Target.fn_str(), &st) == 0)
                ::fchmod(fd, st.st_mode & static_cast<mode_t>(m_Mode) & 07777);
            m_Fd = fd;
            m_TempPath = temp;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool TAtomicFile::Write(const void* data, size_t n)
{
    if (m_Fd < 0 || m_bFailed)
        return false;
    if (Injected(EAtomicStep::Write, m_Target)) {
        m_bFailed = true;
        return false;
    }
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t written = ::write(m_Fd, p, n);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_bFailed = true;
            return false;
        }
        p += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

bool TAtomicFile::Commit()
{
    if (m_Fd < 0)
        return false;
    bool ok = !m_bFailed;
    if (ok && (Injected(EAtomicStep::Sync, m_Target) || ::fsync(m_Fd) != 0))
        ok = false;
    const int closeResult = ::close(m_Fd);
    m_Fd = -1;
    if (ok && (Injected(EAtomicStep::Close, m_Target) || closeResult != 0))
        ok = false;
    if (ok && (Injected(EAtomicStep::Rename, m_Target) || ::rename(m_TempPath.fn_str(), m_Target.fn_str()) != 0))
        ok = false;
    if (!ok) {
        ::unlink(m_TempPath.fn_str());
        m_TempPath.clear();
        return false;
    }
    m_TempPath.clear();
    SyncFolder(m_Target);
    RemoveStaleTempCopies(m_Target);
    return true;
}

void TAtomicFile::Discard()
{
    if (m_Fd >= 0) {
        ::close(m_Fd);
        m_Fd = -1;
    }
    if (!m_TempPath.empty()) {
        ::unlink(m_TempPath.fn_str());
        m_TempPath.clear();
    }
}

bool AtomicWriteFile(const wxString& path, const void* data, size_t size, int mode)
{
    TAtomicFile file(path, mode);
    return file.Open() && file.Write(data, size) && file.Commit();
}

bool AtomicWriteFile(const wxString& path, const std::string& bytes, int mode)
{
    return AtomicWriteFile(path, bytes.data(), bytes.size(), mode);
}

namespace {

EFileRead ReadOpenFile(int fd, std::string& bytes, size_t maxBytes)
{
    char buf[65536];
    for (;;) {
        // One byte past the limit is enough to know the file is too large.
        const size_t room = maxBytes - bytes.size();
        const size_t want = room < sizeof buf ? room + 1 : sizeof buf;
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return EFileRead::ReadError;
        if (n == 0)
            return EFileRead::Ok;
        bytes.append(buf, static_cast<size_t>(n));
        if (bytes.size() > maxBytes)
            return EFileRead::TooLarge;
    }
}

} // namespace

EFileRead ReadWholeFile(const wxString& path, std::string& bytes, size_t maxBytes)
{
    bytes.clear();
    // Looked at before it is opened: opening a pipe would wait for a writer.
    struct stat st;
    if (::stat(path.fn_str(), &st) != 0)
        return errno == ENOENT ? EFileRead::Missing : EFileRead::NotRegular;
    if (!S_ISREG(st.st_mode))
        return EFileRead::NotRegular;
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return EFileRead::NoAccess;
    EFileRead result = ReadOpenFile(fd, bytes, maxBytes);
    if (::close(fd) != 0 && result == EFileRead::Ok)
        result = EFileRead::ReadError;
    if (result != EFileRead::Ok)
        bytes.clear();
    return result;
}
