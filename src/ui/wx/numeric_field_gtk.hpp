#pragma once

// What GTK itself does with text that comes to the numeric fields without an event of
// wx's: a drop, the emoji chooser, and whether a middle click pastes at all.

class wxTextCtrl;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// Makes GTK turn down what the field must not take and wx cannot see coming: a drop
/// of text that is not made of digits rings the bell and leaves the field as it was
/// (a drop of digits goes in as before), and the emoji chooser (Ctrl+., Ctrl+; and
/// the context menu's Insert Emoji), which offers no digits, is not offered.
void keepDropsAndEmojiToDigits(wxTextCtrl* field);

/// True when a middle click into a text field pastes the selection last made: GTK's
/// setting, on unless the desktop turned it off.
bool middleClickPastes();

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
