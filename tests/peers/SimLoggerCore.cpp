/*
 * Holds the simulated logger's state and its protocol engine, shared by the serial and TCP
 * servers. All state sits behind m_Mutex: the test's setters and getters lock it, and the serving
 * side hands each received chunk to Feed. Feed buffers the chunk in m_In and lets ParseOne cut out
 * one complete request at a time. ParseOne checks length and checksum, numbers the call per
 * command, consults the fault rules, builds the answer through ExecuteFramed or Execute, damages
 * it as the faults say and appends it to the outgoing bytes. Record storage and address arithmetic
 * are left to SimLoggerMemory.
 */
#include "peers/SimLoggerCore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace {

// Plain 8-bit sum, the low byte of the total: 0xFF plus 0x02 gives 0x01.
uint8_t Sum8(const uint8_t* p, size_t count)
{
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += p[i];
    return static_cast<uint8_t>(sum);
}

// Sums from index from to the end; a from at or past the end yields 0.
uint8_t Sum8(const std::vector<uint8_t>& bytes, size_t from = 0)
{
    return from < bytes.size() ? Sum8(bytes.data() + from, bytes.size() - from) : 0;
}

// Low byte first; bits above 23 are dropped.
void Put24(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value >> 16));
}

// Answer of a framed command: two lead bytes the program does not examine, then the payload.
std::vector<uint8_t> Framed(uint8_t cmd, std::initializer_list<uint8_t> payload)
{
    std::vector<uint8_t> out = {0x10, cmd};
    out.insert(out.end(), payload);
    return out;
}

} // namespace

const std::vector<TSimDevice>& SimDevices()
{
    // Built once on first use as a function-local static and only read afterwards;
    // SimLetterTypeCode looks letters up here.
    static const std::vector<TSimDevice> devices = {
        {'H', 48, "MK105", "controller"},
        {'J', 16, "MK110", "controller"},
        {'N', 32, "MK120", "controller"},
        {'K', 96, "MK130", "controller"},
        {'L', 80, "MK140", "heat meter"},
        {'M', 64, "MK150", "controller"},
        {'S', 112, "MK160", "controller with a heat meter"},
        {'Z', 144, "MK210", "controller with a heat meter and a clock"},
        {'v', 128, "MK300", "controller with a heat meter and a clock"},
        {'x', 132, "MK410", "bus converter with a heat meter and a clock"},
        {'w', 133, "MK420", "bus converter with a heat meter, outputs and a clock"},
    };
    return devices;
}

int SimLetterTypeCode(char letter)
{
    for (const TSimDevice& d : SimDevices()) {
        if (d.letter == letter)
            return d.typeCode;
    }
    // An unknown letter gives -1, which CurrentValuesAnswer sends as the type byte 0xFF.
    return -1;
}

SimLoggerCore::SimLoggerCore(ESimLoggerKind kind) : m_Kind(kind)
{
    // 192.168.1.50, gateway-like second and third addresses, QK port 7000, HTTP port 80.
    m_NetBlock = {50, 1, 168, 192, 1, 1, 168, 192, 0, 255, 255, 255, 1, 0x58, 0x1B, 80, 0};
    // Until a test calls SetDataLine or SetCan, the memory holds one device with 13-byte frames in
    // the single data-line layout.
    m_Memory.Configure({13}, ESimLayout::DataLine1);
}

// Runs with m_Mutex already held by SetDataLine or SetCan. The layout follows mode and count: CAN
// mode uses the CAN layout; otherwise one letter gives DataLine1 and two give DataLine2.
void SimLoggerCore::SetDevices(const std::string& letters, const std::vector<int>& frameSizes, uint8_t mode)
{
    if (letters.size() != frameSizes.size())
        throw std::invalid_argument("one frame size per letter expected");
    ESimLayout layout = ESimLayout::Can;
    if (mode != SIM_MODE_CAN)
        layout = letters.size() == 1 ? ESimLayout::DataLine1 : ESimLayout::DataLine2;
    m_Memory.Configure(frameSizes, layout);
    m_Letters = letters;
    m_Mode = mode;
}

void SimLoggerCore::SetDataLine(const std::string& letters, const std::vector<int>& frameSizes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The count check comes before SetDevices touches anything, so a rejected call leaves the
    // device setup as it was.
    if (letters.empty() || letters.size() > 2)
        throw std::invalid_argument("one or two data-line devices expected");
    SetDevices(letters, frameSizes, letters.size() == 1 ? SIM_MODE_DL1 : SIM_MODE_DL2);
}

void SimLoggerCore::SetCan(const std::string& letters, const std::vector<int>& frameSizes,
                           const std::vector<TSimCanSlot>& slots)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (letters.empty() || letters.size() > 8 || slots.size() > 8)
        throw std::invalid_argument("one to eight CAN devices expected");
    SetDevices(letters, frameSizes, SIM_MODE_CAN);
    m_CanCount = static_cast<uint8_t>(slots.size());
    // Slots beyond those given are reset to value-initialised entries, so a shorter table keeps no
    // old nodes. The 0x97 answer still lists all eight.
    m_CanSlots = {};
    for (size_t i = 0; i < slots.size(); ++i)
        m_CanSlots[i] = slots[i];
}

uint8_t SimLoggerCore::GetModeByte() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Mode;
}

std::string SimLoggerCore::GetLetters() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Letters;
}

void SimLoggerCore::SetBootLoader(bool on)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BootLoader = on;
}

bool SimLoggerCore::IsBootLoader() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_BootLoader;
}

void SimLoggerCore::SetBootLoaderTakesMode(bool on)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BootTakesMode = on;
}

void SimLoggerCore::SetProbeByte(int value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ProbeByte = value;
}

void SimLoggerCore::SetVersions(uint8_t version1, uint8_t version2)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Version1 = version1;
    m_Version2 = version2;
}

void SimLoggerCore::SetAbspKritByte(uint8_t value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AbspKrit = value;
}

uint8_t SimLoggerCore::GetAbspKritByte() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AbspKrit;
}

void SimLoggerCore::SetCanDevTable(uint8_t count, const std::array<TSimCanSlot, 8>& slots)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CanCount = count;
    m_CanSlots = slots;
}

uint8_t SimLoggerCore::GetCanDevCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CanCount;
}

std::array<TSimCanSlot, 8> SimLoggerCore::GetCanDevSlots() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CanSlots;
}

void SimLoggerCore::SetNetBlock(const std::array<uint8_t, 17>& block)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NetBlock = block;
}

std::array<uint8_t, 17> SimLoggerCore::GetNetBlock() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_NetBlock;
}

void SimLoggerCore::SetCanNode(uint8_t node)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CanNode = node;
}

uint8_t SimLoggerCore::GetCanNode() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CanNode;
}

void SimLoggerCore::SetStepCounter(uint32_t counter)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The counter travels in three bytes, so it is kept to 24 bits: 0x1234567 is stored as
    // 0x234567. Setting it also stops FollowClock.
    m_StepCounter = counter & 0xFFFFFFu;
    m_bFollowClock = false;
}

uint32_t SimLoggerCore::GetStepCounter() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return StepCounterNow();
}

void SimLoggerCore::FollowClock(uint32_t counter, int stepMs)
{
    // Checked before locking; a stepMs of 0 would divide by zero in StepCounterNow.
    if (stepMs <= 0)
        throw std::invalid_argument("a step of at least 1 ms expected");
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StepCounter = counter & 0xFFFFFFu;
    m_StepMs = stepMs;
    m_ClockFrom = std::chrono::system_clock::now();
    m_bFollowClock = true;
}

// The caller holds m_Mutex. When following the clock, the counter is the start value plus whole
// steps elapsed: start 100, stepMs 1000 and 2500 ms later give 102, wrapping at 24 bits.
uint32_t SimLoggerCore::StepCounterNow() const
{
    if (!m_bFollowClock)
        return m_StepCounter;
    // A clock set back under the test (never by the test itself) stands the counter still.
    const auto ms = std::max<int64_t>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() - m_ClockFrom).count());
    return (m_StepCounter + static_cast<uint32_t>(ms / m_StepMs)) & 0xFFFFFFu;
}

void SimLoggerCore::SetCommandHook(TCommandHook hook)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CommandHook = std::move(hook);
}

void SimLoggerCore::SetCurrentValues(int dev, const std::vector<uint8_t>& values, int typeByte)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A negative typeByte keeps the type code of the device's letter in the current-value answer.
    // The values follow the type byte unchanged.
    m_DlValues[dev] = TDlValues{typeByte, values};
}

void SimLoggerCore::SetCanFrameValues(int wireFrame, uint8_t typeByte, const std::vector<uint8_t>& values)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Keyed by the frame number the program sends after 0xAB in CAN mode; a frame without an entry
    // goes unanswered.
    m_CanValues[wireFrame] = TCanValues{typeByte, values};
}

int SimLoggerCore::RecordSlotSize() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Memory.SlotSize();
}

int SimLoggerCore::RecordBytes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Memory.RecordBytes();
}

int SimLoggerCore::SlotCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Memory.SlotCount();
}

void SimLoggerCore::SetRecordOnHeader(bool on)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RecordOnHeader = on;
}

void SimLoggerCore::ClearMemory()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Memory.Clear();
}

void SimLoggerCore::AppendRecord(const std::vector<std::vector<uint8_t>>& frames, uint32_t counter)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Memory.Append(frames, counter);
}

void SimLoggerCore::AppendPatternRecords(int n, uint32_t firstCounter, uint32_t step)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Each device's frame comes from PatternFrame, so a test can recompute the contents. With n
    // 100, firstCounter 5000 and step 1, the counters run from 5000 to 5099, wrapping at 24 bits.
    const std::vector<int>& sizes = m_Memory.FrameSizes();
    std::vector<std::vector<uint8_t>> frames(sizes.size());
    for (int k = 0; k < n; ++k) {
        const uint32_t counter = (firstCounter + static_cast<uint32_t>(k) * step) & 0xFFFFFFu;
        for (size_t d = 0; d < sizes.size(); ++d)
            frames[d] = SimLoggerMemory::PatternFrame(counter, static_cast<int>(d), sizes[d]);
        m_Memory.Append(frames, counter);
    }
}

void SimLoggerCore::SetAddresses(uint32_t start, uint32_t end)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Memory.SetAddresses(start, end);
}

uint32_t SimLoggerCore::GetStartAddress() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Memory.Start();
}

uint32_t SimLoggerCore::GetEndAddress() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Memory.End();
}

void SimLoggerCore::WriteMemory(uint32_t linear, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Memory.Write(linear, bytes);
}

std::vector<uint8_t> SimLoggerCore::ReadMemory(uint32_t linear, size_t count) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Memory.Read(linear, count);
}

std::vector<uint8_t> SimLoggerCore::RecordAt(uint32_t linear) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Memory.Record(linear);
}

void SimLoggerCore::AddFault(const TSimFault& fault)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults.push_back(fault);
}

void SimLoggerCore::ClearFaults()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults.clear();
}

TSimStats SimLoggerCore::GetStats() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Stats;
}

int SimLoggerCore::Calls(uint8_t cmd) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Framed commands are counted under their inner command byte, not under 0x20.
    return m_Stats.calls[cmd];
}

void SimLoggerCore::ResetStats()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stats = TSimStats{};
}

void SimLoggerCore::ResetInput()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_In.clear();
    m_AwaitNetBlock = false;
}

bool SimLoggerCore::HasPartialInput() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_In.empty() || m_AwaitNetBlock;
}

SimLoggerCore::TLastRequest SimLoggerCore::GetLastRequest() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    TLastRequest last = m_LastRequest;
    // bPending reflects the moment of the call: whether unparsed input is still waiting in m_In.
    last.bPending = !m_In.empty();
    return last;
}

// The caller holds m_Mutex. Only the sequence counter is shared across instances, and its first
// value is 1.
void SimLoggerCore::NoteRequest(bool bUnanswered)
{
    // One order over every logger in the process: the program talks to one at a time.
    static std::atomic<uint64_t> s_Seq{0};
    m_LastRequest.seq = ++s_Seq;
    m_LastRequest.bUnanswered = bUnanswered;
}

void SimLoggerCore::CountIo(size_t in, size_t out)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stats.bytesIn += in;
    m_Stats.bytesOut += out;
}

void SimLoggerCore::CountConnection()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Stats.connections;
}

// Returns true when a fault demands that the connection drop. Requests may arrive split or several
// at once. ParseOne returns 0 while the buffered request is incomplete, leaving the bytes for the
// next Feed; otherwise it returns how many bytes it consumed.
bool SimLoggerCore::Feed(const uint8_t* data, size_t count, std::vector<uint8_t>& out)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_In.insert(m_In.end(), data, data + count);
    bool drop = false;
    while (!m_In.empty() && !drop) {
        const size_t used = ParseOne(out, drop);
        if (used == 0)
            break;
        m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(used));
    }
    if (drop)
        m_In.clear(); // whatever followed went to a connection that no longer exists
    return drop;
}

// Precedence: an explicit SetProbeByte value, then the Ethernet kind, then the boot loader, then
// the mode. In CAN mode the single data-line byte is sent.
uint8_t SimLoggerCore::ProbeByte() const
{
    if (m_ProbeByte >= 0)
        return static_cast<uint8_t>(m_ProbeByte);
    if (m_Kind == ESimLoggerKind::Ethernet)
        return SIM_PROBE_ETHERNET;
    if (m_BootLoader)
        return SIM_MODE_BOOT;
    return m_Mode == SIM_MODE_DL2 ? SIM_MODE_DL2 : SIM_MODE_DL1;
}

// The first rule, in insertion order, that matches command and kind and covers the call wins. A
// rule covers calls first to first+count-1, or every call from first on when count is negative.
// {0xAC, BadSum, 2, 1} hits only the second block request.
const TSimFault* SimLoggerCore::FaultFor(uint8_t cmd, int call, ESimFault kind) const
{
    for (const TSimFault& fault : m_Faults) {
        if (fault.cmd != cmd || fault.kind != kind || call < fault.first)
            continue;
        if (fault.count < 0 || call < fault.first + fault.count)
            return &fault;
    }
    return nullptr;
}

// Damages a computed answer as the fault rules say; true when the connection must drop.
bool SimLoggerCore::ApplyFaults(uint8_t cmd, int call, std::vector<uint8_t>& answer)
{
    // Garbage replaces the answer with param pseudo-random bytes from xorshift steps on
    // m_GarbageSeed, which carries over between calls. A param of 0 or less leaves the answer
    // empty.
    if (const TSimFault* f = FaultFor(cmd, call, ESimFault::Garbage)) {
        answer.assign(static_cast<size_t>(f->param > 0 ? f->param : 0), 0);
        for (uint8_t& b : answer) {
            m_GarbageSeed ^= m_GarbageSeed << 13;
            m_GarbageSeed ^= m_GarbageSeed >> 17;
            m_GarbageSeed ^= m_GarbageSeed << 5;
            b = static_cast<uint8_t>(m_GarbageSeed >> 11);
        }
    }
    // Each later rule acts on the result of the earlier ones, so BadSum on a garbage answer bumps
    // its last byte.
    if (!answer.empty() && FaultFor(cmd, call, ESimFault::BadSum))
        answer.back() = static_cast<uint8_t>(answer.back() + 1);
    if (const TSimFault* f = FaultFor(cmd, call, ESimFault::Truncate)) {
        const size_t drop = static_cast<size_t>(f->param > 0 ? f->param : 0);
        // Truncate removes param bytes from the end and leaves nothing when param reaches the
        // length: a 13-byte answer with param 5 keeps 8.
        answer.resize(drop < answer.size() ? answer.size() - drop : 0);
    }
    if (FaultFor(cmd, call, ESimFault::Disconnect)) {
        // The first half is still sent before the drop, for example 6 of 13 bytes.
        answer.resize(answer.size() / 2);
        return true;
    }
    return false;
}

size_t SimLoggerCore::ParseOne(std::vector<uint8_t>& out, bool& drop)
{
    const uint8_t* in = m_In.data();
    const size_t avail = m_In.size();

    // After a 0x34 request, the next 18 bytes are read as a 17-byte network block plus its sum,
    // whatever their values. A good sum stores the block and answers "!C"; a bad one counts as
    // malformed and is not answered. Either way all 18 bytes are consumed and no call is counted.
    if (m_AwaitNetBlock) {
        if (avail < 18)
            return 0;
        m_AwaitNetBlock = false;
        if (Sum8(in, 17) == in[17]) {
            for (size_t i = 0; i < 17; ++i)
                m_NetBlock[i] = in[i];
            out.push_back('!');
            out.push_back('C');
            NoteRequest(false);
        } else {
            ++m_Stats.malformed;
            NoteRequest(true);
        }
        return 18;
    }

    const uint8_t cmd = in[0];
    size_t len = 1;
    // Sets the full request length by first byte, including the checksum where there is one. 0xAB
    // carries a frame number only in CAN mode.
    switch (cmd) {
    case 0x20: len = 8; break;
    case 0x21: len = 2; break;
    case 0x22:
    case 0x96: len = 2; break;
    case 0x98: len = 19; break;
    case 0xAB: len = IsCan() ? 2 : 1; break;
    case 0xAC: len = 6; break;
    case 0x81:
    case 0x95:
    case 0x97:
    case 0xAA:
    case 0xAD:
    case 0xAF: len = 1; break;
    default:
        // Unknown bytes are skipped one at a time, so the parser resynchronises on the next
        // request.
        return 1; // noise between requests
    }
    // A 0x20 or 0x21 without its expected second byte is dropped as one byte of noise. With only
    // one byte buffered, the decision waits.
    if (cmd == 0x20 && avail >= 2 && in[1] != 0x10)
        return 1;
    if (cmd == 0x21 && avail >= 2 && in[1] != 0x43)
        return 1;
    if (avail < len)
        return 0;

    // 0x21 0x43 is an acknowledgement: it is counted in acks and never answered.
    if (cmd == 0x21) {
        ++m_Stats.acks;
        return 2;
    }
    // Requests with a checksum that does not match go unanswered.
    if ((cmd == 0x20 && Sum8(in, 7) != in[7]) || (cmd == 0x98 && Sum8(in, 18) != in[18])
        || (cmd == 0xAC && Sum8(in, 5) != in[5])) {
        ++m_Stats.malformed;
        NoteRequest(true);
        return len;
    }

    // Calls are numbered from 1 per key, and only requests that passed the checks above are
    // counted. The number selects fault rules and is passed to the hook.
    const uint8_t key = cmd == 0x20 ? in[2] : cmd;
    const int call = ++m_Stats.calls[key];
    // A Silent call still counts but skips execution, so a state-changing command has no effect
    // and the hook is not told.
    if (FaultFor(key, call, ESimFault::Silent)) {
        NoteRequest(true);
        return len;
    }
    std::vector<uint8_t> answer = cmd == 0x20 ? ExecuteFramed(in[2], in) : Execute(cmd, in);
    // Busy on a header request replaces a real answer with the lone byte 0xAA. An empty answer, as
    // in the boot loader, stays empty.
    if (key == 0xAA && !answer.empty() && FaultFor(key, call, ESimFault::Busy))
        answer = {0xAA};
    bool bCut = false;
    // Applies only to a genuine header (first byte 0x0F). The header is rebuilt naming param extra
    // devices it does not send, and it counts as a cut answer.
    if (const TSimFault* f = FaultFor(key, call, ESimFault::HeaderCountExtra);
        f && key == 0xAA && !answer.empty() && answer[0] == 0x0F) {
        answer = HeaderAnswer(f->param);
        bCut = true;
    }
    if (key == 0xAB && !answer.empty()) {
        // A busy current-value answer is 0xAB on the data line. In CAN mode it is 0xBA, then
        // param, then their sum.
        if (const TSimFault* f = FaultFor(key, call, ESimFault::Busy)) {
            if (IsCan())
                answer = {0xBA, static_cast<uint8_t>(f->param), static_cast<uint8_t>(0xBA + f->param)};
            else
                answer = {0xAB};
        }
    }
    // bCut marks the answer as damaged, so the last request is noted as unanswered even when bytes
    // went out.
    bCut = bCut || FaultFor(key, call, ESimFault::Garbage) || FaultFor(key, call, ESimFault::Truncate) ||
           FaultFor(key, call, ESimFault::Disconnect);
    drop = ApplyFaults(key, call, answer);
    NoteRequest(answer.empty() || bCut);
    // The hook runs after the command took effect and while m_Mutex is still held. It must
    // therefore not call the core's locking methods.
    if (m_CommandHook)
        m_CommandHook(key, call);
    out.insert(out.end(), answer.begin(), answer.end());
    return len;
}

std::vector<uint8_t> SimLoggerCore::ExecuteFramed(uint8_t cmd, const uint8_t* req)
{
    // The probe answer is 10 18, then the probe byte, 0x01 and their 8-bit sum. This command and
    // 0x29 are answered in every kind and state.
    if (cmd == 0x18) {
        const uint8_t probe = ProbeByte();
        const uint8_t extra = 0x01;
        return Framed(cmd, {probe, extra, static_cast<uint8_t>(probe + extra)});
    }
    if (cmd == 0x29)
        return Framed(cmd, {m_Version2, m_Version1, static_cast<uint8_t>(m_Version2 + m_Version1)});
    // Network settings and CAN node exist on the Ethernet logger only.
    if (m_Kind != ESimLoggerKind::Ethernet || m_BootLoader)
        return {};
    switch (cmd) {
    case 0x31:
        return Framed(cmd, {m_CanNode, 0, 0, 0, m_CanNode});
    case 0x32:
        // The new node comes from p1, the fourth byte of the framed request.
        m_CanNode = req[3];
        return Framed(cmd, {m_CanNode, 0, 0, 0, m_CanNode});
    case 0x33: {
        std::vector<uint8_t> out = {0x10, cmd};
        out.insert(out.end(), m_NetBlock.begin(), m_NetBlock.end());
        // The sum covers only the 17 block bytes, not the 10 and command lead bytes.
        out.push_back(Sum8(out, 2));
        return out;
    }
    case 0x34:
        // The "!C" goes out now; the block itself arrives as the next 18 bytes, handled at the top
        // of ParseOne.
        m_AwaitNetBlock = true;
        return {'!', 'C'};
    default:
        return {};
    }
}

std::vector<uint8_t> SimLoggerCore::Execute(uint8_t cmd, const uint8_t* req)
{
    // The mode query is answered even in the boot loader, which reports itself with the boot mode
    // byte.
    if (cmd == 0x81)
        return {m_BootLoader ? SIM_MODE_BOOT : m_Mode};
    // With m_BootTakesMode set, a mode change to 0x80 or 0x8C leaves the boot loader and clears
    // the memory. It then falls through to the normal handling, which sets the mode and echoes the
    // byte.
    if (m_BootLoader && cmd == 0x22 && m_BootTakesMode && (req[1] == 0x80 || req[1] == 0x8C)) {
        m_BootLoader = false;
        m_Memory.Clear();
    }
    // Any other command in the boot loader goes unanswered.
    if (m_BootLoader)
        return {};
    switch (cmd) {
    case 0x22:
        // 0x80 selects the data-line mode that matches the letter count, and 0x8C selects CAN. Any
        // other value is echoed without changing the mode.
        if (req[1] == 0x80)
            m_Mode = m_Letters.size() == 2 ? SIM_MODE_DL2 : SIM_MODE_DL1;
        else if (req[1] == 0x8C)
            m_Mode = SIM_MODE_CAN;
        return {req[1]};
    case 0x95:
        return {0x95, m_AbspKrit, static_cast<uint8_t>(0x95 + m_AbspKrit)};
    case 0x96:
        m_AbspKrit = req[1];
        return {req[1]};
    case 0x97: {
        // The answer is always the count, all eight node/frame pairs and a sum, 18 bytes in all,
        // however many slots are in use.
        std::vector<uint8_t> out = {m_CanCount};
        for (const TSimCanSlot& slot : m_CanSlots) {
            out.push_back(slot.node);
            out.push_back(slot.frame);
        }
        out.push_back(Sum8(out));
        return out;
    }
    case 0x98:
        m_CanCount = req[1];
        // Request layout: count, eight node/frame pairs, then the sum that ParseOne already
        // checked.
        for (size_t j = 0; j < 8; ++j)
            m_CanSlots[j] = TSimCanSlot{req[2 + 2 * j], req[3 + 2 * j]};
        return {0x98};
    case 0xAA:
        // With SetRecordOnHeader, each header request first stores one pattern record at the
        // current counter. Unless the clock drives it, the counter then advances by one, so
        // successive headers show memory growing.
        if (m_RecordOnHeader) {
            const uint32_t counter = StepCounterNow();
            const std::vector<int>& sizes = m_Memory.FrameSizes();
            std::vector<std::vector<uint8_t>> frames;
            for (size_t d = 0; d < sizes.size(); ++d)
                frames.push_back(SimLoggerMemory::PatternFrame(counter, static_cast<int>(d), sizes[d]));
            m_Memory.Append(frames, counter);
            if (!m_bFollowClock)
                m_StepCounter = (counter + 1) & 0xFFFFFFu;
        }
        return HeaderAnswer(0);
    case 0xAB:
        return CurrentValuesAnswer(req);
    case 0xAC:
        return BlockAnswer(req);
    case 0xAD:
        return {0xAD};
    case 0xAF:
        m_Memory.Clear();
        return {0xAF};
    default:
        return {};
    }
}

std::vector<uint8_t> SimLoggerCore::HeaderAnswer(int extra) const
{
    // Layout: 0x0F, mode, 24-bit counter, a device count in CAN mode only, the letters, 24-bit
    // start and end addresses, and a sum. One device 'M' on the data line gives 13 bytes.
    std::vector<uint8_t> out = {0x0F};
    uint8_t mode = m_Mode;
    // A positive extra turns a single-device header into a two-device one that still sends one
    // letter. In CAN mode the count byte grows by extra instead.
    if (extra > 0 && mode == SIM_MODE_DL1)
        mode = SIM_MODE_DL2;
    out.push_back(mode);
    Put24(out, StepCounterNow());
    if (mode == SIM_MODE_CAN)
        out.push_back(static_cast<uint8_t>(m_Letters.size() + static_cast<size_t>(extra > 0 ? extra : 0)));
    out.insert(out.end(), m_Letters.begin(), m_Letters.end());
    Put24(out, m_Memory.Start());
    Put24(out, m_Memory.End());
    out.push_back(Sum8(out));
    return out;
}

std::vector<uint8_t> SimLoggerCore::CurrentValuesAnswer(const uint8_t* req) const
{
    std::vector<uint8_t> out;
    if (IsCan()) {
        // req[1] is the frame number; an unset frame yields an empty answer and so silence.
        const auto it = m_CanValues.find(req[1]);
        if (it == m_CanValues.end())
            return {};
        out.push_back(it->second.typeByte);
        out.insert(out.end(), it->second.values.begin(), it->second.values.end());
    } else {
        // Each device gets its type byte followed by any values SetCurrentValues gave; one sum
        // over everything closes the answer.
        for (size_t dev = 0; dev < m_Letters.size(); ++dev) {
            const auto it = m_DlValues.find(static_cast<int>(dev));
            int type = SimLetterTypeCode(m_Letters[dev]);
            if (it != m_DlValues.end() && it->second.typeByte >= 0)
                type = it->second.typeByte;
            out.push_back(static_cast<uint8_t>(type));
            if (it != m_DlValues.end())
                out.insert(out.end(), it->second.values.begin(), it->second.values.end());
        }
    }
    out.push_back(Sum8(out));
    return out;
}

std::vector<uint8_t> SimLoggerCore::BlockAnswer(const uint8_t* req) const
{
    // The logger address arrives low byte first, and Lin maps it to a linear memory offset.
    const uint32_t address = static_cast<uint32_t>(req[1]) | static_cast<uint32_t>(req[2]) << 8
                             | static_cast<uint32_t>(req[3]) << 16;
    const int n = req[4];
    const uint32_t r = static_cast<uint32_t>(m_Memory.SlotSize());
    const uint32_t ringEnd = static_cast<uint32_t>(m_Memory.SlotCount()) * r;
    const uint32_t linear = SimLoggerMemory::Lin(address);
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(n * m_Memory.RecordBytes() + 1));
    // Record j lies j slots after the first. With 16-byte slots and 100 slots the ring ends at
    // 1600, so linear 1584 with n 3 reads 1584, 0 and 16.
    for (int j = 0; j < n; ++j) {
        // A read past the last slot continues at the beginning of the ring.
        uint32_t pos = linear + static_cast<uint32_t>(j) * r;
        while (pos >= ringEnd)
            pos -= ringEnd;
        const std::vector<uint8_t> record = m_Memory.Record(pos);
        out.insert(out.end(), record.begin(), record.end());
    }
    // One sum over all the records closes the answer.
    out.push_back(Sum8(out));
    return out;
}
