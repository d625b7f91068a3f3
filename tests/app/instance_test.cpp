// The application object with the real model and the test view.

#include "app/instance.hpp"
#include "data/exception.hpp"
#include "test_view.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace app_test {
namespace {

using Strings = std::vector<std::string>;
using Instance = vantrel::korvex::gui::app::_::_Instance;

class InstanceTest : public ::testing::Test
{
protected:
    // Clears the shared record before each test, so the factory kinds, run calls and last view
    // seen come only from this test.
    void SetUp() override { record() = Record(); }
};

TEST_F(InstanceTest, WiresTheViewToARealModel)
{
    Instance instance("wx");
    EXPECT_EQ(record().factoryKinds, (Strings{"wx"}));
    ASSERT_TRUE(instance.hasView());
    TestView* view = record().lastView;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->notes.empty()); // nothing is emitted while building

    // These requests go through the real model; the expected notes show a data request echoed back
    // and a quit request confirmed in two steps.
    view->requestData("AB");
    view->requestQuit();
    EXPECT_EQ(view->notes, (Strings{"onDataChanged(AB)", "onConfirmQuit()", "onQuitConfirmed()"}));
    // With no connection made, a setting request must throw the data exception carrying "not
    // connected"; reaching ADD_FAILURE means nothing was thrown.
    try {
        view->requestSsMask(2);
        ADD_FAILURE() << "a setting was accepted without a connection";
    } catch (const vantrel::korvex::gui::data::_::_Exception& e) {
        EXPECT_EQ(e.message, "not connected");
    }
}

TEST_F(InstanceTest, RunHandsTheArgumentsToTheViewAndReturnsItsResult)
{
    record().runResult = 37;
    Instance instance("wx");
    char first[] = "file.bin";
    char second[] = "--sync";
    char* argv[] = {first, second, nullptr};
    EXPECT_EQ(instance.run(2, argv), 37);
    EXPECT_EQ(record().runCalls, 1);
    EXPECT_EQ(record().runArguments, (Strings{"file.bin", "--sync"}));
}

TEST_F(InstanceTest, ReleasesTheModelBeforeTheView)
{
    std::unique_ptr<Instance> instance(new Instance("wx"));
    ASSERT_NE(record().lastView, nullptr);
    // Destroying the instance also destroys the view, which the record shows as lastView back to
    // null.
    instance.reset();
    // When the view went, the model had already cut the view's one request connection.
    EXPECT_EQ(record().requestSlotsAtDestruction, 0);
    EXPECT_EQ(record().lastView, nullptr);
}

struct MissingView
{
    const char* kind;
    const char* askedFor;
};

TEST_F(InstanceTest, AnUnknownKindIsNeitherWiredNorRun)
{
    // A null kind reaches the factory as an empty string, and "WX" finds no view where "wx" does.
    const MissingView cases[] = {{"gtk", "gtk"}, {"", ""}, {nullptr, ""}, {"WX", "WX"}};
    for (const MissingView& c : cases) {
        SCOPED_TRACE(c.askedFor);
        // Reset for each case, since SetUp runs only once for the whole loop.
        record() = Record();
        Instance instance(c.kind);
        EXPECT_EQ(record().factoryKinds, (Strings{c.askedFor}));
        EXPECT_FALSE(instance.hasView());
        EXPECT_EQ(instance.run(0, nullptr), vantrel::korvex::gui::app::_::kExitUnknownViewKind);
        EXPECT_EQ(record().runCalls, 0);
    }
}

} // namespace
} // namespace app_test
