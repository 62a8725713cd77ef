#pragma once
// Fixtures of the read-out job's tests: a back-end that only answers the time-stamp questions,
// a busy cursor and a window side that record what the job does with them, and logged data
// built on real device objects.

#include "comm/Logger.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "readout/ReadOutStand.h"
#include "readout/ReadOutUi.h"
#include "readout/ReadOutZeitraum.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <optional>
#include <vector>

// A back-end whose records carry only step counters of 10 s (or absolute stamps when asked).
class TFakeLogger : public CLogger
{
public:
    explicit TFakeLogger(bool bAbsTimeStamps = false, int unitMs = 10000) : m_bAbs(bAbsTimeStamps), m_UnitMs(unitMs) {}

    bool ReadVersions(CInterface*, int*, int*) override { return false; }
    wxString GetFirmwareTxt(int) override { return wxString(); }
    wxString GetBootSectorTxt(int) override { return wxString(); }
    bool GetMode(CInterface*, int*) override { return false; }
    bool SetMode(CInterface*, int) override { return false; }
    bool GetAbspKrit(CInterface*, int*, int*) override { return false; }
    bool SetAbspKrit(CInterface*, int, int) override { return false; }
    bool GetCanDevTable(CInterface*, TCanDevTable*) override { return false; }
    bool SetCanDevTable(CInterface*, const TCanDevTable*) override { return false; }
    int ReadMwDL1(CInterface*, TByteArray*, const CDevice*, int*) override { return READMW_KEINE_ANTW; }
    int ReadMwDL2(CInterface*, TByteArray*, const CDevice*, TByteArray*, const CDevice*, int*) override
    {
        return READMW_KEINE_ANTW;
    }
    int ReadMwCanFrame(CInterface*, int, TByteArray*, const CDevice*, int*) override { return READMW_KEINE_ANTW; }
    bool HasDevLogQuelle() override { return false; }
    bool ReadHeader(CInterface*, TLgrHeader*) override { return false; }
    bool HasLoggedFiles() override { return false; }
    bool HasAbsTimeStamps() override { return m_bAbs; }
    int GetTimeStampUnitMs() override { return m_UnitMs; }
    bool DeleteLoggedData(CInterface*) override { return false; }

private:
    bool m_bAbs;
    int m_UnitMs;
};

// Counts starts and stops and knows whether it is busy now.
class TFakeBusyCursor : public IBusyCursor
{
public:
    void Start() override
    {
        m_bBusy = true;
        ++m_Starts;
    }
    void Stop() override
    {
        m_bBusy = false;
        ++m_Stops;
    }
    bool m_bBusy = true; // the run starts it at once
    int m_Starts = 0;
    int m_Stops = 0;
};

// The strict message recorder that also notes whether the busy cursor was running when each
// message came.
class TCursorMsgRecorder : public TMsgRecorder
{
public:
    explicit TCursorMsgRecorder(const TFakeBusyCursor& busy) : m_Busy(busy) {}
    int ShowMessage(const TMsgRequest& request) override
    {
        m_BusyAtMsg.push_back(m_Busy.m_bBusy);
        return TMsgRecorder::ShowMessage(request);
    }
    std::vector<bool> m_BusyAtMsg;

private:
    const TFakeBusyCursor& m_Busy;
};

// The window side, answering the questions from a script; a question with no answer left
// fails the test and is cancelled. An empty optional answers Cancel.
class TFakeReadOutUi : public IReadOutUi
{
public:
    // With a cursor, the run's busy cursor is that one (started now, stopped when the run ends),
    // so a test sees whether it was running at each question and message.
    explicit TFakeReadOutUi(TFakeBusyCursor* pBusy = nullptr) : m_pBusy(pBusy), m_Scope(this) {}

    std::unique_ptr<IBusyCursor> CreateBusyCursor(wxWindow*) override
    {
        ++m_BusyCreated;
        if (!m_pBusy)
            return std::make_unique<TFakeBusyCursor>();
        m_pBusy->Start();
        return std::make_unique<TForward>(m_pBusy);
    }
    bool AskZeitbasis(wxWindow*, TZeitbasisAntwort& answer) override
    {
        NoteBusy();
        ++m_ZeitbasisAsked;
        if (m_Zeitbasis.empty()) {
            ADD_FAILURE() << "unexpected time-base question";
            return false;
        }
        const auto next = m_Zeitbasis.front();
        m_Zeitbasis.pop_front();
        if (!next)
            return false;
        answer = *next;
        return true;
    }
    bool AskUnterbrechung(wxWindow*, const TDatumUhrzeit& zeitp, int anzahl, TUnterbrechungAntwort& answer) override
    {
        NoteBusy();
        m_UnterbrechungAsked.push_back({zeitp, anzahl});
        if (m_Unterbrechung.empty()) {
            ADD_FAILURE() << "unexpected interruption question";
            return false;
        }
        const auto next = m_Unterbrechung.front();
        m_Unterbrechung.pop_front();
        if (!next)
            return false;
        answer = *next;
        return true;
    }

    // The period question answered as the dialog would: all files, or the files of a period.
    struct TZeitraumAntwort
    {
        bool bAlle = true;
        TDatum von;
        TDatum bis;
    };
    bool AskZeitraum(wxWindow*, wxArrayString* pNames, wxArrayInt* pSizes) override
    {
        NoteBusy();
        m_ZeitraumAsked.push_back(*pNames);
        if (m_Zeitraum.empty()) {
            ADD_FAILURE() << "unexpected period question";
            return false;
        }
        const auto next = m_Zeitraum.front();
        m_Zeitraum.pop_front();
        if (!next)
            return false;
        if (!next->bAlle) {
            TReadOutZeitraum auswahl(pNames, pSizes);
            auswahl.SetZeitraum(next->von, next->bis);
            auswahl.Cut();
        }
        return true;
    }

    struct TAsked
    {
        TDatumUhrzeit zeitp;
        int anzahl;
    };
    std::deque<std::optional<TZeitbasisAntwort>> m_Zeitbasis;
    std::deque<std::optional<TUnterbrechungAntwort>> m_Unterbrechung;
    std::deque<std::optional<TZeitraumAntwort>> m_Zeitraum;
    int m_ZeitbasisAsked = 0;
    std::vector<TAsked> m_UnterbrechungAsked;
    std::vector<wxArrayString> m_ZeitraumAsked;
    std::vector<bool> m_BusyAtAsk;

    int m_BusyCreated = 0;

private:
    class TForward : public IBusyCursor
    {
    public:
        explicit TForward(TFakeBusyCursor* p) : m_p(p) {}
        ~TForward() override { m_p->Stop(); }
        void Start() override { m_p->Start(); }
        void Stop() override { m_p->Stop(); }

    private:
        TFakeBusyCursor* m_p;
    };
    void NoteBusy()
    {
        if (m_pBusy)
            m_BusyAtAsk.push_back(m_pBusy->m_bBusy);
    }
    TFakeBusyCursor* m_pBusy;
    TReadOutUiScope m_Scope;
};

// Answers of the questions.
inline TZeitbasisAntwort Verbunden()
{
    return TZeitbasisAntwort{};
}
inline TZeitbasisAntwort Getrennt(const TDatum& datum, const TUhrzeit& zeit)
{
    TZeitbasisAntwort a;
    a.bConnected = false;
    a.Datum = datum;
    a.Zeit = zeit;
    return a;
}
inline TUnterbrechungAntwort Verwerfen()
{
    return TUnterbrechungAntwort{};
}
inline TUnterbrechungAntwort Dauer(int minuten)
{
    TUnterbrechungAntwort a;
    a.bVerwerfen = false;
    a.Minuten = minuten;
    return a;
}

// The layout of one block of points for the devices of the list.
inline TLoggedInfo* MakeInfo(const CDevList& devs)
{
    auto* info = new TLoggedInfo;
    for (int i = 0; i < devs.GetAnzDev(); ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        TLoggedDevInfo d;
        d.m_DevTyp = dev.GetDevTyp();
        d.m_BezAnalog.resize(static_cast<size_t>(dev.GetAnzAnalog()));
        d.m_BezDigital.resize(static_cast<size_t>(dev.GetAnzDigital()));
        info->push_back(d);
    }
    return info;
}

// Appends one block of points of the devices: one point per step counter, or per time stamp.
// The first analog value of the first device carries `wert` + the point's index in the block,
// so that a test can tell the points apart after reading them back.
inline void AddCounters(TLoggedData& data, const CDevList& devs, const std::vector<int>& counters)
{
    const int first = data.AddZeitp(MakeInfo(devs), static_cast<unsigned>(counters.size()));
    for (size_t k = 0; k < counters.size(); ++k)
        data.m_ZpPtrArr[static_cast<size_t>(first) + k]->m_RelZeitstempel = counters[k];
}

inline void AddStamped(TLoggedData& data, const CDevList& devs, const std::vector<TDatumUhrzeit>& stamps,
                       int wert = 0)
{
    const int first = data.AddZeitp(MakeInfo(devs), static_cast<unsigned>(stamps.size()));
    for (size_t k = 0; k < stamps.size(); ++k) {
        TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(first) + k];
        zp.m_Zeitstempel = stamps[k];
        if (!zp.m_ZpMessw.m_DevMessw.empty() && !zp.m_ZpMessw.m_DevMessw[0].m_Analog.empty()) {
            TMwAnalog& a = zp.m_ZpMessw.m_DevMessw[0].m_Analog[0];
            a.m_Einheit = dimlos;
            a.m_pBereich = GetEhBereich(dimlos);
            a.m_Wert = wert + static_cast<int>(k);
        }
    }
}

// Readable dates and times in failure messages.
inline void PrintTo(const TDatum& d, std::ostream* os)
{
    *os << d.m_Tag << '.' << d.m_Monat << '.' << d.m_Jahr;
}
inline void PrintTo(const TUhrzeit& t, std::ostream* os)
{
    *os << t.m_Std << ':' << t.m_Min << ':' << t.m_Sek << '.' << t.m_MSek;
}
inline void PrintTo(const TDatumUhrzeit& z, std::ostream* os)
{
    PrintTo(z.m_Datum, os);
    *os << ' ';
    PrintTo(z.m_Zeit, os);
}

// The record of the last read-out with the logger's marks of the stored newest record.
inline TAuslesestand Stand(int zaehler, int adresse, const TDatumUhrzeit& zeitp, bool bGeloescht = false)
{
    TAuslesestand s;
    s.m_bValid = true;
    s.m_Zaehler = zaehler;
    s.m_Adresse = adresse;
    s.m_Zeitp = zeitp;
    s.m_bGeloescht = bGeloescht;
    return s;
}

inline TDatumUhrzeit Zp(int tag, int monat, int jahr, int std, int min, int sek = 0)
{
    return TDatumUhrzeit(tag, monat, jahr, std, min, sek, 0);
}
