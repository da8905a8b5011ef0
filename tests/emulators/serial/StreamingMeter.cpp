#include "tests/emulators/serial/StreamingMeter.h"

#include <algorithm>
#include <numeric>

namespace serialemu {

void StreamingMeter::OnIdle(Wire& wire) {
    if (const auto step = NextStep()) PlayBytes(wire, *step, true);
    // A step that took no time (nothing to hold yet, a frame cut to nothing) must not spin.
    if (wire.Idle()) wire.Quiet(ByteTime() * static_cast<long>(FrameBytes()));
}

std::vector<uint8_t> StreamingMeter::Arrange(const std::vector<uint8_t>& frame) {
    std::vector<uint8_t> arranged = frame;
    const auto kept = std::min(keepFirst_, arranged.size());
    if (order_ == ByteOrder::Reversed) std::reverse(arranged.begin() + static_cast<long>(kept), arranged.end());
    if (order_ == ByteOrder::Shuffled) {
        // One order for the whole stream, as a meter sends its cycle: then any run of a frame's
        // length holds every position once, wherever a read starts in it.
        if (shuffled_.size() != arranged.size()) {
            shuffled_.resize(arranged.size());
            std::iota(shuffled_.begin(), shuffled_.end(), std::size_t{0});
            std::shuffle(shuffled_.begin() + static_cast<long>(kept), shuffled_.end(), random_);
        }
        for (std::size_t i = 0; i < arranged.size(); ++i) arranged[i] = frame[shuffled_[i]];
    }
    return arranged;
}

} // namespace serialemu
