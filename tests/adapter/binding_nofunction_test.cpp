// The binding with a library beside the executable that lacks one driver function
// (c_kx_host_ifce_speed): only that wrapper fails, the others work.

#include "adapter/binding.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

TEST(BindingWithOneFunctionMissing, OnlyThatWrapperReportsTheMissingFunction)
{
    ASSERT_TRUE(standin::available()) << "the fixture library must load";
    standin::reset();

    const int handle = kx::c_kx_open(0);
    EXPECT_EQ(1, handle);
    EXPECT_EQ(-3, kx::c_kx_host_ifce_speed(handle));
    EXPECT_EQ(-3, kx::c_kx_host_ifce_speed(handle)); // looked up again, still missing
    EXPECT_EQ(1000, kx::c_kx_spi_bitrate(handle, 1000));
    EXPECT_EQ("unable to load function", kx::statusText(-3));
    EXPECT_EQ(0, kx::c_kx_close(handle));

    // The version was tested once, on the first call; the missing function never
    // reached the library.
    EXPECT_EQ((std::vector<std::string>{
                  "kx_c_version()=0x03000306",
                  "kx_c_version()=0x03000306",
                  "c_kx_open(0)=1",
                  "c_kx_spi_bitrate(1,1000)=1000",
                  "c_kx_status_string(-3)=null",
                  "c_kx_close(1)=0",
              }),
              standin::calls());
}

} // namespace
