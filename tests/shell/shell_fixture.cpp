/*
 * Drives the real main frame from tests. SetUp opens it over the fake model with a recording view,
 * and the helpers build wx command events and send them through each control's own handler, as
 * input would. TearDown checks that every scripted dialog answer was used before it closes the
 * frame. RecordingGui counts connect-dialog calls and records detail indexes instead of showing
 * either dialog.
 */
#include "shell_fixture.hpp"

#include "main_frame.hpp"

#include "ui/wx/clock.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

namespace korvex_test {

void RecordingGui::showConnectDialog()
{
    ++connectDialogs;
    // The hook runs after the count has risen, so it already sees this call counted.
    if (duringConnectDialog)
        duringConnectDialog();
}

void RecordingGui::showTransactionDetails(int index)
{
    detailsShown.push_back(index);
}

void ShellFixture::SetUp() { shell = openMainFrame(gui, model); }

void ShellFixture::TearDown()
{
    EXPECT_EQ(dialogs.pendingAnswers(), 0u) << "a scripted dialog answer was not used";
    closeMainFrame(gui);
}

void ShellFixture::connect()
{
    model.emitConnectSequence(3, "VT0001-000002", 1);
    // Clearing after the sequence leaves requests() holding only what the test's own actions send.
    model.clearRequests();
}

void ShellFixture::command(wxWindow* window, wxEventType type, int intValue)
{
    // The event carries the window's id and the window as its object, and goes to that window's
    // own handler.
    wxCommandEvent event(type, window->GetId());
    event.SetEventObject(window);
    event.SetInt(intValue);
    window->GetEventHandler()->ProcessEvent(event);
}

void ShellFixture::click(wxCheckBox* box, bool ticked)
{
    // The value is set first, so a handler reading the box sees the new state, matching the
    // event's int.
    box->SetValue(ticked);
    command(box, wxEVT_CHECKBOX, ticked ? 1 : 0);
}

void ShellFixture::press(wxWindow* button)
{
    command(button, wxEVT_BUTTON);
}

void ShellFixture::typeBitrate(const std::string& typed)
{
    // The combo box's SetValue raises the text-changed event, as typing does.
    shell->bitrateCombo->SetValue(wxString::FromUTF8(typed));
}

void ShellFixture::enter(wxWindow* field)
{
    command(field, wxEVT_TEXT_ENTER);
}

std::string ShellFixture::text(wxWindow* control) const
{
    if (auto* combo = dynamic_cast<wxComboBox*>(control))
        return combo->GetValue().utf8_string();
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        return field->GetValue().utf8_string();
    return control->GetLabel().utf8_string();
}

void ShellFixture::answerFileDialog(const std::string& path, FileDialogSeen& seen)
{
    dialogs.answerNext([path, &seen](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        EXPECT_NE(files, nullptr) << "expected a file dialog";
        // A dialog of another type fails the test and is cancelled, leaving seen untouched.
        if (!files)
            return static_cast<int>(wxID_CANCEL);
        seen.shown = true;
        seen.title = files->GetMessage().utf8_string();
        seen.wildcard = files->GetWildcard().utf8_string();
        seen.style = files->GetWindowStyleFlag();
        // An empty path cancels only after recording, so seen.shown is true either way.
        if (path.empty())
            return static_cast<int>(wxID_CANCEL);
        files->SetPath(wxString::FromUTF8(path));
        return static_cast<int>(wxID_OK);
    });
}

} // namespace korvex_test
