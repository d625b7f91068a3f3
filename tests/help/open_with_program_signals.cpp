// Opens its one argument with shellOpen after changing its own signal state as the
// program does: GTK ignores SIGPIPE, and a program may ignore or block others. Exits
// 0 when shellOpen accepted the request, 1 when it did not, 2 on a wrong call.

#include "app/help_documents.hpp"

#include <csignal>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGUSR2, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    return vantrel::korvex::gui::app::shellOpen(argv[1]) ? 0 : 1;
}
