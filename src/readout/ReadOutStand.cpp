#include "readout/ReadOutStand.h"

#include "app/CfgFile.h"
#include "app/XmlNode.h"
#include "logfile/LogFileList.h"

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <cstdio>

namespace {

constexpr int kFormat = 1;
const char* const kRoot = "Torvel_Auslesestand";
const char* const kElement = "Datensatz";

bool ParseDatum(const wxString& text, TDatum& d)
{
    int tag = 0, monat = 0, jahr = 0;
    char rest = 0;
    if (std::sscanf(text.utf8_str(), "%4d-%2d-%2d%c", &jahr, &monat, &tag, &rest) != 3)
        return false;
    d = TDatum(tag, monat, jahr);
    return d.IsValid();
}

bool ParseZeit(const wxString& text, TUhrzeit& z)
{
    int std = 0, min = 0, sek = 0, msek = 0;
    char rest = 0;
    if (std::sscanf(text.utf8_str(), "%2d:%2d:%2d.%3d%c", &std, &min, &sek, &msek, &rest) != 4)
        return false;
    z = TUhrzeit(std, min, sek, msek);
    return z.IsValid();
}

wxString DatumText(const TDatum& d)
{
    return wxString::Format("%04d-%02d-%02d", d.m_Jahr, d.m_Monat, d.m_Tag);
}

wxString ZeitText(const TUhrzeit& z)
{
    return wxString::Format("%02d:%02d:%02d.%03d", z.m_Std, z.m_Min, z.m_Sek, z.m_MSek);
}

} // namespace

bool TAuslesestand::Describes(const TDatumUhrzeit& lastLog) const
{
    const TDatumUhrzeit& t = m_Neuester ? *m_Neuester : m_Zeitp;
    return m_bValid && t.GanzeSekunde() == lastLog.GanzeSekunde();
}

int64_t TAuslesestand::GetZeitUtc() const
{
    return m_UtcOffsetMin ? LokalZuUtcMs(m_Zeitp, *m_UtcOffsetMin) : LokalZuUtcMs(m_Zeitp);
}

void TAuslesestand::SetZeitUtc(int64_t utcMs)
{
    int offset = 0;
    m_Zeitp = UtcMsZuLokal(utcMs, &offset);
    m_UtcOffsetMin = offset;
}

wxString TAuslesestand::GetPath(const wxString& logXDir)
{
    return wxFileName(logXDir, "Auslesestand.xml").GetFullPath();
}

namespace {

const char* const kKommend = "Kommend";

const wxXmlNode* FindElement(const wxXmlDocument& doc, const char* name)
{
    const wxXmlNode* node = doc.GetRoot()->GetChildren();
    while (node && (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != name))
        node = node->GetNext();
    return node;
}

// One record of the file; false for anything but a complete record of a format we know.
bool ReadSatz(const wxXmlNode* node, TAuslesestand& out)
{
    const TXmlNode x(const_cast<wxXmlNode*>(node));
    TAuslesestand s;
    wxString datum, zeit;
    // Files of the last version also name where an unbroken run of stored records began; every
    // record before the stored newest now counts as stored, so that is not needed any more.
    if (!x.GetAttr("Zaehler", s.m_Zaehler) || !x.GetAttr("Adresse", s.m_Adresse) || !x.GetAttr("Datum", datum) ||
        !x.GetAttr("Zeit", zeit) || !x.GetAttr("Geloescht", s.m_bGeloescht))
        return false;
    if (s.m_Zaehler < -1 || s.m_Zaehler > 0xFFFFFF || s.m_Adresse < -1 || !ParseDatum(datum, s.m_Zeitp.m_Datum) ||
        !ParseZeit(zeit, s.m_Zeitp.m_Zeit))
        return false;
    // Files of the last version keep the local time alone. An offset that cannot be read only
    // loses what it adds: the marks and the cleared flag still tell.
    int offset = 0;
    if (x.GetAttr("UtcOffset", offset) && offset >= -24 * 60 && offset <= 24 * 60)
        s.m_UtcOffsetMin = offset;
    // What the last version did not know of the PC clock: without it, or unreadable, nothing
    // was found off. A day files' newest point beside the record that cannot be read makes the
    // record tell nothing, as its own time would.
    if (!x.GetAttr("Versatz", s.m_VersatzS) || s.m_VersatzS < 0)
        s.m_VersatzS = 0;
    if (!x.GetAttr("Vorlauf", s.m_VorlaufS))
        s.m_VorlaufS = 0;
    wxString neuDatum, neuZeit;
    if (x.GetAttr("NeuesterDatum", neuDatum) || x.GetAttr("NeuesterZeit", neuZeit)) {
        TDatumUhrzeit n;
        if (!x.GetAttr("NeuesterZeit", neuZeit) || !ParseDatum(neuDatum, n.m_Datum) || !ParseZeit(neuZeit, n.m_Zeit))
            return false;
        s.m_Neuester = n;
    }
    s.m_bValid = true;
    out = s;
    return true;
}

wxXmlNode* WriteSatz(wxXmlNode* root, const char* name, const TAuslesestand& s)
{
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    root->AddChild(node);
    TXmlNode x(node);
    x.AddAttr("Zaehler", s.m_Zaehler);
    x.AddAttr("Adresse", s.m_Adresse);
    x.AddAttr("Datum", DatumText(s.m_Zeitp.m_Datum));
    x.AddAttr("Zeit", ZeitText(s.m_Zeitp.m_Zeit));
    if (s.m_UtcOffsetMin)
        x.AddAttr("UtcOffset", *s.m_UtcOffsetMin);
    x.AddAttr("Geloescht", s.m_bGeloescht);
    if (s.m_VersatzS != 0)
        x.AddAttr("Versatz", s.m_VersatzS);
    if (s.m_VorlaufS != 0)
        x.AddAttr("Vorlauf", s.m_VorlaufS);
    if (s.m_Neuester) {
        x.AddAttr("NeuesterDatum", DatumText(s.m_Neuester->m_Datum));
        x.AddAttr("NeuesterZeit", ZeitText(s.m_Neuester->m_Zeit));
    }
    return node;
}

// Whether the day file of `tag` has exactly `groesse` bytes: the file a run was about to put
// in place is there.
bool TagHatGroesse(const wxString& logXDir, const TDatum& tag, int64_t groesse)
{
    TLogFileName name;
    name.Set(logXDir, tag);
    const wxString path = name.GetFullPath();
    return wxFileName::FileExists(path) && wxFileName::GetSize(path).GetValue() == static_cast<wxULongLong_t>(groesse);
}

} // namespace

void TAuslesestand::Load(const wxString& logXDir)
{
    *this = TAuslesestand();
    wxXmlDocument doc;
    int format = 0;
    if (logXDir.empty() || LoadCfgXml(GetPath(logXDir), doc, kRoot, kFormat, format) != CfgLoadOk)
        return;
    const wxXmlNode* node = FindElement(doc, kElement);
    TAuslesestand s;
    // A file of a run that had no record yet names only the one it was writing.
    if (node && ReadSatz(node, s))
        *this = s;
    // A run stopped between putting a day file in place and writing its record: what it
    // wrote is stored, exactly when that day's file is the one it was about to put there.
    const wxXmlNode* kommend = FindElement(doc, kKommend);
    if (!kommend)
        return;
    const TXmlNode x(const_cast<wxXmlNode*>(kommend));
    wxString tagText, groesseText;
    TDatum tag;
    long long groesse = -1;
    if (x.GetAttr("Tag", tagText) && ParseDatum(tagText, tag) && x.GetAttr("Groesse", groesseText) &&
        groesseText.ToLongLong(&groesse) && groesse >= 0 && ReadSatz(kommend, s) &&
        TagHatGroesse(logXDir, tag, groesse))
        *this = s;
    m_bEntschieden = true;
}

bool TAuslesestand::Store(const wxString& logXDir) const
{
    return StoreVorTag(logXDir, TAuslesestand(), TDatum(), -1);
}

bool TAuslesestand::StoreVorTag(const wxString& logXDir, const TAuslesestand& kommend, const TDatum& tag,
                                int64_t groesse) const
{
    const bool bKommend = kommend.m_bValid && groesse >= 0;
    if (logXDir.empty() || !(m_bValid || bKommend))
        return false;
    if (!wxFileName::DirExists(logXDir) && !wxFileName::Mkdir(logXDir, 0777, wxPATH_MKDIR_FULL))
        return false;
    wxXmlDocument doc;
    wxXmlNode* root = NewCfgXmlDocument(doc, kRoot, kFormat);
    if (m_bValid)
        WriteSatz(root, kElement, *this);
    if (bKommend) {
        TXmlNode x(WriteSatz(root, kKommend, kommend));
        x.AddAttr("Tag", DatumText(tag));
        x.AddAttr("Groesse", wxString::Format("%lld", static_cast<long long>(groesse)));
    }
    return SaveXmlDocument(doc, GetPath(logXDir));
}
