/*
 * Reads and writes the old monthly log files and lists them. TLogFileOldName builds a path from
 * kind, year and month, or parses one back, and TLogFileOldList uses it to scan a folder, keeping
 * the valid names sorted by year and month. CLogFileOld opens one such name. Reading takes kind,
 * year and month from the name and reads the header frame, which sets the frame size and, for kind
 * 1, the device type; writing sets them from the arguments and writes the header. The frame
 * functions need that frame size, so one of the three opens must come first; Close resets
 * everything.
 */
#include "logfile/LogFileOld.h"

#include <wx/debug.h>
#include <wx/dir.h>
#include <wx/intl.h>

#include <algorithm>
#include <cstring>

namespace {

const int kFrameSizeU = 18;
const int kFrameSizeY = 59;

// Any kind but 0 or 1 gives 0, which ReadHeader reports as an invalid header and which makes the
// frame functions refuse to work.
int FrameSizeOf(int kind)
{
    return kind == 0 ? kFrameSizeU : kind == 1 ? kFrameSizeY : 0;
}

// Device type in byte 7 of a 'Y' header.
struct TKindByte
{
    int devTyp;
    unsigned char code;
};
// Each entry pairs a device type with a value of header byte 7: ReadHeader maps the byte to the
// type, and WriteHeader maps the type to the byte.
const TKindByte kKindBytes[] = {{0x90, 6}, {0x80, 7}, {0x70, 8}, {0x85, 9}, {0x84, 10}};

// A decimal number made of digits only; 0 otherwise.
int ParseNumber(const wxString& s)
{
    if (s.empty())
        return 0;
    // Only plain digits pass, so "+209" or "20 9", which ToLong might accept, still give 0.
    for (wxUniChar c : s)
        if (c < '0' || c > '9')
            return 0;
    long v = 0;
    return s.ToLong(&v, 10) ? static_cast<int>(v) : 0;
}

} // namespace

wxChar GetFileTypeChar(int kind)
{
    switch (kind) {
    case 0: return wxT('U');
    case 1: return wxT('Y');
    case -1: return wxT('/');
    default: wxFAIL_MSG("GetFileTypeChar"); return wxT('/');
    }
}

int GetFileTypeFromChar(wxChar letter)
{
    return letter == wxT('U') ? 0 : letter == wxT('Y') ? 1 : -1;
}

// --- TLogFileOldName ---

TLogFileOldName::TLogFileOldName(const wxString& folder, int kind, int jahr, int monat)
{
    Set(folder, kind, jahr, monat);
}

TLogFileOldName::TLogFileOldName(const wxString& fullPath) : m_Name(fullPath)
{
    Parse();
}

TLogFileOldName::TLogFileOldName(const wxString& folder, const wxString& name) : m_Name(folder, name)
{
    Parse();
}

void TLogFileOldName::Set(const wxString& folder, int kind, int jahr, int monat)
{
    // With kind -1 the path is empty, so IsValid is false whatever year and month say; otherwise
    // kind 0, 2010, 11 gives U201011.log in folder.
    if (kind == -1)
        m_Name.Clear();
    else
        m_Name.Assign(folder, wxString::Format("%c%04d%02d.log", GetFileTypeChar(kind), jahr, monat));
    m_FileType = kind;
    m_Jahr = jahr;
    m_Monat = monat;
}

void TLogFileOldName::Parse()
{
    m_FileType = -1;
    m_Jahr = 0;
    m_Monat = 0;
    // GetName has no extension: U201011 gives kind 0, year 2010, month 11, and U2010xx gives month
    // 0. A name longer than 7 is parsed from its first 7 characters, but IsValid rejects it by its
    // length.
    const wxString name = m_Name.GetName();
    if (name.length() < 7)
        return;
    m_FileType = GetFileTypeFromChar(name[0]);
    m_Jahr = ParseNumber(name.Mid(1, 4));
    m_Monat = ParseNumber(name.Mid(5, 2));
}

bool TLogFileOldName::IsValid() const
{
    return m_Name.GetName().length() == 7 && m_FileType != -1 && m_Jahr > 0 && m_Monat >= 1 && m_Monat <= 12;
}

// --- TLogFileOldList ---

TLogFileOldList::TLogFileOldList(const wxString& folder, int kind)
{
    Set(folder, kind);
}

void TLogFileOldList::Set(const wxString& folder, int kind)
{
    m_Folder = folder;
    m_FileType = kind;
    Read();
}

void TLogFileOldList::Clear()
{
    m_Names.clear();
    m_ListSize = 0;
}

const TLogFileOldName& TLogFileOldList::Get(int index) const
{
    // Out-of-range indices get this shared name with kind -1 and no path, so IsValid is false for
    // it.
    static const TLogFileOldName empty;
    wxASSERT_MSG(index >= 0 && index < m_ListSize, "index < m_ListSize");
    if (index < 0 || index >= m_ListSize)
        return empty;
    return m_Names[static_cast<size_t>(index)];
}

void TLogFileOldList::Read()
{
    Clear();
    // Clearing first means that a missing folder or a failed open leaves an empty list, not the
    // previous folder's names.
    if (m_FileType == -1 || m_Folder.empty() || !wxDir::Exists(m_Folder))
        return;
    wxDir dir(m_Folder);
    if (!dir.IsOpened())
        return;
    // The pattern, e.g. Y*.log, also matches names such as Yold.log, so each match is parsed and
    // only valid names are kept.
    const wxString pattern = wxString::Format("%c*.log", GetFileTypeChar(m_FileType));
    wxString file;
    std::vector<TLogFileOldName> names;
    for (bool more = dir.GetFirst(&file, pattern, wxDIR_FILES); more; more = dir.GetNext(&file)) {
        TLogFileOldName name(m_Folder, file);
        if (name.IsValid())
            names.push_back(name);
    }
    // Stable: among equal months the name met first stays first.
    std::stable_sort(names.begin(), names.end(), [](const TLogFileOldName& a, const TLogFileOldName& b) {
        return a.m_Jahr < b.m_Jahr || (a.m_Jahr == b.m_Jahr && a.m_Monat < b.m_Monat);
    });
    m_Names = std::move(names);
    m_ListSize = static_cast<int>(m_Names.size());
}

// --- CLogFileOld ---

void CLogFileOld::ResetState()
{
    m_FileType = -1;
    m_Jahr = 0;
    m_Monat = 0;
    m_DevTyp = -1;
    m_FileFrameSize = 0;
}

void CLogFileOld::Close()
{
    if (m_File.IsOpened())
        m_File.Close();
    ResetState();
}

int CLogFileOld::OpenRead(const TLogFileOldName& name)
{
    // Every failure after this point closes again, so after a non-zero result the object is in its
    // reset state.
    Close();
    if (!name.IsValid())
        return 1;
    m_FileType = name.m_FileType;
    m_Jahr = name.m_Jahr;
    m_Monat = name.m_Monat;
    if (!wxFileName::FileExists(name.GetFullPath()) || !m_File.Open(name.GetFullPath(), "rb")) {
        Close();
        return 2;
    }
    // ReadHeader consumes the first frame, which leaves the file positioned at data frame 0.
    const int rc = ReadHeader();
    if (rc != 0)
        Close();
    return rc;
}

int CLogFileOld::OpenAppend(const TLogFileOldName& name)
{
    const int rc = OpenRead(name);
    if (rc != 0)
        return rc;
    // Only the file handle is closed here, not Close, so the frame size and device type set by
    // ReadHeader stay; reopening with "ab" sends every write to the end.
    m_File.Close();
    if (!m_File.Open(name.GetFullPath(), "ab")) {
        Close();
        return 2;
    }
    return 0;
}

int CLogFileOld::OpenWrite(const TLogFileOldName& name, int devTyp, int recordSize)
{
    Close();
    if (!name.IsValid())
        return 1;
    m_FileType = name.m_FileType;
    m_Jahr = name.m_Jahr;
    m_Monat = name.m_Monat;
    m_DevTyp = devTyp;
    // The 4 extra bytes are day, hour, minute and second: a record size of 14 gives 18, and 55
    // gives 59.
    m_FileFrameSize = recordSize + 4;
    if (m_FileType == 0)
        wxASSERT(m_FileFrameSize == 18);
    else
        wxASSERT(m_FileFrameSize == 59);
    // The frame size belongs to the kind; a wrong record size must not change the format.
    m_FileFrameSize = FrameSizeOf(m_FileType);
    const wxString dir = name.GetFileName().GetPath();
    if (!dir.empty() && !wxFileName::DirExists(dir))
        wxFileName::Mkdir(dir, 0777);
    if (!m_File.Open(name.GetFullPath(), "wb")) {
        Close();
        return 2;
    }
    if (!WriteHeader()) {
        Close();
        return 3;
    }
    return 0;
}

int CLogFileOld::ReadHeader()
{
    const int size = FrameSizeOf(m_FileType);
    if (size == 0) {
        wxFAIL_MSG("ReadHeader");
        return 3;
    }
    unsigned char head[kFrameSizeY];
    if (!m_File.IsOpened() || m_File.Read(head, static_cast<size_t>(size)) != static_cast<size_t>(size))
        return 3;
    m_DevTyp = -1;
    // Only byte 7 of a kind 1 header is examined. A value not in kKindBytes leaves the device type
    // at -1 without failing the open, and a kind 0 header passes as long as it is whole.
    if (m_FileType == 1) {
        for (const TKindByte& k : kKindBytes)
            if (k.code == head[7])
                m_DevTyp = k.devTyp;
    }
    m_FileFrameSize = size;
    return 0;
}

bool CLogFileOld::WriteHeader()
{
    std::vector<unsigned char> head;
    if (m_FileType == 0) {
        // 8 bytes plus 5 pairs make 18, the kind 0 frame size.
        head = {0xAA, 0x55, 0xAA, 0x14, 0xAA, 0xAA, 0xAA, 0x00};
        for (int i = 0; i < 5; ++i)
            head.insert(head.end(), {0xAA, 0x00});
    } else if (m_FileType == 1) {
        unsigned char kindByte = 0;
        bool known = false;
        // An unknown device type asserts and writes byte 7 as 0.
        for (const TKindByte& k : kKindBytes)
            if (k.devTyp == m_DevTyp) {
                kindByte = k.code;
                known = true;
            }
        wxASSERT_MSG(known, "WriteHeader");
        // 12 bytes, 15 pairs, 1 byte and 8 pairs make 12 + 30 + 1 + 16 = 59, the kind 1 frame
        // size.
        head = {0x01, 0x02, 0x02, 0x00, 0xF0, 0x0F, 0x00, kindByte, 0xAA, 0xAA, 0xAA, 0x00};
        for (int i = 0; i < 15; ++i)
            head.insert(head.end(), {0xAA, 0x00});
        head.push_back(0xFF);
        for (int i = 0; i < 8; ++i)
            head.insert(head.end(), {0xAA, 0x00});
    } else {
        wxFAIL_MSG("WriteHeader");
        return false;
    }
    return m_File.IsOpened() && m_File.Write(head.data(), head.size()) == head.size();
}

int CLogFileOld::GetAnzFrames()
{
    wxASSERT(m_FileFrameSize > 0);
    if (m_FileFrameSize <= 0 || !m_File.IsOpened())
        return 0;
    const wxFileOffset len = m_File.Length();
    if (len == wxInvalidOffset || len <= m_FileFrameSize)
        return 0;
    // The first frame is the header, and the division drops a trailing part: a kind 0 file of 97
    // bytes holds 97 / 18 = 5 whole frames, so 4 data frames.
    return static_cast<int>(len / m_FileFrameSize - 1);
}

bool CLogFileOld::SeekFrame(int i)
{
    if (m_FileFrameSize <= 0 || i < 0 || !m_File.IsOpened())
        return false;
    // Data frame i starts after the header: for kind 1, i = 0 seeks to 59 and i = 2 to 177; the
    // multiplication is done in wxFileOffset.
    return m_File.Seek(static_cast<wxFileOffset>(i + 1) * m_FileFrameSize);
}

bool CLogFileOld::ReadFrame(int* day, TUhrzeit* time, TByteArray* record)
{
    wxASSERT(m_FileFrameSize > 0);
    if (m_FileFrameSize <= 0 || !m_File.IsOpened())
        return false;
    const size_t size = static_cast<size_t>(m_FileFrameSize);
    m_Frame.resize(size);
    if (m_File.Read(m_Frame.data(), size) != size)
        return false;
    if (day)
        *day = m_Frame[0];
    if (time)
        *time = TUhrzeit(m_Frame[1], m_Frame[2], m_Frame[3], 0);
    if (record) {
        // Bytes 0 to 3 of the frame are day, hour, minute and second, and the record starts at
        // byte 4.
        const int MwSize = m_FileFrameSize - 4;
        wxASSERT(MwSize == record->m_Size);
        const int n = std::min(MwSize, record->m_Size);
        if (n > 0)
            std::memcpy(record->Data(), m_Frame.data() + 4, static_cast<size_t>(n));
    }
    return true;
}

bool CLogFileOld::WriteFrame(int day, const TUhrzeit& time, const TByteArray& record)
{
    if (m_FileFrameSize <= 0 || !m_File.IsOpened())
        return false;
    const int MwSize = m_FileFrameSize - 4;
    wxASSERT(MwSize == record.m_Size);
    // The zero fill of the whole frame is the padding for a short record; the casts cut day and
    // time values to one byte each.
    m_Frame.assign(static_cast<size_t>(m_FileFrameSize), 0);
    m_Frame[0] = static_cast<unsigned char>(day);
    m_Frame[1] = static_cast<unsigned char>(time.m_Std);
    m_Frame[2] = static_cast<unsigned char>(time.m_Min);
    m_Frame[3] = static_cast<unsigned char>(time.m_Sek);
    const int n = std::min(MwSize, record.m_Size);
    if (n > 0)
        std::memcpy(m_Frame.data() + 4, record.Data(), static_cast<size_t>(n));
    return m_File.Write(m_Frame.data(), m_Frame.size()) == m_Frame.size();
}

// Only results 1 to 4 have a text; 0, like any other value, asserts.
wxString CLogFileOld::GetOpenErrTxt(int result)
{
    switch (result) {
    case 1: return _("Ungültiger Dateiname.");
    case 2: return _("Die Datei konnte nicht geöffnet werden.");
    case 3: return _("Ungültiger Dateikopf.");
    case 4: return _("Das Dateiformat wird nicht unterstützt.");
    default: wxFAIL_MSG("GetOpenErrTxt"); return _("Unbekannter Fehler.");
    }
}
