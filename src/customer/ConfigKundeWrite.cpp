// Writing "Setup.xml" in the current format.

#include "app/CfgFile.h"
#include "app/XmlNode.h"
#include "customer/ConfigKunde.h"
#include "customer/ConfigKundeXml.h"

#include <wx/xml/xml.h>

namespace SetupXml {

namespace {

// Appends an element after the parent's last child.
TXmlNode AddElement(wxXmlNode* parent, const char* name)
{
    // From here on the new node belongs to the parent; wxWidgets deletes children with their
    // parent.
    wxXmlNode* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    parent->AddChild(node);
    return TXmlNode(node);
}

// Setup values are written as held, without the fallbacks the reader applies.
void WriteSetup(wxXmlNode* root, const CConfigKunde& cfg)
{
    const TSetupData& s = cfg.SetupData;
    TXmlNode setup = AddElement(root, "Setup");
    setup.AddAttr("Schnittstelle", s.Schnittstelle);
    setup.AddAttr("UsbCom", s.UsbCom);
    setup.AddAttr("IP", s.IP);
    setup.AddAttr("Port", s.Port);
    setup.AddAttr("HttpPort", s.HttpPort);
    setup.AddAttr("LgrSerNo", s.LgrSerNo);
    setup.AddAttr("SdCardPath", s.SdCardPath);
    setup.AddAttr("Logger", s.Logger);
    setup.AddAttr("LogReset", s.LogReset);
    setup.AddAttr("LogMode", s.LogMode);
    setup.AddAttr("AnzDev", s.AnzDev);
    setup.AddAttr("AbspKrit", s.AbspKrit);
    setup.AddAttr("AbspWert", s.AbspWert);

    TXmlNode devs = AddElement(setup.GetNode(), "Devs");
    // AnzFileDev slots are written, not only AnzDev, so the slots of dropped devices survive in
    // the file and are read back in the same order.
    for (int i = 0; i < cfg.AnzFileDev && i < TAnzDevMax; ++i) {
        TXmlNode dev = AddElement(devs.GetNode(), "Dev");
        dev.AddAttr("Typ", s.DevID[i]);
        dev.AddAttr("LgQ", s.LogQuelle[i]);
        dev.AddAttr("Knt", s.Knoten[i]);
        dev.AddAttr("Ds", s.Datensatz[i]);
        dev.AddAttr("Ana", s.AnzMwAna[i]);
        dev.AddAttr("Dig", s.AnzMwDig[i]);
    }
}

void WriteBezeichnungen(wxXmlNode* root, const CConfigKunde& cfg)
{
    TXmlNode bez = AddElement(root, "Bezeichnungen");
    // Also capped by the names record, matching the bound ReadBezeichnungen uses.
    for (int i = 0; i < cfg.AnzFileDev && i < cfg.BezData.AnzDev(); ++i) {
        const TDevBez& devBez = cfg.BezData.Dev(i);
        TXmlNode dev = AddElement(bez.GetNode(), "Dev");
        dev.AddAttr("DevBez", devBez.DevBez);
        // Only the names the user gave; an empty one shows the standard name anyway.
        TXmlNode ana = AddElement(dev.GetNode(), "Ana");
        // Attributes keep their 1-based number, e.g. index 4 is "a5", so a skipped empty name does
        // not shift the others.
        for (int n = 0; n < devBez.GetAnzAna(); ++n) {
            const wxString name = devBez.GetBezAnalog(n);
            if (!name.empty())
                ana.AddAttr(wxString::Format("a%d", n + 1), name);
        }
        TXmlNode dig = AddElement(dev.GetNode(), "Dig");
        for (int n = 0; n < devBez.GetAnzDig(); ++n) {
            const wxString name = devBez.GetBezDigital(n);
            if (!name.empty())
                dig.AddAttr(wxString::Format("d%d", n + 1), name);
        }
    }
}

// Display and statistics graphs name their value and colour alike.
template <class TGraph> void WriteGraph(TXmlNode& g, const TGraph& graph)
{
    // These are the three attributes ReadGraph takes back; Dev and Mw must both be present for a
    // graph to load.
    g.AddAttr("Dev", graph.Dev);
    g.AddAttr("Mw", graph.Mw);
    g.AddAttr("Col", graph.Col);
}

void WriteProfile(wxXmlNode* root, const TMesswDiagrProfilData& data)
{
    TXmlNode profile = AddElement(root, "Profile");
    // Written from 1, and WantedAktuell subtracts 1, so index 0 is stored as "1".
    profile.AddAttr("Aktuell", data.GetAktuell() + 1);
    for (const TProfil& p : data.GetProfile()) {
        TXmlNode profil = AddElement(profile.GetNode(), "Profil");
        profil.AddAttr("Name", p.Name);
        profil.AddAttr("DiagrTitel", p.DiagrTitel);
        profil.AddAttr("YStdMin", p.YStdMin);
        profil.AddAttr("YStdMax", p.YStdMax);
        TXmlNode ana = AddElement(profil.GetNode(), "GraphsAna");
        for (const TProfilGraphAna& graph : p.GraphsAna) {
            TXmlNode g = AddElement(ana.GetNode(), "g");
            WriteGraph(g, graph);
            // Scale 0 is left out, and the reader takes that as its default.
            if (graph.Skal != 0)
                g.AddAttr("Skal", graph.Skal);
        }
        TXmlNode dig = AddElement(profil.GetNode(), "GraphsDig");
        for (const TProfilGraphDig& graph : p.GraphsDig) {
            TXmlNode g = AddElement(dig.GetNode(), "g");
            WriteGraph(g, graph);
        }
    }
}

void WriteStatProfile(wxXmlNode* root, const TStatDiagrProfilData& data)
{
    TXmlNode profile = AddElement(root, "StatProfile");
    profile.AddAttr("Aktuell", data.GetAktuell() + 1);
    for (const TStatProfil& p : data.GetProfile()) {
        TXmlNode profil = AddElement(profile.GetNode(), "Profil");
        profil.AddAttr("Name", p.Name);
        profil.AddAttr("DiagrTitel", p.DiagrTitel);
        // DiagrType is stored as its number; the reader keeps only the three known types.
        profil.AddAttr("DiagrType", p.DiagrType);
        TXmlNode graphs = AddElement(profil.GetNode(), "Graphs");
        for (const TStatProfilGraph& graph : p.Graphs) {
            TXmlNode g = AddElement(graphs.GetNode(), "g");
            WriteGraph(g, graph);
        }
    }
}

} // namespace

// The element order is fixed: File, Setup, Bezeichnungen, Profile, StatProfile, ExportCsv is the
// position order Load expects for format 3, so reordering these calls breaks reading.
void Write(const CConfigKunde& cfg, wxXmlDocument& doc)
{
    // The root carries the format number, which Load compares with SETUP_FORMAT.
    wxXmlNode* root = NewCfgXmlDocument(doc, kRoot, CConfigKunde::SETUP_FORMAT);
    // File goes first because reading Bezeichnungen is bounded by the AnzFileDev it holds.
    AddElement(root, "File").AddAttr("AnzFileDev", cfg.AnzFileDev);
    WriteSetup(root, cfg);
    WriteBezeichnungen(root, cfg);
    WriteProfile(root, cfg.MesswProfile);
    WriteStatProfile(root, cfg.StatProfile);
    // The CSV type is written as held; the reader maps an unknown value to semicolon.
    TXmlNode csv = AddElement(root, "ExportCsv");
    csv.AddAttr("Type", cfg.ExportCsvCfg.ExportCsvType);
    csv.AddAttr("Zielpfad", cfg.ExportCsvCfg.Zielpfad);
}

} // namespace SetupXml
