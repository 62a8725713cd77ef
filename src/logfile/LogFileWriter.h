#pragma once
// Writes one day's log file through a temporary copy, so that the real file is either the old
// one or the complete new one, whatever happens in between.
//
// OpenNew/OpenAppend create a temporary file beside the day's file (its name ends in ".tmp", so
// it is never listed as a day, and one left by a writer that died is removed by the next commit
// of that day, see RemoveStaleTempCopies); OpenAppend first checks the stored day and copies it into the temporary file. Frames are
// written through GetLogFile().WriteDataFrame. Commit flushes, syncs and closes the temporary file, each step
// checked, and renames it over the day's file; the old file is never removed first. Any failure (disk full, a
// failing close) removes the temporary file, leaves the day's file byte for byte as it was, and reports
// false. Discard and the destructor drop an uncommitted temporary file.
//
// Open results are those of CLogFile (texts from CLogFile::GetOpenErrTxt): 1 invalid name,
// 2 the temporary file could not be made or the day could not be copied, 3 the header could
// not be written, 4 the stored day has a newer format, 5 the stored day is damaged (it is left
// as it is and nothing is written).

#include "logfile/LogFile.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class TAtomicFile;
class TLogFileName;

class CLogFileWriter
{
public:
    CLogFileWriter();
    ~CLogFileWriter();
    CLogFileWriter(const CLogFileWriter&) = delete;
    CLogFileWriter& operator=(const CLogFileWriter&) = delete;

    struct TTagesPunkt
    {
        TUhrzeit zeit;
        const TZpMessw* werte = nullptr;
        const TLoggedInfo* info = nullptr;
    };
    // TEMPORARY STUB
    int WriteMerged(const TLogFileName& day, std::vector<TTagesPunkt>& punkte)
    {
        int rc = OpenAppend(day);
        if (rc != 0) return rc;
        for (auto& p : punkte) if (!m_LogFile.WriteDataFrame(p.zeit, *p.werte, p.info, false)) return 2;
        return 0;
    }
    // A new day file; an existing one is replaced on Commit.
    int OpenNew(const TLogFileName& day);
    // The stored day, continued; a day that does not exist yet is begun.
    int OpenAppend(const TLogFileName& day);
    // True only when the new day file is in place.
    bool Commit();
    void Discard();

    bool IsOpened() const { return m_pAtomic != nullptr; }
    CLogFile& GetLogFile() { return m_LogFile; }
    const wxString& GetFinalPath() const { return m_FinalPath; }
    // The temporary file while the writer is open, else empty.
    const wxString& GetTmpPath() const { return m_TmpPath; }

private:
    int Begin(const TLogFileName& day);
    int CopyStoredDay(const TLogFileName& day);

    wxString m_FinalPath;
    wxString m_TmpPath;
    CLogFile m_LogFile;
    std::unique_ptr<TAtomicFile> m_pAtomic;
};
