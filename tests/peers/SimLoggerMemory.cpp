/*
 * Keeps a 0x80000-byte ring of fixed-size record slots and the start and end addresses of the
 * oldest and newest record. Configure derives the slot size R and wire size B from the frame sizes
 * and empties the memory; Append then builds each record in wire order, pads it to R and writes it
 * in the slot after the newest, moving the start one slot on once the ring is full. Start and end
 * are kept as 24-bit logger addresses, while reads and writes use linear offsets, with Lin and
 * Address converting between the two.
 */
#include "peers/SimLoggerMemory.h"

#include <algorithm>
#include <stdexcept>

uint32_t SimLoggerMemory::Lin(uint32_t address)
{
    // Bit 8 of the address is dropped, so 0x200 maps to 256 while 0x100 maps to 0 like 0x000.
    return ((address >> 1) & 0x7FF00u) + (address & 0xFFu);
}

uint32_t SimLoggerMemory::Address(uint32_t linear)
{
    // Each 256-byte linear page starts at a multiple of 512: linear 256 gives address 0x200, which
    // Lin turns back into 256.
    return (linear / 256u) * 512u + linear % 256u;
}

// Picks the smallest of 8..128 that holds the largest frame plus the 3-byte counter, times the
// device count: {13} gives 16, {61, 59} gives 128; an empty list throws.
int SimLoggerMemory::SlotSizeFor(const std::vector<int>& frameSizes)
{
    if (frameSizes.empty())
        throw std::invalid_argument("no device");
    int largest = 0;
    for (int size : frameSizes) {
        if (size < 0)
            throw std::invalid_argument("negative frame size");
        largest = std::max(largest, size);
    }
    for (int slot : {8, 16, 32, 64, 128}) {
        if (largest + 3 <= slot)
            return slot * static_cast<int>(frameSizes.size());
    }
    throw std::invalid_argument("frame too large for a slot of 128 bytes");
}

std::vector<uint8_t> SimLoggerMemory::PatternFrame(uint32_t counter, int dev, int size)
{
    // Each byte depends on the counter, device and position, and wraps modulo 256.
    std::vector<uint8_t> frame(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        frame[static_cast<size_t>(i)] = static_cast<uint8_t>(counter * 7u + static_cast<uint32_t>(dev) * 61u
                                                            + static_cast<uint32_t>(i) * 13u + (counter >> 8));
    return frame;
}

// The memory starts filled with 0xFF and set up for one 13-byte data-line device.
SimLoggerMemory::SimLoggerMemory() : m_Bytes(SIZE, 0xFF)
{
    Configure({13}, ESimLayout::DataLine1);
}

void SimLoggerMemory::Configure(const std::vector<int>& frameSizes, ESimLayout layout)
{
    // All checks, SlotSizeFor's included, run before any member changes, so a throw leaves the
    // previous setup in place.
    if (layout == ESimLayout::DataLine1 && frameSizes.size() != 1)
        throw std::invalid_argument("one data-line device expected");
    if (layout == ESimLayout::DataLine2 && frameSizes.size() != 2)
        throw std::invalid_argument("two data-line devices expected");
    if (layout == ESimLayout::Can && (frameSizes.empty() || frameSizes.size() > 8))
        throw std::invalid_argument("one to eight CAN devices expected");
    const int r = SlotSizeFor(frameSizes);
    int b = 3;
    for (int size : frameSizes)
        b += size;
    m_FrameSizes = frameSizes;
    m_Layout = layout;
    m_R = r;
    m_B = b;
    // Reconfiguring discards every record.
    Clear();
}

void SimLoggerMemory::Clear()
{
    std::fill(m_Bytes.begin(), m_Bytes.end(), uint8_t(0xFF));
    m_Start = EMPTY;
    m_End = EMPTY;
}

void SimLoggerMemory::Append(const std::vector<std::vector<uint8_t>>& frames, uint32_t counter)
{
    if (frames.size() != m_FrameSizes.size())
        throw std::invalid_argument("one frame per device expected");
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].size() != static_cast<size_t>(m_FrameSizes[i]))
            throw std::invalid_argument("frame size differs from the configured one");
    }
    // The counter is stored in 24 bits, low byte first; higher bits are dropped.
    const std::vector<uint8_t> ctr = {static_cast<uint8_t>(counter), static_cast<uint8_t>(counter >> 8),
                                      static_cast<uint8_t>(counter >> 16)};
    std::vector<uint8_t> record;
    record.reserve(static_cast<size_t>(m_R));
    if (m_Layout == ESimLayout::Can) {
        record.insert(record.end(), ctr.begin(), ctr.end());
        for (const auto& frame : frames)
            record.insert(record.end(), frame.begin(), frame.end());
    } else {
        record.insert(record.end(), frames[0].begin(), frames[0].end());
        record.insert(record.end(), ctr.begin(), ctr.end());
        if (frames.size() > 1)
            record.insert(record.end(), frames[1].begin(), frames[1].end());
    }
    record.resize(static_cast<size_t>(m_R), 0xFF);

    const uint32_t r = static_cast<uint32_t>(m_R);
    // R need not divide the memory: R 48 gives 10922 slots ending at 524256, leaving 32 bytes
    // unused.
    const uint32_t ringEnd = static_cast<uint32_t>(SlotCount()) * r;
    uint32_t slot = 0;
    // An empty memory puts the first record in slot 0 and starts the ring there.
    if (m_End > 0xFFFFFEu || m_Start > 0xFFFFFEu) {
        m_Start = 0;
    } else {
        slot = Lin(m_End) + r;
        // The next slot wraps to 0 when it would run past the last whole slot.
        if (slot + r > ringEnd)
            slot = 0;
        // The ring is full once the new record lands on the oldest one.
        if (slot == Lin(m_Start)) {
            // The start moves to the slot after the one being overwritten, wrapping the same way.
            uint32_t start = slot + r;
            if (start + r > ringEnd)
                start = 0;
            m_Start = Address(start);
        }
    }
    Write(slot, record);
    m_End = Address(slot);
}

void SimLoggerMemory::SetAddresses(uint32_t start, uint32_t end)
{
    m_Start = start & 0xFFFFFFu;
    m_End = end & 0xFFFFFFu;
}

void SimLoggerMemory::Write(uint32_t linear, const std::vector<uint8_t>& bytes)
{
    // Offsets wrap modulo SIZE, so a write past the end continues at offset 0.
    for (size_t i = 0; i < bytes.size(); ++i)
        m_Bytes[(linear + i) % SIZE] = bytes[i];
}

std::vector<uint8_t> SimLoggerMemory::Read(uint32_t linear, size_t count) const
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = m_Bytes[(linear + i) % SIZE];
    return bytes;
}
