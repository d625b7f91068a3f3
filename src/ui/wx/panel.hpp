#pragma once

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class _Gui;

/// Base of the windows that reach the view object: the main frame, the connect
/// dialog and the About dialog. The creator of the window sets `gui`.
class _Panel
{
public:
    /// The owning view object; null until the window's creator sets it.
    _Gui* gui = nullptr;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
