#include "hexedit/hex_data_area.hpp"

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace hexedit {

namespace {

#ifdef __WXGTK3__
/// Whether GTK draws the scrolled window's bars over its content: it then marks them
/// as overlay indicators, which the environment (GTK_OVERLAY_SCROLLING=0) and the
/// desktop's settings can turn off. GTK's functions are looked up in the running
/// program, which the toolkit links with, so that the control needs no GTK headers.
bool barsOverlay(void* widget)
{
    using GetType = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using GetBar = void* (*)(void*);
    using GetStyle = void* (*)(void*);
    using HasClass = int (*)(void*, const char*);
    static const auto scrolledWindowType =
        reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto verticalBar =
        reinterpret_cast<GetBar>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_vscrollbar"));
    static const auto styleOf = reinterpret_cast<GetStyle>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
    static const auto hasClass = reinterpret_cast<HasClass>(dlsym(RTLD_DEFAULT, "gtk_style_context_has_class"));
    if (!widget || !scrolledWindowType || !isA || !verticalBar || !styleOf || !hasClass)
        return false;
    if (!isA(widget, scrolledWindowType()))
        return false;
    void* bar = verticalBar(widget);
    void* style = bar ? styleOf(bar) : nullptr;
    return style && hasClass(style, "overlay-indicator");
}
#endif

} // namespace

DataArea::DataArea(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name)
{
}

wxSize DataArea::DoGetVirtualSize() const
{
    wxSize size = m_virtualSize;
    if (size.x < 0 || size.y < 0) {
        const wxSize client = GetClientSize();
        if (size.x < 0)
            size.x = client.x;
        if (size.y < 0)
            size.y = client.y;
    }
    return size;
}

void DataArea::DoGetClientSize(int* width, int* height) const
{
#ifdef __WXGTK3__
    if (barsOverlay(m_widget)) {
        // The data area has no border of its own.
        DoGetSize(width, height);
        return;
    }
#endif
    wxScrolledWindow::DoGetClientSize(width, height);
}

} // namespace hexedit
