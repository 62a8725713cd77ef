#pragma once
// Writes one day's log file through a temporary copy, so that the real file is either the old
// one or the complete new one, whatever happens in between.
//
// OpenNew, OpenAppend and WriteMerged create a temporary file beside the day's file (its name
// ends in ".tmp", so it is never listed as a day, and one left by a writer that died is removed
// by the next commit of that day, see RemoveStaleTempCopies); OpenAppend first checks the stored
// day and copies it into the temporary file, WriteMerged checks it and writes it there with the
// new points among its frames. Frames are written through GetLogFile().WriteDataFrame; they are
// buffered, so only GetCommitSize (not the temporary file's size) tells how large the new day
// file is. Commit flushes, syncs and closes the temporary file, each step checked, and renames
// it over the day's file; the old file is never removed first. Any failure (disk full, a
// failing close) removes the temporary file, leaves the day's file byte for byte as it was, and
// reports false. Discard and the destructor drop an uncommitted temporary file.
//
// Open results are those of CLogFile (texts from CLogFile::GetOpenErrTxt): 1 invalid name,
// 2 the temporary file could not be made or the day could not be copied, 3 the header could
// not be written, 4 the stored day has a newer format, 5 the stored day is damaged (it is left
// as it is and nothing is written).

#include "logfile/LogFile.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class TAtomicFile;
class TLogFileName;

// A point for WriteMerged: its time of day (whole seconds count; milliseconds are ignored), its
// values and their description, as for CLogFile::WriteDataFrame, and whether that time is the
// first pass of the hour that comes twice when summer time ends (still summer time: the caller
// knows the instant). After WriteMerged, zeit is the second it was written at.
struct TTagesPunkt
{
    TUhrzeit zeit;
    const TZpMessw* werte = nullptr;
    const TLoggedInfo* info = nullptr;
    bool bErsterDurchgang = false;
};

class CLogFileWriter
{
public:
    CLogFileWriter();
    ~CLogFileWriter();
    CLogFileWriter(const CLogFileWriter&) = delete;
    CLogFileWriter& operator=(const CLogFileWriter&) = delete;

    // A new day file; an existing one is replaced on Commit.
    int OpenNew(const TLogFileName& day);
    // The stored day, continued; a day that does not exist yet is begun.
    int OpenAppend(const TLogFileName& day);
    // Like OpenAppend, but the points go in among the stored ones by their time of day: the new
    // day holds the stored frames and the points in time order. The points come in increasing
    // seconds; a point whose second a stored frame (or the point before it) holds already goes
    // to the next free second, so the day keeps one point per second and the points keep their
    // order (and none goes before a point made before it); each point's zeit tells where it
    // went. Then Commit (or Discard) as after OpenAppend. Result codes as OpenAppend (a damaged
    // stored day: 5, left as it is). A day that does not exist yet is begun.
    // - A point not after the point before it is treated as one whose second is taken.
    // - The local times the day does not have (the hour skipped when summer time begins, in the
    //   process's time zone) count as taken: the next free second after 01:59:59 is 03:00:00,
    //   a second later.
    // - The hour that comes twice when summer time ends has one place in the day, as every
    //   local time has: its frames stand for either pass. For a point of its first pass
    //   (bErsterDurchgang) the seconds after that hour lie an hour later than they read: where
    //   its next free second lies there, it goes to the last free second before its own
    //   instead, unless that lies as far back.
    // - A point that finds no free second up to 23:59:59 goes to the last free second before its
    //   own, as the day must not run into the next. Only there and at the end of the repeated
    //   hour's first pass can points change their order (two such points: the later one goes
    //   before the earlier).
    // - Left out, with a zeit that is not valid (IsValid() false): a point for which the day has
    //   no free second at all, and, asserted as a caller's error, one without values or with a
    //   time that is no time of day.
    // - Stored frames keep their bytes and their order; a point goes before the first stored
    //   frame later than it. Where a point's layout differs, layout records lead into it and
    //   back to the stored frame's (the stored record, as it was).
    // - On any result but 0 nothing is written and the points are as they came.
    int WriteMerged(const TLogFileName& day, std::vector<TTagesPunkt>& punkte);
    // The size in bytes of the day file that Commit would put in place now: the frames still
    // buffered go to the temporary file first. -1 when nothing is open or that write fails
    // (Commit then fails too).
    int64_t GetCommitSize();
    // True only when the new day file is in place.
    bool Commit();
    void Discard();

    bool IsOpened() const { return m_pAtomic != nullptr; }
    CLogFile& GetLogFile() { return m_LogFile; }
    const wxString& GetFinalPath() const { return m_FinalPath; }
    // The temporary file while the writer is open, else empty.
    const wxString& GetTmpPath() const { return m_TmpPath; }

private:
    // What the check of a stored day found.
    struct TStoredDay
    {
        int64_t bodyPos = 0; // file offset of the first record
        int64_t len = 0;     // bytes read to the clean end
        unsigned version = 0;
        TLogFileLayout layout; // the last layout of the day
        bool haveLayout = false;
    };
    using TFrameSeen = std::function<void(const CLogFile& reader, const TByteArray& frame)>;

    int Begin(const TLogFileName& day);
    // Reads the stored day through: 0 when it ends cleanly, 5 when it does not, else the read
    // open's result. onFrame (when given) sees each frame with the reader right after it.
    int CheckStoredDay(const TLogFileName& day, TStoredDay& stored, const TFrameSeen& onFrame);
    int CopyStoredDay(const TLogFileName& day);

    wxString m_FinalPath;
    wxString m_TmpPath;
    CLogFile m_LogFile;
    std::unique_ptr<TAtomicFile> m_pAtomic;
};
