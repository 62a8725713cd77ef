/*
 * Serves logger paths from a folder on disk instead of over HTTP. Open checks that the folder
 * exists, then reads the info file through GetFile. GetFile validates the path, maps it to a file
 * below the folder with GetFilePath, and opens it without blocking. It accepts only regular files,
 * reads them whole and appends them to the buffer in one step.
 */
#include "comm/HttpPortSdCard.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

CHttpPortSdCard::CHttpPortSdCard(const wxString& folder) : m_Folder(folder) {}

bool CHttpPortSdCard::Open()
{
    m_ErrTxt.clear();
    if (!wxFileName::DirExists(m_Folder)) {
        m_ErrTxt = wxString::Format(_("Der gewählte Datenpfad \"%s\" existiert nicht!"), m_Folder);
        return false;
    }
    // The size is reset with the storage kept, so the info file starts at byte 0.
    m_RecvBuf.m_Size = 0;
    if (!GetFile("/LOG/infoh.log", &m_RecvBuf)) {
        m_ErrTxt = wxString::Format(_("Die Datei \"%s\" konnte nicht geladen werden."), GetFilePath("/LOG/infoh.log"));
        return false;
    }
    return true;
}

bool CHttpPortSdCard::GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf)
{
    if (pBuf == nullptr || !IsLoggerFilePath(loggerPath))
        return false;
    // O_NONBLOCK keeps opening a FIFO from waiting for a writer; the fstat below then rejects it.
    const int fd = ::open(GetFilePath(loggerPath).fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // Only plain files: a pipe or device in the folder would block or never end.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Read to the end rather than trusting the length, then append once: the buffer grows
    // to the exact size on every append.
    std::vector<std::uint8_t> bytes;
    bool ok = true;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        // Stops once the bytes read so far plus this chunk would take the buffer past its 32-bit
        // size limit. False is then returned.
        if (got < 0 || bytes.size() + static_cast<size_t>(got) > 0xFFFFFFFFu - pBuf->m_Size) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    // On failure nothing is appended, so the buffer keeps its old contents.
    if (ok)
        pBuf->Append(bytes.data(), static_cast<unsigned>(bytes.size()));
    return ok;
}

wxString CHttpPortSdCard::GetFilePath(const wxString& loggerPath) const
{
    wxString path = m_Folder;
    // Example: folder "/media/card/" with "/LOG/a.log" gives "/media/card/LOG/a.log" rather than a
    // doubled separator. Only one trailing separator is dropped.
    if (path.EndsWith("/") || path.EndsWith("\\"))
        path.RemoveLast();
    path += loggerPath;
    return wxFileName(path).GetFullPath();
}
