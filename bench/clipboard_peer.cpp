// Another X client for the clipboard figures of bench_hexedit, so that they measure
// what a user waits for: copy until another program has read the whole text, paste
// from a text that another program holds. Started by the benchmark with the path of a
// text file; it reads commands, one per line, on its standard input and answers each
// on its standard output:
//   read   reads the clipboard's text        -> "read <length> <sum>"
//   own    puts the file's text on the clipboard and keeps serving it -> "owned"
//   quit   ends the program
// It does no more with the text than a client must: it counts what arrives and sums
// its bytes (for the benchmark's check), and serves the file's bytes as they are.

#include "held_text.hpp"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

namespace {

/// Counts and sums the text it is given, keeping none of it.
class ReceivedText : public wxTextDataObject
{
public:
    std::size_t length = 0;
    std::uint64_t sum = 0;

    using wxTextDataObject::SetData;
    bool SetData(const wxDataFormat&, size_t size, const void* buffer) override
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
        length = bytes ? size : 0;
        // A terminating zero, where a sender counts it in, is not part of the text.
        while (length > 0 && bytes[length - 1] == 0)
            --length;
        sum = 0;
        for (std::size_t i = 0; i < length; ++i)
            sum += bytes[i];
        return true;
    }
};

void answer(const std::string& line)
{
    std::cout << line << std::endl;
}

class Peer : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc < 2)
            return false;
        std::ifstream file(argv[1].utf8_string(), std::ios::binary);
        m_text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // Commands come from a thread of their own and run on the GUI thread, which
        // meanwhile serves the clipboard.
        std::thread([this] {
            std::string command;
            while (std::getline(std::cin, command))
                CallAfter([this, command] { Run(command); });
            CallAfter([this] { ExitMainLoop(); });
        }).detach();
        answer("ready");
        return true;
    }

private:
    void Run(const std::string& command)
    {
        if (command == "read") {
            ReceivedText text;
            if (wxTheClipboard->Open()) {
                wxTheClipboard->GetData(text);
                wxTheClipboard->Close();
            }
            answer("read " + std::to_string(text.length) + " " + std::to_string(text.sum));
        } else if (command == "own") {
            if (wxTheClipboard->Open()) {
                wxTheClipboard->SetData(new bench::HeldText(m_text));
                wxTheClipboard->Close();
            }
            answer("owned");
        } else if (command == "quit") {
            ExitMainLoop();
        }
    }

    std::string m_text;
};

} // namespace

wxIMPLEMENT_APP(Peer);
