#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/DirCheck.h"
#include "app/MsgSeam.h"
#include "logfile/KundeDirs.h"

namespace {

// The customer's folder exists and may be read.
bool CanLoadKunde(const wxString& basisordner, const wxString& kunde)
{
    return IsReadableDir(GetKundeDir(basisordner, kunde));
}

} // namespace

CMainFrame::CMainFrame() = default;

bool CMainFrame::Init()
{
    const TAppData* data = GetAppData();
    wxCHECK_MSG(data, false, "CMainFrame::Init without application data");

    const bool bOpen = data->m_bOpenKunde;
    const wxString& basisordner = data->m_CfgTorvel.Basisordner;
    m_Kunde = bOpen ? data->m_OpenKunde : data->m_CfgTorvel.KundenVerwaltung.Aktuell;

    if (!CanLoadKunde(basisordner, m_Kunde)) {
        if (bOpen) {
            MsgBox("1.007", wxString::Format(_("Kunde \"%s\" kann nicht geladen werden."), m_Kunde));
            return false;
        }
        MsgBox("1.007",
               wxString::Format(_("Der zuletzt geöffnete Kunde \"%s\" kann nicht geladen werden."), m_Kunde));
        m_Kunde.clear();
    }

    // Locking and loading the customer's configuration come with the customer handling.

    if (!Create(nullptr, wxID_ANY, "Torvel"))
        return false;
    return true;
}
