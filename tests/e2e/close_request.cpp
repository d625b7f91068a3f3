// Sends a window the close request that a window manager sends for Alt+F4 or the
// title bar's close box (WM_DELETE_WINDOW); xdotool has no such command.
//
//   korvex_e2e_close_request WINDOW_ID      (decimal, or hexadecimal with 0x)
//
// Exit status 0 when the X server took the request, 1 when it did not (no server, no
// such window), 2 for a bad command line.

#include "x11_windows.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (*end != '\0' || window == 0) {
        std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return 2;
    }
    return korvex_test::sendCloseRequest(window) ? 0 : 1;
}
