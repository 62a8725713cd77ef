/*
 * Implements the read-out job's questions with the real dialogs. Each Ask method shows its dialog
 * modally. On OK it copies the dialog's public result members into the caller's answer; otherwise
 * it returns false and leaves the answer untouched. The period question hands the job's own lists
 * to the dialog, so this side only reports OK or cancel.
 */
#include "readout/ReadOutUiGui.h"

#include "app/ComponentsGui.h"
#include "readout/ReadOutUnterbrechungDlg.h"
#include "readout/ReadOutZeitbasisDlg.h"
#include "readout/ReadOutZeitraumDlg.h"

namespace {

class CBusyCursorGui : public IBusyCursor
{
public:
    explicit CBusyCursorGui(wxWindow* window) : m_Cursor(true, window) {}
    void Start() override { m_Cursor.Start(); }
    void Stop() override { m_Cursor.Stop(); }

private:
    CBusyCursor m_Cursor;
};

} // namespace

std::unique_ptr<IBusyCursor> CReadOutUiGui::CreateBusyCursor(wxWindow* window)
{
    return std::make_unique<CBusyCursorGui>(window);
}

bool CReadOutUiGui::AskZeitbasis(wxWindow* parent, TZeitbasisAntwort& answer)
{
    CReadOutZeitbasisDlg dlg(parent);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    answer.bConnected = dlg.bConnected;
    answer.Datum = dlg.Datum;
    answer.Zeit = dlg.Zeit;
    return true;
}

bool CReadOutUiGui::AskUnterbrechung(wxWindow* parent, const TDatumUhrzeit& zeitp, int anzahl,
                                     TUnterbrechungAntwort& answer)
{
    CReadOutUnterbrechungDlg dlg(parent, zeitp, anzahl);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    answer.bVerwerfen = dlg.bVerwerfen;
    answer.Minuten = dlg.Minuten;
    return true;
}

bool CReadOutUiGui::AskZeitraum(wxWindow* parent, wxArrayString* pNames, wxArrayInt* pSizes)
{
    // The dialog gets the list pointers themselves, so any trimming of the lists is done through
    // it, not here.
    CReadOutZeitraumDlg dlg(parent, pNames, pSizes);
    return dlg.ShowModal() == wxID_OK;
}
