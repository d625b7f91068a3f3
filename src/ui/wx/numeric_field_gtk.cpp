/*
 * Keeps GTK from putting text that is not digits into the numeric fields by paths that raise no wx
 * event, and reads whether a middle click pastes. The GTK and GLib functions are looked up by name
 * into one shared table, built on first use. Each feature runs only when the pointers it needs are
 * non-null, and otherwise does nothing. A handler connected to the entry's drag-data-received
 * signal checks the dropped text. When that text is not all digits, it finishes the drag as failed
 * and stops the signal. Without GTK, both entry points do nothing except report that pasting is
 * on.
 */
#include "ui/wx/numeric_field_gtk.hpp"

#include "ui/wx/gtk_function.hpp"
#include "ui/wx/numeric_text.hpp"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

#ifdef __WXGTK__
namespace {

// GTK's and GLib's functions, declared here and looked up at run time.
using Widget = void;
using DragContext = void;
using SelectionData = void;
using Callback = void (*)();
using ConnectData = unsigned long (*)(void* instance, const char* signal, Callback handler, void* data,
                                      void (*destroyData)(void*, void*), int flags);
using StopEmission = void (*)(void* instance, const char* signal);
using SelectionText = unsigned char* (*)(SelectionData* data);
using DragFinish = void (*)(DragContext* context, int success, int del, unsigned time);
using Release = void (*)(void* memory);
using GetHints = unsigned (*)(Widget* entry);
using SetHints = void (*)(Widget* entry, unsigned hints);
using DefaultSettings = void* (*)();
using GetProperty = void (*)(void* object, const char* firstName, ...);

/// GTK_INPUT_HINT_NO_EMOJI of GtkInputHints.
constexpr unsigned kNoEmojiHint = 1u << 10;

// Any pointer here may be null. The drop handler calls selectionText, release, dragFinish and
// stopEmission without checking them, so it is connected only when dropsLoaded confirms that
// connect and all four of those are set.
struct Gtk
{
    ConnectData connect = gtkFunction<ConnectData>("g_signal_connect_data");
    StopEmission stopEmission = gtkFunction<StopEmission>("g_signal_stop_emission_by_name");
    SelectionText selectionText = gtkFunction<SelectionText>("gtk_selection_data_get_text");
    DragFinish dragFinish = gtkFunction<DragFinish>("gtk_drag_finish");
    Release release = gtkFunction<Release>("g_free");
    GetHints getHints = gtkFunction<GetHints>("gtk_entry_get_input_hints");
    SetHints setHints = gtkFunction<SetHints>("gtk_entry_set_input_hints");
    DefaultSettings defaultSettings = gtkFunction<DefaultSettings>("gtk_settings_get_default");
    GetProperty getProperty = gtkFunction<GetProperty>("g_object_get");

    bool dropsLoaded() const { return connect && stopEmission && selectionText && dragFinish && release; }
};

const Gtk& gtk()
{
    // A function-local static, so the lookups run once on the first call and every later call
    // shares the same table.
    static const Gtk functions;
    return functions;
}

// Runs before the field's own handler, which would take the text in: a drop whose
// text is not digits ends here, turned down, before the field changes at all.
void onDragDataReceived(Widget* entry, DragContext* context, int /*x*/, int /*y*/, SelectionData* data,
                        unsigned /*info*/, unsigned time, void* /*unused*/)
{
    // A null result means the selection holds no text. A non-null result is memory that must go
    // back through release, and it is freed before the digit verdict is acted on, so both outcomes
    // free it.
    unsigned char* const text = gtk().selectionText(data);
    if (text == nullptr)
        return; // no text: the field turns it down itself
    const bool digits = isDigitsOnly(reinterpret_cast<const char*>(text));
    gtk().release(text);
    if (digits)
        return;
    wxBell();
    // Reports the drop as unsuccessful with no delete. Stopping the emission then keeps the
    // field's own later handler from ever inserting the text.
    gtk().dragFinish(context, 0, 0, time);
    gtk().stopEmission(entry, "drag-data-received");
}

} // namespace

void keepDropsAndEmojiToDigits(wxTextCtrl* field)
{
    Widget* const entry = field->GetHandle();
    // With no native handle there is nothing to connect a signal to or set hints on.
    if (entry == nullptr)
        return;
    if (gtk().dropsLoaded())
        gtk().connect(entry, "drag-data-received", reinterpret_cast<Callback>(&onDragDataReceived), nullptr,
                      nullptr, 0);
    if (gtk().getHints && gtk().setHints)
        gtk().setHints(entry, gtk().getHints(entry) | kNoEmojiHint);
}

bool middleClickPastes()
{
    // If either function or the settings object is missing, the answer falls back to true.
    if (!gtk().defaultSettings || !gtk().getProperty)
        return true;
    void* const settings = gtk().defaultSettings();
    if (settings == nullptr)
        return true;
    // Starts at 1, so true is still returned if the property is not written. The property name
    // list passed to g_object_get must end with a null pointer, which the cast supplies as a real
    // pointer rather than an integer.
    int pastes = 1; // a gboolean
    gtk().getProperty(settings, "gtk-enable-primary-paste", &pastes, static_cast<void*>(nullptr));
    return pastes != 0;
}
#else
void keepDropsAndEmojiToDigits(wxTextCtrl* /*field*/)
{}

bool middleClickPastes()
{
    return true;
}
#endif

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
