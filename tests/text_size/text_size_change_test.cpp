// The desktop's text size changed while the program runs (Xft/DPI from 96 to 144 dpi,
// as a desktop's text-scaling setting sends it, on the test's own X server): the main
// frame, and a dialog open over it, are laid out as they would have been had the program
// started with that text size, and GTK has nothing to say on the standard error stream.

#include "program_windows.hpp"

#include "desktop_session.hpp"
#include "gui_waits.hpp"
#include "support/standard_error_capture.hpp"

#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/connect_dialog.hpp"
#include "ui/wx/transaction_dialog.hpp"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace korvex_test {
namespace {

using dialogs_test::duringModal;
using dialogs_test::press;

/// Xft/DPI as xsettingsd writes it: 1024 units a dot per inch.
const char* const kDpi96 = "98304";
const char* const kDpi144 = "147456";

std::string text(const wxSize& size)
{
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

std::string text(const wxPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::string name(const wxWindow* window)
{
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " \"" + window->GetLabel().utf8_string() + "\"";
}

/// Controls a fresh window measures differently for reasons other than its texts: GTK
/// measures a text field's height before the field is first shown, smaller than once it
/// is shown, and the hex editor measures its own size.
bool measuredApart(const wxWindow* window)
{
    return dynamic_cast<const wxTextEntry*>(window) != nullptr || dynamic_cast<const wxHexEditCtrl*>(window) != nullptr;
}

/// Lays the top-level window out at its minimum, as its creation fits it.
void fitAtMinimum(wxTopLevelWindow* window)
{
    const wxSize fitting = window->GetSizer()->ComputeFittingClientSize(window);
    window->SetMinClientSize(fitting);
    window->SetClientSize(fitting);
    window->Layout();
}

/// Measures the fresh window's controls as GTK measures them once shown (a label given
/// a font of its own is measured in the window's font until then), text fields aside.
void measureAsShown(wxTopLevelWindow* fresh)
{
    std::function<void(wxWindow*)> forget = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel() || dynamic_cast<wxTextEntry*>(child) != nullptr)
                continue;
            child->InvalidateBestSize();
            forget(child);
        }
    };
    forget(fresh);
    fitAtMinimum(fresh);
}

/// Gives the fresh window's controls measured apart what the window's have (a text
/// field its height, the hex editor its size): all else in the two layouts then comes
/// from the controls' texts. True when the fresh window needed any of it.
bool alignMeasuredApart(const wxWindow* window, wxWindow* fresh)
{
    bool aligned = false;
    const wxWindowList& ours = window->GetChildren();
    const wxWindowList& theirs = fresh->GetChildren();
    for (auto a = ours.begin(), b = theirs.begin(); a != ours.end() && b != theirs.end(); ++a, ++b) {
        wxSize minimum = (*a)->GetEffectiveMinSize();
        if (dynamic_cast<const wxTextEntry*>(*a) != nullptr)
            minimum.x = (*b)->GetEffectiveMinSize().x;
        else if (dynamic_cast<const wxHexEditCtrl*>(*a) == nullptr) {
            aligned = alignMeasuredApart(*a, *b) || aligned;
            continue;
        }
        if ((*b)->GetEffectiveMinSize() != minimum) {
            (*b)->SetMinSize(minimum);
            aligned = true;
        }
    }
    return aligned;
}

/// Where the layout of `window` differs from that of `fresh`, made the same way.
void differences(const wxWindow* window, const wxWindow* fresh, std::vector<std::string>& found)
{
    const wxWindowList& ours = window->GetChildren();
    const wxWindowList& theirs = fresh->GetChildren();
    if (ours.size() != theirs.size()) {
        found.push_back(name(window) + ": " + std::to_string(ours.size()) + " controls, fresh " + std::to_string(theirs.size()));
        return;
    }
    for (auto a = ours.begin(), b = theirs.begin(); a != ours.end(); ++a, ++b) {
        const wxWindow* control = *a;
        const wxWindow* reference = *b;
        if (control->IsTopLevel())
            continue;
        const std::string what = name(control);
        if (control->GetEffectiveMinSize() != reference->GetEffectiveMinSize())
            found.push_back(what + " minimum " + text(control->GetEffectiveMinSize()) + ", fresh " + text(reference->GetEffectiveMinSize()));
        if (control->GetPosition() != reference->GetPosition())
            found.push_back(what + " at " + text(control->GetPosition()) + ", fresh " + text(reference->GetPosition()));
        if (control->GetSize() != reference->GetSize())
            found.push_back(what + " size " + text(control->GetSize()) + ", fresh " + text(reference->GetSize()));
        const wxSize minimum = control->GetEffectiveMinSize();
        if (control->GetSize().x < minimum.x || control->GetSize().y < minimum.y)
            found.push_back(what + " size " + text(control->GetSize()) + " less than its text needs, " + text(minimum));
        if (auto* list = dynamic_cast<const wxListCtrl*>(control)) {
            const auto* freshList = static_cast<const wxListCtrl*>(reference);
            for (int column = 0; column < list->GetColumnCount(); ++column)
                if (list->GetColumnWidth(column) != freshList->GetColumnWidth(column))
                    found.push_back(what + " column " + std::to_string(column) + " " + std::to_string(list->GetColumnWidth(column)) +
                                    " wide, fresh " + std::to_string(freshList->GetColumnWidth(column)));
            wxRect row;
            wxRect freshRow;
            if (list->GetItemRect(0, row) && freshList->GetItemRect(0, freshRow) && row.height != freshRow.height)
                found.push_back(what + " rows " + std::to_string(row.height) + " high, fresh " + std::to_string(freshRow.height));
            continue; // the list's own windows follow its size
        }
        if (auto* bar = dynamic_cast<const wxStatusBar*>(control)) {
            const auto* freshBar = static_cast<const wxStatusBar*>(reference);
            for (int field = 0; field < bar->GetFieldsCount(); ++field)
                if (bar->GetStatusWidth(field) != freshBar->GetStatusWidth(field))
                    found.push_back(what + " field " + std::to_string(field) + " " + std::to_string(bar->GetStatusWidth(field)) +
                                    " wide, fresh " + std::to_string(freshBar->GetStatusWidth(field)));
        }
        if (!measuredApart(control))
            differences(control, reference, found);
    }
}

/// The differences between the top-level window and the same window made afresh and
/// measured as shown (its controls measured apart aligned first), or nothing when the
/// two are laid out alike.
std::string layoutDifferences(wxTopLevelWindow* window, wxTopLevelWindow* fresh)
{
    if (alignMeasuredApart(window, fresh))
        fitAtMinimum(fresh);

    std::vector<std::string> found;
    if (window->GetMinSize() != fresh->GetMinSize())
        found.push_back("minimum " + text(window->GetMinSize()) + ", fresh " + text(fresh->GetMinSize()));
    if (window->GetSize() != fresh->GetSize())
        found.push_back("size " + text(window->GetSize()) + ", fresh " + text(fresh->GetSize()));
    differences(window, fresh, found);
    std::ostringstream out;
    for (const std::string& difference : found)
        out << "\n  " << difference;
    return out.str();
}

enum class OpenDialog
{
    none,
    details,
    connection
};

class TextSizeChange : public ProgramWindows, public ::testing::WithParamInterface<OpenDialog>
{
protected:
    void SetUp() override
    {
        settings = std::make_unique<XSettingsDaemon>(XSettingsDaemon::Settings{{"Xft/DPI", kDpi96}});
        ASSERT_TRUE(settings->running()) << "xsettingsd did not take the X server";
        ProgramWindows::SetUp();
        shell->addLogRow(view.transactionLog[0]);
        widthAt96 = textWidth();
    }

    void TearDown() override
    {
        // The next case starts at the default text size again.
        if (settings->running() && settings->set("Xft/DPI", kDpi96))
            waitUntil([&] { return textWidth() == widthAt96; }, "the toolkit back at 96 dpi");
        ProgramWindows::TearDown();
        settings.reset();
    }

    /// The width of a sample text in the main frame as the toolkit draws it now.
    int textWidth() const { return shell->GetTextExtent("Timestamp 0123456789").x; }

    /// Changes the text size as a desktop's setting does, while the program runs.
    void enlargeText()
    {
        ASSERT_TRUE(settings->set("Xft/DPI", kDpi144));
        ASSERT_TRUE(waitUntil([&] { return textWidth() > widthAt96 * 5 / 4; }, "the toolkit drawing text at 144 dpi"));
    }

    /// Waits until the program's main frame is laid out as a frame made now.
    void expectFrameAsMadeNow()
    {
        FakeModel freshModel;
        kui::_Gui freshView;
        kui::_Shell* fresh = openMainFrame(freshView, freshModel);
        fresh->addLogRow(view.transactionLog[0]);
        measureAsShown(fresh);
        std::string found;
        EXPECT_TRUE(waitUntil([&] { return (found = layoutDifferences(shell, fresh)).empty(); },
                              "the main frame laid out as one made at the new text size"))
            << found;
        closeMainFrame(freshView);
    }

    std::unique_ptr<XSettingsDaemon> settings;
    int widthAt96 = 0;
};

TEST_P(TextSizeChange, WindowsLayThemselvesOutAgainAsIfStartedWithIt)
{
    StandardErrorCapture toolkitMessages;
    switch (GetParam()) {
    case OpenDialog::none:
        enlargeText();
        break;
    case OpenDialog::details:
        duringModal<kui::_Transaction>([&](kui::_Transaction& dialog) {
            enlargeText();
            kui::_Transaction fresh(shell, kui::_Transaction::ID_TRANSACTION_DIALOG, "Transaction Details");
            fresh.setRecord(view.transactionLog[0]);
            fresh.Show();
            waitUntilPainted(&fresh);
            measureAsShown(&fresh);
            std::string found;
            EXPECT_TRUE(waitUntil([&] { return (found = layoutDifferences(&dialog, &fresh)).empty(); },
                                  "the open details dialog laid out as one made at the new text size"))
                << found;
            press(dialog, wxID_CANCEL);
        });
        view.showTransactionDetails(0);
        break;
    case OpenDialog::connection:
        duringModal<kui::_Connect>([&](kui::_Connect& dialog) {
            enlargeText();
            kui::_Connect fresh(shell, kui::_Connect::ID_CONNECT_DIALOG, "Connection");
            fresh.gui = &view;
            fresh.refreshDeviceList();
            fresh.Show();
            waitUntilPainted(&fresh);
            measureAsShown(&fresh);
            std::string found;
            EXPECT_TRUE(waitUntil([&] { return (found = layoutDifferences(&dialog, &fresh)).empty(); },
                                  "the open connect dialog laid out as one made at the new text size"))
                << found;
            press(dialog, wxID_CANCEL);
        });
        view.showConnectDialog();
        break;
    }
    expectFrameAsMadeNow();
    drainEvents();
    EXPECT_EQ(toolkitMessages.text(), "");
}

INSTANTIATE_TEST_SUITE_P(WithOrWithoutADialogOpen, TextSizeChange,
                         ::testing::Values(OpenDialog::none, OpenDialog::details, OpenDialog::connection),
                         [](const ::testing::TestParamInfo<OpenDialog>& info) {
                             switch (info.param) {
                             case OpenDialog::details: return std::string("DetailsDialogOpen");
                             case OpenDialog::connection: return std::string("ConnectDialogOpen");
                             case OpenDialog::none: break;
                             }
                             return std::string("FrameAlone");
                         });

} // namespace
} // namespace korvex_test
