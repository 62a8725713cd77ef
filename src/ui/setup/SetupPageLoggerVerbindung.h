#pragma once
// First page of the setup wizard: the logger type, its connection (serial port, Ethernet
// address and port, web-portal serial number or SD-card folder) and the reset mode of its
// memory; a connection test and a serial port search can take the logger type found.

#include "ui/setup/SetupDlg.h"

#include <wx/clntdata.h>

class wxChoice;
class wxChoicebook;
class wxPanel;
class wxTextCtrl;

class CSetupPage_LoggerVerbindung : public CSetupWizardPage
{
public:
    // Client data of a logger-type entry: its type code.
    class TLoggerClientData : public wxClientData
    {
    public:
        explicit TLoggerClientData(int typ) : m_Typ(typ) {}
        int m_Typ;
    };

    CSetupPage_LoggerVerbindung(wxWizard* parent, TSetupData& setupData);
    ~CSetupPage_LoggerVerbindung() override;

    void UpdatePage() override;
    bool UpdatePageData() override;
    // Controls into the record, then the interface and reset rules (bOnlyInterface) or the
    // whole check of the record.
    void UpdatePageData(bool bOnlyInterface);

private:
    void CreateControls();
    void InitChoices();
    void ReCreateInterfacePages();
    void InitLogResetBox(bool bAll);
    // After a logger type was taken from a test or a search.
    void TakeFoundLogger(int typ);

    void OnLoggerTypeChoice(wxCommandEvent& event);
    void OnTestConnection(wxCommandEvent& event);
    void OnLoggerSuchen(wxCommandEvent& event);
    void OnSdCardPathBrowse(wxCommandEvent& event);

    TSetupData& m_SetupData;
    int m_Port;
    wxChoice* m_pLoggerChoice = nullptr;
    wxChoicebook* m_pItfBook = nullptr;
    wxPanel* m_pPanelSeriell = nullptr;
    wxPanel* m_pPanelEthernet = nullptr;
    wxPanel* m_pPanelPortal = nullptr;
    wxPanel* m_pPanelSdCard = nullptr;
    wxChoice* m_pPortChoice = nullptr;
    wxTextCtrl* m_pIpTxt = nullptr;
    wxTextCtrl* m_pPortTxt = nullptr;
    wxTextCtrl* m_pSerNoTxt = nullptr;
    wxTextCtrl* m_pSdPathTxt = nullptr;
    wxChoice* m_pResetChoice = nullptr;

    wxDECLARE_EVENT_TABLE();
};
