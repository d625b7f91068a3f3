#include "config_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace korvex_standin {

namespace {

constexpr char kCommentMark = '#';
constexpr std::size_t kAdapterValues = 6;   // port, state, id, firmware, hardware, speed

class ConfigError
{
public:
    explicit ConfigError(std::string what) : what_(std::move(what)) {}
    const std::string& what() const { return what_; }

private:
    std::string what_;
};

/// A whole number in decimal or 0x hex within [low, high].
long long parseNumber(const std::string& word, const char* field, long long low, long long high)
{
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(word.c_str(), &end, 0);
    if (word.empty() || *end != '\0' || errno == ERANGE)
        throw ConfigError(std::string(field) + " '" + word + "' is not a number");
    if (value < low || value > high)
        throw ConfigError(std::string(field) + " " + word + " is out of range " + std::to_string(low) +
                          ".." + std::to_string(high));
    return value;
}

AdapterSpec parseAdapter(const std::vector<std::string>& words, const std::vector<AdapterSpec>& known)
{
    if (words.size() != kAdapterValues + 1)
        throw ConfigError("'adapter' needs port, state, unique id, firmware, hardware and speed");
    AdapterSpec spec{};
    spec.port = static_cast<int>(parseNumber(words[1], "port", 0, kMaxPort));
    for (const AdapterSpec& other : known) {
        if (other.port == spec.port)
            throw ConfigError("port " + words[1] + " is listed twice");
    }
    const std::string& state = words[2];
    if (state == "busy")
        spec.inUseByOther = true;
    else if (state == "broken")
        spec.openFails = true;
    else if (state != "free")
        throw ConfigError("state '" + state + "' is not free, busy or broken");
    spec.uniqueId = static_cast<std::uint32_t>(parseNumber(words[3], "unique id", 0, 0xFFFFFFFFll));
    spec.firmware = static_cast<std::uint16_t>(parseNumber(words[4], "firmware version", 0, 0xFFFF));
    spec.hardware = static_cast<std::uint16_t>(parseNumber(words[5], "hardware version", 0, 0xFFFF));
    spec.hostSpeed = static_cast<int>(parseNumber(words[6], "speed", 0, 0x7FFFFFFF));
    return spec;
}

TargetResponse parseTarget(const std::vector<std::string>& words)
{
    TargetResponse target;
    const std::string kind = words.size() > 1 ? words[1] : std::string();
    if (kind == "loopback" && words.size() == 2) {
        target.kind = TargetResponse::Loopback;
    } else if (kind == "invert" && words.size() == 2) {
        target.kind = TargetResponse::Invert;
    } else if (kind == "pattern" && words.size() > 2) {
        target.kind = TargetResponse::Pattern;
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (words[i].size() != 2)
                throw ConfigError("pattern byte '" + words[i] + "' is not two hex digits");
            target.pattern.push_back(
                static_cast<std::uint8_t>(parseNumber("0x" + words[i], "pattern byte", 0, 0xFF)));
        }
    } else {
        throw ConfigError("'target' must be followed by loopback, invert, or pattern and hex bytes");
    }
    return target;
}

} // namespace

ConfigResult parseConfig(const std::string& text, const std::string& path)
{
    ConfigResult result;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    try {
        while (std::getline(lines, line)) {
            ++lineNumber;
            const std::size_t comment = line.find(kCommentMark);
            if (comment != std::string::npos)
                line.erase(comment);
            std::istringstream wordStream(line);
            std::vector<std::string> words;
            for (std::string word; wordStream >> word;)
                words.push_back(word);
            if (words.empty())
                continue;
            if (words[0] == "adapter")
                result.configuration.adapters.push_back(parseAdapter(words, result.configuration.adapters));
            else if (words[0] == "target")
                result.configuration.target = parseTarget(words);
            else
                throw ConfigError("unknown keyword '" + words[0] + "'");
        }
    } catch (const ConfigError& error) {
        result.error = "configuration file " + path + ", line " + std::to_string(lineNumber) + ": " + error.what();
        return result;
    }
    result.ok = true;
    return result;
}

ConfigResult readConfigFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file)
        text << file.rdbuf();
    if (!file || file.bad()) {
        ConfigResult result;
        result.error = "configuration file " + path + " cannot be read";
        return result;
    }
    return parseConfig(text.str(), path);
}

} // namespace korvex_standin
