/*
 * Checks a path's text against Windows path syntax and takes the extension of its last element.
 * isValidFileName steps past an optional network or drive prefix and one root separator, then
 * hands each span between separators to isValidElement, which tests every byte with
 * isForbiddenInElement.
 */
#include "data/file_name.hpp"

#include <cstring>

namespace vantrel { namespace korvex { namespace gui { namespace data {

namespace {

const char* const kSeparators = "/\\";
const char kDriveMark = ':';
const unsigned char kFirstPrintable = 0x20;

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool isForbiddenInElement(char c)
{
    // The cast keeps bytes from 0x80 up, negative as signed char, from counting as control bytes.
    if (static_cast<unsigned char>(c) < kFirstPrintable) return true;
    return std::strchr("<>:\"/\\|", c) != nullptr;
}

bool isValidElement(const std::string& name, std::size_t begin, std::size_t end)
{
    const std::size_t length = end - begin;
    if (length == 0) return false;
    // "." and ".." are accepted before the trailing-dot rule, which would refuse them.
    if ((length == 1 && name[begin] == '.') || (length == 2 && name.compare(begin, 2, "..") == 0))
        return true;
    for (std::size_t i = begin; i < end; ++i) {
        if (isForbiddenInElement(name[i])) return false;
    }
    const char last = name[end - 1];
    return last != ' ' && last != '.';
}

} // namespace

bool isValidFileName(const std::string& name)
{
    std::size_t pos = 0;
    if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1])) {
        // Network prefix: the server name runs to the next separator and is not checked.
        pos = name.find_first_of(kSeparators, 2);
        // For example "\\server" alone is accepted.
        if (pos == std::string::npos) return true;
    } else if (name.size() >= 2 && name[1] == kDriveMark) {
        // For example "C:x" checks only "x"; the first character is never looked at.
        pos = 2;
    }
    if (pos < name.size() && isSeparator(name[pos])) ++pos; // root separator

    while (pos < name.size()) {
        std::size_t end = name.find_first_of(kSeparators, pos);
        if (end == std::string::npos) end = name.size();
        if (!isValidElement(name, pos, end)) return false;
        // One separator may close the name (a folder's name); it names no element.
        pos = end + 1;
    }
    return true;
}

std::string fileNameExtension(const std::string& name)
{
    const std::size_t separator = name.find_last_of(kSeparators);
    const std::size_t elementBegin = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = name.rfind('.');
    // For "dir.x/file", the dot lies before the last element, so the result is empty.
    if (dot == std::string::npos || dot < elementBegin) return std::string();
    return name.substr(dot);
}

}}}} // namespace vantrel::korvex::gui::data
