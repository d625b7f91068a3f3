#include "ui/wx/display_text.hpp"

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

// The toolkit turns text that is not valid UTF-8 into nothing; as Latin-1 the bytes
// of a serial number or a file name in another encoding stay readable.
wxString displayText(const std::string& text)
{
    wxString converted = wxString::FromUTF8(text.data(), text.size());
    if (converted.empty() && !text.empty())
        converted = wxString(text.data(), wxConvISO8859_1, text.size());
    return converted;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
