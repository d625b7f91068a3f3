#pragma once

// The file a file dialog was answered with, as the file system names it, and the save
// dialogs' completion of a bare name with the selected filter's extension.

#include <string>
#include <vector>

class wxFileDialog;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The path a file dialog was answered with, byte for byte as the file system names
/// it, in every locale: the file the dialog listed and the user picked or typed. GTK's
/// chooser knows its full path only once it has really been shown; a dialog answered
/// without being shown (a modal dialog hook) still knows its folder and file name, so
/// the path is built from those. Empty only when the dialog names no file at all.
std::string fileDialogPath(const wxFileDialog& dialog);

/// Shows the save dialog until it is cancelled (false) or names a file (true, `path`
/// set). GTK's save dialog takes a bare name as it is typed, so a name without an
/// extension that names nothing existing gets the selected filter's, filter i's being
/// `filterExtensions[i]`. When that longer name is an existing file the user is asked
/// before it is replaced, and a "no" returns to the dialog, as the dialog's own
/// question does. A name that exists is one the user picked (and confirmed replacing):
/// it is written as it stands, be it a file or a device.
bool askSavePath(wxFileDialog& dialog, const std::vector<std::string>& filterExtensions, std::string& path);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
