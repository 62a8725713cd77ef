/*
 * Makes a self-signed certificate by running the openssl command as a child process. Its output
 * and errors go to /dev/null, the wait for it is bounded, and the caller's TTestCert is filled
 * only when the child exits with status 0.
 */
#include "httppeers/TestCert.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Waits for the child, at most a minute (a certificate takes milliseconds); kills it then.
bool WaitBounded(pid_t pid, int* status)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const pid_t waited = ::waitpid(pid, status, WNOHANG);
        if (waited == pid)
            return true;
        if (waited < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

bool MakeTestCert(const std::string& folder, const std::string& host, TTestCert* pCert, const std::string& name)
{
    const std::string cert = folder + "/" + name + ".crt";
    const std::string key = folder + "/" + name + ".key";
    // A P-256 key is written unencrypted (-nodes), so the server can load it without a passphrase;
    // the certificate is valid for two days.
    std::vector<std::string> args = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                     "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                                     "/CN=" + host, "-addext", "subjectAltName=DNS:" + host + ",DNS:*." + host,
                                     "-keyout", key, "-out", cert};
    std::vector<char*> argv;
    // argv points into the strings held by args, so args has to stay alive until the spawn has
    // happened.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH for openssl and passes on this process's environment. A nonzero
    // rc means no child was started, so there is nothing to wait for.
    const int rc = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    if (!WaitBounded(pid, &status))
        return false;
    // A child killed by a signal fails here just as a nonzero exit does.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    pCert->certFile = cert;
    pCert->keyFile = key;
    return true;
}
