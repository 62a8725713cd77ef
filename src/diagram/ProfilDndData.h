#pragma once
// The bytes that the profile dialogs' drags carry: values dragged from a tree of available
// values onto a graph list, and a row dragged within one list to rearrange it.
//
// Only the running program that started a drag may use its data: every format begins with the
// sender's process id, and a receiver compares it with its own. All fields are 32-bit integers
// in the machine's byte order. The readers are plain functions over a byte buffer and never
// trust the data: a count is never negative, sizes are computed without overflow, nothing is
// read beyond the given length, and a length that does not match the counts exactly is refused.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// One measured value: device index in the setup's device list, value index within the
// device's analog or digital values.
using TMesswPaar = std::pair<int, int>;
using TMesswPaare = std::vector<TMesswPaar>;

// This process's id as the drag data carry it.
int32_t GetDndProcessId();

// "TProfilMesswDndData": pid, na, na pairs, nd, nd pairs; 12 + 8 (na + nd) bytes.
struct TProfilMesswDnd
{
    int32_t pid = 0;
    TMesswPaare ana;
    TMesswPaare dig;
};
// The byte size of the data; 0 when the counts make it larger than a drag can carry (over
// INT32_MAX bytes).
size_t GetProfilMesswDndSize(size_t na, size_t nd);
// Writes exactly GetProfilMesswDndSize bytes; false, nothing written, when len is not that size.
bool WriteProfilMesswDnd(const TProfilMesswDnd& data, void* buf, size_t len);
// True when the bytes are a whole record of exactly len bytes; out is replaced only then.
bool ReadProfilMesswDnd(const void* buf, size_t len, TProfilMesswDnd& out);

// "TStatProfilMesswDndData": pid, n, n pairs (device, analog value); 8 + 8 n bytes.
struct TStatProfilMesswDnd
{
    int32_t pid = 0;
    TMesswPaare messw;
};
size_t GetStatProfilMesswDndSize(size_t n);
bool WriteStatProfilMesswDnd(const TStatProfilMesswDnd& data, void* buf, size_t len);
bool ReadStatProfilMesswDnd(const void* buf, size_t len, TStatProfilMesswDnd& out);

// A row dragged within one list: pid, identity of the source list, row; always 12 bytes.
struct TRearrangeDnd
{
    int32_t pid = 0;
    uint32_t list = 0; // only compared: a number unique per list within the process
    int32_t row = -1;
};
constexpr size_t TRearrangeDndSize = 12;
void WriteRearrangeDnd(const TRearrangeDnd& data, unsigned char (&buf)[TRearrangeDndSize]);
bool ReadRearrangeDnd(const void* buf, size_t len, TRearrangeDnd& out);

// The source row of a rearranging drop onto the list `list` of this process with rowCount
// rows; -1 when the data belong to another process or list or name no row of the list.
int GetRearrangeSourceRow(const TRearrangeDnd& data, int32_t pid, uint32_t list, int rowCount);
