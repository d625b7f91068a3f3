#include "ui/wx/list_heading.hpp"

#include <wx/listctrl.h>
#include <wx/renderer.h>

#ifdef __WXGTK__
#include "ui/wx/gtk_function.hpp"
#endif

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// The name the generic list gives its heading window.
const char* const kHeadingWindowName = "wxlistctrlcolumntitles";

wxWindow* headingWindow(wxListCtrl* list)
{
    if (list == nullptr || !list->InReportView() || list->HasFlag(wxLC_NO_HEADER))
        return nullptr;
    for (wxWindow* child : list->GetChildren())
        if (child->GetName() == kHeadingWindowName)
            return child;
    return nullptr;
}

#ifdef __WXGTK__
/// The height GTK gives the heading button of a tree view made now, or 0 when GTK's
/// functions are not to be had. The functions are looked up at run time, since the
/// program is built without GTK's headers; the toolkit has loaded GTK long before.
/// The tree view is made and destroyed here, never shown: only a button made now is
/// measured with the text size in force now.
int gtkHeadingHeightNow()
{
    using Widget = void;
    using NewWindow = Widget* (*)(int type);
    using NewWidget = Widget* (*)();
    using NewColumn = void* (*)();
    using Add = void (*)(Widget * container, Widget * child);
    using AppendColumn = int (*)(Widget * view, void* column);
    using ColumnButton = Widget* (*)(void* column);
    using PreferredHeight = void (*)(Widget * widget, int* minimum, int* natural);
    using Destroy = void (*)(Widget * widget);
    constexpr int kToplevelWindow = 0; // GTK_WINDOW_TOPLEVEL
    static const auto newWindow = gtkFunction<NewWindow>("gtk_window_new");
    static const auto newView = gtkFunction<NewWidget>("gtk_tree_view_new");
    static const auto newColumn = gtkFunction<NewColumn>("gtk_tree_view_column_new");
    static const auto add = gtkFunction<Add>("gtk_container_add");
    static const auto appendColumn = gtkFunction<AppendColumn>("gtk_tree_view_append_column");
    static const auto columnButton = gtkFunction<ColumnButton>("gtk_tree_view_column_get_button");
    static const auto preferredHeight = gtkFunction<PreferredHeight>("gtk_widget_get_preferred_height");
    static const auto destroy = gtkFunction<Destroy>("gtk_widget_destroy");
    if (newWindow == nullptr || newView == nullptr || newColumn == nullptr || add == nullptr ||
        appendColumn == nullptr || columnButton == nullptr || preferredHeight == nullptr || destroy == nullptr)
        return 0;

    Widget* const window = newWindow(kToplevelWindow);
    Widget* const view = newView();
    add(window, view);
    void* const column = newColumn();
    appendColumn(view, column);
    int height = 0;
    if (Widget* const button = columnButton(column)) {
        int minimum = 0;
        preferredHeight(button, &minimum, &height);
    }
    destroy(window);
    return height;
}
#endif

} // namespace

int listHeadingHeightNow(wxWindow* window)
{
#ifdef __WXGTK__
    if (const int height = gtkHeadingHeightNow(); height > 0)
        return height;
#endif
    return wxRendererNative::Get().GetHeaderButtonHeight(window);
}

int listHeadingHeight(wxListCtrl* list)
{
    wxWindow* const heading = headingWindow(list);
    return heading != nullptr ? heading->GetMinSize().y : 0;
}

void fitListHeading(wxListCtrl* list)
{
    wxWindow* const heading = headingWindow(list);
    if (heading == nullptr)
        return;
    const int height = listHeadingHeightNow(list);
    if (height == heading->GetMinSize().y)
        return;
    // The list lays its heading and its rows out in a sizer of its own, the heading at
    // its minimum height.
    heading->SetMinSize(wxSize(heading->GetMinSize().x, height));
    list->Layout();
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
