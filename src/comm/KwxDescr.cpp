/*
 * Decodes the HTTP logger's info file: the text header lines (kind, versions, storage interval)
 * and the binary value descriptor block. TKwxDescrList::Parse turns the block into per-device
 * lists of analog, digital and two-part values. It groups descriptors into devices by source, data
 * set and node, and gives each value its byte position in a record by summing the sizes of the
 * descriptors before it. It hands each channel to TKwxDevDescr::AddValue, which maps it by device
 * type to a value index and unit. ReadMwValue and TKwxEnergyDescr::GetValue later read those
 * positions from a record, and ReadLine and ParseVersions serve ParseInfoHeader.
 */
#include "comm/KwxDescr.h"

#include "comm/HttpPort.h"
#include "comm/LgrKWX.h"
#include "comm/Logger.h"

#include <wx/debug.h>

#include <algorithm>
#include <climits>

namespace {

// Each descriptor is 80 bytes; its name starts at byte 18 and takes 31 UTF-16 units, which is 62
// bytes and reaches exactly to the descriptor's end.
constexpr int DESCR_SIZE = 80;
constexpr int NAME_OFFSET = 18;
constexpr int NAME_CHARS = 31;
constexpr int UNIT_UNUSED = 254;

unsigned Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

// The whole text must be a decimal number within the int range.
bool ReadDecInt(const wxString& text, int* pValue)
{
    if (text.empty())
        return false;
    // ToLongLong must take the whole text; the range check keeps a value such as 3000000000 from
    // wrapping in the int cast.
    long long v = 0;
    if (!text.ToLongLong(&v, 10) || v < INT_MIN || v > INT_MAX)
        return false;
    *pValue = static_cast<int>(v);
    return true;
}

// First-generation sensor unit bytes that are not plain numbers (unit 4).
int MapG(int c)
{
    // Unit bytes not listed give 4; the unused-channel byte 254 gives 0, and 255 gives 1, like 43
    // and 44.
    switch (c) {
    case 1: return 9;
    case 2: return 12;
    case 3: return 27;
    case 4: return 43;
    case 5: return 44;
    case 7: return 8;
    case 8: return 14;
    case 10: return 32;
    case 11: return 35;
    case 12: return 36;
    case 13: return 22;
    case 14: return 24;
    case 15: return 45;
    case 16: return 46;
    case 17: return 47;
    case 18: return 25;
    case 19: return 48;
    case 20: return 37;
    case 22: return 26;
    case 23: return 17;
    case 43: return 1;
    case 44: return 1;
    case 46: return 10;
    case 255: return 1;
    case UNIT_UNUSED: return 0;
    default: return 4;
    }
}

} // namespace

int KwxEinheitG(int c) { return MapG(c); }

int KwxEinheitT(int c)
{
    switch (c) {
    case 21: return 54;
    case 24: return 6;
    case 26: return 58;
    case 27: return 56;
    case 28: return 49;
    case 35: return 28;
    case 36: return 38;
    case 37: return 29;
    case 38: return 30;
    case 39: return 31;
    case 40: return 39;
    case 41: return 40;
    case 42: return 41;
    case 44: return 2; // where the first generation had 1
    case 45: return 11;
    case 48: return 52;
    case 49: return 53;
    case 50: return 50;
    case 51: return 51;
    case 52: return 16;
    case 53: return 7;
    case 54: return 20;
    case 57: return 42;
    case 58: return 5;
    case 59: return 13;
    case 63: return 23;
    case 65: return 18;
    case 66: return 19;
    case 67: return 15;
    case 69: return 55;
    case 70: return 61;
    case 71: return 60;
    case 72: return 59;
    case 73: return 57;
    case 74: return 62;
    case 75: return 63;
    case 76: return 64;
    case 77: return 65;
    case 78: return 66;
    // The bytes the two generations share; 255 is a plain number here.
    case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 10: case 11: case 12: case 13:
    case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 22: case 23: case 43:
    case 46: case UNIT_UNUSED:
        return MapG(c);
    default: return 4;
    }
}

wxString KwxDecodeName(const std::uint8_t* bytes)
{
    wxString name;
    // A surrogate pair uses two of the 31 slots: D800 DC00 gives U+10000. A high surrogate in the
    // last slot has no partner to read and becomes U+FFFD.
    for (int i = 0; i < NAME_CHARS; ++i) {
        const unsigned u = Le16(bytes + 2 * i);
        if (u == 0)
            break;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < NAME_CHARS) {
            const unsigned lo = Le16(bytes + 2 * (i + 1));
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                name += wxUniChar(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        name += (u >= 0xD800 && u <= 0xDFFF) ? wxUniChar(0xFFFD) : wxUniChar(u);
    }
    return name;
}

int ReadMwValue(const std::uint8_t* values, int pos, int size, bool bUnsigned)
{
    const std::uint8_t* p = values + pos;
    switch (size) {
    case 0:
        return 0;
    case 1:
        return bUnsigned ? p[0] : static_cast<std::int8_t>(p[0]);
    case 2: {
        const unsigned v = Le16(p);
        return bUnsigned ? static_cast<int>(v) : static_cast<std::int16_t>(v);
    }
    case 4: {
        // Four-byte values are always read signed, whatever bUnsigned says: 0xFFFFFFFF gives -1.
        const std::uint32_t v = Le16(p) | (static_cast<std::uint32_t>(Le16(p + 2)) << 16);
        return static_cast<std::int32_t>(v);
    }
    default:
        wxFAIL_MSG(wxString::Format("ReadMwValue: value size %d", size));
        return 0;
    }
}

int TKwxEnergyDescr::GetValue(const std::uint8_t* values) const
{
    // A part not yet seen (position -1) counts 0; each part is read signed at its own size.
    const long long low = PosLow < 0 ? 0 : ReadMwValue(values, PosLow, SizeLow, false);
    const long long high = PosHigh < 0 ? 0 : ReadMwValue(values, PosHigh, SizeHigh, false);
    // The sum is formed in long long so it cannot overflow before the clamp: low 1234 and high 5
    // give 51234.
    const long long v = low + high * 10000;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

bool IsKwxDevTyp(int devTyp)
{
    switch (devTyp) {
    case 16: case 32: case 48: case 64: case 80: case 96: case 112: case 128: case 132: case 133:
    case 135: case 136: case 137: case 139: case 140: case 141: case 142: case 143: case 144:
    case 145: case 146:
        return true;
    default:
        return false;
    }
}

void SetDevId(TLgrHeaderDev* pDev, int devTyp)
{
    if (IsKwxDevTyp(devTyp)) {
        pDev->DevID = devTyp;
        return;
    }
    wxFAIL_MSG(wxString::Format("SetDevId: unknown device type %d", devTyp));
    pDev->DevID = -1;
}

void TKwxDevDescr::AddValue(int ch, int c, int size, int pos, const wxString& name)
{
    // Every channel the type has is recorded even when unused (unit byte 254), so its position and
    // name stay known; only its unit becomes 0.
    const bool used = c != UNIT_UNUSED;
    auto analog = [&](int index, int unit, bool bUnsigned = false) {
        Analog.push_back(TKwxValDescr{index, used ? unit : 0, size, pos, bUnsigned, name});
    };
    auto digital = [&](int index, int unit = 1) {
        Digital.push_back(TKwxValDescr{index, used ? unit : 0, size, pos, false, name});
    };
    auto part = [&](int index, bool high) {
        TKwxEnergyDescr* e = nullptr;
        // Both parts of a two-part value share one index; whichever part comes first creates the
        // entry and fixes its unit and name.
        for (TKwxEnergyDescr& x : Energie) {
            if (x.Index == index)
                e = &x;
        }
        if (!e) {
            TKwxEnergyDescr n;
            n.Index = index;
            n.Einheit = used ? 35 : 0;
            n.Bez = name;
            Energie.push_back(n);
            e = &Energie.back();
        }
        if (high) {
            e->PosHigh = pos;
            e->SizeHigh = size;
        } else {
            e->PosLow = pos;
            e->SizeLow = size;
        }
    };
    // Groups of three channels: a power value, then the low and high part of its counter.
    auto triple = [&](int m, int anaBase, int unit) {
        // Example: ch 37 on type 128 is m 3, so g is 1 and m % 3 is 0, giving analog index 22 with
        // unit 32; ch 38 and 39 become the low and high parts of index 23.
        const int g = m / 3;
        switch (m % 3) {
        case 0: analog(anaBase + 2 * g, unit); break;
        case 1: part(anaBase + 1 + 2 * g, false); break;
        default: part(anaBase + 1 + 2 * g, true); break;
        }
    };

    switch (DevTyp) {
    case 16:
        if (ch <= 3)
            analog(ch, 9);
        else if (ch >= 7 && ch <= 8)
            digital(ch - 7);
        break;
    case 48:
        if (ch <= 2)
            analog(ch, 9);
        else if (ch == 7)
            digital(0);
        break;
    case 32:
    case 64:
        if (ch <= 5)
            analog(ch, 9);
        else if (ch >= 7 && ch <= 10)
            digital(ch - 7);
        break;
    case 96:
        if (ch <= 5)
            analog(ch, 9);
        else if (ch >= 7 && ch <= 11)
            digital(ch - 7);
        break;
    case 80:
        if (ch <= 1)
            analog(ch, 9);
        else if (ch == 2)
            analog(2, 27);
        else if (ch == 3)
            analog(3, 32);
        else if (ch == 4)
            analog(4, 34);
        break;
    case 112:
        if (ch <= 8)
            analog(ch, MapG(c));
        else if (ch == 9)
            digital(0);
        else if (ch == 10)
            analog(9, 3);
        else if (ch == 11)
            analog(10, 21);
        else if (ch == 12)
            analog(11, 33);
        else if (ch == 13 || ch == 14)
            part(12, ch == 14);
        break;
    case 128:
        // Inputs 0..15 take their unit from the unit byte; units 45 and 47 are read unsigned.
        if (ch <= 15) {
            const int u = MapG(c);
            analog(ch, u, u == 45 || u == 47);
        } else if (ch >= 16 && ch <= 28) {
            digital(ch - 16);
        } else if (ch >= 30 && ch <= 33) {
            analog(ch - 14, 3);
        } else if (ch >= 34 && ch <= 39) {
            triple(ch - 34, 20, 32);
        }
        break;
    case 132:
        if (ch <= 17) {
            // Six channels per group: three inputs, one power value and the two parts of its
            // counter. ch 10 is group 1, slot 4: the low part of index 12.
            const int g = ch / 6;
            const int t = ch % 6;
            if (t <= 2)
                analog(3 * g + t, MapG(c));
            else if (t == 3)
                analog(2 * g + 9, 32);
            else
                part(2 * g + 10, t == 5);
        }
        break;
    case 133:
        if (ch <= 11)
            analog(ch, MapG(c));
        else if (ch >= 16 && ch <= 31)
            digital(ch - 16);
        else if (ch >= 34 && ch <= 42)
            triple(ch - 34, 12, 32);
        break;
    case 144:
        if (ch <= 14)
            analog(ch, MapG(c));
        else if (ch >= 15 && ch <= 17)
            digital(ch - 15);
        else if (ch == 18)
            analog(15, 3);
        else if (ch >= 19 && ch <= 20)
            analog(ch - 3, 21);
        else if (ch >= 21 && ch <= 29)
            triple(ch - 21, 18, 33);
        break;
    default: // the second generation
        // Any type code not listed above lands here; channels 64..255 and above 319 are ignored.
        if (ch <= 63)
            analog(ch, KwxEinheitT(c));
        else if (ch >= 256 && ch <= 319)
            digital(ch - 256, c == 78 ? 66 : c == 44 ? 2 : 1);
        break;
    }
}

int TKwxDevDescr::GetAnzAnalog() const
{
    int n = 0;
    // Counts by the highest index, not by entries: analog indices 0 and 5 give 6.
    for (const TKwxValDescr& v : Analog)
        n = std::max(n, v.Index + 1);
    for (const TKwxEnergyDescr& e : Energie)
        n = std::max(n, e.Index + 1);
    return n;
}

int TKwxDevDescr::GetAnzDigital() const
{
    int n = 0;
    for (const TKwxValDescr& v : Digital)
        n = std::max(n, v.Index + 1);
    return n;
}

bool TKwxDescrList::Parse(const THttpRecvBuf& buf, unsigned* pPos)
{
    Devs.clear();
    RecSize = 0;
    const size_t start = *pPos;
    // The subtraction is done only once start is known to lie in the buffer; four bytes must
    // remain for the two counts.
    if (start > buf.m_Size || buf.m_Size - start < 4)
        return false;
    const std::uint8_t* p = buf[0] + start;
    const size_t anz = static_cast<size_t>(Le16(p)) + Le16(p + 2);
    // Compares the number of whole descriptors present with the count, without multiplying the
    // count read from the file.
    if ((buf.m_Size - start - 4) / DESCR_SIZE < anz)
        return false;
    for (size_t i = 0; i < anz; ++i) {
        const std::uint8_t* d = p + 4 + DESCR_SIZE * i;
        const int size = d[10];
        if (size != 0 && size != 1 && size != 2 && size != 4)
            return false;
        // The position is taken before any skip, so values of ignored devices still move the
        // positions of the values after them.
        const int pos = RecSize;
        RecSize += size;
        TKwxDevDescr* dev = nullptr;
        for (TKwxDevDescr& x : Devs) {
            // A device is identified by source, node and data set; the same identity with another
            // type code fails the parse.
            if (x.Quelle == d[0] && x.Knoten == d[2] && x.Datensatz == d[1])
                dev = &x;
        }
        if (dev && dev->DevTyp != d[3])
            return false;
        if (!dev) {
            // A ninth device is skipped rather than rejected; its bytes still count in RecSize.
            if (static_cast<int>(Devs.size()) >= TAnzDevMax)
                continue;
            TKwxDevDescr n;
            n.DevTyp = d[3];
            n.Quelle = d[0];
            n.Datensatz = d[1];
            n.Knoten = d[2];
            n.Byte6 = d[6];
            Devs.push_back(n);
            dev = &Devs.back();
        }
        dev->AddValue(static_cast<int>(Le16(d + 4)), d[8], size, pos, KwxDecodeName(d + NAME_OFFSET));
    }
    // The end includes the four unused bytes; *pPos moves only when they lie inside the buffer.
    const size_t end = start + 4 + DESCR_SIZE * anz + 4;
    if (end > buf.m_Size)
        return false;
    *pPos = static_cast<unsigned>(end);
    return true;
}

wxString CLgrKWX::ReadLine(const THttpRecvBuf& buf, unsigned* pPos)
{
    if (buf.m_Size == 0 || *pPos >= buf.m_Size)
        return wxString();
    const std::uint8_t* p = buf[0];
    const unsigned size = buf.m_Size;
    unsigned i = *pPos;
    // When the cursor stands on a line end, an empty line comes back and CR, LF or CR LF is
    // stepped over as one ending.
    if (p[i] == '\r' || p[i] == '\n') {
        *pPos = i + ((p[i] == '\r' && i + 1 < size && p[i + 1] == '\n') ? 2 : 1);
        return wxString();
    }
    // Both the check at entry and this scan stop at size, so a last line without an ending is
    // still returned whole.
    while (i < size && p[i] >= 0x20)
        ++i;
    const wxString line(reinterpret_cast<const char*>(p + *pPos), wxConvLibc, i - *pPos);
    if (i < size && p[i] == '\r')
        i += (i + 1 < size && p[i + 1] == '\n') ? 2 : 1;
    else if (i < size && p[i] == '\n')
        ++i;
    *pPos = i;
    return line;
}

bool CLgrKWX::ParseVersions(const wxString& line, TKwxInfoHeader* pHeader)
{
    int v[3] = {};
    wxString rest = line;
    for (int n = 0; n < 3; ++n) {
        const wxString cur = rest;
        // BeforeFirst puts the text after the first blank into rest; once the line has run out,
        // text is empty and the parse fails.
        wxString text = cur.BeforeFirst(' ', &rest);
        // Only the first dot is removed: "2.01" becomes 201, while "1.2.3" becomes "12.3" and
        // fails.
        const size_t dot = text.find('.');
        if (dot != wxString::npos)
            text.erase(dot, 1);
        if (!ReadDecInt(text, &v[n])) {
            if (n != 0)
                return false;
            // The first number may carry a letter behind it ("1.38b").
            while (text.length() > 3 && !(text.Last() >= '0' && text.Last() <= '9'))
                text.RemoveLast();
            if (!ReadDecInt(text, &v[n]))
                return false;
        }
    }
    pHeader->Version1 = v[0];
    pHeader->Version2 = v[1];
    pHeader->FormatVersion = v[2];
    return true;
}

bool CLgrKWX::ParseInfoHeader(TKwxInfoHeader* pHeader, const THttpRecvBuf& buf, unsigned* pPos, bool bVersionsOnly)
{
    unsigned pos = *pPos;
    // Works on a copy of the cursor; the caller's *pPos moves only after the storage line, so a
    // versions-only parse leaves it in place.
    const wxString kind = ReadLine(buf, &pos);
    if (kind != "KWX" && kind != "SDq5")
        return false;
    if (!ParseVersions(ReadLine(buf, &pos), pHeader))
        return false;
    if (bVersionsOnly)
        return true;
    if (pHeader->FormatVersion != 200)
        return false;
    wxString interval;
    // StartsWith hands back what follows the prefix: "storekrit: 60" gives 60.
    if (!ReadLine(buf, &pos).StartsWith("storekrit: ", &interval))
        return false;
    if (!ReadDecInt(interval, &pHeader->StoreKrit))
        return false;
    *pPos = pos;
    return true;
}
