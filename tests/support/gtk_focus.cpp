/*
 * Reads the keyboard focus and widget states that GTK itself holds for wx windows, calling GTK
 * functions looked up at run time through the widgets that GetHandle returns. The Gtk struct
 * resolves all six functions once, on the first call to gtk(). Each query checks loaded() before
 * calling any of them, and answers false or null when a function is missing. waitForRealFocus
 * joins wx's own focus wait to the GTK check in gtkFocusIsIn.
 */
#include "gtk_focus.hpp"

#include "gtk_function.hpp"
#include "gui_waits.hpp"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace korvex_test {
namespace {

// GTK's headers are not installed: the few functions are declared here.
using GtkWidget = void;
using Flag = int;
using WidgetTest = Flag (*)(GtkWidget*);
using WidgetPair = Flag (*)(GtkWidget*, GtkWidget*);
using WindowFocus = GtkWidget* (*)(GtkWidget*);
using StateFlags = unsigned (*)(GtkWidget*);
using CurrentGrab = GtkWidget* (*)();

/// GTK_STATE_FLAG_ACTIVE and GTK_STATE_FLAG_FOCUSED of GtkStateFlags.
constexpr unsigned kStateActive = 1u << 0;
constexpr unsigned kStateFocused = 1u << 5;

struct Gtk
{
    WindowFocus windowGetFocus = neededGtkFunction<WindowFocus>("gtk_window_get_focus");
    WidgetTest hasFocus = neededGtkFunction<WidgetTest>("gtk_widget_has_focus");
    WidgetPair isAncestor = neededGtkFunction<WidgetPair>("gtk_widget_is_ancestor");
    StateFlags stateFlags = neededGtkFunction<StateFlags>("gtk_widget_get_state_flags");
    CurrentGrab currentGrab = neededGtkFunction<CurrentGrab>("gtk_grab_get_current");
    WidgetTest isMapped = neededGtkFunction<WidgetTest>("gtk_widget_get_mapped");

    // True only when all six lookups succeeded. neededGtkFunction has already failed the test once
    // for each one that is missing.
    bool loaded() const { return windowGetFocus && hasFocus && isAncestor && stateFlags && currentGrab && isMapped; }
};

const Gtk& gtk()
{
    // A function-local static is initialised once, so the dlsym lookups and their failure reports
    // happen only on the first call.
    static const Gtk functions;
    return functions;
}

} // namespace

bool gtkFocusIsIn(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (!gtk().loaded() || !top)
        return false;
    GtkWidget* widget = window->GetHandle();
    GtkWidget* focus = gtk().windowGetFocus(top->GetHandle());
    // isAncestor(focus, widget) accepts a focus widget inside the window's own widget, as in a
    // composite control. hasFocus is still needed because a top-level window keeps its focus
    // widget even while it is inactive.
    return focus && (focus == widget || gtk().isAncestor(focus, widget)) && gtk().hasFocus(focus);
}

bool gtkShowsFocus(wxWindow* window)
{
    if (!gtk().loaded())
        return false;
    GtkWidget* widget = window->GetHandle();
    return gtk().hasFocus(widget) || (gtk().stateFlags(widget) & kStateFocused) != 0;
}

bool gtkShowsPressed(wxWindow* window)
{
    return gtk().loaded() && (gtk().stateFlags(window->GetHandle()) & kStateActive) != 0;
}

const void* gtkOpenPopup()
{
    if (!gtk().loaded())
        return nullptr;
    GtkWidget* grab = gtk().currentGrab();
    // A grab held by a widget that is not mapped is not counted as an open popup.
    return grab && gtk().isMapped(grab) ? grab : nullptr;
}

bool waitForRealFocus(wxWindow* window)
{
    return waitForFocus(window) &&
           waitUntil([window] { return gtkFocusIsIn(window); }, "GTK's focus widget is the window or inside it");
}

} // namespace korvex_test
