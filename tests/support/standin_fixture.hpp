#pragma once

// Fixtures for tests that talk to the stand-in through the binding.

#include "adapter/binding.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

namespace standin {

/// Each test starts from the stand-in's power-on state.
class FreshStandinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(available());
        reset();
    }
};

/// Each test starts from the power-on state with the free adapter at port 0 open.
class OpenAdapterTest : public FreshStandinTest
{
protected:
    void SetUp() override
    {
        FreshStandinTest::SetUp();
        if (HasFatalFailure())
            return;
        handle = vantrel::korvex::gui::adapter::c_kx_open(0);
        ASSERT_GT(handle, 0);
    }

    int handle = 0; ///< the open adapter's handle
};

} // namespace standin
