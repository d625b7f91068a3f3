#include "ui/wx/message_boxes.hpp"

#include "data/data_file.hpp"
#include "data/exception.hpp"
#include "data/file_name.hpp"
#include "ui/wx/display_text.hpp"
#include "ui/wx/file_dialog_path.hpp"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cstdio>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

const char* const kErrorCaption = "Error";
const char* const kWarningCaption = "Warning";
const char* const kCommitErrorLeadIn = "Error when committing setting:";
const char* const kSaveErrorLeadIn = "Error writing data:";

const char* const kSaveDataTitle = "Save Data";
const char* const kSaveDataFilter = "Binary (*.bin)|*.bin|Hex (*.hex)|*.hex";
// The extension of each filter above, in the same order.
const char* const kSaveDataExtensions[] = {".bin", ".hex"};
const int kSaveDataFilterCount = sizeof(kSaveDataExtensions) / sizeof(kSaveDataExtensions[0]);
const char* const kReplaceFormat = "A file named \"%s\" already exists.\n\nDo you want to replace it?";

std::string formatNarrow(const char* format, va_list args)
{
    if (format == nullptr)
        return std::string();
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string formatNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatNarrow(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatNarrow(format, args);
    va_end(args);
    return text;
}

void showCaptioned(wxWindow* owner, const char* untranslatedCaption, long style, const char* format,
                   va_list args)
{
    const wxScopedCharBuffer caption = wxGetTranslation(untranslatedCaption).utf8_str();
    showMessageBox(owner, caption.data(), style, format, args);
}

// GTK's save dialog takes a bare name as it is typed; the file's format follows
// the extension alone, so the selected filter's extension is added here. A name
// that exists is one the user picked (and confirmed replacing): it is written as
// it stands, be it a file or a device.
wxString withFilterExtension(const wxString& path, int filterIndex)
{
    if (filterIndex < 0 || filterIndex >= kSaveDataFilterCount)
        return path;
    const wxFileName name(path);
    if (name.GetFullName().empty())
        return path;
    if (!data::fileNameExtension(name.GetFullName().utf8_string()).empty())
        return path;
    if (wxFileName::Exists(path, wxFILE_EXISTS_ANY))
        return path;
    return path + kSaveDataExtensions[filterIndex];
}

bool confirmReplace(wxWindow* owner, const wxString& path)
{
    const std::string text =
        formatNarrow(kReplaceFormat, wxFileName(path).GetFullName().utf8_string().c_str());
    wxMessageDialog question(owner, displayText(text), wxGetTranslation(kSaveDataTitle),
                             wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

// The chosen path, or false when the user cancelled.
bool askSavePath(wxWindow* owner, wxFileDialog& dialog, std::string& path)
{
    for (;;) {
        if (dialog.ShowModal() == wxID_CANCEL)
            return false;
        const wxString chosen = fileDialogPath(dialog);
        const wxString completed = withFilterExtension(chosen, dialog.GetFilterIndex());
        // The dialog asked about the typed name only; the completed one is asked here,
        // and a "no" returns to the dialog, as the dialog's own question does.
        if (completed != chosen && wxFileExists(completed) && !confirmReplace(owner, completed))
            continue;
        path = std::string(completed.fn_str());
        return true;
    }
}

} // namespace

void showMessageBox(wxWindow* owner, const char* caption, long style, const char* format, va_list args)
{
    const wxString message = displayText(formatNarrow(format, args));
    const wxString title = caption == nullptr ? wxString() : wxString::FromUTF8(caption);
    wxMessageDialog box(owner, message, title, style);
    box.ShowModal();
}

void showError(wxWindow* owner, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    showCaptioned(owner, kErrorCaption, wxOK | wxICON_ERROR, format, args);
    va_end(args);
}

void showWarning(wxWindow* owner, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    showCaptioned(owner, kWarningCaption, wxOK | wxICON_EXCLAMATION, format, args);
    va_end(args);
}

void showLeadInError(wxWindow* owner, const char* leadIn, const char* reason)
{
    showError(owner, "%s\n\n%s", leadIn, reason);
}

void showCommitError(wxWindow* owner, const std::string& message)
{
    showLeadInError(owner, kCommitErrorLeadIn, message.c_str());
}

void saveDataDialog(wxWindow* owner, const std::string& data)
{
    wxFileDialog dialog(owner, kSaveDataTitle, wxEmptyString, wxEmptyString, kSaveDataFilter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    std::string path;
    if (!askSavePath(owner, dialog, path))
        return;
    try {
        data::saveData(path, data);
    } catch (const data::_::_Exception& error) {
        showLeadInError(owner, kSaveErrorLeadIn, error.message.c_str());
    }
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
