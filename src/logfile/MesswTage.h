#pragma once
// The day arrays of the measured-value diagram: the shown days, each with its time points, each
// time point with one analog value per analog graph and one digital value per digital graph.
//
// Days and time points are single heap objects reached through pointer vectors, so inserting or
// deleting a day moves only pointers. A day's time points and their values are carved out of
// one memory pool of the day: a day of one-second records has 86400 of them, and one allocation
// each made loading a day many times slower than decoding its file. The pool is given back when
// the day goes; deleting single time points leaves their memory in it until then. The containers do not sort: the owner keeps the days in
// ascending date order without two of one date, and each day's time points in ascending time;
// the searches rely on that. References to a day or a time point stay valid until it is
// deleted (growing a vector moves only the pointers).

#include "app/DatumUhrzeit.h"
#include "device/Messwerte.h"

#include <memory>
#include <memory_resource>
#include <vector>

// One time point: its time of day and the graph values. New ones are at 00:00:00,000 with default
// values (unit 0).
struct TMesswZeitp
{
    TUhrzeit m_Zeit;
    std::pmr::vector<TMwAnalog> m_Analog;
    std::pmr::vector<TMwDigital> m_Digital;

    // A negative count gives no values. The values live in `pool` (the general heap without one).
    TMesswZeitp(int anzAna, int anzDig, std::pmr::memory_resource* pool = nullptr);
};

// One day and its time points. Not copyable.
class TMesswTag
{
public:
    TDatum m_Datum; // {0, 0, 0} until the owner sets it

    // anzZeitp new time points; storage for `reserve` pointers when that is more. Negative counts
    // count as 0.
    TMesswTag(int anzAna, int anzDig, int anzZeitp, int reserve);
    TMesswTag(const TMesswTag&) = delete;
    TMesswTag& operator=(const TMesswTag&) = delete;

    int AnzZeitp() const { return static_cast<int>(m_ZeitpPtrArr.size()); }
    // 0 <= i < AnzZeitp(); anything else asserts and gives a spare default time point.
    TMesswZeitp& Zeitp(int i);
    const TMesswZeitp& Zeitp(int i) const;
    int GetAnzAna() const { return m_AnzAna; }
    int GetAnzDig() const { return m_AnzDig; }

    // Appends a new time point; returns its index.
    int AddZeitp();
    // count new time points before index start (0 <= start <= AnzZeitp()). A position outside
    // or a negative count asserts and changes nothing.
    void InsertZeitp(int start, int count);
    // Deletes the time points start .. start + count - 1; count 0 does nothing. A range that
    // does not lie inside the day asserts and changes nothing.
    void DeleteZeitp(int start, int count);

    // Last time point earlier than ms (milliseconds since midnight) / first one later; -1 when
    // there is none.
    int FindPreZeitp(int ms) const;
    int FindNxtZeitp(int ms) const;

private:
    // Ends a time point's life; its memory belongs to the pool.
    struct TPoolDelete
    {
        void operator()(TMesswZeitp* zp) const { zp->~TMesswZeitp(); }
    };
    using TZeitpPtr = std::unique_ptr<TMesswZeitp, TPoolDelete>;

    TZeitpPtr NewZeitp();

    // Declared before the pointers, so the time points end before their pool.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_pPool;
    std::vector<TZeitpPtr> m_ZeitpPtrArr;
    int m_AnzAna;
    int m_AnzDig;
};

// Bytes of dropped days' pools kept for the next days of this thread, and giving them back to
// the system (a caller that measures memory, or that is done with the diagram).
size_t GetMesswTageKeptBytes();
void ReleaseMesswTageKept();

// The days of the diagram. Not copyable.
class TMesswTage
{
public:
    // anzTage new empty days (date 0); storage for `reserve` pointers when that is more.
    // Negative counts count as 0.
    TMesswTage(int anzAna, int anzDig, int anzTage, int reserve);
    TMesswTage(const TMesswTage&) = delete;
    TMesswTage& operator=(const TMesswTage&) = delete;

    int AnzTage() const { return static_cast<int>(m_TagPtrArr.size()); }
    // 0 <= i < AnzTage(); anything else asserts and gives a spare empty day.
    TMesswTag& Tag(int i);
    const TMesswTag& Tag(int i) const;
    int GetAnzAna() const { return m_AnzAna; }
    int GetAnzDig() const { return m_AnzDig; }

    // Appends a new empty day; returns its index.
    int AddTag();
    // count new empty days before index start (0 <= start <= AnzTage()); the caller sets their
    // dates. A position outside or a negative count asserts and changes nothing.
    void InsertTage(int start, int count);
    // Deletes the days start .. start + count - 1 with their time points; count 0 does nothing.
    // A range that does not lie inside the list asserts and changes nothing.
    void DeleteTage(int start, int count);

    // The day of exactly that date / the last one before / the first one after; -1 when none.
    int FindTag(const TDatum& datum) const;
    int FindPreTag(const TDatum& datum) const;
    int FindNxtTag(const TDatum& datum) const;

private:
    std::vector<std::unique_ptr<TMesswTag>> m_TagPtrArr;
    int m_AnzAna;
    int m_AnzDig;
};
