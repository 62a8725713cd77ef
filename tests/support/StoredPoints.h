#pragma once
// What the tests of the read-out compare against a logger: the points a customer's day files
// hold, with the values of their first device, the values a device makes of a logger frame,
// and the setup of a serial or Ethernet logger with one device on the data line.
#include "app/ByteArray.h"
#include "device/Device.h"
#include "device/Messwerte.h"
#include "device/SetupData.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// One stored point: its time stamp and every value of the first device.
struct TStored
{
    TDatumUhrzeit zeitp;
    std::vector<int> analog;
    std::vector<bool> digital;
};

inline std::vector<int> Analog(const TDevMessw& mw)
{
    std::vector<int> v;
    for (const TMwAnalog& a : mw.m_Analog)
        v.push_back(a.m_Wert);
    return v;
}

inline std::vector<bool> Digital(const TDevMessw& mw)
{
    std::vector<bool> v;
    for (const TMwDigital& d : mw.m_Digital)
        v.push_back(d.m_bZustand);
    return v;
}

// The values a device object makes of a logger frame.
inline TDevMessw Decode(const CDevice& dev, const std::vector<uint8_t>& frame)
{
    TByteArray f;
    f.SetSize(static_cast<int>(frame.size()));
    std::copy(frame.begin(), frame.end(), f.Data());
    TByteArray rec;
    rec.SetSize(dev.GetLogMesswSize());
    dev.GetDevMessw(rec, f);
    TDevMessw mw(dev.GetAnzAnalog(), dev.GetAnzDigital());
    dev.GetLogMessw(mw, rec);
    return mw;
}

// Calls f with the day, time and values of every frame of every day file below the log folder,
// oldest day first.
inline void ForEachStoredFrame(const wxString& logX,
                               const std::function<void(const TDatum&, const TUhrzeit&, const TZpMessw&)>& f)
{
    const TLogFileList files(logX, nullptr, nullptr);
    for (int i = 0; i < files.GetCount(); ++i) {
        CLogFile file;
        EXPECT_EQ(file.OpenRead(files[i]), 0);
        for (int guard = 0; guard < 100000; ++guard) {
            TUhrzeit t;
            TZpMessw mw;
            if (file.ReadDataFrame(&t, &mw, CLogFile::rmNext) != 0)
                break;
            f(file.GetDatum(), t, mw);
        }
    }
}

// Every frame of every day file with the values of the first device, oldest day first.
inline std::vector<TStored> StoredPoints(const wxString& logX)
{
    std::vector<TStored> out;
    ForEachStoredFrame(logX, [&out](const TDatum& tag, const TUhrzeit& t, const TZpMessw& mw) {
        out.push_back({TDatumUhrzeit(tag, t), Analog(mw.m_DevMessw.at(0)), Digital(mw.m_DevMessw.at(0))});
    });
    return out;
}

// The setup of a serial or Ethernet logger with one device on the data line (port 3, or the
// loopback address).
inline TSetupData LineSetup(int schnittstelle, int logger, int devId, int reset)
{
    TSetupData s;
    s.Schnittstelle = schnittstelle;
    s.UsbCom = 3;
    s.IP = "127.0.0.1";
    s.Logger = logger;
    s.LogMode = LOGQ_DL;
    s.AnzDev = 1;
    s.DevID[0] = devId;
    s.LogReset = reset;
    return s;
}
