#pragma once
// Base of the byte-stream devices: the device operations every device implements, and the
// transfer loops built on them (timed, with a caller's stop flag, up to a terminator).
//
// Time-outs are deadlines on the monotonic clock, checked between the non-blocking device
// calls; nothing runs on another thread. A time-out is not an error: the loops return the
// bytes moved so far.

#include <cstddef>

namespace ctb {

class Fifo;

class IOBase
{
public:
    // The time-out value that means "wait for all bytes, however long".
    static constexpr unsigned int NoTimeout = 0xFFFFFFFFu;
    // Capacity of the put-back buffer is this minus one.
    static constexpr size_t PutBackSize = 256;

    IOBase();

    // Device operations, in this order for every device.
    // Closes the device: 9 when it was not open, else the result of closing it.
    virtual int CloseDevice() = 0;
    // Opens the device; dcs is the device's own settings record or null for the current
    // settings. Returns the descriptor, or -1 with errno telling why.
    virtual int OpenDevice(const char* devname, void* dcs) = 0;
    virtual ~IOBase();
    virtual const char* ClassName();
    // Device-specific request; -1 for a code the device does not know.
    virtual int Ioctl(int cmd, void* args) = 0;
    // 1 while a device is open, else 0.
    virtual int IsOpen() = 0;
    // One non-blocking read: put-back bytes first, else what the device has now; 0 when
    // nothing is there, -1 on a device error.
    virtual int Read(char* buf, size_t len) = 0;
    // Reads until the terminator eos has been seen, outside quotes (quote toggles a quoted
    // stretch, whose terminator bytes are data). Stores everything but the terminator in a new
    // zero-terminated buffer that the caller releases with delete[], and its length in *count (when given).
    // Returns 1 when the terminator came, 0 at the time-out, -1 on a device error. A byte that
    // breaks a partial match is put back and read again; the partial match itself is dropped.
    virtual int ReadUntil(char*& readbuf, int* count, const char* eos, long timeout_ms, char quote);
    // One non-blocking write: the count written, 0 when the device takes nothing now, -1 on error.
    virtual int Write(const char* buf, size_t len) = 0;

    // Closes the device (CloseDevice).
    int Close();
    // Gives one byte back; the next Read returns it first. False when the buffer is full.
    bool PutBack(char ch);
    // Moves up to len bytes, giving up when timeout_ms have passed (NoTimeout: never) or on a
    // device error. Returns the bytes moved, never -1. The device is always tried at least once.
    int ReadTimed(char* buf, size_t len, unsigned int timeout_ms);
    int WriteTimed(const char* buf, size_t len, unsigned int timeout_ms);
    // Moves up to len bytes until *flag becomes positive (set by the caller from elsewhere; null:
    // until all bytes are moved) or a device error. With nice, an idle try sleeps 1 ms first.
    // Returns the bytes moved.
    int ReadWithFlag(char* buf, size_t len, int* flag, bool nice);
    int WriteWithFlag(const char* buf, size_t len, int* flag, bool nice);

protected:
    Fifo* m_pFifo;

private:
    IOBase(const IOBase&) = delete;
    IOBase& operator=(const IOBase&) = delete;
};

} // namespace ctb
