// The core's one error type: caught only by its own name, and its message outlives
// the code that built it.

#include "data/exception.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <type_traits>

namespace {

using vantrel::korvex::gui::data::_::_Exception;

static_assert(!std::is_base_of_v<std::exception, _Exception>,
              "a handler of std::exception must not swallow the core's errors");
static_assert(!std::is_polymorphic_v<_Exception>, "the error type has no virtual operations");

/// Throws a message built at run time, as the model's fail path does.
[[noreturn]] void throwBuiltMessage(int status)
{
    const std::string text = "error " + std::to_string(status) + "\n";
    throw _Exception(text + "; device disconnected.");
}

TEST(Exception, PassesHandlersOfStdExceptionAndKeepsItsBuiltMessage)
{
    std::string caught;
    try {
        try {
            throwBuiltMessage(-7);
        } catch (const std::exception&) {
            ADD_FAILURE() << "caught as a std::exception";
        }
    } catch (_Exception e) {
        caught = e.message;
    }
    EXPECT_EQ(caught, "error -7\n; device disconnected.");
}

} // namespace
