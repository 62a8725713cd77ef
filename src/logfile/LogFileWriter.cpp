#include "logfile/LogFileWriter.h"

#include "app/AtomicFile.h"
#include "logfile/LogFileList.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

namespace {

// A writer that died (killed, power cut) leaves its temporary file "<day>.<pid>.<n>.tmp"
// behind. It is never read as a day; the next writer of that day removes it, once the process
// that made it is gone. Files of living processes and other days are left alone.
void RemoveStaleTemps(const wxString& finalPath)
{
    const wxFileName fn(finalPath);
    const std::string dir(fn.GetPath().fn_str());
    const std::string prefix = std::string(fn.GetFullName().fn_str()) + ".";
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> stale;
    // A year folder holds a few hundred names; the walk is bounded by it.
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        const size_t len = std::strlen(name);
        if (len <= prefix.size() + 4 || std::strncmp(name, prefix.c_str(), prefix.size()) != 0 ||
            std::strcmp(name + len - 4, ".tmp") != 0)
            continue;
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(name + prefix.size(), &end, 10);
        if (errno != 0 || end == name + prefix.size() || *end != '.' || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
            stale.push_back(dir + "/" + name);
    }
    ::closedir(d);
    for (const std::string& path : stale)
        ::unlink(path.c_str());
}

} // namespace

CLogFileWriter::CLogFileWriter() = default;

CLogFileWriter::~CLogFileWriter()
{
    Discard();
}

void CLogFileWriter::Discard()
{
    m_LogFile.Close();
    if (m_pAtomic)
        m_pAtomic->Discard();
    m_pAtomic.reset();
    m_TmpPath.clear();
}

// Common start of both opens: the paths, the folders, and an open temporary file.
int CLogFileWriter::Begin(const TLogFileName& day)
{
    Discard();
    m_FinalPath = day.GetFullPath();
    if (!day.IsValid())
        return 1;
    CLogFile::MakeFolders(m_FinalPath);
    RemoveStaleTemps(m_FinalPath);
    m_pAtomic = std::make_unique<TAtomicFile>(m_FinalPath);
    if (!m_pAtomic->Open()) {
        m_pAtomic.reset();
        return 2;
    }
    m_TmpPath = m_pAtomic->GetTempPath();
    return 0;
}

int CLogFileWriter::OpenNew(const TLogFileName& day)
{
    int rc = Begin(day);
    if (rc != 0)
        return rc;
    m_LogFile.AttachAtomic(m_pAtomic.get(), day.GetDatum(), CLogFile::kVersion, TLogFileLayout(), false);
    if (!m_LogFile.WriteFileHeader() || !m_LogFile.FlushAtomic()) {
        Discard();
        return 3;
    }
    return 0;
}

int CLogFileWriter::OpenAppend(const TLogFileName& day)
{
    if (!day.IsValid() || !wxFileName::FileExists(day.GetFullPath()))
        return OpenNew(day);
    return CopyStoredDay(day);
}

int CLogFileWriter::CopyStoredDay(const TLogFileName& day)
{
    Discard();
    m_FinalPath = day.GetFullPath();

    // Check the stored day first: it must read to a clean end. That also gives its version
    // and last layout, so that frames of the same layout follow without a new layout record.
    CLogFile stored;
    int rc = stored.OpenRead(day);
    if (rc != 0)
        return rc;
    TByteArray buffer;
    do
        rc = stored.ReadNextDataFrame(buffer, CLogFile::rmNext);
    while (rc == 0);
    if (rc != 1)
        return 5;
    const int64_t checkedLen = stored.ReadPos();
    const unsigned version = stored.GetVersion();
    const TLogFileLayout layout = stored.GetLayout();
    const bool haveLayout = stored.m_bHaveLayout;
    stored.Close();

    rc = Begin(day);
    if (rc != 0)
        return rc;
    // Copy exactly the bytes that were checked; a file that changed in between is not ours
    // to continue.
    wxFFile in;
    if (!in.Open(m_FinalPath, "rb")) {
        Discard();
        return 2;
    }
    std::vector<unsigned char> block(64 * 1024);
    int64_t copied = 0;
    for (;;) {
        const size_t n = in.Read(block.data(), block.size());
        if (n == 0)
            break;
        if (!m_pAtomic->Write(block.data(), n)) {
            Discard();
            return 2;
        }
        copied += static_cast<int64_t>(n);
    }
    const bool readOk = !in.Error();
    in.Close();
    if (!readOk || copied != checkedLen) {
        Discard();
        return 2;
    }
    m_LogFile.AttachAtomic(m_pAtomic.get(), day.GetDatum(), version, layout, haveLayout);
    return 0;
}

bool CLogFileWriter::Commit()
{
    if (!m_pAtomic)
        return false;
    const bool flushed = m_LogFile.FlushAtomic();
    m_LogFile.Close();
    bool ok = false;
    if (flushed)
        ok = m_pAtomic->Commit();
    else
        m_pAtomic->Discard();
    m_pAtomic.reset();
    m_TmpPath.clear();
    return ok;
}
