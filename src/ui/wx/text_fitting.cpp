#include "ui/wx/text_fitting.hpp"

#include "ui/wx/list_heading.hpp"
#include "ui/wx/list_resize_handler.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

wxDEFINE_EVENT(EVT_LAYOUT_PASS, wxCommandEvent);

namespace {

/// Any text will do: its extent in a window's font changes exactly when the size of
/// the window's text does.
const char* const kTextSizeSample = "Korvex 0123456789";

/// The status bar starts a field's text this far inside the field, and clips it at
/// the field's end; the same gap is kept after the text.
constexpr int kStatusTextGap = 2;

wxSize grownTo(const wxSize& size, const wxSize& minimum)
{
    return wxSize(std::max(size.x, minimum.x), std::max(size.y, minimum.y));
}

/// Drops the best sizes the controls measured before, so that they are measured with
/// the text size and styles of now. A text field's or an editable drop-down's is kept:
/// once shown, GTK's measure of it counts the text's scroll position in (fitField sizes
/// those instead).
void forgetBestSizes(wxWindow* window)
{
    if (dynamic_cast<wxTextEntry*>(window) == nullptr)
        window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            forgetBestSizes(child);
}

/// A hidden twin of the text field or editable drop-down, made as the field was: GTK
/// measures it as it measures a field not yet shown.
wxWindow* hiddenTwin(wxWindow* field)
{
    wxWindow* twin = nullptr;
    if (auto* combo = dynamic_cast<wxComboBox*>(field)) {
        auto* copy = new wxComboBox;
        copy->Hide();
        copy->Create(combo->GetParent(), wxID_ANY, combo->GetValue(), wxDefaultPosition, wxDefaultSize,
                     combo->GetStrings(), combo->GetWindowStyle());
        twin = copy;
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(field)) {
        auto* copy = new wxTextCtrl;
        copy->Hide();
        copy->Create(text->GetParent(), wxID_ANY, text->GetValue(), wxDefaultPosition, wxDefaultSize,
                     text->GetWindowStyle());
        twin = copy;
    } else {
        return nullptr;
    }
    if (field->GetFont() != field->GetParent()->GetFont())
        twin->SetFont(field->GetFont());
    return twin;
}

/// The best sizes of the window's text fields and editable drop-downs as fresh ones
/// measure them at the text size of now. A shown field cannot be measured so: GTK's
/// measure of it counts its current height in and comes out a pixel or two taller,
/// so a field measured again in every pass would grow pass by pass.
void measureFieldsAsFresh(wxWindow* window, std::vector<std::pair<wxWindow*, wxSize>>& sizes)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (dynamic_cast<wxTextEntry*>(child) != nullptr) {
            if (wxWindow* twin = hiddenTwin(child)) {
                sizes.emplace_back(child, twin->GetBestSize());
                delete twin;
            }
            continue;
        }
        measureFieldsAsFresh(child, sizes);
    }
}

/// The largest client size the display's work area holds with the window's own bars
/// (a frame's menu bar, as tall as it is now). The window manager's title bar and
/// borders do not count: the toolkit fits a window so when it first shows it, before it
/// has learnt them, and the window keeps that size once it has.
wxSize largestClientSize(wxTopLevelWindow* window)
{
    wxSize largest = wxDisplay(window).GetClientArea().GetSize();
    if (auto* frame = dynamic_cast<wxFrame*>(window)) {
        const wxMenuBar* bar = frame->GetMenuBar();
        if (bar != nullptr && bar->IsShown())
            largest.y -= bar->GetSize().y;
    }
    return largest;
}

void collectMinimumSizes(const wxWindow* window, std::vector<wxSize>& sizes)
{
    for (const wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        sizes.push_back(child->GetEffectiveMinSize());
        collectMinimumSizes(child, sizes);
    }
}

/// The room the generic list keeps around a cell's text when it sizes a column to its
/// rows' texts (it keeps the texts' widths it measured as the rows were set, so after a
/// change of text size the texts are measured here).
constexpr int kListCellTextRoom = 10;

/// The width at which the column shows every row's text in it whole.
int rowTextsWidth(wxListCtrl* list, int column)
{
    wxClientDC dc(list);
    int widest = 0;
    for (long row = 0; row < list->GetItemCount(); ++row)
        widest = std::max(widest, dc.GetTextExtent(list->GetItemText(row, column)).x);
    return widest + kListCellTextRoom;
}

#ifdef __WXGTK__
extern "C" {
static void onGtkCheckResize(void* /*container*/, wxWindow* window)
{
    if (window->IsBeingDeleted())
        return;
    wxCommandEvent pass(EVT_LAYOUT_PASS, window->GetId());
    pass.SetEventObject(window);
    window->ProcessWindowEventLocally(pass);
}
}
#endif

} // namespace

void fitMinSizeToText(wxWindow* control, const wxSize& atDefaultTextSize)
{
    // The best size counts the minimum in: measured with the minimum of a larger text
    // size, it would never come down again.
    control->SetMinSize(wxDefaultSize);
    const wxSize best = control->GetBestSize();
    wxSize minimum = atDefaultTextSize;
    if (minimum.x != wxDefaultCoord)
        minimum.x = std::max(minimum.x, best.x);
    if (minimum.y != wxDefaultCoord)
        minimum.y = std::max(minimum.y, best.y);
    control->SetMinSize(minimum);
}

int statusFieldWidth(wxStatusBar* bar, int field, int atDefaultTextSize)
{
    const wxString text = bar->GetStatusText(field);
    if (text.empty())
        return atDefaultTextSize;
    const int needed = bar->GetTextExtent(text).x + 2 * (bar->GetBorderX() + kStatusTextGap);
    return std::max(atDefaultTextSize, needed);
}

wxSize listSizeForText(wxListCtrl* list, const std::vector<const char*>& samples, int rows,
                       const wxSize& atDefaultTextSize)
{
    // The list's border, without its scroll bars: a scroll bar that comes and goes with
    // the list's size must not change the size the list asks for.
    const wxSize frame = list->GetWindowBorderSize();
    int columns = 0;
    int column = 0;
    for (const char* sample : samples) {
        int width = sample != nullptr ? listSampleWidth(list, sample) : 0;
        // A sample stands for the texts of its column, but a row's text may be wider.
        if (list->GetItemCount() > 0)
            width = std::max(width, rowTextsWidth(list, column));
        columns += width;
        ++column;
    }
    wxSize size(columns + frame.x, 0);
    wxRect row;
    if (list->GetItemCount() > 0 && list->GetItemRect(0, row))
        size.y = frame.y + listHeadingHeight(list) + rows * row.height;
    return grownTo(size, atDefaultTextSize);
}

void refitListForText(ListResizeHandler* handler, const std::vector<const char*>& samples)
{
    if (handler == nullptr)
        return;
    wxListCtrl* list = handler->list;
    sizeListColumns(list, samples);
    const int columns = list->GetColumnCount();
    if (columns > 0) {
        // The last column's sample, not the width it has just been stretched to: the
        // column still shrinks with the list down to what its sample needs.
        const std::size_t last = static_cast<std::size_t>(columns - 1);
        const char* sample = last < samples.size() ? samples[last] : nullptr;
        if (sample != nullptr) {
            handler->minLastColumnWidth = listSampleWidth(list, sample);
            // Stretched to the list's width from before the change, the column would
            // reach past a list that gets narrower and have it scroll sideways: it fills
            // the list once the list has settled at its new size, as after a resize.
            list->SetColumnWidth(columns - 1, handler->minLastColumnWidth);
            handler->Start(ListResizeHandler::kSizeSettleMs, wxTIMER_ONE_SHOT);
        } else {
            handler->minLastColumnWidth = list->GetColumnWidth(columns - 1);
        }
    }
    // The generic list keeps the row height it measured first; setting its small-image
    // list (again) has it measure the rows anew.
    list->SetImageList(list->GetImageList(wxIMAGE_LIST_SMALL), wxIMAGE_LIST_SMALL);
}

void refitTopLevel(wxTopLevelWindow* window)
{
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr)
        return;
    const bool atMinimum = window->GetSize() == window->GetMinSize();
    wxSize fitting = sizer->GetMinSize();
    fitting.DecTo(largestClientSize(window));
    window->SetMinClientSize(fitting);
    // As the sizer's SetSizeHints does for a window that opens: the fitting client size.
    if (atMinimum)
        window->SetClientSize(fitting);
    else
        window->SetSize(grownTo(window->GetSize(), window->GetMinSize()));
    window->Layout();
}

TextFitting::~TextFitting()
{
    if (m_window != nullptr) {
        m_window->Unbind(EVT_LAYOUT_PASS, &TextFitting::onLayoutPass, this);
        m_window->Unbind(wxEVT_IDLE, &TextFitting::onIdle, this);
    }
}

void TextFitting::fit(wxWindow* control, const wxSize& atDefaultTextSize)
{
    m_controls.push_back({control, atDefaultTextSize});
}

void TextFitting::fitField(wxControl* field, int widthAtDefaultTextSize, const wxArrayString& samples)
{
    Field entry{field, widthAtDefaultTextSize, samples, 0};
    const int widest = widestSample(entry);
    entry.room = field->GetSizeFromTextSize(widest).x - widest;
    m_fields.push_back(entry);
}

void TextFitting::fitWith(std::function<void()> rule)
{
    m_rules.push_back(std::move(rule));
}

void TextFitting::onTextSizeChanged(std::function<void()> action)
{
    m_textSizeActions.push_back(std::move(action));
}

void TextFitting::follow(wxTopLevelWindow* window)
{
    m_window = window;
    m_textExtent = textExtent();
    applyRules();
    m_minimumSizes = minimumSizes();
    m_window->Bind(EVT_LAYOUT_PASS, &TextFitting::onLayoutPass, this);
    m_window->Bind(wxEVT_IDLE, &TextFitting::onIdle, this);
}

void TextFitting::update()
{
    if (m_window == nullptr || m_inPass)
        return;
    m_inPass = true;
    applyRules();
    std::vector<wxSize> sizes = minimumSizes();
    bool refit = sizes != m_minimumSizes;
    // After a change of text size the frame's menu bar takes its new height only once
    // GTK has handed it out, a pass or more later: the room it leaves counts too.
    if (m_textSizeChanged) {
        const wxSize largest = largestClientSize(m_window);
        refit = refit || largest != m_largestClientSize;
        m_largestClientSize = largest;
    }
    if (refit) {
        m_minimumSizes = std::move(sizes);
        refitTopLevel(m_window);
    }
    m_inPass = false;
}

#ifdef __WXGTK__
wxGTKCallback TextFitting::layoutPassCallback()
{
    return reinterpret_cast<wxGTKCallback>(onGtkCheckResize);
}
#endif

void TextFitting::onLayoutPass(wxCommandEvent& /*event*/)
{
    if (m_inPass)
        return;
    const wxSize extent = textExtent();
    if (extent != m_textExtent) {
        m_textExtent = extent;
        m_textSizeChanged = true;
        m_freshFieldSizes.clear();
        measureFieldsAsFresh(m_window, m_freshFieldSizes);
        for (const auto& action : m_textSizeActions)
            action();
    }
    // Once the text size has changed, the controls are measured afresh in every pass:
    // the theme animates some of them to their new size over many passes, and GTK takes
    // some of the new measures in later than others.
    if (!m_textSizeChanged)
        return;
    forgetBestSizes(m_window);
    update();
    m_checkWhenIdle = true;
}

void TextFitting::onIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_checkWhenIdle)
        return;
    m_checkWhenIdle = false;
    // GTK paints after its layout pass; a control that measures itself as it paints
    // (the hex editor) has its new minimum only then.
    update();
}

void TextFitting::applyRules()
{
    for (const Control& control : m_controls)
        fitMinSizeToText(control.window, control.atDefaultTextSize);
    for (const Field& field : m_fields)
        field.control->SetMinSize(
            wxSize(std::max(field.widthAtDefaultTextSize, widestSample(field) + field.room), wxDefaultCoord));
    for (const auto& rule : m_rules)
        rule();
    // A field's new minimum has dropped its best size: it keeps the one a fresh field
    // has, as it is never measured again once shown.
    for (const auto& field : m_freshFieldSizes)
        field.first->CacheBestSize(field.second);
}

int TextFitting::widestSample(const Field& field) const
{
    int widest = 0;
    for (const wxString& sample : field.samples)
        widest = std::max(widest, field.control->GetTextExtent(sample).x);
    return widest;
}

wxSize TextFitting::textExtent() const
{
    return m_window->GetTextExtent(wxString::FromUTF8(kTextSizeSample));
}

std::vector<wxSize> TextFitting::minimumSizes() const
{
    std::vector<wxSize> sizes;
    collectMinimumSizes(m_window, sizes);
    return sizes;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
