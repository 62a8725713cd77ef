#pragma once
// Ring memory of the simulated serial/Ethernet logger: 0x80000 linear bytes holding records in
// slots of R bytes, addressed from outside by 24-bit logger addresses.
//
// - Logger address a -> linear lin(a) = ((a >> 1) & 0x7FF00) + (a & 0xFF); linear L -> logger
//   address (L / 256) x 512 + L % 256. Start and end address 0xFFFFFF mark an empty memory.
// - R: the largest frame + 3 (step counter), rounded up to 8, 16, 32, 64 or 128, times the
//   number of devices. B = 3 + the sum of all frames: the bytes of one record on the wire.
// - A slot holds its record's B wire bytes at its beginning, padded with 0xFF:
//   one data-line device: frame 1, counter; two: frame 1, counter, frame 2;
//   CAN: counter, then the frames in header order. The counter is 24 bits little-endian.
// - The start address names the oldest record, the end address the newest. Until the ring is
//   full the start stays at 0; afterwards it is the slot after the end (start > end, except
//   when the end is the last slot).

#include <cstddef>
#include <cstdint>
#include <vector>

enum class ESimLayout
{
    DataLine1,
    DataLine2,
    Can,
};

class SimLoggerMemory
{
public:
    static constexpr uint32_t SIZE = 0x80000;
    static constexpr uint32_t EMPTY = 0xFFFFFF;

    static uint32_t Lin(uint32_t address);
    static uint32_t Address(uint32_t linear);
    // R for these frame sizes; throws std::invalid_argument above 128 bytes per device.
    static int SlotSizeFor(const std::vector<int>& frameSizes);
    // Deterministic frame contents of a device in the record with this counter.
    static std::vector<uint8_t> PatternFrame(uint32_t counter, int dev, int size);

    SimLoggerMemory();

    // Sets the devices and the layout; empties the memory.
    void Configure(const std::vector<int>& frameSizes, ESimLayout layout);
    void Clear();

    int SlotSize() const { return m_R; }
    int RecordBytes() const { return m_B; }
    int SlotCount() const { return static_cast<int>(SIZE / static_cast<uint32_t>(m_R)); }
    const std::vector<int>& FrameSizes() const { return m_FrameSizes; }

    void Append(const std::vector<std::vector<uint8_t>>& frames, uint32_t counter);

    uint32_t Start() const { return m_Start; }
    uint32_t End() const { return m_End; }
    void SetAddresses(uint32_t start, uint32_t end);

    // Linear byte access; addresses wrap at the end of the memory.
    void Write(uint32_t linear, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Read(uint32_t linear, size_t count) const;
    // B bytes at a linear address (a record's wire bytes).
    std::vector<uint8_t> Record(uint32_t linear) const { return Read(linear, static_cast<size_t>(m_B)); }

private:
    std::vector<uint8_t> m_Bytes;
    std::vector<int> m_FrameSizes;
    ESimLayout m_Layout = ESimLayout::DataLine1;
    int m_R = 16;
    int m_B = 16;
    uint32_t m_Start = EMPTY;
    uint32_t m_End = EMPTY;
};
