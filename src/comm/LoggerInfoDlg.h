#pragma once
// "Info - Logger": which logger answers on a setup record's connection, with its firmware and
// boot-sector versions. The logger is read before the dialog is shown; when that fails the user
// has been told why and the dialog is never shown.

#include <wx/dialog.h>

class wxStaticText;
struct TSetupData;

class CLoggerInfoDlg : public wxDialog
{
public:
    // pSetupData gives the connection and is not owned. bFromSetup: opened by the setup wizard
    // ("&Übernehmen" and "&Abbrechen"), else a single "&OK". Does not touch the logger.
    CLoggerInfoDlg(wxWindow* parent, TSetupData* pSetupData, bool bFromSetup);

    // Reads the logger; wxID_CANCEL without showing anything when that fails, else the modal
    // result. Afterwards m_LoggerTyp holds the type code of the logger found.
    int ShowModal() override;

    bool ReadInfoFromLogger(int& type, wxString& firmware, wxString& bootSector);

    TSetupData* m_pSetupData;
    bool m_bFromSetup;
    int m_LoggerTyp; // -1 until a logger was read
    wxStaticText* m_pLoggerTxt = nullptr;
    wxStaticText* m_pFirmwareTxt = nullptr;
    wxStaticText* m_pBootSectorTxt = nullptr;

private:
    void CreateControls();
    void CreateButtons(wxSizer* sizer);
};
