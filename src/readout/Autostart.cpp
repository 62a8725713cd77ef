#include "readout/Autostart.h"

#include "app/ConfigTorvel.h"

void ExecuteAutostart(const TCfgTorvel& cfg, bool bConsole, const wxArrayString* pAltKunden)
{
    // The runners (console, background, status dialog) arrive with the read-out; until then
    // an autostart reads nothing out.
    (void)cfg;
    (void)bConsole;
    (void)pAltKunden;
}
