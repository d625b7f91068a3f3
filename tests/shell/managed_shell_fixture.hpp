#pragma once

// The frame on a desktop: under a window manager, which activates it.

#include "desktop_session.hpp"
#include "gui_waits.hpp"
#include "shell_fixture.hpp"

namespace korvex_test {

class ManagedShellFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.running()) << "openbox did not take the X server";
        ShellFixture::SetUp();
        ASSERT_TRUE(waitUntil([this] { return shell->IsActive(); }, "the window manager activates the frame"));
    }

    WindowManager manager; // started before SetUp opens the frame, so it manages it
};

} // namespace korvex_test
