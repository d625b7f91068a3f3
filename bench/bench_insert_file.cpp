// Inserting a 16 MiB file into the middle of 16 MiB of MOSI data through the main
// frame's Insert command (its file dialog answered by a hook), against the least
// the job needs: reading the file whole and one std::string insert.
// The figure leaves out what the command costs whatever the file's size: it is the
// command less the same command with a one-byte file. GTK builds its file chooser
// anew for every dialog, a fixed cost of tens of milliseconds that says nothing about
// how the command handles the bytes. A command that adds nothing beyond reading and
// inserting gives a ratio near 1. Bar: at most 1.5x.
// Beside it: the whole command against the same baseline, the one-byte command, and
// the file dialog alone (made, answered by the hook, destroyed). Needs a display.

#include "bench_frame_host.hpp"
#include "bench_report.hpp"

#include "hexedit/hex_edit_ctrl.hpp"

#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using bench_frame::kui::_Shell;

const std::size_t kBytes = std::size_t(16) << 20;
const int kRounds = 15;
const int kInsertDataButtonId = 10011;
const double kInsertBar = 1.5;

/// Answers every file dialog with one path, without showing it.
class FileAnswer : public wxModalDialogHook
{
public:
    explicit FileAnswer(const std::string& answerPath) : path(answerPath) {}
    std::string path;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            files->SetPath(wxString::FromUTF8(path));
            return wxID_OK;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

std::string pattern(std::size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed) >> 3);
    return bytes;
}

std::string readWhole(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.reserve(static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench_frame::startToolkit(argc, argv)) {
        std::fprintf(stderr, "bench_insert_file: the toolkit did not start (no display?)\n");
        return 1;
    }
    char folder[] = "/tmp/bench-insert-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string path = std::string(folder) + "/insert.bin";
    const std::string tinyPath = std::string(folder) + "/tiny.bin";
    const std::string fileBytes = pattern(kBytes, 7);
    std::ofstream(path, std::ios::binary) << fileBytes;
    const std::string original = pattern(kBytes, 1);
    char startDir[4096];
    if (!getcwd(startDir, sizeof startDir))
        return 1;

    bool met = false;
    {
        bench_frame::kui::_Gui gui;
        _Shell* shell = bench_frame::makeShell(gui);
        bench_frame::settle();
        FileAnswer answer(path);
        answer.Register();

        wxHexEditCtrl* editor = shell->mosiEditor;
        wxWindow* insertButton = shell->FindWindow(kInsertDataButtonId);
        // Before each round the editor holds the original bytes, caret in the middle.
        const auto resetEditor = [&] {
            editor->DiscardPendingNibble();
            editor->m_data = original;
            editor->m_hasSelection = false;
            editor->DataChanged();
            editor->m_caretPos = static_cast<int>(kBytes / 2);
        };
        const auto clickInsert = [&] {
            wxCommandEvent click(wxEVT_BUTTON, kInsertDataButtonId);
            click.SetEventObject(insertButton);
            insertButton->GetEventHandler()->ProcessEvent(click);
        };
        // The whole command and the same command with a one-byte file (what the dialog
        // and the editor update cost whatever the size) take turns in every round, so
        // both meet the same machine load: the figure is their difference.
        std::ofstream(tinyPath, std::ios::binary) << 'x';
        double frame = 1e30;
        double fixed = 1e30;
        bool inserted = true;
        for (int round = 0; round < kRounds; ++round) {
            answer.path = path;
            frame = std::min(frame, bench_frame::bestSeconds(1, resetEditor, clickInsert));
            inserted = inserted && editor->m_data.size() == 2 * kBytes &&
                       editor->m_data.compare(kBytes / 2, kBytes, fileBytes) == 0;
            answer.path = tinyPath;
            fixed = std::min(fixed, bench_frame::bestSeconds(1, resetEditor, clickInsert));
        }

        std::string plain;
        const double baseline = bench_frame::bestSeconds(
            kRounds, [&] { plain = original; },
            [&] {
                const std::string bytes = readWhole(path);
                plain.insert(kBytes / 2, bytes);
            });

        // The dialog as the command makes it, answered by the hook.
        const double dialog = bench_frame::bestSeconds(
            kRounds, [] {}, [&] {
            wxFileDialog files(nullptr, wxT("Insert Data"), wxEmptyString, wxEmptyString, wxT("Binary (*.bin)|*.bin"),
                               wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
            files.ShowModal(); });

        const char* const figure = "insert 16 MiB file into 16 MiB (less 1-byte)";
        met = inserted ? bench::report(figure, frame - fixed, "read + one insert", baseline, kInsertBar)
                       : bench::reportFailedCheck(figure, "the editor did not get the file's bytes in the middle");
        bench::noteRatio("  the whole command (no bar)", frame, "read + one insert", baseline);
        bench::note("  the command with a 1-byte file", fixed, "(what it costs whatever the size)");
        bench::note("  the file dialog alone", dialog, "(made, answered by the hook, destroyed)");

        answer.Unregister();
        shell->Destroy();
        gui.shell = nullptr;
        bench_frame::settle();
    }
    if (chdir(startDir) != 0)
        std::perror("chdir");
    std::remove(path.c_str());
    std::remove(tinyPath.c_str());
    rmdir(folder);
    wxEntryCleanup();
    return met ? 0 : 1;
}
