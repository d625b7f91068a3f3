#include "ui/wx/file_dialog_path.hpp"

#include "data/file_name.hpp"
#include "ui/wx/display_text.hpp"
#include "ui/wx/gtk_function.hpp"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>

#include <sys/stat.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

const char* const kReplaceLeadIn = "A file named \"";
const char* const kReplaceQuestion = "\" already exists.\n\nDo you want to replace it?";

#ifdef __WXGTK__
// GTK's chooser names its file in the file system's own bytes, but wx 3.2 reads them
// as strict UTF-8, whatever wxConvFileName is: its GetPath, GetDirectory and
// GetFilename come out empty for a name in Latin-1 (or for any name that is not
// ASCII where the locale makes file names Latin-1). The bytes are taken from the
// chooser itself. Its two functions are looked up at run time, since the program is
// built without GTK's headers; the toolkit has loaded GTK long before.
std::string chooserFileName(const wxFileDialog& dialog)
{
    using GetFileName = char* (*)(void* chooser);
    using Release = void (*)(void* memory);
    static const auto getFileName = gtkFunction<GetFileName>("gtk_file_chooser_get_filename");
    static const auto release = gtkFunction<Release>("g_free");
    void* const chooser = dialog.GetHandle();
    if (getFileName == nullptr || release == nullptr || chooser == nullptr)
        return std::string();
    char* const name = getFileName(chooser);
    if (name == nullptr)
        return std::string();
    std::string bytes(name);
    release(name);
    return bytes;
}
#else
std::string chooserFileName(const wxFileDialog& /*dialog*/)
{
    return std::string();
}
#endif

/// A file name wx keeps as text, in the bytes wx's file-name conversion gives back.
std::string fileSystemBytes(const wxString& name)
{
    const wxScopedCharBuffer bytes = name.mb_str(*wxConvFileName);
    if (bytes.data() != nullptr && (bytes.length() != 0 || name.empty()))
        return std::string(bytes.data(), bytes.length());
    // Text that the conversion cannot give (a character the locale's encoding lacks)
    // keeps its UTF-8 bytes rather than becoming nothing.
    return name.utf8_string();
}

/// The last element of a path: the name of the file itself.
std::string lastElement(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Anything at all of that name, a link that leads nowhere included.
bool existsAtAll(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool isExistingFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withFilterExtension(const std::string& path, int filterIndex,
                                const std::vector<std::string>& filterExtensions)
{
    if (filterIndex < 0 || static_cast<std::size_t>(filterIndex) >= filterExtensions.size())
        return path;
    const std::string name = lastElement(path);
    if (name.empty() || !data::fileNameExtension(name).empty() || existsAtAll(path))
        return path;
    return path + filterExtensions[static_cast<std::size_t>(filterIndex)];
}

// The question is the dialog's own, so it is owned by the window that owns the dialog.
bool confirmReplace(const wxFileDialog& dialog, const std::string& path)
{
    const wxString text = displayText(kReplaceLeadIn + lastElement(path) + kReplaceQuestion);
    wxMessageDialog question(dialog.GetParent(), text, wxGetTranslation(dialog.GetMessage()),
                             wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

} // namespace

std::string fileDialogPath(const wxFileDialog& dialog)
{
    const std::string chosen = chooserFileName(dialog);
    if (!chosen.empty())
        return chosen;
    wxString path = dialog.GetPath();
    if (path.empty() && !dialog.GetFilename().empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    return fileSystemBytes(path);
}

bool askSavePath(wxFileDialog& dialog, const std::vector<std::string>& filterExtensions, std::string& path)
{
    for (;;) {
        if (dialog.ShowModal() == wxID_CANCEL)
            return false;
        const std::string chosen = fileDialogPath(dialog);
        const std::string completed = withFilterExtension(chosen, dialog.GetFilterIndex(), filterExtensions);
        // The dialog asked about the typed name only; the completed one is asked here.
        if (completed != chosen && isExistingFile(completed) && !confirmReplace(dialog, completed))
            continue;
        path = completed;
        return true;
    }
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
