// Writing a read-out's records into a stored day: 30 records (five minutes) put in among the
// 8,640 frames of a day of 10-second records, where a PC clock put right sends them, against
// appending the same 30 records after the day's last frame. Both through the day writer with
// its temporary copy and commit, measured in the same run; the best of several runs each.
// And what the read-out adds to a day: the record file written before the day file is put in
// place (naming what that day brings) and after it, against writing it after only, for a merged
// day and for an appended one; and to an appended day the writer's size of the new file asked
// before the commit (its buffered frames written then), against the commit alone.

#include "BenchUtil.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"
#include "readout/ReadOutStand.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFrames = 8640;
constexpr int kNeu = 30;
constexpr int kRuns = 20;

// One controller's frame: seven temperatures, two energy counters, four outputs.
TZpMessw MakePoint(int n)
{
    TZpMessw zp;
    zp.m_DevMessw.resize(1);
    TDevMessw& mw = zp.m_DevMessw[0];
    mw.m_Analog.resize(9);
    for (int a = 0; a < 9; ++a) {
        mw.m_Analog[a].m_Einheit = a < 7 ? Temp01 : Energie01kWh;
        mw.m_Analog[a].m_pBereich = GetEhBereich(mw.m_Analog[a].m_Einheit);
        mw.m_Analog[a].m_Wert = a < 7 ? 200 + (n + a * 13) % 400 : n * 3;
    }
    mw.m_Digital.resize(4);
    for (int l = 0; l < 4; ++l) {
        mw.m_Digital[l].m_Einheit = AusEin;
        mw.m_Digital[l].m_bZustand = ((n >> l) % 2) == 0;
    }
    return zp;
}

TUhrzeit Sekunde(int s)
{
    return TUhrzeit(s / 3600, s / 60 % 60, s % 60, 0);
}

} // namespace

int main()
{
    wxInitializer init;
    const wxString root = wxFileName::CreateTempFileName("torvel-bench-merge");
    wxRemoveFile(root);
    wxFileName::Mkdir(root, 0700);
    TLogFileName day;
    day.Set(root, TDatum(5, 3, 2024));
    TLoggedInfo info(1);
    info[0].m_DevTyp = 0x11;
    std::vector<TZpMessw> points;
    for (int n = 0; n < kFrames + kNeu; ++n)
        points.push_back(MakePoint(n));

    // The stored day, kept aside and put back before every run.
    std::vector<char> stored;
    {
        CLogFileWriter writer;
        if (writer.OpenNew(day) != 0)
            return 1;
        for (int n = 0; n < kFrames; ++n)
            writer.GetLogFile().WriteDataFrame(Sekunde(n * 10), points[n], &info, n > 0);
        if (!writer.Commit())
            return 1;
        wxFFile f(day.GetFullPath(), "rb");
        stored.resize(static_cast<size_t>(f.Length()));
        f.Read(stored.data(), stored.size());
    }
    auto putBack = [&] {
        wxFFile f(day.GetFullPath(), "wb");
        f.Write(stored.data(), stored.size());
    };

    TAuslesestand stand;
    stand.m_bValid = true;
    stand.m_Zaehler = 100;
    stand.m_Adresse = 0x100;
    stand.m_Zeitp = TDatumUhrzeit(5, 3, 2024, 23, 59, 50, 0);
    stand.m_VorlaufS = 3600;
    TAuslesestand kommend = stand;
    kommend.m_Zaehler = 130;
    kommend.m_Zeitp = TDatumUhrzeit(5, 3, 2024, 12, 5, 0, 0);
    kommend.m_VorlaufS = 0;
    kommend.m_Neuester = stand.m_Zeitp;
    // The record file written before a day is put in place, naming the day's new size.
    auto standVorher = [&](CLogFileWriter& writer) {
        const int64_t size = writer.GetCommitSize();
        return size > 0 && stand.StoreVorTag(root, kommend, day.GetDatum(), size);
    };
    // A merged day as the read-out writes it: the record file after the day only, or also
    // before it is put in place.
    auto mergeRun = [&](bool bVorher) {
        std::vector<TTagesPunkt> neu;
        for (int i = 0; i < kNeu; ++i)
            neu.push_back({Sekunde(43200 + i * 10 + 5), &points[kFrames + i], &info});
        CLogFileWriter writer;
        bool good = writer.WriteMerged(day, neu) == 0;
        good = good && (!bVorher || standVorher(writer));
        return good && writer.Commit() && kommend.Store(root);
    };

    // The same 30 records appended: without the size asked before the commit or with it; or as
    // the read-out writes it, with the record file after the day is put in place, or also before.
    enum class EAnhang { Allein, Groesse, StandDanach, StandVorher };
    auto appendRun = [&](EAnhang art) {
        CLogFileWriter writer;
        bool good = writer.OpenAppend(day) == 0;
        for (int i = 0; good && i < kNeu; ++i)
            good = writer.GetLogFile().WriteDataFrame(Sekunde(86390 - kNeu + i), points[kFrames + i], &info,
                                                      i > 0);
        if (good && art == EAnhang::Groesse)
            good = writer.GetCommitSize() > 0;
        if (good && art == EAnhang::StandVorher)
            good = standVorher(writer);
        good = good && writer.Commit();
        return good && (art == EAnhang::Allein || art == EAnhang::Groesse || kommend.Store(root));
    };

    double append = 0;
    double appendGroesse = 0;
    double merge = 0;
    double mitStand = 0;
    double mitVorher = 0;
    double appendStand = 0;
    double appendVorher = 0;
    bool ok = true;
    for (int run = 0; run < kRuns && ok; ++run) {
        putBack();
        auto t = std::chrono::steady_clock::now();
        ok = appendRun(EAnhang::Allein);
        Keep(append, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
        putBack();
        t = std::chrono::steady_clock::now();
        ok = ok && appendRun(EAnhang::Groesse);
        Keep(appendGroesse, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());

        putBack();
        // Five minutes of records in the middle of the day, each between two stored frames.
        std::vector<TTagesPunkt> neu;
        for (int i = 0; i < kNeu; ++i)
            neu.push_back({Sekunde(43200 + i * 10 + 5), &points[kFrames + i], &info});
        t = std::chrono::steady_clock::now();
        {
            CLogFileWriter writer;
            ok = ok && writer.WriteMerged(day, neu) == 0 && writer.Commit();
        }
        Keep(merge, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());

        for (const bool bVorher : {false, true}) {
            putBack();
            t = std::chrono::steady_clock::now();
            ok = ok && appendRun(bVorher ? EAnhang::StandVorher : EAnhang::StandDanach);
            Keep(bVorher ? appendVorher : appendStand,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
        }

        for (const bool bVorher : {false, true}) {
            putBack();
            t = std::chrono::steady_clock::now();
            ok = ok && mergeRun(bVorher);
            Keep(bVorher ? mitVorher : mitStand, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
        }
    }
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    if (!ok) {
        std::printf("writing failed\n");
        return 1;
    }
    std::printf("%d frames a day, %d records: merged in %8.3f ms, appended %8.3f ms, ratio %.2f\n", kFrames, kNeu,
                merge * 1e3, append * 1e3, merge / append);
    std::printf("merged with the record file before and after %8.3f ms, after only %8.3f ms, ratio %.2f\n",
                mitVorher * 1e3, mitStand * 1e3, mitVorher / mitStand);
    std::printf("appended with the size asked before the commit %8.3f ms, without %8.3f ms, ratio %.2f\n",
                appendGroesse * 1e3, append * 1e3, appendGroesse / append);
    std::printf("appended with the record file before and after %8.3f ms, after only %8.3f ms, ratio %.2f\n",
                appendVorher * 1e3, appendStand * 1e3, appendVorher / appendStand);
    return 0;
}
