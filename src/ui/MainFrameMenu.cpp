// The main window's menu bar, accelerator table and tool bar.

#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/NamedTool.h"
#include "app/ToolBitmapDc.h"
#include "ui/MainFrameRules.h"

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <vector>

namespace {

// The tool pictures: small drawings made here, so the program needs no image files.
enum class ETool { Neu, Open, Print, Setup, NotizAdd, NotizenVerw, Auslesen, Loeschen };

wxBitmap MakeToolBitmap(ETool tool)
{
    // DrawToolBitmap hands the lambda a device context and the colour set. The tool is captured by
    // value, and each case sets its own brush before filling shapes whose coordinates stay within
    // 0..15.
    return DrawToolBitmap([tool](wxDC& dc, const TToolFarben& farben) {
        const wxColour& blau = farben.blau;
        const wxColour& gelb = farben.gelb;
        const wxColour& gruen = farben.gruen;
        const wxColour& rot = farben.rot;
        // The switch has a case for each of the eight ETool values. A new enumerator needs its own
        // case here, or its picture gets nothing drawn by this lambda.
        switch (tool) {
        case ETool::Neu: // a page with a star
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(3, 1, 10, 14);
            dc.SetBrush(wxBrush(gelb));
            dc.DrawCircle(11, 4, 3);
            break;
        case ETool::Open: // a folder
            dc.SetBrush(wxBrush(gelb));
            dc.DrawRectangle(1, 5, 14, 9);
            dc.DrawRectangle(1, 3, 6, 3);
            break;
        case ETool::Print: // a printer
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(4, 1, 8, 6);
            dc.SetBrush(wxBrush(wxColour(150, 150, 150)));
            dc.DrawRectangle(1, 6, 14, 7);
            break;
        case ETool::Setup: // a cog
            dc.SetBrush(wxBrush(blau));
            dc.DrawCircle(8, 8, 6);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(8, 8, 2);
            break;
        case ETool::NotizAdd: // a note with a plus
            dc.SetBrush(wxBrush(gelb));
            dc.DrawRectangle(2, 2, 12, 12);
            dc.DrawLine(8, 4, 8, 12);
            dc.DrawLine(4, 8, 12, 8);
            break;
        case ETool::NotizenVerw: // a stack of notes
            dc.SetBrush(wxBrush(gelb));
            dc.DrawRectangle(4, 1, 11, 10);
            dc.DrawRectangle(1, 5, 11, 10);
            break;
        case ETool::Auslesen: // an arrow out of the logger
            dc.SetBrush(wxBrush(gruen));
            dc.DrawRectangle(1, 2, 8, 12);
            dc.DrawLine(9, 8, 15, 8);
            dc.DrawLine(12, 5, 15, 8);
            dc.DrawLine(12, 11, 15, 8);
            break;
        case ETool::Loeschen: // the logger crossed out
            dc.SetBrush(wxBrush(gruen));
            dc.DrawRectangle(1, 2, 8, 12);
            // The cross alone gets a pen two pixels wide. It is set after the logger's body is
            // filled, so the body's outline keeps the pen it had.
            dc.SetPen(wxPen(rot, 2));
            dc.DrawLine(8, 6, 15, 13);
            dc.DrawLine(15, 6, 8, 13);
            break;
        }
    });
}

// The frame's shortcut keys. The accelerator table and the menu items that show a key both
// take them from here.
struct TShortcut
{
    // These are modifier flags as wxAcceleratorEntry takes them, such as wxACCEL_CTRL, or
    // wxACCEL_NORMAL for a bare key.
    int flags;
    // This is a character such as 'N' or one of the toolkit's WXK_ key codes.
    int key;
    // This is the command id the key fires, and also the id MenuLabel looks up.
    int id;
};
// Each id appears once. MenuLabel returns at the first match, so a second entry for one id would
// still work as a key but would never be shown in the menu. Bare F4 opens the web interface and
// Alt+F4 exits; only the flags tell the two apart.
const TShortcut kShortcuts[] = {
    {wxACCEL_CTRL, 'N', wxID_NEW},           {wxACCEL_CTRL, 'O', wxID_OPEN},
    {wxACCEL_CTRL, 'P', wxID_PRINT},         {wxACCEL_ALT, WXK_F4, wxID_EXIT},
    {wxACCEL_NORMAL, WXK_F4, ID_LOGGER_WEB}, {wxACCEL_NORMAL, WXK_F1, ID_MANUAL},
};

// The translated label with the item's key named as the toolkit names it in every language.
// The toolkit reads the key after the tab; a modifier it does not know by that name ("Strg"
// wherever its own German catalog is not loaded, as in a language without a catalog of ours)
// it drops, and the item would then fire on the bare letter.
wxString MenuLabel(int id, const wxString& label)
{
    // Everything from the first tab on is dropped, so a key written in the German text or in its
    // translation never reaches the menu. For "&Neuer Kunde...\tStrg+N" the text is "&Neuer
    // Kunde...", and the result appends a tab and ToRawString of Ctrl+N, the toolkit's
    // untranslated key name.
    const wxString text = label.BeforeFirst('\t');
    for (const TShortcut& k : kShortcuts) {
        if (k.id == id)
            return text + "\t" + wxAcceleratorEntry(k.flags, k.key).ToRawString();
    }
    // With no entry for the id, the label comes back without any key text, even if its translation
    // names one.
    return text;
}

// Checks the item of the program's current language.
void InitMenuLang(wxMenu& menu)
{
    // GetAppData may return null. In that case, as for a language id missing from the table,
    // wxCHECK_RET reports the failure and returns without checking any item, so the radio items
    // stay as AppendRadioItem left them.
    const TAppData* data = GetAppData();
    const TLangEntry* lang = data ? FindLangByLangId(data->m_CfgLang.LangID) : nullptr;
    wxCHECK_RET(lang, "unknown language");
    menu.Check(lang->menuId, true);
}

} // namespace

void CMainFrame::CreateMenuBar()
{
    // Each submenu is handed to its parent menu and each menu to the bar; once SetMenuBar runs,
    // the frame owns the bar. None of these objects is deleted here.
    auto* menuExport = new wxMenu;
    menuExport->Append(ID_EXPORT_DATEN, _("Daten..."), _("LOG-Daten in eine CSV-Datei exportieren"));
    menuExport->Append(ID_EXPORT_NOTIZEN, _("Notizen..."), _("Notizen in eine CSV-Datei exportieren"));

    auto* menuDatei = new wxMenu;
    // Only items with an entry in kShortcuts go through MenuLabel, and MenuLabel replaces the
    // "\tStrg+N" written in the string with the table's key.
    menuDatei->Append(wxID_NEW, MenuLabel(wxID_NEW, _("&Neuer Kunde...\tStrg+N")),
                      _("Neuen Kunden hinzufügen"));
    menuDatei->Append(wxID_OPEN, MenuLabel(wxID_OPEN, _("Kunde &öffnen...\tStrg+O")), _("Kunde öffnen"));
    menuDatei->Append(ID_KUNDEN_VERW, _("Kunden verwalten..."), _("Kunden verwalten"));
    menuDatei->AppendSeparator();
    menuDatei->Append(ID_SETUP, _("Setup..."), _("Einstellungen des geöffneten Kunden"));
    menuDatei->AppendSeparator();
    menuDatei->Append(ID_NOTIZ_ADD, _("Notiz hinzufügen..."), _("Notiz zum geöffneten Kunden hinzufügen"));
    menuDatei->Append(ID_NOTIZEN_VERW, _("Notizen verwalten..."),
                      _("Notizen des geöffneten Kunden verwalten"));
    menuDatei->AppendSeparator();
    menuDatei->AppendSubMenu(menuExport, _("Exportieren"), wxString());
    menuDatei->AppendSeparator();
    menuDatei->Append(wxID_PRINT, MenuLabel(wxID_PRINT, _("&Drucken...\tStrg+P")),
                      _("Druckt die aktuelle Ansicht"));
    menuDatei->AppendSeparator();
    menuDatei->Append(wxID_EXIT, MenuLabel(wxID_EXIT, _("&Beenden\tAlt+F4")), _("Beendet das Programm"));

    auto* menuLogger = new wxMenu;
    menuLogger->Append(ID_LOGGER_AUSLESEN, _("Daten auslesen"),
                       _("Liest die am Logger gespeicherten Daten aus"));
    menuLogger->Append(ID_LOGGER_LOESCHEN, _("Daten löschen"), _("Löscht die am Logger gespeicherten Daten"));
    menuLogger->AppendSeparator();
    menuLogger->Append(ID_LOGGER_EINSTELLUNGEN, _("Einstellungen..."), _("Geräteeinstellungen des Loggers"));
    menuLogger->Append(ID_LOGGER_WEB, MenuLabel(ID_LOGGER_WEB, _("Web-Oberfläche...\tF4")),
                       _("Startet die Web-Oberfläche des Loggers"));
    menuLogger->AppendSeparator();
    menuLogger->Append(ID_LOGGER_INFO, _("Info..."), _("Zeigt Informationen über den verbunden Logger"));

    auto* menuSprache = new wxMenu;
    // There is one radio item per table entry, in table order, with ids 6012..6019. The label is
    // the language's own name in UTF-8, never translated. The help is the German name, which
    // wxTRANSLATE only marks, so it is translated here by wxGetTranslation at run time.
    for (int i = 0; i < kAnzLang; ++i) {
        const TLangEntry& lang = GetLangEntry(i);
        menuSprache->AppendRadioItem(lang.menuId, wxString::FromUTF8(lang.label),
                                     wxGetTranslation(lang.help));
    }
    // This must follow the loop, since it checks an item by menu id and that item has to exist.
    InitMenuLang(*menuSprache);

    auto* menuOptionen = new wxMenu;
    menuOptionen->AppendSubMenu(menuSprache, _("Sprache"), _("Sprache in der das Programm ausgeführt wird"));
    menuOptionen->Append(ID_GRUNDEINSTELLUNGEN, _("Grundeinstellungen..."),
                         _("Grundeinstellungen des Programms"));
    menuOptionen->AppendSeparator();
    menuOptionen->Append(ID_AUTOSTART, _("Autostart..."),
                         _("Konfiguration für das automatische Auslesen von Datenloggern"));

    auto* menuHilfe = new wxMenu;
    menuHilfe->Append(ID_MANUAL, MenuLabel(ID_MANUAL, _("Manual\tF1")),
                      _("Öffnet die Bedienungsanleitung des Programms"));
    menuHilfe->AppendSeparator();
    // The program name goes in through %s, so translations keep it unchanged.
    menuHilfe->Append(wxID_ABOUT, wxString::Format(_("Info über %s"), "Torvel") + "...",
                      _("Zeigt Informationen über das Programm"));

    m_pMenuBar = new wxMenuBar;
    m_pMenuBar->Append(menuDatei, _("&Datei"));
    m_pMenuBar->Append(menuLogger, _("&Logger"));
    m_pMenuBar->Append(menuOptionen, _("&Optionen"));
    m_pMenuBar->Append(menuHilfe, _("&Hilfe"));
    SetMenuBar(m_pMenuBar);
}

void CMainFrame::SetAccelerators()
{
    // Builds the table from the same kShortcuts that MenuLabel reads, so changing a key there
    // changes both the accelerator and the menu text. The six entries give six accelerators.
    std::vector<wxAcceleratorEntry> entries;
    for (const TShortcut& k : kShortcuts)
        entries.emplace_back(k.flags, k.key, k.id);
    // The count is cast because the wxAcceleratorTable constructor takes an int.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void CMainFrame::CreateToolBar()
{
    // The call is qualified with wxFrame:: because the frame's own CreateToolBar, which takes no
    // arguments, hides the base overload.
    m_pToolBar = wxFrame::CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, wxToolBarNameStr);
    // Each tool gets a short tip, a longer help text and its picture from MakeToolBitmap. The ids
    // are the same as the menu items', so a click reaches the same command handler as the menu.
    auto add = [this](int id, ETool bild, const wxString& tip, const wxString& hilfe) {
        AddNamedTool(m_pToolBar, id, MakeToolBitmap(bild), tip, wxITEM_NORMAL, hilfe);
    };
    add(wxID_NEW, ETool::Neu, _("Neuer Kunde..."), _("Neuen Kunden hinzufügen"));
    add(wxID_OPEN, ETool::Open, _("Kunde öffnen..."), _("Kunde öffnen"));
    m_pToolBar->AddSeparator();
    add(wxID_PRINT, ETool::Print, _("Drucken..."), _("Druckt die aktuelle Ansicht"));
    m_pToolBar->AddSeparator();
    add(ID_SETUP, ETool::Setup, _("Setup..."), _("Einstellungen des geöffneten Kunden"));
    m_pToolBar->AddSeparator();
    add(ID_NOTIZ_ADD, ETool::NotizAdd, _("Notiz hinzufügen..."), _("Notiz zum geöffneten Kunden hinzufügen"));
    add(ID_NOTIZEN_VERW, ETool::NotizenVerw, _("Notizen verwalten..."),
        _("Notizen des geöffneten Kunden verwalten"));
    m_pToolBar->AddSeparator();
    add(ID_LOGGER_AUSLESEN, ETool::Auslesen, _("Logger auslesen"),
        _("Liest die am Logger gespeicherten Daten aus"));
    add(ID_LOGGER_LOESCHEN, ETool::Loeschen, _("Daten am Logger löschen"),
        _("Löscht die am Logger gespeicherten Daten"));
    // Realize must follow the last tool and separator; only then is the bar built from them.
    m_pToolBar->Realize();
    SetToolBar(m_pToolBar);
}
