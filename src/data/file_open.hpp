#pragma once

#include <sys/types.h>

#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace data {

/// Opens name with the open(2) flags and mode (for a file it creates), never
/// waiting: a FIFO without a partner would block the open, and one with a partner,
/// or a socket, can block every read or write after it. Those are refused; regular
/// files, folders and devices open as usual and are returned in blocking mode, so
/// reading or writing them behaves as after a plain open. Returns the descriptor
/// (close-on-exec), or -1 when the file cannot be opened or is refused. A name that
/// holds a NUL byte would name another file and is refused too.
int openWithoutBlocking(const std::string& name, int flags, mode_t mode = 0);

}}}} // namespace vantrel::korvex::gui::data
