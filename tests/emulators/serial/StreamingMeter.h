#pragma once
// A meter that streams its display frames on its own, back to back at its baud rate, while a port
// is open. The program only listens. Its bytes go out in one order for the whole stream (ascending,
// reversed or one shuffle), the same in every frame, as a meter repeats its cycle.
#include "tests/emulators/serial/Meter.h"

namespace serialemu {

class StreamingMeter : public Meter {
public:
    // keepFirst: how many leading bytes of a frame stay in place whatever the byte order (a sync
    // byte that the reader waits for).
    StreamingMeter(serial::LineSettings line, std::size_t keepFirst) : Meter(line), keepFirst_(keepFirst) {}

    void OnIdle(Wire& wire) override;

protected:
    std::vector<uint8_t> Arrange(const std::vector<uint8_t>& frame) override;

private:
    std::size_t keepFirst_;
    std::vector<std::size_t> shuffled_; // the shuffled order: the byte that goes out i-th

};

} // namespace serialemu
