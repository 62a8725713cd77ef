/*
 * Converts the interface language between the toolkit's language identifiers and the two-letter
 * codes stored in the LangID attribute of the file's one element. The file is read and written
 * through the shared configuration XML helpers.
 */
#include "app/ConfigLang.h"

#include "app/CfgFile.h"
#include "app/XmlNode.h"

#include <wx/debug.h>
#include <wx/language.h>
#include <wx/xml/xml.h>

namespace {

// The highest format this program reads and the one it writes.
constexpr int kFormat = 1;

struct TLangCode
{
    const char* code;
    int langID;
};

// Each code and each identifier appears once, so lookups in both directions give one answer.
const TLangCode kLanguages[] = {
    {"de", wxLANGUAGE_GERMAN},  {"en", wxLANGUAGE_ENGLISH}, {"fr", wxLANGUAGE_FRENCH},
    {"it", wxLANGUAGE_ITALIAN}, {"es", wxLANGUAGE_SPANISH}, {"da", wxLANGUAGE_DANISH},
    {"nl", wxLANGUAGE_DUTCH},   {"cs", wxLANGUAGE_CZECH},
};

int LangIdOfCode(const wxString& code)
{
    for (const TLangCode& lang : kLanguages) {
        if (code == lang.code)
            return lang.langID;
    }
    // Portuguese has no catalog of its own; its users get English.
    if (code == "pt")
        return wxLANGUAGE_ENGLISH;
    return wxLANGUAGE_UNKNOWN;
}

} // namespace

int TCfgLang::Load(const wxString& file)
{
    // Set first so that every early return leaves the language unknown.
    LangID = wxLANGUAGE_UNKNOWN;
    wxXmlDocument doc;
    int format = 0;
    const int result = LoadCfgXml(file, doc, "Torvel_Lang", kFormat, format);
    if (result != CfgLoadOk)
        return result;

    // Only the root's first child is examined; if it is anything else, the language stays unknown.
    wxXmlNode* first = doc.GetRoot()->GetChildren();
    wxString code;
    if (first && first->GetType() == wxXML_ELEMENT_NODE && first->GetName() == "Sprache" &&
        TXmlNode(first).GetAttr("LangID", code))
        LangID = LangIdOfCode(code);
    return CfgLoadOk;
}

bool TCfgLang::Store(const wxString& file) const
{
    wxXmlDocument doc;
    wxXmlNode* root = NewCfgXmlDocument(doc, "Torvel_Lang", kFormat);
    wxXmlNode* sprache = new wxXmlNode(wxXML_ELEMENT_NODE, "Sprache");
    root->AddChild(sprache);
    TXmlNode(sprache).AddAttr("LangID", GetLangCode());
    return SaveXmlDocument(doc, file);
}

wxString TCfgLang::GetLangCode() const
{
    // A file holding "pt" reads as English and is stored back as "en".
    for (const TLangCode& lang : kLanguages) {
        if (LangID == lang.langID)
            return lang.code;
    }
    wxFAIL_MSG("GetLangCode");
    return "??";
}
