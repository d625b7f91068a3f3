#pragma once

// A view that writes every notification down as a text, for tests that check what
// a model published and in which order.

#include "ui/user_interface.hpp"

#include <string>

namespace korvex_test {

/// Turns each notification into "onName(args)" and hands it to note(): numbers in
/// decimal, bools as 0/1, the serial as it is, bytes as bytesText gives them.
/// onConfirmQuit answers answerQuit.
class NotingView : public vantrel::korvex::gui::ui::_::_UserInterface
{
public:
    bool onConfirmQuit() override
    {
        note("onConfirmQuit()");
        return answerQuit;
    }
    void onQuitConfirmed() override { note("onQuitConfirmed()"); }
    void onConnected(int port, std::string serial, int speed) override
    {
        note("onConnected(" + num(port) + "," + serial + "," + num(speed) + ")");
    }
    void onDisconnected(int port) override { note("onDisconnected(" + num(port) + ")"); }
    void onSsMaskChanged(unsigned char mask) override { note("onSsMaskChanged(" + num(mask) + ")"); }
    void onSpiModeChanged(DataSpiMode mode) override { note("onSpiModeChanged(" + num(mode) + ")"); }
    void onBitorderChanged(KorvexSpiBitorder order) override { note("onBitorderChanged(" + num(order) + ")"); }
    void onTargetPowerChanged(unsigned char value) override { note("onTargetPowerChanged(" + num(value) + ")"); }
    void onSsPolarityChanged(bool high) override { note("onSsPolarityChanged(" + num(high) + ")"); }
    void onOutputEnableChanged(bool on) override { note("onOutputEnableChanged(" + num(on) + ")"); }
    void onExpectedBytesChanged(int count) override { note("onExpectedBytesChanged(" + num(count) + ")"); }
    void onDelayChanged(int delay) override { note("onDelayChanged(" + num(delay) + ")"); }
    void onDelayUnitChanged(DataDelayUnit unit) override { note("onDelayUnitChanged(" + num(unit) + ")"); }
    void onDelayApplied(int delay, DataDelayUnit unit) override
    {
        note("onDelayApplied(" + num(delay) + "," + num(unit) + ")");
    }
    void onBitrateChanged(int kHz) override { note("onBitrateChanged(" + num(kHz) + ")"); }
    void onDataChanged(const std::string& mosi) override { note("onDataChanged(" + bytesText(mosi) + ")"); }
    void onDataReceived(const std::string& miso) override { note("onDataReceived(" + bytesText(miso) + ")"); }

    bool answerQuit = true;

protected:
    /// Keeps one notification's text.
    virtual void note(const std::string& text) = 0;
    /// MOSI or MISO bytes as they appear in a text: unchanged unless overridden.
    virtual std::string bytesText(const std::string& bytes) const { return bytes; }

    static std::string num(long value) { return std::to_string(value); }
};

} // namespace korvex_test
