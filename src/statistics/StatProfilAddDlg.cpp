/*
 * Fits the shared profile-name dialog to statistics profiles: it compares against their names and
 * uses its own name field id and message site.
 */
#include "statistics/StatProfilAddDlg.h"

#include "customer/StatDiagrProfilData.h"

// Without profile data the new name is compared against an empty list.
CStatProfilAddDlg::CStatProfilAddDlg(wxWindow* parent, const TStatDiagrProfilData* pProfilData,
                                     bool bProfilErstellen)
    : CProfilAddDlg(parent, pProfilData ? pProfilData->GetProfilNamen() : wxArrayString(), bProfilErstellen,
                    ID_STATPROFILADD_NAME, "1.151")
{
}
