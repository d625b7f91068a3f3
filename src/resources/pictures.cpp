/*
 * Builds wxWidgets bitmaps and icon bundles from XPM pictures compiled into the program, looked up
 * by name. Two name tables, one for the main frame and one for the About dialog, are searched in
 * order by one shared template, and a match builds a new bitmap from the XPM lines on each call.
 * The frame icon is a bundle of three sizes, given only for its single icon name, and setFrameIcon
 * fetches it by that name. Only constant tables are shared, so calls need no order.
 */
#include "resources/pictures.hpp"

#include <wx/icon.h>
#include <wx/toplevel.h>


namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

// The XPM data, drawn by generate_pictures.py beside these files.
#include "resources/vantrel.xpm"
#include "resources/rate_enter_on.xpm"
#include "resources/rate_enter_off.xpm"
#include "resources/rate_reset_on.xpm"
#include "resources/rate_reset_off.xpm"
#include "resources/spi_mode0.xpm"
#include "resources/spi_mode1.xpm"
#include "resources/spi_mode2.xpm"
#include "resources/spi_mode3.xpm"
#include "resources/splash.xpm"
#include "resources/vtlogo16.xpm"
#include "resources/vtlogo32.xpm"
#include "resources/vtlogo48.xpm"

// Both pointers refer to static data, so a table entry owns nothing.
struct NamedPicture
{
    const char* name;
    const char* const* xpm;
};

// In the order the frame's lookup compares them.
const NamedPicture kShellPictures[] = {
    {"vantrel.xpm", vantrel_xpm},
    {"rate_enter_on.xpm", rate_enter_on_xpm},
    {"rate_enter_off.xpm", rate_enter_off_xpm},
    {"rate_reset_on.xpm", rate_reset_on_xpm},
    {"rate_reset_off.xpm", rate_reset_off_xpm},
    {"spi_mode0.xpm", spi_mode0_xpm},
    {"spi_mode1.xpm", spi_mode1_xpm},
    {"spi_mode2.xpm", spi_mode2_xpm},
    {"spi_mode3.xpm", spi_mode3_xpm},
};

const NamedPicture kAboutPictures[] = {
    {"splash.xpm", splash_xpm},
};

// The frame icon at 16, 32 and 48 pixels.
const char* const* const kFrameIconPictures[] = {vtlogo16_xpm, vtlogo32_xpm, vtlogo48_xpm};

// The array size is a template parameter, so the loop always covers every entry of whichever table
// is passed.
template <std::size_t N>
wxBitmap findPicture(const NamedPicture (&pictures)[N], const wxString& name)
{
    for (const NamedPicture& picture : pictures) {
        // Exact and case-sensitive: "SPI_MODE0.xpm" or "splash.xpm " is no picture.
        if (name == wxString::FromAscii(picture.name))
            return wxBitmap(picture.xpm);
    }
    // An unknown name ends the search here, and callers can tell by IsOk() being false.
    return wxNullBitmap;
}

} // namespace

const char* const kFrameIconName = "vtlogo";

wxBitmap shellPicture(const wxString& name)
{
    return findPicture(kShellPictures, name);
}

wxBitmap aboutPicture(const wxString& name)
{
    return findPicture(kAboutPictures, name);
}

wxBitmap splashPicture()
{
    return wxBitmap(splash_xpm);
}

wxIconBundle iconResource(const wxString& name)
{
    wxIconBundle bundle;
    // Any other name returns the empty bundle before any icon is built.
    if (name != wxString::FromAscii(kFrameIconName))
        return bundle;
    // The icons go in as 16, 32, then 48 pixels, and the bundle picks a size for each use.
    for (const char* const* xpm : kFrameIconPictures)
        bundle.AddIcon(wxIcon(xpm));
    return bundle;
}

void setFrameIcon(wxTopLevelWindow* frame)
{
    // A null frame is skipped silently.
    if (frame != nullptr)
        frame->SetIcons(iconResource(kFrameIconName));
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
