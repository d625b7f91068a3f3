// The main frame's MOSI data commands, Send, and the transaction-log list.

#include "ui/wx/shell.hpp"

#include "data/exception.hpp"
#include "data/timestamp.hpp"
#include "data/transaction_log.hpp"
#include "hexedit/hex_edit_ctrl.hpp"
#include "ui/wx/display_text.hpp"
#include "ui/wx/file_dialog_path.hpp"
#include "ui/wx/gui.hpp"
#include "ui/wx/message_boxes.hpp"
#include "ui/wx/shell_file_read.hpp"
#include "ui/wx/shell_ids.hpp"
#include "ui/wx/shell_log_text.hpp"
#include "ui/wx/window_helpers.hpp"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/numdlg.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

namespace {

const char* const kSendLeadIn = "Error when sending data:";
const char* const kInsertDataLeadIn = "Error inserting data:";
const char* const kInsertZerosLeadIn = "Error inserting zeros:";
const char* const kWriteLeadIn = "Error writing data:";

const char* const kReasonOpen = "file open error";
const char* const kReasonRead = "read error; data may be truncated";
const char* const kReasonMemory = "not enough memory";

// The extension of the log dialog's one filter.
const std::vector<std::string> kLogExtensions{".csv"};

/// The editor takes no more bytes than it can scroll to, which depends on its font.
std::size_t editorLimit(const wxHexEditCtrl& editor)
{
    return std::min(shell_limit::maxEditorBytes, editor.GetMaxDataLength());
}

/// The reason shown for an insert past the limit; valid until the next call.
const char* tooLargeReason(std::size_t limit)
{
    static std::string reason;
    reason = "the data would exceed " + std::to_string(limit) + " bytes";
    return reason.c_str();
}

} // namespace

bool _Shell::insertIntoEditor(const char* bytes, std::size_t count, const char*& reason)
{
    mosiEditor->DiscardPendingNibble();
    std::string& data = mosiEditor->m_data;
    const std::size_t limit = editorLimit(*mosiEditor);
    if (count > limit - std::min(data.size(), limit)) {
        reason = tooLargeReason(limit);
        return false;
    }
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(mosiEditor->m_caretPos, 0)), data.size());
    try {
        // One insert: the string either takes all bytes or stays as it was.
        if (bytes)
            data.insert(at, bytes, count);
        else
            data.insert(at, count, '\0');
    } catch (const std::bad_alloc&) {
        reason = kReasonMemory;
        return false;
    } catch (const std::length_error&) {
        reason = kReasonMemory;
        return false;
    }
    mosiEditor->DataChanged();
    return true;
}

// ---- Sending ----

void _Shell::onSend(wxCommandEvent& /*event*/)
{
    // Send pressed by its mnemonic leaves the focus in a field: the transaction must
    // use what the field shows. A commit that disconnected leaves nothing to send.
    if (commitFocusedField() && !sendButton->IsEnabled())
        return;
    try {
        mosiEditor->DiscardPendingNibble();
        gui->requestData(mosiEditor->m_data);
        // The frame's own cursor, not a global busy cursor; it stays while an
        // error box is open.
        SetCursor(*wxHOURGLASS_CURSOR);
        std::string miso;
        gui->requestTransact(&miso);
    } catch (const data::_::_Exception& error) {
        showLeadInError(this, kSendLeadIn, error.message.c_str());
    }
    SetCursor(wxNullCursor);
}

// ---- The MOSI editor's buttons ----

void _Shell::onClearData(wxCommandEvent& /*event*/)
{
    mosiEditor->DiscardPendingNibble();
    mosiEditor->m_data.clear();
    mosiEditor->m_hasSelection = false;
    mosiEditor->DataChanged();
}

void _Shell::onInsertData(wxCommandEvent& /*event*/)
{
    wxFileDialog dialog(this, wxT("Insert Data"), wxEmptyString, wxEmptyString, wxT("Binary (*.bin)|*.bin"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = fileDialogPath(dialog);

    std::FILE* file = openInsertFile(path);
    if (!file) {
        showLeadInError(this, kInsertDataLeadIn, kReasonOpen);
        return;
    }
    mosiEditor->DiscardPendingNibble();
    const std::size_t limit = editorLimit(*mosiEditor);
    const std::size_t room = limit - std::min(mosiEditor->m_data.size(), limit);
    InsertFileContents contents;
    try {
        contents = readInsertFile(file, room);
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        showLeadInError(this, kInsertDataLeadIn, kReasonMemory);
        return;
    }
    std::fclose(file);

    if (contents.tooLarge) {
        showLeadInError(this, kInsertDataLeadIn, tooLargeReason(limit));
        return;
    }
    const char* reason = nullptr;
    if (!contents.bytes.empty() &&
        !insertIntoEditor(contents.bytes.data(), contents.bytes.size(), reason)) {
        showLeadInError(this, kInsertDataLeadIn, reason);
        return;
    }
    if (contents.readError)
        showLeadInError(this, kInsertDataLeadIn, kReasonRead);
}

void _Shell::onInsertZeros(wxCommandEvent& /*event*/)
{
    wxNumberEntryDialog dialog(this, _("Enter the number of zeros to\ninsert at the current position."),
                               _("Count:"), _("Insert Zeros"), 1, 0, 2147483647L);
    widenSpinControls(&dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const long count = dialog.GetValue();
    if (count <= 0)
        return;
    const char* reason = nullptr;
    if (!insertIntoEditor(nullptr, static_cast<std::size_t>(count), reason))
        showLeadInError(this, kInsertZerosLeadIn, reason);
}

void _Shell::onSaveData(wxCommandEvent& /*event*/)
{
    mosiEditor->DiscardPendingNibble();
    // The modal save dialog keeps the editor unchanged while it writes its bytes.
    saveDataDialog(this, mosiEditor->m_data);
}

// ---- The transaction log ----

void _Shell::addLogRow(const data::_::TransactionRecord& record)
{
    const long row = logList->GetItemCount();
    // Rows and records share their positions, so a row comes whole or not at all.
    try {
        logList->InsertItem(row, wxString::Format(wxT("%d"), record.index));
        logList->SetItem(row, 1, wxString::FromUTF8(data::formatTimestamp(record.timestamp)));
        if (!record.isMessage) {
            logList->SetItem(row, 2, wxString::FromUTF8(logLengthText(record.mosi, record.miso)));
            logList->SetItem(row, 3, wxString::FromUTF8(logSummaryText(record.mosi, record.miso)));
        } else {
            logList->SetItem(row, 3, displayText(record.message));
        }
        clearLogButton->Enable(true);
        saveLogButton->Enable(true);
    } catch (const std::bad_alloc&) {
        // Taking the row out can run out of memory too: a row that stays keeps its
        // record, so the positions still agree.
        try {
            if (logList->GetItemCount() > row)
                logList->DeleteItem(row);
        } catch (const std::bad_alloc&) {
        }
        if (logList->GetItemCount() > row)
            return;
        throw;
    }
    // The row is whole: without memory to scroll to it, it is still there to scroll to.
    try {
        logList->EnsureVisible(row);
    } catch (const std::bad_alloc&) {
    }
}

void _Shell::setStatusText(const wxString& text, int field)
{
    statusBar->SetStatusText(text, field);
    fitStatusFields();
}

void _Shell::onLogItemSelected(wxListEvent& /*event*/)
{
    const long row = logList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || static_cast<std::size_t>(row) >= gui->transactionLog.size())
        return;
    detailsButton->Enable(!gui->transactionLog[static_cast<std::size_t>(row)].isMessage);
}

void _Shell::onLogItemActivated(wxListEvent& /*event*/)
{
    showSelectedDetails();
}

void _Shell::onDetails(wxCommandEvent& /*event*/)
{
    showSelectedDetails();
}

void _Shell::showSelectedDetails()
{
    const long row = logList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || static_cast<std::size_t>(row) >= gui->transactionLog.size())
        return;
    if (gui->transactionLog[static_cast<std::size_t>(row)].isMessage)
        return;
    gui->showTransactionDetails(static_cast<int>(row));
}

void _Shell::onClearLog(wxCommandEvent& /*event*/)
{
    wxWindow* const focused = wxWindow::FindFocus();
    logList->DeleteAllItems();
    gui->transactionLog.clear();
    clearLogButton->Enable(false);
    detailsButton->Enable(false);
    saveLogButton->Enable(false);
    keepFocusNear(focused, {clearLogButton, detailsButton, saveLogButton}, logList);
}

void _Shell::onSaveLog(wxCommandEvent& /*event*/)
{
    wxFileDialog dialog(this, wxT("Save Transaction Log"), wxEmptyString, wxEmptyString,
                        wxT("Comma Separated Values (*.csv)|*.csv"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    std::string path;
    if (!askSavePath(dialog, kLogExtensions, path))
        return;
    try {
        data::writeTransactionLog(path, gui->transactionLog);
    } catch (const data::_::_Exception& error) {
        showLeadInError(this, kWriteLeadIn, error.message.c_str());
    }
}

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
