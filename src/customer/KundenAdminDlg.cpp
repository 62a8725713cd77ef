/*
 * Shows the customer folders in a sorted list box and runs rename, convert and delete on the
 * selected one. Each action handler reads the selection and refuses the customer open in the main
 * window (Aktuell, compared exactly). It then locks the customer with LockForAdmin and asks the
 * user to confirm or give a new name. The folder work goes to the KundenAdmin functions; only
 * after they succeed are the list and the two settings records (reached through the stored
 * pointers) brought in step. After each change UpdateButtons enables the three action buttons only
 * while an entry is selected.
 */
#include "customer/KundenAdminDlg.h"

#include "app/MsgSeam.h"
#include "app/TextButton.h"
#include "app/WindowPosGui.h"
#include "customer/Kunden.h"
#include "customer/KundenAdmin.h"
#include "customer/KundenDlg.h"
#include "customer/LckKunde.h"
#include "customer/LogFileOldConvertDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// Locks a customer for an action of the administration; on refusal shows the lock's text.
bool LockForAdmin(CLckKunde& lock, const wxString& datenpfad, const wxString& kunde, wxWindow* parent)
{
    // The lock object belongs to the caller, so it stays held for the rest of that handler.
    if (lock.Lock(datenpfad, kunde, false))
        return true;
    lock.ShowMessageLockErr(parent, false);
    return false;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CKundenAdminDlg, wxDialog)
    EVT_LISTBOX(ID_KUNDENADMIN_LIST, CKundenAdminDlg::OnKundenSelect)
    EVT_BUTTON(ID_KUNDENADMIN_RENAME, CKundenAdminDlg::OnRename)
    EVT_BUTTON(ID_KUNDENADMIN_CONVERT, CKundenAdminDlg::OnConvert)
    EVT_BUTTON(ID_KUNDENADMIN_DELETE, CKundenAdminDlg::OnDelete)
    EVT_BUTTON(wxID_CLOSE, CKundenAdminDlg::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

CKundenAdminDlg::CKundenAdminDlg(wxWindow* parent, const wxString& datenpfad, TKundenVerwaltung& kundenVerw,
                                 TAutostartCfgData& autostartCfg)
    : wxDialog(parent, wxID_ANY, _("Kunden verwalten"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_Datenpfad(datenpfad), m_pKundenVerw(&kundenVerw), m_pAutostartCfg(&autostartCfg)
{
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    FitToDisplay(this);
}

CKundenAdminDlg::~CKundenAdminDlg() = default;

void CKundenAdminDlg::CreateControls()
{
    const int border = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 lets the list row take the extra height when the resizable dialog grows.
    top->Add(row, 1, wxEXPAND | wxALL, border);

    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    row->Add(listColumn, 1, wxEXPAND | wxALL, border);
    m_pTxtAnzahl = new wxStaticText(this, ID_KUNDENADMIN_ANZAHL, wxString());
    listColumn->Add(m_pTxtAnzahl, 0, wxALL, border);
    // wxLB_SORT makes the control place every Append in its own order, which OnRename relies on
    // for the renamed entry.
    m_pListKunden =
        new wxListBox(this, ID_KUNDENADMIN_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(110, 120)),
                      0, nullptr, wxLB_SORT | wxLB_SINGLE | wxLB_ALWAYS_SB);
    listColumn->Add(m_pListKunden, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    const int gap = ConvertDialogToPixels(wxSize(0, 5)).y;
    m_pBtnRename = new wxButton(this, ID_KUNDENADMIN_RENAME, _("Umbenennen..."));
    buttons->Add(m_pBtnRename, 0, wxEXPAND | wxALL, border);
    buttons->AddSpacer(gap);
    m_pBtnConvert = new wxButton(this, ID_KUNDENADMIN_CONVERT, _("Konvertieren..."));
    m_pBtnConvert->SetToolTip(
        _("Nachträglich hinzugefügte Daten im älteren Format in das aktuelle Datenformat konvertieren."));
    buttons->Add(m_pBtnConvert, 0, wxEXPAND | wxALL, border);
    buttons->AddSpacer(gap);
    m_pBtnDelete = new wxButton(this, ID_KUNDENADMIN_DELETE, _("Löschen"));
    buttons->Add(m_pBtnDelete, 0, wxEXPAND | wxALL, border);

    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
    auto* close = new CTextButton(this, wxID_CLOSE, _("&Schließen"));
    top->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    // Focus starts on Close so that no action button has it when the dialog opens.
    close->SetFocus();
    // Escape counts as a click on it; the dialog has no Cancel button to fall back on.
    SetEscapeId(wxID_CLOSE);
    SetSizer(top);

    FillKundenList();
}

void CKundenAdminDlg::FillKundenList()
{
    // The disk is read afresh on every fill; nothing is cached between calls.
    const CKundenList kunden(m_Datenpfad);
    m_pListKunden->Clear();
    for (const wxString& name : kunden.GetKunden())
        m_pListKunden->Append(name);
    // The open customer is preselected when listed; for the own data (empty Aktuell) nothing is
    // selected, so the buttons start disabled.
    SelectKunde(m_pKundenVerw->Aktuell);
    UpdateAnzahl();
    UpdateButtons();
}

void CKundenAdminDlg::SelectKunde(const wxString& name)
{
    // An empty name skips the search; FindString with false ignores letter case, so "maier"
    // selects "Maier".
    const int index = name.empty() ? wxNOT_FOUND : m_pListKunden->FindString(name, false);
    if (index == wxNOT_FOUND)
        m_pListKunden->SetSelection(wxNOT_FOUND);
    else
        m_pListKunden->SetSelection(index);
}

void CKundenAdminDlg::UpdateAnzahl()
{
    // Counts the entries of the list box, which OnDelete keeps equal to the folders left on disk.
    m_pTxtAnzahl->SetLabel(wxString::Format(_("Kunden: (%d)"), static_cast<int>(m_pListKunden->GetCount())));
}

void CKundenAdminDlg::UpdateButtons()
{
    const bool bSelected = m_pListKunden->GetSelection() != wxNOT_FOUND;
    m_pBtnRename->Enable(bSelected);
    m_pBtnDelete->Enable(bSelected);
    m_pBtnConvert->Enable(bSelected);
}

wxString CKundenAdminDlg::GetSelected() const
{
    const int sel = m_pListKunden->GetSelection();
    // sel is not negative here, so the cast to unsigned keeps its value.
    return sel == wxNOT_FOUND ? wxString() : m_pListKunden->GetString(static_cast<unsigned>(sel));
}

void CKundenAdminDlg::OnKundenSelect(wxCommandEvent&)
{
    UpdateButtons();
}

void CKundenAdminDlg::OnRename(wxCommandEvent&)
{
    const wxString alt = GetSelected();
    if (alt.empty())
        return;
    if (alt == m_pKundenVerw->Aktuell) {
        MsgBox("1.048", _("Das Umbenennen des geöffneten Kunden ist nicht möglich."),
               wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Held while the user types the new name and while the folder moves.
    CLckKunde lock;
    if (!LockForAdmin(lock, m_Datenpfad, alt, this))
        return;

    // The rename dialog checks the name rule and clashes itself; it only returns the name.
    CKundenRenameDlg dlg(this, m_Datenpfad, alt);
    if (dlg.ShowModal() != wxID_OK)
        return;
    const wxString neu = dlg.GetNeuerName();
    // On failure the list and the settings are left as they were.
    if (!RenameKundeDir(m_Datenpfad, alt, neu)) {
        MsgBox(
            "1.049",
            _("Fehler beim Umbenennen des Kundenordners.\nDer Name des Kunden konnte nicht geändert werden."),
            wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The lock file moved with the folder; once our lock is gone it is removed there, unless
    // another program has taken the renamed customer meanwhile.
    lock.Unlock();
    CLckKunde renamed;
    if (renamed.Lock(m_Datenpfad, neu, false))
        renamed.Unlock();

    // The selection is still on the old name, since the modal dialog could not change it. The
    // sorted list puts the appended name in its place, so SelectKunde looks it up again.
    m_pListKunden->Delete(static_cast<unsigned>(m_pListKunden->GetSelection()));
    m_pListKunden->Append(neu);
    SelectKunde(neu);
    // The settings follow only after the folder has moved; the count is unchanged, so UpdateAnzahl
    // is not needed.
    RenameKundeInCfg(*m_pKundenVerw, *m_pAutostartCfg, alt, neu);
    UpdateButtons();
}

void CKundenAdminDlg::OnConvert(wxCommandEvent&)
{
    const wxString kunde = GetSelected();
    if (kunde.empty())
        return;
    if (kunde == m_pKundenVerw->Aktuell) {
        MsgBox("1.092", _("Das Konvertieren ist für den geöffneten Kunden nicht möglich."),
               wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    CLckKunde lock;
    if (!LockForAdmin(lock, m_Datenpfad, kunde, this))
        return;
    const wxString text = wxString::Format(
        _("Daten im älteren Format werden für den Kunden \"%s\" in das aktuelle Datenformat konvertiert."),
        kunde);
    // Anything but OK, including closing the box, cancels the conversion.
    if (MsgBox("1.093", text, wxOK | wxCANCEL | wxICON_EXCLAMATION, this) != wxOK)
        return;
    // The dialog converts this one customer under the lock held here.
    CLogFileOldConvertDlg dlg(this, m_Datenpfad, &kunde);
    dlg.ShowModal();
}

void CKundenAdminDlg::OnDelete(wxCommandEvent&)
{
    const wxString kunde = GetSelected();
    if (kunde.empty())
        return;
    if (kunde == m_pKundenVerw->Aktuell) {
        MsgBox("1.050", _("Das Löschen des geöffneten Kunden ist nicht möglich."), wxOK | wxICON_EXCLAMATION,
               this);
        return;
    }
    CLckKunde lock;
    if (!LockForAdmin(lock, m_Datenpfad, kunde, this))
        return;
    const wxString question =
        wxString::Format(_("Kunde \"%s\" und alle zugehörigen Daten wirklich löschen?"), kunde);
    // wxNO_DEFAULT keeps Enter from confirming the deletion.
    if (MsgBox("1.051", question, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, this) != wxYES)
        return;
    // Part of the folder may already be gone here; the entry stays listed because the folder
    // itself still exists.
    if (!DeleteKundeDir(m_Datenpfad, kunde)) {
        MsgBox(
            "1.052",
            _("Fehler beim Löschen des Kunden.\nDer Kundenordner konnte nicht vollständig gelöscht werden."),
            wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Released only after the folder is gone.
    lock.Unlock();

    // The entry that moved into the deleted place is selected, or the new last one. With three
    // entries, deleting index 0 selects index 0 (the former second entry), and deleting index 2
    // selects index 1.
    const int pos = m_pListKunden->GetSelection();
    m_pListKunden->Delete(static_cast<unsigned>(pos));
    const int count = static_cast<int>(m_pListKunden->GetCount());
    if (count > 0)
        m_pListKunden->SetSelection(pos < count ? pos : count - 1);
    UpdateAnzahl();
    UpdateButtons();
    // Whether the deleted customer was the source for copied settings or in the autostart list,
    // the settings forget it only after the folder is gone.
    DeleteKundeInCfg(*m_pKundenVerw, *m_pAutostartCfg, kunde);
}

void CKundenAdminDlg::OnClose(wxCommandEvent&)
{
    // Escape and the close box arrive here as a click (the escape id); Close() would only send
    // the click again.
    EndDialog(wxID_CANCEL);
}
