// The old monthly log files (logfile/LogFileOld.h) and their conversion into day files
// (customer/LogFileOldConvert.h). Byte 0 chooses the device of the setup (and with it the
// kind, U or Y); the rest is that device's file for March 2024 in the own data's "Log" folder.
// Promises checked: OpenRead answers 0 or 3 for a file that exists under a valid name; the
// frame count fits the file's bytes and exactly that many frames are read; the conversion reads at most one time point per frame and writes
// only day files that read back cleanly, with no more frames than points.
#include "FuzzUtil.h"

#include "customer/LogFileOldConvert.h"
#include "device/DevList.h"
#include "device/Device.h"
#include "device/LoggerData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileOld.h"

#include <wx/dir.h>

#include <memory>

namespace {

const int g_DevTypen[] = {DEVTYP_MK120, DEVTYP_MK300, DEVTYP_MK210, DEVTYP_MK105};

wxString DataDir()
{
    return FuzzScratchDir() + "/data";
}

TLogFileOldName OldName(int devTyp)
{
    std::unique_ptr<CDevice> dev(CDevice::Create(devTyp));
    FUZZ_CHECK(dev != nullptr);
    return TLogFileOldName(GetKundeLogDir(DataDir(), "", 0), dev->GetLogRecordTyp(), 2024, 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    if (size == 0)
        return 0;
    const int devTyp = g_DevTypen[data[0] % (sizeof g_DevTypen / sizeof g_DevTypen[0])];
    const TLogFileOldName name = OldName(devTyp);
    FUZZ_CHECK(name.IsValid());
    const wxString rel = name.GetFullPath().Mid(FuzzScratchDir().length() + 1);
    FuzzScratchFile(rel, data + 1, size - 1);
    const std::size_t fileSize = size - 1;

    int anzFrames = 0;
    {
        CLogFileOld f;
        const int rc = f.OpenRead(name);
        FUZZ_CHECK(rc == 0 || rc == 3);
        if (rc == 0) {
            const int fs = f.GetFileFrameSize();
            FUZZ_CHECK(fs == 18 || fs == 59);
            anzFrames = f.GetAnzFrames();
            FUZZ_CHECK(anzFrames >= 0 && static_cast<std::size_t>(anzFrames + 1) * static_cast<std::size_t>(fs) <= fileSize);
            int day = 0;
            TUhrzeit time;
            TByteArray record(fs - 4);
            int n = 0;
            while (n <= anzFrames && f.ReadFrame(&day, &time, &record)) {
                FUZZ_CHECK(record.m_Size == fs - 4);
                FUZZ_CHECK(time.m_MSek == 0);
                ++n;
            }
            FUZZ_CHECK(n == anzFrames);
            if (anzFrames > 0) {
                FUZZ_CHECK(f.SeekFrame(anzFrames - 1));
                FUZZ_CHECK(f.ReadFrame(&day, &time, &record));
            }
        }
    }

    CDevList devs;
    FUZZ_CHECK(devs.AddDev(devTyp, 0, 0));
    wxArrayString errors;
    TLogFileOldKundeConvert conv(DataDir(), "", &errors);
    TLoggedData month;
    if (!conv.ReadOldMonth(month, devs, 2024, 3))
        return 0;
    FUZZ_CHECK(month.GetAnzZeitp() <= anzFrames);
    const int points = month.GetAnzZeitp();
    conv.WriteLogX(month);

    wxArrayString dayFiles;
    const wxString logX = GetKundeLogXDir(DataDir(), "");
    if (wxDir::Exists(logX))
        wxDir::GetAllFiles(logX, &dayFiles, "*.log");
    int frames = 0;
    for (const wxString& path : dayFiles) {
        CLogFile day;
        FUZZ_CHECK(day.OpenRead(TLogFileName(path)) == 0);
        int r = 0;
        for (int i = 0; i <= points; ++i) {
            TUhrzeit t;
            r = day.ReadDataFrame(&t, nullptr, CLogFile::rmNext);
            if (r != 0)
                break;
            ++frames;
        }
        FUZZ_CHECK(r == 1);
    }
    FUZZ_CHECK(frames <= points);
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    for (std::size_t i = 0; i < sizeof g_DevTypen / sizeof g_DevTypen[0]; ++i) {
        const int devTyp = g_DevTypen[i];
        FuzzScratchClear();
        std::unique_ptr<CDevice> dev(CDevice::Create(devTyp));
        const TLogFileOldName name = OldName(devTyp);
        wxFileName::Mkdir(name.GetFileName().GetPath(), 0700, wxPATH_MKDIR_FULL);
        CLogFileOld file;
        FUZZ_CHECK(file.OpenWrite(name, devTyp, dev->GetLogMesswSize()) == 0);
        TByteArray record(dev->GetLogMesswSize());
        const struct
        {
            int day, std, min, sek;
        } frames[] = {{1, 0, 0, 0}, {1, 0, 5, 0}, {5, 12, 30, 15}, {31, 23, 59, 59}};
        int k = 0;
        for (const auto& f : frames) {
            for (int b = 0; b < record.m_Size; ++b)
                record[b] = 0;
            // A temperature sensor word (kind 2) of 20.0 + k degrees first, as the devices store it.
            const int word = 0x2000 | (200 + k);
            record[0] = static_cast<unsigned char>(word & 0xFF);
            record[1] = static_cast<unsigned char>(word >> 8);
            record[record.m_Size - 1] = 1;
            FUZZ_CHECK(file.WriteFrame(f.day, TUhrzeit(f.std, f.min, f.sek, 0), record));
            ++k;
        }
        file.Close();
        seeds.Add("dev" + std::to_string(i), std::string(1, static_cast<char>(i)) + FuzzReadFile(name.GetFullPath()));
    }
}
