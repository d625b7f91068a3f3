/*
 * Installs a fixed clock for record time stamps, opens the main frame over the fake model, and
 * gives tests helpers for its message records, status fields and a simulated connection. SetUp
 * sets the clock before opening the frame, so records made while the frame opens carry the fixed
 * time too.
 */
#include "view_fixture.hpp"

#include "main_frame.hpp"

#include "ui/wx/clock.hpp"

#include <wx/statusbr.h>

namespace korvex_test {

const boost::posix_time::ptime& fixedRecordTime()
{
    // Built once on first call, so every record and every test compares against the same object.
    static const boost::posix_time::ptime time(boost::gregorian::date(2026, 3, 1),
                                               boost::posix_time::hours(10) + boost::posix_time::minutes(20) +
                                                   boost::posix_time::seconds(30) +
                                                   boost::posix_time::microseconds(123456));
    return time;
}

void ViewFixture::SetUp()
{
    kui::setRecordClock([] { return fixedRecordTime(); });
    shell = openMainFrame(gui, model);
}

void ViewFixture::TearDown()
{
    kui::setRecordClock({});
    closeMainFrame(gui);
}

std::vector<std::string> ViewFixture::messages() const
{
    std::vector<std::string> texts;
    for (const auto& record : gui.transactionLog)
        if (record.isMessage)
            texts.push_back(record.message);
    return texts;
}

std::string ViewFixture::status(int field) const
{
    return shell->statusBar->GetStatusText(field).utf8_string();
}

void ViewFixture::connect(int port, const std::string& serial, int speed)
{
    model.emitConnectSequence(port, serial, speed);
    // Clearing here leaves only the requests that the test itself causes afterwards.
    model.clearRequests();
}

} // namespace korvex_test
