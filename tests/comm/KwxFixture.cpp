/*
 * Builds the byte images of the HTTP logger's files for the tests and implements the fake
 * connection that serves them. PutLe underlies every builder: Descr and DescrBlock make the
 * descriptor block, which InfoFile puts after its text head and LoggedFile after its 10 header
 * bytes. Record makes the time-stamped, CRC-checked records that follow the block. DataName and
 * DataPath give the paths used both in index lines and as keys of the fake's map. The fake logs
 * every request and the buffer's capacity before it looks the path up.
 */
#include "KwxFixture.h"

#include <algorithm>
#include <cstdio>

namespace kwxfix {

std::uint32_t Crc32Ieee(const std::uint8_t* data, size_t len)
{
    // Reflected CRC-32: start at all ones, shift right and xor 0xEDB88320 whenever a 1 bit drops
    // out, and invert at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < len; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

void PutLe(TBytes& out, long long value, int size)
{
    // The unsigned cast gives two's complement bytes: -1 in 2 bytes is FF FF, and 1234 is D2 04.
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>((static_cast<unsigned long long>(value) >> (8 * i)) & 0xFF));
}

TBytes Descr(const TDescr& d)
{
    // Bytes not set below stay zero. A 31-character name ends at 18 + 2 × 31 = 80, the end of the
    // descriptor, so it has no terminating zero.
    TBytes out(80, 0);
    out[0] = d.quelle;
    out[1] = d.datensatz;
    out[2] = d.knoten;
    out[3] = d.devTyp;
    out[4] = static_cast<std::uint8_t>(d.ch & 0xFF);
    // Low byte first: channel 257 gives 01 01.
    out[5] = static_cast<std::uint8_t>(d.ch >> 8);
    out[6] = d.byte6;
    out[8] = d.unit;
    out[10] = d.size;
    for (size_t i = 0; i < d.name.size() && i < 31; ++i) {
        out[18 + 2 * i] = static_cast<std::uint8_t>(d.name[i] & 0xFF);
        out[19 + 2 * i] = static_cast<std::uint8_t>(d.name[i] >> 8);
    }
    return out;
}

TBytes DescrBlock(const std::vector<TDescr>& descrs, int countA)
{
    const int n = static_cast<int>(descrs.size());
    // countA is clamped to the number of descriptors. With 3 descriptors, countA 5 gives counts 3
    // and 0, and -1 also puts all 3 in the first count.
    const int a = countA < 0 ? n : std::min(countA, n);
    TBytes out;
    PutLe(out, a, 2);
    PutLe(out, n - a, 2);
    for (const TDescr& d : descrs) {
        const TBytes b = Descr(d);
        out.insert(out.end(), b.begin(), b.end());
    }
    PutLe(out, 0, 4);
    return out;
}

std::string InfoHead(const std::string& kind, const std::string& versions, const std::string& storage,
                     const std::string& eol)
{
    return kind + eol + versions + eol + storage + eol;
}

TBytes InfoFile(const TBytes& block, const std::vector<std::string>& lines, const std::string& head)
{
    TBytes out(head.begin(), head.end());
    out.insert(out.end(), block.begin(), block.end());
    for (const std::string& l : lines) {
        out.insert(out.end(), l.begin(), l.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

TBytes Record(const TDatumUhrzeit& t, const TBytes& values, bool goodCrc)
{
    // Day, month, year minus 2000, then seconds, minutes, hours, so 2025 is stored as 25.
    TBytes out = {static_cast<std::uint8_t>(t.m_Datum.m_Tag),   static_cast<std::uint8_t>(t.m_Datum.m_Monat),
                  static_cast<std::uint8_t>(t.m_Datum.m_Jahr - 2000), static_cast<std::uint8_t>(t.m_Zeit.m_Sek),
                  static_cast<std::uint8_t>(t.m_Zeit.m_Min),    static_cast<std::uint8_t>(t.m_Zeit.m_Std),
                  0xAA, 0x55};
    out.insert(out.end(), values.begin(), values.end());
    // The CRC covers the time stamp, the two fixed bytes and the values, but not the two trailing
    // zero bytes.
    std::uint32_t crc = Crc32Ieee(out.data(), out.size());
    if (!goodCrc)
        crc ^= 0x00010000u;
    PutLe(out, crc, 4);
    out.push_back(0);
    out.push_back(0);
    return out;
}

TBytes LoggedFile(const TBytes& block, const std::vector<TBytes>& records)
{
    TBytes out = {'K', 'W', 'X', 'L', 'O', 'G', 1, 0, 0, 0};
    out.insert(out.end(), block.begin(), block.end());
    for (const TBytes& r : records)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

std::string DataName(int y, int mo, int d, int h, int mi, int s)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "data_%04d_%02d_%02d_%02d_%02d_%02d.log", y, mo, d, h, mi, s);
    return buf;
}

std::string DataPath(int y, int mo, int d, int h, int mi, int s)
{
    // 16 bytes hold "/LOG/" with a four-digit year, the slash and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "/LOG/%04d/", y);
    return buf + DataName(y, mo, d, h, mi, s);
}

} // namespace kwxfix

bool CFakeHttpPort::Open()
{
    // Emptied without freeing the storage, so a repeated Open starts from an empty buffer.
    m_RecvBuf.m_Size = 0;
    return GetFile("/LOG/infoh.log", &m_RecvBuf);
}

bool CFakeHttpPort::GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf)
{
    const std::string path = loggerPath.ToStdString();
    // Recorded before the lookup, so failed fetches appear too, with the capacity the caller had
    // reserved.
    m_Requests.push_back(path);
    m_Capacities.push_back(pBuf->GetCapacity());
    const auto it = m_Files.find(path);
    if (it == m_Files.end())
        return false;
    // An empty mapped file still succeeds but appends nothing.
    if (!it->second.empty())
        pBuf->Append(it->second.data(), static_cast<unsigned>(it->second.size()));
    return true;
}
