// The main window's CSV export commands: logged data and notes of the open customer.

#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/MsgSeam.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "readout/csv/ExportCsvDlg.h"
#include "readout/csv/ExportCsvSel.h"
#include "readout/csv/ExportCsvSelDlg.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

// Lists the open customer's log files, then asks for a period, then a file name, and only then
// runs the export. Each step that comes up empty or is cancelled ends the command, the first two
// with a message.
void CMainFrame::ExportCsvDaten()
{
    const TCfgTorvel& cfg = App().m_CfgTorvel;
    TLogFileList files;
    {
        // Scoped so the busy cursor ends once the list is built, before any message box can
        // appear.
        wxBusyCursor busy;
        files.Set(GetKundeLogXDir(cfg.Basisordner, cfg.KundenVerwaltung.Aktuell), nullptr, nullptr);
    }
    if (files.GetCount() == 0) {
        MsgBox("1.042", _("Keine Daten zum Exportieren vorhanden."), wxOK | wxICON_EXCLAMATION, this);
        return;
    }

    ExportCsvLogsSelDlg selDlg(this, files);
    if (selDlg.ShowModal() != wxID_OK)
        return;
    if (selDlg.GetTage().empty()) {
        MsgBox("1.103", _("Keine Daten im ausgewählten Zeitraum vorhanden."), wxOK | wxICON_EXCLAMATION, this);
        return;
    }

    // The proposed file name is built from the start and end of the chosen period.
    const wxString path = SelectExportCsvFile(GetExportDatenFileName(selDlg.GetVon(), selDlg.GetBis()));
    if (path.empty())
        return;
    // The third argument is empty for logged data; the notes export passes the notes there along
    // with its note indices.
    ExportCsvDlg dlg(this, selDlg.GetTage(), nullptr, path, cfg, GetCfgKunde());
    dlg.ShowModal();
}

void CMainFrame::ExportCsvNotizen()
{
    // Checked before the selection dialog so that it never opens on an empty list.
    if (GetNotizen().GetAnzNotizen() == 0) {
        MsgBox("1.160", _("Keine Notizen vorhanden."), wxOK | wxICON_EXCLAMATION, this);
        return;
    }

    ExportCsvNotesSelDlg selDlg(this, GetNotizen());
    if (selDlg.ShowModal() != wxID_OK)
        return;
    if (selDlg.GetIndices().empty()) {
        MsgBox("1.161", _("Keine Notizen im ausgewählten Zeitraum vorhanden."), wxOK | wxICON_EXCLAMATION, this);
        return;
    }

    const wxString path = SelectExportCsvFile(GetExportNotizenFileName(selDlg.GetVon(), selDlg.GetBis()));
    if (path.empty())
        return;
    ExportCsvDlg dlg(this, selDlg.GetIndices(), GetNotizen(), path, App().m_CfgTorvel, GetCfgKunde());
    dlg.ShowModal();
}

// The customer's CSV folder is created only while no target folder is stored.
wxString CMainFrame::SelectExportCsvFile(const wxString& defaultName)
{
    const TCfgTorvel& cfg = App().m_CfgTorvel;
    const wxString csvDir = GetKundeCsvDir(cfg.Basisordner, cfg.KundenVerwaltung.Aktuell);
    ExportCsvCfgData& exportCfg = GetCfgKunde().ExportCsvCfg;
    // A folder that cannot be made is no reason to stop: the user picks another in the dialog.
    if (exportCfg.Zielpfad.empty() && !wxFileName::DirExists(csvDir))
        wxFileName::Mkdir(csvDir, 0777);

    // In and out: the save dialog starts on the stored CSV type and writes back the index the user
    // chose.
    int filter = exportCfg.GetExportCsvType();
    TFileRequest request;
    request.message = _("Speichern unter");
    request.defaultDir = GetExportStartDir(exportCfg, csvDir);
    request.defaultFile = defaultName;
    // Two entries, semicolon-separated first and tab-separated Unicode second; their order is the
    // index exchanged through filter.
    request.wildcard = wxString::Format("%s (*.csv)|*.csv", _("CSV (Semikolon-getrennt)")) +
                       wxString::Format("|%s (*.csv)|*.csv", _("CSV Unicode (Tabulator-getrennt)"));
    request.bSave = true;
    request.bOverwritePrompt = true;
    request.parent = this;
    request.pFilterIndex = &filter;
    const wxString path = MsgChooseFile(request);
    // A cancel returns the empty path and leaves the export settings untouched.
    if (path.empty())
        return path;
    // Only a confirmed choice updates the stored type and folder, given with the CSV folder for
    // comparison.
    TakeExportFileChoice(exportCfg, csvDir, wxFileName(path).GetPath(), filter);
    return path;
}
