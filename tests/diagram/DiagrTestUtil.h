#pragma once
// Daily log files made for the diagram tests, and graph data that reads them.
//
// Every record holds two devices: device 0 with two analog values (unit 35, four bytes) and one digital
// value, device 1 with one analog value. The values tell where a record came from: analog 0 is
// the day of the month × 100000 + the second of the day / 10, analog 1 its negative, digital 0
// is set on every odd ten seconds.

#include "diagram/MesswDiagrData.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include <gtest/gtest.h>

#include <vector>

inline TZpMessw DiagrTestValues(const TDatum& d, int sek, bool withDev1 = true)
{
    TZpMessw zp;
    TDevMessw dev0(2, 1);
    const int code = d.m_Tag * 100000 + sek / 10;
    for (int i = 0; i < 2; ++i) {
        dev0.m_Analog[i].m_Einheit = static_cast<TEinheit>(35);
        dev0.m_Analog[i].m_pBereich = GetEhBereich(35);
        dev0.m_Analog[i].m_Wert = i == 0 ? code : -code;
    }
    dev0.m_Digital[0].m_Einheit = static_cast<TEinheit>(1);
    dev0.m_Digital[0].m_bZustand = (sek / 10) % 2 == 1;
    zp.m_DevMessw.push_back(std::move(dev0));
    if (withDev1) {
        TDevMessw dev1(1, 0);
        dev1.m_Analog[0].m_Einheit = static_cast<TEinheit>(9);
        dev1.m_Analog[0].m_Wert = 7;
        zp.m_DevMessw.push_back(std::move(dev1));
    }
    return zp;
}

// One record of a day file: the second of the day and the values of every device.
struct TLogDayRecord
{
    int sek;
    TZpMessw values;
};

// One day file with these records, in the order given; with append the records go after those
// of the stored day (a day that does not exist yet is begun). A layout record is written
// wherever the devices, counts or units change.
inline void WriteLogDay(const wxString& logDir, const TDatum& d, const std::vector<TLogDayRecord>& records,
                        bool append = false)
{
    CLogFileWriter w;
    ASSERT_EQ(append ? w.OpenAppend(TLogFileName(logDir, d)) : w.OpenNew(TLogFileName(logDir, d)), 0);
    for (const TLogDayRecord& r : records)
        ASSERT_TRUE(w.GetLogFile().WriteDataFrame(TUhrzeit(r.sek / 3600, r.sek / 60 % 60, r.sek % 60, 0), r.values,
                                                  nullptr, false));
    ASSERT_TRUE(w.Commit());
}

// One day file with records at the given seconds of the day.
inline void WriteDiagrDay(const wxString& logDir, const TDatum& d, const std::vector<int>& seconds,
                          bool withDev1 = true)
{
    std::vector<TLogDayRecord> records;
    for (int s : seconds)
        records.push_back({s, DiagrTestValues(d, s, withDev1)});
    WriteLogDay(logDir, d, records);
}

// Seconds from..to in steps.
inline std::vector<int> Seconds(int from, int to, int step)
{
    std::vector<int> v;
    for (int s = from; s <= to; s += step)
        v.push_back(s);
    return v;
}

// Analog graph 0: device 0 value 0; analog graph 1: device 1 value 0; digital graph 0: device 0
// value 0.
inline void SetDiagrTestGraphs(TGraphsData& data)
{
    data.Analog(0).m_Dev = 0;
    data.Analog(0).m_Mw = 0;
    data.Analog(1).m_Dev = 1;
    data.Analog(1).m_Mw = 0;
    data.Digital(0).m_Dev = 0;
    data.Digital(0).m_Mw = 0;
}
