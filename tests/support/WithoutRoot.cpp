/*
 * Runs fn unprivileged: directly when not root, otherwise in a forked child that drops group, then
 * user, and exits with fn's result.
 */
#include "support/WithoutRoot.h"

#include <sys/wait.h>
#include <unistd.h>

int RunWithoutRoot(const std::function<int()>& fn)
{
    if (::geteuid() != 0)
        return fn();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group must be dropped first, because after setuid the process may no longer change
        // its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(fn());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
