// Reading the sections of "Setup.xml".
//
// Values the file holds out of range are replaced here by the fallback the checking setters of
// the records would store: damaged file content is no programming error and must not assert.

#include "app/XmlNode.h"
#include "customer/ConfigKunde.h"
#include "customer/ConfigKundeXml.h"
#include "device/Messwerte.h"

#include <wx/xml/xml.h>

#include <algorithm>

namespace SetupXml {

// Root element name written by Write and checked on load, so a file with another root is refused.
const char* const kRoot = "Torvel_Setup";

// Skips text and comment nodes, so whitespace between elements does not count as a position; null
// when the parent has no element child.
wxXmlNode* FirstElement(const wxXmlNode* parent)
{
    wxXmlNode* node = parent->GetChildren();
    while (node && node->GetType() != wxXML_ELEMENT_NODE)
        node = node->GetNext();
    return node;
}

// Same skip from a sibling onward; null after the last element, which ends every loop here.
wxXmlNode* NextElement(const wxXmlNode* node)
{
    wxXmlNode* next = node->GetNext();
    while (next && next->GetType() != wxXML_ELEMENT_NODE)
        next = next->GetNext();
    return next;
}

namespace {

// Names of analog and digital values held per device in the files of format 1.
constexpr int kAnzAnaFormat1 = 24;
constexpr int kAnzDigFormat1 = 16;

// Keeps a checked value or puts the fallback in its place, so the setters never see an
// out-of-range value from the file.
int Checked(bool ok, int value, int fallback)
{
    return ok ? value : fallback;
}

// One device slot of format 2 and later.
void ReadDev(const TXmlNode& node, int iDev, TSetupData& setup)
{
    // Missing attributes leave the slot as it was; only Typ and LgQ are range-checked here, and
    // the other values are stored as read.
    int v = 0;
    if (node.GetAttr("Typ", v))
        setup.SetDevID(iDev, Checked(TSetupData::IsDevIDValid(v), v, DEVTYP_MK105));
    if (node.GetAttr("LgQ", v))
        setup.SetLogQuelle(iDev, Checked(TSetupData::IsLogQuelleValid(v), v, LOGQ_CAN));
    node.GetAttr("Knt", setup.Knoten[iDev]);
    node.GetAttr("Ds", setup.Datensatz[iDev]);
    node.GetAttr("Ana", setup.AnzMwAna[iDev]);
    node.GetAttr("Dig", setup.AnzMwDig[iDev]);
}

// The slots as format 1 kept them: numbered attributes on the "Setup" element itself.
void ReadDevsFormat1(const TXmlNode& node, int anzFileDev, TSetupData& setup)
{
    // Attributes count from 1 and slots from 0: "Dev3" lands in slot 2.
    for (int n = 1; n <= anzFileDev; ++n) {
        int v = 0;
        if (node.GetAttr(wxString::Format("Dev%d", n), v))
            setup.SetDevID(n - 1, Checked(TSetupData::IsDevIDValid(v), v, DEVTYP_MK105));
    }
    for (int n = 1; n <= anzFileDev; ++n) {
        node.GetAttr(wxString::Format("CanNode%d", n), setup.Knoten[n - 1]);
        node.GetAttr(wxString::Format("CanFrame%d", n), setup.Datensatz[n - 1]);
    }
}

// Names "<prefix>1" to "<prefix><anz>" of one kind into the device's names.
void ReadNames(const TXmlNode& node, const char* prefix, int anz, TDevBez& dev, bool analog)
{
    // An absent attribute keeps the existing name, so gaps in the numbering are fine; "a5" alone
    // sets only index 4.
    for (int n = 1; n <= anz; ++n) {
        wxString name;
        if (!node.GetAttr(wxString::Format("%s%d", prefix, n), name))
            continue;
        if (analog)
            dev.SetBezAnalog(n - 1, name);
        else
            dev.SetBezDigital(n - 1, name);
    }
}

// A graph's device slot and value index; both are needed, the colour defaults to black.
bool ReadGraph(const TXmlNode& node, int& dev, int& mw, TColour& col)
{
    // Dev and Mw are both needed, or the graph is dropped; the colour is reset to black first, so
    // a missing Col never keeps a stale value.
    if (!node.GetAttr("Dev", dev) || !node.GetAttr("Mw", mw))
        return false;
    col = TColour(0, 0, 0);
    node.GetAttr("Col", col);
    return true;
}

void ReadGraphsAna(wxXmlNode* graphs, TProfil& profil)
{
    for (wxXmlNode* g = FirstElement(graphs); g; g = NextElement(g)) {
        // Graphs beyond MAX_GRAPHS are ignored; return ends the whole list because no later
        // element could be added.
        if (static_cast<int>(profil.GraphsAna.size()) >= TProfil::MAX_GRAPHS)
            return;
        const TXmlNode node(g);
        int dev = 0;
        int mw = 0;
        TColour col;
        if (!ReadGraph(node, dev, mw, col))
            continue;
        int skal = 0;
        node.GetAttr("Skal", skal);
        // A scale index outside 0..TAnzSkal-1 falls back to scale 0 rather than dropping the
        // graph.
        if (skal < 0 || skal >= TAnzSkal)
            skal = 0;
        profil.GraphsAna.emplace_back(dev, mw, col, skal);
    }
}

void ReadGraphsDig(wxXmlNode* graphs, TProfil& profil)
{
    for (wxXmlNode* g = FirstElement(graphs); g; g = NextElement(g)) {
        if (static_cast<int>(profil.GraphsDig.size()) >= TProfil::MAX_GRAPHS)
            return;
        int dev = 0;
        int mw = 0;
        TColour col;
        if (ReadGraph(TXmlNode(g), dev, mw, col))
            profil.GraphsDig.emplace_back(dev, mw, col);
    }
}

// Format 1 kept a profile as one element per device slot with a selection flag and a colour
// per value.
void ReadProfilFormat1(wxXmlNode* profilNode, int anzFileDev, TProfil& profil)
{
    wxXmlNode* devNode = FirstElement(profilNode);
    // Device elements are taken by position, at most AnzFileDev of them, so the File section must
    // have been read first.
    for (int iDev = 0; iDev < anzFileDev && devNode; ++iDev, devNode = NextElement(devNode)) {
        const TXmlNode node(devNode);
        for (int n = 1; n <= kAnzAnaFormat1; ++n) {
            bool sel = false;
            if (!node.GetAttr(wxString::Format("bSelAna%d", n), sel) || !sel)
                continue;
            // A full list ends this kind for this device, and every later device stops at the same
            // check.
            if (static_cast<int>(profil.GraphsAna.size()) >= TProfil::MAX_GRAPHS)
                break;
            TColour col(0, 0, 0);
            node.GetAttr(wxString::Format("ColAna%d", n), col);
            profil.GraphsAna.emplace_back(iDev, n - 1, col, 0);
        }
        for (int n = 1; n <= kAnzDigFormat1; ++n) {
            bool sel = false;
            if (!node.GetAttr(wxString::Format("bSelDig%d", n), sel) || !sel)
                continue;
            if (static_cast<int>(profil.GraphsDig.size()) >= TProfil::MAX_GRAPHS)
                break;
            TColour col(0, 0, 0);
            node.GetAttr(wxString::Format("ColDig%d", n), col);
            profil.GraphsDig.emplace_back(iDev, n - 1, col);
        }
    }
}

// "Aktuell" counts from 1; a missing one asks for the first profile.
int WantedAktuell(const TXmlNode& node)
{
    // Example: Aktuell="3" gives index 2; 0, a negative value or no attribute gives -1.
    int aktuell = 0;
    node.GetAttr("Aktuell", aktuell);
    return aktuell > 0 ? aktuell - 1 : -1;
}

} // namespace

void ReadFile(wxXmlNode* node, CConfigKunde& cfg)
{
    // A misplaced element leaves AnzFileDev as it was; Load's position scheme relies on every
    // reader checking its own name.
    if (node->GetName() != "File")
        return;
    int anz = cfg.AnzFileDev;
    // Clamped to 0..TAnzDevMax, so -2 gives 0 and later loops bounded by it stay inside the
    // arrays.
    if (TXmlNode(node).GetAttr("AnzFileDev", anz))
        cfg.AnzFileDev = std::max(0, std::min(anz, TAnzDevMax));
}

void ReadSetup(wxXmlNode* node, int format, CConfigKunde& cfg)
{
    if (node->GetName() != "Setup")
        return;
    TSetupData& setup = cfg.SetupData;
    const TXmlNode setupNode(node);
    int v = 0;
    // Schnittstelle goes through the setter with SST_SERIELL as fallback; the plain attributes
    // that follow are stored as read.
    if (setupNode.GetAttr("Schnittstelle", v))
        setup.SetInterface(Checked(TSetupData::IsSchnittstelleValid(v), v, SST_SERIELL));
    setupNode.GetAttr("UsbCom", setup.UsbCom);
    setupNode.GetAttr("IP", setup.IP);
    setupNode.GetAttr("Port", setup.Port);
    setupNode.GetAttr("HttpPort", setup.HttpPort);
    setupNode.GetAttr("LgrSerNo", setup.LgrSerNo);
    setupNode.GetAttr("SdCardPath", setup.SdCardPath);
    if (setupNode.GetAttr("Logger", v))
        setup.SetLogger(Checked(TSetupData::IsLoggerValid(v), v, LOGGER_VKORD));
    if (setupNode.GetAttr("LogReset", v))
        setup.SetLoggerResetMode(Checked(TSetupData::IsLoggerResetModeValid(v), v, 0));
    if (setupNode.GetAttr("LogMode", v))
        setup.SetLogMode(Checked(TSetupData::IsLogQuelleValid(v), v, LOGQ_DL));
    // Stored as read and left to the Verify call below.
    setupNode.GetAttr("AnzDev", setup.AnzDev);
    if (setupNode.GetAttr("AbspKrit", v))
        setup.SetAbspKrit(Checked(TSetupData::IsAbspKritValid(v), v, ABSP_INTERVALL));
    setupNode.GetAttr("AbspWert", setup.AbspWert);

    if (format >= 2) {
        // Each Devs element starts again at slot 0, so a second one overwrites the slots of the
        // first.
        for (wxXmlNode* devs = FirstElement(node); devs; devs = NextElement(devs)) {
            if (devs->GetName() != "Devs")
                continue;
            int iDev = 0;
            // Elements past TAnzDevMax are ignored; this count does not depend on AnzFileDev.
            for (wxXmlNode* dev = FirstElement(devs); dev && iDev < TAnzDevMax;
                 dev = NextElement(dev), ++iDev)
                ReadDev(TXmlNode(dev), iDev, setup);
        }
    } else {
        // Format 1 has no per-slot elements, so AnzFileDev from the File section decides how many
        // numbered attributes are tried.
        ReadDevsFormat1(setupNode, cfg.AnzFileDev, setup);
    }
    // Runs after every slot is read, so it sees the finished record.
    setup.Verify();
}

void ReadBezeichnungen(wxXmlNode* node, int format, CConfigKunde& cfg)
{
    if (node->GetName() != "Bezeichnungen")
        return;
    // Bounded by both the file's device count and the names record, so a larger AnzFileDev never
    // indexes past BezData.
    const int anzDev = std::min(cfg.AnzFileDev, cfg.BezData.AnzDev());
    wxXmlNode* devNode = FirstElement(node);
    for (int iDev = 0; iDev < anzDev && devNode; ++iDev, devNode = NextElement(devNode)) {
        TDevBez& dev = cfg.BezData.Dev(iDev);
        const TXmlNode devXml(devNode);
        devXml.GetAttr("DevBez", dev.DevBez);
        if (format >= 2) {
            // Ana and Dig may come in either order; other element names are skipped.
            for (wxXmlNode* kind = FirstElement(devNode); kind; kind = NextElement(kind)) {
                if (kind->GetName() == "Ana")
                    ReadNames(TXmlNode(kind), "a", dev.GetAnzAna(), dev, true);
                else if (kind->GetName() == "Dig")
                    ReadNames(TXmlNode(kind), "d", dev.GetAnzDig(), dev, false);
            }
        } else {
            // Format 1 held at most 24 analog and 16 digital names per device, under "Ana<n>" and
            // "Dig<n>" on the device element itself.
            ReadNames(devXml, "Ana", std::min(kAnzAnaFormat1, dev.GetAnzAna()), dev, true);
            ReadNames(devXml, "Dig", std::min(kAnzDigFormat1, dev.GetAnzDig()), dev, false);
        }
    }
}

void ReadProfile(wxXmlNode* node, int format, CConfigKunde& cfg)
{
    if (node->GetName() != "Profile")
        return;
    TMesswDiagrProfilData& data = cfg.MesswProfile;
    // Read before the profiles and applied once they are all in the list.
    const int wanted = WantedAktuell(TXmlNode(node));
    for (wxXmlNode* profilNode = FirstElement(node); profilNode; profilNode = NextElement(profilNode)) {
        TProfil profil;
        const TXmlNode xml(profilNode);
        xml.GetAttr("Name", profil.Name);
        xml.GetAttr("DiagrTitel", profil.DiagrTitel);
        xml.GetAttr("YStdMin", profil.YStdMin);
        xml.GetAttr("YStdMax", profil.YStdMax);
        // A hand-edited or damaged file must not hand the diagram a range it cannot show.
        profil.LimitYStd();
        if (format >= 2) {
            for (wxXmlNode* graphs = FirstElement(profilNode); graphs; graphs = NextElement(graphs)) {
                if (graphs->GetName() == "GraphsAna")
                    ReadGraphsAna(graphs, profil);
                else if (graphs->GetName() == "GraphsDig")
                    ReadGraphsDig(graphs, profil);
            }
        } else {
            // Format 1 stored the selection per device slot, so its graphs depend on AnzFileDev.
            ReadProfilFormat1(profilNode, cfg.AnzFileDev, profil);
        }
        // Each profile is added even when it has no graphs.
        data.AddProfil(profil);
    }
    // Runs once all profiles are added; the wanted index is then applied to the final list.
    data.CheckNurDefault();
    data.SetAktuellOrFirst(wanted);
}

void ReadStatProfile(wxXmlNode* node, CConfigKunde& cfg)
{
    if (node->GetName() != "StatProfile")
        return;
    TStatDiagrProfilData& data = cfg.StatProfile;
    const int wanted = WantedAktuell(TXmlNode(node));
    for (wxXmlNode* profilNode = FirstElement(node); profilNode; profilNode = NextElement(profilNode)) {
        TStatProfil profil;
        const TXmlNode xml(profilNode);
        xml.GetAttr("Name", profil.Name);
        xml.GetAttr("DiagrTitel", profil.DiagrTitel);
        int type = 0;
        // Only the two stacked types are kept; any other stored value becomes the grouped type.
        if (xml.GetAttr("DiagrType", type))
            profil.SetDiagrType(type == TStatProfil::DIAGR_GESTAPELT ||
                                        type == TStatProfil::DIAGR_GESTAPELT_100
                                    ? type
                                    : TStatProfil::DIAGR_GRUPPIERT);
        for (wxXmlNode* graphs = FirstElement(profilNode); graphs; graphs = NextElement(graphs)) {
            if (graphs->GetName() != "Graphs")
                continue;
            for (wxXmlNode* g = FirstElement(graphs); g; g = NextElement(g)) {
                // The cap counts across all Graphs elements of the profile, because they fill the
                // same list.
                if (static_cast<int>(profil.Graphs.size()) >= TStatProfil::MAX_GRAPHS)
                    break;
                int dev = 0;
                int mw = 0;
                TColour col;
                if (ReadGraph(TXmlNode(g), dev, mw, col))
                    profil.Graphs.emplace_back(dev, mw, col);
            }
        }
        data.AddProfil(profil);
    }
    data.CheckNurDefault();
    data.SetAktuellOrFirst(wanted);
}

void ReadExportCsv(wxXmlNode* node, ExportCsvCfgData& data)
{
    if (node->GetName() != "ExportCsv")
        return;
    const TXmlNode xml(node);
    int type = 0;
    // An unknown type becomes semicolon CSV; a missing one leaves the current setting.
    if (xml.GetAttr("Type", type))
        data.SetExportCsvType(IsCsvTypeValid(type) ? type : CSV_SEMIKOLON);
    xml.GetAttr("Zielpfad", data.Zielpfad);
}

} // namespace SetupXml
