#pragma once
// The real main window with what the sized dialogs show: a controller and a heat meter with many
// values, so that trees and lists have more rows than fit, and empty profiles, colours,
// customers and autostart settings. Tests make their dialogs over it.

#include "MainFrameFixture.h"

#include "app/AutostartCfgData.h"
#include "app/ConfigTorvel.h"
#include "app/CustomColors.h"
#include "customer/MesswDiagrProfilData.h"
#include "customer/StatDiagrProfilData.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/Messwerte.h"
#include "device/SetupData.h"
#include "logfile/Notizen.h"

#include <wx/notebook.h>

class SizedDialogFixture : public MainFrameFixture
{
public:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        if (g_SkalTxt.empty())
            InitSkalTxt();
        if (g_NotizKategorieTxt.empty())
            InitNotizKategorieTxt();
        m_Setup.Logger = 164;
        m_Setup.SetAnzDev(2);
        m_Setup.SetDevID(0, DEVTYP_PT510);
        m_Setup.AnzMwAna[0] = 20;
        m_Setup.AnzMwDig[0] = 20;
        m_Setup.SetDevID(1, DEVTYP_PT510);
        m_Setup.AnzMwAna[1] = 16;
        m_Setup.AnzMwDig[1] = 4;
        ASSERT_TRUE(m_DevList.AddDev(DEVTYP_PT510, 20, 20));
        ASSERT_TRUE(m_DevList.AddDev(DEVTYP_PT510, 16, 4));
    }

    wxWindow* Frame() { return m_pFrame; }
    CMainFrame& MainFrame() { return *m_pFrame; }
    wxWindow* Page(int page) { return m_pFrame->GetNotebook()->GetPage(static_cast<size_t>(page)); }
    wxString Datenpfad() const { return m_Data.m_CfgTorvel.Basisordner; }
    void FrameCommand(int id) { Command(id); }

    TSetupData m_Setup;
    CDevList m_DevList;
    TBezeichnungen m_Bez{64, 64, 8};
    TMesswDiagrProfilData m_MesswProfile;
    TStatDiagrProfilData m_StatProfile;
    TCustomColors m_Colours;
    TKundenVerwaltung m_KundenVerw;
    TAutostartCfgData m_Autostart;
};
