#pragma once

// Controls sized to hold their texts at whatever text size the desktop uses: a size the
// layout gives in pixels is the size at the default text size, and a control whose text
// needs more gets its best size, as the sizer flag wxADJUST_MINSIZE once did.

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <functional>
#include <vector>

class wxControl;
class wxListCtrl;
class wxStatusBar;
class wxTopLevelWindow;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// Gives the control the minimum size `atDefaultTextSize`, widened to its best size
/// wherever its text needs more; a side given as -1 is left to the best size. Not for
/// text fields and editable drop-downs: see TextFitting::fitField.
void fitMinSizeToText(wxWindow* control, const wxSize& atDefaultTextSize);

/// The width of a status-bar field that shows the field's text whole, and never less
/// than `atDefaultTextSize`.
int statusFieldWidth(wxStatusBar* bar, int field, int atDefaultTextSize);

/// The size at which a report list shows its columns side by side, each as wide as its
/// sample text or the widest of its rows' texts (measured as sizeListColumns measures
/// samples), and `rows` rows under its heading without scrolling, and never less than
/// `atDefaultTextSize`. Rows are measured on the list's first row: a list without rows
/// gets its height from `atDefaultTextSize` alone.
wxSize listSizeForText(wxListCtrl* list, const std::vector<const char*>& samples, int rows,
                       const wxSize& atDefaultTextSize);

/// Gives the top-level window the minimum size its sizer needs now. A window at its old
/// minimum (as it opens) takes the new one; one made larger keeps its size as far as
/// that holds the new minimum.
void refitTopLevel(wxTopLevelWindow* window);

/// A top-level window's controls sized to hold their texts: the rules are applied while
/// the window is built, and again when its texts change.
class TextFitting
{
public:
    TextFitting() = default;
    TextFitting(const TextFitting&) = delete;
    TextFitting& operator=(const TextFitting&) = delete;

    /// The control's minimum size follows its best size, never below `atDefaultTextSize`
    /// (see fitMinSizeToText).
    void fit(wxWindow* control, const wxSize& atDefaultTextSize);

    /// The minimum width of a text field or an editable drop-down shows the widest of
    /// `samples` whole, never less than `widthAtDefaultTextSize`. GTK measures such a
    /// field soundly only before it is first shown (later its measure counts the text's
    /// scroll position in), so the room the field keeps around its text (frame, padding,
    /// the drop-down's button) is taken here, while the window is being built.
    void fitField(wxControl* field, int widthAtDefaultTextSize, const wxArrayString& samples);

    /// A further rule, applied with the others (after `fit` and `fitField`).
    void fitWith(std::function<void()> rule);

    /// Takes the window whose controls the rules size and applies them, before the
    /// window is fitted.
    void follow(wxTopLevelWindow* window);

    /// Applies the rules again and refits the window when a minimum size changed: after
    /// the window's texts changed.
    void update();

private:
    struct Field
    {
        wxControl* control;
        int widthAtDefaultTextSize;
        wxArrayString samples;
        int room;
    };
    struct Control
    {
        wxWindow* window;
        wxSize atDefaultTextSize;
    };

    void applyRules();
    int widestSample(const Field& field) const;
    std::vector<wxSize> minimumSizes() const;

    wxTopLevelWindow* m_window = nullptr;
    std::vector<Control> m_controls;
    std::vector<Field> m_fields;
    std::vector<std::function<void()>> m_rules;
    /// The controls' minimum sizes as the rules last left them.
    std::vector<wxSize> m_minimumSizes;
    bool m_inPass = false;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
