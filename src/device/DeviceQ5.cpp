/*
 * Supplies value names and counter flags for the second-generation controllers, and asserting
 * placeholders for the frame, record and clock operations they refuse. Generic types name every
 * index from its position alone. The two fixed-layout types look up indices 0..22 in a row table
 * whose output rows depend on the controller's output count, and use the generic names past it.
 * The counter table kZaehler decides both IsMomentanwert and IsEnergiewert.
 */
#include "device/DeviceQ5.h"

#include "device/DeviceBez.h"

#include <wx/debug.h>

namespace {

// Energy values of PT590 and PT600 (the power values sit between them).
const int kZaehler[] = {18, 20, 22};

wxString GenericAna(int index, bool bKurz)
{
    // Numbering is one-based: index 0 gives "Ana1" or "Analog 1".
    return FormatStdBez(bKurz ? wxTRANSLATE("Ana%d") : wxTRANSLATE("Analog %d"), index + 1);
}

wxString GenericDig(int index, bool bKurz)
{
    return FormatStdBez(bKurz ? wxTRANSLATE("Dig%d") : wxTRANSLATE("Digital %d"), index + 1);
}

// Analog names of the controllers with a fixed layout; indices 15 and 16 are the last two of
// their `anzAusgang` outputs.
wxString ReglerAna(int index, bool bKurz, int anzAusgang)
{
    // With 5 outputs (PT590) the offset is -11, so indices 15 and 16 name outputs 4 and 5. With 7
    // outputs (PT600) they name outputs 6 and 7.
    const int ausgangAdd = anzAusgang - 16;
    const TStdBezRow rows[] = {
        {0, 5, 1, wxTRANSLATE("S%d"), wxTRANSLATE("Sensor %d"), 1, 1},
        {6, 14, 1, wxTRANSLATE("Ext%d"), wxTRANSLATE("Extern %d"), -5, 1},
        {15, 16, 1, wxTRANSLATE("A%d"), wxTRANSLATE("Ausgang %d"), ausgangAdd, 1},
        {17, 21, 2, wxTRANSLATE("kW%d"), wxTRANSLATE("Leistung %d"), -15, 2},
        {18, 22, 2, wxTRANSLATE("kWh%d"), wxTRANSLATE("Energie %d"), -16, 2},
    };
    // Past the table the numbering continues generically: index 23 gives "Ana24".
    if (index < 0 || index > 22)
        return GenericAna(index, bKurz);
    return LookupStdBez(rows, index, bKurz);
}

// Digital names: the first `anzAusgang` are the controller's outputs.
wxString ReglerDig(int index, bool bKurz, int anzAusgang)
{
    // For PT590, index 4 gives "A5" and index 5 gives "Dig6".
    if (index >= 0 && index < anzAusgang)
        return FormatStdBez(bKurz ? wxTRANSLATE("A%d") : wxTRANSLATE("Ausgang %d"), index + 1);
    return GenericDig(index, bKurz);
}

} // namespace

wxString CDevReglerQ5::GetStdBezAna(int index, bool bKurz, int) const
{
    return GenericAna(index, bKurz);
}

wxString CDevReglerQ5::GetStdBezDig(int index, bool bKurz, int) const
{
    return GenericDig(index, bKurz);
}

bool CDevReglerQ5::IsEnergiewert(int, int) const
{
    return true;
}

int CDevReglerQ5::GetLogMesswSize() const
{
    wxFAIL_MSG("GetLogMesswSize");
    return 0;
}

bool CDevReglerQ5::GetLogMessw(TDevMessw&, const TByteArray&) const
{
    wxFAIL_MSG("GetLogMessw");
    return false;
}

int CDevReglerQ5::GetLoggerMesswSize() const
{
    wxFAIL_MSG("GetLoggerMesswSize");
    return 0;
}

int CDevReglerQ5::GetLoggerFrameSize() const
{
    wxFAIL_MSG("GetLoggerFrameSize");
    return 0;
}

// Answers true after asserting, so a caller that continues reaches GetDevRtcZeit, which asserts as
// well.
bool CDevReglerQ5::HasDevRTC() const
{
    wxFAIL_MSG("HasDevRTC");
    return true;
}

TDatumUhrzeit CDevReglerQ5::GetDevRtcZeit(const TByteArray&) const
{
    wxFAIL_MSG("GetDevRtcZeit");
    return TDatumUhrzeit(0, 0, 0, 0, 0, 0, 0);
}

bool CDevReglerQ5::GetDevMessw(TByteArray&, const TByteArray&) const
{
    wxFAIL_MSG("GetDevMessw");
    return false;
}

// Controllers with a fixed layout ----------------------------------------------------------

wxString CDevReglerQ5Layout::GetStdBezAna(int index, bool bKurz, int) const
{
    return ReglerAna(index, bKurz, GetAnzAusgang());
}

wxString CDevReglerQ5Layout::GetStdBezDig(int index, bool bKurz, int) const
{
    return ReglerDig(index, bKurz, GetAnzAusgang());
}

bool CDevReglerQ5Layout::IsMomentanwert(int index) const
{
    // Because both answers come from the same table, an index is either an instant value or a
    // counter, never both.
    return !IsIndexIn(kZaehler, index);
}

bool CDevReglerQ5Layout::IsEnergiewert(int index, int) const
{
    return IsIndexIn(kZaehler, index);
}
