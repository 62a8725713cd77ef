/*
 * Reads and writes the window-placement record as an XML document with root "Torvel_Window" and
 * format kFormat. Load resets every placement and lets LoadCfgXml check the file and its format.
 * It then matches the root's children to the four placements by position, taking each only when
 * its name fits and the file's format reaches the slot's minimum. Store writes the four elements
 * in that same order.
 */
#include "app/ConfigWindow.h"

#include "app/CfgFile.h"
#include "app/XmlNode.h"

#include <wx/xml/xml.h>

namespace {

// The highest format this program reads and the one it writes. Format 1 had no display-profile
// dialog at position 2.
constexpr int kFormat = 3;

// bMax is read when present, while x/y and width/height are taken only as pairs, so a file with x
// but no y keeps the default position.
void ReadPos(const TXmlNode& node, TWindowPos& pos)
{
    node.GetAttr("bMax", pos.bMax);
    int a = 0;
    int b = 0;
    if (node.GetAttr("x", a) && node.GetAttr("y", b)) {
        pos.x = a;
        pos.y = b;
    }
    if (node.GetAttr("width", a) && node.GetAttr("height", b)) {
        pos.width = a;
        pos.height = b;
    }
}

void WritePos(wxXmlNode* root, const char* name, const TWindowPos& pos)
{
    wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    root->AddChild(element);
    TXmlNode node(element);
    node.AddAttr("bMax", pos.bMax);
    node.AddAttr("x", pos.x);
    node.AddAttr("y", pos.y);
    node.AddAttr("width", pos.width);
    node.AddAttr("height", pos.height);
}

} // namespace

void TCfgWindow::Clear()
{
    *this = TCfgWindow();
}

int TCfgWindow::Load(const wxString& file)
{
    // Cleared first, so every early return below leaves default placements.
    Clear();
    wxXmlDocument doc;
    int format = 0;
    const int result = LoadCfgXml(file, doc, "Torvel_Window", kFormat, format);
    if (result != CfgLoadOk)
        return result;

    struct TSlot
    {
        const char* name;
        TWindowPos* pos;
        int minFormat;
    };
    const TSlot slots[] = {
        {"MainFrame", &MainFrame, 0},
        {"ProfilDlg", &ProfilDlg, 2},
        {"StatProfDlg", &StatProfDlg, 0},
        {"NotizenVerwDlg", &NotizenVerwDlg, 0},
    };
    // Each position expects one element; an element elsewhere is ignored.
    size_t position = 0;
    for (wxXmlNode* child = doc.GetRoot()->GetChildren(); child && position < 4; child = child->GetNext()) {
        // Example: in a format 1 file, a ProfilDlg element at the second position is skipped
        // because 1 < minFormat 2, and the dialog keeps its default placement.
        const TSlot& slot = slots[position++];
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == slot.name &&
            format >= slot.minFormat)
            ReadPos(TXmlNode(child), *slot.pos);
    }
    return CfgLoadOk;
}

bool TCfgWindow::Store(const wxString& file) const
{
    wxXmlDocument doc;
    wxXmlNode* root = NewCfgXmlDocument(doc, "Torvel_Window", kFormat);
    WritePos(root, "MainFrame", MainFrame);
    WritePos(root, "ProfilDlg", ProfilDlg);
    WritePos(root, "StatProfDlg", StatProfDlg);
    WritePos(root, "NotizenVerwDlg", NotizenVerwDlg);
    return SaveXmlDocument(doc, file);
}
