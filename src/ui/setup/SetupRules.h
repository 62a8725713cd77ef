#pragma once
// The setup wizard's decisions that need no window: the device names of the grids, the lists of
// their choice editors, the mapping between the storage criterion and its choice entries, the
// source texts of the HTTP logger's grid, the labels of the names page, taking a logger's
// configuration into the setup record, the CAN table written to a logger, and the merge of the
// value names a logger keeps. The pages ask these and only show the result.

#include <wx/arrstr.h>
#include <wx/string.h>

struct TSetupData;
struct TLgrHeader;
class TCanDevTable;
struct TDevBez;
class CDevList;

// Window ids of the wizard pages.
enum {
    ID_SETUP_LOGGER = 6164,
    ID_SETUP_ITF_BOOK = 6165,
    ID_SETUP_COM_PORT = 6166,
    ID_SETUP_COM_TEST = 6167,
    ID_SETUP_COM_SUCHEN = 6168,
    ID_SETUP_IP = 6169,
    ID_SETUP_PORT = 6170,
    ID_SETUP_TCP_TEST = 6171,
    ID_SETUP_SERNO = 6172,
    ID_SETUP_PORTAL_TEST = 6173,
    ID_SETUP_SD_BROWSE = 6174,
    ID_SETUP_LOG_RESET = 6175,
    ID_SETUP_READ_CFG = 6176,
    ID_SETUP_LOG_MODE = 6177,
    ID_SETUP_ANZ_DEV = 6178,
    ID_SETUP_GRID_DL = 6179,
    ID_SETUP_GRID_CAN = 6180,
    ID_SETUP_GRID_KWX = 6181,
    ID_SETUP_KRIT_INTERVALL = 6182,
    ID_SETUP_INTERVALL = 6183,
    ID_SETUP_KRIT_TEMP = 6184,
    ID_SETUP_TEMP = 6185,
    ID_SETUP_WRITE_CFG = 6186,
    ID_SETUP_READ_BEZ = 6187,
};

// The grid text of a device type code ("MK300"); an unknown code asserts and gives "".
wxString GetDevName(int code);
// The type code of a grid text, compared exactly; an unknown text asserts and gives 48 (MK105).
int GetDevId(const wxString& name);

// The device lists of the grids' type column, ascending by character code: the nine
// data-line types, the three CAN types, all 21 types.
wxArrayString GetDevNamesDL();
wxArrayString GetDevNamesCAN();
wxArrayString GetDevNamesAlle();
// The HTTP logger grid's source column: "DL 1", "DL 2", then "CAN 1" to "CAN 62".
wxArrayString GetQuellenListe();
// "1" to "last", for the number columns.
wxArrayString GetZahlenListe(int first, int last);

// Interval choice: 42 entries, 20 s, 40 s, then 1 to 40 minutes.
constexpr int TAnzIntervalle = 42;
// Temperature choice: 24 entries, 0.5 K to 12.0 K in steps of 0.5 K.
constexpr int TAnzTempStufen = 24;
int IntervallToIdx(int sekunden);
int IdxToIntervall(int idx); // a negative index gives 0, which the record's check replaces
int TempToIdx(int zehntelK);
int IdxToTemp(int idx); // a negative index gives 0, which the record's check replaces

// "DL n" (source 0) or "CAN n" (source 1); another source asserts and gives "".
wxString FormatQuelle(int quelle, int knoten);
// The source and node of a source text. A text with neither prefix asserts and counts as
// source 1; a node that is no number asserts and gives 1. False after an assertion.
bool ParseQuelle(const wxString& text, int* pQuelle, int* pKnoten);

// The suffix after the device type on the names page (", CAN 5/2", ", DL 1", or "") for a slot
// of the record.
wxString GetDevLabelSuffix(const TSetupData& setup, int iDev, bool bCanDev);

// Takes a logger's configuration into the record: logging mode, device count and, per device,
// type, source, node, data set and value counts; the storage criterion only for loggers other
// than the HTTP logger and its SD card. Slots beyond the header's devices keep their values.
// A header with more devices than the record has slots is refused: false, record unchanged.
bool TakeLoggerCfg(TSetupData& setup, const TLgrHeader& header, int krit, int wert);

// The CAN device table a write sends: the device count and, per used slot, node and data set.
// Slots from AnzDev on are left 0.
TCanDevTable MakeCanDevTable(const TSetupData& setup);

// Why a logger's header does not fit the record for reading its value names.
enum class EBezHeaderCheck {
    Ok,
    LogMode, // logging mode differs (loggers without a source per device)
    AnzDev,  // device count differs
    DevTyp,  // a device type differs
    Quelle,  // a device's source differs (loggers with a source per device)
};
EBezHeaderCheck CheckBezHeader(const TSetupData& setup, const TLgrHeader& header, bool bHasDevLogQuelle);

// Whether names can be fetched from the logger for device iDev of the list (any device when
// iDev is negative): the HTTP logger or its SD card, the slot on the CAN bus and a device type
// whose logger delivers names.
bool IsLoggerBezAvailable(const TSetupData& setup, const CDevList& devList, int iDev);

// Merges the names a logger delivers into a device's names, value numbers 0 to 63. A delivered
// name that is not empty replaces the stored one when bAlle is set or the stored one is empty;
// an empty delivered name changes nothing. Numbers the logger delivers no name for are cleared
// when bAlle is set. The device's own name is never touched.
void MergeLoggerBez(TDevBez& bez, const wxArrayString& ana, const wxArrayString& dig, bool bAlle);
