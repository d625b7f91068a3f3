#pragma once

// The real main frame and view wired to the fake model, set up as the view's
// start-up leaves them (without the splash screen), plus helpers that act on the
// frame's controls the way the user's input does.

#include "fake_model.hpp"
#include "wx_test_support.hpp"

#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class wxWindow;

namespace korvex_test {

namespace kui = vantrel::korvex::gui::ui::wx::_;

/// The view with its two dialogs replaced by recorders, so frame tests see the calls.
class RecordingGui : public kui::_Gui
{
public:
    void showConnectDialog() override;
    void showTransactionDetails(int index) override;

    int connectDialogs = 0;
    std::vector<int> detailsShown;
    /// Run inside showConnectDialog, as the dialog's own requests would be.
    std::function<void()> duringConnectDialog;
};

class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Connects as the real model does, then forgets the requests that made.
    void connect();
    /// Sends a command event of the given type from the window, as its user input does.
    void command(wxWindow* window, wxEventType type, int intValue = 0);
    /// Ticks or clears a check box and sends its click.
    void click(wxCheckBox* box, bool ticked);
    /// Sends a button's click.
    void press(wxWindow* button);
    /// Types text into the bit-rate combo box as the user does (a text change).
    void typeBitrate(const std::string& text);
    /// Enter in a text field or the combo box.
    void enter(wxWindow* field);
    /// The requests the fake model received, oldest first.
    const std::vector<std::string>& requests() const { return model.requests; }
    std::string text(wxWindow* control) const;

    /// What a file dialog was built with, as the hook saw it.
    struct FileDialogSeen
    {
        std::string title;
        std::string wildcard;
        long style = 0;
        bool shown = false;
    };
    /// Answers the next file dialog with path (or cancels it when path is empty) and
    /// records its title, filter and style into seen.
    void answerFileDialog(const std::string& path, FileDialogSeen& seen);

    FakeModel model;
    RecordingGui gui;
    kui::_Shell* shell = nullptr;
    DialogHook dialogs;
};

} // namespace korvex_test
