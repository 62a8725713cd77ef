#pragma once
// The dialog that names a new statistics profile: the display-profile name dialog with the
// statistics profiles' names, its own name field id and message site 1.151.

#include "diagram/ProfilAddDlg.h"

class TStatDiagrProfilData;

constexpr int ID_STATPROFILADD_NAME = 6133;

class CStatProfilAddDlg : public CProfilAddDlg
{
public:
    // pProfilData: the working copy whose names are compared; not owned.
    CStatProfilAddDlg(wxWindow* parent, const TStatDiagrProfilData* pProfilData, bool bProfilErstellen);
};
