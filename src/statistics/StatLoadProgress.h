#pragma once
// What a statistics load shows while it works, and what it counts.
//
// The load itself has no windows: the page hands in an IStatLoadUi that runs the busy cursor and
// the progress window (which disables all windows and lets only paint events through). The
// counters let tests check which files a view touched.

class IStatLoadUi
{
public:
    virtual ~IStatLoadUi() = default;
    // The busy cursor, on for the whole load.
    virtual void StartBusy() = 0;
    virtual void StopBusy() = 0;
    // The progress window without text, its gauge from 0 to range.
    virtual void ShowProgress(int range) = 0;
    virtual void SetProgress(int value) = 0;
    virtual void HideProgress() = 0;
};

// Work of one or more loads, added up.
struct TStatLoadCounts
{
    int m_FilesRead = 0;  // daily log files opened for reading (or tried: unreadable ones count)
    int m_StatCalls = 0;  // modification times asked of the file system
    int m_CacheLoads = 0; // year caches loaded
    int m_CacheSaves = 0; // year caches written
    int m_Computed = 0;   // entries computed from daily files
};

// The progress of one load. Units per time point: 1 for a day (week and month ranges), 31 for a
// month (year range), 366 for a year (ten-year range). The window is shown only when the time
// points times the units exceed the threshold, so never for a week or a month.
class CStatDataLoadProgressInfo
{
public:
    // ui may be null (nothing shown). An X range outside 0..3 asserts and counts 1 unit.
    CStatDataLoadProgressInfo(IStatLoadUi* ui, int xRange, int anzZeitp, int threshold);
    ~CStatDataLoadProgressInfo();
    CStatDataLoadProgressInfo(const CStatDataLoadProgressInfo&) = delete;
    CStatDataLoadProgressInfo& operator=(const CStatDataLoadProgressInfo&) = delete;

    void SetIndex(int i) { m_Index = i; }
    // Before a daily file is read, with n files of the period still to examine in the current
    // phase (the one about to be read included): the gauge goes to (index + 1) * units - n.
    void Step(int n);

    bool IsShown() const { return m_bShown; }
    int GetUnits() const { return m_Units; }

private:
    IStatLoadUi* m_pUi;
    bool m_bShown = false;
    int m_Units = 1;
    int m_Index = 0;
};
