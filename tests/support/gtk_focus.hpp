#pragma once

// What GTK itself holds of the keyboard focus, read from the widgets behind the
// toolkit's windows (GetHandle): the focus widget of a top-level window, and whether a
// widget has the keyboard focus and is in its focused state, which is what makes it
// draw its focus frame (and, beside it, whether a button is held pressed and which
// menu holds the keys). wx's own
// record of the focus (wxWindow::FindFocus) is kept apart from GTK's, so a test that
// wants the focus a user sees asks both.

class wxWindow;

namespace korvex_test {

/// True when GTK's focus widget of the window's top-level window is the window's own
/// widget or one inside it, and that widget has the keyboard focus: typed keys go there.
bool gtkFocusIsIn(wxWindow* window);

/// True while the window's own widget is in GTK's focused state or has the keyboard
/// focus, either of which draws it as focused.
bool gtkShowsFocus(wxWindow* window);

/// True while the window's own widget is in GTK's pressed (active) state: a button held
/// down by the pointer, or pressed by its mnemonic until GTK lets it go.
bool gtkShowsPressed(wxWindow* window);

/// The widget of the menu or popover that is open now and holds GTK's grab, so that
/// keys and clicks go to it; null while none is open.
const void* gtkOpenPopup();

/// Waits until the window has the focus as the user sees it: wx's record (waitForFocus)
/// and GTK's focus widget both are on the window or inside it.
bool waitForRealFocus(wxWindow* window);

} // namespace korvex_test
