#pragma once

#include <cstddef>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// Window and menu ids of the main frame; each number is used once.
namespace shell_id {
constexpr int frame = 10000;
constexpr int menuConnect = 10001;
constexpr int menuDisconnect = 10002;
constexpr int menuQuit = 10003;
constexpr int connectButton = 10004;
constexpr int modeChoice = 10005;
constexpr int mosiEditor = 10006;
constexpr int sendButton = 10007;
constexpr int expectedText = 10008;
constexpr int allBytesCheck = 10009;
constexpr int clearDataButton = 10010;
constexpr int insertDataButton = 10011;
constexpr int saveDataButton = 10012;
constexpr int logList = 10013;
constexpr int clearLogButton = 10014;
constexpr int saveLogButton = 10015;
constexpr int bitrateCombo = 10016;
constexpr int bitrateEnterButton = 10017;
constexpr int menuDatasheet = 10018;
constexpr int menuAbout = 10019;
constexpr int ss0Check = 10020;
constexpr int ss1Check = 10021;
constexpr int ss2Check = 10022;
constexpr int disconnectButton = 10023;
constexpr int menuWebsite = 10024;
constexpr int outputEnableCheck = 10025;
constexpr int targetPowerCheck = 10026;
constexpr int statusBar = 10027;
constexpr int bitrateResetButton = 10028;
constexpr int detailsButton = 10029;
constexpr int insertZerosButton = 10030;
constexpr int bitorderRadio = 10031;
constexpr int mainPanel = 10032;
constexpr int ssPolarityRadio = 10033;
constexpr int menuManual = 10034;
constexpr int delayText = 10035;
constexpr int delayUnitChoice = 10036;
/// The About dialog, run from the Help menu.
constexpr int aboutDialog = 20000;
} // namespace shell_id

/// Sizes and limits of the main frame's controls.
namespace shell_limit {
/// The delay field takes at most this many characters.
constexpr unsigned long delayTextMaxLength = 4;
/// The bit rate the frame assumes until the model reports one.
constexpr int initialBitrateKhz = 1000;
/// Widths of the mode choice and the bit-rate combo box (default height).
constexpr int modeChoiceWidth = 100;
constexpr int bitrateComboWidth = 100;
constexpr int delayTextWidth = 50;
/// Status bar: the connection text takes the rest, then serial number and port.
constexpr int statusFieldSerialWidth = 120;
constexpr int statusFieldPortWidth = 100;
/// The editor addresses its bytes with int offsets, so its data never grows past this
/// (nor past what the editor can scroll to at its row height).
constexpr std::size_t maxEditorBytes = 2147483647u;
/// At most this many pairs of bytes appear in a log row's summary.
constexpr std::size_t summaryPairs = 10;
} // namespace shell_limit

/// Sample texts the frame's controls are sized by.
namespace shell_text {
/// The log list's columns, one sample each, from the first.
inline const std::vector<const char*> logColumnSamples = {"-Index-", "YYYY-MMM-DD HH:MM:SS.ssss", "XXXXX/XXXXX",
                                                          "00/00 00/00 00/00"};
} // namespace shell_text

/// Settings of the Help menu's messages.
namespace shell_setting {
/// Where the PDF message sends a user who has no PDF reader.
constexpr const char* pdfReaderDownloadUrl = "https://get.adobe.com/reader/";
} // namespace shell_setting

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
