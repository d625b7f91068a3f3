#pragma once

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace data {

/// True when name has the shape of a Windows path, checked on every platform so a
/// name is accepted or refused the same everywhere: an optional prefix (two
/// separators and a server name, or one character and ":"), an optional root
/// separator, then elements separated by "/" or "\". An element is "." or "..", or
/// holds none of 0x00-0x1F < > : " / \ | and does not end in a blank or a dot.
/// Empty elements are refused; the empty name is accepted. Only the text is looked at.
bool isValidFileName(const std::string& name);

/// The part of the last element from its last "." on, the dot included; empty
/// when the last element has no dot. Both "/" and "\" count as separators.
std::string fileNameExtension(const std::string& name);

}}}} // namespace vantrel::korvex::gui::data
