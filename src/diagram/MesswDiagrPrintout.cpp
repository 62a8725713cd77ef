/*
 * Prints the diagram on one page: GetPageInfo and HasPage admit page 1 only, and OnPrintPage
 * leaves all drawing to the canvas.
 */
#include "diagram/MesswDiagrPrintout.h"

#include "app/PrintDc.h"
#include "diagram/MesswDiagrCanvas.h"

CMesswDiagrPrintout::CMesswDiagrPrintout(CMesswDiagrCanvas* canvas, const wxString& title)
    : wxPrintout(title), m_pCanvas(canvas)
{
}

bool CMesswDiagrPrintout::HasPage(int page)
{
    return page == 1;
}

bool CMesswDiagrPrintout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || m_pCanvas == nullptr)
        return false;
    // The canvas draws into the part of this DC that PrintableArea gives for the printout.
    return m_pCanvas->PrintDiagr(*dc, PrintableArea(*this));
}

void CMesswDiagrPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = 1;
    *pageFrom = 1;
    *pageTo = 1;
}
