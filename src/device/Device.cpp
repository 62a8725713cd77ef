/*
 * Creates device objects from type codes and supplies CDevice's default answers, which subclasses
 * may override: count setters that refuse, every analog value momentary and none a counter. Create
 * maps each code of TDevTypCode to a new heap object of its class. The caller owns the result, as
 * CDevList::AddDev and CDevList's placeholder do.
 */
#include "device/Device.h"

#include "device/DeviceCan.h"
#include "device/DeviceExtDl.h"
#include "device/DeviceQ5.h"
#include "device/DeviceSimple.h"

#include <wx/debug.h>

CDevice* CDevice::Create(int code)
{
    switch (code) {
    case DEVTYP_MK110: return new CDevMK110;
    case DEVTYP_MK120: return new CDevMK120;
    case DEVTYP_MK105: return new CDevMK105;
    case DEVTYP_MK150: return new CDevMK150;
    case DEVTYP_MK140: return new CDevMK140;
    case DEVTYP_MK130: return new CDevMK130;
    case DEVTYP_MK160: return new CDevMK160;
    case DEVTYP_MK300: return new CDevMK300;
    case DEVTYP_MK410: return new CDevMK410;
    case DEVTYP_MK420: return new CDevMK420;
    case DEVTYP_PT510: return new CDevPT510;
    case DEVTYP_PT520: return new CDevPT520;
    case DEVTYP_PT530: return new CDevPT530;
    case DEVTYP_PT540: return new CDevPT540;
    case DEVTYP_PT550: return new CDevPT550;
    case DEVTYP_PT560: return new CDevPT560;
    case DEVTYP_PT590: return new CDevPT590;
    case DEVTYP_PT570: return new CDevPT570;
    case DEVTYP_MK210: return new CDevMK210;
    case DEVTYP_PT580: return new CDevPT580;
    case DEVTYP_PT600: return new CDevPT600;
    // An unknown code asserts and gives null; CDevList::AddDev then leaves its list unchanged and
    // returns false.
    default: wxFAIL_MSG(wxString::Format("CDevice::Create: unknown device type %d", code)); return nullptr;
    }
}

// The default for types with fixed counts asserts and changes nothing, so callers check
// HasAnzMesswFix first, as CDevList::AddDev does.
void CDevice::SetAnzAnalog(int)
{
    wxFAIL_MSG("Nicht möglich, da Gerät mit fixer Anzahl von Messwerten.");
}

void CDevice::SetAnzDigital(int)
{
    wxFAIL_MSG("Nicht möglich, da Gerät mit fixer Anzahl von Messwerten.");
}

// By default every index counts as a momentary reading; types with counters override this.
bool CDevice::IsMomentanwert(int) const
{
    return true;
}

bool CDevice::IsEnergiewert(int, int) const
{
    return false;
}
