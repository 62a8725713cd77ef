#pragma once
// A second running program for the lock tests (torvel_lock_helper), driven through pipes.
// Every wait is bounded; a helper that does not answer in time fails the test.

#include <wx/string.h>

#include <sys/types.h>

class THelperProcess
{
public:
    // uid >= 0: the helper drops to that user first (only possible when the tests run as root).
    explicit THelperProcess(int uid = -1);
    ~THelperProcess(); // asks the helper to quit, kills it when it does not
    THelperProcess(const THelperProcess&) = delete;
    THelperProcess& operator=(const THelperProcess&) = delete;

    bool IsRunning() const { return m_Pid > 0; }
    // Sends one command line (fields joined by tabs) and returns the reply line; empty with a
    // test failure when the helper does not answer within the deadline.
    wxString Send(const wxString& command);
    // Convenience forms of the helper's commands.
    wxString Lock(const wxString& file, const wxString& owner); // "<state>\t<holder>"
    wxString Validate();                                        // "<0|1>\t<state>"
    // Kills the helper without giving it a chance to release anything, as a crash would.
    void Kill();

private:
    pid_t m_Pid = -1;
    int m_ToChild = -1;
    int m_FromChild = -1;
    std::string m_Buffer;
};

// The user the helper runs as for permission tests: "nobody" when the tests run as root (whom
// permissions do not stop), else the current user.
int UnprivilegedUid();
// Makes the path and every folder above it up to "/" traversable for other users, so that an
// unprivileged helper can reach a test folder below a private temporary folder.
void OpenPathForOthers(const wxString& path);
