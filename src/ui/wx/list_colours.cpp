#include "ui/wx/list_colours.hpp"

#include <wx/listctrl.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// The colours the list takes when it is made, read anew: the toolkit reads them from
/// a freshly made native list's style, so they are the theme's in force now.
void applySystemColours(wxListCtrl* list)
{
    const wxVisualAttributes colours = wxListCtrl::GetClassDefaultAttributes();
    // The list draws in two windows of its own, the rows and the headings: both take
    // the list's text colour, the rows also its body. The header's face is drawn over
    // the whole headings window in the theme's own look, so its background is not seen.
    for (wxWindow* part : list->GetChildren()) {
        part->SetOwnBackgroundColour(colours.colBg);
        part->SetOwnForegroundColour(colours.colFg);
    }
    list->Refresh();
}

} // namespace

void followSystemColours(wxListCtrl* list)
{
    if (list == nullptr)
        return;
    list->Bind(wxEVT_SYS_COLOUR_CHANGED, [list](wxSysColourChangedEvent& event) {
        event.Skip();
        // Read once the toolkit has handled the whole change, not in its midst: the
        // system colours can still be the old theme's while the event is delivered.
        list->CallAfter([list] { applySystemColours(list); });
    });
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
