#pragma once

// The heading of a report list as tall as the toolkit makes a list heading at the text
// size in force now. The generic list takes its heading's height from the toolkit's
// renderer, which on GTK measures one heading button once and keeps that measure when
// the desktop's text size changes: a list made or refitted after a change to a larger
// text size would clip its headings.

class wxListCtrl;
class wxWindow;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// The height of a list heading as the toolkit makes one now, for a list in `window`.
int listHeadingHeightNow(wxWindow* window);

/// The height the list gives its heading (0 for a list without one).
int listHeadingHeight(wxListCtrl* list);

/// Gives the list's heading the height of a heading made now and lays the list out
/// again when that changes it. A list without a heading, or a null list, is left alone.
void fitListHeading(wxListCtrl* list);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
