/*
 * Shows modal one-button message boxes and the byte-data save dialog. showError and showWarning
 * take printf-style arguments and hand their va_list to showCaptioned, which translates the
 * caption and passes it on as UTF-8. showMessageBox then formats the text with formatNarrow and
 * converts it once with displayText. showLeadInError and showCommitError build on showError.
 * saveDataDialog gets a path from askSavePath, writes it with data::saveData, and turns a caught
 * _Exception into an error box.
 */
#include "ui/wx/message_boxes.hpp"

#include "data/data_file.hpp"
#include "data/exception.hpp"
#include "ui/wx/display_text.hpp"
#include "ui/wx/file_dialog_path.hpp"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

const char* const kErrorCaption = "Error";
const char* const kWarningCaption = "Warning";
const char* const kCommitErrorLeadIn = "Error when committing setting:";
const char* const kSaveErrorLeadIn = "Error writing data:";

const char* const kSaveDataTitle = "Save Data";
const char* const kSaveDataFilter = "Binary (*.bin)|*.bin|Hex (*.hex)|*.hex";
// The extension of each filter above, in the same order.
const std::vector<std::string> kSaveDataExtensions{".bin", ".hex"};

// Formats in two passes: first measure, then write. A null format, an empty result or a vsnprintf
// failure (negative length) gives an empty string. For example, "%d" with 42 measures 2, fills a
// 3-byte buffer including the terminator, and is trimmed back to 2.
std::string formatNarrow(const char* format, va_list args)
{
    if (format == nullptr)
        return std::string();
    // The measuring call consumes the va_list it is given, so it works on a copy and the original
    // stays usable for the second call.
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

void showCaptioned(wxWindow* owner, const char* untranslatedCaption, long style, const char* format,
                   va_list args)
{
    // showMessageBox reads the caption as UTF-8 and rebuilds it with FromUTF8, so the translated
    // caption is handed on in that encoding.
    const wxScopedCharBuffer caption = wxGetTranslation(untranslatedCaption).utf8_str();
    showMessageBox(owner, caption.data(), style, format, args);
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
    // Both parts are passed as arguments, not put into the format, so a percent sign in the reason
    // is shown unchanged.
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
    // When askSavePath gives false, nothing is written and no box is shown.
    if (!askSavePath(dialog, kSaveDataExtensions, path))
        return;
    try {
        data::saveData(path, data);
    } catch (const data::_::_Exception& error) {
        showLeadInError(owner, kSaveErrorLeadIn, error.message.c_str());
    }
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
