#pragma once
// The window program's side of the read-out job's seam (ReadOutUi.h): the real busy cursor
// and the time-base, interruption and period dialogs. Installed with SetReadOutUi when the
// program runs with windows.

#include "readout/ReadOutUi.h"

class CReadOutUiGui : public IReadOutUi
{
public:
    std::unique_ptr<IBusyCursor> CreateBusyCursor(wxWindow* window) override;
    bool AskZeitbasis(wxWindow* parent, TZeitbasisAntwort& answer) override;
    bool AskUnterbrechung(wxWindow* parent, const TDatumUhrzeit& zeitp, int anzahl,
                          TUnterbrechungAntwort& answer) override;
    bool AskZeitraum(wxWindow* parent, wxArrayString* pNames, wxArrayInt* pSizes) override;
};
