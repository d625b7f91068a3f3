#pragma once

// The program's windows for the cases that change the desktop's text size while they
// are open: a settings daemon on the test's own X server starts them at 96 dpi, and
// each case ends back there, so that the next one starts as the program does.

#include "program_windows.hpp"

#include "desktop_session.hpp"
#include "gui_waits.hpp"

#include <memory>

namespace korvex_test {

/// Xft/DPI as xsettingsd writes it: 1024 units a dot per inch.
constexpr const char* kDpi96 = "98304";
constexpr const char* kDpi144 = "147456";
constexpr const char* kDpi192 = "196608";

class TextSizeWindows : public ProgramWindows
{
protected:
    /// Starts the settings daemon at 96 dpi, then the windows, with the history's
    /// transaction in the frame's log. The case's own SetUp measures widthAt96 once the
    /// windows are as its cases want them.
    void SetUp() override
    {
        settings = std::make_unique<XSettingsDaemon>(XSettingsDaemon::Settings{{"Xft/DPI", kDpi96}});
        ASSERT_TRUE(settings->running()) << "xsettingsd did not take the X server";
        ProgramWindows::SetUp();
        shell->addLogRow(view.transactionLog[0]);
    }

    void TearDown() override
    {
        if (!settings)
            return; // skipped before SetUp: nothing was opened
        // The next case starts at the default text size again.
        if (settings->running() && settings->set("Xft/DPI", kDpi96))
            waitUntil([&] { return textWidth() == widthAt96; }, "the toolkit back at 96 dpi");
        ProgramWindows::TearDown();
        settings.reset();
    }

    /// The width of a sample text in the main frame as the toolkit draws it now.
    int textWidth() const { return shell->GetTextExtent("Timestamp 0123456789").x; }

    std::unique_ptr<XSettingsDaemon> settings;
    /// textWidth() at 96 dpi, at the case's start.
    int widthAt96 = 0;
};

} // namespace korvex_test
