// The file-name check of saving data: a name is accepted exactly when it has the shape
// of a Windows path (optional network or drive prefix, optional root separator,
// elements that are "." or ".." or hold none of 0x00-0x1F < > : " / \ | and end in
// neither a blank nor a dot, one closing separator allowed). The extension is always
// a dot-led tail of the last element.

#include "data/file_name.hpp"
#include "fuzz/fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace data = vantrel::korvex::gui::data;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool elementIsValid(const std::string& element)
{
    if (element == "." || element == "..") return true;
    if (element.empty()) return false;
    for (unsigned char c : element)
        if (c < 0x20 || std::string("<>:\"/\\|").find(char(c)) != std::string::npos) return false;
    return element.back() != ' ' && element.back() != '.';
}

/// The rule worked out by cutting the name into its pieces.
bool referenceValid(const std::string& name)
{
    std::string rest = name;
    if (rest.size() >= 2 && isSeparator(rest[0]) && isSeparator(rest[1])) {
        std::size_t serverEnd = 2;
        while (serverEnd < rest.size() && !isSeparator(rest[serverEnd])) ++serverEnd;
        if (serverEnd == rest.size()) return true;
        rest = rest.substr(serverEnd);
    } else if (rest.size() >= 2 && rest[1] == ':') {
        rest = rest.substr(2);
    }
    if (!rest.empty() && isSeparator(rest[0])) rest = rest.substr(1);
    if (rest.empty()) return true;
    if (isSeparator(rest.back())) {
        rest.pop_back();
        if (rest.empty()) return false; // two separators in a row
    }
    std::vector<std::string> elements(1);
    for (char c : rest) {
        if (isSeparator(c))
            elements.emplace_back();
        else
            elements.back() += c;
    }
    for (const std::string& element : elements)
        if (!elementIsValid(element)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(data::isValidFileName(name) == referenceValid(name));

    const std::string extension = data::fileNameExtension(name);
    if (!extension.empty()) {
        FUZZ_CHECK(extension[0] == '.');
        FUZZ_CHECK(name.size() >= extension.size());
        FUZZ_CHECK(name.compare(name.size() - extension.size(), extension.size(), extension) == 0);
        FUZZ_CHECK(extension.find_first_of("/\\") == std::string::npos);
        FUZZ_CHECK(extension.find('.', 1) == std::string::npos);
    } else {
        const std::size_t separator = name.find_last_of("/\\");
        const std::string last = separator == std::string::npos ? name : name.substr(separator + 1);
        FUZZ_CHECK(last.find('.') == std::string::npos);
    }
    return 0;
}
