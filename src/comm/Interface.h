#pragma once
// The one abstract connection to a data logger. A connection object lives for one operation:
// create it (CInterface::Create), Open, let a logger back-end Write and Read, optionally Close,
// delete. The back-ends know nothing of the transport's class: where their protocol differs by
// transport, they ask the connection what it can do.

#include <wx/string.h>

class CHttpPortBase;
struct TSetupData;

class CInterface
{
public:
    virtual ~CInterface() = default;

    // True when the connection is usable. On false GetErrTxt tells why.
    virtual bool Open() = 0;
    // Translated lines joined by line breaks: a headline, then the detail of the failed Open.
    virtual wxString GetErrTxt() = 0;
    // Frees the line; a closed connection may be opened again.
    virtual void Close() = 0;
    // Byte-stream connections: the bytes moved (serial: 0..len, a short count on time-out;
    // TCP: len or -1, all or nothing). Each call has its own deadline; none blocks for ever.
    virtual int Write(const unsigned char* pBuf, int len) = 0;
    virtual int Read(unsigned char* pBuf, int len) = 0;
    // How often a back-end tries one command on this connection.
    virtual int GetRetryCount() = 0;

    // What the connection can do, for the few places where the protocol differs by transport.
    // The file side of an HTTP connection (web server, web portal, SD-card folder), owned by
    // this connection; null for a byte stream.
    virtual CHttpPortBase* GetHttp() { return nullptr; }
    // True for a byte stream over TCP, which carries larger blocks per request than a serial line.
    virtual bool IsTcpStream() const { return false; }

    // The unopened connection the setup record names, owned by the caller; null (with an
    // assertion) for an interface code no connection class serves.
    static CInterface* Create(const TSetupData& setup);
};
