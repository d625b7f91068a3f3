#include "app/help_documents.hpp"

#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>

namespace app = vantrel::korvex::gui::app;

// Without a substitute source the directory comes from the running executable,
// which the build placed in KORVEX_TEST_BIN_DIR.
TEST(ApplicationDirectory, IsTheRunningExecutablesFolder)
{
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(KORVEX_TEST_BIN_DIR, resolved), nullptr);
    EXPECT_EQ(app::applicationDirectory(), resolved);
    EXPECT_EQ(app::guiManualPath(), std::string(resolved) + "/korvex-gui.pdf");
}
