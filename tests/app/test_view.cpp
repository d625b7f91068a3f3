/*
 * Collects what TestView and the factory do into one process-wide Record; the factory logs every
 * kind asked for and makes a TestView only for "wx" and "fake".
 */
#include "test_view.hpp"

namespace app_test {

Record& record()
{
    static Record theRecord;
    return theRecord;
}

TestView::TestView()
{
    record().lastView = this;
}

TestView::~TestView()
{
    // The base's requestQuit signal still exists here, since base members outlive this destructor
    // body.
    record().requestSlotsAtDestruction = static_cast<int>(requestQuit.num_slots());
    if (record().lastView == this)
        record().lastView = nullptr;
}

int TestView::run(int argc, char** argv)
{
    Record& r = record();
    ++r.runCalls;
    r.runArguments.assign(argv, argv + argc);
    if (r.insideRun)
        r.insideRun();
    return r.runResult;
}

} // namespace app_test

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace _ {

_UserInterface* createUserInterface(const std::string& kind)
{
    app_test::record().factoryKinds.push_back(kind);
    if (app_test::record().atCreation)
        app_test::record().atCreation();
    if (kind == "wx" || kind == "fake")
        return new app_test::TestView;
    return nullptr;
}

}}}}} // namespace vantrel::korvex::gui::ui::_
