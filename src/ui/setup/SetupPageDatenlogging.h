#pragma once
// Second page of the setup wizard: the logging mode, the devices on the bus in a grid of the
// logger type, the storage criterion, and the commands that read the logger's configuration
// into the page and write the page's configuration to the logger.
//
// The device grids belong to the logger type they were built for (one DL grid for the serial
// logger, a DL and a CAN grid for the Ethernet logger, one grid for the HTTP logger and its SD
// card); exactly one is shown. They are rebuilt only when the page is entered with another type.

#include "ui/setup/SetupDlg.h"

#include <wx/arrstr.h>
#include <wx/clntdata.h>

#include <utility>
#include <vector>

class CBusyCursor;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxGrid;
class wxGridEvent;
class wxRadioButton;
class wxStaticBoxSizer;
class wxStaticText;

class CSetupPage_Datenlogging : public CSetupWizardPage
{
public:
    // Client data of a log-mode entry: 0 data line, 1 CAN bus.
    class TLogModeClientData : public wxClientData
    {
    public:
        explicit TLogModeClientData(int mode) : m_Mode(mode) {}
        int m_Mode;
    };

    CSetupPage_Datenlogging(wxWizard* parent, TSetupData& setupData, CDevList& devList);
    ~CSetupPage_Datenlogging() override;

    void UpdatePage() override;
    // The transfer, then the wizard's device list rebuilt from the record.
    bool UpdatePageData() override;

    // Controls into the record, ending with the record's whole check.
    void UpdatePageDataOnly();
    void InitControls();
    void UpdateControls();
    void InitAnzDevBox();
    // See CSetupDlg::AllowLoggerWrite: disables the write command, whose handler then does
    // nothing also when its event is sent past the disabled button.
    void AllowLoggerWrite(bool bAllow);

private:
    void CreateControls();
    wxGrid* ReCreateDevGrids();
    wxGrid* CreateDevGrid(int id, int rows, const std::vector<std::pair<wxString, wxArrayString>>& columns);
    void ShowGrid(wxGrid* grid);
    void UpdateDevGridDL(bool bToData);
    void UpdateDevGridCAN(bool bToData);
    void UpdateDevGridKWX(bool bToData);
    // Shows the first AnzDev rows of a grid and hides the others; called before the rows are
    // filled, so no cell of a row without height is drawn.
    void ShowRows(wxGrid* grid);
    // The grid that holds the record's devices for its logger type and logging mode.
    wxGrid* GridOfRecord();

    void OnSelectionChanged(wxCommandEvent& event);
    void OnDevGridCellChanged(wxGridEvent& event);
    void OnReadCfgFromLogger(wxCommandEvent& event);
    void OnWriteCfgToLogger(wxCommandEvent& event);

    TSetupData& m_SetupData;
    CDevList& m_DevList;
    int m_GridLoggerTyp;
    wxButton* m_pReadBtn = nullptr;
    wxStaticText* m_pQuelleLbl = nullptr;
    wxChoice* m_pLogModeChoice = nullptr;
    wxChoice* m_pAnzDevChoice = nullptr;
    wxBoxSizer* m_pGridSizer = nullptr;
    wxGrid* m_pGridDL = nullptr;
    wxGrid* m_pGridCAN = nullptr;
    wxGrid* m_pGridKWX = nullptr;
    wxGrid* m_pGridVisible = nullptr;
    wxStaticBoxSizer* m_pKritSizer = nullptr;
    wxRadioButton* m_pIntervallRadio = nullptr;
    wxChoice* m_pIntervallChoice = nullptr;
    wxRadioButton* m_pTempRadio = nullptr;
    wxChoice* m_pTempChoice = nullptr;
    wxButton* m_pWriteBtn = nullptr;
    bool m_bWriteAllowed = true;

    wxDECLARE_EVENT_TABLE();
};
