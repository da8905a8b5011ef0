// The 39w meter on the line: it streams its 15-byte frames at 9600 baud, positions in any order.
#include "tests/emulators/serial/Frame39w.h"
#include "tests/emulators/serial/FrameFields.h"
#include "tests/emulators/serial/StreamingMeter.h"

namespace serialemu::pt39w {
namespace {

// Adds what is particular to this meter: line settings, demo script, reading keys, frame size and
// the byte that noise must avoid.
class Meter39w final : public StreamingMeter {
public:
    Meter39w() : StreamingMeter({9600, 8, serial::Parity::None, serial::StopBits::One}, 0) {}

    const char* RoundScript() const override {
        // The order line stands first so that it holds for all readings. 120 frames of 15 bytes
        // take at least 1.9 s of line time at pace 1. Codes are sums of annunciator bits, as in 5
        // for AC (1) plus volt (4), and the quotes keep the blanks that fill up four digits.
        return R"(
order shuffled
reading main=1.234 code=6 count=120                  # DC volt
reading main=230.1 code=5 count=120                  # AC volt
reading main=123.4 code=6 prefix=m count=120         # DC millivolt
reading main=-1.234 code=6 count=120                 # negative DC volt
reading main=5.000 code=7 count=120                  # DC+AC volt
reading main=1.000 code=4 count=120                  # volt without AC or DC
reading main=4.700 code=0x80 prefix=k count=120      # kilo-ohm
reading main=" 0.L " code=0x80 prefix=M count=120    # ohm overload
reading main=0.012 code=0x180 count=120              # continuity
reading main=10.00 code=8 prefix=n count=120         # nanofarad
reading main=4.700 code=8 prefix=u count=120         # microfarad
reading main=50.00 code=0x400 count=120              # hertz
reading main=1.000 code=0x400 prefix=k count=120     # kilohertz
reading main=" 25C" count=120                        # degree C
reading main=" 77F" count=120                        # degree F
reading main=1.500 code=0x202 count=120              # DC ampere
reading main=123.4 code=0x201 prefix=m count=120     # AC milliampere
reading main=9.000 code=6 lowbat count=120           # low battery
loop
)";
    }

protected:
    // Absent keys leave a blank display, code 0 and no prefix. Errors from BuildFrame pass through
    // to Directive, which adds the line number.
    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        reading.main = keys.Text("main").value_or(reading.main);
        reading.code = CodeKey(keys);
        reading.prefix = PrefixKey(keys);
        reading.lowBattery = keys.Flag("lowbat");
        return BuildFrame(reading);
    }
    // Also bounds the positions of `short` and `gap`.
    std::size_t FrameBytes() const override { return kFrameBytes; }
    // A stray mark within noise could pass for the start of a frame.
    bool IsNoise(uint8_t byte) const override { return byte != kFrameMark; }
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<Meter39w>();
}

} // namespace serialemu::pt39w
