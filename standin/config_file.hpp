#pragma once

// The configuration file named by KORVEX_STANDIN_CONFIG: which adapters are
// attached and how the SPI target answers. Format in standin/README.md.

#include "batch.hpp"
#include "standin_constants.hpp"

#include <optional>
#include <string>
#include <vector>

namespace korvex_standin {

struct Configuration
{
    std::vector<AdapterSpec> adapters;
    std::optional<TargetResponse> target; ///< absent: the file does not say
};

struct ConfigResult
{
    bool ok = false;
    Configuration configuration;
    std::string error; ///< what is wrong, with file and line, when !ok
};

/// Reads and checks the file at path; only a regular file of at most
/// kMaxConfigFileBytes is read, and a FIFO or a device never blocks.
ConfigResult readConfigFile(const std::string& path);

/// Checks configuration text; path only names the file in error texts.
ConfigResult parseConfig(const std::string& text, const std::string& path);

} // namespace korvex_standin
