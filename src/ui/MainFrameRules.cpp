/*
 * Answers the main window's questions that need no window of its own: the title text, which logger
 * types get the current-values page, when the logger settings and web interface commands apply,
 * which commands change the customer's data, when a note may be added, lookups in the language
 * table, and where the manual lies. The functions hold no state of their own. They read only their
 * arguments, the constant table g_Lang and the translation catalog, so the frame may call them in
 * any order and as often as it likes.
 */
#include "ui/MainFrameRules.h"

#include "device/SetupData.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace {

// The notices and failure texts stay in their own language: they must be readable by whoever
// just chose that language, whatever the interface shows now.
const TLangEntry g_Lang[kAnzLang] = {
    {6012, wxLANGUAGE_GERMAN, "de", "Deutsch", wxTRANSLATE("Deutsch"),
     "Beenden und starten Sie das Programm erneut, um es in der gewählten Sprache auszuführen.",
     "Fehler beim Ändern der Sprache. Die Konfigurationsdatei \"%s\" konnte nicht geschrieben werden."},
    {6013, wxLANGUAGE_ENGLISH, "en", "English", wxTRANSLATE("Englisch"),
     "Exit the program and restart it to continue execution in the selected language.",
     "Error when changing the language. The configuration file \"%s\" could not be written."},
    {6014, wxLANGUAGE_FRENCH, "fr", "Français", wxTRANSLATE("Französisch"),
     "Quittez puis redémarrez le programme afin de l'exécuter dans la langue sélectionnée.",
     "Erreur lors de la modification de la langue. Le fichier de configuration \"%s\" n'a pas pu être écrit."},
    {6015, wxLANGUAGE_ITALIAN, "it", "Italiano", wxTRANSLATE("Italienisch"),
     "Chiudere e riavviare il programma per eseguirlo nella lingua desiderata.",
     "Errore durante la modifica della lingua. Impossibile scrivere il file di configurazione \"%s\"."},
    {6016, wxLANGUAGE_SPANISH, "es", "Español", wxTRANSLATE("Spanisch"),
     "Finalice e inicie de nuevo el programa para ejecutarlo en el idioma seleccionado.",
     "Error al cambiar el idioma. No se ha podido registrar el archivo de configuración \"%s\"."},
    {6017, wxLANGUAGE_DANISH, "da", "Dansk", wxTRANSLATE("Dänisch"),
     "Luk og genstart programmet for at køre det i det valgte sprog.",
     "Fejl ved ændring af sprog. Der kunne ikke skrives til konfigurationsfilen \"%s\"."},
    {6018, wxLANGUAGE_DUTCH, "nl", "Nederlands", wxTRANSLATE("Niederländisch"),
     "Beëindig en start het programma opnieuw om het in de geweste taal uit te voeren.",
     "Fout bij het wijzigen van de taal. Het configuratiebestand \"%s\" kon niet worden geschreven."},
    {6019, wxLANGUAGE_CZECH, "cs", "Čeština", wxTRANSLATE("Tschechisch"),
     "Ukončete a restartujte programy pro spuštění zvolené řeči.",
     "Chyba při změně jazyka. Konfigurační data \"%s\" nemohou být zapsána."},
};

} // namespace

wxString MainFrameTitle(const wxString& kunde, bool bWriteable)
{
    // The name is fixed and never translated. For kunde "Muster" and bWriteable false the result
    // is "Torvel [Muster] - " followed by the translated "Schreibgeschützt". An empty name adds no
    // brackets.
    wxString title = "Torvel";
    if (!kunde.empty())
        title += wxString::Format(" [%s]", kunde);
    if (!bWriteable)
        title += wxString::Format(" - %s", _("Schreibgeschützt"));
    return title;
}

bool HasDisplayPage(int loggerTyp)
{
    // Every logger type not named here gets the page, including types added later.
    return loggerTyp != LOGGER_SDCARD && loggerTyp != LOGGER_KWX;
}

bool IsLoggerEinstellungenEnabled(const TSetupData& setup)
{
    return setup.Logger == LOGGER_PXHUB;
}

bool IsWebInterfaceEnabled(const TSetupData& setup)
{
    // Both conditions must hold. A KWX logger on any other interface gets no web command, and
    // neither does any other logger on TCP or the portal.
    return setup.Logger == LOGGER_KWX && (setup.Schnittstelle == SST_TCP || setup.Schnittstelle == SST_PORTAL);
}

bool IsLoggerChangingCommand(int id)
{
    // This checks the id alone and knows nothing of the setup or of whether the customer may be
    // written; the caller combines the two.
    return id == ID_LOGGER_AUSLESEN || id == ID_LOGGER_LOESCHEN || id == ID_LOGGER_EINSTELLUNGEN;
}

bool IsNotizAddEnabled(bool bWriteable, bool bNotizenVerwOpen)
{
    return bWriteable && !bNotizenVerwOpen;
}

const TLangEntry& GetLangEntry(int index)
{
    wxASSERT(index >= 0 && index < kAnzLang);
    // An index outside 0..kAnzLang-1 asserts in debug builds and otherwise falls back to entry 0,
    // German, so the reference never points past the table. For index 8 a release build returns
    // the German entry.
    return g_Lang[index >= 0 && index < kAnzLang ? index : 0];
}

const TLangEntry* FindLangByMenuId(int menuId)
{
    // This is a linear search over the eight entries. The menu ids are distinct, so at most one
    // entry matches.
    for (const TLangEntry& e : g_Lang) {
        if (e.menuId == menuId)
            return &e;
    }
    return nullptr;
}

const TLangEntry* FindLangByLangId(int langId)
{
    // The first entry with that toolkit language wins. A language id outside the table, for
    // example one read from a configuration, gives null.
    for (const TLangEntry& e : g_Lang) {
        if (e.langId == langId)
            return &e;
    }
    return nullptr;
}

wxString GetManualPath(const wxString& exeDir, const wxString& langCode)
{
    // wxFileName keeps directory and file name apart, so the two AppendDir calls extend only the
    // directory. For exeDir "/opt/torvel" and code "fr" the result is
    // /opt/torvel/res/fr/Torvel.pdf. Whether the file exists is not checked here.
    wxFileName fn(exeDir, "Torvel.pdf");
    fn.AppendDir("res");
    fn.AppendDir(langCode);
    return fn.GetFullPath();
}
