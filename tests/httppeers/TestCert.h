#pragma once
// A self-signed EC certificate made at test time with the openssl command, for a host name and
// every name one label below it (subjectAltName "host" and "*.host"). Clients trust it by
// using the certificate file as their CA file.

#include <string>

struct TTestCert
{
    std::string certFile; // PEM certificate; also the CA file for clients
    std::string keyFile;  // PEM private key
};

// Writes "<name>.crt" and "<name>.key" into folder. False (with nothing usable) on failure.
bool MakeTestCert(const std::string& folder, const std::string& host, TTestCert* pCert,
                  const std::string& name = "portal");
