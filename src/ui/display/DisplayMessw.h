#pragma once
// One request of current values for the current-values page, without its window: open the
// connection the setup names, check the logger's type and logging mode against the setup, read
// the values of one or two data-line devices or of one CAN frame, decode them, close the
// connection. Nothing read is stored.
//
// Every failure is shown here through the message seam (sites 1.029 to 1.039, OK button,
// exclamation icon, parent as given) after the busy cursor was stopped; the caller only learns
// that the refresh must stop.

#include "device/Messwerte.h"
#include "ui/display/DisplayRefresh.h"

#include <vector>

class CDevList;
class TByteArray;
class IBusyCursor;
class wxWindow;
struct TSetupData;

// The values of one device as the page shows them (converted for display).
struct TDisplayDevMessw
{
    int iDev = 0; // index in the device list, the same as the page's
    TDevMessw Messw;
};

struct TDisplayErgebnis
{
    TDisplayAnfrage Anfrage = DSPL_FEHLER;
    int WaitSek = 0;                     // DSPL_NICHT_BEREIT: seconds the logger asks to wait
    std::vector<TDisplayDevMessw> Werte; // DSPL_WERTE: every device read, in device order
};

class CDisplayMessw
{
public:
    // The device list must be the one built from this setup; all three outlive the object.
    // pBusy (may be null) is stopped before every message.
    CDisplayMessw(const TSetupData& setup, const CDevList& devs, IBusyCursor* pBusy, wxWindow* parent);

    // One request. iSelDev: the device whose page is selected (a CAN request reads only that
    // device's frame; -1 when there is none). waitSum: the logger's waits since the last good
    // values; a not-ready answer that finds it above TDisplayRefresh::WaitSumMax is a failure
    // (1.039).
    //
    // A device the mode needs that the list does not hold (the setup names a device type this
    // program does not know, or no page is selected in CAN mode) is a failure with message
    // 1.038; such a device is never read nor indexed.
    TDisplayErgebnis Run(int iSelDev, int waitSum);

private:
    TDisplayErgebnis Fehler(const wxString& site, const wxString& text);
    void Decode(int iDev, const TByteArray& frame, TDisplayErgebnis& erg);

    const TSetupData& m_Setup;
    const CDevList& m_Devs;
    IBusyCursor* m_pBusy;
    wxWindow* m_pParent;
};
