#pragma once

#include <cstdarg>
#include <string>

class wxWindow;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

// Modal message boxes with one OK button, and the save dialog for byte data.
// Formats are printf-style and are formatted as narrow (UTF-8) text, converted to
// the toolkit's string once, so non-ASCII file names and messages show correctly.
// Put outside text (an exception's message, a file name) into an argument, never
// into the format: a percent sign in an argument is shown unchanged.
//
// `owner` is the window whose command asks (or a window inside it): every box and
// dialog is owned by its top-level window and modal over it, so the window manager
// keeps it above that window. Left to the toolkit, the owner would be whichever
// window it finds active, which just after another dialog has closed, or without a
// window manager, can be the main frame behind the window that asked. Null only
// where no window asked; the toolkit then picks one.

/// Formats `format` with `args` and shows it in a modal box over `owner`, with that
/// caption (a null caption counts as empty) and the toolkit's message-box `style` bits.
void showMessageBox(wxWindow* owner, const char* caption, long style, const char* format, va_list args);

/// An error box: caption "Error" (through the translation lookup), wxOK | wxICON_ERROR.
void showError(wxWindow* owner, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// A warning box: caption "Warning" (through the translation lookup),
/// wxOK | wxICON_EXCLAMATION.
void showWarning(wxWindow* owner, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// An error box of two parts: `leadIn` (what failed), an empty line, then `reason`.
void showLeadInError(wxWindow* owner, const char* leadIn, const char* reason);

/// The error box of a rejected setting: "Error when committing setting:", an empty
/// line, then `message` (as a rule a caught data::_::_Exception's text).
void showCommitError(wxWindow* owner, const std::string& message);

/// Asks for a file with the "Save Data" dialog and writes `data` there with
/// data::saveData (a hex dump for ".hex", raw bytes otherwise). A name typed without
/// an extension, and naming nothing that exists, gets the selected filter's (".bin"
/// or ".hex"); if that name exists already, the user is asked before it is replaced.
/// A picked name that exists is written as it stands. A failure is shown as
/// "Error writing data:", an empty line and the reason; nothing escapes. The dialog,
/// its question and its error box are all owned by `owner`.
void saveDataDialog(wxWindow* owner, const std::string& data);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
