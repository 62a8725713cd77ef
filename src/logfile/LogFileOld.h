#pragma once
// The old monthly log files: one file per device and month, kept before the daily files
// existed. They are read to convert them; no new data is recorded in this format.
//
// A file is a sequence of frames of one size, without any other data: frame 0 is a header,
// frames 1 to n hold {day, hour, minute, second, the device's stored record}. A trailing part
// shorter than a frame is ignored. Kinds:
//   0 "U": 18-byte frames with the 14-byte records of MK105, MK110, MK120, MK130, MK140, MK150;
//   1 "Y": 59-byte frames with the 55-byte records of MK300, MK210, MK160, MK410, MK420; the
//          header names the device type in byte 7.
// File names: "<kind letter><yyyy><mm>.log", e.g. Y200903.log; the folder is "Log" for a
// customer with one device, else "Log<n>" per device (GetKundeLogDir).
//
// Open results: 0 ok, 1 invalid file name, 2 the file could not be opened, 3 invalid header.

#include "app/ByteArray.h"
#include "app/DatumUhrzeit.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <vector>

// "U" for 0, "Y" for 1, "/" for -1; any other kind asserts and gives "/".
wxChar GetFileTypeChar(int kind);
// 'U' 0, 'Y' 1, anything else -1 (capital letters only).
int GetFileTypeFromChar(wxChar letter);

class TLogFileOldName
{
public:
    TLogFileOldName() = default;
    TLogFileOldName(const wxString& folder, int kind, int jahr, int monat);
    explicit TLogFileOldName(const wxString& fullPath);
    TLogFileOldName(const wxString& folder, const wxString& name);

    // Kind -1 gives an empty path; the rest is stored as given.
    void Set(const wxString& folder, int kind, int jahr, int monat);

    // Seven characters before the extension, a known kind, a year above 0, month 1 to 12.
    bool IsValid() const;

    const wxFileName& GetFileName() const { return m_Name; }
    wxString GetFullPath() const { return m_Name.GetFullPath(); }

    int m_FileType = -1;
    int m_Jahr = 0;
    int m_Monat = 0;

private:
    void Parse();

    wxFileName m_Name;
};

// The old files of one kind in one folder, by year and month ascending.
class TLogFileOldList
{
public:
    TLogFileOldList() = default;
    TLogFileOldList(const wxString& folder, int kind);
    ~TLogFileOldList() { Clear(); }
    TLogFileOldList(const TLogFileOldList&) = delete;
    TLogFileOldList& operator=(const TLogFileOldList&) = delete;

    // Stores both and reads the folder again; a missing folder or kind -1 lists nothing.
    void Set(const wxString& folder, int kind);
    void Clear();

    // index 0 .. m_ListSize - 1; anything else asserts and gives an empty name.
    const TLogFileOldName& operator[](int index) const { return Get(index); }
    const TLogFileOldName& Get(int index) const;

    wxString m_Folder;
    int m_FileType = -1;
    int m_ListSize = 0;

private:
    void Read();

    std::vector<TLogFileOldName> m_Names;
};

class CLogFileOld
{
public:
    CLogFileOld() = default;
    ~CLogFileOld() { Close(); }
    CLogFileOld(const CLogFileOld&) = delete;
    CLogFileOld& operator=(const CLogFileOld&) = delete;

    // Opens for reading, positioned at data frame 0.
    int OpenRead(const TLogFileOldName& name);
    // Checks the file as OpenRead does, then opens it to append frames.
    int OpenAppend(const TLogFileOldName& name);
    // Creates or empties the file and writes the header. recordSize is 14 for kind 0 and 55
    // for kind 1.
    int OpenWrite(const TLogFileOldName& name, int devTyp, int recordSize);
    void Close();
    bool IsOpened() const { return m_File.IsOpened(); }

    int ReadHeader();
    bool WriteHeader();

    // Number of data frames; 0 when the length is not above one frame or unknown.
    int GetAnzFrames();
    // Positions at data frame i.
    bool SeekFrame(int i);
    // Reads the next frame; false when less than a whole frame is left. Each output given is
    // filled: the day, the time (millisecond 0), the record (which should have frame size - 4
    // bytes; no more is copied than both hold).
    bool ReadFrame(int* day, TUhrzeit* time, TByteArray* record);
    // Writes one frame at the current position; a record shorter than frame size - 4 is
    // padded with zeros.
    bool WriteFrame(int day, const TUhrzeit& time, const TByteArray& record);

    // Text of an open result (translated); other values assert.
    static wxString GetOpenErrTxt(int result);

    int GetFileType() const { return m_FileType; }
    int GetJahr() const { return m_Jahr; }
    int GetMonat() const { return m_Monat; }
    int GetDevTyp() const { return m_DevTyp; }
    int GetFileFrameSize() const { return m_FileFrameSize; }

private:
    void ResetState();

    wxFFile m_File;
    int m_FileType = -1;
    int m_Jahr = 0;
    int m_Monat = 0;
    int m_DevTyp = -1;
    int m_FileFrameSize = 0;
    std::vector<unsigned char> m_Frame;
};
