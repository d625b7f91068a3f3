#pragma once

// The main frame and its two dialogs as the text-size tests open them: the real view
// wired to the fake model, with the stand-in library's four adapters attached and one
// transaction in the history.

#include "dialogs/modal_steps.hpp"
#include "fake_model.hpp"
#include "main_frame.hpp"
#include "wx_test_support.hpp"

#include "data/transaction_record.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

namespace korvex_test {

namespace kui = vantrel::korvex::gui::ui::wx::_;

/// The stand-in library's default adapters (standin/README.md): port, in use, serial.
inline std::vector<FakeModel::DeviceInfo> standinAdapters()
{
    return {fakeAdapter(0, false, "VT2237-001234", 0x0306, 0x0200), fakeAdapter(1, true, "VT2237-005678", 0x0306, 0x0200),
            fakeAdapter(2, false, "VT0000-001000", 0x0306, 0x0200), fakeAdapter(3, false, "VT0001-000000", 0x0306, 0x0200)};
}

/// The serial number the status bar shows after connecting to the first adapter.
constexpr const char* kConnectedSerial = "VT2237-001234";

class ProgramWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hook.passUnanswered(true);
        model.devices = standinAdapters();
        shell = openMainFrame(view, model);
        namespace pt = boost::posix_time;
        vantrel::korvex::gui::data::_::TransactionRecord record;
        record.index = 0;
        // Late in the day, so the time stamp's text is as wide as it gets.
        record.timestamp = pt::ptime(boost::gregorian::date(2026, boost::gregorian::Dec, 15),
                                     pt::hours(23) + pt::minutes(58) + pt::seconds(59) + pt::milliseconds(888));
        record.mosi = std::string("\x01\x02\x03", 3);
        record.miso = std::string("\xFF\xFE", 2);
        view.transactionLog.push_back(record);
    }

    void TearDown() override { closeMainFrame(view); }

    DialogHook hook;
    FakeModel model;
    kui::_Gui view;
    kui::_Shell* shell = nullptr;
};

} // namespace korvex_test
