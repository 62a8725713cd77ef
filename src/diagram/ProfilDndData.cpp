/*
 * Encodes and decodes the drag records as flat runs of 32-bit integers copied with memcpy.
 * RecordSize gives each record's byte count without overflow, and each writer checks that the
 * buffer has exactly that size before TWriter, which checks no bounds, fills it. Each reader goes
 * through TReader, which checks the bytes left before every integer and every count, and accepts a
 * record only when it ends exactly at the given length; the output is replaced only on success.
 */
#include "diagram/ProfilDndData.h"

#include <unistd.h>

#include <cstring>
#include <limits>

namespace {

constexpr size_t kIntSize = 4;
// A pair is two 32-bit integers: device, then value.
constexpr size_t kPairSize = 8;
// A drag carries at most this many bytes (the toolkit measures data sizes in int in places).
constexpr size_t kMaxDndSize = static_cast<size_t>(std::numeric_limits<int32_t>::max());

// header + kPairSize * pairs, or 0 when it would exceed kMaxDndSize.
size_t RecordSize(size_t header, size_t pairs1, size_t pairs2)
{
    // The room for pairs comes from a division and the second count is compared against what is
    // left, so no product or sum can overflow. Example: header 12 gives room 268435454; 268435454
    // plus 1 pairs returns 0.
    const size_t room = (kMaxDndSize - header) / kPairSize;
    if (pairs1 > room || pairs2 > room - pairs1)
        return 0;
    return header + kPairSize * (pairs1 + pairs2);
}

// Reads within [pos, end); every read checks the room left first.
class TReader
{
public:
    // A null buffer counts as zero bytes, so every read fails.
    TReader(const void* buf, size_t len) : m_p(static_cast<const unsigned char*>(buf)), m_Left(buf ? len : 0)
    {
    }

    bool Int(int32_t& v)
    {
        if (m_Left < kIntSize)
            return false;
        std::memcpy(&v, m_p, kIntSize);
        m_p += kIntSize;
        m_Left -= kIntSize;
        return true;
    }
    // A count: not negative and with room for that many pairs in the bytes left.
    bool Count(size_t& n)
    {
        int32_t v = 0;
        // Checking the count against the bytes left refuses a bogus large count before reserve
        // allocates for it. Example: 20 bytes left, count 3: 20 / 8 is 2, refused.
        if (!Int(v) || v < 0 || static_cast<size_t>(v) > m_Left / kPairSize)
            return false;
        n = static_cast<size_t>(v);
        return true;
    }
    bool Pairs(size_t n, TMesswPaare& out)
    {
        // A failed read leaves out partly filled; the callers read into a local record and copy it
        // out only on success.
        out.clear();
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            int32_t dev = 0;
            int32_t mw = 0;
            if (!Int(dev) || !Int(mw))
                return false;
            out.emplace_back(dev, mw);
        }
        return true;
    }
    size_t Left() const { return m_Left; }

private:
    const unsigned char* m_p;
    size_t m_Left;
};

class TWriter
{
public:
    // No length is kept: callers must check the buffer size first.
    explicit TWriter(void* buf) : m_p(static_cast<unsigned char*>(buf)) {}
    void Int(int32_t v)
    {
        std::memcpy(m_p, &v, kIntSize);
        m_p += kIntSize;
    }
    void Pairs(const TMesswPaare& pairs)
    {
        // The cast cannot truncate, since RecordSize caps the record at INT32_MAX bytes.
        Int(static_cast<int32_t>(pairs.size()));
        for (const TMesswPaar& p : pairs) {
            Int(p.first);
            Int(p.second);
        }
    }

private:
    unsigned char* m_p;
};

} // namespace

int32_t GetDndProcessId()
{
    return static_cast<int32_t>(getpid());
}

size_t GetProfilMesswDndSize(size_t na, size_t nd)
{
    return RecordSize(3 * kIntSize, na, nd);
}

bool WriteProfilMesswDnd(const TProfilMesswDnd& data, void* buf, size_t len)
{
    const size_t size = GetProfilMesswDndSize(data.ana.size(), data.dig.size());
    // A size of 0 means the counts are too large for a drag.
    if (buf == nullptr || size == 0 || len != size)
        return false;
    TWriter w(buf);
    w.Int(data.pid);
    w.Pairs(data.ana);
    w.Pairs(data.dig);
    return true;
}

bool ReadProfilMesswDnd(const void* buf, size_t len, TProfilMesswDnd& out)
{
    TReader r(buf, len);
    TProfilMesswDnd d;
    size_t na = 0;
    size_t nd = 0;
    // The reads run in record order and stop at the first failure; Left() != 0 refuses trailing
    // bytes.
    if (!r.Int(d.pid) || !r.Count(na) || !r.Pairs(na, d.ana) || !r.Count(nd) || !r.Pairs(nd, d.dig) ||
        r.Left() != 0)
        return false;
    out = std::move(d);
    return true;
}

size_t GetStatProfilMesswDndSize(size_t n)
{
    return RecordSize(2 * kIntSize, n, 0);
}

bool WriteStatProfilMesswDnd(const TStatProfilMesswDnd& data, void* buf, size_t len)
{
    const size_t size = GetStatProfilMesswDndSize(data.messw.size());
    if (buf == nullptr || size == 0 || len != size)
        return false;
    TWriter w(buf);
    w.Int(data.pid);
    w.Pairs(data.messw);
    return true;
}

bool ReadStatProfilMesswDnd(const void* buf, size_t len, TStatProfilMesswDnd& out)
{
    TReader r(buf, len);
    TStatProfilMesswDnd d;
    size_t n = 0;
    if (!r.Int(d.pid) || !r.Count(n) || !r.Pairs(n, d.messw) || r.Left() != 0)
        return false;
    out = std::move(d);
    return true;
}

void WriteRearrangeDnd(const TRearrangeDnd& data, unsigned char (&buf)[TRearrangeDndSize])
{
    // The array reference fixes the buffer at 12 bytes, so no length check is needed.
    TWriter w(buf);
    w.Int(data.pid);
    w.Int(static_cast<int32_t>(data.list));
    w.Int(data.row);
}

bool ReadRearrangeDnd(const void* buf, size_t len, TRearrangeDnd& out)
{
    if (len != TRearrangeDndSize)
        return false;
    TReader r(buf, len);
    TRearrangeDnd d;
    int32_t list = 0;
    if (!r.Int(d.pid) || !r.Int(list) || !r.Int(d.row))
        return false;
    // list travels as the bit pattern of a uint32 in an int32 and is converted back here.
    d.list = static_cast<uint32_t>(list);
    out = d;
    return true;
}

int GetRearrangeSourceRow(const TRearrangeDnd& data, int32_t pid, uint32_t list, int rowCount)
{
    // Besides the process and list identity, the row must lie in [0, rowCount).
    if (data.pid != pid || data.list != list || data.row < 0 || data.row >= rowCount)
        return -1;
    return data.row;
}
