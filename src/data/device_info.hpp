#pragma once

#include <cstdint>
#include <string>

namespace vantrel { namespace korvex { namespace gui { namespace data { namespace _ {

/// One adapter found by a device search.
struct _DataKorvexDevInfo
{
    std::uint8_t port;             ///< port number, as passed to the connect request
    bool inUse;                    ///< in use by another program, or did not open during the search
    std::string serialNumber;      ///< "VT%04d-%06d" formed from the 32-bit unique id
    std::uint16_t firmwareVersion; ///< major << 8 | minor; meaningful only when !inUse
    std::uint16_t hardwareVersion; ///< major << 8 | minor; meaningful only when !inUse
};

}}}}} // namespace vantrel::korvex::gui::data::_
