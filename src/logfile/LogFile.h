#pragma once
// One daily log file: a 20-byte header ("QK_TORVEL_LOG_FILE" and a 16-bit format version),
// then records, each with a one-byte tag: 'H' a layout record (see LogFileLayout.h), 'D' a
// data frame: hour, minute, second, then per device of the current layout its analog values
// in their data sizes (1, 2 or 4 bytes, signed, little-endian) and its digital states, eight
// to a byte, the first in bit 0x80. The date is the day in the file's name.
//
// Result codes of the open operations (texts from GetOpenErrTxt):
//   0 opened, 1 the name carries no valid date, 2 the file could not be opened (or copied),
//   3 invalid header (short, wrong magic, or not writable), 4 format version above 1,
//   5 an existing file to be appended to is damaged.
// Results of the frame reads: 0 a frame was read, 1 end of file, 2 damaged (short read,
// unreadable layout record, unknown tag, a frame before any layout record).
//
// A damaged file is never trusted: every count and length read from it is checked against the
// bytes that are left, so it gives result 2, never a crash or a huge allocation.
//
// Writing in place (OpenWriteNew, OpenAppend) changes the real file as it goes; the read-out
// and the conversion write through CLogFileWriter (LogFileWriter.h) instead, which replaces a
// day's file only once the new one is complete.

#include "app/ByteArray.h"
#include "app/DatumUhrzeit.h"
#include "logfile/LogFileLayout.h"

#include <wx/ffile.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class TAtomicFile;
class TLogFileName;

class CLogFile
{
public:
    // Read modes of ReadNextDataFrame / ReadDataFrame.
    enum {
        rmNext = 0,         // the next frame
        rmSegmentFirst = 1, // the first frame after a layout record read during this call
        rmSegmentLast = 2,  // the last frame before the next layout record or the end
        rmFileLast = 3      // the last frame of the file
    };

    CLogFile();
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Closes the file when open; date, version, layout and frame size return to empty.
    void Close();
    bool IsOpened() const { return m_File.IsOpened() || m_pAtomic != nullptr; }

    // Opens for reading and checks the header; no record is read yet.
    int OpenRead(const TLogFileName& name);
    // Creates (or empties) the file and writes the header; creates the log and year folders
    // when missing.
    int OpenWriteNew(const TLogFileName& name);
    // A missing file is created as by OpenWriteNew; an existing one is read through (it must
    // end cleanly, else 5) so that the last stored layout is current, then opened to append.
    int OpenAppend(const TLogFileName& name);

    // Reads records until the frame the mode asks for is in the buffer; layout records met on
    // the way become the current layout. Returns 0, 1 or 2 (see above). A frame handed out is
    // always one of the current layout: when mode 3 meets a layout record after the file's last
    // frame, that frame's own layout is made current again.
    // Modes 1 and 2 called in turn give the first and the last frame of every layout segment,
    // also of a segment with a single frame: when mode 2 finds the segment ending right after the
    // frame the previous call gave (mode 0 or 1), that frame is its last and is given again,
    // instead of the last frame of the next segment.
    int ReadNextDataFrame(TByteArray& buffer, int mode);
    // ReadNextDataFrame into a buffer of its own, decoded into time and values (either may be
    // null) when a frame was read.
    int ReadDataFrame(TUhrzeit* time, TZpMessw* values, int mode);
    // Reads to the end; true when the end was reached cleanly and a frame was read, then the
    // last frame is decoded into time and values (values may be null) under its own layout.
    bool ReadLastDataFrame(TUhrzeit* time, TZpMessw* values);

    // Writes one time point, with a layout record first when the layout differs from the
    // current one (or when the file has none yet). layoutUnchanged = true promises that the
    // values have the devices, counts and units of the previous call on this file and skips
    // the comparison. False when a write was short.
    bool WriteDataFrame(const TUhrzeit& time, const TZpMessw& values, const TLoggedInfo* info,
                        bool layoutUnchanged);

    // Text of an open result code (translated). 0 and unknown codes assert.
    static wxString GetOpenErrTxt(int code);

    // Header: 0 ok, 3 short or wrong magic, 4 version above 1.
    int ReadFileHeader();
    bool WriteFileHeader();

    // Frame coding under the current layout. The buffer holds the frame without its tag and has
    // GetFrameSize() bytes. The values must match the layout in devices and counts (asserted;
    // what does not match is written as zeros). The decoder sizes the values to the layout.
    void WriteDataFrameBuffer(TByteArray& buffer, const TUhrzeit& time, const TZpMessw& values);
    void ReadDataFrameBuffer(const TByteArray& buffer, TUhrzeit* time, TZpMessw* values);

    // Bytes of the file consumed by the reads so far (the header included).
    int64_t GetReadPos() const { return ReadPos(); }

    const TDatum& GetDatum() const { return m_Datum; }
    const TLogFileLayout& GetLayout() const { return m_Layout; }
    unsigned GetVersion() const { return m_Version; }
    // Frame size including the 3 time bytes, 0 while no layout is known.
    int GetFrameSize() const { return m_FrameSize; }

    static const char kMagic[18];
    static const unsigned kVersion = 1;

private:
    friend class CLogFileWriter;
    class TReader;

    void ResetState();
    // Sets the layout and the frame size that follows from it.
    void SetLayout(const TLogFileLayout& layout);
    // Everything written goes through here: to the real file, or (for CLogFileWriter) into a
    // buffer that is handed to the temporary file in large pieces.
    bool PutBytes(const unsigned char* data, size_t n);
    bool FlushAtomic();
    // Writer's side: continue writing into an atomic temporary file that already holds the
    // header (and the old records) with this version and layout.
    void AttachAtomic(TAtomicFile* file, const TDatum& datum, unsigned version, const TLogFileLayout& layout,
                      bool haveLayout);
    // File position while reading (bytes consumed).
    int64_t ReadPos() const;
    // Reads exactly n bytes through the block buffer; false when fewer are there.
    bool GetBytes(unsigned char* dst, size_t n);
    // Nothing left to read, and not because of a read error.
    bool AtEnd();
    // The frame of m_FrameSize bytes that ends at file offset `end` once more into the buffer;
    // the read position is `end` afterwards.
    bool RereadFrameBefore(int64_t end, TByteArray& buffer);
    void EncodeFrame(unsigned char* p, size_t size, const TUhrzeit& time, const TZpMessw& values) const;
    void DecodeFrame(const unsigned char* p, size_t size, TUhrzeit* time, TZpMessw* values) const;
    static void MakeFolders(const wxString& fullPath);

    wxFFile m_File;
    TDatum m_Datum;
    unsigned m_Version = 0;
    TLogFileLayout m_Layout;
    int m_FrameSize = 0;
    // A layout record was read or written in this file (the empty layout of a new file is not
    // one: its first frame must bring a record even when it has no devices).
    bool m_bHaveLayout = false;
    unsigned m_LayoutCount = 0; // layouts set so far; tells a reader that one was met
    // File offset of the tag of the last layout record read, -1 before one: a merging writer
    // copies that record as it is stored.
    int64_t m_LayoutRecPos = -1;
    // The last read call gave the frame that ends at the read position (mode 0 or 1).
    bool m_bFrameJustGiven = false;

    // Reading: the file is read in large blocks; a frame read is a copy out of the block.
    std::vector<unsigned char> m_InBuf;
    size_t m_InPos = 0;
    size_t m_InLen = 0;
    int64_t m_InBase = 0;  // file offset of m_InBuf[0]
    int64_t m_FileLen = 0; // length at open, bounds every length read from the file

    // Writing.
    TAtomicFile* m_pAtomic = nullptr; // not owned
    std::vector<unsigned char> m_OutBuf;
    TByteArray m_WriteFrame;
    TByteArray m_ReadFrame;
};
