#include "comm/ComPort.h"

#include "comm/ctb/SerialPort.h"

#include <wx/intl.h>
#include <wx/strconv.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

CComPort::TDevicePathHook g_DevicePathHook;
CComPort::TReadTimeout g_ReadTimeout;

// A logger still sending when the program wants to talk is drained for at most this long, so
// a device that never pauses cannot hold the program.
const auto g_MaxDiscard = std::chrono::milliseconds(2000);

// The path as the C library's open() wants it; an unconvertible path becomes empty.
std::string ToLibcPath(const wxString& path)
{
    const wxCharBuffer bytes = path.mb_str(wxConvLibc);
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

} // namespace

CComPort::CComPort(int portNo, int baudRate)
    : m_PortNo(portNo), m_BaudRate(baudRate), m_pSerPort(new ctb::SerialPort)
{
}

CComPort::~CComPort()
{
    Close();
    delete m_pSerPort;
}

wxString CComPort::GetDevicePath(int n)
{
    if (g_DevicePathHook)
        return g_DevicePathHook(n);
    return wxString::Format("/dev/ttyUSB%d", n);
}

void CComPort::SetDevicePathHook(TDevicePathHook hook)
{
    g_DevicePathHook = std::move(hook);
}

void CComPort::SetReadTimeoutHook(TReadTimeout timeout)
{
    g_ReadTimeout = std::move(timeout);
}

wxString CComPort::GetPortName(int n)
{
    return wxString::Format("ttyUSB%d", n);
}

bool CComPort::IsPortAvailable(int n)
{
    ctb::SerialPort port;
    if (port.Open(ToLibcPath(GetDevicePath(n)).c_str(), 115200, "8N1", ctb::FlowNone) < 0)
        return false;
    port.Close();
    return true;
}

bool CComPort::Open()
{
    const std::string path = ToLibcPath(GetDevicePath(m_PortNo));
    if (m_pSerPort->Open(path.c_str(), m_BaudRate, "8N1", ctb::FlowNone) < 0) {
        m_OpenErr = errno;
        return false;
    }
    m_OpenErr = 0;
    m_pSerPort->SetLines(ctb::LinesDtr);
    m_pSerPort->ClrLines(ctb::LinesRts);
    // The adapter and the logger need a moment after the line change before they listen.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return true;
}

wxString CComPort::GetErrTxt()
{
    wxString detail;
    switch (m_OpenErr) {
    case EACCES:
        detail = _("Zugriff verweigert. Möglicherweise fehlt die Berechtigung für den Zugriff auf die "
                   "Schnittstelle.");
        break;
    case EBUSY:
        detail = _("Zugriff verweigert. Möglicherweise wird die Schnittstelle derzeit von einer anderen "
                   "Anwendung verwendet.");
        break;
    case ENOENT: detail = _("Schnittstelle nicht vorhanden."); break;
    default: detail = wxString::Format(_("Allgemeine Fehlernummer: %d"), m_OpenErr); break;
    }
    return _("Fehler beim Öffnen der Schnittstelle.") + "\n" + detail;
}

void CComPort::Close()
{
    if (!m_pSerPort->IsOpen())
        return;
    m_pSerPort->ClrLines(ctb::LinesDtr);
    m_pSerPort->SetLines(ctb::LinesRts);
    m_pSerPort->Close();
}

int CComPort::Write(const unsigned char* pBuf, int len)
{
    // A late answer to an earlier command must not be taken for the answer to this one.
    const auto giveUp = std::chrono::steady_clock::now() + g_MaxDiscard;
    char dummy;
    while (m_pSerPort->ReadTimed(&dummy, 1, 1) == 1 && std::chrono::steady_clock::now() < giveUp) {
    }
    if (!pBuf || len <= 0)
        return 0;
    return m_pSerPort->WriteTimed(reinterpret_cast<const char*>(pBuf), static_cast<size_t>(len), 100);
}

int CComPort::Read(unsigned char* pBuf, int len)
{
    if (!pBuf || len <= 0)
        return 0;
    const unsigned int timeout = static_cast<unsigned int>(g_ReadTimeout ? g_ReadTimeout(len) : len / 10 + 500);
    return m_pSerPort->ReadTimed(reinterpret_cast<char*>(pBuf), static_cast<size_t>(len), timeout);
}
