#pragma once

// A real model wired to a view that records every notification, against the
// stand-in adapter library through the real binding.

#include "app/wiring.hpp"
#include "model/model.hpp"
#include "support/hex_text.hpp"
#include "support/noting_view.hpp"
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

/// A view that records every notification as "onName(args)", bytes in hex, with the
/// number of adapter calls made before it.
class RecordingView : public korvex_test::NotingView
{
public:
    int run(int, char**) override { return 0; }

    void onDisconnected(int port) override;

    std::vector<Notification> notifications;
    /// Called inside onDisconnected, to look at the model from there.
    std::function<void()> whileDisconnecting;

private:
    void note(const std::string& text) override;
    std::string bytesText(const std::string& bytes) const override { return korvex_test::hexText(bytes); }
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
