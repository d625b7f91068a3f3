#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

class wxTopLevelWindow;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The pictures compiled into the program, each known by its name (".xpm" included).
/// Every lookup matches the name exactly, letter case included, and returns a new
/// bitmap on every call; an unknown name gives an empty bitmap equal to wxNullBitmap.

/// The main frame's pictures: "vantrel.xpm" (200x41 logo banner), the 12x12 bit-rate
/// button pictures "rate_enter_on.xpm", "rate_enter_off.xpm", "rate_reset_on.xpm",
/// "rate_reset_off.xpm", and the 100x100 SPI timing pictures "spi_mode0.xpm" to
/// "spi_mode3.xpm". This is the body of `_Shell::GetBitmapResource`.
wxBitmap shellPicture(const wxString& name);

/// The About dialog's one picture, "splash.xpm" (300x200). This is the body of
/// `_About::GetBitmapResource`.
wxBitmap aboutPicture(const wxString& name);

/// The 300x200 splash picture, for the splash screen.
wxBitmap splashPicture();

/// The multi-size icon known by `name`: "vtlogo" gives the maker's emblem at 16, 32
/// and 48 pixels on a transparent background; any other name gives an empty bundle.
/// GTK has no icon resources, so the icon is a bundle of compiled-in pictures.
wxIconBundle iconResource(const wxString& name);

/// Name of the frame icon.
extern const char* const kFrameIconName; // "vtlogo"

/// Sets the icon "vtlogo" on the frame (called once by `_Shell::Create`). A missing
/// icon is not reported: the frame keeps whatever icon the toolkit gives it.
void setFrameIcon(wxTopLevelWindow* frame);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
