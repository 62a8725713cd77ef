/*
 * Tick counts the countdown down one second per call and asks for a request once it reaches 1,
 * unless stopped. NachAnfrage sets the next countdown and the wait sum from a request's outcome.
 * GetStatusTxt builds the status line from the state and countdown.
 */
#include "ui/display/DisplayRefresh.h"

#include "app/DatumUhrzeit.h"

#include <wx/debug.h>
#include <wx/intl.h>

namespace {

wxString CountdownTxt(int sek)
{
    return wxString::Format(wxPLURAL("Aktualisierung in %d Sekunde", "Aktualisierung in %d Sekunden", sek),
                            sek);
}

} // namespace

void TDisplayRefresh::Init()
{
    m_RefreshState = STATE_ZAEHLT;
    m_WaitSum = 0;
    m_Countdown = 1;
}

TDisplayRefresh::TTick TDisplayRefresh::Tick()
{
    // After good values the countdown is 30: 29 ticks bring it to 1, and the 30th asks for the
    // request.
    if (m_Countdown > 1) {
        --m_Countdown;
        return TICK_ZAEHLT;
    }
    return m_RefreshState == STATE_GESTOPPT ? TICK_GESTOPPT : TICK_ANFRAGE;
}

bool TDisplayRefresh::NachAnfrage(TDisplayAnfrage anfrage, int waitSek)
{
    switch (anfrage) {
    case DSPL_WERTE:
        m_RefreshState = STATE_ZAEHLT;
        m_WaitSum = 0;
        m_Countdown = IntervallSek;
        return true;
    case DSPL_NICHT_BEREIT:
        // The sum grows before the next request, where Run compares it with WaitSumMax.
        m_WaitSum += waitSek;
        m_RefreshState = STATE_WARTET;
        m_Countdown = waitSek;
        return true;
    case DSPL_FEHLER: break;
    }
    m_RefreshState = STATE_GESTOPPT;
    return false;
}

wxString TDisplayRefresh::GetStatusTxt() const
{
    switch (m_RefreshState) {
    case STATE_ZAEHLT: return CountdownTxt(m_Countdown) + "...";
    case STATE_WARTET: return _("Messwerte anfordern") + "... (" + CountdownTxt(m_Countdown) + ")";
    case STATE_GESTOPPT: return _("Aktualisierung wegen Fehler gestoppt!");
    default: wxFAIL_MSG("unknown refresh state"); return wxString();
    }
}

wxString TDisplayRefresh::GetLastUpdateTxt(const TUhrzeit& zeit)
{
    return wxString::Format(_("Letzte Aktualisierung um %s Uhr"), zeit.Str(2));
}
