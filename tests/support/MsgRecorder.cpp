/*
 * A test handler for the message seam that takes the place of the current handler while it lives.
 * Messages are answered from a queue of ints and file or folder dialogs from a queue of path and
 * filter pairs, each taken from the front. Every request is recorded, even one with no answer
 * left.
 */
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>

// The previous handler is read in the initialiser list, before SetMsgHandler replaces it.
TMsgRecorder::TMsgRecorder() : m_pPrevious(&GetMsgHandler())
{
    SetMsgHandler(this);
}

TMsgRecorder::~TMsgRecorder()
{
    SetMsgHandler(m_pPrevious);
}

TMsgRecorder& TMsgRecorder::Answer(int answer)
{
    m_Answers.push_back(answer);
    return *this;
}

TMsgRecorder& TMsgRecorder::AnswerPath(const wxString& path, int filter)
{
    m_Paths.emplace_back(path, filter);
    return *this;
}

int TMsgRecorder::ShowMessage(const TMsgRequest& request)
{
    // Recorded before the answer check, so an unexpected message still shows in Messages and
    // Sites.
    m_Messages.push_back(request);
    if (m_Answers.empty()) {
        ADD_FAILURE() << "unexpected message " << request.site << ": " << request.text;
        return wxCANCEL;
    }
    const int answer = m_Answers.front();
    m_Answers.pop_front();
    return answer;
}

wxString TMsgRecorder::ChooseFile(const TFileRequest& request)
{
    ++m_Dialogs;
    m_FileRequests.push_back(request);
    m_FileFilters.push_back(request.pFilterIndex ? *request.pFilterIndex : -1);
    if (m_Paths.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.message;
        return wxString();
    }
    const std::pair<wxString, int> answer = m_Paths.front();
    m_Paths.pop_front();
    // The filter is written back only for a path that is not empty, a filter of 0 or more, and a
    // request that has a filter pointer.
    if (!answer.first.empty() && answer.second >= 0 && request.pFilterIndex)
        *request.pFilterIndex = answer.second;
    return answer.first;
}

wxString TMsgRecorder::ChooseDir(const TDirRequest& request)
{
    ++m_Dialogs;
    // Folder dialogs take from the same path queue as file dialogs, ignore the pair's filter and
    // are not added to FileRequests.
    if (m_Paths.empty()) {
        ADD_FAILURE() << "unexpected folder dialog: " << request.message;
        return wxString();
    }
    const wxString path = m_Paths.front().first;
    m_Paths.pop_front();
    return path;
}

std::vector<wxString> TMsgRecorder::Sites() const
{
    std::vector<wxString> sites;
    for (const TMsgRequest& m : m_Messages)
        sites.push_back(m.site);
    return sites;
}

void PrintTo(const wxString& s, std::ostream* os)
{
    *os << '"' << s.utf8_str().data() << '"';
}
