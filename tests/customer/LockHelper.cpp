// A second running program for the lock tests: it holds or probes locks on command, so the tests
// see real record locks between two processes.
//
// Usage: torvel_lock_helper [--uid N]
//   --uid N  drops to that user (and its group) first; lets a test running as root see how an
//            ordinary user fares with permissions.
// Commands on stdin, one per line, fields separated by tabs; one reply line each on stdout:
//   lock <file> <owner>   -> "<state>\t<holder's owner text>"
//   validate              -> "<0|1>\t<validation state>"
//   update                -> "ok"
//   unlock                -> "ok"
//   login                 -> the login name as this process sees it
//   klock <data folder> <customer> <0|1 autostart>
//                         -> "<writeable>\t<folder readable>\t<lock error text (none when writeable), \n as
//                         \\n>"
//   kshow <0|1 offer> <answer>
//                         -> "<site>\t<0|1 result>": the customer lock's message, answered with
//                            the toolkit's code given (wxOK, wxYES ...)
//   quit                  -> "bye", then ends normally (releasing what it holds)

#include "app/MsgSeam.h"
#include "customer/FileLock.h"
#include "customer/LckKunde.h"

#include <wx/init.h>
#include <wx/string.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

wxString U8(const std::string& s)
{
    return wxString::FromUTF8(s.c_str());
}

void Reply(const wxString& text)
{
    std::cout << text.utf8_str() << std::endl;
}

// Answers every message with one scripted code and remembers the site.
class TOneAnswer : public IMsgHandler
{
public:
    int answer = wxCANCEL;
    wxString site;
    int ShowMessage(const TMsgRequest& request) override
    {
        site = request.site;
        return answer;
    }
    wxString ChooseFile(const TFileRequest&) override { return wxString(); }
    wxString ChooseDir(const TDirRequest&) override { return wxString(); }
};

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--uid") == 0) {
            const uid_t uid = static_cast<uid_t>(std::atoi(argv[i + 1]));
            // Drop root's supplementary groups too, or group permissions would still apply.
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                return 3;
        }
    }
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    wxSetAssertHandler(nullptr);

    std::unique_ptr<CFileLock> lock(new CFileLock);
    CLckKunde kunde;
    TOneAnswer handler;
    TMsgHandlerScope scope(&handler);
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> f = Split(line);
        const std::string& cmd = f[0];
        if (cmd == "lock" && f.size() == 3) {
            lock->Lock(U8(f[1]), U8(f[2]));
            Reply(wxString::Format("%d\t", lock->GetLockState()) + lock->GetLockOwner());
        } else if (cmd == "validate") {
            const bool ok = lock->Validate();
            Reply(wxString::Format("%d\t%d", ok ? 1 : 0, lock->GetValidState()));
        } else if (cmd == "update") {
            lock->UpdateModificationTime();
            Reply("ok");
        } else if (cmd == "unlock") {
            lock->Unlock();
            Reply("ok");
        } else if (cmd == "login") {
            Reply(GetLoginName());
        } else if (cmd == "klock" && f.size() == 4) {
            const bool ok = kunde.Lock(U8(f[1]), U8(f[2]), f[3] == "1");
            wxString text = ok ? wxString() : kunde.GetLockErrTxt();
            text.Replace("\n", "\\n");
            Reply(wxString::Format("%d\t%d\t", ok ? 1 : 0, kunde.IsDirReadable() ? 1 : 0) + text);
        } else if (cmd == "kshow" && f.size() == 3) {
            handler.answer = std::atoi(f[2].c_str());
            handler.site.clear();
            const bool ok = kunde.ShowMessageLockErr(nullptr, f[1] == "1");
            Reply(handler.site + wxString::Format("\t%d", ok ? 1 : 0));
        } else if (cmd == "quit") {
            Reply("bye");
            break;
        } else {
            Reply("?");
        }
    }
    return 0;
}
