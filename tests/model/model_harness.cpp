/*
 * Implements the fixture helpers. RecordingView logs each notification together with the number of
 * adapter calls made so far. ModelTest resets the adapter library and a wired model, clears both
 * logs, and merges them into one ordered trace. Both that count and adapterCalls leave out
 * kx_c_version calls, so a count indexes straight into the call list.
 */
#include "model_harness.hpp"

#include "data/exception.hpp"

namespace model_test {

void RecordingView::onDisconnected(int port)
{
    NotingView::onDisconnected(port);
    if (whileDisconnecting)
        whileDisconnecting();
}

void RecordingView::note(const std::string& text)
{
    // For example, a notification that arrives after two non-version calls gets callsBefore 2, and
    // trace uses that to place it after calls[0] and calls[1].
    notifications.push_back({text, standin::callsExcept({"kx_c_version"}).size()});
}

namespace {
std::string withoutResult(const std::string& call)
{
    // The result follows the closing parenthesis of the arguments.
    std::size_t close = call.rfind(")=");
    // A call logged as name(args)=result keeps only name(args); a call without ")=" is returned as
    // it is.
    return close == std::string::npos ? call : call.substr(0, close + 1);
}
}

std::vector<std::string> adapterCalls()
{
    std::vector<std::string> calls;
    for (const std::string& call : standin::callsExcept({"kx_c_version"}))
        calls.push_back(withoutResult(call));
    return calls;
}

void ModelTest::SetUp()
{
    ASSERT_TRUE(standin::available()) << "the stand-in library must lie beside the test";
    renew();
}

void ModelTest::renew()
{
    standin::reset();
    // The old model goes first, taking its connections with it.
    model.reset();
    model.reset(new ModelProbe);
    vantrel::korvex::gui::app::wireViewAndModel(view, *model);
    forget();
}

void ModelTest::connectDefault()
{
    model->connect(0);
    // An ASSERT that fails here returns only from this helper, so the calling test goes on with
    // the failure recorded.
    ASSERT_NE(model->handle, 0);
    forget();
}

void ModelTest::forget()
{
    standin::clearCalls();
    view.notifications.clear();
}

std::vector<std::string> ModelTest::notified() const
{
    std::vector<std::string> texts;
    for (const Notification& n : view.notifications)
        texts.push_back(n.text);
    return texts;
}

std::vector<std::string> ModelTest::trace() const
{
    std::vector<std::string> calls = adapterCalls();
    std::vector<std::string> merged;
    std::size_t next = 0;
    for (const Notification& n : view.notifications) {
        while (next < n.callsBefore && next < calls.size())
            merged.push_back(calls[next++]);
        merged.push_back(n.text);
    }
    while (next < calls.size())
        merged.push_back(calls[next++]);
    return merged;
}

std::string ModelTest::messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const vantrel::korvex::gui::data::_::_Exception& e) {
        return e.message;
    }
    return "";
}

} // namespace model_test
