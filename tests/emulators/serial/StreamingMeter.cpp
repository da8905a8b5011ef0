#include "tests/emulators/serial/StreamingMeter.h"

#include <algorithm>

namespace serialemu {

void StreamingMeter::OnIdle(Wire& wire) {
    if (const auto step = NextStep()) PlayBytes(wire, *step, true);
    // A step that took no time (nothing to hold yet, a frame cut to nothing) must not spin.
    if (wire.Idle()) wire.Quiet(ByteTime() * static_cast<long>(FrameBytes()));
}

std::vector<uint8_t> StreamingMeter::Arrange(const std::vector<uint8_t>& frame) {
    std::vector<uint8_t> arranged = frame;
    const auto rest = arranged.begin() + static_cast<long>(std::min(keepFirst_, arranged.size()));
    if (order_ == ByteOrder::Reversed) std::reverse(rest, arranged.end());
    if (order_ == ByteOrder::Shuffled) std::shuffle(rest, arranged.end(), random_);
    return arranged;
}

} // namespace serialemu
