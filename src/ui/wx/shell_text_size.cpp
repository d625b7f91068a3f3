// The main frame's controls sized for their texts: at the default text size they have
// the widths the layout gives, at a larger one as much as their texts need, also after
// the text size changed while the frame is open.

#include "ui/wx/shell.hpp"

#include "ui/wx/shell_ids.hpp"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

constexpr int kSerialField = 1;
constexpr int kPortField = 2;

} // namespace

void _Shell::followTextSize()
{
    textFitting.fit(modeChoice, wxSize(shell_limit::modeChoiceWidth, wxDefaultCoord));
    // GTK's drop-down button takes a good part of the width that holds the whole text
    // elsewhere: the box shows its longest rate.
    textFitting.fitField(bitrateCombo, shell_limit::bitrateComboWidth, bitrateCombo->GetStrings());
    // The delay field shows as many digits as it takes.
    textFitting.fitField(delayText, shell_limit::delayTextWidth,
                         wxArrayString(1, wxString('9', shell_limit::delayTextMaxLength)));
    textFitting.fitWith([this] { fitStatusFields(); });
    textFitting.onTextSizeChanged([this] { refitListForText(logListResizer, shell_text::logColumnSamples); });
    textFitting.follow(this);
#ifdef __WXGTK__
    GTKConnectWidget("check-resize", TextFitting::layoutPassCallback());
#endif
}

void _Shell::fitStatusFields()
{
    const int widths[] = {-1, statusFieldWidth(statusBar, kSerialField, shell_limit::statusFieldSerialWidth),
                          statusFieldWidth(statusBar, kPortField, shell_limit::statusFieldPortWidth)};
    const int fields = static_cast<int>(sizeof widths / sizeof widths[0]);
    bool changed = false;
    for (int field = kSerialField; field < fields; ++field)
        changed = changed || statusBar->GetStatusWidth(field) != widths[field];
    if (changed)
        statusBar->SetStatusWidths(fields, widths);
    // The bar's own best width is the frame's: it must not keep the frame from getting
    // narrower again, but its fixed fields must fit.
    statusBar->SetMinSize(wxSize(widths[kSerialField] + widths[kPortField], wxDefaultCoord));
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
