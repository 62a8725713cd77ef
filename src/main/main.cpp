// Entry point of the torvel executable.

#include "app/Components.h"
#include "app/Startup.h"
#include "app/Utf8Locale.h"
#include "main/Torvel.h"

#include <wx/debug.h>
#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(CTorvelApp);

int main(int argc, char** argv)
{
    KeepFreedHeapMemory();
    InitUtf8CType();
    // Programming-error checks report nothing in the shipped program; the code after a failed
    // check goes on harmlessly.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);

    const int result = wxEntry(argc, argv);
    // -1: the toolkit did not start or start-up ended without the event loop.
    return result == -1 ? GetTorvelExitStatus() : result;
}
