#pragma once
// A serial driver that answers the modem-line, counter and divisor requests the way a real
// serial line would, records the calls, and can be told to refuse them as a pseudo-terminal does.

#include "comm/ctb/SerialDriver.h"

#include <cerrno>
#include <string>
#include <vector>

class TFakeSerialDriver : public ctb::ISerialDriver
{
public:
    TFakeSerialDriver() { ctb::SetSerialDriver(this); }
    ~TFakeSerialDriver() override { ctb::SetSerialDriver(nullptr); }
    TFakeSerialDriver(const TFakeSerialDriver&) = delete;
    TFakeSerialDriver& operator=(const TFakeSerialDriver&) = delete;

    int GetModemLines(int, int* bits) override
    {
        calls.push_back("get");
        if (Refused())
            return -1;
        *bits = lines;
        return 0;
    }
    int SetModemLines(int, int bits) override
    {
        calls.push_back("set " + std::to_string(bits));
        if (Refused())
            return -1;
        lines = bits;
        return 0;
    }
    int SetModemBits(int, int bits) override
    {
        calls.push_back("on " + std::to_string(bits));
        if (Refused())
            return -1;
        lines |= bits;
        return 0;
    }
    int ClearModemBits(int, int bits) override
    {
        calls.push_back("off " + std::to_string(bits));
        if (Refused())
            return -1;
        lines &= ~bits;
        return 0;
    }
    int GetCounters(int, serial_icounter_struct* c) override
    {
        if (Refused())
            return -1;
        *c = counters;
        return 0;
    }
    int GetSerial(int, serial_struct* s) override
    {
        calls.push_back("getserial");
        if (Refused())
            return -1;
        *s = serial;
        return 0;
    }
    int SetSerial(int, const serial_struct* s) override
    {
        calls.push_back("setserial");
        if (Refused())
            return -1;
        serial = *s;
        return 0;
    }

    // Modem-line calls only, in order ("on 2", "off 4", ...).
    std::vector<std::string> LineCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("on ", 0) == 0 || c.rfind("off ", 0) == 0)
                out.push_back(c);
        return out;
    }

    bool refuse = false; // answer every request like a pseudo-terminal: ENOTTY
    int lines = 0;
    serial_icounter_struct counters = {};
    serial_struct serial = {};
    std::vector<std::string> calls;

private:
    bool Refused() const
    {
        if (refuse)
            errno = ENOTTY;
        return refuse;
    }
};
