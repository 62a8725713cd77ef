#pragma once
// "Tag wählen": picks one day on a month calendar. Construct with the day shown, ShowModal, and
// only when that returned wxID_OK take GetDatum. Cancel and the close box leave the day handed
// in as it was.

#include "app/DatumUhrzeit.h"

#include <wx/calctrl.h>
#include <wx/dialog.h>

class wxGenericCalendarCtrl;
class wxSizer;

class CDatumDlg : public wxDialog
{
public:
    enum { ID_CALENDAR = 6139 };

    // `datum` must be a valid date; the calendar opens on it.
    CDatumDlg(wxWindow* parent, const TDatum& datum);

    // The day handed in; after ShowModal returned wxID_OK, the day chosen.
    TDatum GetDatum() const { return m_Datum; }

private:
    void CreateControls();
    wxSizer* CreateButtonSizer();
    // The calendar's day into m_Datum.
    void UpdateDatum();

    void OnCalendarDblClick(wxCalendarEvent& event);
    void OnOK(wxCommandEvent& event);

    TDatum m_Datum;
    // The toolkit's own drawn calendar: the native one of GTK ignores the first weekday, the
    // month arrows and the neighbouring days asked for here.
    wxGenericCalendarCtrl* m_pCalendarCtrl = nullptr;

    wxDECLARE_EVENT_TABLE();
};
