// A transaction too big for the memory that is left: it goes through or fails with the
// model's own error, never another one, and the model is then in the state it
// announced, which the next small transaction shows.

#include "model_harness.hpp"

#include "data/exception.hpp"
#include "support/address_space.hpp"

#include <set>

namespace model_test {
namespace {

namespace data = vantrel::korvex::gui::data;

/// Hears whether the adapter was closed, and keeps no bytes, so that what runs out of
/// memory is the model's and the adapter library's.
class LeanView : public korvex_test::NotingView
{
public:
    int run(int, char**) override { return 0; }
    void onDisconnected(int) override { heardDisconnected = true; }

    bool heardDisconnected = false;

private:
    void note(const std::string&) override {}
    std::string bytesText(const std::string&) const override { return std::string(); }
};

/// What one transaction under a limit came to: the child's exit status.
enum Outcome
{
    kSent = 0,
    kFailedStillConnected = 1,
    kFailedDisconnected = 2,
    kOtherException = 10,
    kWrongAnswer = 11,
    kStateNotAnnounced = 12,
    kNextTransactionWrong = 13,
};

const std::size_t kMebibyte = std::size_t(1) << 20;
const std::size_t kTransactionBytes = 40 * kMebibyte;
const std::size_t kHeadroomStep = 8 * kMebibyte;
const std::size_t kMostHeadroom = 1024 * kMebibyte;

/// Connects, then sends kTransactionBytes with headroom bytes of address space left.
int transactUnderLimit(std::size_t headroom)
{
    standin::reset();
    LeanView view;
    ModelProbe model;
    vantrel::korvex::gui::app::wireViewAndModel(view, model);
    model.connect(0);
    const std::string mosi(kTransactionBytes, '\x5A');
    std::string miso;

    if (!korvex_test::limitAddressSpace(korvex_test::addressSpaceInUse() + headroom))
        return korvex_test::kChildWithoutLimit;
    // Nothing is copied in the handlers: they run with the limit still set.
    bool failed = false;
    try {
        model.setData(mosi);
        model.transact(&miso);
    } catch (const data::_::_Exception& error) {
        failed = true;
        if (error.message != "out of memory" && error.message != "out of memory; device disconnected.")
            return kOtherException;
    } catch (...) {
        return kOtherException;
    }
    korvex_test::liftAddressSpaceLimit();

    if (!failed && miso != mosi)
        return kWrongAnswer;
    const bool connected = model.handle != 0;
    if (view.heardDisconnected == connected || standin::openHandles() != (connected ? 1 : 0))
        return kStateNotAnnounced;

    const std::string small("\xA1\xB2", 2);
    std::string answer;
    try {
        model.setData(small);
        model.transact(&answer);
        if (!connected || answer != small)
            return kNextTransactionWrong;
    } catch (const data::_::_Exception& error) {
        if (connected || error.message != "not connected")
            return kNextTransactionWrong;
    }
    if (!failed)
        return kSent;
    return connected ? kFailedStillConnected : kFailedDisconnected;
}

TEST(ModelMemoryTest, ABigTransactionFailsOnlyWithTheModelsOwnErrorAndAsAnnounced)
{
    if (!korvex_test::kAddressSpaceLimitWorks)
        GTEST_SKIP() << korvex_test::kAddressSpaceLimitSkipReason;
    ASSERT_TRUE(standin::available());
    std::set<int> seen;
    for (std::size_t headroom = 0; headroom <= kMostHeadroom && !seen.count(kSent); headroom += kHeadroomStep) {
        const int outcome = korvex_test::exitStatusOfChild([headroom] { return transactUnderLimit(headroom); });
        ASSERT_TRUE(outcome == kSent || outcome == kFailedStillConnected || outcome == kFailedDisconnected)
            << "outcome " << outcome << " with " << headroom / kMebibyte << " MiB to spare";
        seen.insert(outcome);
    }
    // The sweep went from too little memory for the model's own copies, past too
    // little for the adapter library's batch, to enough.
    EXPECT_TRUE(seen.count(kFailedStillConnected));
    EXPECT_TRUE(seen.count(kFailedDisconnected));
    EXPECT_TRUE(seen.count(kSent));
}

} // namespace
} // namespace model_test
