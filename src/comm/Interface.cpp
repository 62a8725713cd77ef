#include "comm/Interface.h"

#include "comm/ComPort.h"
#include "comm/HttpPortLocal.h"
#include "comm/HttpPortSdCard.h"
#include "comm/HttpPortWebPortal.h"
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
        // The HTTP logger on the local network is reached through its web server.
        if (setup.Logger == LOGGER_KWX)
            return new CHttpPortLocal(setup.IP, setup.HttpPort);
        return new CTcpPort(setup.IP, setup.Port);
    case SST_PORTAL:
        return new CHttpPortWebPortal(setup.LgrSerNo);
    case SST_SDCARD:
        return new CHttpPortSdCard(setup.SdCardPath);
    default:
        wxFAIL_MSG(wxString::Format("CInterface::Create: unknown interface %d", setup.Schnittstelle));
        return nullptr;
    }
}
