#pragma once

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The path a file dialog was answered with. GTK's dialog knows its full path only
/// once it has really been shown; a dialog answered without being shown (a modal
/// dialog hook) still knows its folder and file name, so the path is built from those.
inline wxString fileDialogPath(const wxFileDialog& dialog)
{
    wxString path = dialog.GetPath();
    if (path.empty() && !dialog.GetFilename().empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    return path;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
