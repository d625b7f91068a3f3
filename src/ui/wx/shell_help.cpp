// The main frame's Help menu: the two PDF manuals, the maker's web site and About.

#include "ui/wx/shell.hpp"

#include "app/help_documents.hpp"
#include "ui/wx/about_dialog.hpp"
#include "ui/wx/message_boxes.hpp"
#include "ui/wx/shell_ids.hpp"

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// Opens a manual; without a PDF reader (or without the file) tells where to get one,
/// in a box over `owner`.
void openPdf(wxWindow* owner, const std::string& path)
{
    if (app::shellOpen(path))
        return;
    const std::string text =
        std::string(wxGetTranslation("Unable to open the requested PDF file.\n\n"
                                     "A PDF reader such as Acrobat Reader is required.\n"
                                     "It can be downloaded for free from this URL:\n\n")
                        .utf8_str()) +
        shell_setting::pdfReaderDownloadUrl + "\n";
    // An argument, never the format: the text is shown exactly as it stands.
    showError(owner, "%s", text.c_str());
}

} // namespace

void _Shell::onManual(wxCommandEvent& /*event*/)
{
    openPdf(this, app::guiManualPath());
}

void _Shell::onDatasheet(wxCommandEvent& /*event*/)
{
    openPdf(this, app::datasheetPath());
}

void _Shell::onWebsite(wxCommandEvent& /*event*/)
{
    const std::string url = app::webSiteUrl();
    if (app::shellOpen(url))
        return;
    const std::string format(
        wxGetTranslation("Unable to open the requested URL:\n\n%s\n\nPlease check your web browser configuration.\n")
            .utf8_str());
    showError(this, format.c_str(), url.c_str());
}

void _Shell::onAbout(wxCommandEvent& /*event*/)
{
    _About dialog(this, shell_id::aboutDialog, _("About Korvex"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.ShowModal();
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
