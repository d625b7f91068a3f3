#pragma once

// Parsing of the main frame's typed numbers: the bit-rate text and the two
// numeric fields, and the key filter's verdicts. Free of the toolkit, so the
// rules can be checked (and fuzzed) without a display.

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// Reads a bit-rate text as the user typed it: decimal digits from the first
/// character on (none gives 0), optional white space, then nothing, "k", "khz"
/// (kHz) or "m", "mhz" (MHz), in any letter case. True with kHz set on success;
/// false for any other text, and for a number or a product that does not fit a
/// signed 32-bit integer (such a typo must never reach the adapter wrapped).
bool parseBitrateText(const std::string& text, int& kHz);

/// Reads a whole number from 0 to 2147483647 the way the toolkit's base-10
/// conversion does (leading white space and a sign allowed, nothing after the
/// digits). False for anything else, negative and too-large numbers included.
bool parseWholeNumber(const std::string& text, int& value);

/// True for the empty text and for text made of '0' to '9' only.
bool isDigitsOnly(const std::string& text);

/// What the numeric fields' key filter does with a typed key.
enum class NumericKeyVerdict
{
    pass,       ///< the field handles the key
    pasteCheck, ///< Ctrl+V: pass only when the clipboard holds digits
    bell        ///< ring the bell and drop the key
};

/// Control code of Ctrl+V as GTK delivers it in a character event.
constexpr int kControlVCode = 22;

/// The verdict for a character event's key code with its Ctrl and Alt state.
NumericKeyVerdict classifyNumericKey(int keyCode, bool ctrl, bool alt);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
