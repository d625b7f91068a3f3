#pragma once

// A view for start-up tests: the executable's own createUserInterface makes it
// for the kinds "wx" and "fake" and makes nothing for any other kind.

#include "ui/user_interface.hpp"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

using View = vantrel::korvex::gui::ui::_::_UserInterface;

/// Records notifications as "onName(args)" and run's arguments.
class TestView : public View
{
public:
    TestView();
    ~TestView() override;

    int run(int argc, char** argv) override;

    bool onConfirmQuit() override { note("onConfirmQuit()"); return answerQuit; }
    void onQuitConfirmed() override { note("onQuitConfirmed()"); }
    void onConnected(int port, std::string serial, int speed) override
    {
        note("onConnected(" + n(port) + "," + serial + "," + n(speed) + ")");
    }
    void onDisconnected(int port) override { note("onDisconnected(" + n(port) + ")"); }
    void onSsMaskChanged(unsigned char mask) override { note("onSsMaskChanged(" + n(mask) + ")"); }
    void onSpiModeChanged(DataSpiMode mode) override { note("onSpiModeChanged(" + n(mode) + ")"); }
    void onBitorderChanged(KorvexSpiBitorder order) override { note("onBitorderChanged(" + n(order) + ")"); }
    void onTargetPowerChanged(unsigned char value) override { note("onTargetPowerChanged(" + n(value) + ")"); }
    void onSsPolarityChanged(bool high) override { note("onSsPolarityChanged(" + n(high) + ")"); }
    void onOutputEnableChanged(bool on) override { note("onOutputEnableChanged(" + n(on) + ")"); }
    void onExpectedBytesChanged(int count) override { note("onExpectedBytesChanged(" + n(count) + ")"); }
    void onDelayChanged(int delay) override { note("onDelayChanged(" + n(delay) + ")"); }
    void onDelayUnitChanged(DataDelayUnit unit) override { note("onDelayUnitChanged(" + n(unit) + ")"); }
    void onDelayApplied(int delay, DataDelayUnit unit) override
    {
        note("onDelayApplied(" + n(delay) + "," + n(unit) + ")");
    }
    void onBitrateChanged(int kHz) override { note("onBitrateChanged(" + n(kHz) + ")"); }
    void onDataChanged(const std::string& mosi) override { note("onDataChanged(" + mosi + ")"); }
    void onDataReceived(const std::string& miso) override { note("onDataReceived(" + miso + ")"); }

    bool answerQuit = true;
    std::vector<std::string> notes;

private:
    static std::string n(long value) { return std::to_string(value); }
    void note(const std::string& text) { notes.push_back(text); }
};

/// What the factory and the views did, shared by the whole test executable.
struct Record
{
    std::vector<std::string> factoryKinds;   ///< every kind asked for
    TestView* lastView = nullptr;            ///< the view made last, null once destroyed
    std::vector<std::string> runArguments;   ///< run's argument vector
    int runCalls = 0;
    /// Slots left on the view's quit request when the view is destroyed.
    int requestSlotsAtDestruction = -1;
    /// The result run returns.
    int runResult = 0;
    /// Called by the factory, to look at the process as the view is made.
    std::function<void()> atCreation;
    /// Called by run, to look at the process from inside the main loop.
    std::function<void()> insideRun;
};

Record& record();

} // namespace app_test
