#pragma once
// The texts that show a read-out's progress: one per phase of the job (TRdOutPhase, ReadOut.h)
// and the reading progress line. The read-out dialog and the autostart's runners show the same
// texts. Window-less.

#include <wx/string.h>

// The text of a phase 0 to 5; another phase asserts and gives an empty text.
wxString GetStatusTxt(int phase);

// "done of total" read, kind 0 in time points, kind 1 in bytes (the numbers with the locale's
// thousands separator). The catalog's plural form follows total. Another kind asserts and
// gives an empty text.
wxString GetReadStatusTxt(int done, int total, int kind);
