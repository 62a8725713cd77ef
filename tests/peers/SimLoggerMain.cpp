// torvel-simlogger: runs one simulated serial or Ethernet logger until Ctrl-C, so a person can
// point the program at it by hand. Prints where it listens, and the byte counters at the end.
// By default it shows what an installation would: a controller and a heat meter with plausible
// values, recorded as its storage interval says while it runs, and current values on request
// (SimLoggerPlausible.h); --pattern gives the tests' counting pattern instead.

#include "peers/SimLogger.h"
#include "peers/SimLoggerPlausible.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only set by the signal handler and polled by the main loop every 100 ms; a volatile sig_atomic_t
// is the type a handler may write.
volatile std::sig_atomic_t g_Quit = 0;

void OnSignal(int)
{
    g_Quit = 1;
}

// Unless --devices says otherwise: a controller and a heat meter on the data line, so that the
// program has something for every page; its statistics need a counter that rises.
const char* const kDefaultDevices = "ML";

// Builds the help text, with one line per device from SimDevices() between the fixed option lines.
std::string Usage()
{
    std::string text =
        "usage: torvel-simlogger (--serial | --tcp PORT) [options]\n"
        "  --serial            serial logger (type 168) on a pseudo-terminal; prints the port path\n"
        "  --tcp PORT          Ethernet logger (type 163) on 127.0.0.1:PORT (0 = any free port)\n"
        "  --kind serial|ethernet   logger kind regardless of the transport\n"
        "  --devices LETTERS   logged devices, one letter each: one or two on the data line, up to\n"
        "                      eight with --can (default " +
        std::string(kDefaultDevices) + ": an MK150 controller and an MK140 heat meter)\n";
    for (const TSimDevice& d : SimDevices())
        text += std::string("                        ") + d.letter + "  " + d.name + "  " + d.what + "\n";
    text +=
        "  --pattern           counting pattern frames as the tests use them, no current values and\n"
        "                      no recording while running (default: plausible values of a solar and\n"
        "                      heating installation, a record per storage interval, current values)\n"
        "  --frames N,N,...    frame size per device in bytes, with --pattern (default 13 each)\n"
        "  --can               CAN mode (letters are CAN devices, table nodes 1.., frames 1..)\n"
        "  --boot              boot loader: probe and mode query answer 0xA2, nothing else answers\n"
        "  --probe BYTE        third byte of the type probe answer\n"
        "  --versions V1,V2    firmware and boot sector versions\n"
        "  --records N         N records in the memory (wraps past the ring's size); default\n"
        "                      two days' worth (0 with --pattern)\n"
        "  --counter C         step counter of the first record (default 1000)\n"
        "  --rate BYTES        pace the wire at BYTES per second (11520 = 115200 Bd 8N1)\n"
        "  --busy N            answer the first N header requests with busy\n"
        "  --bad-sum-block K   wrong checksum on the K-th block answer (0 = on every block)\n"
        "  --disconnect-block K  drop the connection half-way through the K-th block answer\n"
        "  --header-extra N    header names N more devices than it sends\n"
        "  --short CMD,N       answers to command CMD lack their last N bytes\n"
        "  --garbage CMD,N     N garbage bytes instead of every answer to command CMD\n"
        "  --silent            answer nothing at all\n"
        "numbers may be given in hex (0x..).\n";
    return text;
}

// Base 0 lets strtol take decimal, 0x hex and leading-zero octal; empty text or any trailing
// character fails.
bool ToInt(const char* text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 0);
    return end != text && *end == '\0';
}

// Splits at commas and fails on any item that is not a whole number; an empty list also fails.
bool ToInts(const char* text, std::vector<long>& values)
{
    std::stringstream in(text);
    std::string item;
    values.clear();
    while (std::getline(in, item, ',')) {
        long v = 0;
        if (!ToInt(item.c_str(), v))
            return false;
        values.push_back(v);
    }
    return !values.empty();
}

// Prints the reason and the usage text to stderr and gives exit status 2.
int Fail(const std::string& why)
{
    std::fprintf(stderr, "torvel-simlogger: %s\n%s", why.c_str(), Usage().c_str());
    return 2;
}

} // namespace

// Parses the options, checks that they fit together, configures the core, starts the chosen
// transport and serves until SIGINT or SIGTERM, then prints the counters.
int main(int argc, char** argv)
{
    bool serial = false;
    long tcpPort = -1;
    int kind = -1; // -1: by transport, 0 serial, 1 Ethernet
    std::string letters = kDefaultDevices;
    std::vector<long> frames;
    bool pattern = false;
    bool can = false;
    bool boot = false;
    // -1 means no --probe was given; it is passed on as -1.
    long probe = -1;
    std::vector<long> versions;
    // -1 means no --records was given: zero with --pattern, two days' worth otherwise.
    long records = -1;
    long counter = 1000;
    long rate = 0;
    std::vector<TSimFault> faults;

    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // The next word, if any, is the option's value; an option consumes it by advancing i only
        // when it parses.
        const char* arg = i + 1 < argc ? argv[i + 1] : nullptr;
        long v = 0;
        std::vector<long> list;
        const auto needInt = [&](long& out) {
            if (!arg || !ToInt(arg, out))
                return false;
            ++i;
            return true;
        };
        // A count of 0 accepts a list of any length.
        const auto needList = [&](std::vector<long>& out, size_t count) {
            if (!arg || !ToInts(arg, out) || (count && out.size() != count))
                return false;
            ++i;
            return true;
        };
        if (opt == "--help" || opt == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        } else if (opt == "--serial") {
            serial = true;
        } else if (opt == "--tcp") {
            // A port must lie in 0..65535; 0 asks for any free port.
            if (!needInt(tcpPort) || tcpPort < 0 || tcpPort > 65535)
                return Fail("--tcp needs a port number");
        } else if (opt == "--kind") {
            if (!arg || (std::strcmp(arg, "serial") != 0 && std::strcmp(arg, "ethernet") != 0))
                return Fail("--kind is serial or ethernet");
            kind = std::strcmp(arg, "serial") == 0 ? 0 : 1;
            ++i;
        } else if (opt == "--devices") {
            if (!arg || !*arg)
                return Fail("--devices needs letters");
            letters = arg;
            ++i;
        } else if (opt == "--pattern") {
            pattern = true;
        } else if (opt == "--frames") {
            if (!needList(frames, 0))
                return Fail("--frames needs sizes");
        } else if (opt == "--can") {
            can = true;
        } else if (opt == "--boot") {
            boot = true;
        } else if (opt == "--probe") {
            if (!needInt(probe) || probe < 0 || probe > 255)
                return Fail("--probe needs a byte");
        } else if (opt == "--versions") {
            if (!needList(versions, 2))
                return Fail("--versions needs two numbers");
        } else if (opt == "--records") {
            if (!needInt(records) || records < 0)
                return Fail("--records needs a count");
        } else if (opt == "--counter") {
            if (!needInt(counter) || counter < 0)
                return Fail("--counter needs a number");
        } else if (opt == "--rate") {
            if (!needInt(rate) || rate < 0)
                return Fail("--rate needs bytes per second");
        } else if (opt == "--busy") {
            if (!needInt(v) || v < 0)
                return Fail("--busy needs a count");
            // Busy from the first header request for v calls, so --busy 0 adds a fault that hits
            // no call.
            faults.push_back({0xAA, ESimFault::Busy, 1, static_cast<int>(v), 0});
        } else if (opt == "--bad-sum-block") {
            if (!needInt(v) || v < 0)
                return Fail("--bad-sum-block needs a block number");
            // K = 0 means from the first block with a count of -1, every block; otherwise only the
            // K-th block.
            faults.push_back({0xAC, ESimFault::BadSum, v == 0 ? 1 : static_cast<int>(v), v == 0 ? -1 : 1, 0});
        } else if (opt == "--disconnect-block") {
            if (!needInt(v) || v < 1)
                return Fail("--disconnect-block needs a block number");
            faults.push_back({0xAC, ESimFault::Disconnect, static_cast<int>(v), 1, 0});
        } else if (opt == "--header-extra") {
            if (!needInt(v) || v < 1)
                return Fail("--header-extra needs a count");
            // A count of -1 makes the fault hit every header request.
            faults.push_back({0xAA, ESimFault::HeaderCountExtra, 1, -1, static_cast<int>(v)});
        } else if (opt == "--short" || opt == "--garbage") {
            if (!needList(list, 2) || list[0] < 0 || list[0] > 255 || list[1] < 0)
                return Fail(opt + " needs a command byte and a count");
            // Truncate or garbage applies to every call of the given command from the first on.
            faults.push_back({static_cast<uint8_t>(list[0]), opt == "--short" ? ESimFault::Truncate : ESimFault::Garbage,
                              1, -1, static_cast<int>(list[1])});
        } else if (opt == "--silent") {
            // Adds a silent fault on each command in this list, for every call.
            for (int cmd : {0x18, 0x29, 0x31, 0x32, 0x33, 0x34, 0x81, 0x22, 0x95, 0x96, 0x97, 0x98, 0xAA, 0xAB, 0xAC,
                            0xAD, 0xAF})
                faults.push_back({static_cast<uint8_t>(cmd), ESimFault::Silent, 1, -1, 0});
        } else {
            return Fail("unknown option " + opt);
        }
    }
    // Exactly one transport: both given or neither fails.
    if (serial == (tcpPort >= 0))
        return Fail("give either --serial or --tcp PORT");
    // Plausible values come with fixed frame sizes per device, so --frames is refused and each
    // letter must have a non-negative FrameSize.
    if (!pattern) {
        if (!frames.empty())
            return Fail("--frames goes with --pattern: plausible frames have their device's size");
        for (char letter : letters) {
            if (SimPlausible::FrameSize(letter) < 0)
                return Fail(std::string("no plausible frames for device ") + letter + "; use --pattern");
            frames.push_back(SimPlausible::FrameSize(letter));
        }
    }
    // With --pattern and no --frames, every device gets 13-byte frames.
    if (frames.empty())
        frames.assign(letters.size(), 13);

    // The logger kind follows the transport unless --kind overrides it, so a pseudo-terminal can
    // present an Ethernet logger.
    const bool ethernet = kind < 0 ? !serial : kind == 1;
    const ESimLoggerKind lk = ethernet ? ESimLoggerKind::Ethernet : ESimLoggerKind::Serial;
    std::unique_ptr<SimSerialLogger> ser;
    std::unique_ptr<SimTcpLogger> tcp;
    SimPeerBase* peer = nullptr;
    // Only one unique_ptr is filled; peer points into it and both live until main returns.
    if (serial)
        peer = (ser = std::make_unique<SimSerialLogger>(lk)).get();
    else
        peer = (tcp = std::make_unique<SimTcpLogger>(lk)).get();
    SimLoggerCore& core = peer->Core();

    // The exception's message from configuring the devices is reported like a usage error.
    try {
        const std::vector<int> sizes(frames.begin(), frames.end());
        if (can) {
            std::vector<TSimCanSlot> slots;
            for (size_t d = 0; d < letters.size(); ++d)
                slots.push_back({static_cast<uint8_t>(d + 1), static_cast<uint8_t>(d + 1)});
            core.SetCan(letters, sizes, slots);
        } else {
            core.SetDataLine(letters, sizes);
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    core.SetBootLoader(boot);
    core.SetProbeByte(static_cast<int>(probe));
    if (versions.size() == 2)
        core.SetVersions(static_cast<uint8_t>(versions[0]), static_cast<uint8_t>(versions[1]));
    std::unique_ptr<SimPlausibleRun> plausible;
    if (pattern) {
        // Pattern records count up by one from --counter; the step counter continues after the
        // last, so 5 records from 1000 leave it at 1005.
        records = std::max(records, 0L);
        core.AppendPatternRecords(static_cast<int>(records), static_cast<uint32_t>(counter), 1);
        core.SetStepCounter(static_cast<uint32_t>(counter + records));
    } else {
        plausible = std::make_unique<SimPlausibleRun>(core, std::time(nullptr));
        // Two days are 172800 s divided by the storage interval; an interval of 600 s would give
        // 288 records.
        if (records < 0)
            records = 2 * 86400 / SimPlausible::IntervalSec(core.GetAbspKritByte());
        plausible->Fill(static_cast<int>(records), static_cast<uint32_t>(counter));
    }
    // Faults are added after the memory is filled.
    for (const TSimFault& f : faults)
        core.AddFault(f);
    peer->SetByteRate(static_cast<int>(rate));

    // The handler only sets the flag.
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    std::string error;
    if (serial) {
        if (!ser->Start(&error))
            return Fail(error);
        // The printed type follows the kind, not the transport.
        std::printf("serial logger (type %d) on %s\n", ethernet ? 163 : 168, ser->SlavePath().c_str());
    } else {
        if (!tcp->Start(static_cast<int>(tcpPort), &error))
            return Fail(error);
        std::printf("Ethernet logger (type %d) on 127.0.0.1:%d\n", ethernet ? 163 : 168, tcp->Port());
    }
    std::printf("record slot %d bytes, %d bytes per record on the wire, %d slots; Ctrl-C ends\n",
                core.RecordSlotSize(), core.RecordBytes(), core.SlotCount());
    if (plausible)
        std::printf("%ld records of plausible values, one every %d s while running\n", records,
                    SimPlausible::IntervalSec(core.GetAbspKritByte()));
    std::fflush(stdout);

    // Polls the flag; in plausible mode each pass lets the run record whatever storage intervals
    // have passed.
    while (!g_Quit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (plausible)
            plausible->Advance(std::time(nullptr));
    }
    // Stopping first keeps the counters from changing while they are printed.
    peer->Stop();

    const TSimStats st = core.GetStats();
    std::printf("\nbytes in %llu, bytes out %llu, connections %d, acknowledgements %d, malformed requests %d\n",
                static_cast<unsigned long long>(st.bytesIn), static_cast<unsigned long long>(st.bytesOut),
                st.connections, st.acks, st.malformed);
    // Lists only commands that were called at least once.
    for (int cmd = 0; cmd < 256; ++cmd) {
        if (st.calls[static_cast<size_t>(cmd)])
            std::printf("  command 0x%02X: %d\n", cmd, st.calls[static_cast<size_t>(cmd)]);
    }
    return 0;
}
