/*
 * Builds the wizard page where device names and measured-value names are edited in a property
 * grid, with one category per device and optional analog and digital sub-categories. The grid is
 * rebuilt from the device list only when the devices, their sources or the logger settings have
 * changed since the last build, as recorded in a small cache. Otherwise names being typed survive
 * a return to the page. UpdatePageData moves names between the grid and the shared TBezeichnungen
 * in either direction. A button reads the names a logger keeps, checks its header against the
 * setup, merges them into the record and then refills the grid.
 */
#include "ui/setup/SetupPageMesswBez.h"

#include "app/ComponentsGui.h"
#include "app/MsgSeam.h"
#include "comm/Interface.h"
#include "comm/Logger.h"
#include "ui/setup/SetupRules.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

// clang-format off
wxBEGIN_EVENT_TABLE(CSetupPage_MesswBez, CSetupWizardPage)
    EVT_BUTTON(ID_SETUP_READ_BEZ, CSetupPage_MesswBez::OnReadBezFromLogger)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// Longest name, in characters, that each grid field accepts.
constexpr int TMaxBezLen = 32;

} // namespace

CSetupPage_MesswBez::CSetupPage_MesswBez(wxWizard* parent, TBezeichnungen& bez, CDevList& devList,
                                         TSetupData& setupData)
    : CSetupWizardPage(parent), m_Bez(bez), m_DevList(devList), m_SetupData(setupData)
{
    CreateControls();
    GetSizer()->Fit(this);
    // Builds the grid unless IsGridCurrent finds that it already matches the setup.
    UpdatePage();
}

void CSetupPage_MesswBez::CreateControls()
{
    const int b = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* titel = new wxStaticText(this, wxID_STATIC, _("Messwertbezeichnungen:"));
    titel->SetFont(GetFont().Bold());
    top->Add(titel, 0, wxALL, b);
    m_pReadBtn = new wxButton(this, ID_SETUP_READ_BEZ, _("<- Messwertbezeichnungen vom Logger auslesen"));
    top->Add(m_pReadBtn, 0, wxALL | wxALIGN_RIGHT, b);
    // Fixed DIP minimum size; the sizer proportion of 1 lets the grid take the rest of the page.
    m_pGrid =
        new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(180, 80)), wxPG_DEFAULT_STYLE);
    top->Add(m_pGrid, 1, wxEXPAND | wxALL, b);

    m_pGrid->SetCaptionTextColour(*wxBLACK);
    // Enter ends the edit and goes on to the next name; the arrow keys move between names even
    // while one is being edited.
    for (int key : {WXK_RETURN, WXK_NUMPAD_ENTER}) {
        m_pGrid->AddActionTrigger(wxPG_ACTION_EDIT, key);
        m_pGrid->AddActionTrigger(wxPG_ACTION_NEXT_PROPERTY, key);
    }
    for (int key : {WXK_RETURN, WXK_NUMPAD_ENTER, WXK_UP, WXK_DOWN})
        m_pGrid->DedicateKey(key);
}

bool CSetupPage_MesswBez::IsLoggerBezAvailable(int iDev) const
{
    // Delegates to the free function with this page's record and device list.
    return ::IsLoggerBezAvailable(m_SetupData, m_DevList, iDev);
}

bool CSetupPage_MesswBez::HasAnyMesswBez() const
{
    // Stops at the first non-empty analog or digital name.
    for (const TDevProps& props : m_Props) {
        for (const wxPGProperty* p : props.Analog)
            if (!p->GetValueAsString().empty())
                return true;
        for (const wxPGProperty* p : props.Digital)
            if (!p->GetValueAsString().empty())
                return true;
    }
    return false;
}

bool CSetupPage_MesswBez::IsGridCurrent() const
{
    const int anz = m_DevList.GetAnzDev();
    // A change in the device count, logger or log mode makes the grid stale without looking at
    // single devices.
    if (static_cast<int>(m_Props.size()) != anz || m_CacheLogger != m_SetupData.Logger ||
        m_CacheLogMode != m_SetupData.LogMode)
        return false;
    // For each device, the type, source, node and record must match the cache taken at the last
    // rebuild, and the value counts must match the properties built. For example, a device whose
    // analog count grows from 4 to 6 forces a rebuild.
    for (int d = 0; d < anz && d < TAnzDevMax; ++d) {
        const CDevice& dev = m_DevList.Dev(static_cast<unsigned>(d));
        const TDevCache& c = m_Cache[d];
        if (c.DevID != dev.GetDevTyp() || c.LogQuelle != m_SetupData.LogQuelle[d] ||
            c.Knoten != m_SetupData.Knoten[d] || c.Datensatz != m_SetupData.Datensatz[d])
            return false;
        const TDevProps& props = m_Props[static_cast<size_t>(d)];
        if (static_cast<int>(props.Analog.size()) != dev.GetAnzAnalog() ||
            static_cast<int>(props.Digital.size()) != dev.GetAnzDigital())
            return false;
    }
    return true;
}

void CSetupPage_MesswBez::UpdatePage()
{
    // -1 asks whether any device can supply names from the logger; the button is shown only then,
    // and Layout runs only when its visibility actually changes.
    const bool bShow = IsLoggerBezAvailable(-1);
    if (m_pReadBtn->IsShown() != bShow) {
        m_pReadBtn->Show(bShow);
        Layout();
    }
    wxASSERT_MSG(m_Bez.AnzDev() >= m_SetupData.GetAnzDev(), "m_Bez.AnzDev() >= m_SetupData.GetAnzDev()");
    // Unchanged devices keep the grid, and with it names the user is still typing.
    if (IsGridCurrent())
        return;
    RebuildGrid();
}

void CSetupPage_MesswBez::RebuildGrid()
{
    // Clearing the grid deletes its properties, so m_Props, which points into them, is emptied at
    // the same time.
    m_pGrid->Clear();
    m_Props.clear();
    // The cache written during the build is what IsGridCurrent compares against later.
    m_CacheLogger = m_SetupData.Logger;
    m_CacheLogMode = m_SetupData.LogMode;

    // Devices beyond TAnzDevMax get no category.
    const int anz = std::min(m_DevList.GetAnzDev(), TAnzDevMax);
    for (int d = 0; d < anz; ++d) {
        const CDevice& dev = m_DevList.Dev(static_cast<unsigned>(d));
        m_Cache[d] = TDevCache{dev.GetDevTyp(), m_SetupData.LogQuelle[d], m_SetupData.Knoten[d],
                               m_SetupData.Datensatz[d]};
        // Device numbers shown to the user and used in property names start at 1.
        const int nr = d + 1;
        const wxString label = wxString::Format(
            _("Gerät%d (%s)"), nr, dev.GetTypBez() + GetDevLabelSuffix(m_SetupData, d, dev.IsCanDev()));
        TDevProps props;
        props.pCategory = m_pGrid->Append(new wxPropertyCategory(label, label));
        // Each property gets a unique grid name from its kind, index and device number; for
        // example, the third analog value of the first device is named BezAna2/1.
        auto addString = [this](wxPGProperty* parent, const wxString& lbl, const wxString& name) {
            wxPGProperty* p = m_pGrid->AppendIn(parent, new wxStringProperty(lbl, name, wxString()));
            p->SetMaxLength(TMaxBezLen);
            return p;
        };
        props.pDevBez = addString(props.pCategory, _("Gerätebezeichnung"), wxString::Format("DevBez%d", nr));
        // The default label of each value depends on this device's log mode.
        const int logMode = m_SetupData.GetDevLogMode(d);
        if (dev.GetAnzAnalog() > 0) {
            wxPGProperty* ana = m_pGrid->AppendIn(
                props.pCategory, new wxPropertyCategory(_("Analog"), wxString::Format("BezAnaDev%d", nr)));
            for (int i = 0; i < dev.GetAnzAnalog(); ++i)
                props.Analog.push_back(addString(ana, dev.GetStdBezAna(i, false, logMode),
                                                 wxString::Format("BezAna%d/%d", i, nr)));
        }
        if (dev.GetAnzDigital() > 0) {
            wxPGProperty* dig = m_pGrid->AppendIn(
                props.pCategory, new wxPropertyCategory(_("Digital"), wxString::Format("BezDigDev%d", nr)));
            for (int i = 0; i < dev.GetAnzDigital(); ++i)
                props.Digital.push_back(addString(dig, dev.GetStdBezDig(i, false, logMode),
                                                  wxString::Format("BezDig%d/%d", i, nr)));
        }
        m_Props.push_back(props);
    }
    m_pGrid->FitColumns();
    // With several devices the headings alone come first.
    if (m_Props.size() > 1)
        for (const TDevProps& props : m_Props)
            m_pGrid->Collapse(props.pCategory);
    // The new, empty properties are filled from m_Bez, so a rebuild shows the stored names rather
    // than blanks.
    UpdatePageData(false);
}

bool CSetupPage_MesswBez::UpdatePageData()
{
    UpdatePageData(true);
    return true;
}

void CSetupPage_MesswBez::UpdatePageData(bool bToData)
{
    wxASSERT_MSG(static_cast<int>(m_Props.size()) == m_DevList.GetAnzDev(),
                 "m_Props.size() == m_DevList.GetAnzDev()");
    // Takes a value still open in an editor into the grid first; without this step the name being
    // typed would be lost.
    if (bToData)
        m_pGrid->CommitChangesFromEditor();
    // Counts are capped by both sides, so a grid and a name record of different sizes are never
    // indexed past either one's end.
    const int anz = std::min(static_cast<int>(m_Props.size()), m_Bez.AnzDev());
    for (int d = 0; d < anz; ++d) {
        const TDevProps& props = m_Props[static_cast<size_t>(d)];
        TDevBez& bez = m_Bez.Dev(d);
        const int anzAna = std::min(static_cast<int>(props.Analog.size()), bez.GetAnzAna());
        const int anzDig = std::min(static_cast<int>(props.Digital.size()), bez.GetAnzDig());
        if (bToData) {
            bez.DevBez = props.pDevBez->GetValueAsString();
            for (int i = 0; i < anzAna; ++i)
                bez.SetBezAnalog(i, props.Analog[static_cast<size_t>(i)]->GetValueAsString());
            for (int i = 0; i < anzDig; ++i)
                bez.SetBezDigital(i, props.Digital[static_cast<size_t>(i)]->GetValueAsString());
        } else {
            m_pGrid->SetPropertyValue(props.pDevBez, bez.DevBez);
            for (int i = 0; i < anzAna; ++i)
                m_pGrid->SetPropertyValue(props.Analog[static_cast<size_t>(i)], bez.GetBezAnalog(i));
            for (int i = 0; i < anzDig; ++i)
                m_pGrid->SetPropertyValue(props.Digital[static_cast<size_t>(i)], bez.GetBezDigital(i));
        }
    }
    // Refreshes the open editor so it shows the value just set.
    if (!bToData)
        m_pGrid->RefreshEditor();
}

void CSetupPage_MesswBez::OnReadBezFromLogger(wxCommandEvent&)
{
    // All other windows stay disabled while the page talks to the logger, until the function
    // returns.
    wxWindowDisabler disabler;
    CBusyCursor busy(true, GetParent());
    auto fail = [this](const char* site, const wxString& text) {
        MsgBox(site, text, wxOK | wxICON_EXCLAMATION, this);
    };

    // The steps run in this order: open the interface, detect the logger type, check it against
    // the setup, read the header, check the header. Any failure shows a message with its own site
    // tag and leaves the names unchanged.
    std::unique_ptr<CInterface> itf(CInterface::Create(m_SetupData));
    if (!itf || !itf->Open()) {
        busy.Stop();
        // Without an interface there is no error text to show.
        fail("1.127", itf ? itf->GetErrTxt() : wxString());
        return;
    }
    int typ = LOGGER_UNBEKANNT;
    if (!CLogger::DetectLoggerType(itf.get(), &typ)) {
        fail("1.128", _("Kommunikation mit Datenlogger nicht möglich."));
        return;
    }
    if (!CLogger::IsLoggerTypeCompatible(typ, m_SetupData.Logger)) {
        fail("1.129", _("Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."));
        return;
    }
    std::unique_ptr<CLogger> lgr(CLogger::Create(typ));
    TLgrHeader header;
    if (!lgr || !lgr->ReadHeader(itf.get(), &header)) {
        fail("1.130", _("Fehler bei Kommunikation mit Datenlogger."));
        return;
    }
    // When devices have their own sources, the log mode is not compared, but each device's source
    // is.
    switch (CheckBezHeader(m_SetupData, header, lgr->HasDevLogQuelle())) {
    case EBezHeaderCheck::Ok: break;
    case EBezHeaderCheck::LogMode:
        fail("1.131", _("Logging-Modus stimmt nicht mit Setupeinstellung überein."));
        return;
    case EBezHeaderCheck::AnzDev:
        fail("1.132", _("Anzahl der geloggten Geräte stimmt nicht mit Setupeinstellung überein."));
        return;
    case EBezHeaderCheck::DevTyp:
        fail("1.133", _("Typ der geloggten Geräte stimmt nicht mit Setupeinstellung überein."));
        return;
    case EBezHeaderCheck::Quelle:
        fail("1.134", _("Quelle der geloggten Geräte stimmt nicht mit Setupeinstellung überein."));
        return;
    }

    // With no analog or digital name present, the merge fills only empty slots, which is then
    // every slot, without asking.
    bool bAlle = false;
    if (HasAnyMesswBez()) {
        busy.Stop();
        TMsgRequest req;
        req.site = "1.135";
        req.text = _("Welche Messwertbezeichnungen möchten Sie ersetzen?");
        req.style = wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION;
        req.parent = this;
        req.yesLabel = _("Alle ersetzen");
        req.noLabel = _("Nur leere ersetzen");
        req.cancelLabel = _("Abbrechen");
        const int answer = MsgBox(req);
        // Cancel, or any other answer, leaves everything unchanged.
        if (answer != wxYES && answer != wxNO)
            return;
        bAlle = answer == wxYES;
    }
    // The names typed so far are merged with, not lost.
    UpdatePageData(true);
    // Limited by the header, the name record and TAnzDevMax; devices whose names are not available
    // from the logger are skipped.
    const int anz = std::min({static_cast<int>(header.Devs.size()), m_Bez.AnzDev(), TAnzDevMax});
    for (int i = 0; i < anz; ++i)
        if (IsLoggerBezAvailable(i))
            MergeLoggerBez(m_Bez.Dev(i), header.Devs[static_cast<size_t>(i)].BezAnalog,
                           header.Devs[static_cast<size_t>(i)].BezDigital, bAlle);
    // Shows the merged names in the grid.
    UpdatePageData(false);
}
