#pragma once
// What a serial meter's frame reader delivers for one frame: the reading triple of the main
// display (value text, exponent text, function code with the low-battery bit 31) and, where the
// meter has them, the sub display's texts and code and the mode flags. A reader writes the fields
// its meter has and leaves the others as they are.
#include "link/SerialReading.h"

#include <cstdint>
#include <string>

namespace series::streaming {

namespace mode {
constexpr uint8_t kLoZ = 0x01;
constexpr uint8_t kVfd = 0x02;
} // namespace mode

// The main display's triple is the part every serial reader writes.
struct FrameReading : TSerialReading {
    std::string SubValueText;
    std::string SubExponentText; // the sub display's decimal position
    FunctionCode SubRawCode = 0;
    std::string SubFuncText; // the k90's sub reading word: "PF", "Hr.", "THD%" or empty
    uint8_t ModeFlags = 0;   // mode::kLoZ, mode::kVfd; the k90 has states of its own (k90::mode)

    bool operator==(const FrameReading&) const = default;
};

} // namespace series::streaming
