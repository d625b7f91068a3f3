#pragma once

// The queued batch of one adapter: steps appended by the queue calls, run by a shift.
// MOSI bytes live in one buffer, so queueing and shifting cost time linear in the bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvex_standin {

/// What answers on MISO while a slave-select line is asserted and outputs are on.
struct TargetResponse
{
    enum Kind
    {
        Loopback,
        Invert,
        Pattern
    };
    Kind kind = Loopback;
    std::vector<std::uint8_t> pattern; ///< for Pattern, repeated from each shift's start
};

/// Line state of an adapter; it persists between shifts, as on the hardware.
struct LineState
{
    std::uint8_t slaveSelects = 0; ///< lines asserted (bits 0..2)
    bool outputsOn = false;
};

/// Every append either takes its step whole or, when memory runs out
/// (std::bad_alloc), leaves the batch running as it did before.
class Batch
{
public:
    void clear();
    void appendSlaveSelect(std::uint8_t mask);
    void appendOutputEnable(bool on);
    void appendDelayCycles(std::int64_t cycles);
    void appendBytes(const std::uint8_t* bytes, std::size_t count);
    void appendRepeatedByte(std::uint8_t value, std::size_t count);

    /// MOSI bytes queued, that is the bytes a shift returns.
    std::size_t mosiLength() const { return mosi_.size(); }

    /// Runs every step, updating the line state, and writes the first
    /// min(capacity, mosiLength) MISO bytes to miso. Returns that count.
    std::size_t run(LineState& lines, const TargetResponse& target, std::uint8_t* miso,
                    std::size_t capacity) const;

private:
    struct Step
    {
        enum Kind
        {
            SlaveSelect,
            OutputEnable,
            Delay,
            Bytes
        };
        Kind kind;
        std::uint8_t value;  ///< mask or enable
        std::int64_t cycles; ///< delay
        std::size_t offset;  ///< first byte in mosi_
        std::size_t length;  ///< bytes
    };

    /// The bytes step that new MOSI bytes join: the last step, or a new empty one.
    Step& bytesStep();

    std::vector<Step> steps_;
    std::vector<std::uint8_t> mosi_;
};

} // namespace korvex_standin
