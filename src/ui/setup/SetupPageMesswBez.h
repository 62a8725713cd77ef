#pragma once
// Third page of the setup wizard: the names of the devices and of their analog and digital
// values in a property grid, one category per device. With the HTTP logger and its SD card the
// names the logger keeps for devices on the CAN bus can be fetched and merged in.

#include "ui/setup/SetupDlg.h"

#include <vector>

class wxButton;
class wxPGProperty;
class wxPropertyGrid;

class CSetupPage_MesswBez : public CSetupWizardPage
{
public:
    // The grid's properties of one device; the grid owns them.
    struct TDevProps
    {
        wxPGProperty* pCategory = nullptr;
        wxPGProperty* pDevBez = nullptr;
        std::vector<wxPGProperty*> Analog;
        std::vector<wxPGProperty*> Digital;
    };

    CSetupPage_MesswBez(wxWizard* parent, TBezeichnungen& bez, CDevList& devList, TSetupData& setupData);

    void UpdatePage() override;
    bool UpdatePageData() override;
    // True: grid into m_Bez; false: m_Bez into the grid.
    void UpdatePageData(bool bToData);
    // Whether names can be fetched for device iDev, or for any device when iDev is negative.
    bool IsLoggerBezAvailable(int iDev) const;
    // Whether any analog or digital name in the grid is not empty (device names do not count).
    bool HasAnyMesswBez() const;

    wxPropertyGrid* GetGrid() const { return m_pGrid; }
    const std::vector<TDevProps>& GetProps() const { return m_Props; }

private:
    struct TDevCache
    {
        int DevID = 0;
        int LogQuelle = 0;
        int Knoten = 0;
        int Datensatz = 0;
    };

    void CreateControls();
    bool IsGridCurrent() const;
    void RebuildGrid();
    void OnReadBezFromLogger(wxCommandEvent& event);

    TBezeichnungen& m_Bez;
    CDevList& m_DevList;
    TSetupData& m_SetupData;
    int m_CacheLogger = -1;
    int m_CacheLogMode = -1;
    TDevCache m_Cache[TAnzDevMax];
    wxButton* m_pReadBtn = nullptr;
    wxPropertyGrid* m_pGrid = nullptr;
    std::vector<TDevProps> m_Props;

    wxDECLARE_EVENT_TABLE();
};
