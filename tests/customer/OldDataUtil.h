#pragma once
// Synthetic old monthly log data for the conversion tests: customers with a Setup.xml, old
// monthly files written frame by frame, stored daily files, and a reader that lists what a
// daily file holds.

#include "customer/ConfigKunde.h"
#include "device/Device.h"
#include "device/LoggerData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileOld.h"
#include "logfile/LogFileWriter.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <initializer_list>
#include <memory>
#include <vector>

// One frame of an old file: day byte, time, and the first record byte (MK210: digital values
// 0 to 2 in bits 0 to 2).
struct TOldFrame
{
    int day;
    int std;
    int min;
    int sek;
    int bits;
};

// A customer folder with a Setup.xml naming these device types in slot order.
inline void MakeKunde(const wxString& data, const wxString& kunde, std::initializer_list<int> devTypen)
{
    const wxString dir = GetKundeDir(data, kunde);
    ASSERT_TRUE(MakeDirs(dir));
    CConfigKunde cfg;
    cfg.SetupData.SetAnzDev(static_cast<int>(devTypen.size()));
    int i = 0;
    for (int typ : devTypen)
        cfg.SetupData.SetDevID(i++, typ);
    cfg.SetSetupData(cfg.SetupData);
    ASSERT_TRUE(cfg.StoreAs(wxFileName(dir, "Setup.xml").GetFullPath()));
}

// Writes an old monthly file of the device type into folder (created when missing).
inline void WriteOldMonth(const wxString& folder, int devTyp, int year, int month,
                          const std::vector<TOldFrame>& frames)
{
    std::unique_ptr<CDevice> dev(CDevice::Create(devTyp));
    ASSERT_TRUE(dev);
    ASSERT_TRUE(MakeDirs(folder));
    const TLogFileOldName name(folder, dev->GetLogRecordTyp(), year, month);
    CLogFileOld file;
    ASSERT_EQ(file.OpenWrite(name, devTyp, dev->GetLogMesswSize()), 0);
    TByteArray record(dev->GetLogMesswSize());
    for (const TOldFrame& f : frames) {
        for (int b = 0; b < record.m_Size; ++b)
            record[b] = 0;
        record[0] = static_cast<unsigned char>(f.bits);
        // MK210: a non-zero last byte marks the newer record layout.
        record[record.m_Size - 1] = 1;
        ASSERT_TRUE(file.WriteFrame(f.day, TUhrzeit(f.std, f.min, f.sek, 0), record));
    }
    file.Close();
}

// Stores a daily file of one device of that type with points at the given times; digital
// value 0 is set in every point.
inline void WriteStoredDay(const wxString& data, const wxString& kunde, const TDatum& datum, int devTyp,
                           std::initializer_list<TUhrzeit> zeiten)
{
    std::unique_ptr<CDevice> dev(CDevice::Create(devTyp));
    ASSERT_TRUE(dev);
    TLoggedInfo info(1);
    info[0].m_DevTyp = devTyp;
    info[0].m_BezAnalog.resize(static_cast<size_t>(dev->GetAnzAnalog()));
    info[0].m_BezDigital.resize(static_cast<size_t>(dev->GetAnzDigital()));
    TLoggedZeitp zp(&info);
    for (TMwDigital& d : zp.m_ZpMessw.m_DevMessw[0].m_Digital)
        d.SetEhWert(1, true);
    CLogFileWriter writer;
    ASSERT_EQ(writer.OpenAppend(TLogFileName(GetKundeLogXDir(data, kunde), datum)), 0);
    for (const TUhrzeit& t : zeiten)
        ASSERT_TRUE(writer.GetLogFile().WriteDataFrame(t, zp.m_ZpMessw, &info, false));
    ASSERT_TRUE(writer.Commit());
}

// What one data frame of a daily file holds, as far as the tests look.
struct TDayPoint
{
    TUhrzeit zeit;
    int anzDev;
    bool dig0; // digital value 0 of device 0
};

// Every frame of a daily file; fails the test when the file does not read to a clean end.
inline std::vector<TDayPoint> ReadDay(const wxString& data, const wxString& kunde, const TDatum& datum)
{
    std::vector<TDayPoint> points;
    CLogFile file;
    const int rc = file.OpenRead(TLogFileName(GetKundeLogXDir(data, kunde), datum));
    EXPECT_EQ(rc, 0) << datum.StrIso();
    if (rc != 0)
        return points;
    for (;;) {
        TUhrzeit t;
        TZpMessw mw;
        const int r = file.ReadDataFrame(&t, &mw, CLogFile::rmNext);
        if (r != 0) {
            EXPECT_EQ(r, 1) << "damaged day " << datum.StrIso();
            break;
        }
        const bool dig0 = mw.IsValidDigital(0, 0) && mw.m_DevMessw[0].m_Digital[0].m_bZustand;
        points.push_back({t, mw.AnzDev(), dig0});
    }
    return points;
}

// The dates of the customer's daily files, in order.
inline std::vector<wxString> StoredDays(const wxString& data, const wxString& kunde)
{
    std::vector<wxString> days;
    const TLogFileList list(GetKundeLogXDir(data, kunde), nullptr, nullptr);
    for (int i = 0; i < list.GetCount(); ++i)
        days.push_back(list[i].GetDatum().StrIso());
    return days;
}
