// Day files (logfile/LogFile.h): the input is the file "D2024-03-05.log" of a customer's log
// folder, read in every read mode, read to its last frame, and appended to.
// Promises checked: open results 0, 3 or 4 for a file that exists under a valid name; frame
// reads give 0, 1 or 2 and end within the file's bytes; a frame handed out is sized to the
// current layout and never read past the end; ReadLastDataFrame is true exactly when mode 0 reads
// the file to a clean end with a frame, and gives that last frame; a frame decoded, encoded and
// decoded again gives the same values; OpenAppend answers 5 for a file that does not end cleanly
// and otherwise appends a frame that reads back.
#include "FuzzUtil.h"

#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include <vector>

namespace {

const TDatum g_Tag(5, 3, 2024);

struct TFrame
{
    TUhrzeit time;
    TZpMessw values;
    TLogFileLayout layout; // the layout it was read under
};

bool FitsLayout(const TZpMessw& v, const TLogFileLayout& layout)
{
    if (v.m_DevMessw.size() != layout.m_Dev.size())
        return false;
    for (size_t d = 0; d < layout.m_Dev.size(); ++d) {
        if (v.m_DevMessw[d].m_Analog.size() != layout.m_Dev[d].m_Analog.size() ||
            v.m_DevMessw[d].m_Digital.size() != layout.m_Dev[d].m_Digital.size())
            return false;
    }
    return true;
}

// Sizes the writer can encode, so that decode - encode - decode must be the identity.
bool PlainSizes(const TLogFileLayout& layout)
{
    for (const TLogFileDevLayout& d : layout.m_Dev) {
        for (const TLogFileAnaLayout& a : d.m_Analog) {
            if (a.m_Size != 0 && a.m_Size != 1 && a.m_Size != 2 && a.m_Size != 4)
                return false;
        }
    }
    return true;
}

void CheckFrameRoundTrip(CLogFile& f, const TUhrzeit& time, const TZpMessw& values)
{
    if (!PlainSizes(f.GetLayout()))
        return;
    TByteArray buf;
    buf.SetSize(f.GetFrameSize());
    const unsigned long asserts = FuzzAssertCount();
    f.WriteDataFrameBuffer(buf, time, values);
    FUZZ_CHECK(FuzzAssertCount() == asserts);
    TUhrzeit t2;
    TZpMessw v2;
    f.ReadDataFrameBuffer(buf, &t2, &v2);
    FUZZ_CHECK(t2 == time);
    FUZZ_CHECK(values.SameValues(v2));
}

// Reads the file in one mode to its end; returns the last result, frames of mode 0 in *pFrames.
int ReadAll(const TLogFileName& name, int mode, size_t size, std::vector<TFrame>* pFrames)
{
    CLogFile f;
    const int rc = f.OpenRead(name);
    FUZZ_CHECK(rc == 0 || rc == 3 || rc == 4);
    if (rc != 0)
        return -1;
    FUZZ_CHECK(f.GetDatum() == g_Tag);
    // Every frame read takes at least its tag; mode 2 may give one frame twice.
    const size_t maxCalls = 2 * size + 4;
    int r = 0;
    size_t calls = 0;
    for (; calls < maxCalls; ++calls) {
        TUhrzeit time;
        TZpMessw values;
        r = f.ReadDataFrame(&time, &values, mode);
        FUZZ_CHECK(r == 0 || r == 1 || r == 2);
        FUZZ_CHECK(f.GetReadPos() >= 0 && static_cast<size_t>(f.GetReadPos()) <= size);
        if (r != 0)
            break;
        FUZZ_CHECK(FitsLayout(values, f.GetLayout()));
        FUZZ_CHECK(time.m_Std >= 0 && time.m_Std < 256 && time.m_Min < 256 && time.m_Sek < 256);
        CheckFrameRoundTrip(f, time, values);
        if (pFrames)
            pFrames->push_back({time, values, f.GetLayout()});
        if (mode == CLogFile::rmFileLast)
            break;
    }
    FUZZ_CHECK(calls < maxCalls);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    FuzzScratchClear();
    FuzzScratchFile("Log/2024/D2024-03-05.log", data, size);
    const TLogFileName name(FuzzScratchDir() + "/Log", g_Tag);
    FUZZ_CHECK(name.IsValid());

    std::vector<TFrame> frames;
    const int r0 = ReadAll(name, CLogFile::rmNext, size, &frames);
    for (int mode : {CLogFile::rmSegmentFirst, CLogFile::rmSegmentLast, CLogFile::rmFileLast})
        ReadAll(name, mode, size, nullptr);
    // The first and last mode alternating, as the diagram's overview reads.
    {
        CLogFile f;
        if (f.OpenRead(name) == 0) {
            for (size_t i = 0; i < 2 * size + 4; ++i) {
                TUhrzeit t;
                const int r = f.ReadDataFrame(&t, nullptr, i % 2 ? CLogFile::rmSegmentLast : CLogFile::rmSegmentFirst);
                FUZZ_CHECK(r == 0 || r == 1 || r == 2);
                if (r != 0)
                    break;
            }
        }
    }

    const bool clean = r0 == 1 && !frames.empty();
    {
        CLogFile f;
        if (f.OpenRead(name) == 0) {
            TUhrzeit t;
            TZpMessw v;
            const bool last = f.ReadLastDataFrame(&t, &v);
            FUZZ_CHECK(last == clean);
            if (last) {
                FUZZ_CHECK(t == frames.back().time);
                FUZZ_CHECK(v.SameValues(frames.back().values));
            }
        }
    }

    // Appending: a damaged file is refused, a clean one takes one more frame.
    CLogFile a;
    const int ra = a.OpenAppend(name);
    if (r0 == -1) {
        FUZZ_CHECK(ra == 3 || ra == 4);
        return 0;
    }
    if (r0 == 2) {
        FUZZ_CHECK(ra == 5);
        return 0;
    }
    FUZZ_CHECK(ra == 0);
    if (frames.empty())
        return 0;
    const TFrame& last = frames.back();
    const TUhrzeit t(23, 59, 59, 0);
    // A layout record after the last frame makes another layout current: nothing to promise.
    if (!PlainSizes(a.GetLayout()) || a.GetLayout() != last.layout)
        return 0;
    const size_t frameSize = static_cast<size_t>(a.GetFrameSize());
    FUZZ_CHECK(a.WriteDataFrame(t, last.values, nullptr, true));
    a.Close();
    std::vector<TFrame> again;
    FUZZ_CHECK(ReadAll(name, CLogFile::rmNext, size + frameSize + 1, &again) == 1);
    FUZZ_CHECK(again.size() == frames.size() + 1);
    FUZZ_CHECK(again.back().time == t);
    FUZZ_CHECK(again.back().values.SameValues(last.values));
    return 0;
}

namespace {

TDevMessw Dev(std::initializer_list<std::pair<int, int>> ana, std::initializer_list<std::pair<int, bool>> dig)
{
    TDevMessw mw;
    for (const auto& a : ana) {
        TMwAnalog v;
        v.m_Einheit = static_cast<TEinheit>(a.first);
        v.m_pBereich = GetEhBereich(a.first);
        v.m_Wert = a.second;
        mw.m_Analog.push_back(v);
    }
    for (const auto& g : dig) {
        TMwDigital v;
        v.m_Einheit = static_cast<TEinheit>(g.first);
        v.m_bZustand = g.second;
        mw.m_Digital.push_back(v);
    }
    return mw;
}

// A day file written by the program's writer with the time points given.
std::string DayFile(const std::vector<std::pair<TUhrzeit, TZpMessw>>& points, const TLoggedInfo* info)
{
    FuzzScratchClear();
    const TLogFileName name(FuzzScratchDir() + "/Seed", g_Tag);
    CLogFile f;
    FUZZ_CHECK(f.OpenWriteNew(name) == 0);
    for (const auto& p : points)
        FUZZ_CHECK(f.WriteDataFrame(p.first, p.second, info, false));
    f.Close();
    return FuzzReadFile(name.GetFullPath());
}

} // namespace

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    TZpMessw one;
    one.m_DevMessw.push_back(Dev({{9, -12}, {35, 123456}}, {{1, true}, {1, false}, {1, true}}));
    TZpMessw two = one;
    two.m_DevMessw.push_back(Dev({{1, 250}, {12, 7}, {43, 3600}}, {{66, true}}));
    TZpMessw empty;
    empty.m_DevMessw.push_back(TDevMessw());
    TLoggedInfo info;
    for (int typ : {0x90, 0x80}) {
        TLoggedDevInfo dev;
        dev.m_DevTyp = typ;
        info.push_back(dev);
    }

    seeds.Add("header-only", DayFile({}, nullptr));
    seeds.Add("one-device", DayFile({{TUhrzeit(0, 0, 0, 0), one}, {TUhrzeit(0, 5, 0, 0), one},
                                     {TUhrzeit(12, 30, 15, 0), one}}, &info));
    seeds.Add("layout-change", DayFile({{TUhrzeit(1, 0, 0, 0), one}, {TUhrzeit(1, 1, 0, 0), two},
                                        {TUhrzeit(1, 2, 0, 0), two}, {TUhrzeit(1, 3, 0, 0), one},
                                        {TUhrzeit(23, 59, 59, 0), one}}, &info));
    seeds.Add("no-values", DayFile({{TUhrzeit(6, 0, 0, 0), empty}, {TUhrzeit(6, 0, 1, 0), TZpMessw()}}, nullptr));
}
