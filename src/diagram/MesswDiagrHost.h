#pragma once
// What the diagram's view needs from the page and the canvas around it: the page loads days
// and knows the logged days and the notes; the canvas redraws and lays itself out. A test
// implements it without any window.

#include "app/DatumUhrzeit.h"

class TGraphsData;

class IMesswDiagrHost
{
public:
    virtual ~IMesswDiagrHost() = default;

    // Makes the day arrays hold the n days from first (see LoadMesswTage).
    virtual void LoadMesswTage(TGraphsData& data, const TDatum& first, int n, int minDist, bool discard) = 0;
    // Dates of the first and last daily log file, of the last one before and the first one
    // after a date; the zero date when there is none.
    virtual TDatum GetFirstLogTag() = 0;
    virtual TDatum GetLastLogTag() = 0;
    virtual TDatum GetPreLogTag(const TDatum& datum) = 0;
    virtual TDatum GetNxtLogTag(const TDatum& datum) = 0;
    // The visible days changed: the page lists the notes of von .. bis.
    virtual void SetNotizenZeitraum(const TDatum& von, const TDatum& bis) = 0;
    // Today's date (the diagram of a customer without log files shows it).
    virtual TDatum GetHeute() = 0;

    // The canvas recomputes its layout (the modes of its layout step).
    virtual void SetDrawMembers(int mode) { (void)mode; }
    // The canvas shows itself again; the view's m_bRedraw says whether the picture must be drawn
    // anew first.
    virtual void RequestRepaint() {}
};
