/*
 * Keeps the sixteen colours in a fixed array; Get and Set check the index, and equality compares
 * all sixteen in order.
 */
#include "app/CustomColors.h"

#include <wx/debug.h>

namespace {
// The colour Clear fills with and Get returns for a bad index.
constexpr TColour kWhite(255, 255, 255);
}

void TCustomColors::Clear()
{
    for (TColour& c : m_Colors)
        c = kWhite;
}

void TCustomColors::Set(int i, const TColour& colour)
{
    wxCHECK_RET(i >= 0 && i < TAnzCustCol, "i < TAnzCustCol");
    m_Colors[i] = colour;
}

TColour TCustomColors::Get(int i) const
{
    wxCHECK_MSG(i >= 0 && i < TAnzCustCol, kWhite, "i < TAnzCustCol");
    return m_Colors[i];
}

bool TCustomColors::operator==(const TCustomColors& o) const
{
    for (int i = 0; i < TAnzCustCol; ++i)
        if (m_Colors[i] != o.m_Colors[i])
            return false;
    return true;
}
