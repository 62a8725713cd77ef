#pragma once
// One printed page of the measured-value diagram, drawn by its canvas.

#include <wx/print.h>

class CMesswDiagrCanvas;

class CMesswDiagrPrintout : public wxPrintout
{
public:
    // canvas: kept, not owned; it must outlive the printout.
    CMesswDiagrPrintout(CMesswDiagrCanvas* canvas, const wxString& title);
    ~CMesswDiagrPrintout() override = default;

    bool HasPage(int page) override;
    // False without a DC, and when the canvas has nothing to print (never laid out at a size).
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    CMesswDiagrCanvas* m_pCanvas;
};
