// TEST-ONLY STAND-IN, to be dropped when the SD-card folder connection's own source is merged:
// folder plus logger path, files read whole.
#include "comm/HttpPortSdCard.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <vector>

CHttpPortSdCard::CHttpPortSdCard(const wxString& folder) : m_Folder(folder) {}

// Open clears the error, checks that the folder exists and loads /LOG/infoh.log into m_RecvBuf.
// Setting m_Size to 0 first empties the buffer while keeping its memory, and each failure sets its
// own error text.
bool CHttpPortSdCard::Open()
{
    m_ErrTxt.clear();
    if (!wxDirExists(m_Folder)) {
        m_ErrTxt = "no folder";
        return false;
    }
    m_RecvBuf.m_Size = 0;
    if (!GetFile("/LOG/infoh.log", &m_RecvBuf)) {
        m_ErrTxt = "no info file";
        return false;
    }
    return true;
}

bool CHttpPortSdCard::GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf)
{
    // wxLogNull silences the messages wx would log for a missing or unreadable file while the
    // check runs.
    wxLogNull noLog;
    wxFile file;
    if (!wxFileExists(GetFilePath(loggerPath)) || !file.Open(GetFilePath(loggerPath)))
        return false;
    const wxFileOffset len = file.Length();
    if (len < 0)
        return false;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(len));
    // An empty file skips Read and appends nothing, yet still counts as found.
    const ssize_t got = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
    if (got < 0)
        return false;
    // The bytes are appended after whatever pBuf already holds.
    pBuf->Append(bytes.data(), static_cast<unsigned>(got));
    return true;
}

wxString CHttpPortSdCard::GetFilePath(const wxString& loggerPath) const
{
    wxString folder = m_Folder;
    if (folder.EndsWith("/") || folder.EndsWith("\\"))
        folder.RemoveLast();
    return wxFileName(folder + loggerPath).GetFullPath();
}
