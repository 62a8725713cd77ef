#pragma once
// Test form of the message seam: records every message and dialog and answers from a script.
// A message or dialog with no scripted answer left fails the test and is answered Cancel.

#include "app/MsgSeam.h"

#include <deque>
#include <vector>

class TMsgRecorder : public IMsgHandler
{
public:
    TMsgRecorder();           // installs itself
    ~TMsgRecorder() override; // restores the previous handler

    // Answers in the order the messages come: wxYES, wxNO, wxOK or wxCANCEL.
    TMsgRecorder& Answer(int answer);
    // Answers for the next file or folder dialogs; an empty text cancels.
    TMsgRecorder& AnswerPath(const wxString& path);

    int ShowMessage(const TMsgRequest& request) override;
    wxString ChooseFile(const TFileRequest& request) override;
    wxString ChooseDir(const TDirRequest& request) override;

    const std::vector<TMsgRequest>& Messages() const { return m_Messages; }
    // The sites in order, e.g. {"1.002", "1.006"}.
    std::vector<wxString> Sites() const;
    int DialogCount() const { return m_Dialogs; }
    std::size_t UnusedAnswers() const { return m_Answers.size() + m_Paths.size(); }

private:
    IMsgHandler* m_pPrevious;
    std::deque<int> m_Answers;
    std::deque<wxString> m_Paths;
    std::vector<TMsgRequest> m_Messages;
    int m_Dialogs = 0;
};

// Lets the recorder's vector of sites print readably in gtest failures.
void PrintTo(const wxString& s, std::ostream* os);
