#include "ui/wx/text_fitting.hpp"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

/// The status bar starts a field's text this far inside the field, and clips it at
/// the field's end; the same gap is kept after the text.
constexpr int kStatusTextGap = 2;

wxSize grownTo(const wxSize& size, const wxSize& minimum)
{
    return wxSize(std::max(size.x, minimum.x), std::max(size.y, minimum.y));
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

} // namespace

void fitMinSizeToText(wxWindow* control, const wxSize& atDefaultTextSize)
{
    control->InvalidateBestSize();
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
    const wxSize frame = list->GetSize() - list->GetClientSize();
    wxClientDC dc(list);
    int columns = 0;
    int column = 0;
    for (const char* sample : samples) {
        int width = sample != nullptr ? dc.GetTextExtent(wxString::FromUTF8(sample)).x : 0;
        // A sample stands for the texts of its column, but a row's text may be wider.
        for (long row = 0; row < list->GetItemCount(); ++row)
            width = std::max(width, dc.GetTextExtent(list->GetItemText(row, column)).x);
        columns += width;
        ++column;
    }
    wxSize size(columns + frame.x, 0);
    wxRect row;
    if (list->GetItemCount() > 0 && list->GetItemRect(0, row))
        size.y = frame.y + wxRendererNative::Get().GetHeaderButtonHeight(list) + rows * row.height;
    return grownTo(size, atDefaultTextSize);
}

void refitTopLevel(wxTopLevelWindow* window)
{
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr)
        return;
    const bool atMinimum = window->GetSize() == window->GetMinSize();
    const wxSize fitting = sizer->ComputeFittingClientSize(window);
    window->SetMinClientSize(fitting);
    // As the sizer's SetSizeHints does for a window that opens: the fitting client size.
    if (atMinimum)
        window->SetClientSize(fitting);
    else
        window->SetSize(grownTo(window->GetSize(), window->GetMinSize()));
    window->Layout();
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

void TextFitting::follow(wxTopLevelWindow* window)
{
    m_window = window;
    applyRules();
    m_minimumSizes = minimumSizes();
}

void TextFitting::update()
{
    if (m_window == nullptr || m_inPass)
        return;
    m_inPass = true;
    applyRules();
    std::vector<wxSize> sizes = minimumSizes();
    if (sizes != m_minimumSizes) {
        m_minimumSizes = std::move(sizes);
        refitTopLevel(m_window);
    }
    m_inPass = false;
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
}

int TextFitting::widestSample(const Field& field) const
{
    int widest = 0;
    for (const wxString& sample : field.samples)
        widest = std::max(widest, field.control->GetTextExtent(sample).x);
    return widest;
}

std::vector<wxSize> TextFitting::minimumSizes() const
{
    std::vector<wxSize> sizes;
    collectMinimumSizes(m_window, sizes);
    return sizes;
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
