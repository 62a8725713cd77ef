// The data-logging page's two logger commands: reading the logger's mode, devices and storage
// criterion into the working setup record, and writing the page's mode, CAN device table and
// criterion to the logger. Each runs to its end inside the button handler with every window
// disabled; every failure is told in a message and ends the command.

#include "ui/setup/SetupPageDatenlogging.h"

#include "app/ComponentsGui.h"
#include "app/MsgSeam.h"
#include "comm/Interface.h"
#include "comm/Logger.h"
#include "ui/setup/SetupRules.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <functional>
#include <memory>

namespace {

// The message sites of the steps every logger command starts with.
struct TConnectSites
{
    const char* open;
    const char* typ;
    const char* compatible;
    const char* mode;
};

// Opens the interface of the setup, finds the logger's type, checks it against the setup and
// reads the logger's mode. A failing step is told through `fail` with its site; false then.
bool ConnectLogger(const TSetupData& setup, const TConnectSites& sites,
                   const std::function<void(const char*, const wxString&)>& fail,
                   std::unique_ptr<CInterface>& itf, std::unique_ptr<CLogger>& lgr, int& mode)
{
    itf.reset(CInterface::Create(setup));
    if (!itf || !itf->Open()) {
        fail(sites.open, itf ? itf->GetErrTxt() : wxString());
        return false;
    }
    int typ = LOGGER_UNBEKANNT;
    if (!CLogger::DetectLoggerType(itf.get(), &typ)) {
        fail(sites.typ, _("Kommunikation mit Datenlogger nicht möglich."));
        return false;
    }
    if (!CLogger::IsLoggerTypeCompatible(typ, setup.Logger)) {
        fail(sites.compatible, _("Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."));
        return false;
    }
    lgr.reset(CLogger::Create(typ));
    mode = LGRMODE_UNBEKANNT;
    if (!lgr || !lgr->GetMode(itf.get(), &mode)) {
        fail(sites.mode, _("Fehler bei Kommunikation mit Datenlogger."));
        return false;
    }
    return true;
}

} // namespace

void CSetupPage_Datenlogging::OnReadCfgFromLogger(wxCommandEvent&)
{
    wxWindowDisabler disabler;
    CBusyCursor busy(true, GetParent());
    auto fail = [this, &busy](const char* site, const wxString& text) {
        busy.Stop();
        MsgBox(site, text, wxOK | wxICON_EXCLAMATION, this);
    };

    std::unique_ptr<CInterface> itf;
    std::unique_ptr<CLogger> lgr;
    int mode = LGRMODE_UNBEKANNT;
    if (!ConnectLogger(m_SetupData, {"1.097", "1.098", "1.099", "1.100"}, fail, itf, lgr, mode))
        return;
    if (mode == LGRMODE_BOOT) {
        fail("1.101",
             _("Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\nFür den Einsatz "
               "als Datenlogger muss er im Setup entsprechend konfiguriert werden."));
        return;
    }
    TLgrHeader header;
    if (!lgr->ReadHeader(itf.get(), &header)) {
        fail("1.102", _("Fehler beim Lesen der Konfiguration."));
        return;
    }
    int krit = 0;
    int wert = 0;
    if (!lgr->GetAbspKrit(itf.get(), &krit, &wert)) {
        fail("1.104", _("Fehler beim Lesen der Konfiguration."));
        return;
    }
    // A header with more devices than the record has slots cannot be true: nothing is taken.
    TSetupData neu = m_SetupData;
    if (!TakeLoggerCfg(neu, header, krit, wert)) {
        fail("1.102", _("Fehler beim Lesen der Konfiguration."));
        return;
    }
    m_SetupData = neu;
    m_SetupData.Verify();
    m_DevList.CreateFromSetup(m_SetupData);
    InitControls();
    UpdateControls();
}

void CSetupPage_Datenlogging::OnWriteCfgToLogger(wxCommandEvent&)
{
    if (!m_bWriteAllowed)
        return;
    UpdatePageDataOnly();

    wxWindowDisabler disabler;
    CBusyCursor busy(true, GetParent());
    auto fail = [this, &busy](const char* site, const wxString& text) {
        busy.Stop();
        MsgBox(site, text, wxOK | wxICON_EXCLAMATION, this);
    };

    std::unique_ptr<CInterface> itf;
    std::unique_ptr<CLogger> lgr;
    int mode = LGRMODE_UNBEKANNT;
    if (!ConnectLogger(m_SetupData, {"1.105", "1.106", "1.107", "1.108"}, fail, itf, lgr, mode))
        return;
    if (mode == LGRMODE_BOOT) {
        itf->Close();
        busy.Stop();
        const int answer =
            MsgBox("1.109",
                   _("Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\n\nSoll "
                     "der Betriebsmodus geändert werden?\n(Achtung: Dabei gehen alle am Bootloader "
                     "gespeicherten Daten verloren!)"),
                   wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, this);
        if (answer != wxYES)
            return;
        busy.Start();
        // A connection that cannot be had again is no failed write: say why it failed.
        if (!itf->Open()) {
            fail("1.105", itf->GetErrTxt());
            return;
        }
    }

    const bool bCan = m_SetupData.LogMode == LOGQ_CAN;
    if (!lgr->SetMode(itf.get(), m_SetupData.LogMode)) {
        fail("1.110",
             _("Fehler beim Schreiben der Konfiguration.\nDer Logging-Modus konnte nicht geschrieben "
               "werden."));
        return;
    }
    if (bCan) {
        const TCanDevTable table = MakeCanDevTable(m_SetupData);
        if (!lgr->SetCanDevTable(itf.get(), &table)) {
            fail("1.111",
                 _("Fehler beim Schreiben der Konfiguration.\nDie CAN-Geräteliste konnte nicht geschrieben "
                   "werden; der Logging-Modus wurde bereits geschrieben."));
            return;
        }
    }
    if (!lgr->SetAbspKrit(itf.get(), m_SetupData.AbspKrit, m_SetupData.AbspWert)) {
        fail("1.112",
             bCan ? _("Fehler beim Schreiben der Konfiguration.\nDas Abspeicherkriterium konnte nicht "
                      "geschrieben werden; Logging-Modus und CAN-Geräteliste wurden bereits geschrieben.")
                  : _("Fehler beim Schreiben der Konfiguration.\nDas Abspeicherkriterium konnte nicht "
                      "geschrieben werden; der Logging-Modus wurde bereits geschrieben."));
        return;
    }
}
