#pragma once
// Text measuring of the statistics diagram's parts with the font selected in a DC.

#include "statistics/StatDiagrCanvComp.h"

#include <wx/dc.h>

class TStatDcMetrics : public IStatTextMetrics
{
public:
    explicit TStatDcMetrics(const wxDC& dc) : m_Dc(dc) {}
    int GetCharHeight() const override { return m_Dc.GetCharHeight(); }
    int GetCharWidth() const override { return m_Dc.GetCharWidth(); }
    int GetTextWidth(const wxString& text) const override { return m_Dc.GetTextExtent(text).GetWidth(); }

private:
    const wxDC& m_Dc;
};
