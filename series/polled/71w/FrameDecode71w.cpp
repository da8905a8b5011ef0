#include "series/polled/71w/FrameDecode71w.h"

#include "link/NibbleFrame.h"
#include "series/streaming/73w/FrameDecode73w.h"

namespace series::pt71w {
namespace {

constexpr std::size_t kFirstNibbleByte = 1;
constexpr uint8_t kNibbleMask = 0x0F;

// The annunciators this meter lights: AC, V, ohm and its 0x100, A, Hz, percent, low battery.
constexpr FunctionCode kAnnunciators = fc::kAc | fc::kVolt | fc::kOhm | fc::kOhmVariant | fc::kAmpere | fc::kHertz |
                                       fc::kPercent | fc::kLowBattery;

} // namespace

std::optional<TSerialReading> DecodeFrame(std::span<const uint8_t> frame) {
    if (frame.size() != kFrameBytes) return std::nullopt;
    Nibbles n{};
    for (std::size_t j = 0; j < n.size(); ++j) n[j] = frame[kFirstNibbleByte + j] & kNibbleMask;
    return pt73w::DecodeMainDisplay(n, kAnnunciators);
}

} // namespace series::pt71w
