/*
 * Checks the statistics diagram type, compares profiles and builds the default statistics profile,
 * which is a TStatProfil without a name or graphs.
 */
#include "customer/StatDiagrProfilData.h"

#include <wx/debug.h>

void TStatProfil::SetDiagrType(int type)
{
    // Stacked types are stored as given; every other value falls back to grouped.
    if (type == DIAGR_GESTAPELT || type == DIAGR_GESTAPELT_100) {
        DiagrType = type;
        return;
    }
    wxASSERT_MSG(type == DIAGR_GRUPPIERT, "Assert failure");
    DiagrType = DIAGR_GRUPPIERT;
}

bool TStatProfil::operator==(const TStatProfil& o) const
{
    return Name == o.Name && DiagrTitel == o.DiagrTitel && DiagrType == o.DiagrType && Graphs == o.Graphs;
}

TStatProfil MakeDefaultStatProfil()
{
    return TStatProfil();
}
