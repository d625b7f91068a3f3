#pragma once

// Controls sized to hold their texts at whatever text size the desktop uses: a size the
// layout gives in pixels is the size at the default text size, and a control whose text
// needs more gets its best size, as the sizer flag wxADJUST_MINSIZE once did. The
// desktop's text scale or font can change while a window is open; wx sends no event for
// that on GTK, so a window follows GTK's own layout pass of it instead.

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <functional>
#include <utility>
#include <vector>

class wxControl;
class wxListCtrl;
class wxStatusBar;
class wxTopLevelWindow;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class ListResizeHandler;

/// Gives the control the minimum size `atDefaultTextSize`, widened to its best size
/// wherever its text needs more; a side given as -1 is left to the best size. Not for
/// text fields and editable drop-downs: see TextFitting::fitField.
void fitMinSizeToText(wxWindow* control, const wxSize& atDefaultTextSize);

/// The width of a status-bar field that shows the field's text whole, and never less
/// than `atDefaultTextSize`.
int statusFieldWidth(wxStatusBar* bar, int field, int atDefaultTextSize);

/// The size at which a report list shows its columns side by side, each as wide as its
/// sample text (measured as sizeListColumns measures samples) or as the list needs to
/// show the widest of its rows' texts whole, and `rows` rows under its heading without
/// scrolling, and never less than `atDefaultTextSize`. Rows are measured on the list's
/// first row: a list without rows gets its height from `atDefaultTextSize` alone.
wxSize listSizeForText(wxListCtrl* list, const std::vector<const char*>& samples, int rows,
                       const wxSize& atDefaultTextSize);

/// After the text size changed: sizes the columns and the heading of the handler's list
/// again, keeps the last column at least as wide as its sample, and has the list
/// measure its rows again.
void refitListForText(ListResizeHandler* handler, const std::vector<const char*>& samples);

/// Gives the top-level window the minimum size its sizer needs now, as far as the
/// display's work area holds it: as the toolkit fits a window it first shows, before
/// it has learnt the window manager's title bar and borders. A window at its old
/// minimum (as it opens) takes the new one; one made larger keeps its size as far as
/// that holds the new minimum.
void refitTopLevel(wxTopLevelWindow* window);

/// Sent to a top-level window, and handled there alone, when GTK is about to hand its
/// controls their sizes.
wxDECLARE_EVENT(EVT_LAYOUT_PASS, wxCommandEvent);

/// A top-level window's controls sized to hold their texts, kept so while the window
/// is open. The window's layout pass, which GTK runs once new styles are in and before
/// it gives the controls their sizes, shows when the size of the window's text has
/// changed (the desktop's text scale or font). From then on the controls' best sizes
/// are measured afresh and the rules applied again in every pass, and when a control's
/// minimum size changed the window takes its new minimum, so no control is ever handed
/// less room than its text needs. As long as the text size stays as the window was made
/// with, nothing is measured again: the window stays as it first showed.
class TextFitting
{
public:
    TextFitting() = default;
    ~TextFitting();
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

    /// Runs before the rules of a pass that finds the window's text size changed, for
    /// what follows the text size alone (list columns sized from sample texts).
    void onTextSizeChanged(std::function<void()> action);

    /// Applies the rules to the window's controls and follows its layout passes from
    /// now on. The window connects layoutPassCallback() to its own widget, as only it
    /// may (see the windows' Create).
    void follow(wxTopLevelWindow* window);

    /// Applies the rules again and refits the window when a minimum size changed: after
    /// the window's texts changed.
    void update();

#ifdef __WXGTK__
    /// What a window connects to GTK's "check-resize" of its widget: the pass in which
    /// GTK is about to hand out sizes. It sends the window EVT_LAYOUT_PASS.
    static wxGTKCallback layoutPassCallback();
#endif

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

    void onLayoutPass(wxCommandEvent& event);
    void onIdle(wxIdleEvent& event);
    void applyRules();
    int widestSample(const Field& field) const;
    wxSize textExtent() const;
    std::vector<wxSize> minimumSizes() const;

    wxTopLevelWindow* m_window = nullptr;
    std::vector<Control> m_controls;
    std::vector<Field> m_fields;
    std::vector<std::function<void()>> m_rules;
    std::vector<std::function<void()>> m_textSizeActions;
    /// The window's text and its controls' minimum sizes as the last pass left them.
    wxSize m_textExtent;
    std::vector<wxSize> m_minimumSizes;
    /// The largest client size the display's work area left the window at the last
    /// pass after a change of text size.
    wxSize m_largestClientSize;
    /// The best sizes of the window's text fields as fresh ones measure them at the
    /// text size of the last change (none before the first).
    std::vector<std::pair<wxWindow*, wxSize>> m_freshFieldSizes;
    bool m_inPass = false;
    /// A pass after a change of text size has run; the rules are applied once more when
    /// the window is next idle, after GTK has painted it.
    bool m_checkWhenIdle = false;
    /// The text size has changed since the window was made.
    bool m_textSizeChanged = false;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
