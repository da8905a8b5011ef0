#pragma once
// A meter that answers RTS: a short pulse (raised, then lowered) asks for one frame, which goes out
// when RTS falls; a meter with a long request (the 71w's memory dump) starts that when RTS has
// stayed raised long enough. RTS as a port finds it when it opens asks for nothing.
#include "tests/emulators/serial/Meter.h"

namespace serialemu {

class PulseMeter : public Meter {
public:
    // longRaise: how long RTS must stay raised for the long request; none for a meter without one.
    PulseMeter(serial::LineSettings line, std::optional<Nanos> longRaise) : Meter(line), longRaise_(longRaise) {}

    void OnOpen(Wire&) override { sawRise_ = false; }
    void OnControl(Wire& wire, serial::Line line, bool raised, Nanos held) override;
    void OnTimer(Wire& wire) override;

protected:
    // RTS has stayed raised for longRaise.
    virtual void OnLongRaise(Wire&) {}

private:
    std::optional<Nanos> longRaise_;
    bool sawRise_ = false;
};

} // namespace serialemu
