#pragma once
// The main window's decisions that need no window: its title, which pages and commands a setup
// allows, the language menu's table and where the manual lies. The frame asks these and only
// shows the result.

#include <wx/string.h>

struct TSetupData;

// Window ids of the main window's own commands and of its notebook.
enum {
    ID_KUNDEN_VERW = 6000,
    ID_SETUP = 6001,
    ID_NOTIZ_ADD = 6002,
    ID_NOTIZEN_VERW = 6003,
    ID_EXPORT_DATEN = 6005,
    ID_EXPORT_NOTIZEN = 6006,
    ID_LOGGER_AUSLESEN = 6007,
    ID_LOGGER_LOESCHEN = 6008,
    ID_LOGGER_EINSTELLUNGEN = 6009,
    ID_LOGGER_WEB = 6010,
    ID_LOGGER_INFO = 6011,
    ID_LANG_FIRST = 6012, // German; the eight languages follow in table order up to 6019
    ID_LANG_LAST = 6019,
    ID_AUTOSTART = 6020,
    ID_GRUNDEINSTELLUNGEN = 6021,
    ID_MANUAL = 6022,
    ID_MAIN_NOTEBOOK = 6100,
    ID_NOTIZ_ADD_DLG = 6101,
    ID_NOTIZEN_VERW_DLG = 6102,
};

// Index of the current-values page in the notebook, after the diagram (0) and statistics (1).
constexpr int iDsplPage = 2;

// "Torvel", then " [name]" for a customer other than the own data, then " - " and the
// translated "Schreibgeschützt" when the customer may not be written.
wxString MainFrameTitle(const wxString& kunde, bool bWriteable);

// The current-values page serves every logger type but the HTTP logger (164) and the SD card of
// a Q5 controller (135), which deliver no current values.
bool HasDisplayPage(int loggerTyp);
// "Einstellungen..." of the logger menu: only the Ethernet logger (163) has settings of its own.
bool IsLoggerEinstellungenEnabled(const TSetupData& setup);
// "Web-Oberfläche...": the HTTP logger (164) reached on the local network (1) or through the web
// portal (2).
bool IsWebInterfaceEnabled(const TSetupData& setup);
// The logger commands that change what belongs to the customer: the read-out (it writes the day
// files and clears the logger as the setup says), "Daten löschen" and the Ethernet logger's own
// settings. A copy of the program that holds the customer read-only offers none of them, by no
// road; reading the logger's information and current values stays open to it.
bool IsLoggerChangingCommand(int id);
// Adding a note: the customer may be written and the notes management dialog is not open.
bool IsNotizAddEnabled(bool bWriteable, bool bNotizenVerwOpen);

// One entry of the language menu.
struct TLangEntry
{
    int menuId;          // 6012 .. 6019
    int langId;          // the toolkit's wxLANGUAGE_...
    const char* code;    // "de", "en", ...
    const char* label;   // the language's own name, UTF-8, never translated
    const char* help;    // the German name, marked for translation
    const char* notice;  // restart notice in that language, UTF-8, never translated
    const char* failure; // failure text in that language with one %s for the file, UTF-8
};

constexpr int kAnzLang = 8;
// The eight entries in menu order.
const TLangEntry& GetLangEntry(int index);
// The entry of a menu id, or null.
const TLangEntry* FindLangByMenuId(int menuId);
// The entry of a toolkit language, or null for a language the program does not offer.
const TLangEntry* FindLangByLangId(int langId);

// <exeDir>/res/<lang>/Torvel.pdf
wxString GetManualPath(const wxString& exeDir, const wxString& langCode);
