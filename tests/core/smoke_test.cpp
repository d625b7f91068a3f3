#include "data/exception.hpp"
#include <gtest/gtest.h>

TEST(Exception, KeepsItsMessage)
{
    vantrel::korvex::gui::data::_::_Exception e("not connected");
    auto copy = e;
    EXPECT_EQ(copy.message, "not connected");
}
