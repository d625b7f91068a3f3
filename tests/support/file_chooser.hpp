#pragma once

// GTK's own file chooser behind a wxFileDialog, driven as a user drives it: keys
// through the X server, and what the chooser shows read from GTK itself. The build has
// no GTK headers, so the few GTK functions needed are looked up at run time; wx has
// loaded GTK long before.

#include <string>

class wxFileDialog;

namespace korvex_test {

/// What the chooser of a shown file dialog shows now. File names are the file
/// system's bytes; the typed name is the text in the save dialog's name field (UTF-8).
class FileChooserView
{
public:
    explicit FileChooserView(const wxFileDialog& dialog);

    /// False when GTK's functions cannot be found: none of the others then works.
    bool available() const;
    /// The chooser's window is on screen.
    bool isShown() const;
    /// The chooser's window is on screen and has the keyboard (its top-level focus).
    bool hasKeyboard() const;
    /// The folder the chooser lists.
    std::string folder() const;
    /// The file or folder the chooser has selected, "" for none.
    std::string selected() const;
    /// The save dialog's name field.
    std::string typedName() const;
    /// The dialog's accept button (Open or Save) can be pressed: GTK enables it only
    /// once it has looked at what is selected or typed.
    bool acceptEnabled() const;
    /// The entries the chooser's file list holds now, -1 while it holds no list. GTK
    /// lists the folder whether or not the dialog is on screen.
    int listedEntries() const;
    /// The entries the name field's completion offers from, -1 while it has none: the
    /// folder's entries too, kept in a list of their own.
    int completedEntries() const;

private:
    void* m_widget;
};

/// Presses one key with its modifiers (wxMOD_CONTROL...) through the X server and
/// returns once the program has handled every event it brought.
void pressKey(int key, int modifiers = 0);

/// Makes every character of UTF-8 text typable, as xdotool does: a Latin-1 letter that
/// the keyboard map lacks is bound to a spare key code, and pressed into a field of a
/// window of its own until the program receives it (for a moment after the map has
/// changed the toolkit drops the new key). Call it while no modal dialog runs. False
/// when a character cannot be made typable.
bool prepareToType(const std::string& utf8);

/// Types UTF-8 text one key per character into whatever has the keyboard focus and
/// returns once the program has handled each key. Characters beyond the keyboard map
/// need prepareToType first; false when one cannot be typed.
bool typeText(const std::string& utf8);

} // namespace korvex_test
