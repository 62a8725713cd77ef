/*
 * Reads and writes the installation settings as an XML file whose root holds four elements in
 * fixed order: data folder, customer management, autostart and user colours, each keeping its
 * values as attributes. Load resets to defaults, then takes the first four children by position
 * and reads each attribute through TXmlNode. Store builds a fresh document in the same order and
 * saves it. The file also supplies the default data folder, creating it where missing, and the
 * dated backup copy of a settings file.
 */
#include "app/ConfigTorvel.h"

#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "app/DatumUhrzeit.h"
#include "app/XmlNode.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

// The highest format this program reads and the one it writes.
constexpr int kFormat = 2;

const char* const kRoot = "Torvel_Config";
const char* const kDatenpfad = "Datenpfad";
const char* const kKundenverwaltung = "Kundenverwaltung";
const char* const kAutostart = "Autostart";
const char* const kBenutzerfarben = "Benutzerfarben";

// From AddChild on, root owns the new node, which is freed with the document.
wxXmlNode* AddElement(wxXmlNode* root, const char* name)
{
    wxXmlNode* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    root->AddChild(node);
    return node;
}

// An absent attribute leaves the field at the default set by Clear.
void ReadDatenpfad(const TXmlNode& node, TCfgTorvel& cfg)
{
    node.GetAttr("Basisordner", cfg.Basisordner);
}

void ReadKundenverwaltung(const TXmlNode& node, TKundenVerwaltung& kv)
{
    node.GetAttr("Aktuell", kv.Aktuell);
    node.GetAttr("bCopySetup", kv.bCopySetup);
    node.GetAttr("CopyKunde", kv.CopyKunde);
}

void ReadAutostart(const TXmlNode& node, TAutostartCfgData& as)
{
    node.GetAttr("bLoggerAuslesen", as.bLoggerAuslesen);
    node.GetAttr("bAlleAnderen", as.bAlleAnderen);
    // The names run K1, K2, ... up to the first number that is missing. Sorted first, each
    // name goes to the end of the sorted list instead of being inserted in its middle.
    wxArrayString names;
    node.GetNumberedAttrs("K", names);
    names.Sort();
    // Reserves room for the names already present plus those read, so the loop adds them without
    // regrowing.
    as.Kunden.Alloc(as.Kunden.size() + names.size());
    for (const wxString& name : names)
        as.Kunden.Add(name);
    node.GetAttr("bExportCsv", as.bExportCsv);
    // An unknown type in the file is no programming error: it reads as the default.
    int type = CSV_SEMIKOLON;
    // Only a present attribute changes the type; a stored value that IsCsvTypeValid rejects
    // becomes CSV_SEMIKOLON.
    if (node.GetAttr("ExportCsvType", type))
        as.SetExportCsvType(IsCsvTypeValid(type) ? type : CSV_SEMIKOLON);
    node.GetAttr("bPcShutdown", as.bPcShutdown);
    node.GetAttr("bIgnoreStd", as.bIgnoreStd);
    node.GetAttr("bBgProcess", as.bBgProcess);
}

void ReadBenutzerfarben(const TXmlNode& node, TCustomColors& colors)
{
    for (int i = 0; i < TAnzCustCol; ++i) {
        // Starts from the current colour, so an absent or unreadable attribute leaves the slot
        // unchanged. Attributes count from 1 and slots from 0: Farbe1 is slot 0.
        TColour colour = colors.Get(i);
        if (node.GetAttr(wxString::Format("Farbe%d", i + 1), colour))
            colors.Set(i, colour);
    }
}

// Creates the folder when it does not exist yet; a failure shows later, when the folder is used.
void MakeFolder(const wxString& path)
{
    if (!wxDirExists(path))
        wxMkdir(path, 0777);
}

} // namespace

void TKundenVerwaltung::Clear()
{
    Aktuell.clear();
    bCopySetup = false;
    CopyKunde.clear();
}

void TCfgTorvel::Clear()
{
    Basisordner.clear();
    KundenVerwaltung.Clear();
    AutostartCfgData.Clear();
    CustomColors.Clear();
}

bool TCfgTorvel::operator==(const TCfgTorvel& o) const
{
    return Basisordner == o.Basisordner && KundenVerwaltung == o.KundenVerwaltung &&
           AutostartCfgData == o.AutostartCfgData && CustomColors == o.CustomColors;
}

int TCfgTorvel::Load(const wxString& file)
{
    // Clearing first means every early return, and every element not found, leaves the defaults.
    Clear();
    wxXmlDocument doc;
    int format = 0;
    const int result = LoadCfgXml(file, doc, kRoot, kFormat, format);
    if (result != CfgLoadOk)
        return result;

    // Each position expects one element; an element elsewhere is ignored.
    int position = 0;
    // Any child, element or not, uses up a position, and the loop stops after four. If the first
    // child is anything but Datenpfad, the data folder keeps its default.
    for (wxXmlNode* child = doc.GetRoot()->GetChildren(); child && position < 4; child = child->GetNext()) {
        ++position;
        const TXmlNode node(child);
        const bool element = child->GetType() == wxXML_ELEMENT_NODE;
        const wxString& name = child->GetName();
        if (position == 1 && element && name == kDatenpfad)
            ReadDatenpfad(node, *this);
        else if (position == 2 && element && name == kKundenverwaltung)
            ReadKundenverwaltung(node, KundenVerwaltung);
        else if (position == 3 && element && name == kAutostart)
            ReadAutostart(node, AutostartCfgData);
        else if (position == 4 && element && name == kBenutzerfarben)
            ReadBenutzerfarben(node, CustomColors);
    }
    // Unknown or misplaced elements do not make the file count as damaged.
    return CfgLoadOk;
}

bool TCfgTorvel::Store(const wxString& file) const
{
    wxXmlDocument doc;
    // Elements go in the order Load expects them by position.
    wxXmlNode* root = NewCfgXmlDocument(doc, kRoot, kFormat);

    TXmlNode datenpfad(AddElement(root, kDatenpfad));
    datenpfad.AddAttr("Basisordner", Basisordner);

    TXmlNode kv(AddElement(root, kKundenverwaltung));
    kv.AddAttr("Aktuell", KundenVerwaltung.Aktuell);
    kv.AddAttr("bCopySetup", KundenVerwaltung.bCopySetup);
    kv.AddAttr("CopyKunde", KundenVerwaltung.CopyKunde);

    const TAutostartCfgData& as = AutostartCfgData;
    TXmlNode autostart(AddElement(root, kAutostart));
    autostart.AddAttr("bLoggerAuslesen", as.bLoggerAuslesen);
    autostart.AddAttr("bAlleAnderen", as.bAlleAnderen);
    // The customers are written as numbered attributes with prefix K, which ReadAutostart reads
    // back and sorts.
    autostart.AddNumberedAttrs("K", as.Kunden);
    autostart.AddAttr("bExportCsv", as.bExportCsv);
    // Written as held; the check against IsCsvTypeValid happens only when reading.
    autostart.AddAttr("ExportCsvType", as.ExportCsvType);
    autostart.AddAttr("bPcShutdown", as.bPcShutdown);
    autostart.AddAttr("bIgnoreStd", as.bIgnoreStd);
    autostart.AddAttr("bBgProcess", as.bBgProcess);

    TXmlNode farben(AddElement(root, kBenutzerfarben));
    for (int i = 0; i < TAnzCustCol; ++i)
        farben.AddAttr(wxString::Format("Farbe%d", i + 1), CustomColors.Get(i));

    return SaveXmlDocument(doc, file);
}

wxString GetDefaultDatenpfad()
{
    wxString path = wxStandardPaths::Get().GetDocumentsDir();
    // Drops a trailing slash before the subfolders are appended, so "/home/u/Documents/" becomes
    // "/home/u/Documents" and no double slash appears.
    if (path.EndsWith("/") && path.length() > 1)
        path.RemoveLast();
    path += "/Vendrik";
    // Each level is created in turn, as wxMkdir makes a single folder.
    MakeFolder(path);
    path += "/Torvel";
    MakeFolder(path);
    return path;
}

wxString GetCfgBackupFileName(const wxString& file, const TDatumUhrzeit& now)
{
    // Date and time come from the caller, not the clock. Two backups within the same second get
    // the same name, and the second replaces the first.
    return file + "_" + now.m_Datum.StrIso() + "_" + now.m_Zeit.Str(4) + ".bak";
}

bool BackupCfgFile(const wxString& file, const TDatumUhrzeit& now)
{
    std::string bytes;
    // The whole file is read first; a missing or unreadable file gives false and nothing is
    // written. The bytes are copied unchanged, even those of a damaged file.
    return ReadCfgFile(file, bytes) == CfgLoadOk && AtomicWriteFile(GetCfgBackupFileName(file, now), bytes);
}
