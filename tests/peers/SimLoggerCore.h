#pragma once
// The simulated serial/Ethernet logger itself: its state and a byte-in/bytes-out protocol
// engine that knows nothing about the transport. SimSerialLogger and SimTcpLogger feed it the
// bytes they receive and write back what it answers.
//
// Contract:
// - Every public member locks one mutex, so a test may change the configuration, append
//   records or add faults while a transport thread serves the program.
// - Invalid configurations (no device, more than two data-line devices, more than eight CAN
//   devices, a frame whose slot would exceed 128 bytes) throw std::invalid_argument: they are
//   faults of the test, not of the program under test.
// - The peer does not know device types: the test gives each device's frame size (for the
//   memory) and its current-value bytes (for the 0xAB answer).

#include "peers/SimLoggerMemory.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

enum class ESimLoggerKind
{
    Serial,   // type 168, serial/USB logger
    Ethernet, // type 163, Ethernet logger (knows the network block and CAN node commands)
};

// Mode bytes of the mode query and the header.
constexpr uint8_t SIM_MODE_DL1 = 0xA8;  // one data-line device
constexpr uint8_t SIM_MODE_DL2 = 0xD1;  // two data-line devices
constexpr uint8_t SIM_MODE_CAN = 0xDC;  // CAN bus
constexpr uint8_t SIM_MODE_BOOT = 0xA2; // boot loader in transfer mode
constexpr uint8_t SIM_PROBE_ETHERNET = 0xA3;

// A device as the loggers' header names it: by one letter.
struct TSimDevice
{
    char letter;
    int typeCode;     // the program's device type code
    const char* name; // the program's type name
    const char* what; // what kind of device it is, for a person
};

// Every letter the loggers use, in the order of the type names.
const std::vector<TSimDevice>& SimDevices();

// Device type code of a header letter, -1 for a letter the loggers do not use.
int SimLetterTypeCode(char letter);

enum class ESimFault
{
    Silent,     // no answer at all; the command is not carried out either
    BadSum,     // the last answer byte (checksum or echo) is off by one
    Busy,       // 0xAA: the busy byte instead of the header; 0xAB: the not-ready answer
                // (0xAB in data-line mode, 0xBA w s with w = param seconds in CAN mode)
    Disconnect, // the first half of the answer, then the connection drops (see the transports)
    Truncate,   // the answer without its last param bytes
    Garbage,    // param pseudo-random bytes instead of the answer
    HeaderCountExtra, // 0xAA: the header names param more devices than it sends letters for
                      // (CAN: the count byte; one data-line device: mode byte 0xD1)
};

// One fault rule: calls first .. first + count - 1 of the command (counted from 1 since the
// last ResetStats) are affected; count -1 means every call from first on.
struct TSimFault
{
    uint8_t cmd = 0; // one-byte command, or the command code of a framed command (0x18, 0x29, ...)
    ESimFault kind = ESimFault::Silent;
    int first = 1;
    int count = 1;
    int param = 0;
};

struct TSimStats
{
    uint64_t bytesIn = 0;  // bytes the transport received from the program
    uint64_t bytesOut = 0; // bytes the transport wrote to the program
    int connections = 0;   // TCP connections accepted (serial: 0)
    int acks = 0;          // "!C" acknowledgements received
    int malformed = 0;     // requests dropped for a bad checksum or frame
    std::array<int, 256> calls{}; // well-formed requests per command byte / framed command code
};

struct TSimCanSlot
{
    uint8_t node = 0;
    uint8_t frame = 0;
};

class SimLoggerCore
{
public:
    explicit SimLoggerCore(ESimLoggerKind kind = ESimLoggerKind::Serial);
    SimLoggerCore(const SimLoggerCore&) = delete;
    SimLoggerCore& operator=(const SimLoggerCore&) = delete;

    ESimLoggerKind Kind() const { return m_Kind; }

    // Devices. Data line: one or two letters (mode 0xA8 / 0xD1). CAN: one to eight letters
    // (mode 0xDC); the CAN device table is set to the given slots (its count = slots.size()).
    // Both empty the memory, because the record size changes with the devices.
    void SetDataLine(const std::string& letters, const std::vector<int>& frameSizes);
    void SetCan(const std::string& letters, const std::vector<int>& frameSizes,
                const std::vector<TSimCanSlot>& slots);
    uint8_t GetModeByte() const;
    std::string GetLetters() const;

    // Boot loader: the type probe and the mode query answer 0xA2, everything else but the
    // versions goes unanswered.
    void SetBootLoader(bool on);
    bool IsBootLoader() const;
    // Whether the boot loader takes the mode command: it then leaves the transfer mode for the
    // logging mode asked for and loses its memory. Off by default (the command goes unanswered).
    void SetBootLoaderTakesMode(bool on);
    // Third byte of the type probe answer; -1 (default): 0xA3 for the Ethernet logger, for the
    // serial logger the mode byte (0xA2 in the boot loader, 0xD1 with two devices, else 0xA8).
    void SetProbeByte(int value);
    void SetVersions(uint8_t version1, uint8_t version2);

    // Storage criterion byte: above 128 an interval of (v - 128) x 20 s, otherwise a change.
    void SetAbspKritByte(uint8_t value);
    uint8_t GetAbspKritByte() const;

    // CAN device table as 0x97 reports and 0x98 writes it (count may differ from the letters).
    void SetCanDevTable(uint8_t count, const std::array<TSimCanSlot, 8>& slots);
    uint8_t GetCanDevCount() const;
    std::array<TSimCanSlot, 8> GetCanDevSlots() const;

    // Ethernet logger: the 17-byte network block (wire order) and the CAN node number.
    void SetNetBlock(const std::array<uint8_t, 17>& block);
    std::array<uint8_t, 17> GetNetBlock() const;
    void SetCanNode(uint8_t node);
    uint8_t GetCanNode() const;

    // The logger's current step counter (24 bits), reported in the header. SetStepCounter
    // stops a counter that follows the clock.
    void SetStepCounter(uint32_t counter);
    uint32_t GetStepCounter() const;
    // From now on the counter goes on with the real time, as a logger's does while a program
    // reads it with the computer's clock: counter + (time since this call) / stepMs, whole
    // steps, 24 bits. It follows that same clock (the system's, not a monotonic one), so that a
    // virtual machine paused under a test moves both alike. Records made on the header
    // (SetRecordOnHeader) do not move it.
    void FollowClock(uint32_t counter, int stepMs = 10000);

    // Called on the serving thread after every well-formed command was carried out, its answer
    // about to be sent: cmd as counted in the statistics, call its number since ResetStats. The
    // core stays locked meanwhile, so the hook must not call it; it is meant to note the moment
    // or act on the other side (e.g. end the program at that command). Null: no hook.
    using TCommandHook = std::function<void(uint8_t cmd, int call)>;
    void SetCommandHook(TCommandHook hook);

    // Current values (0xAB). Data line: per device index, type byte from the letter unless
    // typeByte >= 0. CAN: per frame number as it goes over the wire (1 = first frame); a frame
    // without values goes unanswered.
    void SetCurrentValues(int dev, const std::vector<uint8_t>& values, int typeByte = -1);
    void SetCanFrameValues(int wireFrame, uint8_t typeByte, const std::vector<uint8_t>& values);

    // Memory (see SimLoggerMemory.h for addresses and layout).
    int RecordSlotSize() const; // R
    int RecordBytes() const;    // B
    int SlotCount() const;      // records the ring holds
    void ClearMemory();
    // Appends one record: one frame per device (each of its configured size) and the step
    // counter; wraps around and moves the start address once the ring is full.
    void AppendRecord(const std::vector<std::vector<uint8_t>>& frames, uint32_t counter);
    // Appends n records with PatternFrame contents and counters first, first + step, ...
    void AppendPatternRecords(int n, uint32_t firstCounter, uint32_t step);
    void SetAddresses(uint32_t start, uint32_t end); // raw; 0xFFFFFF = empty
    uint32_t GetStartAddress() const;
    uint32_t GetEndAddress() const;
    void WriteMemory(uint32_t linear, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> ReadMemory(uint32_t linear, size_t count) const;
    // The B wire bytes of the record at a linear address.
    std::vector<uint8_t> RecordAt(uint32_t linear) const;

    // A logger that records faster than it is read: with on, every header request first
    // appends a pattern record with the current step counter and then advances the counter
    // by one.
    void SetRecordOnHeader(bool on);

    // Faults.
    void AddFault(const TSimFault& fault);
    void ClearFaults();

    TSimStats GetStats() const;
    int Calls(uint8_t cmd) const;
    void ResetStats(); // counters and call counts (fault rules count from here again)

    // The request the logger handled last, for a line that waits for its answer: its place in
    // the order of every logger's requests in this process (0: none yet), whether it was left
    // without its whole answer (none at all, or one cut short or naming more than it sends), and
    // whether bytes of a further request wait for the rest of it.
    struct TLastRequest
    {
        uint64_t seq = 0;
        bool bUnanswered = false;
        bool bPending = false;
    };
    TLastRequest GetLastRequest() const;

    // --- for the transports ---
    // Takes received bytes and appends the answers to out. Returns true when the connection
    // must drop once out is written (disconnect fault).
    bool Feed(const uint8_t* data, size_t count, std::vector<uint8_t>& out);
    // Forgets a partly received request (new connection, or a request left unfinished).
    void ResetInput();
    bool HasPartialInput() const;
    void CountIo(size_t in, size_t out);
    void CountConnection();

private:
    struct TDlValues
    {
        int typeByte = -1;
        std::vector<uint8_t> values;
    };
    struct TCanValues
    {
        uint8_t typeByte = 0;
        std::vector<uint8_t> values;
    };

    // Parses one request at the head of m_In; returns the bytes it used (0: incomplete).
    size_t ParseOne(std::vector<uint8_t>& out, bool& drop);
    std::vector<uint8_t> Execute(uint8_t cmd, const uint8_t* req);
    std::vector<uint8_t> ExecuteFramed(uint8_t cmd, const uint8_t* req);
    std::vector<uint8_t> HeaderAnswer(int extra) const;
    std::vector<uint8_t> CurrentValuesAnswer(const uint8_t* req) const;
    std::vector<uint8_t> BlockAnswer(const uint8_t* req) const;
    uint8_t ProbeByte() const;
    uint32_t StepCounterNow() const;
    bool IsCan() const { return m_Mode == SIM_MODE_CAN; }
    const TSimFault* FaultFor(uint8_t cmd, int call, ESimFault kind) const;
    bool ApplyFaults(uint8_t cmd, int call, std::vector<uint8_t>& answer);
    void SetDevices(const std::string& letters, const std::vector<int>& frameSizes, uint8_t mode);
    void NoteRequest(bool bUnanswered);

    mutable std::mutex m_Mutex;
    const ESimLoggerKind m_Kind;
    uint8_t m_Mode = SIM_MODE_DL1;
    std::string m_Letters = "M";
    bool m_BootLoader = false;
    bool m_BootTakesMode = false;
    int m_ProbeByte = -1;
    uint8_t m_Version1 = 12;
    uint8_t m_Version2 = 0x21;
    uint8_t m_AbspKrit = 131;
    uint8_t m_CanCount = 0;
    std::array<TSimCanSlot, 8> m_CanSlots{};
    std::array<uint8_t, 17> m_NetBlock{};
    uint8_t m_CanNode = 1;
    uint32_t m_StepCounter = 0;
    bool m_bFollowClock = false;
    std::chrono::system_clock::time_point m_ClockFrom{};
    int m_StepMs = 10000;
    TCommandHook m_CommandHook;
    bool m_RecordOnHeader = false;
    std::map<int, TDlValues> m_DlValues;
    std::map<int, TCanValues> m_CanValues;
    SimLoggerMemory m_Memory;
    std::vector<TSimFault> m_Faults;
    TSimStats m_Stats;
    uint32_t m_GarbageSeed = 0x2545F491u;

    std::vector<uint8_t> m_In;
    bool m_AwaitNetBlock = false; // after the framed 0x34: the block and its sum follow
    TLastRequest m_LastRequest;
};
