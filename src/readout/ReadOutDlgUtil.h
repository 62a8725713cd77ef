#pragma once
// Building blocks shared by the read-out job's small dialogs.

class wxBoxSizer;
class wxDialog;
class wxString;

// Border around every control, in device-independent pixels.
constexpr int kReadOutDlgBorder = 5;

// An explanatory text wrapped at `width` device-independent pixels.
void AddWrappedText(wxDialog* dlg, wxBoxSizer* top, const wxString& text, int width = 500);
// The standard row "&OK" / "&Abbrechen"; OK is the default button.
void AddOkCancelRow(wxDialog* dlg, wxBoxSizer* top);
// Ends the dialog with wxID_OK, modal or not.
void CloseWithOk(wxDialog* dlg);
