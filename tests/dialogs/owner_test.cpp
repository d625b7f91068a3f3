// Who owns each file dialog and message box, as the X server and a window manager see
// it (WM_TRANSIENT_FOR): the window whose command asked for it, so the box stays over
// that window and holds its modal grab in sight. The dialogs are really shown; a step
// of the test looks for each on the X server, reads its owner and answers it.

#include "modal_steps.hpp"

#include "desktop_session.hpp"
#include "fake_model.hpp"
#include "main_frame.hpp"
#include "support/temp_dir.hpp"
#include "support/timer_poll.hpp"
#include "x11_windows.hpp"

#include "ui/wx/connect_dialog.hpp"
#include "ui/wx/shell_ids.hpp"
#include "ui/wx/transaction_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvex_test {
namespace {

namespace kui = vantrel::korvex::gui::ui::wx::_;
using dialogs_test::duringModal;
using dialogs_test::press;

const char* const kFrameTitle = "Korvex Deskora";
const char* const kDetailsTitle = "Transaction Details";
const char* const kConnectTitle = "Connection";
const char* const kSaveTitle = "Save Data";
const char* const kErrorTitle = "Error";
const char* const kInvalidNameBox = "Error writing data:\n\ninvalid filename; please try again";
const char* const kReplaceQuestion = "A file named \"old.hex\" already exists.\n\nDo you want to replace it?";
const char* const kOpenErrorBox = "Error opening port 5.\n\nClick refresh and try again.";
/// The program's modal dialogs, innermost last, each shown for real.
class OpenDialogs : public wxModalDialogHook
{
public:
    OpenDialogs() { Register(); }
    ~OpenDialogs() override { Unregister(); }

    wxDialog* innermost() const { return open.empty() ? nullptr : open.back(); }

    std::vector<wxDialog*> open;

protected:
    int Enter(wxDialog* dialog) override
    {
        open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { open.pop_back(); }
};

/// A dialog the command shows, in the order it shows them, and how it is answered.
struct Appearance
{
    bool fileDialog;     ///< the save dialog; otherwise a message box
    const char* title;   ///< its window's title
    const char* message; ///< a box's text
    const char* answer;  ///< the save dialog: the file name typed, null for Cancel
    int filterIndex;     ///< the save dialog: the filter chosen
};

Appearance saveAs(const char* name, int filterIndex = 0) { return {true, kSaveTitle, nullptr, name, filterIndex}; }
Appearance cancelSave() { return {true, kSaveTitle, nullptr, nullptr, 0}; }
Appearance box(const char* title, const char* message) { return {false, title, message, nullptr, 0}; }

/// What the dialog found on the X server, in the order of the script.
struct Seen
{
    XWindowId owner = 0;
    std::string message;
};

/// Works through the script while the command's modal loops run: waits for each
/// dialog to be the innermost one and on screen, notes its owner, then answers it (a
/// box is closed as a window manager does). Under a window manager the save dialog is
/// answered once it has the keyboard, as when a user types a name into it.
class ScriptedAnswers : public wxTimer
{
public:
    ScriptedAnswers(const OpenDialogs& dialogs, std::vector<Appearance> script, bool keysGoToDialogs)
        : m_dialogs(dialogs), m_script(std::move(script)), m_keysGoToDialogs(keysGoToDialogs)
    {
        Start(kLookMs);
    }

    void Notify() override
    {
        if (seen.size() == m_script.size()) {
            Stop();
            return;
        }
        const Appearance& next = m_script[seen.size()];
        wxDialog* dialog = m_dialogs.innermost();
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if ((next.fileDialog ? files == nullptr : box == nullptr))
            return;
        // Not the window answered last: it may not have gone from the screen yet, and
        // may share the title.
        const XWindowId window = viewableWindowTitled(getpid(), next.title, m_previous);
        if (window == 0 || (files != nullptr && m_keysGoToDialogs && !takesTheKeys(window)))
            return;

        Seen found;
        found.owner = transientFor(window);
        if (box != nullptr)
            found.message = box->GetMessage().utf8_string();
        seen.push_back(found);
        m_previous = window;

        if (box != nullptr) {
            sendCloseRequest(window);
        } else if (next.answer == nullptr) {
            files->EndModal(wxID_CANCEL);
        } else {
            files->SetFilename(wxString::FromUTF8(next.answer));
            files->SetFilterIndex(next.filterIndex);
            files->EndModal(wxID_OK);
        }
    }

    std::vector<Seen> seen;

private:
    const OpenDialogs& m_dialogs;
    std::vector<Appearance> m_script;
    bool m_keysGoToDialogs;
    XWindowId m_previous = 0;
};

/// The main frame with one transaction in its log, wired to a fake model; a command
/// runs with the dialogs it asks for shown for real.
class OwnerFixture
{
public:
    OwnerFixture()
    {
        shell = openMainFrame(gui, model);
        vantrel::korvex::gui::data::_::TransactionRecord record;
        record.mosi = std::string("\x01\x02\x03", 3);
        record.miso = std::string("\xFF\xFE", 2);
        gui.transactionLog.push_back(record);
        writeFile(folder.file("old.hex"), "keep me");
        // The save dialog opens in the working folder; GTK takes a folder set on a
        // dialog already shown only later.
        EXPECT_EQ(::chdir(folder.path().c_str()), 0);
    }

    ~OwnerFixture()
    {
        EXPECT_TRUE(startFolder.restore());
        closeMainFrame(gui);
    }

    /// Runs the details dialog of the one record; `button` is pressed in it.
    void fromDetails(int button)
    {
        duringModal<kui::_Transaction>([button](kui::_Transaction& dialog) {
            press(dialog, button);
            press(dialog, wxID_CANCEL);
        });
        gui.showTransactionDetails(0);
    }

    /// Runs the connect dialog, whose adapter in use cannot be opened, and presses Open.
    void openAdapterInUse()
    {
        model.devices = {fakeAdapter(5, true, "VT2237-000005")};
        model.failNext("connect", "device in use by another program");
        duringModal<kui::_Connect>([](kui::_Connect& dialog) {
            press(dialog, wxID_OPEN);
            press(dialog, wxID_CANCEL);
        });
        gui.showConnectDialog();
    }

    void fromFrame(int button) { press(*shell, button); }

    FakeModel model;
    kui::_Gui gui;
    kui::_Shell* shell = nullptr;
    TempDir folder{"korvex-owner-"};
    KeptWorkingFolder startFolder;
};

struct OwnerCase
{
    const char* name;
    bool underWindowManager;
    const char* asker; ///< the title of the window whose command asks
    std::function<void(OwnerFixture&)> command;
    std::vector<Appearance> script;
};

void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.name; }

class Owners : public ::testing::TestWithParam<OwnerCase>
{
};

TEST_P(Owners, EachDialogBelongsToTheWindowThatAskedForIt)
{
    const OwnerCase& c = GetParam();
    std::unique_ptr<WindowManager> manager;
    if (c.underWindowManager) {
        manager = std::make_unique<WindowManager>();
        ASSERT_TRUE(manager->running()) << "openbox did not take the X server";
    }
    OwnerFixture fixture;
    OpenDialogs dialogs;

    // The asker's window, read while its command runs (a dialog exists only then).
    XWindowId asker = 0;
    ScriptedAnswers answers(dialogs, c.script, c.underWindowManager);
    TimerPoll askerLook([&] { return (asker = viewableWindowTitled(getpid(), c.asker)) != 0; });
    c.command(fixture);
    answers.Stop();
    askerLook.Stop();

    ASSERT_NE(asker, 0u) << "the asking window was never on screen";
    ASSERT_EQ(answers.seen.size(), c.script.size()) << "not every dialog was shown";
    for (std::size_t i = 0; i < c.script.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers.seen[i].owner, asker)
            << (c.script[i].fileDialog ? "the save dialog" : "the box") << " \"" << c.script[i].title
            << "\" belongs to window " << answers.seen[i].owner << ", not to \"" << c.asker << "\"";
        if (!c.script[i].fileDialog) {
            EXPECT_EQ(answers.seen[i].message, c.script[i].message);
        }
    }
}

const int kHexFilter = 1;

INSTANTIATE_TEST_SUITE_P(
    Commands, Owners,
    ::testing::Values(
        OwnerCase{"DetailsSaveMosiInvalidName", false, kDetailsTitle, [](OwnerFixture& f) { f.fromDetails(kui::_Transaction::ID_SAVE_MOSI); }, {saveAs("a|b.bin"), box(kErrorTitle, kInvalidNameBox)}},
        // The Hex filter completes the bare name to an existing file: the replace
        // question, then (answered No) the save dialog again.
        OwnerCase{"DetailsSaveMisoReplaceQuestion", false, kDetailsTitle, [](OwnerFixture& f) { f.fromDetails(kui::_Transaction::ID_SAVE_MISO); }, {saveAs("old", kHexFilter), box(kSaveTitle, kReplaceQuestion), cancelSave()}},
        OwnerCase{"ConnectOpenAdapterInUse", false, kConnectTitle, [](OwnerFixture& f) { f.openAdapterInUse(); }, {box(kErrorTitle, kOpenErrorBox)}},
        OwnerCase{"FrameSaveInvalidName", false, kFrameTitle, [](OwnerFixture& f) { f.fromFrame(kui::shell_id::saveDataButton); }, {saveAs("a|b.bin"), box(kErrorTitle, kInvalidNameBox)}},
        // Last: the window manager stays for no other case.
        OwnerCase{"DetailsSaveMosiInvalidNameUnderAWindowManager", true, kDetailsTitle, [](OwnerFixture& f) { f.fromDetails(kui::_Transaction::ID_SAVE_MOSI); }, {saveAs("a|b.bin"), box(kErrorTitle, kInvalidNameBox)}}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvex_test
