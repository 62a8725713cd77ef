#pragma once
// Arithmetic of the serial and Ethernet loggers' ring memory, used by the memory read-out.

class CDevList;

namespace lgrmem {

constexpr int MemSize = 0x80000;      // linear bytes of the ring memory
constexpr int EmptyAdr = 0xFFFFFF;    // a start or end address this high marks an empty memory
constexpr int CounterSize = 3;        // bytes of a record's step counter
constexpr int MaxSlot = 128;          // largest slot of one device in a record
constexpr int MaxRequestTcp = 512;    // memory bytes one block request covers on TCP
constexpr int MaxRequestSerial = 8192; // ... and on a serial line
constexpr int MaxRecordsPerRequest = 255;

// Linear address of a 24-bit logger address, and back.
int Lin(int adr);
int LoggerAdr(int lin);
// R: the bytes one record takes in the memory (largest frame plus counter, rounded up to a
// power of two from 8 to 128, times the number of devices).
int RecordSize(const CDevList& devs);
// B: the bytes of one record in a block answer (the counter and every device's frame).
int BytesPerRecord(const CDevList& devs);
// N: the stored records between the header's start and end address.
int RecordCount(int startAdr, int endAdr, int recordSize);
// P: the records of one block request, at least 1.
int RecordsPerRequest(bool tcp, int recordSize);

} // namespace lgrmem
