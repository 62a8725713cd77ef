#pragma once
// A folder copied from the SD card of an HTTP logger or of a second-generation controller,
// read like the logger's web server: a logger path "/LOG/..." is a file below the folder.

#include "comm/HttpPort.h"

class CHttpPortSdCard : public CHttpPortBase
{
public:
    explicit CHttpPortSdCard(const wxString& folder);

    // The folder must exist; then "/LOG/infoh.log" is read into the own buffer.
    bool Open() override;
    wxString GetErrTxt() override { return m_ErrTxt; }
    // Appends the whole local file that stands for the logger path; false when it cannot be read.
    bool GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf) override;
    const CHttpPortSdCard* GetSdFolder() const override { return this; }

    // The local file for a logger path (beginning with "/"), as a native full path; one
    // trailing separator of the folder is dropped.
    wxString GetFilePath(const wxString& loggerPath) const;

private:
    wxString m_Folder;
    wxString m_ErrTxt;
};
