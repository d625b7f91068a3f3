#pragma once

#include "data/transaction_record.hpp"
#include "data/types.hpp"
#include "ui/user_interface.hpp"

#include <string>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class _Shell;
class _SplashScreen;

/// Window id of the main frame.
constexpr int kShellWindowId = 10000;
/// Shortest time the splash screen stays up, in milliseconds.
constexpr int kSplashMilliseconds = 1250;

/// The wxWidgets view: builds the windows, turns the model's notifications into
/// control updates, status texts and log records, and keeps the transaction history.
/// The frame's handlers and the dialogs reach it through their `gui` link.
class _Gui : public ui::_::_UserInterface
{
public:
    _Gui();
    /// Deletes the splash object; the main frame belongs to the toolkit.
    ~_Gui() override;

    /// Stores this view in theGui and runs the toolkit's main loop; returns its result.
    int run(int argc, char** argv) override;

    /// Asks the user "Quit Application - Are you sure?"; true on Yes. Asked again while
    /// the question is being asked, it asks nothing more: false.
    bool onConfirmQuit() override;
    /// Destroys the main frame, which ends the main loop.
    void onQuitConfirmed() override;

    // Notifications: control updates, status texts and log lines.
    void onConnected(int port, std::string serial, int speed) override;
    void onDisconnected(int port) override;
    void onSsMaskChanged(unsigned char mask) override;
    void onSpiModeChanged(DataSpiMode mode) override;
    void onBitorderChanged(KorvexSpiBitorder order) override;
    void onTargetPowerChanged(unsigned char value) override;
    void onSsPolarityChanged(bool activeHigh) override;
    void onOutputEnableChanged(bool enabled) override;
    void onExpectedBytesChanged(int count) override;
    void onDelayChanged(int delay) override;
    void onDelayUnitChanged(DataDelayUnit unit) override;
    void onDelayApplied(int delay, DataDelayUnit unit) override;
    void onBitrateChanged(int kHz) override;
    /// Keeps a copy of the MOSI bytes for the next transaction record; throws
    /// data::_::_Exception "out of memory", keeping the old copy, when there is no room.
    void onDataChanged(const std::string& mosi) override;
    /// Appends a transaction record (also while disconnected) and its log row; throws
    /// data::_::_Exception "out of memory", appending nothing, when there is no room.
    void onDataReceived(const std::string& miso) override;

    /// Builds the splash screen, then the hidden main frame; called from OnInit.
    virtual void createWindows();
    /// Shows (or hides) the main frame; the splash screen calls it when it ends.
    virtual void showShell(bool show);
    /// Runs the connect dialog (defined with the connect dialog).
    virtual void showConnectDialog();
    /// Runs the details dialog for the record at index (defined with the details dialog).
    virtual void showTransactionDetails(int index);

    /// While connected: appends a message record with text and adds its log row
    /// (nothing when there is no memory for it).
    void logMessage(const std::string& text);

    _Shell* shell = nullptr;                                ///< main frame; owned by the toolkit
    _SplashScreen* splash = nullptr;                        ///< splash object; owned by this view
    std::vector<data::_::TransactionRecord> transactionLog; ///< history; record index = position
    std::string mosiData;                                   ///< MOSI bytes last reported by the model
    bool isConnected = false;                               ///< an adapter is connected as far as the view knows

private:
    /// The quit question is being asked: from bringing the frame back to the answer.
    bool askingToQuit = false;
};

/// The one view of the process: written by run before the toolkit starts, read by
/// the application class.
extern _Gui* theGui;

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
