// Points written into a stored day at their own times (CLogFileWriter::WriteMerged). The stored
// day is copied as its bytes, in runs between the places where points go in, so that every
// stored frame and layout record comes out exactly as it was stored.
#include "logfile/LogFileWriter.h"

#include "app/AtomicFile.h"
#include "app/DatumUhrzeit.h"
#include "logfile/LogFileList.h"

#include <wx/debug.h>
#include <wx/filename.h>

#include <algorithm>
#include <string>

namespace {

const int kTagSekunden = 24 * 60 * 60;

// A layout of the stored day and where its record lies, to be written again when a point put
// before one of its frames changed the layout.
struct TStoredSegment
{
    TLogFileLayout layout;
    int64_t recBegin = 0; // the record's tag
    int64_t recEnd = 0;   // after its last byte
};

struct TStoredFrame
{
    int64_t frameBegin = 0; // the frame's tag
    int64_t end = 0;        // after its last byte
    int sekunde = 0;        // of its time bytes; a damaged day may give more than a day has
    size_t segment = 0;
};

int Sekunde(int std, int min, int sek)
{
    return std * 3600 + min * 60 + sek;
}

// The free seconds of the day. The nearest free one at or after a second, and before one, is
// found in almost constant time (a taken second points on to its neighbour, and walks shorten
// those links), so that a day full of points stays quick where a plain search would be quadratic.
class TFreieSekunden
{
public:
    // Index kTagSekunden of m_Ab and index 0 of m_Vor (second -1) stand for "none": always free.
    TFreieSekunden() : m_Ab(kTagSekunden + 1), m_Vor(kTagSekunden + 1)
    {
        for (int s = 0; s <= kTagSekunden; ++s)
            m_Ab[static_cast<size_t>(s)] = m_Vor[static_cast<size_t>(s)] = s;
    }
    void Belegen(int s)
    {
        if (s < 0 || s >= kTagSekunden)
            return; // not a second of the day: it takes none
        m_Ab[static_cast<size_t>(s)] = s + 1;
        m_Vor[static_cast<size_t>(s) + 1] = s;
    }
    // The first free second from s on, kTagSekunden when none is.
    int FreiAb(int s) { return Wurzel(m_Ab, s); }
    // The last free second before s, -1 when none is.
    int FreiVor(int s) { return Wurzel(m_Vor, s) - 1; }

private:
    static int Wurzel(std::vector<int>& link, int s)
    {
        while (link[static_cast<size_t>(s)] != s) {
            int& l = link[static_cast<size_t>(s)];
            l = link[static_cast<size_t>(l)];
            s = l;
        }
        return s;
    }

    std::vector<int> m_Ab;  // at s: s when free, else a second after s to look on from
    std::vector<int> m_Vor; // the same looking back, shifted by one: index i stands for second i - 1
};

// The second each point goes to by the rules of WriteMerged, -1 for one left out. The local
// times from doppeltVon to before doppeltBis come twice in the day (none where they are equal).
std::vector<int> PlaceSeconds(const std::vector<TTagesPunkt>& punkte, TFreieSekunden& frei, int doppeltVon,
                              int doppeltBis)
{
    std::vector<int> sek(punkte.size(), -1);
    int prev = -1;
    for (size_t i = 0; i < punkte.size(); ++i) {
        const TTagesPunkt& p = punkte[i];
        const bool usable = p.werte != nullptr && p.zeit.IsValid();
        wxASSERT_MSG(usable, "WriteMerged: a point needs values and a time of day");
        if (!usable)
            continue;
        const int own = Sekunde(p.zeit.m_Std, p.zeit.m_Min, p.zeit.m_Sek);
        int s = frei.FreiAb(std::max(own, prev + 1));
        if (s == kTagSekunden) {
            s = frei.FreiVor(own); // after 23:59:59 would be the next day
        } else if (p.bErsterDurchgang && own >= doppeltVon && own < doppeltBis && s >= doppeltBis) {
            // After the first pass of the repeated hour comes its second: the seconds after it
            // lie an hour later for this point than they read.
            const int vor = frei.FreiVor(own);
            if (vor >= 0 && own - vor < s - own + (doppeltBis - doppeltVon))
                s = vor;
        }
        if (s < 0)
            continue; // the day is full
        frei.Belegen(s);
        sek[i] = prev = s;
    }
    return sek;
}

} // namespace

int CLogFileWriter::WriteMerged(const TLogFileName& day, std::vector<TTagesPunkt>& punkte)
{
    Discard();
    m_FinalPath = day.GetFullPath();
    TStoredDay stored;
    std::vector<TStoredSegment> segments;
    std::vector<TStoredFrame> frames;
    std::string bytes;
    TFreieSekunden frei;
    int rc = 0;
    if (!day.IsValid() || !wxFileName::FileExists(m_FinalPath)) {
        rc = OpenNew(day);
        if (rc != 0)
            return rc;
    } else {
        unsigned layoutCount = 0;
        rc = CheckStoredDay(day, stored, [&](const CLogFile& reader, const TByteArray& frame) {
            TStoredFrame f;
            f.end = reader.ReadPos();
            f.frameBegin = f.end - reader.GetFrameSize() - 1;
            f.sekunde = Sekunde(frame[0], frame[1], frame[2]);
            if (reader.m_LayoutCount != layoutCount || segments.empty()) {
                layoutCount = reader.m_LayoutCount;
                // The record read last before the frame is the one the frame is under, and the
                // frame follows it directly.
                segments.push_back({reader.GetLayout(), reader.m_LayoutRecPos, f.frameBegin});
            }
            f.segment = segments.size() - 1;
            frei.Belegen(f.sekunde);
            frames.push_back(f);
        });
        if (rc != 0)
            return rc;
        // The bytes that were checked and no more; a day that changed in between is not ours to
        // write into.
        if (ReadWholeFile(m_FinalPath, bytes, static_cast<size_t>(stored.len)) != EFileRead::Ok ||
            static_cast<int64_t>(bytes.size()) != stored.len)
            return 2;
        rc = Begin(day);
        if (rc != 0)
            return rc;
        // The stored header comes with the first run of bytes.
        m_LogFile.AttachAtomic(m_pAtomic.get(), day.GetDatum(), stored.version, TLogFileLayout(), false);
    }

    // A frame in the hour skipped in spring would name a time the day never had.
    int fehltVon = 0;
    int fehltBis = 0;
    if (day.IsValid() && FehlendeSekunden(day.GetDatum(), &fehltVon, &fehltBis)) {
        for (int s = fehltVon; s < fehltBis; ++s)
            frei.Belegen(s);
    }
    int doppeltVon = 0;
    int doppeltBis = 0;
    if (!day.IsValid() || !DoppelteSekunden(day.GetDatum(), &doppeltVon, &doppeltBis))
        doppeltVon = doppeltBis = 0;
    const std::vector<int> sek = PlaceSeconds(punkte, frei, doppeltVon, doppeltBis);
    std::vector<size_t> order;
    for (size_t i = 0; i < punkte.size(); ++i)
        if (sek[i] >= 0)
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&sek](size_t a, size_t b) { return sek[a] < sek[b]; });

    bool ok = true;
    int64_t copied = 0; // the stored bytes before this are dealt with
    auto copyTo = [&](int64_t end) {
        ok = ok && m_LogFile.PutBytes(reinterpret_cast<const unsigned char*>(bytes.data()) + copied,
                                      static_cast<size_t>(end - copied));
        copied = end;
    };
    size_t next = 0;
    auto writePointsBefore = [&](int sekunde) {
        for (; ok && next < order.size() && sek[order[next]] < sekunde; ++next) {
            const TTagesPunkt& p = punkte[order[next]];
            const int s = sek[order[next]];
            ok =
                m_LogFile.WriteDataFrame(TUhrzeit(s / 3600, s / 60 % 60, s % 60, 0), *p.werte, p.info, false);
        }
    };
    for (size_t i = 0; i < frames.size() && ok; ++i) {
        const TStoredFrame& f = frames[i];
        if (next == order.size() || sek[order[next]] >= f.sekunde)
            continue;
        copyTo(i == 0 ? stored.bodyPos : frames[i - 1].end);
        // The points continue the layout of the stored frame before them.
        if (i > 0)
            m_LogFile.SetLayout(segments[frames[i - 1].segment].layout);
        writePointsBefore(f.sekunde);
        // The frame's own layout again: its stored record where the points changed it. Records
        // stored between the frames only led to that layout and are left out.
        const TStoredSegment& seg = segments[f.segment];
        if (!m_LogFile.m_bHaveLayout || m_LogFile.GetLayout() != seg.layout) {
            copied = seg.recBegin;
            copyTo(seg.recEnd);
        }
        copied = f.frameBegin;
    }
    if (ok) {
        copyTo(stored.len);
        // Like OpenAppend: what follows continues the day's last layout.
        if (stored.haveLayout)
            m_LogFile.SetLayout(stored.layout);
        writePointsBefore(kTagSekunden);
    }
    if (!ok || !m_LogFile.FlushAtomic()) {
        Discard();
        return 2;
    }
    for (size_t i = 0; i < punkte.size(); ++i) {
        const int s = sek[i];
        punkte[i].zeit = s >= 0 ? TUhrzeit(s / 3600, s / 60 % 60, s % 60, 0) : TUhrzeit(-1, 0, 0, 0);
    }
    return 0;
}
