/*
 * Helpers for the tests. Hex text is decoded by pairing hex digits into bytes, and bytes are
 * encoded back as upper-case hex. A folder is listed in sorted order. The atomic writer's steps
 * are listed and named, and a guard installs fault hooks on that writer for as long as it lives.
 * ExpectFailedWritesKeepTheFile ties these together: it snapshots the target's bytes and its
 * folder's names, arms a guard for each step around one call of `write`, and compares the file and
 * folder against the snapshot after the guard is gone.
 */
#include "support/TestUtil.h"

#include "support/HexDigit.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

std::vector<wxString> FolderNames(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    // When the folder cannot be opened the list stays empty. Sorting makes two listings comparable
    // with == whatever order the directory yields.
    if (dir.IsOpened())
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Hex(const std::string& text)
{
    std::string out;
    // -1 means no first digit is pending. "4 8:3c" gives the digits 4 and 8, so 4*16+8 = 0x48,
    // then 3 and c give 0x3C. A lone last digit stays in high and is dropped.
    int high = -1;
    for (char c : text) {
        const int v = HexDigit(c);
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

std::vector<unsigned char> HexU(const std::string& text)
{
    const std::string bytes = Hex(text);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::string ToHex(const void* data, size_t n)
{
    static const char digits[] = "0123456789ABCDEF";
    const auto* p = static_cast<const unsigned char*>(data);
    std::string s;
    s.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // The high nibble comes first, then the low one: 0x3C gives '3' then 'C'.
        s += digits[p[i] >> 4];
        s += digits[p[i] & 0xF];
    }
    return s;
}

const std::vector<EAtomicStep>& AllAtomicSteps()
{
    // A function-local static, so the returned reference stays valid for the whole run and can
    // serve as the default argument of ExpectFailedWritesKeepTheFile.
    static const std::vector<EAtomicStep> steps = {EAtomicStep::Create, EAtomicStep::Write, EAtomicStep::Sync,
                                                   EAtomicStep::Close, EAtomicStep::Rename};
    return steps;
}

const char* AtomicStepName(EAtomicStep step)
{
    switch (step) {
    case EAtomicStep::Create: return "create";
    case EAtomicStep::Write: return "write";
    case EAtomicStep::Sync: return "sync";
    case EAtomicStep::Close: return "close";
    case EAtomicStep::Rename: return "rename";
    }
    // Reached only for a value that is none of the five named steps.
    return "?";
}

TAtomicFaultGuard::TAtomicFaultGuard(EAtomicStep failing)
    : TAtomicFaultGuard([failing](EAtomicStep step) { return step == failing; })
{
}

TAtomicFaultGuard::TAtomicFaultGuard(TAtomicFaultHook hook)
{
    SetAtomicFaultHook(std::move(hook));
}

TAtomicFaultGuard::TAtomicFaultGuard(TAtomicFaultHookAt hook)
{
    SetAtomicFaultHookAt(std::move(hook));
}

// Both hooks are cleared, whichever constructor set one.
TAtomicFaultGuard::~TAtomicFaultGuard()
{
    SetAtomicFaultHook(nullptr);
    SetAtomicFaultHookAt(nullptr);
}

void ExpectFailedWritesKeepTheFile(const wxString& target, const std::function<bool()>& write,
                                   const std::vector<EAtomicStep>& steps,
                                   const std::function<void()>& prepare)
{
    // Taken once, before any step. Every step compares against this snapshot, so a write that does
    // change the file also fails the checks of the steps after it.
    const std::string before = ReadFileBytes(target);
    const wxString folder = wxFileName(target).GetPath();
    const std::vector<wxString> names = FolderNames(folder);
    for (EAtomicStep step : steps) {
        SCOPED_TRACE(testing::Message() << "failing step: " << AtomicStepName(step));
        // A fatal failure from earlier in the test keeps HasFatalFailure true. Remembering it
        // means only a fatal failure newly raised by this step's `prepare` skips the step, rather
        // than every later step being skipped.
        const bool hadFatal = testing::Test::HasFatalFailure();
        if (prepare)
            prepare();
        if (!hadFatal && testing::Test::HasFatalFailure())
            continue;
        {
            // The inner scope destroys the guard before the checks below, so the next step's
            // `prepare` runs with no fault armed.
            TAtomicFaultGuard fault(step);
            EXPECT_FALSE(write());
        }
        EXPECT_EQ(ReadFileBytes(target), before);
        EXPECT_EQ(FolderNames(folder), names) << "a temporary file was left behind";
    }
}
