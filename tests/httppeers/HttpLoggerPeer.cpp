/*
 * Serves a logger file tree over the loopback HTTP server for tests, with faults per path and
 * basic authentication. The server calls Handle for each request; Handle holds m_Mutex while it
 * checks the credential, takes the fault for the exact target or else the "" fault, and then
 * either answers the fault's status or serves a GET below "/LOG/" through ReadLoggerFile. The
 * setters take the same mutex, so credential and faults can change while requests arrive. Faults
 * whose status stays 0 only shape delivery: a pause, paced pieces, or a cut after half the body.
 */
#include "httppeers/HttpLoggerPeer.h"

#include "httppeers/LoggerTree.h"

#include <openssl/evp.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string Base64(const std::string& text)
{
    // EVP_EncodeBlock writes 4 characters per started group of 3 bytes plus a closing NUL, hence
    // the extra byte; the length it returns excludes the NUL, so the resize drops it. For example,
    // 5 bytes give 4 × 2 + 1 = 9 bytes, cut to 8.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool IsYear(const std::string& name)
{
    return name.size() == 4 && name.find_first_not_of("0123456789") == std::string::npos;
}

// Names are collected first, so each directory stream is closed before files are unlinked; only
// names ending in ".log" inside folders with four-digit names are removed, and rmdir leaves a
// folder that still holds other entries.
void RemoveLoggedFiles(const std::string& logFolder)
{
    DIR* dir = ::opendir(logFolder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> years;
    while (dirent* e = ::readdir(dir))
        if (IsYear(e->d_name))
            years.push_back(e->d_name);
    ::closedir(dir);
    for (const std::string& year : years) {
        const std::string folder = logFolder + "/" + year;
        DIR* yd = ::opendir(folder.c_str());
        if (yd == nullptr)
            continue;
        std::vector<std::string> files;
        while (dirent* e = ::readdir(yd)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".log") == 0)
                files.push_back(name);
        }
        ::closedir(yd);
        for (const std::string& f : files)
            ::unlink((folder + "/" + f).c_str());
        ::rmdir(folder.c_str());
    }
}

} // namespace

CHttpLoggerPeer::TFault CHttpLoggerPeer::TFault::Status(int code)
{
    TFault f;
    f.status = code;
    return f;
}

CHttpLoggerPeer::TFault CHttpLoggerPeer::TFault::Redirect(const std::string& location)
{
    TFault f;
    f.status = 302;
    f.location = location;
    return f;
}

CHttpLoggerPeer::TFault CHttpLoggerPeer::TFault::Delay(int ms)
{
    TFault f;
    f.delayMs = ms;
    return f;
}

CHttpLoggerPeer::TFault CHttpLoggerPeer::TFault::CutOff()
{
    TFault f;
    f.bCutOff = true;
    return f;
}

CHttpLoggerPeer::TFault CHttpLoggerPeer::TFault::Paced(std::vector<std::pair<std::size_t, int>> pieces)
{
    TFault f;
    f.pieces = std::move(pieces);
    return f;
}

CHttpLoggerPeer::CHttpLoggerPeer(std::string root)
    : m_Root(std::move(root)), m_Server([this](const THttpRequest& req, THttpResponse& resp) { Handle(req, resp); })
{
}

bool CHttpLoggerPeer::Start()
{
    return m_Server.Start();
}

void CHttpLoggerPeer::SetCredential(const std::string& userColonPassword)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Credential = userColonPassword;
}

void CHttpLoggerPeer::SetFault(const std::string& loggerPath, const TFault& fault)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults[loggerPath] = fault;
}

void CHttpLoggerPeer::ClearFaults()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults.clear();
}

void CHttpLoggerPeer::Handle(const THttpRequest& req, THttpResponse& resp)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Credential.empty() && req.Header("Authorization") != "Basic " + Base64(m_Credential)) {
        resp.status = 401;
        resp.headers.emplace_back("WWW-Authenticate", "Basic realm=\"logger\"");
        resp.body = "unauthorized";
        return;
    }
    // A default TFault has status 0, no delay, no pieces and no cut, so a path without a fault is
    // served plainly.
    TFault fault;
    auto it = m_Faults.find(req.target);
    if (it == m_Faults.end())
        it = m_Faults.find("");
    if (it != m_Faults.end())
        fault = it->second;
    // The delay is set before the status branch, so a status fault can also be answered slowly.
    resp.delayMs = fault.delayMs;
    if (fault.status != 0) {
        resp.status = fault.status;
        resp.body = "fault " + std::to_string(fault.status);
        if (!fault.location.empty())
            resp.headers.emplace_back("Location", fault.location);
        return;
    }
    // Status faults are answered before this check, so they apply to any method and path;
    // otherwise only GET below "/LOG/" without ".." is served.
    if (req.method != "GET" || req.target.compare(0, 5, "/LOG/") != 0 || req.target.find("..") != std::string::npos) {
        resp.status = 404;
        resp.body = "not found";
        return;
    }
    if (req.target == "/LOG/clear.log") {
        RemoveLoggedFiles(m_Root + "/LOG");
        resp.body = "OK";
        return;
    }
    if (!ReadLoggerFile(m_Root, req.target, &resp.body)) {
        resp.status = 404;
        resp.body = "not found";
        return;
    }
    resp.pieces = fault.pieces;
    // The cut point is half the body, rounded down: 10 of 21 bytes.
    if (fault.bCutOff)
        resp.cutAfter = resp.body.size() / 2;
}
