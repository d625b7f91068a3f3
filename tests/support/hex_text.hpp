#pragma once

#include <cstdio>
#include <string>

namespace korvex_test {

/// "A1 B2" style text of bytes (upper-case hex, blank-separated), for records and
/// failure messages.
inline std::string hexText(const std::string& bytes)
{
    std::string text;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(bytes[i]));
        if (i > 0)
            text += ' ';
        text += digits;
    }
    return text;
}

} // namespace korvex_test
