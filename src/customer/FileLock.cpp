#include "customer/FileLock.h"

#include "app/Utf16.h"

#include <wx/debug.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A path in the system's file-name encoding; a path that cannot be converted becomes the empty
// path, which every system call refuses.
std::string SysPath(const wxString& path)
{
    const wxCharBuffer buf = path.fn_str();
    return buf.data() ? std::string(buf.data()) : std::string();
}

int OpenNoFollow(const std::string& path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool TruncateFd(int fd)
{
    int rc;
    do {
        rc = ::ftruncate(fd, 0);
    } while (rc < 0 && errno == EINTR);
    return rc == 0;
}

bool IsRegularFd(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void CloseFd(int fd)
{
    // EINTR on close leaves the descriptor closed on Linux; retrying could close another one.
    ::close(fd);
}

// Owns one open descriptor and closes it when it goes out of scope, so that no way out of a
// function leaves it open. Closing any descriptor of the lock file drops this process's record
// lock, so a held lock is handed on with Release.
class TUniqueFd
{
public:
    explicit TUniqueFd(int fd) : m_Fd(fd) {}
    ~TUniqueFd() { Reset(-1); }
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;

    int Get() const { return m_Fd; }
    bool IsOpen() const { return m_Fd >= 0; }
    // Closes the descriptor held and owns fd instead.
    void Reset(int fd)
    {
        if (m_Fd >= 0)
            CloseFd(m_Fd);
        m_Fd = fd;
    }
    // Gives the descriptor up without closing it.
    int Release()
    {
        const int fd = m_Fd;
        m_Fd = -1;
        return fd;
    }

private:
    int m_Fd;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Descriptor-level helpers

bool SetRecordLock(int fd, bool bLock)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = bLock ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    fl.l_pid = ::getpid();
    return ::fcntl(fd, F_SETLK, &fl) == 0;
}

bool IsLockedByOther(int fd)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    fl.l_pid = ::getpid();
    if (::fcntl(fd, F_GETLK, &fl) != 0)
        return true;
    return fl.l_type != F_UNLCK;
}

std::string EncodeOwnerUtf16(const wxString& text)
{
    // A NUL is written as it is: the reader ends the owner text there.
    std::u16string units;
    if (!EncodeUtf16(text, units, TUtf16Nul::Write))
        return std::string();
    return Utf16LeBytes(units);
}

bool DecodeOwnerUtf16(const unsigned char* bytes, size_t n, wxString& text)
{
    return DecodeUtf16(Utf16LeUnits(bytes, n), text);
}

bool WriteOwner(int fd, const wxString& owner)
{
    const std::string bytes = EncodeOwnerUtf16(owner);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    // Other programs read the text from the page cache; the sync only keeps it over a crash of
    // the system, so its result decides nothing.
    ::fsync(fd);
    return true;
}

void ReadOwner(int fd, wxString& owner)
{
    owner.clear();
    unsigned char buf[258] = {};
    ssize_t n;
    do {
        n = ::read(fd, buf, 256);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return;
    // buf is zeroed, so a zero unit follows the bytes read (also after an odd count).
    wxString text;
    if (DecodeOwnerUtf16(buf, static_cast<size_t>(n) + 2, text))
        owner = text;
}

wxString GetLockFilePath(const wxString& filePath)
{
    wxFileName fn(filePath);
    fn.SetFullName(".~$" + fn.GetFullName() + ".lck");
    return fn.GetFullPath();
}

wxString GetLoginName()
{
    std::vector<char> buf(16384);
    struct passwd pw;
    struct passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result || !result->pw_name)
        return wxString();
    return wxString(result->pw_name, wxConvLibc);
}

// ---------------------------------------------------------------------------------------------
// CLockFile

CLockFile::~CLockFile()
{
    if (m_fdLock != -1)
        Release();
}

int CLockFile::CreateLockFile(const wxString& lockPath, const wxString& owner)
{
    wxCHECK_MSG(m_fdLock == -1, 2, "m_fdLock == -1");
    m_LockPath = lockPath;
    m_Owner = owner;
    m_LockOwner = owner;

    const std::string path = SysPath(lockPath);
    // Never through a symbolic link: somebody else's link must not make us create, lock or
    // truncate a file elsewhere.
    TUniqueFd fd(OpenNoFollow(path, O_RDWR | O_CREAT, 0666));
    if (!fd.IsOpen()) {
        if (errno != EACCES && errno != EBUSY)
            return 2;
        // Non-blocking so that a FIFO in its place cannot hang us.
        fd.Reset(OpenNoFollow(path, O_RDONLY | O_NONBLOCK));
        if (!fd.IsOpen() || !IsRegularFd(fd.Get()))
            return 2;
        ReadOwner(fd.Get(), m_LockOwner);
        return 1;
    }
    // Only a regular file may be locked and truncated.
    if (!IsRegularFd(fd.Get()))
        return 2;
    if (SetRecordLock(fd.Get(), true)) {
        // The record lock is the claim; the owner text only names its holder. When the text
        // cannot be written whole, the file is left empty rather than naming somebody else
        // (others then see "another user").
        if (!TruncateFd(fd.Get()) || !WriteOwner(fd.Get(), m_Owner))
            TruncateFd(fd.Get());
        m_fdLock = fd.Release();
        return 0;
    }
    if (!IsLockedByOther(fd.Get()))
        return 2;
    ReadOwner(fd.Get(), m_LockOwner);
    return 1;
}

bool CLockFile::IsStillMine() const
{
    if (m_fdLock == -1)
        return false;
    struct stat open;
    if (::fstat(m_fdLock, &open) != 0 || open.st_nlink == 0)
        return false;
    if (!SetRecordLock(m_fdLock, true))
        return false;
    // lstat: a symbolic link put in place of our file is not our file.
    struct stat atPath;
    if (::lstat(SysPath(m_LockPath).c_str(), &atPath) != 0)
        return false;
    return open.st_ino == atPath.st_ino;
}

void CLockFile::Release()
{
    if (IsStillMine())
        ::unlink(SysPath(m_LockPath).c_str());
    if (m_fdLock != -1)
        CloseFd(m_fdLock);
    m_fdLock = -1;
}

int CLockFile::Relock()
{
    if (m_fdLock != -1)
        Release();
    const wxString path = m_LockPath;
    const wxString owner = m_Owner;
    return CreateLockFile(path, owner);
}

// ---------------------------------------------------------------------------------------------
// CFileLock

CFileLock::~CFileLock()
{
    Unlock();
}

bool CFileLock::ReadStamp(TFileStamp& stamp) const
{
    struct stat st;
    if (::stat(SysPath(m_FileName.GetFullPath()).c_str(), &st) != 0)
        return false;
    stamp.sec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.nsec = st.st_mtim.tv_nsec;
    stamp.size = static_cast<std::int64_t>(st.st_size);
    return true;
}

bool CFileLock::Lock(const wxString& filePath, const wxString& owner)
{
    Unlock();
    m_FileName.Assign(filePath);
    const wxString lockPath = GetLockFilePath(filePath);
    const wxString ownerText = owner.empty() ? GetLoginName() : owner;

    m_pLockFile = std::make_unique<CLockFile>();
    m_LockState = m_pLockFile->CreateLockFile(lockPath, ownerText);
    if (m_LockState != LOCK_OK)
        return false;
    UpdateModificationTime();
    return true;
}

void CFileLock::Unlock()
{
    if (m_pLockFile) {
        if (m_pLockFile->GetFd() != -1)
            m_pLockFile->Release();
        m_pLockFile.reset();
    }
    m_LockState = LOCK_ERROR;
    m_ValidState = VALID_ERROR;
}

void CFileLock::UpdateModificationTime()
{
    TFileStamp stamp;
    m_bModTimeValid = ReadStamp(stamp);
    if (m_bModTimeValid) {
        m_Stamp = stamp;
        m_ModTime.Set(static_cast<time_t>(stamp.sec));
    } else {
        m_Stamp = TFileStamp();
        m_ModTime = wxDateTime();
    }
}

bool CFileLock::Validate()
{
    if (m_LockState != LOCK_OK || !m_pLockFile) {
        m_ValidState = VALID_OTHER;
        return false;
    }
    if (!m_pLockFile->IsStillMine()) {
        // The lock file was deleted or replaced (or our lock lost): claim it again. The lock
        // state stays 0, so a failed attempt is repeated by the next validation.
        const int rc = m_pLockFile->Relock();
        if (rc == 1) {
            m_ValidState = VALID_OTHER;
            return false;
        }
        if (rc != 0) {
            m_ValidState = VALID_ERROR;
            return false;
        }
    }
    TFileStamp now;
    if (!ReadStamp(now)) {
        m_ValidState = VALID_OK;
        return true;
    }
    if (m_bModTimeValid && m_Stamp == now) {
        m_ValidState = VALID_OK;
        return true;
    }
    m_ValidState = VALID_CHANGED;
    return false;
}

wxString CFileLock::GetLockOwner() const
{
    return m_pLockFile ? m_pLockFile->GetLockOwner() : wxString();
}
