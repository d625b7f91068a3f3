#pragma once

class wxListCtrl;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// Keeps a report list in the system's colours whenever the desktop's theme changes,
/// as the native controls around it are. The generic list takes the colours of its
/// rows and of its headings once, when it is made, and would keep them: light rows
/// under a dark theme's light text, dark headings on a dark theme's header. A null
/// list does nothing.
void followSystemColours(wxListCtrl* list);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
