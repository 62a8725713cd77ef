/*
 * Holds the stateless tables and rules shared by the setup pages. These cover device type codes
 * and names, the texts of selection lists, index conversions for the interval and temperature
 * lists, and the formatting and parsing of log sources. They also cover checks and copies between
 * a logger header and TSetupData. The HTTP logger types, LOGGER_KWX and LOGGER_SDCARD, are handled
 * separately throughout: only they show a per-device source in labels and supply logger-kept
 * names, and their AbspKrit and AbspWert are never overwritten from a header.
 */
#include "ui/setup/SetupRules.h"

#include "comm/Logger.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"

#include <wx/debug.h>

#include <algorithm>
#include <initializer_list>

namespace {

struct TDevName
{
    int code;
    const char* name;
};

// Lookup in both directions between a type code and its name; each code and each name appears
// once.
const TDevName kDevNames[] = {
    {16, "MK110"},  {32, "MK120"},  {48, "MK105"},  {64, "MK150"},  {80, "MK140"},  {96, "MK130"},
    {112, "MK160"}, {128, "MK300"}, {132, "MK410"}, {133, "MK420"}, {135, "PT510"}, {136, "PT520"},
    {137, "PT530"}, {139, "PT540"}, {140, "PT550"}, {141, "PT560"}, {142, "PT590"}, {143, "PT570"},
    {144, "MK210"}, {145, "PT580"}, {146, "PT600"},
};

wxArrayString Sorted(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(name);
    // Plain character order, whatever the locale says.
    list.Sort([](const wxString& a, const wxString& b) { return a.compare(b); });
    return list;
}

bool IsHttpLogger(int logger)
{
    return logger == LOGGER_KWX || logger == LOGGER_SDCARD;
}

} // namespace

wxString GetDevName(int code)
{
    for (const TDevName& d : kDevNames)
        if (d.code == code)
            return d.name;
    // An unknown code asserts in debug builds and yields an empty name.
    wxFAIL_MSG(wxString::Format("GetDevName: unknown device type %d", code));
    return wxString();
}

int GetDevId(const wxString& name)
{
    for (const TDevName& d : kDevNames)
        if (name == d.name)
            return d.code;
    wxFAIL_MSG("GetDevId: unknown device name " + name);
    // An unknown name asserts and falls back to DEVTYP_MK105.
    return DEVTYP_MK105;
}

wxArrayString GetDevNamesDL()
{
    // A fixed subset of the table, returned sorted like the full list.
    return Sorted({"MK105", "MK110", "MK120", "MK130", "MK140", "MK150", "MK300", "MK210", "MK160"});
}

wxArrayString GetDevNamesCAN()
{
    return Sorted({"MK300", "MK410", "MK420"});
}

wxArrayString GetDevNamesAlle()
{
    wxArrayString list;
    for (const TDevName& d : kDevNames)
        list.Add(d.name);
    list.Sort([](const wxString& a, const wxString& b) { return a.compare(b); });
    return list;
}

wxArrayString GetQuellenListe()
{
    wxArrayString list;
    list.Add("DL 1");
    list.Add("DL 2");
    // 64 entries: index 0 and 1 are DL 1 and DL 2, and index 2 to 63 are CAN nodes 1 to 62; the
    // text form is the one ParseQuelle reads.
    for (int knoten = 1; knoten <= 62; ++knoten)
        list.Add(wxString::Format("CAN %d", knoten));
    return list;
}

wxArrayString GetZahlenListe(int first, int last)
{
    wxArrayString list;
    for (int i = first; i <= last; ++i)
        list.Add(wxString::Format("%d", i));
    return list;
}

int IntervallToIdx(int sekunden)
{
    // Maps seconds to a list index: 20 s gives 0 and 40 s gives 1, then whole minutes start at
    // index 2, so 60 s gives 2 and 120 s gives 3.
    return sekunden < 60 ? sekunden / 20 - 1 : sekunden / 60 + 1;
}

int IdxToIntervall(int idx)
{
    if (idx < 0)
        return 0;
    // Inverse of IntervallToIdx: index 1 gives 40 s and index 3 gives 120 s; a negative index, as
    // from an empty selection, gives 0.
    return idx < 2 ? 20 * idx + 20 : 60 * idx - 60;
}

int TempToIdx(int zehntelK)
{
    // Steps of 5 starting at 5: a value of 5 gives index 0 and 25 gives index 4.
    return zehntelK / 5 - 1;
}

int IdxToTemp(int idx)
{
    // Inverse of TempToIdx; a negative index gives 0.
    return idx < 0 ? 0 : 5 * idx + 5;
}

wxString FormatQuelle(int quelle, int knoten)
{
    if (quelle == LOGQ_DL)
        return wxString::Format("DL %d", knoten);
    if (quelle == LOGQ_CAN)
        return wxString::Format("CAN %d", knoten);
    wxFAIL_MSG(wxString::Format("FormatQuelle: unknown source %d", quelle));
    return wxString();
}

bool ParseQuelle(const wxString& text, int* pQuelle, int* pKnoten)
{
    // The prefix, including its trailing space, and the node number are both required. On failure
    // CAN node 1 is still written as a default and false is returned; for example, "DL x" sets DL
    // with node 1.
    bool ok = true;
    wxString rest;
    if (text.StartsWith("DL ", &rest)) {
        *pQuelle = LOGQ_DL;
    } else if (text.StartsWith("CAN ", &rest)) {
        *pQuelle = LOGQ_CAN;
    } else {
        wxFAIL_MSG("ParseQuelle: no source in " + text);
        *pQuelle = LOGQ_CAN;
        ok = false;
    }
    long knoten = 0;
    if (ok && rest.ToLong(&knoten)) {
        *pKnoten = static_cast<int>(knoten);
    } else {
        if (ok)
            wxFAIL_MSG("ParseQuelle: no node in " + text);
        *pKnoten = 1;
        ok = false;
    }
    return ok;
}

wxString GetDevLabelSuffix(const TSetupData& setup, int iDev, bool bCanDev)
{
    const int knoten = setup.GetKnoten(iDev);
    const int datensatz = setup.GetDatensatz(iDev);
    // HTTP loggers name each device's source: a CAN device with node 3 and record 2 gets ", CAN
    // 3/2", while any other device shows only the node.
    if (IsHttpLogger(setup.Logger)) {
        const char* quelle = setup.GetLogQuelle(iDev) == LOGQ_CAN ? "CAN" : "DL";
        if (bCanDev)
            return wxString::Format(", %s %d/%d", quelle, knoten, datensatz);
        return wxString::Format(", %s %d", quelle, knoten);
    }
    if (setup.LogMode == LOGQ_CAN)
        return wxString::Format(", CAN %d/%d", knoten, datensatz);
    return wxString();
}

bool TakeLoggerCfg(TSetupData& setup, const TLgrHeader& header, int krit, int wert)
{
    // A logger cannot log more devices than the record has slots; such a header is damaged.
    if (header.Devs.size() > static_cast<size_t>(TAnzDevMax))
        return false;
    // The record changes only after the size check, so a rejected header leaves it as it was.
    setup.LogMode = header.LogMode;
    setup.AnzDev = static_cast<int>(header.Devs.size());
    for (int i = 0; i < setup.AnzDev; ++i) {
        const TLgrHeaderDev& dev = header.Devs[static_cast<size_t>(i)];
        setup.DevID[i] = dev.DevID;
        setup.LogQuelle[i] = dev.LogQuelle;
        setup.Knoten[i] = dev.Knoten;
        setup.Datensatz[i] = dev.Datensatz;
        // Each device's value counts come from the number of names the header lists for it.
        setup.AnzMwAna[i] = static_cast<int>(dev.BezAnalog.size());
        setup.AnzMwDig[i] = static_cast<int>(dev.BezDigital.size());
    }
    // The HTTP logger reports no criterion of its own that the program could set.
    if (!IsHttpLogger(setup.Logger)) {
        setup.AbspKrit = krit;
        setup.AbspWert = wert;
    }
    return true;
}

TCanDevTable MakeCanDevTable(const TSetupData& setup)
{
    TCanDevTable table;
    // Negative or too-large counts are clamped to the range 0 to TAnzDevMax before the arrays are
    // indexed.
    table.AnzDev = std::clamp(setup.AnzDev, 0, TAnzDevMax);
    for (int i = 0; i < table.AnzDev; ++i) {
        table.SetNode(i, setup.Knoten[i]);
        table.SetFrame(i, setup.Datensatz[i]);
    }
    return table;
}

EBezHeaderCheck CheckBezHeader(const TSetupData& setup, const TLgrHeader& header, bool bHasDevLogQuelle)
{
    // The checks run in a fixed order and the first mismatch is returned, so the message names a
    // single cause; the log mode counts only for loggers without per-device sources.
    if (!bHasDevLogQuelle && header.LogMode != setup.LogMode)
        return EBezHeaderCheck::LogMode;
    // The TAnzDevMax test keeps the loop below within the record's arrays.
    if (static_cast<int>(header.Devs.size()) != setup.AnzDev || setup.AnzDev > TAnzDevMax)
        return EBezHeaderCheck::AnzDev;
    for (int i = 0; i < setup.AnzDev; ++i) {
        const TLgrHeaderDev& dev = header.Devs[static_cast<size_t>(i)];
        if (dev.DevID != setup.DevID[i])
            return EBezHeaderCheck::DevTyp;
        if (bHasDevLogQuelle && dev.LogQuelle != setup.LogQuelle[i])
            return EBezHeaderCheck::Quelle;
    }
    return EBezHeaderCheck::Ok;
}

bool IsLoggerBezAvailable(const TSetupData& setup, const CDevList& devList, int iDev)
{
    if (!IsHttpLogger(setup.Logger))
        return false;
    // A negative iDev scans all devices; an iDev past the list or past TAnzDevMax finds none and
    // gives false.
    const int first = iDev < 0 ? 0 : iDev;
    const int last = iDev < 0 ? devList.GetAnzDev() - 1 : iDev;
    for (int i = first; i <= last && i < devList.GetAnzDev() && i < TAnzDevMax; ++i)
        if (setup.GetLogQuelle(i) == LOGQ_CAN && devList.Dev(static_cast<unsigned>(i)).HasLoggerBez())
            return true;
    return false;
}

namespace {

// Fills up to anzGespeichert slots, capped at TAnzMwMax, from the delivered names. Example with 2
// names delivered and 4 slots: without bAlle, only empty slots 0 and 1 take a non-empty delivered
// name; with bAlle, slots 0 and 1 are overwritten and slots 2 and 3 are cleared. An empty
// delivered name never overwrites a stored one.
void MergeList(const wxArrayString& geliefert, int anzGespeichert, bool bAlle,
               wxString (TDevBez::*get)(int) const, void (TDevBez::*set)(int, const wxString&), TDevBez& bez)
{
    const int n = static_cast<int>(geliefert.size());
    const int anz = std::min(anzGespeichert, TAnzMwMax);
    for (int j = 0; j < anz; ++j) {
        if (j < n) {
            if ((bAlle || (bez.*get)(j).empty()) && !geliefert[static_cast<size_t>(j)].empty())
                (bez.*set)(j, geliefert[static_cast<size_t>(j)]);
        } else if (bAlle) {
            (bez.*set)(j, wxString());
        }
    }
}

} // namespace

void MergeLoggerBez(TDevBez& bez, const wxArrayString& ana, const wxArrayString& dig, bool bAlle)
{
    // Analog and digital names are merged the same way, each against its own stored count.
    MergeList(ana, bez.GetAnzAna(), bAlle, &TDevBez::GetBezAnalog, &TDevBez::SetBezAnalog, bez);
    MergeList(dig, bez.GetAnzDig(), bAlle, &TDevBez::GetBezDigital, &TDevBez::SetBezDigital, bez);
}
