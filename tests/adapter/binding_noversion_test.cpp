// The binding with a library beside the executable that has every driver function
// but no version function: incompatible, never "no function".

#include "adapter/binding.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

TEST(BindingWithoutVersionFunction, EveryCallIsIncompatibleAndTestedAgain)
{
    ASSERT_TRUE(standin::available()) << "the fixture library must load";
    standin::reset();

    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(-4, kx::c_kx_open(0)) << "round " << round;
        EXPECT_EQ(-4, kx::c_kx_spi_bitrate(1, 100)) << "round " << round;
        EXPECT_EQ(nullptr, kx::c_kx_status_string(-4));
    }
    EXPECT_EQ("incompatible library", kx::statusText(-4));
    EXPECT_EQ("error -10\n", kx::statusText(-10));
    // Nothing reached the library's driver functions.
    EXPECT_TRUE(standin::calls().empty());
}

} // namespace
