/*
 * Inspects the GTK file chooser behind a wxFileDialog through GTK and GDK functions looked up by
 * name, and types text with synthetic X key presses. The Gtk struct resolves the functions once,
 * and each FileChooserView query first checks available(), answering empty, false or -1 when there
 * is no native widget or any lookup is missing. Typing takes two steps: prepareToType binds a
 * spare key code for each Latin-1 character the keyboard lacks and checks with a throwaway field
 * that its presses arrive, and typeText then sends only characters that already have a key code.
 */
#include "file_chooser.hpp"

#include "gtk_function.hpp"
#include "gui_waits.hpp"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <vector>

namespace korvex_test {

namespace {

/// GTK's answer for the accept button of a chooser dialog (GTK_RESPONSE_ACCEPT).
constexpr int kGtkResponseAccept = -3;
/// The last code point that is also its own X key symbol (Latin-1).
constexpr unsigned long kLastLatin1 = 0xFF;
/// Presses of a newly bound key before it must have reached the program.
constexpr int kNewKeyTries = 10;

// void* stands in for every GTK and GDK object, so no GTK header is needed; complete() treats any
// null member as a missing function.
struct Gtk
{
    using TextOf = char* (*)(void*);
    using FlagOf = int (*)(void*);
    using ButtonOf = void* (*)(void*, int);
    using Release = void (*)(void*);
    using DefaultDisplay = void* (*)();
    using KeymapOf = void* (*)(void*);
    using KeysFor = int (*)(void* keymap, unsigned keyval, void** keys, int* count);
    using EachChild = void (*)(void* widget, void* data);
    using ForAll = void (*)(void* container, EachChild each, void* data);
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using ModelOf = void* (*)(void* view);
    using RowsOf = int (*)(void* model, void* parent);

    TextOf fileName = gtkFunction<TextOf>("gtk_file_chooser_get_filename");
    TextOf folder = gtkFunction<TextOf>("gtk_file_chooser_get_current_folder");
    TextOf currentName = gtkFunction<TextOf>("gtk_file_chooser_get_current_name");
    FlagOf mapped = gtkFunction<FlagOf>("gtk_widget_get_mapped");
    FlagOf active = gtkFunction<FlagOf>("gtk_window_is_active");
    FlagOf sensitive = gtkFunction<FlagOf>("gtk_widget_is_sensitive");
    ButtonOf buttonFor = gtkFunction<ButtonOf>("gtk_dialog_get_widget_for_response");
    Release release = gtkFunction<Release>("g_free");
    DefaultDisplay defaultDisplay = gtkFunction<DefaultDisplay>("gdk_display_get_default");
    KeymapOf keymapOf = gtkFunction<KeymapOf>("gdk_keymap_get_for_display");
    KeysFor keysFor = gtkFunction<KeysFor>("gdk_keymap_get_entries_for_keyval");
    ForAll forAll = gtkFunction<ForAll>("gtk_container_forall");
    TypeOf containerType = gtkFunction<TypeOf>("gtk_container_get_type");
    TypeOf treeViewType = gtkFunction<TypeOf>("gtk_tree_view_get_type");
    IsA isA = gtkFunction<IsA>("g_type_check_instance_is_a");
    ModelOf modelOf = gtkFunction<ModelOf>("gtk_tree_view_get_model");
    RowsOf rowsOf = gtkFunction<RowsOf>("gtk_tree_model_iter_n_children");
    TypeOf entryType = gtkFunction<TypeOf>("gtk_entry_get_type");
    ModelOf completionOf = gtkFunction<ModelOf>("gtk_entry_get_completion");
    ModelOf completionModelOf = gtkFunction<ModelOf>("gtk_entry_completion_get_model");

    bool complete() const
    {
        return fileName && folder && currentName && mapped && active && sensitive && buttonFor && release &&
               defaultDisplay && keymapOf && keysFor && forAll && containerType && treeViewType && isA &&
               modelOf && rowsOf && entryType && completionOf && completionModelOf;
    }

    /// The first widget among `widget` and everything inside it, GTK's own parts
    /// included, that `matches`; null for none.
    void* widgetIn(void* widget, bool (*matches)(const Gtk&, void*)) const
    {
        if (matches(*this, widget))
            return widget;
        // Only containers have children; a non-matching leaf ends the search on this branch.
        if (!isA(widget, containerType()))
            return nullptr;
        struct Search
        {
            const Gtk* gtk;
            bool (*matches)(const Gtk&, void*);
            void* found;
        } search{this, matches, nullptr};
        // forall takes a plain C callback, so the lambda captures nothing and carries its state
        // through the data pointer; siblings after a match are still visited but skipped, so the
        // first match in depth-first order wins.
        forAll(
            widget,
            [](void* child, void* data) {
                auto* state = static_cast<Search*>(data);
                if (state->found == nullptr)
                    state->found = state->gtk->widgetIn(child, state->matches);
            },
            &search);
        return search.found;
    }

    /// The rows of a list model, -1 for no model.
    int rowsIn(void* model) const { return model != nullptr ? rowsOf(model, nullptr) : -1; }

    /// The toolkit's own key map gives the key symbol (it learns of a new map only
    /// once it has handled the server's notification).
    bool knowsKey(unsigned long symbol) const
    {
        // The entries array is allocated by GDK and freed here with g_free; keysFor fails when the
        // map has no key for the symbol.
        void* keys = nullptr;
        int count = 0;
        void* display = defaultDisplay();
        if (display == nullptr || !keysFor(keymapOf(display), static_cast<unsigned>(symbol), &keys, &count))
            return false;
        release(keys);
        return count > 0;
    }

    // The chooser getters hand over a newly allocated string, which is copied and freed here; null
    // becomes an empty string.
    std::string taken(char* text) const
    {
        if (text == nullptr)
            return std::string();
        std::string bytes(text);
        release(text);
        return bytes;
    }
};

const Gtk& gtk()
{
    static const Gtk functions;
    return functions;
}

Display* toolkitDisplay()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    // Null unless wxWidgets runs on X11, as the key binding below needs the Xlib display.
    return info.type == wxDisplayX11 ? static_cast<Display*>(info.dpy) : nullptr;
}

/// Makes some key code give the key symbol: an unused one is bound to it.
bool bindKeySymbol(Display* display, KeySym symbol)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    if (map == nullptr)
        return false;
    int spare = 0;
    // Searches from the highest code down for one whose every column is NoSymbol; 0 can mark "none
    // found" because X key codes start at 8.
    for (int code = last; code >= first && spare == 0; --code) {
        bool unused = true;
        for (int i = 0; i < perCode; ++i)
            unused = unused && map[(code - first) * perCode + i] == NoSymbol;
        if (unused)
            spare = code;
    }
    XFree(map);
    if (spare == 0)
        return false;
    KeySym both[] = {symbol, symbol}; // without and with Shift
    // One key code with two columns holding the same symbol, so the character comes out with or
    // without Shift.
    XChangeKeyboardMapping(display, spare, 2, both, 1);
    return waitUntil([display, symbol] { return XKeysymToKeycode(display, symbol) != 0 && gtk().knowsKey(symbol); },
                     "the toolkit knows the new key");
}

/// Presses the key into the field until the field shows it, a few times at most: for
/// a moment after the key map has changed the toolkit drops the new key's presses.
bool keyReaches(wxTextCtrl* field, unsigned long symbol)
{
    wxUIActionSimulator keys;
    // ChangeValue empties the field without a text event, and pressing stops at the first press
    // that shows, so at most ten presses leave one character.
    field->ChangeValue(wxEmptyString);
    for (int tries = 0; tries < kNewKeyTries && field->GetValue().empty(); ++tries) {
        keys.Char(static_cast<int>(symbol));
        drainEvents();
    }
    return field->GetValue() == wxString(wxUniChar(static_cast<unsigned>(symbol)));
}

/// The code points of UTF-8 text; false for text that is not UTF-8.
bool codePoints(const std::string& utf8, std::vector<unsigned long>& points)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the length; a continuation byte (10xxxxxx) or a lead
        // above 11110xxx gives 0 and rejects the text.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2
                                         : (lead >> 4) == 0xE   ? 3
                                         : (lead >> 3) == 0x1E  ? 4
                                                                : 0;
        if (length == 0 || i + length > utf8.size())
            return false;
        // The lead keeps its low 7 − length bits and each further byte adds six. Example: C3 A9
        // has length 2, 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        unsigned long point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return true;
}

} // namespace

// A dialog without a native widget leaves this null, and every query then reports the chooser
// unavailable.
FileChooserView::FileChooserView(const wxFileDialog& dialog) : m_widget(dialog.GetHandle()) {}

bool FileChooserView::available() const { return m_widget != nullptr && gtk().complete(); }

bool FileChooserView::isShown() const { return available() && gtk().mapped(m_widget); }

bool FileChooserView::hasKeyboard() const { return isShown() && gtk().active(m_widget); }

std::string FileChooserView::folder() const { return available() ? gtk().taken(gtk().folder(m_widget)) : ""; }

std::string FileChooserView::selected() const { return available() ? gtk().taken(gtk().fileName(m_widget)) : ""; }

std::string FileChooserView::typedName() const
{
    return available() ? gtk().taken(gtk().currentName(m_widget)) : "";
}

bool FileChooserView::acceptEnabled() const
{
    if (!available())
        return false;
    void* button = gtk().buttonFor(m_widget, kGtkResponseAccept);
    return button != nullptr && gtk().sensitive(button);
}

int FileChooserView::listedEntries() const
{
    if (!available())
        return -1;
    // The chooser's one tree view is its file list.
    void* const list =
        gtk().widgetIn(m_widget, [](const Gtk& gtk, void* widget) { return gtk.isA(widget, gtk.treeViewType()) != 0; });
    // -1 when no tree view or model is found, which tells a missing list from an empty one (0).
    return gtk().rowsIn(list != nullptr ? gtk().modelOf(list) : nullptr);
}

int FileChooserView::completedEntries() const
{
    if (!available())
        return -1;
    // The name field is the chooser's one entry that completes what is typed.
    void* const field = gtk().widgetIn(m_widget, [](const Gtk& gtk, void* widget) {
        return gtk.isA(widget, gtk.entryType()) && gtk.completionOf(widget) != nullptr;
    });
    return gtk().rowsIn(field != nullptr ? gtk().completionModelOf(gtk().completionOf(field)) : nullptr);
}

void pressKey(int key, int modifiers)
{
    wxUIActionSimulator keys;
    // A refused press is a non-fatal test failure; events are drained either way.
    if (!keys.Char(key, modifiers))
        ADD_FAILURE() << "the X server refused key " << key;
    drainEvents();
}

bool prepareToType(const std::string& utf8)
{
    std::vector<unsigned long> points;
    Display* display = toolkitDisplay();
    // Text that is not UTF-8, a display that is not X11 or a missing GTK function fails before any
    // window is made.
    if (display == nullptr || !gtk().complete() || !codePoints(utf8, points))
        return false;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys");
    auto* field = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();
    field->SetFocus();
    bool ready = waitForFocus(field);
    for (unsigned long point : points) {
        // A failed focus, a point above Latin-1 or a failed binding makes the whole text unready,
        // and later points are skipped; a point that already has a key code needs nothing.
        if (!ready || point > kLastLatin1)
            ready = false;
        else if (XKeysymToKeycode(display, static_cast<KeySym>(point)) == 0)
            ready = bindKeySymbol(display, static_cast<KeySym>(point)) && keyReaches(field, point);
    }
    // wxWidgets deletes a destroyed top-level window later, so the wait makes sure the frame is
    // gone before returning.
    frame->Destroy();
    waitUntilGone(frame);
    return ready;
}

bool typeText(const std::string& utf8)
{
    std::vector<unsigned long> points;
    Display* display = toolkitDisplay();
    if (display == nullptr || !codePoints(utf8, points))
        return false;
    wxUIActionSimulator keys;
    // The first character above Latin-1, without a key code or refused by the simulator ends
    // typing with false, leaving the earlier characters typed.
    for (unsigned long point : points) {
        if (point > kLastLatin1 || XKeysymToKeycode(display, static_cast<KeySym>(point)) == 0 ||
            !keys.Char(static_cast<int>(point)))
            return false;
        drainEvents();
    }
    return true;
}

} // namespace korvex_test
