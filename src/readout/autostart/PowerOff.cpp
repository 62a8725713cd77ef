/*
 * Builds the argument vector of the power-off request and runs it as a child process without a
 * shell. posix_spawnp looks up argv[0] in PATH, then waitpid blocks until the child ends and
 * retries when a signal interrupts the wait. SystemPowerOff joins the two, and the result is true
 * only when the child exits normally with status 0.
 */
#include "readout/autostart/PowerOff.h"

#include <wx/intl.h>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

std::vector<std::string> GetPowerOffCommand()
{
    // Without --no-ask-password an unattended request could wait for a password agent.
    return {"systemctl", "--no-ask-password", "poweroff"};
}

bool RunPowerOffCommand(const std::vector<std::string>& argv, wxString* pErr)
{
    if (argv.empty())
        return false;
    // posix_spawnp takes a null-terminated array of char*, and these pointers borrow the strings
    // of argv for the length of the call.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp returns the error number itself rather than setting errno, which is why
    // strerror takes rc.
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        if (pErr)
            *pErr = wxString::Format(_("Der Computer konnte nicht heruntergefahren werden: %s"),
                                     wxString(std::strerror(rc)));
        return false;
    }
    int status = 0;
    pid_t w;
    do
        w = ::waitpid(pid, &status, 0);
    while (w < 0 && errno == EINTR);
    if (w == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (pErr) {
        // The code shown is -1 when the wait failed or the child did not exit normally, for
        // example when a signal ended it, giving "systemctl -1".
        const int code = w == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        *pErr = wxString::Format(_("Der Computer konnte nicht heruntergefahren werden: %s"),
                                 wxString::Format("%s %d", wxString(argv[0]), code));
    }
    return false;
}

bool SystemPowerOff(wxString* pErr)
{
    return RunPowerOffCommand(GetPowerOffCommand(), pErr);
}
