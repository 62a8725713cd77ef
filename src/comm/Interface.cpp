#include "comm/Interface.h"

#include "comm/ComPort.h"
#include "comm/TcpPort.h"
#include "device/SetupData.h"

#include <wx/debug.h>

namespace {

// Every caller's serial logger runs at this speed.
constexpr int LoggerBaudRate = 115200;

} // namespace

CInterface* CInterface::Create(const TSetupData& setup)
{
    switch (setup.Schnittstelle) {
    case SST_SERIELL:
        return new CComPort(setup.UsbCom, LoggerBaudRate);
    case SST_TCP:
        return new CTcpPort(setup.IP, setup.Port);
    default:
        wxFAIL_MSG(wxString::Format("CInterface::Create: unknown interface %d", setup.Schnittstelle));
        return nullptr;
    }
}
