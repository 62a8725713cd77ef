// The simulated logger as a person runs it by hand (torvel-simlogger without --pattern): the
// frames it makes for every device it offers decode to values a user expects, and the
// program's current-values request and read-out against it get them, the records spaced by
// the logger's own storage interval.

#include "ReadOutE2eFixture.h"
#include "peers/SimLoggerPlausible.h"
#include "ui/display/DisplayMessw.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <set>

namespace {

// Every letter the simulated logger offers.
const std::string kLetters = "HJNMLKSZvxw";

TByteArray Bytes(const std::vector<uint8_t>& v)
{
    TByteArray a;
    a.SetSize(static_cast<int>(v.size()));
    std::copy(v.begin(), v.end(), a.Data());
    return a;
}

std::time_t LocalTime(int year, int month, int day, int hour)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

long SolarOffset(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

// Every temperature of the values lies in the device's measuring range; how many there are.
int ExpectTemperaturesInRange(const CDevice& dev, const TDevMessw& mw)
{
    int n = 0;
    for (const TMwAnalog& a : mw.m_Analog) {
        if (a.m_Einheit != Temp01)
            continue;
        ++n;
        EXPECT_GE(a.m_Wert, dev.GetMinMesswert());
        EXPECT_LE(a.m_Wert, dev.GetMaxMesswert());
    }
    return n;
}

// A day of frames, every ten minutes from local midnight, decoded by the program's own
// device types: temperatures in range, outputs that switch, energy counters that rise, and
// the device's clock showing the frame's time.
TEST(SimPlausibleFramesTest, EveryDeviceShowsAPlausibleDay)
{
    const std::time_t midnight = LocalTime(2024, 6, 5, 0);
    const long offset = SolarOffset(midnight);
    for (char letter : kLetters) {
        SCOPED_TRACE(std::string(1, letter));
        std::unique_ptr<CDevice> dev(CDevice::Create(SimLetterTypeCode(letter)));
        ASSERT_NE(dev, nullptr);
        ASSERT_EQ(SimPlausible::FrameSize(letter), dev->GetLoggerFrameSize());
        EXPECT_EQ(SimPlausible::ValueSize(letter), dev->GetLoggerMesswSize());

        int temperatures = 0;
        std::set<std::vector<bool>> outputs;
        std::map<int, std::vector<int>> energy; // index -> values over the day
        for (int k = 0; k <= 144; ++k) {
            const std::time_t t = midnight + 600 * k;
            const std::vector<uint8_t> frame = SimPlausible::Frame(letter, t, offset);
            ASSERT_EQ(frame.size(), static_cast<size_t>(dev->GetLoggerFrameSize()));
            const TDevMessw mw = Decode(*dev, frame);
            temperatures += ExpectTemperaturesInRange(*dev, mw);
            outputs.insert(Digital(mw));
            for (int i = 0; i < dev->GetAnzAnalog(); ++i) {
                if (dev->IsEnergiewert(i, 0) && mw.m_Analog[static_cast<size_t>(i)].m_Einheit != ehKeine)
                    energy[i].push_back(mw.m_Analog[static_cast<size_t>(i)].m_Wert);
            }
            if (dev->HasDevRTC()) {
                std::tm tm{};
                localtime_r(&t, &tm);
                EXPECT_EQ(dev->GetDevRtcZeit(Bytes(frame)),
                          TDatumUhrzeit(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, 0, 0))
                    << k;
            }
        }
        EXPECT_GE(temperatures, 145 * 2);
        if (dev->GetAnzDigital() > 0) {
            EXPECT_GE(outputs.size(), 2u);
        }
        // Every meter counts: only the heat meter alone has no outputs to go with it.
        for (const auto& [index, values] : energy) {
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << index;
            EXPECT_GT(values.back(), values.front()) << index;
        }
        const bool hasMeter = letter == 'L' || letter == 'S' || letter == 'Z' || letter == 'v' || letter == 'x' ||
                              letter == 'w';
        EXPECT_EQ(energy.size(), hasMeter ? 1u : 0u);
    }
}

// The run fills the memory up to now and goes on recording as its criterion byte says.
TEST(SimPlausibleFramesTest, RunRecordsEveryStorageInterval)
{
    SimLoggerCore core;
    core.SetDataLine("M", {13});
    const std::time_t now = LocalTime(2024, 6, 5, 12);
    SimPlausibleRun run(core, now);
    run.Fill(3, 1000);
    // Three records a minute apart: the step counter counts 10 s steps.
    EXPECT_EQ(core.GetStepCounter(), 1012u);
    EXPECT_EQ(core.RecordAt(0), [&] {
        std::vector<uint8_t> r = SimPlausible::Frame('M', now - 120, run.SolarOffset());
        r.insert(r.end(), {0xE8, 0x03, 0x00}); // counter 1000
        return r;
    }());

    run.Advance(now + 59);
    EXPECT_EQ(core.GetEndAddress(), SimLoggerMemory::Address(2 * 16));
    EXPECT_EQ(core.GetStepCounter(), 1017u);
    run.Advance(now + 60);
    EXPECT_EQ(core.GetEndAddress(), SimLoggerMemory::Address(3 * 16));
    // The program sets two minutes: the next record comes two minutes after the last one.
    core.SetAbspKritByte(134);
    run.Advance(now + 179);
    EXPECT_EQ(core.GetEndAddress(), SimLoggerMemory::Address(3 * 16));
    run.Advance(now + 180);
    EXPECT_EQ(core.GetEndAddress(), SimLoggerMemory::Address(4 * 16));
    EXPECT_EQ(core.GetStepCounter(), 1030u);
    const std::vector<uint8_t> last = core.RecordAt(4 * 16);
    EXPECT_EQ(std::vector<uint8_t>(last.end() - 3, last.end()), (std::vector<uint8_t>{0x06, 0x04, 0x00})); // 1030
}

// One logger set-up against which the program reads.
struct TPlausibleCase
{
    const char* name;
    std::string letters;
    bool ethernet;
    int logMode;
    std::vector<int> devIds;
    uint8_t abspKrit; // the logger's storage criterion
    int intervalSec;  // the storage interval it means
};

const TPlausibleCase kCases[] = {
    {"serial logger, controller without clock", "M", false, LOGQ_DL, {DEVTYP_MK150}, 131, 60},
    {"serial logger, controller with clock, two minutes", "Z", false, LOGQ_DL, {DEVTYP_MK210}, 134, 120},
    {"Ethernet logger, two devices on the data line", "LM", true, LOGQ_DL, {DEVTYP_MK140, DEVTYP_MK150}, 131, 60},
    {"Ethernet logger on the CAN bus", "vx", true, LOGQ_CAN, {DEVTYP_MK300, DEVTYP_MK410}, 131, 60},
};

class SimPlausibleE2eTest : public ReadOutE2eTest
{
protected:
    // Starts the logger of the case with its plausible run filled up to now.
    void Start(const TPlausibleCase& c, int records)
    {
        m_pSerial = std::make_unique<SimSerialLogger>();
        m_pTcp = std::make_unique<SimTcpLogger>(ESimLoggerKind::Ethernet);
        SimPeerBase& peer = c.ethernet ? static_cast<SimPeerBase&>(*m_pTcp) : *m_pSerial;
        std::vector<int> sizes;
        for (char letter : c.letters)
            sizes.push_back(SimPlausible::FrameSize(letter));
        if (c.logMode == LOGQ_CAN)
            peer.Core().SetCan(c.letters, sizes, {{1, 1}, {2, 1}});
        else
            peer.Core().SetDataLine(c.letters, sizes);
        peer.Core().SetAbspKritByte(c.abspKrit);
        m_Now = std::time(nullptr);
        m_pRun = std::make_unique<SimPlausibleRun>(peer.Core(), m_Now);
        m_pRun->Fill(records, 5000);

        std::string error;
        if (c.ethernet) {
            ASSERT_TRUE(m_pTcp->Start(0, &error)) << error;
        } else {
            ASSERT_TRUE(m_pSerial->Start(&error)) << error;
            const wxString path = m_pSerial->SlavePath();
            CComPort::SetDevicePathHook([path](int) { return path; });
        }
        m_Setup = TSetupData();
        m_Setup.Schnittstelle = c.ethernet ? SST_TCP : SST_SERIELL;
        m_Setup.Logger = c.ethernet ? LOGGER_PXHUB : LOGGER_VKORD;
        m_Setup.UsbCom = 3;
        m_Setup.IP = "127.0.0.1";
        m_Setup.Port = c.ethernet ? m_pTcp->Port() : 0;
        m_Setup.LogMode = c.logMode;
        m_Setup.LogReset = 2; // never cleared
        m_Setup.AnzDev = static_cast<int>(c.devIds.size());
        for (size_t i = 0; i < c.devIds.size(); ++i)
            m_Setup.DevID[i] = c.devIds[i];
        m_Devs.CreateFromSetup(m_Setup);
    }

    std::unique_ptr<SimSerialLogger> m_pSerial;
    std::unique_ptr<SimTcpLogger> m_pTcp;
    std::unique_ptr<SimPlausibleRun> m_pRun;
    std::time_t m_Now = 0;
    TSetupData m_Setup;
    CDevList m_Devs;
};

// The read-out stores every record with the values of its frame, spaced by the storage
// interval, the newest at the moment it was recorded.
TEST_F(SimPlausibleE2eTest, ReadOutStoresPlausibleRecordsSpacedByTheStorageInterval)
{
    constexpr int kRecords = 90;
    for (const TPlausibleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(!wxDirExists(LogX()) || wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE));
        Start(c, kRecords);
        const int interval = c.intervalSec;
        TMsgRecorder msgs;
        wxArrayString errors;
        ASSERT_TRUE(RunSilent(m_Setup, &errors));
        EXPECT_TRUE(errors.empty()) << errors[0];

        const auto stored = Stored();
        ASSERT_EQ(stored.size(), static_cast<size_t>(kRecords));
        const wxDateTime newest = stored.back().zeitp.GetWxDateTime();
        EXPECT_LE(std::abs(newest.GetTicks() - m_Now), 2) << newest.FormatISOCombined().ToStdString();
        for (size_t k = 0; k < stored.size(); ++k) {
            const std::time_t t = m_Now - static_cast<std::time_t>(kRecords - 1 - static_cast<int>(k)) * interval;
            const TDevMessw mw = Decode(m_Devs[0], SimPlausible::Frame(c.letters[0], t, m_pRun->SolarOffset()));
            EXPECT_EQ(stored[k].analog, Analog(mw)) << k;
            EXPECT_EQ(stored[k].digital, Digital(mw)) << k;
            EXPECT_GE(ExpectTemperaturesInRange(m_Devs[0], mw), 2) << k;
            if (k > 0) {
                EXPECT_EQ((stored[k].zeitp.GetWxDateTime() - stored[k - 1].zeitp.GetWxDateTime()).GetSeconds(),
                          interval)
                    << k;
            }
        }
    }
}

// The current-values request gets the values of the moment, for the selected CAN device too.
TEST_F(SimPlausibleE2eTest, CurrentValuesArePlausible)
{
    InitLogDataTxt();
    for (const TPlausibleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Start(c, 0);
        const int iSel = static_cast<int>(c.letters.size()) - 1;
        TMsgRecorder msgs;
        CDisplayMessw anfrage(m_Setup, m_Devs, nullptr, nullptr);
        const TDisplayErgebnis erg = anfrage.Run(iSel, 0);
        ASSERT_EQ(erg.Anfrage, DSPL_WERTE);
        ASSERT_EQ(erg.Werte.size(), c.logMode == LOGQ_CAN ? 1u : c.letters.size());
        for (const TDisplayDevMessw& w : erg.Werte) {
            const CDevice& dev = m_Devs[static_cast<unsigned>(w.iDev)];
            const TDevMessw mw = Decode(dev, SimPlausible::Frame(c.letters[static_cast<size_t>(w.iDev)], m_Now,
                                                                 m_pRun->SolarOffset()));
            EXPECT_EQ(Analog(w.Messw), Analog(mw)) << w.iDev;
            EXPECT_EQ(Digital(w.Messw), Digital(mw)) << w.iDev;
            EXPECT_GE(ExpectTemperaturesInRange(dev, w.Messw), 2) << w.iDev;
        }
    }
}

} // namespace
