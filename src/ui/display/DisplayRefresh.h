#pragma once
// The refresh cycle of the current-values page without its window: the countdown to the next
// request, the logger's not-ready waits, the stop after an error, and the texts of the page's
// two status lines. The page owns one object, drives it from its one-second timer and shows
// what it says.

#include <wx/string.h>

struct TUhrzeit;

// Outcome of one request of current values.
enum TDisplayAnfrage {
    DSPL_FEHLER = 0,       // failed; its message has been shown
    DSPL_NICHT_BEREIT = 1, // the logger has no current values yet and asks to wait
    DSPL_WERTE = 2,        // good values
};

class TDisplayRefresh
{
public:
    // Seconds between two requests after good values.
    static constexpr int IntervallSek = 30;
    // A not-ready answer that finds more waits than this since the last good values stops
    // the refresh.
    static constexpr int WaitSumMax = 49;

    enum TState {
        STATE_ZAEHLT = 0,   // counting down to the next request
        STATE_WARTET = 1,   // counting down after a not-ready answer
        STATE_GESTOPPT = 2, // stopped after an error
    };

    // What a tick of the one-second timer asks for.
    enum TTick {
        TICK_ZAEHLT,   // one second less; show the status
        TICK_GESTOPPT, // stopped: stop the timer, show the status
        TICK_ANFRAGE,  // stop the timer and request values now
    };

    // Counting down from 1, no waits: the next tick requests.
    void Init();
    TTick Tick();
    // Takes a request's outcome; waitSek is the logger's wait of a not-ready answer. False when
    // the refresh has stopped (after DSPL_FEHLER).
    bool NachAnfrage(TDisplayAnfrage anfrage, int waitSek);

    // Whether a not-ready answer now ends the refresh (message "Keine aktuellen Messwerte
    // verfügbar.").
    bool IsWaitSumErschoepft() const { return m_WaitSum > WaitSumMax; }
    bool IsGestoppt() const { return m_RefreshState == STATE_GESTOPPT; }

    // The status line: the countdown ("Aktualisierung in 5 Sekunden..."), the not-ready
    // countdown ("Messwerte anfordern... (Aktualisierung in 10 Sekunden)") or the stop. An
    // unknown state asserts and gives an empty text.
    wxString GetStatusTxt() const;
    // The last-update line for good values at this time of day.
    static wxString GetLastUpdateTxt(const TUhrzeit& zeit);

    int m_RefreshState = STATE_ZAEHLT;
    int m_Countdown = 1; // seconds until the next request
    int m_WaitSum = 0;   // seconds of not-ready waits since the last good values
};
