/*
 * Turns a read-out's phase or its reading progress into a translatable German status line, with
 * each string looked up in the wx catalog through _() or wxPLURAL.
 */
#include "readout/ReadOutStatusTxt.h"

#include "readout/ReadOut.h"

#include <wx/intl.h>
#include <wx/numformatter.h>

wxString GetStatusTxt(int phase)
{
    switch (phase) {
    case RDOUT_PHASE_INIT:
        return _("Initialisieren...");
    case RDOUT_PHASE_LESEN:
        return _("Daten einlesen...");
    case RDOUT_PHASE_VERARBEITEN:
        return _("Daten verarbeiten...");
    case RDOUT_PHASE_SCHREIBEN:
        return _("Log-Dateien schreiben...");
    case RDOUT_PHASE_FERTIG:
        return _("Auslesen des Loggers erfolgreich beendet!");
    case RDOUT_PHASE_UNVOLLSTAENDIG:
        return _("Auslesen des Loggers unvollständig beendet!");
    default:
        wxFAIL_MSG("Assert failure");
        return wxString();
    }
}

wxString GetReadStatusTxt(int done, int total, int kind)
{
    switch (kind) {
    // The positional %1$d and %2$d let a translation put done and total in another order; done 3
    // of total 1 still takes the singular entry, as the form follows total alone.
    case 0:
        return wxString::Format(
            wxPLURAL("%1$d von %2$d Zeitpunkt gelesen", "%1$d von %2$d Zeitpunkten gelesen", total), done, total);
    case 1:
        // The counts are formatted as text first, so this format takes them with %s; widening int
        // to long loses nothing.
        return wxString::Format(wxPLURAL("%1$s von %2$s Byte gelesen", "%1$s von %2$s Bytes gelesen", total),
                                wxNumberFormatter::ToString(static_cast<long>(done),
                                                            wxNumberFormatter::Style_WithThousandsSep),
                                wxNumberFormatter::ToString(static_cast<long>(total),
                                                            wxNumberFormatter::Style_WithThousandsSep));
    default:
        wxFAIL_MSG("Assert failure");
        return wxString();
    }
}
