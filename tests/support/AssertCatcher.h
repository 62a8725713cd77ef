#pragma once
// The toolkit's assertions inside tests. The program runs with assertion reports off and goes
// on after a failed assertion, so tests check both that an assertion fired and what the code
// did next. Outside a TAssertCatcher an assertion fails the running test.

#include <wx/string.h>

#include <vector>

class TAssertCatcher
{
public:
    TAssertCatcher();
    ~TAssertCatcher();
    TAssertCatcher(const TAssertCatcher&) = delete;
    TAssertCatcher& operator=(const TAssertCatcher&) = delete;

    int Count() const { return static_cast<int>(m_Messages.size()); }
    const std::vector<wxString>& Messages() const { return m_Messages; }

private:
    friend void OnTestAssert(const wxString&, int, const wxString&, const wxString&, const wxString&);
    TAssertCatcher* m_pPrevious;
    std::vector<wxString> m_Messages;
};

// Installs the assertion handler and sends the toolkit's log to stderr; called by the mains.
void InstallTestAssertHandler();

// Runs the statement and expects at least one assertion from it.
#define EXPECT_WX_ASSERT(statement)                                                                          \
    do {                                                                                                     \
        TAssertCatcher catcher_;                                                                             \
        statement;                                                                                           \
        EXPECT_GT(catcher_.Count(), 0) << "expected an assertion from: " #statement;                         \
    } while (false)
