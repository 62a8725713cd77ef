#pragma once
// A claim on one file (a customer's Setup.xml) between running copies of the program.
//
// The claim is a lock file beside the locked file, named ".~$" + the locked file's full name +
// ".lck", holding a POSIX write record lock over the whole file while the claim is held and
// naming its holder in its content (the owner text in UTF-16 little-endian, no byte-order mark,
// no terminator). The record lock, not the file's presence, decides who holds the claim: a lock
// file left behind by a crashed program carries no lock, and the kernel drops the lock when the
// holder's descriptor closes or its process ends.
//
// Record locks belong to the process: two CFileLock objects on one file in the same process both
// succeed, and releasing either drops the process's lock for both.
//
// Nothing here shows a message or throws; results are codes. GUI thread only.

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

// Owns the lock file while it is held.
class CLockFile
{
public:
    CLockFile() = default;
    ~CLockFile(); // releases a held lock
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    // 0 locked (owner written; the file is left empty when the text cannot be written whole),
    // 1 held by another (m_LockOwner read from the file), 2 error. No descriptor is left open
    // but the held lock's.
    // Must not be called while a lock is held (assertion "m_fdLock == -1"; then 2).
    // The lock file is never followed through a symbolic link and must be a regular file.
    int CreateLockFile(const wxString& lockPath, const wxString& owner);
    // Whether this process still holds the record lock on the file that is at m_LockPath.
    bool IsStillMine() const;
    // Removes the lock file when it is still ours and closes the descriptor (dropping the lock).
    void Release();
    // Release (when held), then CreateLockFile with the remembered path and owner.
    int Relock();

    int GetFd() const { return m_fdLock; }
    const wxString& GetLockPath() const { return m_LockPath; }
    const wxString& GetOwner() const { return m_Owner; }
    // Own text after a lock or an error; the holder's text when another holds the lock.
    const wxString& GetLockOwner() const { return m_LockOwner; }

private:
    int m_fdLock = -1;
    wxString m_LockPath;
    wxString m_Owner;
    wxString m_LockOwner;
};

class CFileLock
{
public:
    enum { LOCK_OK = 0, LOCK_OTHER = 1, LOCK_ERROR = 2 };
    enum { VALID_OK = 0, VALID_OTHER = 1, VALID_CHANGED = 2, VALID_ERROR = 3 };

    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Claims the file (which need not exist yet). An empty owner text is replaced by the login
    // name. True when the claim is held (lock state 0). Unlocks first.
    bool Lock(const wxString& filePath, const wxString& owner);
    // Releases the claim: lock state 2, validation state 3.
    void Unlock();
    // Remembers the locked file's current modification time and size; call it right after this
    // program wrote the locked file itself.
    void UpdateModificationTime();
    // True when the claim still holds (re-establishing a deleted or replaced lock file) and the
    // locked file is unchanged since the lock or the last UpdateModificationTime. A file that
    // does not exist counts as unchanged. The reason is left in GetValidState().
    bool Validate();

    int GetLockState() const { return m_LockState; }
    int GetValidState() const { return m_ValidState; }
    // The holder's owner text (see CLockFile::GetLockOwner); empty without a lock-file object.
    wxString GetLockOwner() const;
    const wxFileName& GetFileName() const { return m_FileName; }
    // The locked file's modification time in whole seconds; invalid when not known.
    const wxDateTime& GetModTime() const { return m_ModTime; }
    bool IsModTimeValid() const { return m_bModTimeValid; }

private:
    // What the change check compares: the modification time to the nanosecond and the size,
    // so that a rewrite within the same second is still seen.
    struct TFileStamp
    {
        std::int64_t sec = 0;
        long nsec = 0;
        std::int64_t size = 0;
        bool operator==(const TFileStamp& o) const
        {
            return sec == o.sec && nsec == o.nsec && size == o.size;
        }
    };
    bool ReadStamp(TFileStamp& stamp) const;

    int m_LockState = LOCK_ERROR;
    int m_ValidState = VALID_ERROR;
    std::unique_ptr<CLockFile> m_pLockFile;
    wxFileName m_FileName;
    bool m_bModTimeValid = false;
    wxDateTime m_ModTime;
    TFileStamp m_Stamp;
};

// ".~$" + the file's full name + ".lck", in the file's folder.
wxString GetLockFilePath(const wxString& filePath);
// The account name of the process's real user id; empty when the system knows none.
wxString GetLoginName();

// Descriptor-level helpers.
// F_SETLK write lock (true) or unlock (false) over the whole file; true when the call worked.
bool SetRecordLock(int fd, bool bLock);
// True when the F_GETLK query failed or reports a conflicting lock.
bool IsLockedByOther(int fd);
// Writes the text as UTF-16LE at the current position (short writes continued, EINTR retried),
// then syncs. False when not every byte was written; the sync's result is not checked.
bool WriteOwner(int fd, const wxString& owner);
// Reads at most 256 bytes from the current position and decodes them as UTF-16LE up to the
// first zero unit; an undecodable content gives an empty text.
void ReadOwner(int fd, wxString& owner);

// UTF-16LE without byte-order mark; empty when the text holds no valid code points.
std::string EncodeOwnerUtf16(const wxString& text);
// Decodes up to the first zero unit; false (and an empty text) on an unpaired surrogate.
bool DecodeOwnerUtf16(const unsigned char* bytes, size_t n, wxString& text);
