// A leak of this program's code is reported however the toolkit came to run it, also
// from a dialog's callback: the suppressions name only what the toolkit loses on its
// own. Each case loses what it made on purpose, lets the leak check report it, and
// frees it again, so that the program ends without a leak.

#include "file_chooser.hpp"
#include "gtk_function.hpp"
#include "gui_waits.hpp"
#include "leak_check.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/panel.h>

#include <string>

namespace {

using korvex_test::checkForLeaksNow;
using korvex_test::gtkFunction;
using korvex_test::HiddenAddress;
using korvex_test::LeakCheck;
using korvex_test::leaksAllocatedIn;
using korvex_test::TempDir;
using korvex_test::waitUntil;

/// A size that no other block lost at the same time has.
constexpr std::size_t kLostBlockBytes = 4099;
const char* const kLostBlockHeading = "Direct leak of 4099 byte(s) in 1 object(s)";
/// A frame of GTK: the toolkit ran the callback.
const char* const kToolkitFrame = "libgtk-3.so";

using FileNameOf = char* (*)(void* chooser);
using Release = void (*)(void* memory);
using Callback = void (*)(void* chooser, void* data);
using Connect = unsigned long (*)(void* instance, const char* signal, Callback callback, void* data,
                                  void* destroyData, int flags);
using Disconnect = void (*)(void* instance, unsigned long handler);

/// Both leaks the chooser's callback makes, and whether it has run.
struct ChooserCallbackLosses
{
    HiddenAddress block;
    HiddenAddress fileName;
    bool ran = false;
};

/// Loses a block of its own, as a handler that forgets to free what it made.
[[gnu::noinline]] void loseABlock(HiddenAddress& kept) { kept.keep(new char[kLostBlockBytes]); }

/// Loses the file name it took from the chooser, as the program takes it (GTK hands it
/// over to be freed) and then forgets to free it.
[[gnu::noinline]] void loseTheChoosersFileName(void* chooser, HiddenAddress& kept)
{
    static const auto fileNameOf = gtkFunction<FileNameOf>("gtk_file_chooser_get_filename");
    kept.keep(fileNameOf(chooser));
}

/// GTK calls it when the chooser has moved to its folder: from its own asynchronous
/// work, run by the event loop, as it runs the work that loses the texts of vanished
/// entries.
void whenTheFolderChanged(void* chooser, void* data)
{
    auto* losses = static_cast<ChooserCallbackLosses*>(data);
    if (losses->ran)
        return;
    loseABlock(losses->block);
    loseTheChoosersFileName(chooser, losses->fileName);
    losses->ran = true;
}

/// The report of the one leak whose allocation stack names `function`; "" when there
/// is not exactly one.
std::string reportOf(const LeakCheck& check, const std::string& function)
{
    const std::vector<std::string> leaks = leaksAllocatedIn(check, function);
    return leaks.size() == 1 ? leaks.front() : std::string();
}

/// The leak's stack has the toolkit's frames under `function`: the toolkit called it.
bool toolkitRanIt(const std::string& leak, const std::string& function)
{
    const std::size_t at = leak.find(function);
    return at != std::string::npos && leak.find(kToolkitFrame, at) != std::string::npos;
}

TEST(OwnLeak, WhatAFileDialogsCallbackLosesIsReported)
{
    static const auto connect = gtkFunction<Connect>("g_signal_connect_data");
    static const auto disconnect = gtkFunction<Disconnect>("g_signal_handler_disconnect");
    static const auto release = gtkFunction<Release>("g_free");
    ASSERT_TRUE(connect && disconnect && release) << "GLib's functions were not found";
    TempDir folder("leak-report-");
    korvex_test::writeFile(folder.file("data.hex"), "");
    wxFileDialog dialog(nullptr, "Save", "", "", "*.*", wxFD_SAVE);
    ChooserCallbackLosses losses;
    dialog.SetPath(wxString::FromUTF8(folder.file("name.hex")));
    const unsigned long handler =
        connect(dialog.GetHandle(), "current-folder-changed", whenTheFolderChanged, &losses, nullptr, 0);
    ASSERT_TRUE(waitUntil([&] { return losses.ran; }, "the chooser has called back"));
    disconnect(dialog.GetHandle(), handler);
    ASSERT_NE(losses.fileName.take(), nullptr) << "the chooser gave no file name";

    const LeakCheck check = checkForLeaksNow();
    delete[] static_cast<char*>(losses.block.take());
    release(losses.fileName.take());

    EXPECT_TRUE(check.found);
    const std::string block = reportOf(check, "loseABlock");
    EXPECT_NE(block.find(kLostBlockHeading), std::string::npos) << check.report;
    EXPECT_TRUE(toolkitRanIt(block, "whenTheFolderChanged")) << check.report;
    const std::string name = reportOf(check, "loseTheChoosersFileName");
    EXPECT_NE(name.find("gtk_file_chooser_get_filename"), std::string::npos) << check.report;
    EXPECT_TRUE(toolkitRanIt(name, "whenTheFolderChanged")) << check.report;
    // Freed again, they are no longer reported.
    const LeakCheck after = checkForLeaksNow();
    EXPECT_TRUE(leaksAllocatedIn(after, "loseABlock").empty()) << after.report;
    EXPECT_TRUE(leaksAllocatedIn(after, "loseTheChoosersFileName").empty()) << after.report;
}

/// A panel of a dialog that loses a block when it first paints.
class LosingPanel : public wxPanel
{
public:
    LosingPanel(wxWindow* parent, HiddenAddress& block, bool& lost) : wxPanel(parent), m_block(block), m_lost(lost)
    {
        Bind(wxEVT_PAINT, &LosingPanel::paintAndLoseABlock, this);
    }

private:
    void paintAndLoseABlock(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        if (!m_lost)
            loseABlock(m_block);
        m_lost = true;
    }

    HiddenAddress& m_block;
    bool& m_lost;
};

TEST(OwnLeak, WhatADialogsEventHandlerLosesIsReported)
{
    HiddenAddress block;
    bool lost = false;
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Losing", wxDefaultPosition, wxSize(200, 120));
    new LosingPanel(dialog, block, lost);
    dialog->Show();
    const bool painted = waitUntil([&] { return lost; }, "the dialog has painted");
    dialog->Destroy();
    korvex_test::waitUntilGone(dialog);
    ASSERT_TRUE(painted);

    const LeakCheck check = checkForLeaksNow();
    delete[] static_cast<char*>(block.take());

    EXPECT_TRUE(check.found);
    const std::string leak = reportOf(check, "loseABlock");
    EXPECT_NE(leak.find(kLostBlockHeading), std::string::npos) << check.report;
    EXPECT_TRUE(toolkitRanIt(leak, "paintAndLoseABlock")) << check.report;
    const LeakCheck after = checkForLeaksNow();
    EXPECT_TRUE(leaksAllocatedIn(after, "loseABlock").empty()) << after.report;
}

} // namespace
