#pragma once
// One device's sub-page of the current-values page: its analog values in a list on the left,
// its digital values on the right; per row the standard name, the customer's name and the
// value text (empty until values arrive). The lists share the page's width after what their
// texts need, and their columns follow it (GetDisplayListen, GetDisplaySpalten): the page's
// minimum width holds every text whole, so that a narrower window scrolls to them. A list
// without rows beside one with rows (a heat meter has no digital values) is not shown, and the
// other takes the page.

#include "ui/display/DisplaySpalten.h"

#include <wx/panel.h>

class CDevice;
class wxListCtrl;
struct TDevBez;
struct TDevMessw;

class CDisplayDevPage : public wxPanel
{
public:
    // dev and devBez (the device's names inside the customer configuration) outlive the page.
    // logMode: the slot's logging mode, 0 data line, 1 CAN bus.
    CDisplayDevPage(wxWindow* parent, const CDevice& dev, const TDevBez& devBez, int logMode);

    // Fills columns 0 and 1 of both lists.
    void InitMesswBez();
    // Fills column 2 with the values' texts. Counts that differ from the device's assert, and
    // only the rows both have are filled.
    void SetDsplMessw(const TDevMessw& messw);
    // Empties column 2 of every row.
    void ClearDsplMessw();

    wxListCtrl* GetListAna() const { return m_pListAna; }
    wxListCtrl* GetListDig() const { return m_pListDig; }

private:
    void CreateControls();
    wxListCtrl* CreateList(wxWindow* box);
    // Measures what the texts of the list's columns need now.
    void MessBedarf(wxListCtrl* list);
    TDisplayBedarf& Bedarf(wxListCtrl* list) { return list == m_pListAna ? m_BedarfAna : m_BedarfDig; }
    // After texts changed: measures them and sets the widths anew.
    void UpdateTexte();
    // Shares the page's width between the shown lists and sets the page's minimum size.
    void UpdateListen();
    // The list's column widths for its width now and the texts it shows.
    void UpdateSpalten(wxListCtrl* list);

    const CDevice& m_Dev;
    const TDevBez& m_DevBez;
    int m_LogMode;
    wxListCtrl* m_pListAna = nullptr;
    wxListCtrl* m_pListDig = nullptr;
    TDisplayBedarf m_BedarfAna;
    TDisplayBedarf m_BedarfDig;
};
