#include "logfile/LogFile.h"

#include "app/AtomicFile.h"
#include "device/LoggerData.h"
#include "device/Messwerte.h"
#include "logfile/LogFileList.h"

#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

const char CLogFile::kMagic[18] = {'Q', 'K', '_', 'T', 'O', 'R', 'V', 'E', 'L',
                                   '_', 'L', 'O', 'G', '_', 'F', 'I', 'L', 'E'};

namespace {

const size_t kInBlock = 64 * 1024;
const size_t kOutBlock = 64 * 1024;
const int kHeaderSize = 20;

} // namespace

// The layout reader's view of the block-buffered input.
class CLogFile::TReader : public TLogByteSource
{
public:
    explicit TReader(CLogFile& file) : m_LogFile(file) {}
    bool Get(unsigned char* dst, size_t n) override { return m_LogFile.GetBytes(dst, n); }
    int64_t Remaining() const override { return m_LogFile.m_FileLen - m_LogFile.ReadPos(); }

private:
    CLogFile& m_LogFile;
};

CLogFile::CLogFile() = default;

CLogFile::~CLogFile()
{
    Close();
}

void CLogFile::ResetState()
{
    m_Datum = TDatum();
    m_Version = 0;
    m_Layout = TLogFileLayout();
    m_FrameSize = 0;
    m_bHaveLayout = false;
    m_LayoutRecPos = -1;
    m_InPos = m_InLen = 0;
    m_InBase = 0;
    m_FileLen = 0;
    m_bFrameJustGiven = false;
    m_OutBuf.clear();
}

void CLogFile::Close()
{
    if (m_File.IsOpened())
        m_File.Close();
    // A writer that still holds the temporary file decides about it; we only let go.
    m_pAtomic = nullptr;
    ResetState();
}

void CLogFile::SetLayout(const TLogFileLayout& layout)
{
    m_Layout = layout;
    m_FrameSize = m_Layout.GetFrameSize() + 3;
    m_bHaveLayout = true;
    ++m_LayoutCount;
}

int64_t CLogFile::ReadPos() const
{
    return m_InBase + static_cast<int64_t>(m_InPos);
}

bool CLogFile::GetBytes(unsigned char* dst, size_t n)
{
    while (n > 0) {
        if (m_InPos == m_InLen) {
            if (!m_File.IsOpened())
                return false;
            if (m_InBuf.size() != kInBlock)
                m_InBuf.resize(kInBlock);
            m_InBase += static_cast<int64_t>(m_InLen);
            m_InPos = 0;
            m_InLen = m_File.Read(m_InBuf.data(), m_InBuf.size());
            if (m_InLen == 0)
                return false;
        }
        const size_t k = std::min(n, m_InLen - m_InPos);
        std::memcpy(dst, m_InBuf.data() + m_InPos, k);
        m_InPos += k;
        dst += k;
        n -= k;
    }
    return true;
}

bool CLogFile::AtEnd()
{
    if (m_InPos < m_InLen)
        return false;
    // Nothing buffered: at the end when the file has nothing more to give, and not because of
    // a read error.
    return ReadPos() >= m_FileLen || (m_File.IsOpened() && m_File.Eof() && !m_File.Error());
}

bool CLogFile::RereadFrameBefore(int64_t end, TByteArray& buffer)
{
    const int64_t start = end - m_FrameSize;
    if (m_FrameSize <= 0 || start < 0 || !m_File.IsOpened())
        return false;
    if (buffer.m_Size != m_FrameSize)
        buffer.SetSize(m_FrameSize);
    const size_t frameSize = static_cast<size_t>(m_FrameSize);
    if (start >= m_InBase && end <= m_InBase + static_cast<int64_t>(m_InLen)) {
        // Still in the block (the common case): the read position is left as it is.
        std::memcpy(buffer.Data(), m_InBuf.data() + (start - m_InBase), frameSize);
        m_InPos = static_cast<size_t>(end - m_InBase);
        return true;
    }
    if (!m_File.Seek(start))
        return false;
    m_InBase = start;
    m_InPos = m_InLen = 0;
    return GetBytes(buffer.Data(), frameSize);
}

void CLogFile::MakeFolders(const wxString& fullPath)
{
    // The year folder and the customer's "LogX" folder above it, one level each; whether it
    // worked shows when the file is opened.
    wxFileName dir = wxFileName::DirName(wxFileName(fullPath).GetPath());
    if (dir.GetDirCount() == 0 || dir.DirExists())
        return;
    wxFileName parent(dir);
    parent.RemoveLastDir();
    if (parent.GetDirCount() > 0 && !parent.DirExists())
        parent.Mkdir(0777);
    dir.Mkdir(0777);
}

int CLogFile::OpenRead(const TLogFileName& name)
{
    Close();
    if (!name.IsValid())
        return 1;
    m_Datum = name.GetDatum();
    if (!wxFileName::FileExists(name.GetFullPath()) || !m_File.Open(name.GetFullPath(), "rb")) {
        ResetState();
        return 2;
    }
    const wxFileOffset len = m_File.Length();
    m_FileLen = len == wxInvalidOffset ? 0 : static_cast<int64_t>(len);
    const int rc = ReadFileHeader();
    if (rc != 0) {
        Close();
        return rc;
    }
    return 0;
}

int CLogFile::OpenWriteNew(const TLogFileName& name)
{
    Close();
    if (!name.IsValid())
        return 1;
    m_Datum = name.GetDatum();
    MakeFolders(name.GetFullPath());
    if (!m_File.Open(name.GetFullPath(), "wb")) {
        ResetState();
        return 2;
    }
    m_Version = kVersion;
    if (!WriteFileHeader()) {
        Close();
        return 3;
    }
    return 0;
}

int CLogFile::OpenAppend(const TLogFileName& name)
{
    if (!name.IsValid()) {
        Close();
        return 1;
    }
    if (!wxFileName::FileExists(name.GetFullPath()))
        return OpenWriteNew(name);
    int rc = OpenRead(name);
    if (rc != 0)
        return rc;
    TByteArray buffer;
    do
        rc = ReadNextDataFrame(buffer, rmNext);
    while (rc == 0);
    if (rc != 1) {
        Close();
        return 5;
    }
    m_File.Close();
    m_InPos = m_InLen = 0;
    if (!m_File.Open(name.GetFullPath(), "ab")) {
        Close();
        return 2;
    }
    return 0;
}

int CLogFile::ReadFileHeader()
{
    unsigned char head[kHeaderSize];
    if (!GetBytes(head, sizeof(kMagic)) || std::memcmp(head, kMagic, sizeof(kMagic)) != 0)
        return 3;
    if (!GetBytes(head + sizeof(kMagic), 2))
        return 3;
    m_Version = static_cast<unsigned>(head[18] | (head[19] << 8));
    return m_Version <= kVersion ? 0 : 4;
}

bool CLogFile::WriteFileHeader()
{
    unsigned char head[kHeaderSize];
    std::memcpy(head, kMagic, sizeof(kMagic));
    head[18] = static_cast<unsigned char>(m_Version & 0xFF);
    head[19] = static_cast<unsigned char>((m_Version >> 8) & 0xFF);
    return PutBytes(head, sizeof(head));
}

int CLogFile::ReadNextDataFrame(TByteArray& buffer, int mode)
{
    bool frameRead = false;
    bool layoutRead = false;
    const bool wantsLast = mode == rmSegmentLast || mode == rmFileLast;
    // Mode 2 right after a frame given by the previous call: when the segment ends here, that
    // frame is the segment's last (a segment of one frame, or the end of the file).
    const bool frameJustGiven = m_bFrameJustGiven;
    m_bFrameJustGiven = false;
    const bool lastIsGiven = mode == rmSegmentLast && frameJustGiven;
    // Mode 3 may meet a layout record after its last frame (a file that ends in one, as a
    // writer stopped after it leaves it). The frame in the buffer then belongs to the layout
    // before; it is kept with that layout, so it is never decoded under the wrong one.
    TLogFileLayout frameLayout;
    bool frameLayoutKept = false;
    for (;;) {
        unsigned char tag;
        if (m_InPos < m_InLen)
            tag = m_InBuf[m_InPos++]; // the common case, without the general copy
        else if (!GetBytes(&tag, 1)) {
            if (!AtEnd())
                return 2;
            if (!frameRead && lastIsGiven)
                return RereadFrameBefore(ReadPos(), buffer) ? 0 : 2;
            if (!(frameRead && wantsLast))
                return 1;
            if (frameLayoutKept)
                SetLayout(frameLayout);
            return 0;
        }
        if (tag == 'H') {
            if (mode == rmSegmentLast && frameRead) {
                // The next call starts at this layout record; the byte is still in the block.
                --m_InPos;
                return 0;
            }
            if (lastIsGiven && !frameRead) {
                --m_InPos;
                return RereadFrameBefore(ReadPos(), buffer) ? 0 : 2;
            }
            if (frameRead && !frameLayoutKept) {
                frameLayout = m_Layout;
                frameLayoutKept = true;
            }
            const int64_t recPos = ReadPos() - 1;
            TReader reader(*this);
            TLogFileLayout layout;
            if (!layout.Read(reader, m_Version))
                return 2;
            SetLayout(layout);
            m_LayoutRecPos = recPos;
            layoutRead = true;
            continue;
        }
        if (tag == 'D') {
            // A frame before any layout record has no size to read by: the file is damaged.
            if (!m_bHaveLayout || m_FrameSize <= 0)
                return 2;
            if (static_cast<int64_t>(m_FrameSize) > m_FileLen - ReadPos())
                return 2;
            if (buffer.m_Size != m_FrameSize)
                buffer.SetSize(m_FrameSize);
            const size_t frameSize = static_cast<size_t>(m_FrameSize);
            if (m_InLen - m_InPos >= frameSize) {
                std::memcpy(buffer.Data(), m_InBuf.data() + m_InPos, frameSize);
                m_InPos += frameSize;
            } else if (!GetBytes(buffer.Data(), frameSize))
                return 2;
            if (mode == rmNext || (mode == rmSegmentFirst && layoutRead)) {
                m_bFrameJustGiven = true;
                return 0;
            }
            frameRead = true;
            frameLayoutKept = false;
            continue;
        }
        wxFAIL_MSG("ReadNextDataFrame");
        return 2;
    }
}

int CLogFile::ReadDataFrame(TUhrzeit* time, TZpMessw* values, int mode)
{
    const int rc = ReadNextDataFrame(m_ReadFrame, mode);
    if (rc == 0)
        ReadDataFrameBuffer(m_ReadFrame, time, values);
    return rc;
}

bool CLogFile::ReadLastDataFrame(TUhrzeit* time, TZpMessw* values)
{
    // The last frame is decoded under its own layout, even when a layout record follows it.
    bool any = false;
    unsigned layoutCount = m_LayoutCount;
    TLogFileLayout frameLayout = m_Layout;
    int rc;
    while ((rc = ReadNextDataFrame(m_ReadFrame, rmNext)) == 0) {
        any = true;
        if (layoutCount != m_LayoutCount) {
            frameLayout = m_Layout;
            layoutCount = m_LayoutCount;
        }
    }
    if (rc != 1 || !any)
        return false;
    if (layoutCount != m_LayoutCount)
        SetLayout(frameLayout);
    ReadDataFrameBuffer(m_ReadFrame, time, values);
    return true;
}

bool CLogFile::WriteDataFrame(const TUhrzeit& time, const TZpMessw& values, const TLoggedInfo* info,
                              bool layoutUnchanged)
{
    if (!IsOpened())
        return false;
    if (!layoutUnchanged || m_Layout.m_Dev.empty() || !m_bHaveLayout) {
        TLogFileLayout layout;
        layout.BuildFromValues(values, info);
        // A file without a layout record gets one even for a time point without devices,
        // so that its frames of 3 bytes have a size to be read by.
        if (layout != m_Layout || !m_bHaveLayout) {
            std::vector<unsigned char> rec(1, 'H');
            layout.AppendBytes(rec);
            if (!PutBytes(rec.data(), rec.size()))
                return false;
            SetLayout(layout);
        }
    }
    // Tag and frame in one piece: a short write can then not leave a tag without its frame
    // in a buffer of ours.
    if (m_WriteFrame.m_Size != m_FrameSize + 1)
        m_WriteFrame.SetSize(m_FrameSize + 1);
    m_WriteFrame[0] = 'D';
    EncodeFrame(m_WriteFrame.Data() + 1, static_cast<size_t>(m_FrameSize), time, values);
    return PutBytes(m_WriteFrame.Data(), static_cast<size_t>(m_WriteFrame.m_Size));
}

bool CLogFile::PutBytes(const unsigned char* data, size_t n)
{
    if (m_pAtomic) {
        m_OutBuf.insert(m_OutBuf.end(), data, data + n);
        return m_OutBuf.size() < kOutBlock || FlushAtomic();
    }
    return m_File.IsOpened() && m_File.Write(data, n) == n;
}

bool CLogFile::FlushAtomic()
{
    if (!m_pAtomic)
        return false;
    if (m_OutBuf.empty())
        return true;
    const bool ok = m_pAtomic->Write(m_OutBuf.data(), m_OutBuf.size());
    m_OutBuf.clear();
    return ok;
}

void CLogFile::AttachAtomic(TAtomicFile* file, const TDatum& datum, unsigned version,
                            const TLogFileLayout& layout, bool haveLayout)
{
    Close();
    m_pAtomic = file;
    m_Datum = datum;
    m_Version = version;
    if (haveLayout)
        SetLayout(layout);
}

wxString CLogFile::GetOpenErrTxt(int code)
{
    switch (code) {
    case 1: return _("Ungültiger Dateiname.");
    case 2: return _("Die Datei konnte nicht geöffnet werden.");
    case 3: return _("Ungültiger Dateikopf.");
    case 4: return _("Das Dateiformat wird nicht unterstützt.");
    case 5: return _("Fehlerhafte Datei.");
    default: wxFAIL_MSG("GetOpenErrTxt"); return _("Unbekannter Fehler.");
    }
}
