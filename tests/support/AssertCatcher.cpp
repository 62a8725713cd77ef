/*
 * Sends each toolkit assertion either to the innermost live TAssertCatcher, which records its
 * message, or, with none alive, to a test failure at the assertion's file and line. Catchers chain
 * through m_pPrevious, so nested ones restore the outer one in turn.
 */
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>
#include <wx/log.h>

namespace {
TAssertCatcher* g_pCatcher = nullptr;
}

void OnTestAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    const wxString text = msg.empty() ? cond : msg;
    if (g_pCatcher) {
        g_pCatcher->m_Messages.push_back(text);
        return;
    }
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion in " << func.utf8_str().data() << ": "
                                                 << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

TAssertCatcher::TAssertCatcher() : m_pPrevious(g_pCatcher)
{
    g_pCatcher = this;
}

TAssertCatcher::~TAssertCatcher()
{
    g_pCatcher = m_pPrevious;
}

void InstallTestAssertHandler()
{
    wxSetAssertHandler(OnTestAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
}
