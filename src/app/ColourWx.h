#pragma once
// Conversions between the settings' colour value and the toolkit's wxColour (GUI code only).

#include "app/Colour.h"

#include <wx/colour.h>

inline wxColour ToWxColour(const TColour& c)
{
    return wxColour(c.r, c.g, c.b, c.a);
}

inline TColour FromWxColour(const wxColour& c)
{
    if (!c.IsOk())
        return TColour();
    return TColour(c.Red(), c.Green(), c.Blue(), c.Alpha());
}
