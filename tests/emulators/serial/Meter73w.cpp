// The 73w meter on the line: it streams its 16-byte frames at 2400 baud, positions in any order.
#include "tests/emulators/serial/Frame73w.h"
#include "tests/emulators/serial/FrameFields.h"
#include "tests/emulators/serial/StreamingMeter.h"

namespace serialemu::pt73w {
namespace {

// Each byte of a frame carries its position in the high nibble, so a reader can sort a shuffled
// frame; the 0 passed to StreamingMeter goes with that, as no byte has to stay first.
class Meter73w final : public StreamingMeter {
public:
    Meter73w() : StreamingMeter({2400, 8, serial::Parity::None, serial::StopBits::One}, 0) {}

    const char* RoundScript() const override {
        return R"(
order shuffled
reading main=230.1 code=5 count=30                   # AC volt
reading main=1.234 code=4 count=30                   # volt without AC: DC
reading main=1.500 code=0x201 count=30               # AC ampere
reading main=1234 code=0x40000 k count=30            # kilowatt
reading main=123.4 code=0x204 pf=0.87 count=30       # volt-ampere with the power factor
reading main=123.4 code=0x20204 pf=0.50 count=30     # reactive volt-ampere
reading main=4.700 code=0x80 k count=30              # kilo-ohm
reading main=" 0.L " code=0x80 count=30              # ohm overload
reading main=50.00 code=0x400 count=30               # hertz
reading main=12.34 code=0x10805 count=30             # AC volt with the percent bits
reading main=9.000 code=4 lowbat count=30            # low battery
loop
)";
    }

protected:
    // Keys left out of a reading line keep the defaults of Reading or count as unset. Bad text is
    // refused in BuildFrame, not here: main=1.2.34 ends in a FrameError there.
    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        reading.main = keys.Text("main").value_or(reading.main);
        reading.code = CodeKey(keys);
        reading.kilo = keys.Flag("k");
        reading.powerFactor = keys.Text("pf").value_or("");
        // The low battery is a field of its own here, while the 71w folds it into the code.
        reading.lowBattery = keys.Flag("lowbat");
        return BuildFrame(reading);
    }
    std::size_t FrameBytes() const override { return kFrameBytes; }
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<Meter73w>();
}

} // namespace serialemu::pt73w
