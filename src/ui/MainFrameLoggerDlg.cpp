// The main window's logger dialogs: the logger info and the Ethernet logger's settings, both for
// the open customer's setup record. Neither changes the setup record nor raises refresh flags.

#include "ui/MainFrame.h"

#include "app/MsgSeam.h"
#include "comm/LgrPxHubCfgDlg.h"
#include "comm/LoggerInfoDlg.h"
#include "device/SetupData.h"
#include "ui/MainFrameRules.h"

#include <wx/intl.h>

void CMainFrame::OnLoggerEinstellungen(wxCommandEvent&)
{
    // The settings dialog writes to the logger.
    if (!IsCommandAllowed(ID_LOGGER_EINSTELLUNGEN))
        return;
    TAutoRefreshOff autoRefresh(*this);
    if (GetCfgKunde().SetupData.Logger == LOGGER_PXHUB) {
        CLgrPxHubCfgDlg dlg(this, &GetCfgKunde().SetupData);
        dlg.ShowModal();
    } else {
        MsgBox("1.024", _("Der im Setup gewählte Logger hat keine spezifischen Geräteeinstellungen."),
               wxOK | wxICON_EXCLAMATION, this);
    }
}

void CMainFrame::OnLoggerInfo(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    CLoggerInfoDlg dlg(this, &GetCfgKunde().SetupData, false);
    dlg.ShowModal();
}
