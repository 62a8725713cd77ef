#pragma once
// Logged time points: the result of one read-out of a logger (or of one conversion run of old
// log data), on its way into the daily log files.
//
// A TLoggedData owns its points (TLoggedZeitp) in logged order and the device descriptions
// (TLoggedInfo) that each block of points shares. Every point keeps a pointer to its block's
// description; descriptions live as long as the TLoggedData, so those pointers stay valid.
//
// The logger back-ends fill a result block by block: build a TLoggedInfo, AddZeitp(info, n),
// then decode values and time stamps into the n new points. The read-out job marks points to
// drop (m_bSkip); the log-file writer stores the rest.

#include "app/DatumUhrzeit.h"
#include "device/Messwerte.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

// One logged device of a block.
struct TLoggedDevInfo
{
    int m_DevTyp = -1; // device type code; -1 until the back-end sets it
    // One entry per value: the names the logger supplies (HTTP logger, devices whose
    // HasLoggerBez is true), else empty. The sizes are the device's value counts in the block.
    std::vector<wxString> m_BezAnalog;
    std::vector<wxString> m_BezDigital;
};

// The layout of a block of points: one entry per logged device in slot order. A struct (not
// an alias) so headers can declare it ahead.
struct TLoggedInfo : std::vector<TLoggedDevInfo>
{
    using std::vector<TLoggedDevInfo>::vector;
};

// One logged time point.
struct TLoggedZeitp
{
    // One value set per device of the info, each with as many default analog and digital values
    // as the device's name vectors have entries. A null info asserts ("pInfo") and gives a
    // point without values.
    explicit TLoggedZeitp(const TLoggedInfo* pInfo);

    const TLoggedInfo* m_pInfo; // the block's description; not owned
    TZpMessw m_ZpMessw;
    // The logger's relative time stamp in its own units (a 24-bit counter in the memory of the
    // serial and Ethernet loggers); 0 when the logger gives none.
    int m_RelZeitstempel = 0;
    // Where the logger keeps the record (the linear address in the memory of the serial and
    // Ethernet loggers); -1 when the logger gives none. With the step counter it tells one
    // record from every other the logger holds.
    int m_LoggerAdr = -1;
    // The absolute time stamp: from the device clock, the logged file, or assigned by the
    // read-out job. All seven fields 0 until then.
    TDatumUhrzeit m_Zeitstempel{0, 0, 0, 0, 0, 0, 0};
    // The instant of m_Zeitstempel where the read-out worked it out (ms since 1970 UTC): in the
    // hour that comes twice in autumn the local time alone does not tell it. kUtcUnbekannt
    // where only the local time is known.
    static constexpr int64_t kUtcUnbekannt = INT64_MIN;
    int64_t m_UtcMs = kUtcUnbekannt;
    bool m_bSkip = false; // not to be stored (invalid time stamp, not newer than stored data)

    // Sets the time stamp to an instant: its local time, and the instant itself.
    void SetZeitUtc(int64_t utcMs);
    // The instant of the time stamp: as set, or else the one its local time names (the
    // earlier where it comes twice). The time stamp must be valid.
    int64_t GetZeitUtc() const;
    // Moves the time stamp by ms milliseconds, as an instant.
    void PlusMs(int64_t ms) { SetZeitUtc(GetZeitUtc() + ms); }
};

class TLoggedData
{
public:
    TLoggedData() = default;
    TLoggedData(const TLoggedData&) = delete;
    TLoggedData& operator=(const TLoggedData&) = delete;

    // Takes ownership of `info`, appends `count` new points of that info and returns the index
    // of the first of them (the number of points before the call). Count 0 only takes the info.
    //
    // `count` usually comes from the logger: callers bound it by the records actually present
    // (BoundZeitpAnzahl). When memory for the block cannot be had, or `info` is null
    // (assertion), nothing is added and the result is -1; a non-null info is still owned.
    int AddZeitp(TLoggedInfo* info, unsigned count);

    int GetAnzZeitp() const { return static_cast<int>(m_ZpPtrArr.size()); }

    // Points in the order they were added, and the block descriptions in the order their
    // blocks were added. Read and written directly by back-ends, read-out job and writer.
    std::vector<std::unique_ptr<TLoggedZeitp>> m_ZpPtrArr;
    std::vector<std::unique_ptr<TLoggedInfo>> m_InfoPtrArr;
    // While true the log-file writer compares every point's layout with the file's layout;
    // when false it trusts points that share the info of the point written before them.
    bool m_bLayoutPruefen = true;
};

// The number of records a block may really hold: the count a logger announces, but no more
// than the whole records of `recordSize` bytes in the `bytesPresent` bytes received. A record
// size below 1 gives 0.
unsigned BoundZeitpAnzahl(unsigned announced, size_t bytesPresent, int recordSize);
