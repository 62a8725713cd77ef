#pragma once
// The statistics computation: the consumption (last minus first reading) of every graph at
// every time point of the diagram, taken from the yearly cache where its entry still matches
// the daily log files, otherwise computed from the files and stored in the cache.
//
// Entries always carry the readings of every graph of the diagram and of every statistics
// profile of the customer, so switching the profile needs no computation. Nothing is reported
// to the user: files that cannot be read give no value (unit code 0) where they had data.

#include "statistics/StatLoadProgress.h"

class CConfigKunde;
class CDevList;
struct TCfgTorvel;
class TLogFileList;
class TStatCacheEntry;
class TStatGraphAttrPtrArr;
class TStatMesswFlags;
class TStatZeitp;
class TStatZeitpList;

struct TStatDataLoadParam
{
    // Busy cursor and progress window; null shows nothing.
    IStatLoadUi* pUi = nullptr;
    // The customer's lock does not allow writing: no cache file is ever written.
    bool bReadOnly = true;
    // The data folder and the current customer, for the statistics folder.
    const TCfgTorvel* pCfgTorvel = nullptr;
    // Its statistics profiles add their values to the wanted ones.
    const CConfigKunde* pConfigKunde = nullptr;
    // The customer's daily log files, sorted by date, and its devices.
    const TLogFileList* pLogFiles = nullptr;
    const CDevList* pDevList = nullptr;
    // Work done, added up; null counts nothing.
    TStatLoadCounts* pCounts = nullptr;
};

// The page always passes this threshold: progress window only for the year and ten-year views.
constexpr int TStatProgressThreshold = 31;

// Fills m_Messw of every time point (graph i of attrs gives value i). Parameters that are null
// assert and leave the time points as they are.
void LoadGraphsData(const TStatDataLoadParam& param, const TStatGraphAttrPtrArr& attrs,
                    TStatZeitpList& zeitp);

// Writes the consumption of every graph from the entry into the time point: the item's unit
// and last minus first reading; unit code 0 and 0 for an item without readings, and for a
// consumption beyond the 32-bit range of a value (no meaningful bar can show it).
void GetGraphsData(const TStatCacheEntry& entry, const TStatGraphAttrPtrArr& attrs, TStatZeitp& zp);

// The values of the graphs and of every statistics profile, over the devices of the list.
// Pairs outside the list or the device's analog values are left out.
TStatMesswFlags BuildStatMesswFlags(const CDevList& devList, const TStatGraphAttrPtrArr& attrs,
                                    const CConfigKunde* config);
