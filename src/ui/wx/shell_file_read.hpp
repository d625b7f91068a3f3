#pragma once

// Reading a file whose bytes the main frame inserts into the MOSI editor. Free of
// the toolkit, so its limits can be checked without a display.

#include <cstddef>
#include <cstdio>
#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace ui { namespace wx { namespace _ {

/// What reading an insert file gave.
struct InsertFileContents
{
    std::string bytes;      ///< everything read (empty when tooLarge)
    bool readError = false; ///< reading failed; bytes holds what came before the failure
    bool tooLarge = false;  ///< the file holds more than the limit; nothing is kept
};

/// Opens path for reading as fopen(path, "rb") does, but only a regular file (or a
/// folder, whose reading then fails): a device, FIFO or socket, which could hold the
/// frame or feed it without end, is refused at once like a missing file (null).
std::FILE* openInsertFile(const std::string& path);

/// Reads the open file whole, but never more than limit + 1 bytes, so a file that
/// grows while it is read, or whose size tells less than it holds, can neither hang
/// the reader past the limit nor exhaust memory. A regular file larger than limit is
/// refused from its size, before anything is read.
/// Throws std::bad_alloc when memory runs out.
InsertFileContents readInsertFile(std::FILE* file, std::size_t limit);

}}}}}} // namespace vantrel::korvex::gui::ui::wx::_
