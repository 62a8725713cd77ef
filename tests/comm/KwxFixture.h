#pragma once
// Builders for the HTTP logger's files (info file, index files, descriptor blocks, logged files
// with checked records) and a fake HTTP connection serving them from memory. Shared by the
// back-end's tests and the read-out tests that build on it.

#include "app/DatumUhrzeit.h"
#include "comm/HttpPort.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

namespace kwxfix {

// One value descriptor; the defaults describe a used 2-byte channel 0 of an MK300 on node 1.
struct TDescr
{
    std::uint8_t quelle = 'C';
    std::uint8_t datensatz = 1;
    std::uint8_t knoten = 1;
    std::uint8_t devTyp = 0x80;
    std::uint16_t ch = 0;
    std::uint8_t unit = 1; // the unit byte; 254 = unused channel
    std::uint8_t size = 2;
    std::u16string name{};
    std::uint8_t byte6 = 0;
};

// The CRC-32 of IEEE 802.3, computed here on its own ("123456789" gives 0xCBF43926).
std::uint32_t Crc32Ieee(const std::uint8_t* data, size_t len);

// Little-endian bytes of value in size bytes.
void PutLe(TBytes& out, long long value, int size);
// The 80 bytes of one descriptor (a name longer than 31 characters is cut without a zero).
TBytes Descr(const TDescr& d);
// Counts, descriptors and the 4 unused bytes; countA of them are counted in the first count
// (all when -1), the rest in the second.
TBytes DescrBlock(const std::vector<TDescr>& descrs, int countA = -1);
// The text head of an info or index file: kind, version and storage lines, each ended by eol.
std::string InfoHead(const std::string& kind = "KWX", const std::string& versions = "1.38b 2.01 200",
                     const std::string& storage = "storekrit: 300", const std::string& eol = "\r\n");
// Head, block, then one line per entry (year texts, or "path size" index lines).
TBytes InfoFile(const TBytes& block, const std::vector<std::string>& lines = {},
                const std::string& head = InfoHead());
// A record: time stamp, the value part, its CRC (damaged when goodCrc is false), 2 unused bytes.
TBytes Record(const TDatumUhrzeit& t, const TBytes& values, bool goodCrc = true);
// 10 header bytes, the block, the records.
TBytes LoggedFile(const TBytes& block, const std::vector<TBytes>& records);
// "data_2024_03_05_00_00_00.log" style names and their logger paths.
std::string DataName(int y, int mo, int d, int h, int mi, int s);
std::string DataPath(int y, int mo, int d, int h, int mi, int s);

} // namespace kwxfix

// An HTTP connection whose logger is a map of logger path to file bytes. Open fills the own
// buffer from "/LOG/infoh.log" (false when the map has none); GetFile appends a mapped file and
// records every request and the capacity of the buffer it was given.
class CFakeHttpPort : public CHttpPortBase
{
public:
    bool Open() override;
    wxString GetErrTxt() override { return wxString(); }
    bool GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf) override;

    std::map<std::string, TBytes> m_Files;
    std::vector<std::string> m_Requests;
    std::vector<unsigned> m_Capacities;
};
