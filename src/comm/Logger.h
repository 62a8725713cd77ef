#pragma once
// The logger back-ends: one abstract interface over the serial/USB logger, the Ethernet logger
// and the HTTP logger (which also reads a second-generation controller's SD card).
//
// Back-end objects hold no state but what their read-out saw (for IsUnchangedSinceReadOut):
// every operation takes the already opened connection and reports failure by its result (false
// or a result code), never by a message; the messages are the callers'. Usual order: open the connection, DetectLoggerType, IsLoggerTypeCompatible
// with the setup, Create, the operations, delete the back-end, close the connection.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <vector>

class CInterface;
class CDevice;
class CDevList;
class TByteArray;
class TLoggedData;
struct TDatumUhrzeit;

// Logger type codes as the detection reports them; -1 is a logger of an unknown kind.
constexpr int LOGGER_UNBEKANNT = -1;

// Read-out result codes of ReadoutLoggedData and ReadoutLoggedFile.
enum TRdOutResult {
    RDOUT_OK = 0,
    RDOUT_KEINE_DATEN = 1,   // the logger holds no new data
    RDOUT_KOMM_FEHLER = 2,   // communication failed
    RDOUT_DATEI_FEHLER = 3,  // a file from the logger is damaged
    RDOUT_ANZ_DEV = 4,       // number of logged devices differs from the setup
    RDOUT_TYP_DEV = 5,       // type of a logged device differs from the setup
    RDOUT_TYP_UNBEKANNT = 6, // a logged device type is not supported
    // Only ReadoutAddedData: the logger cannot tell which records it added since it was read
    // (its memory went round past the last record read, or was emptied and filled anew, or its
    // counter started again); no text of its own, nothing may be cleared.
    RDOUT_NICHT_FORTLAUFEND = 7,
};

// Results of the three current-value reads.
enum TReadMwResult {
    READMW_OK = 0,         // values valid, or the logger is not ready (see the wait seconds)
    READMW_KEINE_ANTW = 1, // no first byte
    READMW_ZU_KURZ = 2,    // answer shorter than expected
    READMW_PRUEFSUMME = 3, // checksum error
    READMW_FREMD_DEV = 4,  // first byte is not the expected device's type code
};

// Modes of GetMode.
enum TLgrMode {
    LGRMODE_UNBEKANNT = -1,
    LGRMODE_DL1 = 0, // one data-line device
    LGRMODE_DL2 = 1, // two data-line devices
    LGRMODE_CAN = 2,
    LGRMODE_BOOT = 3, // boot loader in transfer mode
};

// One logged device as the logger reports it. The serial and Ethernet loggers in data-line
// mode leave source, node and data set at these values; the names come only from the HTTP logger.
struct TLgrHeaderDev
{
    int DevID = -1;    // device type code; -1 for a kind this program does not know
    int LogQuelle = 1; // 0 data line, 1 CAN bus
    int Knoten = 1;    // CAN node
    int Datensatz = 1; // CAN frame (data set)
    wxArrayString BezAnalog;
    wxArrayString BezDigital;
};

struct TLgrHeader
{
    int LogMode = 0; // 0 data line, 1 CAN bus
    std::vector<TLgrHeaderDev> Devs;
};

// The CAN device table of the serial and Ethernet loggers: node and frame per device slot.
class TCanDevTable
{
public:
    static constexpr int TAnzDevMax = 8;

    int AnzDev = 0;

    // A slot outside 0-7 asserts; Set changes nothing and Get gives 0.
    void SetNode(int iDev, int value);
    int GetNode(int iDev) const;
    void SetFrame(int iDev, int value);
    int GetFrame(int iDev) const;

private:
    int m_Node[TAnzDevMax] = {};
    int m_Frame[TAnzDevMax] = {};
};

// Progress of a back-end: done of total, kind 0 time points or 1 bytes. The result is ignored.
using TLoggerCallback = int (*)(void* pCbkObj, int done, int total, int kind);

class CLogger
{
public:
    virtual ~CLogger() = default;

    virtual bool ReadVersions(CInterface* itf, int* pVersion1, int* pVersion2) = 0;
    virtual wxString GetFirmwareTxt(int version1) = 0;
    virtual wxString GetBootSectorTxt(int version2) = 0;
    virtual bool GetMode(CInterface* itf, int* pMode) = 0;
    // mode 0 data line, 1 CAN bus.
    virtual bool SetMode(CInterface* itf, int mode) = 0;
    // Criterion 1 (interval, value in seconds) or 2 (temperature change).
    virtual bool GetAbspKrit(CInterface* itf, int* pKrit, int* pWert) = 0;
    virtual bool SetAbspKrit(CInterface* itf, int krit, int wert) = 0;
    virtual bool GetCanDevTable(CInterface* itf, TCanDevTable* pTable) = 0;
    virtual bool SetCanDevTable(CInterface* itf, const TCanDevTable* pTable) = 0;
    // Current values (TReadMwResult). *pWaitSek is written only with READMW_OK: 0 when the
    // values are valid, else how long the logger asks the caller to wait.
    virtual int ReadMwDL1(CInterface* itf, TByteArray* pValues, const CDevice* pDev, int* pWaitSek) = 0;
    virtual int ReadMwDL2(CInterface* itf, TByteArray* pValues1, const CDevice* pDev1, TByteArray* pValues2,
                          const CDevice* pDev2, int* pWaitSek) = 0;
    // frame counts from 0.
    virtual int ReadMwCanFrame(CInterface* itf, int frame, TByteArray* pValues, const CDevice* pDev,
                               int* pWaitSek) = 0;
    // Whether the header names each device's source, node and data set.
    virtual bool HasDevLogQuelle() = 0;
    virtual bool ReadHeader(CInterface* itf, TLgrHeader* pHeader) = 0;
    // True: read out through GetLoggedFilesList and ReadoutLoggedFile; false: ReadoutLoggedData.
    virtual bool HasLoggedFiles() = 0;
    virtual bool GetLoggedFilesList(CInterface* itf, wxArrayString* pNames, wxArrayInt* pSizes,
                                    const TDatumUhrzeit* pFrom);
    // Reads every stored record into pData (which must be empty); *pCounter receives the
    // logger's current step counter. A TRdOutResult; on failure pData stays empty.
    virtual int ReadoutLoggedData(CInterface* itf, TLoggedData* pData, int* pCounter, const CDevList* pDevList,
                                  void* pCbkObj, TLoggerCallback cb);
    virtual int ReadoutLoggedFile(CInterface* itf, TLoggedData* pData, const wxString& fileName, int* pFileSize,
                                  int bytesDone, int bytesTotal, void* pCbkObj, TLoggerCallback cb);
    // Whether the records carry absolute time stamps.
    virtual bool HasAbsTimeStamps() = 0;
    // The unit of the step counters in milliseconds.
    virtual int GetTimeStampUnitMs() = 0;
    virtual bool DeleteLoggedData(CInterface* itf) = 0;
    // Asks the logger, just before it is cleared, whether it recorded anything since this
    // object read it out: the serial and Ethernet loggers compare the start and end address of
    // their header with those the read-out used; the HTTP logger lists its logged files from the
    // day of *pFrom on again, its year list included (the files read, with the sizes listed
    // then) and fetches the newest once more (its length as read). *pUnchanged is true only
    // when nothing moved.
    // False when the logger could not be asked; *pUnchanged is then false too. Without a
    // read-out in this object nothing counts as unchanged.
    virtual bool IsUnchangedSinceReadOut(CInterface* itf, const TDatumUhrzeit* pFrom, bool* pUnchanged);
    // The records the logger added since this object last read it (the read-out, or the last
    // call of this), oldest first, into pData (which must be empty), so that a logger that
    // recorded while it was read can be caught up before it is cleared; *pCounter receives the
    // logger's step counter now. RDOUT_KEINE_DATEN when nothing was added; RDOUT_NICHT_FORTLAUFEND
    // when the logger cannot tell which records are new (its memory went round past the last
    // record read, or was emptied and filled anew); RDOUT_KOMM_FEHLER when it could not be read,
    // or for a logger that cannot be caught up.
    virtual int ReadoutAddedData(CInterface* itf, TLoggedData* pData, int* pCounter, const CDevList* pDevList);

    // Equal codes, or a setup naming the SD card (135) and an HTTP logger (164) found.
    static bool IsLoggerTypeCompatible(int found, int setup);
    // The display name of a logger type; an unknown code asserts and gives "???".
    static wxString GetStdBez(int type);
    // The text of a read-out result code; 0 and unknown codes assert and give "Unbekannter Fehler.".
    static wxString GetRdOutErrTxt(int code);
    // Which logger answers behind an open connection. False (type -1) when no try got a valid
    // answer; true with type -1 when a logger of an unknown kind answered.
    // An HTTP connection is not asked: the first line of the info file its Open fetched names
    // the kind, and the result is always true.
    static bool DetectLoggerType(CInterface* itf, int* pType);
    // The back-end of a logger type, owned by the caller; an unknown code asserts and gives null.
    static CLogger* Create(int type);
};
