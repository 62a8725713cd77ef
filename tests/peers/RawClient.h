#pragma once
// The program's side of the wire in the peers' own tests: raw POSIX reads and writes on the
// pseudo-terminal's slave or a loopback socket, every read bounded by a deadline.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

class TRawClient
{
public:
    TRawClient() = default;
    ~TRawClient() { Close(); }
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;

    bool OpenSerial(const std::string& path); // raw, 115200 8N1
    bool ConnectTcp(int port);                // 127.0.0.1
    void Close();

    bool Send(const TBytes& bytes);
    // Up to count bytes; fewer when the deadline passes or the other end closes.
    TBytes Recv(size_t count, int timeoutMs = 2000);
    // Everything that arrives within the time (for checks of silence).
    TBytes RecvFor(int ms) { return Recv(1 << 20, ms); }
    bool SawEof() const { return m_Eof; }

    TBytes Ask(const TBytes& request, size_t answerBytes, int timeoutMs = 2000);

private:
    int m_Fd = -1;
    bool m_Eof = false;
};

// 0x20 0x10 cmd p1..p4 sum.
TBytes FramedRequest(uint8_t cmd, uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0, uint8_t p4 = 0);
// 0xAC, logger address (3 bytes, low first), n, sum.
TBytes BlockRequest(uint32_t address, uint8_t n);
uint8_t Sum8(const TBytes& bytes, size_t from = 0, size_t count = static_cast<size_t>(-1));
uint32_t Get24(const TBytes& bytes, size_t at);
