#pragma once
// Window-less helpers shared by the tests: bytes from hex text, the names in a folder, and the
// failing steps of the atomic writer.

#include "app/AtomicFile.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// "48 3C 3c" -> the bytes 0x48 0x3C 0x3C. Every character that is not a hex digit (blanks,
// line breaks, colons) is skipped; a last lone digit is dropped.
std::string Hex(const std::string& text);
// The same bytes for interfaces that take unsigned char.
std::vector<unsigned char> HexU(const std::string& text);
// n bytes -> upper-case hex digits, no separators.
std::string ToHex(const void* data, size_t n);

// The names in a folder, sorted; none when it cannot be read.
std::vector<wxString> FolderNames(const wxString& folder);

// Every step of the atomic writer, in the order a write takes them.
const std::vector<EAtomicStep>& AllAtomicSteps();
const char* AtomicStepName(EAtomicStep step);

// Makes the atomic writer fail while the object lives, at one step or wherever the hook says
// (also the hook told which file is written, which may merely watch the writes). The destructor
// removes the hooks, also when an ASSERT_ or an exception leaves the scope, so no later write of
// the test run meets a leftover fault.
class TAtomicFaultGuard
{
public:
    explicit TAtomicFaultGuard(EAtomicStep failing);
    explicit TAtomicFaultGuard(TAtomicFaultHook hook);
    explicit TAtomicFaultGuard(TAtomicFaultHookAt hook);
    ~TAtomicFaultGuard();
    TAtomicFaultGuard(const TAtomicFaultGuard&) = delete;
    TAtomicFaultGuard& operator=(const TAtomicFaultGuard&) = delete;
};

// The check every whole-file writer owes: for each of `steps`, with that step failing, `write`
// must report failure (false), `target` must still hold the bytes it held when the check
// began, and the target's folder the same names (no temporary file left). Each step runs
// under a trace naming it. `prepare`, when given, runs before each step with no fault armed
// (a writer that must first be opened); the step is passed over when `prepare` fails fatally.
// `write` may add its own checks.
void ExpectFailedWritesKeepTheFile(const wxString& target, const std::function<bool()>& write,
                                   const std::vector<EAtomicStep>& steps = AllAtomicSteps(),
                                   const std::function<void()>& prepare = nullptr);
