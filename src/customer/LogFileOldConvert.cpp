#include "customer/LogFileOldConvert.h"

#include "customer/ConfigKunde.h"
#include "customer/Kunden.h"
#include "customer/LckKunde.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "device/SetupData.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileOld.h"
#include "logfile/LogFileWriter.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kUnits = TLogFileOldKundeConvert::kUnitsPerMonth;
// A month's reading phase has units 0 .. kReadUnits - 1; its writing phase starts at the last of
// them and adds the day of the month.
constexpr int kReadUnits = kUnits / 2;
constexpr int kLastReadUnit = kReadUnits - 1;
constexpr int kReportGapMs = 500;

// The number of a device's old folder: "Log" (0) for a customer with one device, else
// "Log<slot + 1>".
int OldLogDirNr(int anzDev, int slot)
{
    return anzDev == 1 ? 0 : slot + 1;
}

// The layout of the first anzUsed devices for a month of old data.
std::unique_ptr<TLoggedInfo> MakeOldMonthInfo(const CDevList& devs, int anzUsed)
{
    auto info = std::make_unique<TLoggedInfo>();
    for (int i = 0; i < anzUsed; ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        TLoggedDevInfo devInfo;
        devInfo.m_DevTyp = dev.GetDevTyp();
        if (dev.HasAnzMesswFix()) {
            devInfo.m_BezAnalog.resize(static_cast<size_t>(std::max(0, dev.GetAnzAnalog())));
            devInfo.m_BezDigital.resize(static_cast<size_t>(std::max(0, dev.GetAnzDigital())));
        }
        info->push_back(devInfo);
    }
    return info;
}

// A point's time stamp from its frame in the first device's file.
void SetOldZeitstempel(TLoggedZeitp& zp, int day, const TUhrzeit& zeit, int year, int month)
{
    zp.m_Zeitstempel = TDatumUhrzeit(day, month, year, zeit.m_Std, zeit.m_Min, zeit.m_Sek, 0);
    // A time of day outside the clock would be stored as it is and make the day file unreadable
    // in order; such a frame is dropped. (An impossible day is not dropped: it cannot be named
    // and stops the conversion with its error.)
    if (!zp.m_Zeitstempel.m_Zeit.IsValid())
        zp.m_bSkip = true;
}

} // namespace

TLogFileOldKundeConvert::TLogFileOldKundeConvert(const wxString& dataPath, const wxString& kunde,
                                                 wxArrayString* errors)
    : m_DataPath(dataPath), m_Kunde(kunde), m_pErrors(errors)
{
    wxASSERT(m_pErrors);
    if (!m_pErrors)
        m_pErrors = &m_OwnErrors;
}

void TLogFileOldKundeConvert::Report(int done)
{
    if (m_pCbkFunc)
        m_pCbkFunc(m_pCbkObj, done, kUnits * m_AnzFiles);
}

bool TLogFileOldKundeConvert::ReportDue(bool& bFirst, std::chrono::steady_clock::time_point& lastReport) const
{
    const auto now = std::chrono::steady_clock::now();
    if (!bFirst && now - lastReport < std::chrono::milliseconds(kReportGapMs))
        return false;
    bFirst = false;
    lastReport = now;
    return true;
}

void TLogFileOldKundeConvert::Convert(void* cbkObj, TConvertLogCallback func)
{
    // A name that cannot be a single folder has no Setup.xml of its own; never look elsewhere.
    CConfigKunde cfg;
    const bool bLoaded =
        IsKundeNameSafeAsDir(m_Kunde) &&
        cfg.Load(wxFileName(GetKundeDir(m_DataPath, m_Kunde), "Setup.xml").GetFullPath()) == 0;
    if (!bLoaded) {
        m_pErrors->Add(_("Fehler beim Laden der Setupdatei."));
        return;
    }

    // Without a device there is nothing the old files could be read with; the customer's
    // files stay untouched.
    const CDevList devs(cfg.SetupData);
    if (devs.GetAnzDev() == 0)
        return;

    TDatumUhrzeit last;
    if (!GetLastZeitp(last))
        return;

    const wxString folder = GetKundeLogDir(m_DataPath, m_Kunde, devs.GetAnzDev() == 1 ? 0 : 1);
    const TLogFileOldList list(folder, devs[0].GetLogRecordTyp());
    if (list.m_ListSize == 0)
        return;

    int first = 0;
    while (first < list.m_ListSize) {
        const TLogFileOldName& name = list[first];
        if (name.m_Jahr > last.m_Datum.m_Jahr ||
            (name.m_Jahr == last.m_Datum.m_Jahr && name.m_Monat >= last.m_Datum.m_Monat))
            break;
        ++first;
    }
    if (first == list.m_ListSize) {
        if (func)
            func(cbkObj, 0, 0);
        return;
    }

    m_AnzFiles = list.m_ListSize - first;
    m_pCbkObj = cbkObj;
    m_pCbkFunc = func;
    for (int k = 0; k < m_AnzFiles; ++k) {
        m_iFile = k;
        Report(kUnits * k);
        const TLogFileOldName& name = list[first + k];
        TLoggedData data;
        if (!ReadOldMonth(data, devs, name.m_Jahr, name.m_Monat))
            continue;
        SkipOlder(data, last);
        if (!WriteLogX(data)) {
            m_pCbkObj = nullptr;
            m_pCbkFunc = nullptr;
            return;
        }
    }
    m_pCbkObj = nullptr;
    m_pCbkFunc = nullptr;
    if (func)
        func(cbkObj, kUnits * m_AnzFiles, kUnits * m_AnzFiles);
}

bool TLogFileOldKundeConvert::GetLastZeitp(TDatumUhrzeit& last)
{
    last = TDatumUhrzeit(1, 1, 0, 0, 0, 0, 0);
    const TLogFileList list(GetKundeLogXDir(m_DataPath, m_Kunde), nullptr, nullptr);
    if (list.GetCount() == 0)
        return true;

    const TLogFileName& newest = list[list.GetCount() - 1];
    CLogFile file;
    if (file.OpenRead(newest) != 0) {
        m_pErrors->Add(
            wxString::Format(_("Fehler beim Prüfen der vorhandenen Log-Datei: %s"), newest.GetFullPath()));
        return false;
    }
    // Every frame of the newest day counts, not only its last: after the logger's clock was set
    // back, the last frame is not the newest point, and the points after it would be added again.
    bool bFound = false;
    TUhrzeit newestZeit;
    TUhrzeit zeit;
    int rc;
    while ((rc = file.ReadDataFrame(&zeit, nullptr, CLogFile::rmNext)) == 0) {
        if (!bFound || newestZeit < zeit)
            newestZeit = zeit;
        bFound = true;
    }
    if (rc != 1 || !bFound) {
        m_pErrors->Add(_("Fehler beim Ermitteln des letzten Zeitpunkts der vorhandenen Log-Dateien."));
        return false;
    }
    last = TDatumUhrzeit(newest.GetDatum(), newestZeit);
    return true;
}

// One month's old files, one slot per device; a missing or unreadable file leaves its slot
// empty and marked missing.
struct TLogFileOldKundeConvert::TOldMonth
{
    int year = 0;
    int month = 0;
    std::vector<std::unique_ptr<CLogFileOld>> files;
    std::vector<bool> missing;
    // Devices in the month's layout: trailing devices without a file are left out.
    int anzUsed = 0;
    wxString firstPath; // the first device's file, which gives the number of frames
};

bool TLogFileOldKundeConvert::ReadOldMonth(TLoggedData& data, const CDevList& devs, int year, int month)
{
    TOldMonth old;
    if (!OpenOldMonth(old, devs, year, month))
        return false;

    // The count comes from the length of the first device's file: whole frames only.
    const int anzFrames = old.files[0]->GetAnzFrames();
    const int firstZp =
        data.AddZeitp(MakeOldMonthInfo(devs, old.anzUsed).release(), static_cast<unsigned>(anzFrames));
    if (firstZp < 0) {
        m_pErrors->Add(wxString::Format(_("Fehler beim Laden der Log-Datei: %s"), old.firstPath));
        return false;
    }
    ReadOldFrames(data, firstZp, anzFrames, old, devs);
    return true;
}

bool TLogFileOldKundeConvert::OpenOldMonth(TOldMonth& old, const CDevList& devs, int year, int month)
{
    const int m = std::min(devs.GetAnzDev(), TAnzDevMax);
    if (m < 1)
        return false;
    old.year = year;
    old.month = month;
    old.files.resize(static_cast<size_t>(m));
    old.missing.assign(static_cast<size_t>(m), true);
    for (int i = 0; i < m; ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        const wxString folder = GetKundeLogDir(m_DataPath, m_Kunde, OldLogDirNr(m, i));
        const TLogFileOldName name(folder, dev.GetLogRecordTyp(), year, month);
        if (i == 0)
            old.firstPath = name.GetFullPath();
        const bool bExists = !folder.empty() && name.IsValid() && wxFileName::FileExists(name.GetFullPath());
        if (i > 0 && !bExists)
            continue;
        auto file = std::make_unique<CLogFileOld>();
        const int rc = file->OpenRead(name);
        if (rc != 0) {
            m_pErrors->Add(wxString::Format(_("Fehler beim Laden der Log-Datei: %s"), name.GetFullPath()) +
                           "\n" + CLogFileOld::GetOpenErrTxt(rc));
            if (i == 0)
                return false;
            continue;
        }
        old.files[static_cast<size_t>(i)] = std::move(file);
        old.missing[static_cast<size_t>(i)] = false;
    }

    old.anzUsed = m;
    while (old.anzUsed > 1 && old.missing[static_cast<size_t>(old.anzUsed - 1)])
        --old.anzUsed;
    return true;
}

void TLogFileOldKundeConvert::ReadOldFrames(TLoggedData& data, int firstZp, int anzFrames, TOldMonth& old,
                                            const CDevList& devs)
{
    const int step = std::max(1, anzFrames / kReadUnits);
    bool bFirst = true;
    std::chrono::steady_clock::time_point lastReport;
    TByteArray record;
    for (int f = 0; f < anzFrames; ++f) {
        // The reading phase owns units 0 to kLastReadUnit of the month, so the gauge never runs
        // backwards.
        if (f % step == 0 && ReportDue(bFirst, lastReport))
            Report(kUnits * m_iFile + std::min(f / step, kLastReadUnit));

        TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(firstZp + f)];
        for (int i = 0; i < old.anzUsed; ++i) {
            if (old.missing[static_cast<size_t>(i)])
                continue;
            const CDevice& dev = devs[static_cast<unsigned>(i)];
            record.SetSize(dev.GetLogMesswSize());
            int day = 0;
            TUhrzeit zeit;
            if (!old.files[static_cast<size_t>(i)]->ReadFrame(&day, &zeit, &record)) {
                old.missing[static_cast<size_t>(i)] = true;
                if (i == 0) {
                    // The first device's file ended early: the points it did not give are dropped.
                    for (int g = f; g < anzFrames; ++g)
                        data.m_ZpPtrArr[static_cast<size_t>(firstZp + g)]->m_bSkip = true;
                    return;
                }
                continue;
            }
            if (i == 0)
                SetOldZeitstempel(zp, day, zeit, old.year, old.month);
            if (i < zp.m_ZpMessw.AnzDev())
                dev.GetLogMessw(zp.m_ZpMessw.m_DevMessw[static_cast<size_t>(i)], record);
        }
    }
}

void TLogFileOldKundeConvert::SkipOlder(TLoggedData& data, const TDatumUhrzeit& last)
{
    for (const auto& zp : data.m_ZpPtrArr) {
        if (!zp->m_bSkip && zp->m_Zeitstempel <= last)
            zp->m_bSkip = true;
    }
}

bool TLogFileOldKundeConvert::WriteLogX(TLoggedData& data)
{
    const wxString folder = GetKundeLogXDir(m_DataPath, m_Kunde);
    CLogFileWriter writer;
    TDatum day;
    TLogFileName name;
    bool bFirst = true;
    std::chrono::steady_clock::time_point lastReport;

    auto fail = [&](const wxString& detail) {
        wxString text = wxString::Format(_("Fehler beim Schreiben der Log-Datei: %s"), name.GetFullPath());
        if (!detail.empty())
            text += "\n" + detail;
        text += "\n--> " + wxString(_("Konvertierung abgebrochen."));
        m_pErrors->Add(text);
        writer.Discard();
        return false;
    };

    for (const auto& pZp : data.m_ZpPtrArr) {
        const TLoggedZeitp& zp = *pZp;
        if (zp.m_bSkip)
            continue;
        const TDatum& datum = zp.m_Zeitstempel.m_Datum;
        if (!day.IsValid() || datum != day) {
            if (writer.IsOpened() && !writer.Commit())
                return fail(wxString());
            if (ReportDue(bFirst, lastReport))
                Report(kUnits * m_iFile + kLastReadUnit + datum.m_Tag);
            day = datum;
            name = TLogFileName(folder, day);
            const int rc = writer.OpenAppend(name);
            if (rc != 0)
                return fail(CLogFile::GetOpenErrTxt(rc));
        }
        if (!writer.GetLogFile().WriteDataFrame(zp.m_Zeitstempel.m_Zeit, zp.m_ZpMessw, zp.m_pInfo, false))
            return fail(wxString());
    }
    if (writer.IsOpened() && !writer.Commit())
        return fail(wxString());
    return true;
}

wxString GetConvertKundeDisplayName(const wxString& kunde)
{
    if (kunde.empty())
        return " " + wxString(_("eigene Daten"));
    return kunde;
}

wxArrayString GetConvertKunden(const wxString& dataPath, const wxString* pKunde)
{
    wxArrayString kunden;
    if (pKunde) {
        kunden.Add(*pKunde);
        return kunden;
    }
    kunden = CKundenList(dataPath).GetKunden();
    kunden.Insert(wxString(), 0);
    return kunden;
}

bool ConvertOldKunde(const wxString& dataPath, const wxString& kunde, bool bLock, wxArrayString& errors,
                     void* cbkObj, TConvertLogCallback func)
{
    CLckKunde lock;
    if (bLock && !lock.Lock(dataPath, kunde, false)) {
        errors.Add(lock.GetLockErrTxt());
        return false;
    }
    TLogFileOldKundeConvert(dataPath, kunde, &errors).Convert(cbkObj, func);
    return true;
}

void AddConvertReport(wxString& report, const wxString& displayName, const wxArrayString& errors)
{
    if (errors.empty())
        return;
    if (report.empty())
        report = _("Es konnten nicht alle Daten konvertiert werden.");
    report += "\n\n" + displayName + ":";
    for (const wxString& error : errors)
        report += "\n- " + error;
}

bool IsDataFolderConverted(const wxString& dataPath)
{
    return wxFileName::DirExists(GetKundeLogXDir(dataPath, wxString()));
}

bool HasOldFormatData(const wxString& dataPath)
{
    return wxFileName::DirExists(GetKundeLogDir(dataPath, wxString(), 0)) ||
           wxFileName::DirExists(GetKundeLogDir(dataPath, wxString(), 1)) ||
           wxFileName::DirExists(GetKundenDir(dataPath));
}

bool MarkDataFolderConverted(const wxString& dataPath)
{
    const wxString dir = GetKundeLogXDir(dataPath, wxString());
    return wxFileName::DirExists(dir) || wxFileName::Mkdir(dir, 0777);
}
