// The k90 clamp meter on the line: each RTS pulse is answered by one 20-byte frame at 9600 baud.
#include "tests/emulators/serial/FrameFields.h"
#include "tests/emulators/serial/FrameK90.h"
#include "tests/emulators/serial/PulseMeter.h"

namespace serialemu::k90 {
namespace {

// Turns the keys of a script's reading line into a Reading and hands it to BuildFrame; when to
// send comes from PulseMeter. The empty second constructor argument means there is no long
// request, so a raise of any length counts as a pulse once RTS falls.
class MeterK90 final : public PulseMeter {
public:
    MeterK90() : PulseMeter({9600, 8, serial::Parity::None, serial::StopBits::One}, std::nullopt) {}

    const char* RoundScript() const override {
        return R"(
reading main=230.1 code=5 count=8                            # AC volt
reading main=12.34 code=0x201 count=8                        # AC ampere
reading main=1234 sub=0.87 pf code=0x40001 lags count=8      # kilowatt, current lagging
reading main=2.345 sub=0.92 pf code=0x205 k count=8          # kilovolt-ampere
reading main=1.234 code=0x20205 k count=8                    # reactive volt-ampere
reading main=3.456 code=0xC0000 k phases=123 4w count=8      # three-phase watt
reading main=12.34 sub=1.25 hr code=0x140001 k count=8       # watt-hours
reading main=50.00 code=0x400 count=8                        # hertz
reading main=03.20 sub=230 code=0x10805 count=8              # THD% of the volts
reading main=230.1 sub=229 vline code=5 count=8              # the line volts below
reading main=0.123 code=0x80 k count=8                       # kilo-ohm
reading main=" 0.L " code=0x80 count=8                       # ohm overload
reading main=" 25C" count=8                                  # degree C
reading main=Strt count=8                                    # a word
reading main=230.0 code=5 lowbat count=8                     # low battery
loop
)";
    }

protected:
    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        // A key left out keeps the default that Reading starts with, so a line with nothing but
        // main still describes a whole frame.
        reading.main = keys.Text("main").value_or(reading.main);
        reading.sub = keys.Text("sub").value_or(reading.sub);
        const bool pf = keys.Flag("pf"), hr = keys.Flag("hr"), vline = keys.Flag("vline");
        // Each flag adds 0 or 1, so pf with hr gives 2 and throws. Past this check at most one is
        // set, and the order of the chain below does not matter.
        if (pf + hr + vline > 1) throw FrameError("the sub display shows one of pf, hr and vline");
        reading.subKind = pf ? SubKind::PowerFactor : hr ? SubKind::Hours : vline ? SubKind::LineVolts : SubKind::Plain;
        reading.code = CodeKey(keys);
        // Low battery is the top bit of the code, so code=5 with lowbat goes out as 0x80000005.
        if (keys.Flag("lowbat")) reading.code |= 0x80000000u;
        reading.kilo = keys.Flag("k");
        if (const auto phases = keys.Text("phases")) {
            reading.phaseShown = true;
            for (const char phase : *phases) {
                if (phase < '1' || phase > '3') throw FrameError("phases are 1, 2 and 3: " + *phases);
                // '1' sets index 0 and '3' index 2; the check above keeps the index in that range.
                // A phase named twice sets the same flag again.
                reading.phase[phase - '1'] = true;
            }
        }
        reading.lags = keys.Flag("lags");
        reading.hold = keys.Flag("hold");
        reading.peak = keys.Flag("peak");
        reading.fourWire = keys.Flag("4w");
        if (const auto tail = keys.Text("tail")) {
            const auto bytes = emulator::HexBytes(*tail, kTailBytes, keys.Line());
            std::copy(bytes.begin(), bytes.end(), reading.tail.begin());
        }
        return BuildFrame(reading);
    }
    std::size_t FrameBytes() const override { return kFrameBytes; }
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<MeterK90>();
}

} // namespace serialemu::k90
