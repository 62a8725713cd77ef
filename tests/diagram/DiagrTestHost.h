#pragma once
// A page for the diagram's view without any window: it loads days from a log folder made for
// the test, answers the logged days from the folder's list and records what it was asked.

#include "diagram/MesswDiagrHost.h"
#include "diagram/MesswTageLoader.h"
#include "logfile/LogFileList.h"

struct TDiagrTestHost : IMesswDiagrHost
{
    wxString logDir;
    TLogFileList files;
    TDatum heute{15, 6, 2025};
    int loads = 0;
    TDatum loadFirst;
    int loadN = 0, loadMinDist = 0;
    bool loadDiscard = false;
    int notizCalls = 0;
    TDatum notizVon, notizBis;
    int repaints = 0;

    explicit TDiagrTestHost(const wxString& dir) : logDir(dir) {}
    void Rescan() { files.Set(logDir, nullptr, nullptr); }

    void LoadMesswTage(TGraphsData& data, const TDatum& first, int n, int minDist, bool discard) override
    {
        ++loads;
        loadFirst = first;
        loadN = n;
        loadMinDist = minDist;
        loadDiscard = discard;
        ::LoadMesswTage(data, logDir, files, first, n, minDist, discard);
    }
    TDatum GetFirstLogTag() override { return files.GetCount() > 0 ? files[0].GetDatum() : TDatum(); }
    TDatum GetLastLogTag() override
    {
        return files.GetCount() > 0 ? files[files.GetCount() - 1].GetDatum() : TDatum();
    }
    TDatum GetPreLogTag(const TDatum& d) override
    {
        const int i = files.FindPreDay(d);
        return i >= 0 ? files[i].GetDatum() : TDatum();
    }
    TDatum GetNxtLogTag(const TDatum& d) override
    {
        const int i = files.FindNxtDay(d);
        return i >= 0 ? files[i].GetDatum() : TDatum();
    }
    void SetNotizenZeitraum(const TDatum& von, const TDatum& bis) override
    {
        ++notizCalls;
        notizVon = von;
        notizBis = bis;
    }
    TDatum GetHeute() override { return heute; }
    void RequestRepaint() override { ++repaints; }
};
