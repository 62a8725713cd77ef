/*
 * Parses a protocol text and flow mode into a settings record, keeps it and passes it to the
 * device's OpenDevice; a port number becomes a device name first. It also formats the settings
 * text and names the rates set directly.
 */
#include "comm/ctb/SerialPort_x.h"

#include <cstdio>

namespace ctb {

const char* SerialSettings::GetSettings()
{
    static const char letters[] = "NOEMS";
    // A parity outside 0..4 shows as '?', so a damaged record never indexes past the letters.
    const char letter = parity >= 0 && parity <= 4 ? letters[parity] : '?';
    // Example: wordlen 8, parity 2, stopbits 1, baud 9600 gives "8E1 9600"; snprintf cuts longer
    // text to fit text[16].
    std::snprintf(text, sizeof text, "%i%c%i %i", wordlen, letter, stopbits, baud);
    return text;
}

const char* SerialPort_x::GetSettingsAsString()
{
    return m_Settings.GetSettings();
}

int SerialPort_x::Open(const char* devname, int baudrate, const char* protocol, int flowctrl)
{
    SerialSettings settings;
    settings.baud = baudrate;
    // Each character is checked before the next is read, so a short text such as "8" stops at its
    // terminator with -1.
    if (!protocol || protocol[0] < '5' || protocol[0] > '8')
        return -1;
    settings.wordlen = static_cast<uint8_t>(protocol[0] - '0');
    switch (protocol[1]) {
    case 'N':
    case 'n': settings.parity = ParityNone; break;
    case 'O':
    case 'o': settings.parity = ParityOdd; break;
    case 'E':
    case 'e': settings.parity = ParityEven; break;
    case 'M':
    case 'm': settings.parity = ParityMark; break;
    case 'S':
    case 's': settings.parity = ParitySpace; break;
    default: return -1;
    }
    if (protocol[2] != '1' && protocol[2] != '2')
        return -1;
    settings.stopbits = static_cast<uint8_t>(protocol[2] - '0');
    if (flowctrl == FlowRtsCts)
        settings.rtscts = true;
    else if (flowctrl == FlowXonXoff)
        settings.xonxoff = true;
    m_Settings = settings;
    return OpenDevice(devname, &m_Settings);
}

int SerialPort_x::Open(int portnr, int baudrate, const char* protocol, int flowctrl)
{
    if (portnr <= 0)
        return -1;
    char devname[32];
    // Numbers count from 1: port 1 opens "/dev/ttyS0".
    std::snprintf(devname, sizeof devname, "/dev/ttyS%d", portnr - 1);
    return Open(devname, baudrate, protocol, flowctrl);
}

bool SerialPort_x::IsStandardRate(int rate)
{
    switch (rate) {
    case 150:
    case 300:
    case 600:
    case 1200:
    case 2400:
    case 4800:
    case 9600:
    case 19200:
    case 38400:
    case 57600:
    case 115200:
    case 230400:
    case 460800:
    case 921600: return true;
    default: return false;
    }
}

} // namespace ctb
