#pragma once

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace data {

/// Writes data to the file filename: as a hex dump when the name's extension is
/// exactly ".hex" (lower case), otherwise the bytes themselves, unchanged.
/// The hex dump shows 16 bytes a line: "%08x:  " offset, "%02x " per byte, one
/// more blank after every 8th byte, CR LF after every 16th and after a last short line.
/// Throws data::_::_Exception with "invalid filename; please try again" (nothing
/// touched), "file open error" (nothing touched) or "file write error" (the file
/// keeps what reached it).
void saveData(const std::string& filename, const std::string& data);

}}}} // namespace vantrel::korvex::gui::data
