#pragma once

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace data {

/// The message of a failure to get memory, in whichever layer it happens. Short
/// enough to need no memory of its own.
constexpr const char* kOutOfMemoryText = "out of memory";

namespace _ {

/// The one error type of the application core: a complete, readable message.
/// Deliberately not a std::exception, so a handler catches it only by naming it.
class _Exception
{
public:
    explicit _Exception(const std::string& text) : message(text) {}

    /// The complete text of the error, ready to be shown.
    std::string message;
};

}
}}}} // namespace vantrel::korvex::gui::data::_
