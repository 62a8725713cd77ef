#include "customer/ConfigKunde.h"

#include "app/CfgFile.h"
#include "app/ConfigTorvel.h"
#include "app/DatumUhrzeit.h"
#include "app/XmlNode.h"
#include "customer/ConfigKundeXml.h"

#include <wx/datetime.h>
#include <wx/debug.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace {

// Value names per device and kind held in memory, whatever the device type.
constexpr int kAnzBezMw = 64;

} // namespace

CConfigKunde::CConfigKunde() : AnzFileDev(1), BezData(kAnzBezMw, kAnzBezMw, TAnzDevMax)
{
    Clear();
}

void CConfigKunde::Clear()
{
    SetupData.SetDefaults();
    AnzFileDev = SetupData.GetAnzDev();
    BezData.Clear();
    MesswProfile.DeleteAllProfile();
    StatProfile.DeleteAllProfile();
    ExportCsvCfg.Clear();
}

void CConfigKunde::SetSetupData(const TSetupData& setup)
{
    SetupData = setup;
    if (SetupData.GetAnzDev() > AnzFileDev)
        AnzFileDev = std::min(SetupData.GetAnzDev(), TAnzDevMax);
}

int CConfigKunde::Load(const wxString& file)
{
    m_Filename = file;
    Clear();

    wxXmlDocument doc;
    int format = 0;
    const int result = LoadCfgXml(file, doc, SetupXml::kRoot, SETUP_FORMAT, format);
    if (result == CfgLoadDamaged)
        BackupCfgFile(file, TDatumUhrzeit(wxDateTime::Now()));
    if (result != CfgLoadOk)
        return result;

    // The root's elements are taken by position, each position expecting one element name. A
    // name at the wrong place leaves that section at its defaults and moves nothing else.
    enum Section { FILE_, SETUP, BEZ, SKIP, PROFILE, STATPROFILE, EXPORTCSV };
    std::vector<Section> order = {FILE_, SETUP, BEZ};
    if (format >= 2)
        order.push_back(PROFILE);
    if (format >= 3)
        order.push_back(STATPROFILE);
    if (format <= 1) {
        order.push_back(SKIP);
        order.push_back(PROFILE);
    }
    order.push_back(EXPORTCSV);

    wxXmlNode* child = SetupXml::FirstElement(doc.GetRoot());
    for (size_t pos = 0; child && pos < order.size(); ++pos, child = SetupXml::NextElement(child)) {
        switch (order[pos]) {
        case FILE_: SetupXml::ReadFile(child, *this); break;
        case SETUP: SetupXml::ReadSetup(child, format, *this); break;
        case BEZ: SetupXml::ReadBezeichnungen(child, format, *this); break;
        case SKIP: break;
        case PROFILE: SetupXml::ReadProfile(child, format, *this); break;
        case STATPROFILE: SetupXml::ReadStatProfile(child, *this); break;
        case EXPORTCSV: SetupXml::ReadExportCsv(child, ExportCsvCfg); break;
        }
    }

    // A file whose device entries fall short of its own device count would lose the setup's
    // slots at the next store; keep the count the program always keeps.
    AnzFileDev = std::max(AnzFileDev, std::min(SetupData.GetAnzDev(), TAnzDevMax));
    return CfgLoadOk;
}

bool CConfigKunde::Store()
{
    wxCHECK_MSG(!m_Filename.empty(), false, "CConfigKunde::Store without a file name");
    return StoreAs(m_Filename);
}

bool CConfigKunde::StoreAs(const wxString& file)
{
    m_Filename = file;
    wxXmlDocument doc;
    SetupXml::Write(*this, doc);
    return SaveXmlDocument(doc, file);
}
