/*
 * Implements the writer's opens, copy and commit on a TAtomicFile and a CLogFile attached to it.
 * Every open goes through Begin, which drops any earlier temporary file and makes a new one for
 * the day's path. OpenAppend on an existing day first reads the stored day through with
 * CheckStoredDay. It then copies those bytes into the temporary file and attaches the log file
 * with the stored version and layout. Commit and Discard both end with no temporary file held.
 */
#include "logfile/LogFileWriter.h"

#include "app/AtomicFile.h"
#include "logfile/LogFileList.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <vector>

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
    // The final path is kept even for an invalid name, so GetFinalPath still tells which file was
    // meant.
    m_FinalPath = day.GetFullPath();
    if (!day.IsValid())
        return 1;
    CLogFile::MakeFolders(m_FinalPath);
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
    // Flushing right after the header makes a failing write show now as result 3, not later at
    // Commit.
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

int CLogFileWriter::CheckStoredDay(const TLogFileName& day, TStoredDay& stored, const TFrameSeen& onFrame)
{
    // The stored day must read to a clean end. That also gives its version and last layout, so
    // that frames of the same layout follow without a new layout record.
    CLogFile reader;
    int rc = reader.OpenRead(day);
    if (rc != 0)
        return rc;
    stored.bodyPos = reader.ReadPos();
    TByteArray buffer;
    while ((rc = reader.ReadNextDataFrame(buffer, CLogFile::rmNext)) == 0)
        if (onFrame)
            onFrame(reader, buffer);
    // A read result of 1 is the clean end; any other non-zero stop counts as a damaged day.
    if (rc != 1)
        return 5;
    stored.len = reader.ReadPos();
    stored.version = reader.GetVersion();
    stored.layout = reader.GetLayout();
    stored.haveLayout = reader.m_bHaveLayout;
    return 0;
}

int CLogFileWriter::CopyStoredDay(const TLogFileName& day)
{
    Discard();
    m_FinalPath = day.GetFullPath();
    TStoredDay stored;
    // The check comes before Begin, so a damaged or unreadable day never gets a temporary file.
    int rc = CheckStoredDay(day, stored, nullptr);
    if (rc != 0)
        return rc;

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
    if (!readOk || copied != stored.len) {
        Discard();
        return 2;
    }
    m_LogFile.AttachAtomic(m_pAtomic.get(), day.GetDatum(), stored.version, stored.layout, stored.haveLayout);
    return 0;
}

int64_t CLogFileWriter::GetCommitSize()
{
    // Buffered frames are flushed first, so that the temporary file's size is the size Commit
    // would put in place.
    if (!m_pAtomic || !m_LogFile.FlushAtomic())
        return -1;
    const wxULongLong size = wxFileName::GetSize(m_TmpPath);
    return size == wxInvalidSize ? -1 : static_cast<int64_t>(size.GetValue());
}

bool CLogFileWriter::Commit()
{
    if (!m_pAtomic)
        return false;
    const bool flushed = m_LogFile.FlushAtomic();
    // The log file is closed before the temporary file is committed or discarded, on both paths.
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
