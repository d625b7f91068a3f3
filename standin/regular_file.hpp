#pragma once

// Reading a whole file that a user names, whatever it turns out to be: only a
// regular file is read, a FIFO or a device never blocks the caller, and nothing is
// read past a size limit.

#include <cstddef>
#include <string>

namespace korvex_standin {

enum class FileRead
{
    Done,       ///< text holds the whole file
    CannotRead, ///< missing, not a regular file, or a read failed
    TooLarge,   ///< more than the limit
};

/// Reads the regular file at path into text, at most limit bytes of it.
FileRead readRegularFile(const std::string& path, std::size_t limit, std::string& text);

} // namespace korvex_standin
