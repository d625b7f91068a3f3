#pragma once

// A real view and main frame wired to the fake model, as the program wires the real
// one, with a fixed clock for the records' time stamps.

#include "fake_model.hpp"

#include "ui/wx/gui.hpp"
#include "ui/wx/shell.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex_test {

namespace kui = vantrel::korvex::gui::ui::wx::_;

/// The time every record made during a test carries.
const boost::posix_time::ptime& fixedRecordTime();

class ViewFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The texts of the message records, oldest first.
    std::vector<std::string> messages() const;
    /// The main frame's status field as UTF-8.
    std::string status(int field) const;
    /// A connection as the real model makes it (ten settings, then connected), with
    /// the request record cleared afterwards.
    void connect(int port = 3, const std::string& serial = "VT0001-000002", int speed = 1);

    FakeModel model;
    kui::_Gui gui;
    kui::_Shell* shell = nullptr;
};

} // namespace korvex_test
