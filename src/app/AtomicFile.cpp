#include "app/AtomicFile.h"

#include <wx/filename.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TAtomicFaultHook g_FaultHook;

bool Injected(EAtomicStep step)
{
    return g_FaultHook && g_FaultHook(step);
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

} // namespace

void SetAtomicFaultHook(TAtomicFaultHook hook)
{
    g_FaultHook = std::move(hook);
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
    if (Injected(EAtomicStep::Create))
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
    if (Injected(EAtomicStep::Write)) {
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
    if (ok && (Injected(EAtomicStep::Sync) || ::fsync(m_Fd) != 0))
        ok = false;
    const int closeResult = ::close(m_Fd);
    m_Fd = -1;
    if (ok && (Injected(EAtomicStep::Close) || closeResult != 0))
        ok = false;
    if (ok && (Injected(EAtomicStep::Rename) || ::rename(m_TempPath.fn_str(), m_Target.fn_str()) != 0))
        ok = false;
    if (!ok) {
        ::unlink(m_TempPath.fn_str());
        m_TempPath.clear();
        return false;
    }
    m_TempPath.clear();
    SyncFolder(m_Target);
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
