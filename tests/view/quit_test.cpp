// The view's steps of the quit protocol: the question, and the frame's end on Yes.

#include "view_fixture.hpp"
#include "wx_test_support.hpp"

#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace korvex_test {
namespace {

class QuitTest : public ViewFixture
{
protected:
    bool frameExists() const
    {
        for (const wxWindow* top : wxTopLevelWindows)
            if (top == shell)
                return true;
        return false;
    }

    DialogHook dialogs;
};

TEST_F(QuitTest, AsksWithTheQuestionBox)
{
    dialogs.answerNext(wxID_NO);
    gui.requestQuit();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].className, "wxMessageDialog");
    EXPECT_EQ(dialogs.shown[0].message, "Quit Application - Are you sure?");
    EXPECT_EQ(dialogs.shown[0].caption, "Korvex");
    const long style = dialogs.shown[0].style;
    EXPECT_EQ(style & (wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(style & wxCANCEL, 0);
}

TEST_F(QuitTest, NoLeavesTheFrame)
{
    dialogs.answerNext(wxID_NO);
    gui.requestQuit();
    settle(50);
    EXPECT_EQ(gui.shell, shell);
    EXPECT_TRUE(frameExists());
    EXPECT_TRUE(shell->IsShown());
}

/// Presses Enter once, shortly after the question box has come up.
class PressEnter : public wxTimer
{
public:
    void Notify() override
    {
        wxUIActionSimulator input;
        input.Char(WXK_RETURN);
    }
};

// No is the default button, so Enter answers No.
TEST_F(QuitTest, EnterAnswersNoAndLeavesTheFrame)
{
    dialogs.passUnanswered(true);
    PressEnter enter;
    enter.StartOnce(400);
    gui.requestQuit();
    settle(50);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(gui.shell, shell);
    EXPECT_TRUE(frameExists());
    EXPECT_TRUE(shell->IsShown());
}

TEST_F(QuitTest, YesDestroysTheFrame)
{
    dialogs.answerNext(wxID_YES);
    gui.requestQuit();
    EXPECT_EQ(gui.shell, nullptr);
    settle(50);
    EXPECT_FALSE(frameExists());
    shell = nullptr;
}

} // namespace
} // namespace korvex_test
