#pragma once
// The HTTP logger on the loopback interface: serves a logger file tree (LoggerTree.h) from a
// folder below "/LOG", wants basic authentication, answers "/LOG/clear.log" with "OK" after
// removing the logged files, and plays faults per path.
//
//   CHttpLoggerPeer peer(folder);          // folder holds LOG/...
//   ASSERT_TRUE(peer.Start());             // http://127.0.0.1:peer.Port()
//   peer.SetFault("/LOG/infoh.log", CHttpLoggerPeer::TFault::Status(404));
//   ... peer.Requests() ...

#include "httppeers/LoopbackHttpServer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CHttpLoggerPeer
{
public:
    struct TFault
    {
        int status = 0;                               // answer this status (short body) instead
        std::string location;                         // Location header with the status
        int delayMs = 0;                              // slow answer: pause before it (<= 5 s)
        bool bCutOff = false;                         // announce the file, send half, close
        std::vector<std::pair<std::size_t, int>> pieces; // body pieces and pauses after them

        static TFault Status(int code);
        static TFault Redirect(const std::string& location);
        static TFault Delay(int ms);
        static TFault CutOff();
        static TFault Paced(std::vector<std::pair<std::size_t, int>> pieces);
    };

    // root: the folder that holds "LOG".
    explicit CHttpLoggerPeer(std::string root);

    bool Start();
    int Port() const { return m_Server.Port(); }

    // The "user:password" it accepts; empty accepts any request without a check.
    void SetCredential(const std::string& userColonPassword);
    // A fault for one logger path; "" applies to every path without a fault of its own.
    void SetFault(const std::string& loggerPath, const TFault& fault);
    void ClearFaults();

    std::vector<THttpRequest> Requests() const { return m_Server.Requests(); }
    void ClearRequests() { m_Server.ClearRequests(); }

private:
    void Handle(const THttpRequest& req, THttpResponse& resp);

    std::string m_Root;
    std::string m_Credential = "merbat:quip";
    std::mutex m_Mutex;
    std::map<std::string, TFault> m_Faults;
    CLoopbackHttpServer m_Server;
};
