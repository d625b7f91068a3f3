/*
 * Shows the About dialog: the splash picture, the program's name line, a release line and an OK
 * button, stacked in one vertical sizer. It can be made in two steps (default constructor, then
 * Create) or in one, where the full constructor calls Create. Create makes the window, adds the
 * controls and then fits and centres the dialog. Bitmaps come from the About picture table.
 */
#include "ui/wx/about_dialog.hpp"

#include "resources/pictures.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

// Matches the 300x200 splash picture, so the control gets its full size.
const wxSize kPictureSize(300, 200);
const wxSize kSpacer(5, 5);
constexpr int kBorder = 5;

} // namespace

// Dynamic creation needs the default constructor, which is why two-step creation exists.
wxIMPLEMENT_DYNAMIC_CLASS(_About, wxDialog);

// OK (wxID_OK) and the close box end the dialog through wxDialog's own handling.
wxBEGIN_EVENT_TABLE(_About, wxDialog)
wxEND_EVENT_TABLE()

_About::_About() = default;

_About::_About(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
               const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

_About::~_About() = default;

bool _About::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                    const wxSize& size, long style)
{
    // The window must exist before the controls can take it as their parent. Fitting comes last so
    // that it sees every control.
    createDialogWindow(this, parent, id, caption, pos, size, style);
    CreateControls();
    fitAndCentreDialog(this);
    // Always reports success, whatever the helpers met.
    return true;
}

void _About::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The dialog takes ownership of the sizer and deletes it with itself.
    SetSizer(top);

    auto* picture = new wxStaticBitmap(this, wxID_STATIC, GetBitmapResource("splash.xpm"),
                                       wxDefaultPosition, kPictureSize);
    top->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    top->Add(kSpacer.x, kSpacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);

    auto* name = new wxStaticText(this, wxID_STATIC, _("Korvex Deskora - v1.11"));
    top->Add(name, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);
    auto* released = new wxStaticText(this, wxID_STATIC, _("2013-07-23"));
    top->Add(released, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);

    top->Add(kSpacer.x, kSpacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    top->Add(kSpacer.x, kSpacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);

    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    top->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
}

bool _About::ShowToolTips() { return true; }

// An unknown name gives an empty bitmap.
wxBitmap _About::GetBitmapResource(const wxString& name) { return aboutPicture(name); }

// The dialog has no icon: every name gives wxNullIcon.
wxIcon _About::GetIconResource(const wxString&) { return wxNullIcon; }

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
