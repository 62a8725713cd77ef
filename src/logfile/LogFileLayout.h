#pragma once
// The device layout of a daily log file: which devices a data frame holds, how many analog and
// digital values each has, their unit codes and the bytes each analog value takes.
//
// A layout record in the file is 'H' followed by the bytes that Write() writes and Read() reads:
//   "<<<<", device count N (1 byte), N times {type code (signed 16 bit LE, -1 unknown),
//   analog count A, A times {unit code, data size}, digital count D, D times {unit code}},
//   ">>>>".
// Every following 'D' frame belongs to it, up to the next layout record.

#include "device/Einheit.h"
#include "device/LoggerData.h"
#include "device/Messwerte.h"

#include <wx/ffile.h>

#include <cstdint>
#include <vector>

// Bytes to read a record from.
class TLogByteSource
{
public:
    virtual ~TLogByteSource() = default;
    // Fills all n bytes and returns true, or returns false (what was filled is undefined).
    virtual bool Get(unsigned char* dst, size_t n) = 0;
    // Bytes left to read; a negative value means unknown.
    virtual int64_t Remaining() const = 0;
};

// One analog value of a device layout: its unit part and the bytes it takes in a frame
// (0, 1, 2 or 4; a layout read from a damaged file may carry another size).
struct TLogFileAnaLayout : public TMwEinheit
{
    int m_Size = 0;
};

struct TLogFileDevLayout
{
    int m_DevTyp = -1; // device type code, -1 when unknown
    std::vector<TLogFileAnaLayout> m_Analog;
    std::vector<int> m_Digital; // digital unit codes (0, 1, 2, 66)

    // Type code, counts, analog unit codes and sizes and digital unit codes; range pointers
    // are not compared.
    bool operator==(const TLogFileDevLayout& o) const;
    bool operator!=(const TLogFileDevLayout& o) const { return !(*this == o); }

    // Bytes of this device in a frame: the analog sizes plus one byte per eight digital values.
    int GetFrameSize() const;
};

class TLogFileLayout
{
public:
    std::vector<TLogFileDevLayout> m_Dev;

    bool operator==(const TLogFileLayout& o) const { return m_Dev == o.m_Dev; }
    bool operator!=(const TLogFileLayout& o) const { return !(*this == o); }

    // Bytes of a frame under this layout without the tag and the 3 time bytes.
    int GetFrameSize() const;

    // Describes the values: one device per device of the values, type code from the info's
    // device at the same index (-1 without info or when the info has fewer devices), unit,
    // range pointer and GetMwDataSize per analog value, unit per digital value.
    void BuildFromValues(const TZpMessw& values, const TLoggedInfo* info);

    // Writes the record from "<<<<" to ">>>>" (the caller writes the tag). Counts and codes are
    // written as their low 8 bits, the type code as its low 16 bits. True only when every byte
    // was written; after a short write nothing more is written.
    bool Write(wxFFile& file) const;
    // The record as bytes, appended to out (what Write writes).
    void AppendBytes(std::vector<unsigned char>& out) const;

    // Reads a record from "<<<<" to ">>>>" (the tag has been read). Versions 0 and 1 read alike.
    // Unit codes outside the valid sets are replaced (analog by dimlos, digital by AusEin) and
    // sizes other than 0, 1, 2, 4 are kept, each with an assertion. False on a short read or a
    // wrong mark; the layout is then partly filled and must not be used. Entries carry no range
    // pointer.
    bool Read(wxFFile& file, unsigned version);

    // The same from any byte source. The bytes left in the source bound the counts: a record
    // that claims more values than there are bytes left fails before anything is allocated.
    bool Read(TLogByteSource& src, unsigned version);
};
