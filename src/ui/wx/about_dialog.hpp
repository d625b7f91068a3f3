#pragma once

#include "ui/wx/panel.hpp"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The About box: the splash picture, the program's name and version and its release
/// date, closed with OK or the close box through the standard dialog behaviour.
/// `gui` stays null; nothing here reads it.
class _About : public wxDialog, public _Panel
{
    wxDECLARE_DYNAMIC_CLASS(_About);
    wxDECLARE_EVENT_TABLE();

public:
    /// The id the Help menu's About command gives the dialog.
    enum
    {
        ID_ABOUT_DIALOG = 20000
    };

    /// The style the About command opens the dialog with: no resize border.
    static constexpr long DIALOG_STYLE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

    _About();
    _About(wxWindow* parent, wxWindowID id, const wxString& caption,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = DIALOG_STYLE);
    ~_About() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = DIALOG_STYLE);
    void CreateControls();

    static bool ShowToolTips();
    /// A new bitmap of the built-in splash picture for exactly "splash.xpm"; the null
    /// bitmap for any other name.
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
