/*
 * Tells a request pulse on RTS from a long raise by the rise seen since the open, the time RTS was
 * held and the wire's one timer.
 */
#include "tests/emulators/serial/PulseMeter.h"

namespace serialemu {

void PulseMeter::OnControl(Wire& wire, serial::Line line, bool raised, Nanos held) {
    if (line != serial::Line::Rts) return;
    if (raised) {
        sawRise_ = true;
        if (longRaise_) wire.WakeAt(wire.Now() + *longRaise_);
        return;
    }
    const bool pulse = sawRise_ && (!longRaise_ || held < *longRaise_);
    sawRise_ = false;
    wire.WakeAt(std::nullopt);
    if (pulse) AnswerRequest(wire);
}

void PulseMeter::OnTimer(Wire& wire) {
    if (sawRise_ && wire.LineRaised(serial::Line::Rts)) OnLongRaise(wire);
}

} // namespace serialemu
