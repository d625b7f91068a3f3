// Speed of the hex editor against baselines measured in the same run (needs a display;
// scripts/run-benchmarks.sh runs it under its own Xvfb):
//   1. a full repaint of the data area, 60 visible rows with a selection on screen, at
//      1 KiB, 16 MiB and 256 MiB of data: ratio largest / smallest (painting must not
//      grow with the data); and at 16 MiB against drawing the same rows as one text
//      per row and column, same fonts, same memory DC (what the toolkit needs at least)
//   2. typing one hex byte (two digits) in insert mode at offset 0 of 16 MiB, with the
//      change notification and the refresh request, vs one std::string insert of one
//      byte at offset 0
//   3. copying a 16 MiB selection (Ctrl+Insert) until another X client (clipboard_peer,
//      a process of its own) has read the whole text, vs a plain loop that formats the
//      same hex text into a preallocated buffer; and pasting that text (Ctrl+V) while
//      the other client holds it, vs a plain loop that parses it into a preallocated
//      buffer; the toolkit's hand-over of the text alone is shown beside it
// Each figure is the best of several rounds; a figure whose work does not do what it
// should (checked after it) is missed. Bars: 1.2, 1.5, 2 and 3 (for each of copy and
// paste).

#include "bench_report.hpp"
#include "clipboard_peer.hpp"
#include "held_text.hpp"

#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = kKiB * kKiB;
constexpr int kVisibleRows = 60;
constexpr int kPaintRounds = 25;
constexpr int kTypingRounds = 30;
constexpr int kClipboardRounds = 3;

// The bars the control is held to.
constexpr double kPaintBar = 1.2;
constexpr double kRepaintBar = 1.5;
constexpr double kTypingBar = 2.0;
constexpr double kClipboardBar = 3.0;

bool allMet = true;

class App : public wxApp
{
public:
    bool OnInit() override { return true; }
};

/// Opens the paint routine and the key handler to the benchmark.
class BenchHexEdit : public wxHexEditCtrl
{
public:
    using wxHexEditCtrl::m_cellFont;
    using wxHexEditCtrl::m_cellX;
    using wxHexEditCtrl::m_dataArea;
    using wxHexEditCtrl::m_labelFont;
    using wxHexEditCtrl::m_offsetDigits;
    using wxHexEditCtrl::m_rowHeight;
    using wxHexEditCtrl::m_totalWidth;

    /// What the data area's paint handler does, into another DC.
    void paintInto(wxDC& dc)
    {
        FollowFontChange();
        m_dataArea->DoPrepareDC(dc);
        DrawData(dc);
    }
    void select(int first, int last)
    {
        m_selStart = first;
        m_selEnd = last;
        m_hasSelection = true;
    }
    void key(int code, bool ctrl = false)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.SetControlDown(ctrl);
        event.SetEventObject(m_dataArea);
        m_dataArea->GetEventHandler()->ProcessEvent(event);
    }
};

using bench::bestSeconds;

std::string randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

/// The first of the checks that failed (each a text, or null when it passed).
const char* firstFailure(std::initializer_list<const char*> checks)
{
    for (const char* check : checks)
        if (check)
            return check;
    return nullptr;
}

/// A figure, or its failed check when the measured work did not do what it should.
void report(const char* figure, double measured, const char* baselineName, double baseline, double bar,
            const char* failedCheck = nullptr)
{
    const bool met = failedCheck ? bench::reportFailedCheck(figure, failedCheck)
                                 : bench::report(figure, measured, baselineName, baseline, bar);
    allMet = met && allMet;
}

void settle()
{
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

struct Editor
{
    wxFrame* frame;
    BenchHexEdit* edit;
};

Editor makeEditor()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench_hexedit", wxPoint(0, 0), wxSize(900, 400));
    // A panel without a sizer lets the control be taller than the frame and the screen.
    auto* panel = new wxPanel(frame);
    auto* edit = new BenchHexEdit;
    edit->Create(panel, wxID_ANY, wxDefaultPosition, wxSize(600, 100), wxSUNKEN_BORDER,
                 wxDefaultValidator, "panel");
    frame->Show();
    settle();
    // Tall enough for exactly 60 whole rows below the header, wide enough for no
    // horizontal scroll bar; a window may reach past the screen.
    const int rowHeight = edit->m_rowHeight;
    const wxSize border = edit->GetSize() - edit->GetClientSize();
    const int margin = 80; // a vertical scroll bar and wider offsets
    const int width = edit->m_totalWidth + margin + border.x;
    int height = rowHeight * (kVisibleRows + 1) + rowHeight / 2 + border.y;
    edit->SetSize(0, 0, width, height);
    settle();
    for (int attempt = 0; attempt < 8 && edit->GetVisibleRows() != kVisibleRows; ++attempt) {
        height += edit->GetVisibleRows() < kVisibleRows ? rowHeight / 2 : -rowHeight / 2;
        edit->SetSize(0, 0, width, height);
        settle();
    }
    return {frame, edit};
}

/// The rows a repaint shows, as one text each for the offset, hex and ASCII column.
struct RowTexts
{
    std::vector<wxString> offset, hex, ascii;
};

RowTexts rowTexts(BenchHexEdit& edit)
{
    RowTexts texts;
    const int first = edit.m_dataArea->GetViewStart().y * 16;
    for (int row = 0; row <= edit.GetVisibleRows(); ++row) {
        const int start = first + row * 16;
        texts.offset.push_back(wxString::Format("%0*X", edit.m_offsetDigits, start));
        wxString hex, ascii;
        for (int k = 0; k < 16 && start + k < static_cast<int>(edit.m_data.size()); ++k) {
            const unsigned char b = static_cast<unsigned char>(edit.m_data[start + k]);
            hex += wxString::Format(k ? " %02X" : "%02X", b);
            ascii += wxUniChar(b >= 0x20 && b <= 0x7E ? b : '.');
        }
        texts.hex.push_back(hex);
        texts.ascii.push_back(ascii);
    }
    return texts;
}

void drawRowTexts(wxDC& dc, BenchHexEdit& edit, const RowTexts& texts)
{
    const int rowHeight = edit.m_rowHeight;
    for (std::size_t row = 0; row < texts.offset.size(); ++row) {
        const int y = static_cast<int>(row) * rowHeight + 1;
        dc.SetFont(*edit.m_labelFont);
        dc.DrawText(texts.offset[row], 2, y);
        dc.SetFont(*edit.m_cellFont);
        dc.DrawText(texts.hex[row], edit.m_cellX[0] + 2, y);
        dc.DrawText(texts.ascii[row], edit.m_cellX[16] + 2, y);
    }
}

/// Puts `length` bytes into the editor, the view in the middle of the data and a
/// selection across the view; returns the bitmap to paint into. `wrongRows` tells
/// when the view does not show the rows the figures are about.
wxBitmap preparePaint(Editor& editor, std::size_t length, bool& wrongRows)
{
    BenchHexEdit* edit = editor.edit;
    edit->DiscardPendingNibble();
    edit->m_data = randomBytes(length, 1);
    edit->m_hasSelection = false;
    const int rows = static_cast<int>(length / 16);
    const int top = std::max(rows / 2 - kVisibleRows / 2, 0);
    edit->m_caretPos = (top + 10) * 16 + 3;
    edit->DataChanged();
    edit->m_dataArea->Scroll(0, top);
    edit->select((top + 5) * 16 + 7, std::min((top + 40) * 16 + 2, static_cast<int>(length) - 1));
    wrongRows = wrongRows || edit->GetVisibleRows() != kVisibleRows;
    const wxSize size = edit->m_dataArea->GetClientSize();
    return wxBitmap(size.x, size.y, 24);
}

void benchPaint()
{
    // One editor per size, painted in turns, so that a slow moment of the machine
    // does not fall on one size only.
    const std::size_t lengths[] = {kKiB, 16 * kMiB, 256 * kMiB};
    std::vector<Editor> editors;
    std::vector<wxBitmap> bitmaps;
    bool wrongRows = false;
    for (std::size_t length : lengths) {
        editors.push_back(makeEditor());
        bitmaps.push_back(preparePaint(editors.back(), length, wrongRows));
    }
    const char* rowsCheck = wrongRows ? "the view does not show 60 whole rows" : nullptr;
    double best[3] = {1e30, 1e30, 1e30};
    for (int round = 0; round < kPaintRounds; ++round) {
        for (int i = 0; i < 3; ++i) {
            best[i] = std::min(best[i], bestSeconds(
                                            1, [] {}, [&] {
                wxMemoryDC dc(bitmaps[i]);
                editors[i].edit->paintInto(dc); }));
        }
    }
    const double smallest = *std::min_element(best, best + 3);
    const double largest = *std::max_element(best, best + 3);
    bench::note("repaint 60 rows at 1 KiB", best[0], "");
    bench::note("repaint 60 rows at 16 MiB", best[1], "");
    bench::note("repaint 60 rows at 256 MiB", best[2], "");
    report("repaint 60 rows, largest / smallest", largest, "smallest", smallest, kPaintBar, rowsCheck);

    // What the toolkit needs for the same picture at the least: the rows painted at
    // 16 MiB drawn as one text per row and column, same fonts, same memory DC.
    const RowTexts rows = rowTexts(*editors[1].edit);
    double repaint = 1e30, rowText = 1e30;
    for (int round = 0; round < kPaintRounds; ++round) {
        repaint = std::min(repaint, bestSeconds(
                                        1, [] {}, [&] {
            wxMemoryDC dc(bitmaps[1]);
            editors[1].edit->paintInto(dc); }));
        rowText = std::min(rowText, bestSeconds(
                                        1, [] {}, [&] {
            wxMemoryDC dc(bitmaps[1]);
            drawRowTexts(dc, *editors[1].edit, rows); }));
    }
    report("repaint 60 rows with a selection", repaint, "one text per row and column", rowText,
           kRepaintBar, rowsCheck);
    for (Editor& editor : editors)
        editor.frame->Destroy();
    settle();
}

void benchTyping(Editor& editor)
{
    BenchHexEdit* edit = editor.edit;
    edit->DiscardPendingNibble();
    edit->m_data = randomBytes(16 * kMiB, 2);
    edit->m_hasSelection = false;
    edit->m_caretPos = 0;
    edit->DataChanged();
    edit->SetFocus();
    settle();
    int changes = 0;
    edit->Bind(wxEVT_COMMAND_HEXEDIT_CHANGED, [&changes](wxCommandEvent&) { ++changes; });
    const double typing = bestSeconds(
        kTypingRounds, [&] { edit->m_caretPos = 0; }, [&] {
        edit->key('4');
        edit->key('1'); });
    const bool typed = changes == 2 * kTypingRounds && edit->m_data[0] == 0x41 &&
                       edit->m_data.size() == 16 * kMiB + kTypingRounds;

    std::string plain = randomBytes(16 * kMiB, 2);
    const double insert = bestSeconds(
        kTypingRounds, [] {}, [&] { plain.insert(plain.begin(), 'x'); });
    report("type one hex byte at 0 of 16 MiB", typing, "std::string insert at 0", insert, kTypingBar,
           typed ? nullptr : "the bytes or the change events are not those typed");
}

void loadAndSelectAll(BenchHexEdit* edit, const std::string& bytes)
{
    edit->DiscardPendingNibble();
    edit->m_data = bytes;
    edit->m_hasSelection = false;
    edit->m_caretPos = 0;
    edit->DataChanged();
    edit->key('a', true);
}

void clearEditor(BenchHexEdit* edit)
{
    edit->DiscardPendingNibble();
    edit->m_data.clear();
    edit->m_data.shrink_to_fit();
    edit->m_hasSelection = false;
    edit->m_caretPos = 0;
    edit->DataChanged();
}

/// Takes the clipboard text and only counts it: what the toolkit's hand-over from
/// another owner costs without any work of the editor's on the received text.
class CountingText : public wxTextDataObject
{
public:
    std::size_t length = 0;

    using wxTextDataObject::SetData;
    bool SetData(const wxDataFormat&, size_t size, const void* buffer) override
    {
        length = buffer ? size : 0;
        return true;
    }
};

/// What Paste begins with: the toolkit hands the clipboard text over.
std::size_t readClipboard()
{
    std::size_t length = 0;
    if (wxTheClipboard->Open()) {
        CountingText data;
        if (wxTheClipboard->GetData(data))
            length = data.length;
        wxTheClipboard->Close();
    }
    return length;
}

/// The text in a file of its own for the peer; removed with the object.
struct TextFile
{
    std::string path;

    explicit TextFile(const char* begin, const char* end)
    {
        char name[] = "/tmp/bench_hexedit-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            return;
        const bool written = ::write(fd, begin, end - begin) == end - begin;
        ::close(fd);
        path = name;
        if (!written)
            path.clear();
    }
    ~TextFile()
    {
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

void benchClipboard(Editor& editor)
{
    BenchHexEdit* edit = editor.edit;
    const std::string original = randomBytes(16 * kMiB, 3);
    const std::size_t count = original.size();

    // Baselines: format the text, and parse it back, with plain loops into buffers
    // allocated beforehand.
    static const char digits[] = "0123456789ABCDEF";
    std::vector<char> text(3 * count + count / 16);
    std::vector<char> back(count);
    char* textEnd = text.data();
    const double format = bestSeconds(
        kClipboardRounds, [] {}, [&] {
        char* out = text.data();
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char b = static_cast<unsigned char>(original[i]);
            *out++ = digits[b >> 4];
            *out++ = digits[b & 15];
            if (i + 1 < count) {
                if ((i & 15) == 15) {
                    *out++ = '\r';
                    *out++ = '\n';
                } else {
                    *out++ = ' ';
                }
            }
        }
        textEnd = out; });
    const double parse = bestSeconds(
        kClipboardRounds, [] {}, [&] {
        const char* in = text.data();
        char* write = back.data();
        auto value = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
        while (in < textEnd) {
            if (*in == ' ' || *in == '\r' || *in == '\n') {
                ++in;
                continue;
            }
            *write++ = static_cast<char>(value(in[0]) * 16 + value(in[1]));
            in += 2;
        } });
    const bool baselinesRight = std::string(back.begin(), back.end()) == original;
    const std::size_t textLength = static_cast<std::size_t>(textEnd - text.data());
    std::uint64_t textSum = 0;
    for (const char* c = text.data(); c < textEnd; ++c)
        textSum += static_cast<unsigned char>(*c);

    // Another X client: it reads what the editor copied, and holds the text to paste.
    const TextFile file(text.data(), textEnd);
    bench::ClipboardPeer peer;
    const bool peerReady = !file.path.empty() && peer.Start(file.path);

    // Copy: Ctrl+Insert, until the peer has read the whole text, which the editor
    // formats as the peer reads it.
    std::string read;
    const double copy = bestSeconds(
        kClipboardRounds, [&] { loadAndSelectAll(edit, original); }, [&] {
        edit->key(WXK_INSERT, true);
        read = peerReady ? peer.Ask("read") : std::string(); });
    const std::string wholeText = "read " + std::to_string(textLength) + " " + std::to_string(textSum);
    const bool copied = read == wholeText;

    // The same text handed over from a plain buffer: the toolkit's part of the copy.
    const std::string formatted(text.data(), textEnd);
    const double handOverCopy = bestSeconds(
        kClipboardRounds, [&] {
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new bench::HeldText(formatted));
            wxTheClipboard->Close();
        } }, [&] { read = peerReady ? peer.Ask("read") : std::string(); });
    const bool handedOverCopy = read == wholeText;

    // Paste: Ctrl+V into an empty editor of the text the peer holds.
    const bool owned = peerReady && peer.Ask("own") == "owned";
    const double paste = bestSeconds(
        kClipboardRounds, [&] { clearEditor(edit); },
        [&] { edit->key('v', true); });
    const bool pasted = owned && edit->m_data == original;
    std::size_t handedOver = 0;
    const double transfer = bestSeconds(
        kClipboardRounds, [] {}, [&] { handedOver = readClipboard(); });

    const char* peerCheck = peerReady ? nullptr : "no clipboard peer (clipboard_peer beside the benchmark)";
    const char* baselineCheck = baselinesRight ? nullptr : "the baseline loops do not give the bytes back";
    report("copy 16 MiB, read by another client", copy, "format loop", format, kClipboardBar,
           firstFailure({peerCheck, baselineCheck, copied ? nullptr : "the other client did not read the text"}));
    if (handedOverCopy)
        bench::noteRatio("  toolkit hand-over of that text alone", handOverCopy, "format loop", format);
    report("paste 16 MiB held by another client", paste, "parse loop", parse, kClipboardBar,
           firstFailure({peerCheck, baselineCheck, pasted ? nullptr : "the pasted bytes are not the text's"}));
    if (owned && handedOver == textLength)
        bench::noteRatio("  toolkit hand-over of that text alone", transfer, "parse loop", parse);
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(App);

int main(int argc, char** argv)
{
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_hexedit: wx could not start (is DISPLAY set?)\n");
        return 1;
    }
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    {
        benchPaint();
        Editor editor = makeEditor();
        benchTyping(editor);
        benchClipboard(editor);
        editor.frame->Destroy();
        settle();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return allMet ? 0 : 1;
}
