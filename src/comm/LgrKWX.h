#pragma once
// The back-end of the HTTP logger (KWX), which also reads the SD card of a second-generation
// controller (type 135) copied to a folder. It is not driven by commands but read through
// files:
// - "/LOG/infoh.log", which the HTTP connection fetched into its own receive buffer on Open:
//   kind, versions, storage interval, value descriptors and the year folders (KwxDescr.h);
// - one index file "/LOG/info<year>.log" per year over the network, listing the logged files
//   with their sizes; a folder copied from the SD card is scanned instead;
// - the logged files "/LOG/<year>/data_<year>_MM_DD_hh_mm_ss.log": 10 header bytes, a value
//   descriptor block, then records of D + 14 bytes (day, month, year - 2000, second, minute,
//   hour, 2 unused, D value bytes, CRC-32 of all bytes before it little-endian, 2 unused).
//
// Every fetch goes into a buffer of its own, so the connection's buffer keeps the info file.
// Nothing read from the logger may name a path outside "/LOG": listed names must have the
// logged-file form, year texts four digits. Sizes from the logger are hints, bounded before use.

#include "app/DatumUhrzeit.h"
#include "comm/Logger.h"

#include <vector>

class THttpRecvBuf;
struct TKwxInfoHeader;

class CLgrKWX : public CLogger
{
public:
    // The largest logged file the listing accepts, in bytes; a bigger size is taken as damage.
    static constexpr int MaxFileSize = 1 << 30;
    // The most a listed size reserves ahead for a file's buffer.
    static constexpr unsigned MaxReserve = 64u << 20;

    // Version 1 and 2 from the info file's version line.
    bool ReadVersions(CInterface* itf, int* pVersion1, int* pVersion2) override;
    // Both "%d.%02d" of v / 100 and v % 100.
    wxString GetFirmwareTxt(int version1) override;
    wxString GetBootSectorTxt(int version2) override;
    // Mode 2 (CAN bus) on any HTTP connection.
    bool GetMode(CInterface* itf, int* pMode) override;
    bool SetMode(CInterface*, int) override { return false; }
    // Criterion 1, the storage interval of the info file (format version 200 only).
    bool GetAbspKrit(CInterface* itf, int* pKrit, int* pWert) override;
    bool SetAbspKrit(CInterface*, int, int) override { return false; }
    bool GetCanDevTable(CInterface*, TCanDevTable*) override { return false; }
    bool SetCanDevTable(CInterface*, const TCanDevTable*) override { return false; }
    // No current values through this back-end: always READMW_KEINE_ANTW.
    int ReadMwDL1(CInterface*, TByteArray*, const CDevice*, int*) override { return READMW_KEINE_ANTW; }
    int ReadMwDL2(CInterface*, TByteArray*, const CDevice*, TByteArray*, const CDevice*, int*) override
    {
        return READMW_KEINE_ANTW;
    }
    int ReadMwCanFrame(CInterface*, int, TByteArray*, const CDevice*, int*) override { return READMW_KEINE_ANTW; }
    bool HasDevLogQuelle() override { return true; }
    // The devices of the info file's descriptor block, at least one entry (DevID -1 when the
    // block names none); LogMode is left as the caller set it.
    bool ReadHeader(CInterface* itf, TLgrHeader* pHeader) override;
    bool HasLoggedFiles() override { return true; }
    // The logged files recorded on or after the day of *pFrom (all when it is not valid), as
    // logger paths in ascending order with their sizes at the same indices. pNames must be a
    // sorted array. False on any unreadable index, folder or line; the lists may then be
    // partly filled.
    bool GetLoggedFilesList(CInterface* itf, wxArrayString* pNames, wxArrayInt* pSizes,
                            const TDatumUhrzeit* pFrom) override;
    // Appends one time point per whole record of the file (a path as listed); *pFileSize is the
    // listed size, reserved ahead (capped) and reported as done at the end. Records with a
    // wrong CRC stay as created (zero time stamp and values). RDOUT_KOMM_FEHLER: no HTTP
    // connection or failed fetch; RDOUT_DATEI_FEHLER: empty file or unreadable descriptors;
    // RDOUT_TYP_UNBEKANNT: a device type the program does not know.
    int ReadoutLoggedFile(CInterface* itf, TLoggedData* pData, const wxString& fileName, int* pFileSize,
                          int bytesDone, int bytesTotal, void* pCbkObj, TLoggerCallback cb) override;
    bool HasAbsTimeStamps() override { return true; }
    int GetTimeStampUnitMs() override { return 10000; }
    // SD-card folder: removes the logged files of every year folder (true when there is no
    // "/LOG"); network: asks the logger through "/LOG/clear.log", true when it answers "OK".
    bool DeleteLoggedData(CInterface* itf) override;
    bool IsUnchangedSinceReadOut(CInterface* itf, const TDatumUhrzeit* pFrom, bool* pUnchanged) override;
    // The records the newest file read gained since (its records after those read before) and
    // those of the files listed after it, listed afresh from the day the read-out listed from.
    int ReadoutAddedData(CInterface* itf, TLoggedData* pData, int* pCounter, const CDevList* pDevList) override;

    // The next line at *pPos: bytes up to the first byte below 0x20, in the system encoding.
    // A CR, CR LF or LF ending it is consumed, another control byte is left in place (and
    // gives an empty line when the cursor stands on it). At the end: an empty line.
    static wxString ReadLine(const THttpRecvBuf& buf, unsigned* pPos);
    // The kind line ("KWX" or "SDq5"), the version line and, unless bVersionsOnly, the format
    // version 200 and the storage line; then *pPos stands behind the storage line.
    static bool ParseInfoHeader(TKwxInfoHeader* pHeader, const THttpRecvBuf& buf, unsigned* pPos,
                                bool bVersionsOnly);
    // "1.38b 2.01 200": version 1, version 2 and format version; each number without its
    // first dot, the first also without trailing letters.
    static bool ParseVersions(const wxString& line, TKwxInfoHeader* pHeader);
    // The logger type the info file's first line names: 164, 135 or -1.
    static int GetInfoKind(const THttpRecvBuf& buf);
    // A logger path of a logged file: "/LOG/" 4 digits "/data_" 4 digits, then five times "_"
    // and 2 digits, ".log".
    static bool IsLoggedFilePath(const wxString& path);

private:
    // A logged file fetched by ReadoutLoggedFile: its path, the size the listing gave, and the
    // bytes that came.
    struct TReadFile
    {
        wxString m_Name;
        int m_Listed = 0;
        unsigned m_Fetched = 0;
        size_t m_Records = 0; // whole records it held
    };
    std::vector<TReadFile> m_ReadFiles; // in the order read
    // The last listing GetLoggedFilesList gave, and the day it listed from.
    TDatumUhrzeit m_ListFrom;
    wxArrayString m_ListedNames;
    wxArrayInt m_ListedSizes;
};
