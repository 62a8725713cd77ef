#pragma once
// Test form of the message seam: records every message and dialog and answers from a script.
// A message or dialog with no scripted answer left fails the test and is answered Cancel.

#include "app/MsgSeam.h"

#include <deque>
#include <utility>
#include <vector>

class TMsgRecorder : public IMsgHandler
{
public:
    TMsgRecorder();           // installs itself
    ~TMsgRecorder() override; // restores the previous handler

    // Answers in the order the messages come: wxYES, wxNO, wxOK or wxCANCEL.
    TMsgRecorder& Answer(int answer);
    // Answers for the next file or folder dialogs; an empty text cancels. `filter`: the filter
    // a file dialog reports as chosen (with a path); -1 keeps the one it was opened with.
    TMsgRecorder& AnswerPath(const wxString& path, int filter = -1);

    int ShowMessage(const TMsgRequest& request) override;
    wxString ChooseFile(const TFileRequest& request) override;
    wxString ChooseDir(const TDirRequest& request) override;

    const std::vector<TMsgRequest>& Messages() const { return m_Messages; }
    // The sites in order, e.g. {"1.002", "1.006"}.
    std::vector<wxString> Sites() const;
    int DialogCount() const { return m_Dialogs; }
    // The file dialogs asked for, in order (the filter pointer as handed in, so only its
    // address is of use afterwards; FileFilters holds the filter each was opened with).
    const std::vector<TFileRequest>& FileRequests() const { return m_FileRequests; }
    const std::vector<int>& FileFilters() const { return m_FileFilters; }
    std::size_t UnusedAnswers() const { return m_Answers.size() + m_Paths.size(); }

private:
    IMsgHandler* m_pPrevious;
    std::deque<int> m_Answers;
    std::deque<std::pair<wxString, int>> m_Paths;
    std::vector<TFileRequest> m_FileRequests;
    std::vector<int> m_FileFilters; // -1 where the request had no filter
    std::vector<TMsgRequest> m_Messages;
    int m_Dialogs = 0;
};

// Lets the recorder's vector of sites print readably in gtest failures.
void PrintTo(const wxString& s, std::ostream* os);
