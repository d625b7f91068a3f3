#pragma once

// The sanitizer build's leak check, run in the middle of a test with the suppressions
// the whole suite runs under, and what it reported.

#include <cstdint>
#include <string>
#include <vector>

namespace korvex_test {

/// What one run of the leak check found.
struct LeakCheck
{
    bool found = false; ///< it reported at least one leak
    std::string report; ///< everything it wrote
};

/// Runs the leak check now, as it runs when a test program ends.
LeakCheck checkForLeaksNow();

/// The parts of the report about leaks whose allocation stack names `function`, one
/// per stack, each from its "Direct leak of" line to the end of its stack.
std::vector<std::string> leaksAllocatedIn(const LeakCheck& check, const std::string& function);

/// An address kept where the leak check cannot see it: it is stored scrambled, so the
/// check counts the block it points to as lost until the address is taken back.
class HiddenAddress
{
public:
    void keep(void* address) { m_scrambled = reinterpret_cast<std::uintptr_t>(address) ^ kScramble; }
    void* take() const { return reinterpret_cast<void*>(m_scrambled ^ kScramble); }

private:
    /// Turns the high bits on: no block's address looks like that.
    static constexpr std::uintptr_t kScramble = 0xFFFF000000000000u;
    std::uintptr_t m_scrambled = kScramble;
};

} // namespace korvex_test
