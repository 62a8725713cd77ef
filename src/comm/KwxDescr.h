#pragma once
// What the HTTP logger's files say about themselves: the info header (kind, versions, storage
// interval) and the value descriptor block that tells where each value of a record lies, which
// device and value it is, its unit and its name.
//
// Value descriptor block (little-endian): count a (2 bytes), count b (2 bytes), a + b
// descriptors of 80 bytes, 4 bytes not used. Descriptor: 0 source ('C' CAN bus, else data
// line), 1 data set, 2 node, 3 device type, 4-5 channel, 6 kept with the device, 8 unit byte
// (254 = channel not used), 10 value size in a record (0, 1, 2 or 4), 18-79 name in UTF-16LE
// ended by a zero (at most 31 characters). A record's values lie in descriptor order: a value's
// position is the sum of the sizes of all descriptors before it, ignored ones included.
//
// The counts come from a file: the parser bounds them by the bytes that are there and never
// allocates by a count.

#include <wx/string.h>

#include <cstdint>
#include <vector>

class THttpRecvBuf;
struct TLgrHeaderDev;

// The info header; the interval is 60 s until a storage line is read.
struct TKwxInfoHeader
{
    int FormatVersion = 0;
    int Version1 = 0;
    int Version2 = 0;
    int StoreKrit = 60; // storage interval in seconds
};

// One value of a device: analog or digital.
struct TKwxValDescr
{
    int Index = 0;   // value index of the device
    int Einheit = 0; // unit code; 0 for an unused channel
    int Size = 0;    // bytes in the record: 0, 1, 2 or 4
    int Pos = 0;     // position in the record's value part
    bool bUnsigned = false;
    wxString Bez;
};

// A value the logger stores in two parts: low + high x 10000.
struct TKwxEnergyDescr
{
    int Index = 0;
    int Einheit = 35; // 0 when the first part seen was an unused channel
    wxString Bez;     // from the first part seen
    int PosLow = -1;  // -1 until that part is seen
    int SizeLow = 0;
    int PosHigh = -1;
    int SizeHigh = 0;

    // Both parts read signed; a missing part counts 0. Saturates at the int range, which a
    // real counter never reaches. values must hold the record's whole value part.
    int GetValue(const std::uint8_t* values) const;
};

// One logged device and where its values lie.
struct TKwxDevDescr
{
    int DevTyp = 0;
    int Quelle = 0; // source byte: 'C' CAN bus, else data line
    int Knoten = 0;
    int Datensatz = 0;
    int Byte6 = 0;
    std::vector<TKwxValDescr> Analog;
    std::vector<TKwxValDescr> Digital;
    std::vector<TKwxEnergyDescr> Energie;

    // Maps the logger's channel ch (with unit byte c) to a value of the device; channels the
    // device type does not have are ignored.
    void AddValue(int ch, int c, int size, int pos, const wxString& name);
    // The largest analog or two-part index plus 1, 0 without values.
    int GetAnzAnalog() const;
    // The largest digital index plus 1, 0 without values.
    int GetAnzDigital() const;
};

class TKwxDescrList
{
public:
    static constexpr int TAnzDevMax = 8;

    // The record's value part in bytes: the sum of all descriptors' sizes.
    int RecSize = 0;
    // At most TAnzDevMax devices in order of first appearance; descriptors of further devices
    // are skipped (their sizes still count).
    std::vector<TKwxDevDescr> Devs;

    // Parses the block at *pPos and moves *pPos behind it (and its 4 unused bytes). False when
    // the block is shorter than its counts say, a descriptor has a value size other than 0,
    // 1, 2 or 4, one device occurs with two type codes, or the block ends beyond the buffer.
    // The list is cleared first and may be partly filled on false.
    bool Parse(const THttpRecvBuf& buf, unsigned* pPos);
};

// A value of a record: size 0 gives 0, 1 / 2 / 4 bytes little-endian, 1 and 2 sign-extended
// unless bUnsigned. Any other size asserts and gives 0. values + pos must hold size bytes.
int ReadMwValue(const std::uint8_t* values, int pos, int size, bool bUnsigned);

// DevID of a header entry: the type code when the program knows it, else -1 (with an
// assertion).
void SetDevId(TLgrHeaderDev* pDev, int devTyp);

// Whether the program has a device class for the type code the logger reports.
bool IsKwxDevTyp(int devTyp);

// The unit code of a first-generation sensor unit byte (G) and of a second-generation analog
// unit byte (T).
int KwxEinheitG(int c);
int KwxEinheitT(int c);

// The value name of a descriptor: UTF-16LE from `bytes` (62 bytes), up to the first zero
// character and at most 31 characters; a lone surrogate becomes U+FFFD.
wxString KwxDecodeName(const std::uint8_t* bytes);
