#pragma once

// A real model wired to a view that records every notification, against the
// stand-in adapter library through the real binding.

#include "app/wiring.hpp"
#include "model/model.hpp"
#include "support/hex_text.hpp"
#include "support/standin_control.hpp"
#include "ui/user_interface.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model_test {

using Model = vantrel::korvex::gui::model::_::_Model;
using View = vantrel::korvex::gui::ui::_::_UserInterface;
using DeviceArray = Model::DeviceArray;

/// The model with its state readable, for checks the signals cannot show.
class ModelProbe : public Model
{
public:
    using Model::bitorder;
    using Model::bitrate;
    using Model::data;
    using Model::delay;
    using Model::delayUnit;
    using Model::expectedBytes;
    using Model::handle;
    using Model::outputEnable;
    using Model::port;
    using Model::queueDirty;
    using Model::reportedDelay;
    using Model::spiMode;
    using Model::ssActiveHigh;
    using Model::ssMask;
    using Model::targetPower;
};

/// One notification and how many adapter calls had been made when it arrived.
struct Notification
{
    std::string text;
    std::size_t callsBefore;
};

/// A view that records every notification as "onName(args)".
class RecordingView : public View
{
public:
    int run(int, char**) override { return 0; }

    bool onConfirmQuit() override { note("onConfirmQuit()"); return answerQuit; }
    void onQuitConfirmed() override { note("onQuitConfirmed()"); }
    void onConnected(int port, std::string serial, int speed) override;
    void onDisconnected(int port) override;
    void onSsMaskChanged(unsigned char mask) override { note("onSsMaskChanged(" + num(mask) + ")"); }
    void onSpiModeChanged(DataSpiMode mode) override { note("onSpiModeChanged(" + num(mode) + ")"); }
    void onBitorderChanged(KorvexSpiBitorder order) override { note("onBitorderChanged(" + num(order) + ")"); }
    void onTargetPowerChanged(unsigned char value) override { note("onTargetPowerChanged(" + num(value) + ")"); }
    void onSsPolarityChanged(bool high) override { note("onSsPolarityChanged(" + num(high) + ")"); }
    void onOutputEnableChanged(bool on) override { note("onOutputEnableChanged(" + num(on) + ")"); }
    void onExpectedBytesChanged(int count) override { note("onExpectedBytesChanged(" + num(count) + ")"); }
    void onDelayChanged(int delay) override { note("onDelayChanged(" + num(delay) + ")"); }
    void onDelayUnitChanged(DataDelayUnit unit) override { note("onDelayUnitChanged(" + num(unit) + ")"); }
    void onDelayApplied(int delay, DataDelayUnit unit) override;
    void onBitrateChanged(int kHz) override { note("onBitrateChanged(" + num(kHz) + ")"); }
    void onDataChanged(const std::string& mosi) override { note("onDataChanged(" + korvex_test::hexText(mosi) + ")"); }
    void onDataReceived(const std::string& miso) override { note("onDataReceived(" + korvex_test::hexText(miso) + ")"); }

    static std::string num(long value) { return std::to_string(value); }

    bool answerQuit = true;
    std::vector<Notification> notifications;
    /// Called inside onDisconnected, to look at the model from there.
    std::function<void()> whileDisconnecting;

private:
    void note(const std::string& text);
};

/// Adapter calls without their results ("name(args)"), version checks left out.
std::vector<std::string> adapterCalls();

/// Fixture: stand-in reset to its default adapters, a model wired to a recording view.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override;

    /// The stand-in back at power-on and a new model wired to the view.
    void renew();
    /// Connects to port 0 of the default adapters and forgets what that did.
    void connectDefault();
    /// Forgets every adapter call and notification so far.
    void forget();
    /// Notification texts only.
    std::vector<std::string> notified() const;
    /// Adapter calls and notifications merged in the order they happened.
    std::vector<std::string> trace() const;
    /// Runs the action and returns the message of the _Exception it throws ("" if none).
    static std::string messageOf(const std::function<void()>& action);

    RecordingView view;
    std::unique_ptr<ModelProbe> model;
};

} // namespace model_test
