/*
 * Turns raw file reads and XML parsing into the shared settings result codes. ReadCfgFile maps the
 * results of ReadWholeFile, LoadCfgXmlFile parses the bytes, CheckCfgXmlRoot checks the root and
 * its format number, and LoadCfgXml chains the last two. NewCfgXmlDocument builds a matching root
 * for writing.
 */
#include "app/CfgFile.h"

#include "app/AtomicFile.h"
#include "app/XmlNode.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

int ReadCfgFile(const wxString& path, std::string& bytes, size_t maxBytes)
{
    // A folder or device of that name counts as missing, and a file that is too large or cannot be
    // read counts as damaged, so callers see only four outcomes.
    switch (ReadWholeFile(path, bytes, maxBytes)) {
    case EFileRead::Ok: return CfgLoadOk;
    case EFileRead::Missing:
    case EFileRead::NotRegular: return CfgLoadMissing;
    case EFileRead::NoAccess: return CfgLoadNoAccess;
    case EFileRead::ReadError:
    case EFileRead::TooLarge: break;
    }
    return CfgLoadDamaged;
}

int LoadCfgXmlFile(const wxString& path, wxXmlDocument& doc)
{
    std::string bytes;
    const int result = ReadCfgFile(path, bytes);
    if (result != CfgLoadOk)
        return result;
    // An empty file is reported as damaged and is not handed to the parser.
    if (bytes.empty())
        return CfgLoadDamaged;

    // A damaged file is a result code, not a log message.
    wxLogNull noLog;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // All three checks must pass, so a parse that succeeds but leaves no root still counts as
    // damaged.
    if (!doc.Load(in, "UTF-8") || !doc.IsOk() || !doc.GetRoot())
        return CfgLoadDamaged;
    return CfgLoadOk;
}

int LoadCfgXml(const wxString& path, wxXmlDocument& doc, const wxString& rootName, int maxFormat, int& format)
{
    const int result = LoadCfgXmlFile(path, doc);
    return result == CfgLoadOk ? CheckCfgXmlRoot(doc, rootName, maxFormat, format) : result;
}

int CheckCfgXmlRoot(const wxXmlDocument& doc, const wxString& rootName, int maxFormat, int& format)
{
    wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetType() != wxXML_ELEMENT_NODE || root->GetName() != rootName)
        return CfgLoadDamaged;
    int value = 0;
    if (!TXmlNode(root).GetAttr("format", value))
        return CfgLoadDamaged;
    // A newer format returns before format is written, so on any result but CfgLoadOk the caller's
    // format keeps its old value.
    if (value > maxFormat)
        return CfgLoadNewer;
    format = value;
    return CfgLoadOk;
}

wxXmlNode* NewCfgXmlDocument(wxXmlDocument& doc, const wxString& rootName, int format)
{
    doc.SetVersion("1.0");
    doc.SetFileEncoding("UTF-8");
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, rootName);
    TXmlNode(root).AddAttr("format", format);
    doc.SetRoot(root);
    return root;
}
