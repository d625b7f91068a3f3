/*
 * Rebinds standard input, output and error to the null device or the controlling terminal, and
 * keeps a close-on-exec copy of the original standard error for start-up messages. The copy must
 * be taken before rebinding, then written and closed by its own helpers.
 */
#include "app/standard_streams.hpp"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vantrel { namespace korvex { namespace gui { namespace app {

namespace {
const char* const kNullDevice = "/dev/null";
const char* const kControllingTerminal = "/dev/tty";

void bindTo(const char* device)
{
    // Results deliberately unchecked: a failed reopen leaves the stream as it was left.
    (void)std::freopen(device, "r", stdin);
    (void)std::freopen(device, "w", stdout);
    (void)std::freopen(device, "w", stderr);
}

bool hasControllingTerminal()
{
    int fd = ::open(kControllingTerminal, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
}

void bindStandardStreams(bool console)
{
    if (!console)
        bindTo(kNullDevice);
    else if (hasControllingTerminal())
        bindTo(kControllingTerminal);
}

int keepStartupError()
{
    // Takes the lowest free descriptor above 2, so rebinding the three streams leaves the copy
    // open.
    return ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
}

void writeStartupError(int descriptor, const char* line)
{
    if (descriptor < 0)
        return;
    std::size_t length = std::strlen(line);
    while (length > 0) {
        // Partial writes advance through the line; an error or a zero-length write drops the rest
        // without a message.
        ssize_t written = ::write(descriptor, line, length);
        if (written <= 0)
            return;
        line += written;
        length -= static_cast<std::size_t>(written);
    }
}

void closeStartupError(int descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
}

}}}} // namespace vantrel::korvex::gui::app
