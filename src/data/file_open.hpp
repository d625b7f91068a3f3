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

/// Opens name for reading when it is a regular file, or a folder (whose reading then
/// fails, as after fopen); returns the descriptor (close-on-exec, blocking) or -1.
/// Anything else is refused before it is opened: a terminal or a serial adapter would
/// hold every read until it sends something, an endless device would be read to the
/// last byte the reader takes, and the open of a device has effects of its own. Should
/// the name have become something else by the open, that is refused too.
int openFileToRead(const std::string& name);

}}}} // namespace vantrel::korvex::gui::data
