// The HTTP logger's logged files: which there are, reading one into time points, deleting them.
#include "comm/LgrKWX.h"

#include "app/Crc32.h"
#include "comm/HttpPort.h"
#include "comm/HttpPortSdCard.h"
#include "comm/KwxDescr.h"
#include "device/DevList.h"
#include "device/LoggerData.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

bool IsYearText(const wxString& text)
{
    if (text.length() != 4)
        return false;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A file name of the logged-file form, without its folder.
bool IsDataFileName(const wxString& name)
{
    return CLgrKWX::IsLoggedFilePath("/LOG/0000/" + name);
}

// A listed size: decimal, 0 up to the largest plausible file.
bool ReadFileSize(const wxString& text, int* pSize)
{
    long long v = 0;
    if (text.empty() || !text.ToLongLong(&v, 10) || v < 0 || v > CLgrKWX::MaxFileSize)
        return false;
    *pSize = static_cast<int>(v);
    return true;
}

bool IsBlank(wxUniChar c) { return wxIsspace(c) != 0; }

// The index line "path size": the first run of non-blanks followed by one blank and another
// run of non-blanks gives the two parts; whatever follows the second run is not looked at.
bool SplitIndexLine(const wxString& line, wxString* pName, wxString* pSize)
{
    const size_t n = line.length();
    size_t i = 0;
    while (i < n) {
        while (i < n && IsBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < n && !IsBlank(line[i]))
            ++i;
        if (i > start && i + 1 < n && IsBlank(line[i]) && !IsBlank(line[i + 1])) {
            size_t end = i + 1;
            while (end < n && !IsBlank(line[end]))
                ++end;
            *pName = line.Mid(start, i - start);
            *pSize = line.Mid(i + 1, end - i - 1);
            return true;
        }
    }
    return false;
}

void AddListed(wxArrayString* pNames, wxArrayInt* pSizes, const wxString& name, int size)
{
    const size_t index = pNames->Add(name);
    pSizes->Insert(size, index);
}

// The subfolders of a folder whose names are year texts, sorted; false when it cannot be opened.
bool GetYearFolders(const wxString& folder, std::vector<wxString>* pYears)
{
    wxDir dir(folder);
    if (!dir.IsOpened())
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name)) {
        if (IsYearText(name))
            pYears->push_back(name);
    }
    std::sort(pYears->begin(), pYears->end());
    return true;
}

bool ListSdCard(const CHttpPortSdCard& sd, wxArrayString* pNames, wxArrayInt* pSizes, const TDatumUhrzeit* pFrom)
{
    const bool bFrom = pFrom && pFrom->IsValid();
    const wxString minYear = bFrom ? wxString::Format("%04d", pFrom->m_Datum.m_Jahr) : wxString("1900");
    const wxString minFile = bFrom ? wxString::Format("data_%04d_%02d_%02d_00_00_00.log", pFrom->m_Datum.m_Jahr,
                                                      pFrom->m_Datum.m_Monat, pFrom->m_Datum.m_Tag)
                                   : wxString("data_1900_00_00_00_00_00.log");
    wxLogNull noLog; // a missing folder is a result, not a message
    std::vector<wxString> years;
    if (!wxDir::Exists(sd.GetFilePath("/LOG")) || !GetYearFolders(sd.GetFilePath("/LOG"), &years))
        return false;

    std::vector<wxString> paths;
    for (const wxString& year : years) {
        if (year < minYear)
            continue;
        wxDir dir(sd.GetFilePath("/LOG/" + year));
        if (!dir.IsOpened())
            return false;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name)) {
            if (IsDataFileName(name) && name >= minFile)
                paths.push_back("/LOG/" + year + "/" + name);
        }
    }
    std::sort(paths.begin(), paths.end());
    for (const wxString& path : paths) {
        const wxULongLong size = wxFileName::GetSize(sd.GetFilePath(path));
        if (size == wxInvalidSize || size > static_cast<unsigned long>(CLgrKWX::MaxFileSize))
            return false;
        AddListed(pNames, pSizes, path, static_cast<int>(size.GetLo()));
    }
    return true;
}

// Behind an index file's (or the info file's) header and descriptor block: its lines up to the
// first empty one, added to lines. False when header or block cannot be read.
bool ReadIndexLines(const THttpRecvBuf& buf, wxArrayString* pLines)
{
    TKwxInfoHeader header;
    TKwxDescrList descr;
    unsigned pos = 0;
    if (!CLgrKWX::ParseInfoHeader(&header, buf, &pos, false) || !descr.Parse(buf, &pos))
        return false;
    // Every line that is not empty moves the cursor on, so this ends with the buffer.
    for (wxString line = CLgrKWX::ReadLine(buf, &pos); !line.empty(); line = CLgrKWX::ReadLine(buf, &pos))
        pLines->Add(line);
    return true;
}

// The year list comes from the info file in yearsBuf; the index files are fetched here.
bool ListHttp(CHttpPortBase& http, const THttpRecvBuf& yearsBuf, wxArrayString* pNames, wxArrayInt* pSizes,
              const TDatumUhrzeit* pFrom)
{
    const bool bFrom = pFrom && pFrom->IsValid();
    const int y = bFrom ? pFrom->m_Datum.m_Jahr : 0;
    const wxString minYear = bFrom ? wxString::Format("%04d", y) : wxString("1900");
    const wxString minPath =
        bFrom ? wxString::Format("/LOG/%04d/data_%04d_%02d_%02d_00_00_00.log", y, y, pFrom->m_Datum.m_Monat,
                                 pFrom->m_Datum.m_Tag)
              : wxString("/LOG/1900/data_1900_00_00_00_00_00.log");

    wxArrayString years(true);
    if (!ReadIndexLines(yearsBuf, &years))
        return false;
    wxArrayString entries(true);
    for (const wxString& year : years) {
        // The year goes into a path: only four digits may.
        if (!IsYearText(year))
            return false;
        if (year < minYear)
            continue;
        THttpRecvBuf index;
        if (!http.GetFile("/LOG/info" + year + ".log", &index) || !ReadIndexLines(index, &entries))
            return false;
    }

    bool bAdding = false;
    for (const wxString& entry : entries) {
        wxString name, sizeTxt;
        if (!SplitIndexLine(entry, &name, &sizeTxt) || !CLgrKWX::IsLoggedFilePath(name))
            return false;
        if (!bAdding && name < minPath)
            continue;
        bAdding = true;
        int size = 0;
        if (!ReadFileSize(sizeTxt, &size))
            return false;
        AddListed(pNames, pSizes, name, size);
    }
    return true;
}

std::uint32_t Le32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The standard CRC-32 of the records. CalcCrc32 is the same polynomial and start value without
// the final inversion, so inverting its result gives the standard one.
std::uint32_t RecordCrc(const std::uint8_t* p, int len) { return ~CalcCrc32(p, len); }

int Clamp(long long v) { return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX)); }

void DecodeRecord(const std::uint8_t* rec, const TKwxDescrList& descr, const CDevList& devs, TLoggedZeitp* pZp)
{
    pZp->m_Zeitstempel = TDatumUhrzeit(rec[0], rec[1], 2000 + rec[2], rec[5], rec[4], rec[3], 0);
    const std::uint8_t* values = rec + 8;
    for (size_t iDev = 0; iDev < descr.Devs.size(); ++iDev) {
        const TKwxDevDescr& d = descr.Devs[iDev];
        const CDevice& dev = devs[static_cast<unsigned>(iDev)];
        TDevMessw& mw = pZp->m_ZpMessw.m_DevMessw[iDev];
        // A fixed-count device may have fewer values than a damaged block names.
        for (const TKwxValDescr& v : d.Analog) {
            if (v.Index >= mw.AnzAnalog())
                continue;
            int value = ReadMwValue(values, v.Pos, v.Size, v.bUnsigned);
            if (v.Einheit == Temp01) {
                if (value > dev.GetMaxMesswert())
                    value = 0x7FFF;
                else if (value < dev.GetMinMesswert())
                    value = -9999;
            }
            mw.m_Analog[v.Index].SetEhWert(v.Einheit, value);
        }
        for (const TKwxEnergyDescr& e : d.Energie) {
            if (e.Index < mw.AnzAnalog())
                mw.m_Analog[e.Index].SetEhWert(e.Einheit, e.GetValue(values));
        }
        for (const TKwxValDescr& v : d.Digital) {
            if (v.Index < mw.AnzDigital())
                mw.m_Digital[v.Index].SetEhWert(v.Einheit, ReadMwValue(values, v.Pos, v.Size, v.bUnsigned) != 0);
        }
    }
}

} // namespace

namespace {

bool SameSizes(const wxArrayInt& a, const wxArrayInt& b)
{
    return a.GetCount() == b.GetCount() && std::equal(a.begin(), a.end(), b.begin());
}

// Where the network listing takes its year list from: the info file fetched when the connection
// opened, or the info file fetched again now.
enum class TYearList { AtOpen, Fresh };

// The SD-card folder is scanned as it is now, year folders included, either way.
bool ListLoggedFiles(CInterface* itf, wxArrayString* pNames, wxArrayInt* pSizes, const TDatumUhrzeit* pFrom,
                     TYearList yearList)
{
    CHttpPortBase* http = HttpSideOf(itf);
    if (!http)
        return false;
    pNames->Clear();
    pSizes->Clear();
    if (const CHttpPortSdCard* sd = http->GetSdFolder())
        return ListSdCard(*sd, pNames, pSizes, pFrom);
    if (yearList == TYearList::AtOpen)
        return ListHttp(*http, *http->GetRecvBuf(), pNames, pSizes, pFrom);
    // A buffer of its own: the connection's keeps the info file as it was at opening.
    THttpRecvBuf info;
    return http->GetFile("/LOG/infoh.log", &info) && ListHttp(*http, info, pNames, pSizes, pFrom);
}

} // namespace

bool CLgrKWX::GetLoggedFilesList(CInterface* itf, wxArrayString* pNames, wxArrayInt* pSizes,
                                 const TDatumUhrzeit* pFrom)
{
    const bool ok = ListLoggedFiles(itf, pNames, pSizes, pFrom, TYearList::AtOpen);
    m_ListFrom = pFrom ? *pFrom : TDatumUhrzeit();
    m_ListedNames = ok ? *pNames : wxArrayString();
    m_ListedSizes = ok ? *pSizes : wxArrayInt();
    return ok;
}

namespace {

// The bytes to reserve for a file the listing gave this size: the size is only a hint, so never
// more than the cap.
unsigned ReserveFor(int listed)
{
    return static_cast<unsigned>(std::min<long long>(std::max(listed, 0), CLgrKWX::MaxReserve));
}

// The records of a fetched logged file from record `skip` on, as time points of pData; *pAnz
// receives the whole records the file holds. A TRdOutResult.
int DecodeLoggedFile(const THttpRecvBuf& buf, size_t skip, TLoggedData* pData, size_t* pAnz)
{
    *pAnz = 0;
    if (buf.m_Size == 0)
        return RDOUT_DATEI_FEHLER;
    TKwxDescrList descr;
    unsigned pos = 10;
    if (!descr.Parse(buf, &pos) || descr.Devs.empty())
        return RDOUT_DATEI_FEHLER;

    CDevList devs;
    auto info = std::make_unique<TLoggedInfo>();
    for (const TKwxDevDescr& d : descr.Devs) {
        if (!IsKwxDevTyp(d.DevTyp) || !devs.AddDev(d.DevTyp, d.GetAnzAnalog(), d.GetAnzDigital()))
            return RDOUT_TYP_UNBEKANNT;
        const CDevice& dev = devs[static_cast<unsigned>(devs.GetAnzDev() - 1)];
        TLoggedDevInfo di;
        di.m_DevTyp = d.DevTyp;
        di.m_BezAnalog.resize(static_cast<size_t>(dev.HasAnzMesswFix() ? dev.GetAnzAnalog() : d.GetAnzAnalog()));
        di.m_BezDigital.resize(static_cast<size_t>(dev.HasAnzMesswFix() ? dev.GetAnzDigital() : d.GetAnzDigital()));
        if (dev.HasLoggerBez()) {
            for (const TKwxValDescr& v : d.Analog) {
                if (static_cast<size_t>(v.Index) < di.m_BezAnalog.size())
                    di.m_BezAnalog[v.Index] = v.Bez;
            }
            for (const TKwxEnergyDescr& e : d.Energie) {
                if (static_cast<size_t>(e.Index) < di.m_BezAnalog.size())
                    di.m_BezAnalog[e.Index] = e.Bez;
            }
            for (const TKwxValDescr& v : d.Digital) {
                if (static_cast<size_t>(v.Index) < di.m_BezDigital.size())
                    di.m_BezDigital[v.Index] = v.Bez;
            }
        }
        info->push_back(di);
    }

    // Whole records only; a cut-off last record is left out.
    const size_t recLen = static_cast<size_t>(descr.RecSize) + 14;
    const size_t anz = (buf.m_Size - pos) / recLen;
    *pAnz = anz;
    if (skip > anz)
        return RDOUT_DATEI_FEHLER; // shorter than when it was read: not the same file
    const int first = pData->AddZeitp(info.release(), static_cast<unsigned>(anz - skip));
    if (first < 0)
        return RDOUT_DATEI_FEHLER;
    const std::uint8_t* records = buf[0] + pos;
    for (size_t i = skip; i < anz; ++i) {
        const std::uint8_t* rec = records + i * recLen;
        // A record that fails its check stays as created; the read-out drops it as invalid.
        if (RecordCrc(rec, 8 + descr.RecSize) != Le32(rec + 8 + descr.RecSize))
            continue;
        DecodeRecord(rec, descr, devs, pData->m_ZpPtrArr[static_cast<size_t>(first) + i - skip].get());
    }
    return RDOUT_OK;
}

} // namespace

int CLgrKWX::ReadoutLoggedFile(CInterface* itf, TLoggedData* pData, const wxString& fileName, int* pFileSize,
                               int bytesDone, int bytesTotal, void* pCbkObj, TLoggerCallback cb)
{
    CHttpPortBase* http = HttpSideOf(itf);
    if (!http)
        return RDOUT_KOMM_FEHLER;
    if (cb)
        cb(pCbkObj, bytesDone, bytesTotal, 1);

    const int listed = pFileSize ? *pFileSize : 0;
    THttpRecvBuf buf(ReserveFor(listed));
    buf.m_Done = bytesDone;
    buf.m_Total = bytesTotal;
    buf.SetProgressCallback(pCbkObj, cb);
    if (!http->GetFile(fileName, &buf))
        return RDOUT_KOMM_FEHLER;
    m_ReadFiles.push_back(TReadFile{fileName, listed, buf.m_Size, 0});
    const int rc = DecodeLoggedFile(buf, 0, pData, &m_ReadFiles.back().m_Records);
    if (rc != RDOUT_OK)
        return rc;
    if (cb)
        cb(pCbkObj, Clamp(static_cast<long long>(bytesDone) + listed), bytesTotal, 1);
    return RDOUT_OK;
}

int CLgrKWX::ReadoutAddedData(CInterface* itf, TLoggedData* pData, int* pCounter, const CDevList*)
{
    *pCounter = 0;
    CHttpPortBase* http = HttpSideOf(itf);
    if (!http || m_ReadFiles.empty())
        return RDOUT_KOMM_FEHLER;
    wxArrayString names(true);
    wxArrayInt sizes;
    if (!ListLoggedFiles(itf, &names, &sizes, &m_ListFrom, TYearList::Fresh))
        return RDOUT_KOMM_FEHLER;
    // The logger appends to its newest file and starts new ones after it; files before the
    // newest one read are complete, or were left out by the period the user chose.
    const wxString lastRead = m_ReadFiles.back().m_Name;
    bool bAdded = false;
    for (size_t i = 0; i < names.GetCount(); ++i) {
        if (names[i] < lastRead)
            continue;
        const bool bReadBefore = names[i] == lastRead;
        THttpRecvBuf buf(ReserveFor(sizes[i]));
        if (!http->GetFile(names[i], &buf))
            return RDOUT_KOMM_FEHLER;
        if (bReadBefore && buf.m_Size == m_ReadFiles.back().m_Fetched)
            continue;
        const size_t skip = bReadBefore ? m_ReadFiles.back().m_Records : 0;
        size_t anz = 0;
        const int rc = DecodeLoggedFile(buf, skip, pData, &anz);
        if (rc != RDOUT_OK)
            return rc;
        if (bReadBefore)
            m_ReadFiles.back() = TReadFile{names[i], sizes[i], buf.m_Size, anz};
        else
            m_ReadFiles.push_back(TReadFile{names[i], sizes[i], buf.m_Size, anz});
        bAdded = bAdded || anz > skip;
    }
    m_ListedNames = names;
    m_ListedSizes = sizes;
    return bAdded ? RDOUT_OK : RDOUT_KEINE_DATEN;
}

bool CLgrKWX::IsUnchangedSinceReadOut(CInterface* itf, const TDatumUhrzeit* pFrom, bool* pUnchanged)
{
    *pUnchanged = false;
    CHttpPortBase* http = HttpSideOf(itf);
    if (!http)
        return false;
    wxArrayString names(true);
    wxArrayInt sizes;
    // The logger may have started a year since the connection opened (a read-out across New
    // Year): its files only show in a year list asked afresh.
    if (!ListLoggedFiles(itf, &names, &sizes, pFrom, TYearList::Fresh))
        return false;
    // Files the user left out by their period stay listed as they were; a new file, or a
    // listed size that changed, is something recorded since.
    if (names != m_ListedNames || !SameSizes(sizes, m_ListedSizes) || names.IsEmpty() || m_ReadFiles.empty() ||
        m_ReadFiles.back().m_Name != names.Last())
        return true;
    // The logger appends to its newest file, and its index may tell of that only later; a
    // folder copied from an SD card is listed with the files' own sizes.
    if (!http->GetSdFolder()) {
        const TReadFile& newest = m_ReadFiles.back();
        THttpRecvBuf buf(ReserveFor(newest.m_Listed));
        if (!http->GetFile(newest.m_Name, &buf))
            return false;
        if (buf.m_Size != newest.m_Fetched)
            return true;
    }
    *pUnchanged = true;
    return true;
}

bool CLgrKWX::DeleteLoggedData(CInterface* itf)
{
    CHttpPortBase* http = HttpSideOf(itf);
    if (!http)
        return false;
    const CHttpPortSdCard* sd = http->GetSdFolder();
    if (!sd) {
        THttpRecvBuf answer;
        return http->GetFile("/LOG/clear.log", &answer) && answer.m_Size >= 2 && *answer[0] == 'O' &&
               *answer[1] == 'K';
    }

    wxLogNull noLog; // failures are the result, not messages
    std::vector<wxString> years;
    if (!wxDir::Exists(sd->GetFilePath("/LOG")) || !GetYearFolders(sd->GetFilePath("/LOG"), &years))
        return true; // nothing to delete
    bool bOk = true;
    for (const wxString& year : years) {
        const wxString folder = sd->GetFilePath("/LOG/" + year);
        std::vector<wxString> files;
        {
            wxDir dir(folder);
            if (!dir.IsOpened()) {
                bOk = false;
                continue;
            }
            wxString name;
            for (bool more = dir.GetFirst(&name, "*.log", wxDIR_FILES); more; more = dir.GetNext(&name))
                files.push_back(wxFileName(folder, name).GetFullPath());
        }
        for (const wxString& file : files) {
            if (!wxRemoveFile(file))
                bOk = false;
        }
        // Only an empty folder goes; whether it went does not matter.
        wxRmdir(folder);
    }
    return bOk;
}
