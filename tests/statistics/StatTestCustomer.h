#pragma once
// A customer for the statistics: data folder, settings, configuration with statistics profiles,
// devices and daily log files made for the test, and a load of a view that counts its work.
// The day files are written with the diagram tests' writer (diagram/DiagrTestUtil.h).

#include "app/ConfigTorvel.h"
#include "customer/ConfigKunde.h"
#include "device/DevList.h"
#include "diagram/DiagrTestUtil.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "statistics/StatDataLoad.h"
#include "statistics/StatDiagrData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

struct TStatTestCustomer
{
    TCfgTorvel cfg;
    CConfigKunde config;
    CDevList devList;
    TLogFileList files;
    TStatLoadCounts total; // of every load so far

    explicit TStatTestCustomer(const wxString& dataDir, const wxString& kunde = wxString())
    {
        cfg.Basisordner = dataDir;
        cfg.KundenVerwaltung.Aktuell = kunde;
    }

    wxString LogDir() const { return GetKundeLogXDir(cfg.Basisordner, cfg.KundenVerwaltung.Aktuell); }
    wxString StatDir() const { return GetKundeStatDir(cfg.Basisordner, cfg.KundenVerwaltung.Aktuell); }
    wxString StatFile(int jahr) const { return StatDir() + wxString::Format("/stat%d.lgs", jahr); }

    // n devices of a type with free value counts, each with anzAna analog values.
    void AddDevs(int n, int anzAna)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(devList.AddDev(DEVTYP_PT510, anzAna, 0));
    }
    // A statistics profile with these (device, value) pairs.
    void AddProfil(const std::vector<std::pair<int, int>>& graphs)
    {
        TStatProfil p;
        p.Name = wxString::Format("P%d", config.StatProfile.AnzProfile());
        for (const auto& g : graphs)
            p.Graphs.emplace_back(g.first, g.second, TColour());
        config.StatProfile.AddProfil(p);
    }

    // Moves a day file's modification time by the seconds given, so that a rewrite within the
    // file system's clock tick still counts as a change.
    void ShiftModZeit(const TDatum& d, int sek) const
    {
        const wxString path = TLogFileName(LogDir(), d).GetFullPath();
        struct stat st;
        ASSERT_EQ(::stat(path.fn_str(), &st), 0);
        struct timespec t[2] = {st.st_atim, st.st_mtim};
        t[1].tv_sec += sek;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), t, 0), 0);
    }

    // Loads the view of the range around the date into data (the list of files scanned anew,
    // as the page does) and gives the work of this load.
    TStatLoadCounts Load(TStatDiagrData& data, int range, const TDatum& d, bool readOnly = false,
                         IStatLoadUi* ui = nullptr)
    {
        files.Set(LogDir(), nullptr, nullptr);
        data.m_ZeitpList.CreateNewStatZeitp(range, d);
        TStatLoadCounts counts;
        TStatDataLoadParam param;
        param.pUi = ui;
        param.bReadOnly = readOnly;
        param.pCfgTorvel = &cfg;
        param.pConfigKunde = &config;
        param.pLogFiles = &files;
        param.pDevList = &devList;
        param.pCounts = &counts;
        LoadGraphsData(param, data.m_AttrPtrArr, data.m_ZeitpList);
        total.m_FilesRead += counts.m_FilesRead;
        total.m_StatCalls += counts.m_StatCalls;
        total.m_CacheLoads += counts.m_CacheLoads;
        total.m_CacheSaves += counts.m_CacheSaves;
        total.m_Computed += counts.m_Computed;
        return counts;
    }
};

// Graph i shows value graphs[i].second of device graphs[i].first.
inline void SetStatGraphs(TStatDiagrData& data, const std::vector<std::pair<int, int>>& graphs)
{
    for (size_t i = 0; i < graphs.size(); ++i) {
        data.m_AttrPtrArr.Graph(static_cast<unsigned>(i)).m_Dev = graphs[i].first;
        data.m_AttrPtrArr.Graph(static_cast<unsigned>(i)).m_Mw = graphs[i].second;
    }
}

// The values of one device per entry of `werte`, each with its counters in unit 35.
inline TZpMessw StatZaehler(const std::vector<std::vector<int>>& werte, int eh = 35)
{
    TZpMessw zp;
    for (const auto& dev : werte) {
        TDevMessw mw(static_cast<int>(dev.size()), 0);
        for (size_t v = 0; v < dev.size(); ++v) {
            mw.m_Analog[v].m_Einheit = static_cast<TEinheit>(eh);
            mw.m_Analog[v].m_pBereich = GetEhBereich(eh);
            mw.m_Analog[v].m_Wert = dev[v];
        }
        zp.m_DevMessw.push_back(std::move(mw));
    }
    return zp;
}
