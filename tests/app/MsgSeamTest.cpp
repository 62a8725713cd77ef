/*
 * Tests the message seam: message boxes and file or folder requests pass to the handler that
 * GetMsgHandler returns. TMsgRecorder installs itself while it lives and answers from a script.
 * TMsgHandlerScope installs a given handler, and CConsoleMsgHandler answers without a user.
 */
#include "app/MsgSeam.h"

#include "support/MsgRecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(MsgSeamTest, CaptionNamesTheSite)
{
    // The caption carries the site number, which the recorder also uses to identify a message.
    EXPECT_EQ(MsgCaption("1.002"), "Torvel - Message: 1.002");
}

TEST(MsgSeamTest, RecorderLogsSitesAndAnswersFromItsScript)
{
    TMsgRecorder recorder;
    // Answers are used in order: the two boxes take wxYES and wxNO, and the folder request takes
    // the path. Only the folder request counts as a dialog, and no answer is left over.
    recorder.Answer(wxYES).Answer(wxNO).AnswerPath("/tmp/x");
    EXPECT_EQ(MsgBox("1.003", "first?", wxYES_NO | wxICON_EXCLAMATION), wxYES);
    EXPECT_EQ(MsgBox("1.004", "second?", wxYES_NO | wxNO_DEFAULT), wxNO);
    TDirRequest dir;
    EXPECT_EQ(MsgChooseDir(dir), "/tmp/x");
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.003", "1.004"}));
    EXPECT_EQ(recorder.Messages()[1].style & wxNO_DEFAULT, wxNO_DEFAULT);
    EXPECT_EQ(recorder.DialogCount(), 1);
    EXPECT_EQ(recorder.UnusedAnswers(), 0u);
}

TEST(MsgSeamTest, RecorderRestoresThePreviousHandler)
{
    // Recorders nest like a stack, and each restores the handler that was current when it was
    // made.
    IMsgHandler* before = &GetMsgHandler();
    {
        TMsgRecorder recorder;
        EXPECT_EQ(&GetMsgHandler(), &recorder);
        {
            TMsgRecorder inner;
            EXPECT_EQ(&GetMsgHandler(), &inner);
        }
        EXPECT_EQ(&GetMsgHandler(), &recorder);
    }
    EXPECT_EQ(&GetMsgHandler(), before);
}

TEST(MsgSeamTest, ConsoleHandlerGivesTheAnswerThatChangesLeast)
{
    CConsoleMsgHandler console;
    TMsgHandlerScope scope(&console);
    // The console handler writes caption and text to stderr, so stderr is captured to check both.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MsgBox("1.001", "ok only", wxOK), wxOK);
    EXPECT_EQ(MsgBox("1.002", "yes or no", wxYES_NO), wxNO);
    EXPECT_EQ(MsgBox("1.003", "yes no cancel", wxYES_NO | wxCANCEL), wxCANCEL);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Torvel - Message: 1.002"), std::string::npos) << err;
    EXPECT_NE(err.find("yes or no"), std::string::npos);
    // With no one to ask, file and folder requests come back empty.
    EXPECT_EQ(MsgChooseFile(TFileRequest()), "");
    EXPECT_EQ(MsgChooseDir(TDirRequest()), "");
}

} // namespace
