// At a larger text size (a text scale or a larger font, each a CTest entry of its own)
// every control the layout sizes in pixels is still at least as wide as its text; at
// the default text size those controls keep the layout's pixel sizes.

#include "program_windows.hpp"

#include "gui_waits.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/connect_dialog.hpp"
#include "ui/wx/transaction_dialog.hpp"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace korvex_test {
namespace {

using dialogs_test::duringModal;
using dialogs_test::press;

/// The status bar starts a field's text this far inside the field and clips it at the
/// field's end: a field shows its text whole with this much room on either side.
constexpr int kStatusTextGap = 2;

/// How much wider and taller a test makes the details dialog.
constexpr int kEnlargement = 150;

/// One text and the room a control gives it, in pixels.
struct Fit
{
    std::string what;
    int available;
    int needed;
};

/// The width a single-line field needs to show `text` whole, as GTK measures a field
/// that has not been shown (once shown, its measure counts the text's scroll position in).
int fieldWidthFor(const wxString& text)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "field");
    auto* field = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    const int width = field->GetSizeFromTextSize(field->GetTextExtent(text).x).x;
    frame->Destroy();
    waitUntilGone(frame);
    return width;
}

/// The room a hex editor gives its columns (its data area spans its client width),
/// and the width they take: the first ASCII cell, 16 steps of an ASCII cell and the
/// 8 pixels that close the row.
Fit hexColumns(const std::string& what, wxHexEditCtrl* editor)
{
    int ascii = 0, next = 0;
    editor->CellToPixel(16, 0, &ascii, nullptr);
    editor->CellToPixel(17, 0, &next, nullptr);
    return {what + "'s columns", editor->GetClientSize().x, ascii + 16 * (next - ascii) + 8};
}

wxStaticText* labelWithText(wxWindow* window, const wxString& text)
{
    for (wxWindow* child : window->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child); label != nullptr && label->GetLabel() == text)
            return label;
    return nullptr;
}

class TextFits : public ProgramWindows
{
public:
    std::vector<Fit> detailsDialog()
    {
        std::vector<Fit> fits;
        duringModal<kui::_Transaction>([&](kui::_Transaction& dialog) {
            wxStaticText* caption = labelWithText(&dialog, "Timestamp");
            wxStaticText* value = dialog.timestampText;
            if (caption == nullptr) {
                ADD_FAILURE() << "no Timestamp label";
                press(dialog, wxID_CANCEL);
                return;
            }
            const auto measure = [&](const std::string& when) {
                fits.push_back({"Timestamp label" + when, caption->GetSize().x, caption->GetTextExtent("Timestamp").x});
                fits.push_back({"time stamp" + when, value->GetSize().x, value->GetTextExtent(value->GetLabel()).x});
            };
            measure("");
            fits.push_back(hexColumns("MOSI view", dialog.mosiView));
            fits.push_back(hexColumns("MISO view", dialog.misoView));
            const int viewerWidth = dialog.mosiView->GetSize().x;
            dialog.SetSize(dialog.GetSize() + wxSize(kEnlargement, kEnlargement));
            waitUntil([&] { return dialog.mosiView->GetSize().x == viewerWidth + kEnlargement; },
                      "the enlarged dialog to lay out its new size");
            measure(", dialog enlarged");
            press(dialog, wxID_CANCEL);
        });
        view.showTransactionDetails(0);
        return fits;
    }

    std::vector<Fit> mosiEditor()
    {
        // Rows enough to scroll, as a vertical bar then shows.
        wxHexEditCtrl* editor = shell->mosiEditor;
        editor->DiscardPendingNibble();
        editor->m_data.assign(64, '\x41');
        editor->DataChanged();
        drainEvents();
        return {hexColumns("MOSI editor", editor)};
    }

    std::vector<Fit> modeChoice()
    {
        wxChoice* choice = shell->modeChoice;
        choice->InvalidateBestSize();
        return {{"mode choice", choice->GetSize().x, choice->GetBestSize().x}};
    }

    std::vector<Fit> delayField()
    {
        model.emitConnectSequence(0, kConnectedSerial, 1);
        shell->delayText->ChangeValue("9999");
        return {{"Delay field holding 9999", shell->delayText->GetSize().x, fieldWidthFor("9999")}};
    }

    std::vector<Fit> statusSerialField()
    {
        model.emitConnectSequence(0, kConnectedSerial, 1);
        drainEvents();
        wxStatusBar* bar = shell->statusBar;
        wxRect field;
        bar->GetFieldRect(1, field);
        return {{"status bar serial field", field.width,
                 bar->GetTextExtent(bar->GetStatusText(1)).x + 2 * kStatusTextGap}};
    }

    std::vector<Fit> connectList()
    {
        std::vector<Fit> fits;
        duringModal<kui::_Connect>([&](kui::_Connect& dialog) {
            wxListCtrl* list = dialog.deviceList;
            int columns = 0;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                columns += list->GetColumnWidth(column);
            fits.push_back({"connect list's columns side by side", list->GetClientSize().x, columns});
            const int serialColumn = list->GetColumnCount() - 1;
            for (long row = 0; row < list->GetItemCount(); ++row) {
                const wxString serial = list->GetItemText(row, serialColumn);
                fits.push_back({"serial column, " + serial.utf8_string(), list->GetColumnWidth(serialColumn),
                                list->GetTextExtent(serial).x});
            }
            // The rows the list shows whole, against the adapters attached.
            fits.push_back({"connect list's rows", list->GetCountPerPage(), list->GetItemCount()});
            press(dialog, wxID_CANCEL);
        });
        view.showConnectDialog();
        return fits;
    }
};

TEST_F(TextFits, EveryControlIsAtLeastAsWideAsItsText)
{
    struct Case
    {
        const char* name;
        std::vector<Fit> (TextFits::*measure)();
    };
    const Case cases[] = {
        {"Transaction Details", &TextFits::detailsDialog},
        {"MOSI editor", &TextFits::mosiEditor},
        {"mode choice", &TextFits::modeChoice},
        {"Delay field", &TextFits::delayField},
        {"status bar", &TextFits::statusSerialField},
        {"Connection", &TextFits::connectList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Fit> fits = (this->*c.measure)();
        EXPECT_FALSE(fits.empty());
        for (const Fit& fit : fits)
            EXPECT_GE(fit.available, fit.needed) << fit.what;
    }
    EXPECT_EQ(model.count("connect"), 0) << "no adapter opened";
}

/// The widths a report list gives a column sized to show each text whole: the toolkit's
/// own measure of a cell, its text and the room the list keeps around it.
std::vector<int> listColumnWidthsFor(const std::vector<wxString>& texts)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "list");
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->InsertColumn(0, wxEmptyString);
    std::vector<int> widths;
    for (const wxString& text : texts) {
        list->DeleteAllItems();
        list->InsertItem(0, text);
        list->SetColumnWidth(0, wxLIST_AUTOSIZE);
        widths.push_back(list->GetColumnWidth(0));
    }
    frame->Destroy();
    waitUntilGone(frame);
    return widths;
}

/// Every cell of the list against the width its column has, and the columns side by
/// side against the list's width (a column past the list's edge is not seen whole).
std::vector<Fit> listColumnFits(const std::string& name, wxListCtrl* list)
{
    std::vector<Fit> fits;
    std::vector<wxString> texts;
    std::vector<std::string> whats;
    std::vector<int> available;
    int columns = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        columns += list->GetColumnWidth(column);
        for (long row = 0; row < list->GetItemCount(); ++row) {
            texts.push_back(list->GetItemText(row, column));
            whats.push_back(name + " column " + std::to_string(column) + ", \"" + texts.back().utf8_string() + "\"");
            available.push_back(list->GetColumnWidth(column));
        }
    }
    const std::vector<int> needed = listColumnWidthsFor(texts);
    for (std::size_t i = 0; i < texts.size(); ++i)
        fits.push_back({whats[i], available[i], needed[i]});
    fits.push_back({name + "'s columns side by side", list->GetClientSize().x, columns});
    return fits;
}

TEST_F(TextFits, EveryListColumnIsAtLeastAsWideAsItsTexts)
{
    shell->addLogRow(view.transactionLog[0]);
    drainEvents();
    std::vector<Fit> fits = listColumnFits("log list", shell->logList);
    duringModal<kui::_Connect>([&](kui::_Connect& dialog) {
        const std::vector<Fit> connect = listColumnFits("connect list", dialog.deviceList);
        fits.insert(fits.end(), connect.begin(), connect.end());
        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();

    ASSERT_GT(fits.size(), 2u * 4u);
    for (const Fit& fit : fits)
        EXPECT_GE(fit.available, fit.needed) << fit.what;
}

// The layout's pixel sizes are the sizes at the default text size: there they hold.
using DefaultTextSize = ProgramWindows;

TEST_F(DefaultTextSize, ControlsKeepTheLayoutsPixelSizes)
{
    model.emitConnectSequence(0, kConnectedSerial, 1);
    drainEvents();
    EXPECT_EQ(shell->modeChoice->GetSize().x, 100);
    EXPECT_EQ(shell->delayText->GetSize().x, 50);
    EXPECT_EQ(shell->statusBar->GetStatusWidth(1), 120);
    EXPECT_EQ(shell->statusBar->GetStatusWidth(2), 100);

    duringModal<kui::_Transaction>([](kui::_Transaction& dialog) {
        EXPECT_EQ(labelWithText(&dialog, "Timestamp")->GetSize().x, 100);
        EXPECT_EQ(dialog.timestampText->GetSize().x, 200);
        press(dialog, wxID_CANCEL);
    });
    view.showTransactionDetails(0);

    duringModal<kui::_Connect>([](kui::_Connect& dialog) {
        EXPECT_EQ(dialog.deviceList->GetSize(), wxSize(300, 120));
        press(dialog, wxID_CANCEL);
    });
    view.showConnectDialog();
}

} // namespace
} // namespace korvex_test
