#pragma once

// The benchmark's side of clipboard_peer (clipboard_peer.cpp): another X client that
// reads the clipboard or holds a text on it. While an answer is awaited the event loop
// runs, so that this process serves the clipboard to the peer meanwhile.

#include <wx/app.h>
#include <wx/evtloop.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <thread>

namespace bench {

class ClipboardPeer
{
public:
    /// Starts the peer beside this program with the text it is to hold; false when it
    /// does not start or does not say it is ready.
    bool Start(const std::string& textPath)
    {
        // A peer that is gone must fail the figure, not end the benchmark.
        ::signal(SIGPIPE, SIG_IGN);
        char self[PATH_MAX] = {};
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0)
            return false;
        std::string program(self, static_cast<std::size_t>(length));
        program = program.substr(0, program.rfind('/') + 1) + "clipboard_peer";
        int toPeer[2], fromPeer[2];
        if (::pipe2(toPeer, O_CLOEXEC) != 0)
            return false;
        if (::pipe2(fromPeer, O_CLOEXEC) != 0) {
            ::close(toPeer[0]);
            ::close(toPeer[1]);
            return false;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toPeer[0], STDIN_FILENO);
            ::dup2(fromPeer[1], STDOUT_FILENO);
            ::execl(program.c_str(), program.c_str(), textPath.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toPeer[0]);
        ::close(fromPeer[1]);
        m_to = toPeer[1];
        m_from = fromPeer[0];
        return m_pid > 0 && ReadLine() == "ready";
    }

    ~ClipboardPeer()
    {
        if (m_to >= 0) {
            Send("quit");
            ::close(m_to);
        }
        if (m_from >= 0)
            ::close(m_from);
        if (m_pid > 0) {
            // A peer that hangs must not hang the benchmark.
            for (int waited = 0; waited < 100 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; ++waited)
                ::usleep(20000);
            if (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
            }
        }
    }

    /// Sends a command and runs the event loop until the peer answers; empty when it
    /// does not answer within the time allowed.
    std::string Ask(const std::string& command)
    {
        if (!Send(command))
            return std::string();
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        std::string reply;
        std::thread reader([&] {
            reply = ReadLine();
            wxTheApp->CallAfter([&loop] { loop.Exit(); });
        });
        loop.Run();
        reader.join();
        return reply;
    }

private:
    static constexpr int kAnswerTimeoutMs = 60000;

    bool Send(const std::string& command)
    {
        const std::string line = command + "\n";
        return m_to >= 0 && ::write(m_to, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }

    std::string ReadLine() const
    {
        std::string line;
        char c = 0;
        pollfd ready{m_from, POLLIN, 0};
        while (::poll(&ready, 1, kAnswerTimeoutMs) == 1 && ::read(m_from, &c, 1) == 1 && c != '\n')
            line += c;
        return c == '\n' ? line : std::string();
    }

    pid_t m_pid = -1;
    int m_to = -1;
    int m_from = -1;
};

} // namespace bench
