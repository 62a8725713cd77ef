#pragma once
// Whole-file writes that leave either the old file or the new one, never a mix, and their
// counterpart: whole-file reads bounded in size.
//
// The data goes to a temporary file beside the target; Commit() flushes, syncs and closes it
// with its result checked, renames it over the target and syncs the folder. A failure at any
// step removes the temporary file, leaves the old target byte for byte, and reports false.
// A successful Commit() also removes the temporary copies of the same target that writers
// which died on the way (killed, power cut) left behind (RemoveStaleTempCopies).

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

class TAtomicFile
{
public:
    // mode: permission bits of a newly created file (the umask still applies).
    explicit TAtomicFile(const wxString& target, int mode = 0666);
    ~TAtomicFile(); // discards an uncommitted temporary file
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Creates the temporary file. False when it cannot be created.
    bool Open();
    bool IsOpen() const { return m_Fd >= 0; }
    // Writes all n bytes (retrying short writes and EINTR). After a failure the file is broken
    // and Commit() reports false.
    bool Write(const void* data, size_t n);
    bool Commit();
    void Discard();

    const wxString& GetTarget() const { return m_Target; }
    const wxString& GetTempPath() const { return m_TempPath; }

private:
    wxString m_Target;
    wxString m_TempPath;
    int m_Mode;
    int m_Fd = -1;
    bool m_bFailed = false;
};

// Removes the temporary copies of target left by writers that no longer run: regular files in
// the target's folder named exactly "<target name>.<pid>.<n>.tmp" (pid and n in decimal as
// TAtomicFile makes them) whose process is gone. Copies of running processes (this one's other
// writers included) and every other name stay. Failures to remove are ignored: the copy is
// tried again by the next write.
void RemoveStaleTempCopies(const wxString& target);

// Writes the whole file atomically (see TAtomicFile).
bool AtomicWriteFile(const wxString& path, const void* data, size_t size, int mode = 0666);
bool AtomicWriteFile(const wxString& path, const std::string& bytes, int mode = 0666);

// Steps at which tests can make the writer fail, as a full disk or a failing close would.
enum class EAtomicStep { Create, Write, Sync, Close, Rename };
// Test hook: returns true to fail that step. Null (the default) fails nothing.
using TAtomicFaultHook = std::function<bool(EAtomicStep)>;
void SetAtomicFaultHook(TAtomicFaultHook hook);
// The same, told which file is written (its target path): to fail or stop one file's write.
using TAtomicFaultHookAt = std::function<bool(EAtomicStep, const wxString& target)>;
void SetAtomicFaultHookAt(TAtomicFaultHookAt hook);

// Results of ReadWholeFile.
enum class EFileRead {
    Ok,         // bytes holds the whole file (possibly none)
    Missing,    // nothing of that name
    NotRegular, // a folder, device or pipe of that name, or a name that cannot be looked up (a
                // folder on its way that may not be searched, a file used as a folder)
    NoAccess,   // a regular file that cannot be opened for reading
    ReadError,  // reading or closing failed
    TooLarge,   // more than maxBytes bytes: not a file the caller can mean
};

// Reads the whole regular file, never more than maxBytes + 1 bytes of it. After every result
// but Ok, bytes is empty.
EFileRead ReadWholeFile(const wxString& path, std::string& bytes, size_t maxBytes);
