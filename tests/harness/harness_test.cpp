/*
 * Checks DialogHook itself. A message box returns the scripted answer and is recorded with its
 * message, caption and style. A file dialog returns OK, and fileDialogPath reads the scripted path
 * back unchanged, blank included.
 */
#include "gui_waits.hpp"
#include "wx_test_support.hpp"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "ui/wx/file_dialog_path.hpp"

using korvex_test::DialogHook;

TEST(Harness, MessageBoxIsRecordedAndAnswered)
{
    DialogHook hook;
    hook.answerNext(wxID_NO);
    int answer = wxMessageBox("Quit Application - Are you sure?", "Warning", wxYES_NO | wxNO_DEFAULT);
    EXPECT_EQ(answer, wxNO);
    ASSERT_EQ(hook.shown.size(), 1u);
    EXPECT_EQ(hook.shown[0].message, "Quit Application - Are you sure?");
    EXPECT_EQ(hook.shown[0].caption, "Warning");
    EXPECT_TRUE(hook.shown[0].style & wxNO_DEFAULT);
}

TEST(Harness, FileDialogTakesTheScriptedPath)
{
    DialogHook hook;
    hook.answerFile("/tmp/some file.hex");
    // The file dialog gets a parent frame, which is destroyed and waited for at the end.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
    wxFileDialog dialog(frame, "Save", "", "", "*.*", wxFD_SAVE);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(vantrel::korvex::gui::ui::wx::_::fileDialogPath(dialog), "/tmp/some file.hex");
    frame->Destroy();
    korvex_test::waitUntilGone(frame);
}
