#pragma once

#include <wx/string.h>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// Narrow text from outside the program (the adapter library's serial numbers and
/// status texts, file names, messages built from them) as the toolkit shows it: valid
/// UTF-8 as it is, anything else byte for byte as Latin-1, so that it never shows as
/// nothing. Every byte counts, a NUL included.
wxString displayText(const std::string& text);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
