#include "batch.hpp"

#include "standin_constants.hpp"

#include <algorithm>
#include <cstring>

namespace korvex_standin {

void Batch::clear()
{
    steps_.clear();
    mosi_.clear();
}

void Batch::appendSlaveSelect(std::uint8_t mask)
{
    steps_.push_back({Step::SlaveSelect, mask, 0, 0, 0});
}

void Batch::appendOutputEnable(bool on)
{
    steps_.push_back({Step::OutputEnable, static_cast<std::uint8_t>(on ? 1 : 0), 0, 0, 0});
}

void Batch::appendDelayCycles(std::int64_t cycles)
{
    steps_.push_back({Step::Delay, 0, cycles, 0, 0});
}

Batch::Step& Batch::bytesStep()
{
    // Bytes queued one after another form one step, so byte-wise queueing does not
    // multiply the steps.
    if (steps_.empty() || steps_.back().kind != Step::Bytes)
        steps_.push_back({Step::Bytes, 0, 0, mosi_.size(), 0});
    return steps_.back();
}

// The step counts the bytes only once they are in, so a batch that could not take them
// is left as it was (at most with an empty bytes step, which runs as nothing).
void Batch::appendBytes(const std::uint8_t* bytes, std::size_t count)
{
    if (count == 0)
        return;
    Step& step = bytesStep();
    mosi_.insert(mosi_.end(), bytes, bytes + count);
    step.length += count;
}

void Batch::appendRepeatedByte(std::uint8_t value, std::size_t count)
{
    if (count == 0)
        return;
    Step& step = bytesStep();
    mosi_.insert(mosi_.end(), count, value);
    step.length += count;
}

std::size_t Batch::run(LineState& lines, const TargetResponse& target, std::uint8_t* miso,
                       std::size_t capacity) const
{
    const std::size_t wanted = std::min(capacity, mosi_.size());
    std::size_t written = 0;
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Step::SlaveSelect:
            lines.slaveSelects = step.value & kAllSlaveSelects;
            break;
        case Step::OutputEnable:
            lines.outputsOn = step.value != 0;
            break;
        case Step::Delay:
            break; // timing is not simulated
        case Step::Bytes: {
            if (written >= wanted)
                break;
            const std::size_t count = std::min(step.length, wanted - written);
            const std::uint8_t* mosi = mosi_.data() + step.offset;
            std::uint8_t* out = miso + written;
            const bool targetSelected = lines.slaveSelects != 0 && lines.outputsOn;
            if (!targetSelected) {
                std::memset(out, kIdleMiso, count);
            } else if (target.kind == TargetResponse::Loopback) {
                std::memcpy(out, mosi, count);
            } else if (target.kind == TargetResponse::Invert) {
                for (std::size_t i = 0; i < count; ++i)
                    out[i] = static_cast<std::uint8_t>(~mosi[i]);
            } else {
                const std::vector<std::uint8_t>& pattern = target.pattern;
                for (std::size_t i = 0; i < count; ++i)
                    out[i] = pattern[(written + i) % pattern.size()];
            }
            written += count;
            break;
        }
        }
    }
    return written;
}

} // namespace korvex_standin
