#pragma once

#include "data/transaction_record.hpp"
#include "ui/wx/minimum_over_decorations.hpp"
#include "ui/wx/panel.hpp"
#include "ui/wx/text_fitting.hpp"

#include <wx/frame.h>

#include <cstddef>
#include <initializer_list>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxFlexGridSizer;
class wxHexEditCtrl;
class wxListCtrl;
class wxListEvent;
class wxMenuItem;
class wxPanel;
class wxRadioBox;
class wxStaticBitmap;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

class ListResizeHandler;

/// The program's one main window: menus, the connection buttons, the SPI
/// settings, the MOSI editor with its send controls, the transaction-log list
/// and a three-field status bar. The view object (`_Gui`) drives it through the
/// frame operations below and reads and sets its controls directly; the
/// handlers reach the model only through `gui`'s request signals.
class _Shell : public wxFrame, public _Panel
{
    wxDECLARE_CLASS(_Shell);
    wxDECLARE_EVENT_TABLE();

public:
    /// Two-step creation: the members are set by Create.
    _Shell();
    _Shell(wxWindow* parent, wxWindowID id, const wxString& caption,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = wxDEFAULT_FRAME_STYLE);
    /// Cuts the handlers bound to the fields before the base class destroys them.
    ~_Shell() override;

    /// Builds the native frame, its controls and sizers; always true.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE);

    /// Menus, panel with every control and sizer, status bar, run-time
    /// connections and the log list's columns.
    void CreateControls();

    /// Tooltips are always wanted.
    static bool ShowToolTips();

    /// A built-in picture by its exact name, or the null bitmap.
    wxBitmap GetBitmapResource(const wxString& name);
    /// Always the null icon: the frame icon is set by setFrameIcon.
    wxIcon GetIconResource(const wxString& name);

    // ---- Frame operations used by the view object ----

    /// Puts every connection and setting control into the connected or disconnected state.
    void setConnected(bool connected);
    /// Enables or disables Send, All Bytes and the expected field.
    void updateSendControls(bool enable);
    /// Shows the timing picture of the mode selected in modeChoice.
    void updateSpiModePicture();
    /// Appends one row for the record to the transaction-log list. Throws
    /// std::bad_alloc only when it added no row.
    void addLogRow(const data::_::TransactionRecord& record);
    /// Sets field 0 (connection), 1 (serial number) or 2 (port) of the status bar.
    void setStatusText(const wxString& text, int field);

    // ---- Bit-rate edit and setting commits ----

    /// Starts or ends a bit-rate edit; ending it shows "%d kHz" of bitrateKhz again.
    void setBitrateEditPending(bool pending);
    void commitExpectedBytes();
    void commitDelay();
    void commitSsMask();
    void commitDelayUnit();
    /// Commits the Expected or Delay field when it has the focus, as its focus loss
    /// does; false when neither has it.
    bool commitFocusedField();
    /// Opens the details dialog for the selected row when it is a transaction.
    void showSelectedDetails();

    // ---- Handlers: connection, settings, close and quit ----
    void onClose(wxCloseEvent& event);
    void onConnect(wxCommandEvent& event);
    void onDisconnect(wxCommandEvent& event);
    void onQuit(wxCommandEvent& event);
    void onSpiMode(wxCommandEvent& event);
    void onBitrateSelected(wxCommandEvent& event);
    void onBitrateText(wxCommandEvent& event);
    void commitBitrate(wxCommandEvent& event);
    void onBitrateReset(wxCommandEvent& event);
    void onBitrateKey(wxKeyEvent& event);
    void onBitorder(wxCommandEvent& event);
    void onSsPolarity(wxCommandEvent& event);
    void onSs0(wxCommandEvent& event);
    void onSs1(wxCommandEvent& event);
    void onSs2(wxCommandEvent& event);
    void onOutputEnable(wxCommandEvent& event);
    void onTargetPower(wxCommandEvent& event);
    void onExpectedEnter(wxCommandEvent& event);
    void onExpectedKillFocus(wxFocusEvent& event);
    void onAllBytes(wxCommandEvent& event);
    void onDelayEnter(wxCommandEvent& event);
    void onDelayKillFocus(wxFocusEvent& event);
    void onDelayUnit(wxCommandEvent& event);
    void numericKeyFilter(wxKeyEvent& event);
    /// A numeric field is about to paste the clipboard (Ctrl+V, Shift+Insert, the
    /// context menu's Paste): the paste check, as for Ctrl+V.
    void numericPasteCheck(wxClipboardTextEvent& event);
    /// A middle click into a numeric field, which pastes the selection last made.
    void numericMiddleClick(wxMouseEvent& event);

    // ---- Handlers: MOSI data, sending and the log ----
    void onSend(wxCommandEvent& event);
    void onClearData(wxCommandEvent& event);
    void onInsertZeros(wxCommandEvent& event);
    void onInsertData(wxCommandEvent& event);
    void onSaveData(wxCommandEvent& event);
    void onLogItemSelected(wxListEvent& event);
    void onLogItemActivated(wxListEvent& event);
    void onDetails(wxCommandEvent& event);
    void onClearLog(wxCommandEvent& event);
    void onSaveLog(wxCommandEvent& event);

    // ---- Handlers: Help menu ----
    void onManual(wxCommandEvent& event);
    void onDatasheet(wxCommandEvent& event);
    void onWebsite(wxCommandEvent& event);
    void onAbout(wxCommandEvent& event);

    // ---- Controls (non-owning; the toolkit owns the windows and sizers) ----
    wxPanel* mainPanel;
    wxFlexGridSizer* topRowSizer;
    wxButton* connectButton;
    wxButton* disconnectButton;
    wxChoice* modeChoice;
    wxComboBox* bitrateCombo;
    wxBitmapButton* bitrateEnterButton;
    wxBitmapButton* bitrateResetButton;
    wxRadioBox* bitorderRadio;
    wxStaticBitmap* spiModePicture;
    wxRadioBox* ssPolarityRadio;
    wxCheckBox* ss0Check;
    wxCheckBox* ss1Check;
    wxCheckBox* ss2Check;
    wxCheckBox* outputEnableCheck;
    wxCheckBox* targetPowerCheck;
    wxButton* sendButton;
    wxStaticText* expectedLabel;
    wxTextCtrl* expectedText;
    wxCheckBox* allBytesCheck;
    wxStaticText* delayLabel;
    wxTextCtrl* delayText;
    wxChoice* delayUnitChoice;
    wxHexEditCtrl* mosiEditor;
    wxListCtrl* logList;
    wxButton* clearLogButton;
    wxButton* detailsButton;
    wxButton* saveLogButton;
    wxStatusBar* statusBar;
    wxMenuItem* connectMenuItem;
    wxMenuItem* disconnectMenuItem;

    /// The bit rate in kHz that the model last reported.
    int bitrateKhz;
    /// The bit-rate text is being edited and not yet committed.
    bool bitrateEditPending;

protected:
    /// The minimum goes to the window manager with the frame's contents' room inside
    /// whatever decorations it gives the frame (see MinimumOverDecorations).
    void DoSetSizeHints(int minW, int minH, int maxW, int maxH, int incW, int incH) override;

private:
    void nullControlMembers();
    /// Connects the events that the fields do not pass up to the frame.
    void connectRuntimeEvents();
    /// Cuts those connections again.
    void disconnectRuntimeEvents();
    /// Disabling the control that has the focus leaves the focus on no control, and
    /// the next Tab starts over at the first one. When `focused`, the focus before a
    /// command, is one of `disabled` and the command disabled it, the focus goes to
    /// `nearest`, or when that cannot take it, to the next control in the tab order
    /// that can.
    void keepFocusNear(wxWindow* focused, std::initializer_list<wxWindow*> disabled, wxWindow* nearest);
    /// Whether the send group is enabled while no bit-rate edit is pending: connected,
    /// with the outputs on (as the Output Enable box shows them).
    bool sendAllowed() const;
    /// Inserts count bytes (from bytes, or zeros when bytes is null) at the caret
    /// as one change; false with reason set when it would grow the data past the
    /// editor's limit or memory runs out, and then nothing changed.
    bool insertIntoEditor(const char* bytes, std::size_t count, const char*& reason);
    /// Sizes the controls for their texts and keeps them so while the text size changes.
    void followTextSize();
    /// Widens the serial and port fields of the status bar to their texts.
    void fitStatusFields();

    /// The controls sized for their texts (shell_text_size.cpp).
    TextFitting textFitting;
    /// Keeps the log list's last column filling the list.
    ListResizeHandler* logListResizer = nullptr;
    /// The frame's client minimum, kept when the window manager's decorations change
    /// (maximised, restored).
    MinimumOverDecorations minimumOverDecorations;

    /// True while setConnected(false) or updateSendControls runs, and while
    /// a commit disables its own field: disabling or leaving a focused field sends it
    /// a focus loss, whose commit must then not reach the model (mid-disconnection,
    /// with the outputs off, or a second time).
    bool disconnecting = false;
    /// The state setConnected last put the controls into.
    bool connected = false;
};

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
