#pragma once
// "Autostart konfigurieren": edits a copy of the autostart settings. Show modally; after
// wxID_OK m_Data holds the result, which the caller takes over. Cancel and the close box leave
// the caller's settings alone. Every combination of values is accepted.

#include "app/AutostartCfgData.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;

class CAutostartCfgDlg : public wxDialog
{
public:
    enum {
        ID_CHK_LOGGER_AUSLESEN = 6154,
        ID_KUNDEN = 6155,
        ID_AUSWAHL_AUFHEBEN = 6156,
        ID_ALLE_AUSWAEHLEN = 6157,
        ID_CHK_EXPORT_CSV = 6158,
        ID_CSV_TYPE = 6159,
        ID_CHK_PC_SHUTDOWN = 6160,
        ID_CHK_IGNORE_STD = 6161,
        ID_CHK_BG_PROCESS = 6162,
    };

    // dataPath: the data folder whose customer folders are listed.
    CAutostartCfgDlg(wxWindow* parent, const wxString& dataPath, const TAutostartCfgData& data);

    // The own data's entry in the customer list: a blank and the translated "eigene Daten", so
    // the sorted list shows it first.
    static wxString GetEigeneDatenTxt();

    wxString m_DataPath;
    TAutostartCfgData m_Data;

private:
    void CreateControls();
    void CreateButtons(wxSizer* top);
    void FillControls();
    void UpdateControls();

    void OnChkLoggerAuslesen(wxCommandEvent& event);
    void OnKundeDClick(wxCommandEvent& event);
    void OnAuswahlAufheben(wxCommandEvent& event);
    void OnAlleAuswaehlen(wxCommandEvent& event);
    void OnChkExportCsv(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void SetAllChecked(bool bCheck);

    wxCheckBox* m_pChkLoggerAuslesen = nullptr;
    wxRadioButton* m_pRbNurAusgewaehlte = nullptr;
    wxRadioButton* m_pRbAlleAnderen = nullptr;
    wxCheckListBox* m_pKunden = nullptr;
    wxButton* m_pBtnAuswahlAufheben = nullptr;
    wxButton* m_pBtnAlleAuswaehlen = nullptr;
    wxCheckBox* m_pChkExportCsv = nullptr;
    wxStaticText* m_pLblCsvType = nullptr;
    wxChoice* m_pCsvType = nullptr;
    wxCheckBox* m_pChkPcShutdown = nullptr;
    wxStaticBox* m_pBoxOptionen = nullptr;
    wxCheckBox* m_pChkIgnoreStd = nullptr;
    wxCheckBox* m_pChkBgProcess = nullptr;

    wxDECLARE_EVENT_TABLE();
};
