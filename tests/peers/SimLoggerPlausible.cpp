#include "peers/SimLoggerPlausible.h"

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr long long kDaySec = 86400;
constexpr std::time_t kSince2020 = 1577836800; // the energy counts from 1 Jan 2020
constexpr int kStepSec = 10;                    // one step of the logger's step counter

// The installation at one moment.
struct TAnlage
{
    int koll = 0, spUnten = 0, spOben = 0, aussen = 0, vorlauf = 0, ruecklauf = 0; // tenths of °C
    bool solarPumpe = false, nachheizung = false, zirkulation = false, heizkreis = false, bypass = false;
    int drehzahl = 0;         // speed step of the solar pump
    int analogAus = 0;        // tenths of a volt
    int durchfluss = 0;       // l/h
    int leistungW = 0;        // W
    long long energieWh = 0;  // Wh
};

// The sun's share of its midday strength, h hours after midnight.
double Sun(double h)
{
    return h > 6 && h < 18 ? std::sin(kPi * (h - 6) / 12) : 0.0;
}

// Hours of full sun from midnight to h: the integral of Sun.
double SunHours(double h)
{
    if (h <= 6)
        return 0;
    if (h >= 18)
        return 24 / kPi;
    return 12 / kPi * (1 - std::cos(kPi * (h - 6) / 12));
}

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

TAnlage AnlageAt(std::time_t t, long solarOffset)
{
    const long long s = static_cast<long long>(t) + solarOffset - kSince2020;
    long long day = s / kDaySec;
    long long sec = s % kDaySec;
    if (sec < 0) {
        sec += kDaySec;
        --day;
    }
    const double h = static_cast<double>(sec) / 3600;
    const int minute = static_cast<int>(sec / 60 % 60);
    const double sun = Sun(h);
    const double lag = Sun(h - 2); // the store warms after the collector

    TAnlage a;
    a.koll = Round(120 + 700 * sun + 8 * std::sin(2 * kPi * static_cast<double>(sec) / 1800));
    a.spUnten = Round(300 + 250 * lag);
    a.spOben = Round(480 + 150 * lag);
    a.aussen = Round(40 + 100 * sun);
    a.solarPumpe = a.koll > a.spUnten + 60;
    a.nachheizung = sun == 0 && minute < 15;
    a.zirkulation = ((h >= 6 && h < 8) || (h >= 18 && h < 21)) && minute % 30 < 10;
    a.heizkreis = a.aussen < 100;
    a.bypass = a.solarPumpe && a.koll > 600;
    a.vorlauf = a.solarPumpe ? a.koll - 50 : a.spUnten + 20;
    a.ruecklauf = a.solarPumpe ? a.spUnten + 10 : a.spUnten;
    a.drehzahl = a.solarPumpe ? Round(10 + 20 * sun) : 0;
    a.analogAus = a.solarPumpe ? Round(30 + 70 * sun) : 0;
    a.durchfluss = a.solarPumpe ? Round(150 + 350 * sun) : 0;
    a.leistungW = a.solarPumpe ? Round(3000 * sun) : 0;
    a.energieWh = 500000 + std::llround(3000 * (static_cast<double>(day) * 24 / kPi + SunHours(h)));
    return a;
}

void Put16(std::vector<uint8_t>& f, size_t pos, int value)
{
    const auto u = static_cast<uint16_t>(value);
    f[pos] = static_cast<uint8_t>(u);
    f[pos + 1] = static_cast<uint8_t>(u >> 8);
}

void Put32(std::vector<uint8_t>& f, size_t pos, long long value)
{
    const auto u = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        f[pos + i] = static_cast<uint8_t>(u >> (8 * i));
}

// A data-line sensor word holding a temperature (kind 2) in tenths of a degree.
int SensorWord(int tenths)
{
    const auto u = static_cast<uint16_t>(tenths);
    return tenths >= 0 ? 0x2000 | (u & 0x0FFF) : (u & 0x8FFF) | 0x2000;
}

std::vector<int> Temperaturen(const TAnlage& a)
{
    return {a.koll, a.spUnten, a.spOben, a.aussen, a.vorlauf, a.ruecklauf};
}

// The outputs as bits, the solar pump in bit 0.
int Ausgaenge(const TAnlage& a)
{
    return (a.solarPumpe ? 1 : 0) | (a.nachheizung ? 2 : 0) | (a.zirkulation ? 4 : 0) | (a.heizkreis ? 8 : 0) |
           (a.bypass ? 16 : 0);
}

void PutSensors(std::vector<uint8_t>& f, const TAnlage& a, int anz)
{
    const std::vector<int> t = Temperaturen(a);
    for (int k = 0; k < anz && k < static_cast<int>(t.size()); ++k)
        Put16(f, 2 * static_cast<size_t>(k), SensorWord(t[static_cast<size_t>(k)]));
}

// A meter with word-sized power in tenths of a kW, then the energy as the kWh word (tenths,
// below 10000) and the MWh word.
void PutMeterWord(std::vector<uint8_t>& f, size_t pos, const TAnlage& a)
{
    const long long tenths = a.energieWh / 100;
    Put16(f, pos, a.leistungW / 100);
    Put16(f, pos + 2, static_cast<int>(tenths % 10000));
    Put16(f, pos + 4, static_cast<int>(tenths / 10000));
}

// A CAN meter: fraction byte, 24-bit power in tenths of a kW, kWh and MWh words.
void PutMeterCan(std::vector<uint8_t>& f, size_t pos, const TAnlage& a)
{
    const int p = a.leistungW / 100;
    f[pos] = static_cast<uint8_t>((a.leistungW % 100) * 256 / 100);
    f[pos + 1] = static_cast<uint8_t>(p);
    f[pos + 2] = static_cast<uint8_t>(p >> 8);
    f[pos + 3] = static_cast<uint8_t>(p >> 16);
    const long long tenths = a.energieWh / 100;
    Put16(f, pos + 4, static_cast<int>(tenths % 10000));
    Put16(f, pos + 6, static_cast<int>(tenths / 10000));
}

// The device's clock in local time: second, minute, hour, day, month, year - 2000.
void PutClock(std::vector<uint8_t>& f, size_t pos, std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    const int bytes[] = {tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900 - 2000};
    for (size_t i = 0; i < 6; ++i)
        f[pos + i] = static_cast<uint8_t>(bytes[i]);
}

// The controllers with temperature words and an output byte.
struct TRegler
{
    char letter;
    int size, anzAna, anzDig, outByte, shift;
};
constexpr TRegler kRegler[] = {
    {'H', 7, 3, 1, 6, 5},   // MK105
    {'J', 9, 4, 2, 8, 5},   // MK110
    {'N', 13, 6, 4, 12, 4}, // MK120
    {'M', 13, 6, 4, 12, 4}, // MK150
    {'K', 13, 6, 5, 12, 3}, // MK130
};

const TRegler* Regler(char letter)
{
    for (const TRegler& r : kRegler) {
        if (r.letter == letter)
            return &r;
    }
    return nullptr;
}

} // namespace

int SimPlausible::FrameSize(char letter)
{
    if (const TRegler* r = Regler(letter))
        return r->size;
    switch (letter) {
    case 'L': return 13; // MK140 heat meter
    case 'S': return 28; // MK160
    case 'Z': return 59; // MK210, clock at 53
    case 'v':            // MK300
    case 'x':            // MK410
    case 'w': return 61; // MK420, clock at 55
    default: return -1;
    }
}

int SimPlausible::ValueSize(char letter)
{
    switch (letter) {
    case 'Z': return 53;
    case 'v':
    case 'x':
    case 'w': return 55;
    default: return FrameSize(letter);
    }
}

std::vector<uint8_t> SimPlausible::Frame(char letter, std::time_t t, long solarOffset)
{
    const int size = FrameSize(letter);
    if (size < 0)
        return {};
    std::vector<uint8_t> f(static_cast<size_t>(size), 0);
    const TAnlage a = AnlageAt(t, solarOffset);
    if (const TRegler* r = Regler(letter)) {
        const std::vector<int> temps = Temperaturen(a);
        for (int k = 0; k < r->anzAna; ++k)
            Put16(f, 2 * static_cast<size_t>(k), temps[static_cast<size_t>(k)]);
        const int mask = (1 << r->anzDig) - 1;
        f[static_cast<size_t>(r->outByte)] = static_cast<uint8_t>((Ausgaenge(a) & mask) << r->shift);
        return f;
    }
    switch (letter) {
    case 'L': // hundredths of a degree, l/h, hundredths of a kW and of a kWh
        Put16(f, 0, a.vorlauf * 10);
        Put16(f, 2, a.ruecklauf * 10);
        Put16(f, 4, a.durchfluss);
        Put16(f, 6, a.leistungW / 10);
        Put32(f, 8, a.energieWh / 10);
        break;
    case 'S':
        PutSensors(f, a, 6);
        f[18] = a.solarPumpe ? 1 : 0;
        f[19] = static_cast<uint8_t>(a.drehzahl);
        f[20] = static_cast<uint8_t>(a.analogAus);
        f[21] = 1; // the meter is in use
        PutMeterWord(f, 22, a);
        break;
    case 'Z':
        PutSensors(f, a, 6);
        f[30] = static_cast<uint8_t>(Ausgaenge(a) & 7);
        f[31] = static_cast<uint8_t>(a.drehzahl);
        f[32] = static_cast<uint8_t>(a.analogAus);
        f[33] = 0x80; // second analog output unused
        f[34] = 1;    // meter 1 in use
        PutMeterWord(f, 35, a);
        PutClock(f, 53, t);
        break;
    case 'v':
        PutSensors(f, a, 6);
        f[32] = static_cast<uint8_t>(Ausgaenge(a));
        f[34] = static_cast<uint8_t>(a.drehzahl);
        f[35] = f[36] = f[37] = 0x80; // other speed-controlled outputs unused
        f[38] = 1;
        PutMeterCan(f, 39, a);
        PutClock(f, 55, t);
        break;
    case 'x':
    case 'w':
        PutSensors(f, a, 6);
        if (letter == 'w')
            f[24] = static_cast<uint8_t>(Ausgaenge(a));
        f[30] = 1;
        PutMeterCan(f, 31, a);
        PutClock(f, 55, t);
        break;
    default:
        break;
    }
    return f;
}

int SimPlausible::IntervalSec(uint8_t abspKrit)
{
    return abspKrit > 128 ? (abspKrit - 128) * 20 : 60;
}

SimPlausibleRun::SimPlausibleRun(SimLoggerCore& core, std::time_t now)
    : m_Core(core), m_BaseTime(now), m_LastRecord(now)
{
    std::tm tm{};
    localtime_r(&now, &tm);
    m_SolarOffset = tm.tm_gmtoff;
}

uint32_t SimPlausibleRun::CounterAt(std::time_t t) const
{
    const long long d = static_cast<long long>(t) - static_cast<long long>(m_BaseTime);
    const long long steps = d >= 0 ? d / kStepSec : -((-d + kStepSec - 1) / kStepSec);
    return static_cast<uint32_t>(static_cast<long long>(m_BaseCounter) + steps) & 0xFFFFFFu;
}

void SimPlausibleRun::Append(std::time_t t)
{
    std::vector<std::vector<uint8_t>> frames;
    for (char letter : m_Core.GetLetters())
        frames.push_back(SimPlausible::Frame(letter, t, m_SolarOffset));
    m_Core.AppendRecord(frames, CounterAt(t));
}

void SimPlausibleRun::SetCurrentValues(std::time_t t)
{
    const std::string letters = m_Core.GetLetters();
    const bool can = m_Core.GetModeByte() == SIM_MODE_CAN;
    for (size_t d = 0; d < letters.size(); ++d) {
        std::vector<uint8_t> values = SimPlausible::Frame(letters[d], t, m_SolarOffset);
        values.resize(static_cast<size_t>(SimPlausible::ValueSize(letters[d])));
        if (can)
            m_Core.SetCanFrameValues(static_cast<int>(d) + 1, static_cast<uint8_t>(SimLetterTypeCode(letters[d])),
                                     values);
        else
            m_Core.SetCurrentValues(static_cast<int>(d), values);
    }
}

void SimPlausibleRun::Fill(int n, uint32_t firstCounter)
{
    const std::time_t now = m_LastRecord;
    const int interval = SimPlausible::IntervalSec(m_Core.GetAbspKritByte());
    m_BaseTime = n > 0 ? now - static_cast<std::time_t>(n - 1) * interval : now;
    m_BaseCounter = firstCounter & 0xFFFFFFu;
    for (int k = 0; k < n; ++k)
        Append(m_BaseTime + static_cast<std::time_t>(k) * interval);
    m_Core.SetStepCounter(CounterAt(now));
    SetCurrentValues(now);
}

void SimPlausibleRun::Advance(std::time_t now)
{
    // The criterion is read for every record: the program may change it at any time.
    for (;;) {
        const std::time_t next = m_LastRecord + SimPlausible::IntervalSec(m_Core.GetAbspKritByte());
        if (next > now)
            break;
        Append(next);
        m_LastRecord = next;
    }
    m_Core.SetStepCounter(CounterAt(now));
    SetCurrentValues(now);
}
