// The 94w/95w meter on the line: it streams its frames at 9600 baud, any order after the sync byte.
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/emulators/serial/FrameFields.h"
#include "tests/emulators/serial/StreamingMeter.h"

namespace serialemu::pt94w95w {
namespace {

// A byte holds its position in the upper five bits and three bits of data below, so 0x14 is
// position 2 with data 4. Byte 0 is the sync byte; the 1 passed to StreamingMeter keeps it in
// front while the 30 bytes after it may be shuffled.
class Meter94w95w final : public StreamingMeter {
public:
    // With start and stop bits a 31-byte frame is 310 bits on the line, about 32 ms at this speed.
    Meter94w95w() : StreamingMeter({9600, 8, serial::Parity::None, serial::StopBits::One}, 1) {}

    const char* RoundScript() const override {
        return R"(
order shuffled
reading main=1.234 code=6 count=60                   # DC volt
reading main=230.1 code=5 sub=" 50.0" hz count=60    # AC volt and its frequency
reading main=-0.123 code=6 count=60                  # negative DC volt
reading main=5.000 code=7 count=60                   # DC+AC volt
reading main=1.000 code=0x14 count=60                # volt, second mode
reading main=4.700 code=0x80 prefix=k count=60       # kilo-ohm
reading main=" 0.L " code=0x80 prefix=M count=60     # ohm overload
reading main=0.012 code=0x180 count=60               # continuity
reading main=10.00 code=8 sub="  nF" count=60        # nanofarad
reading main=4.700 code=8 sub="  uF" count=60        # microfarad
reading main=" 23.5" sub="   C" count=60             # degree C
reading main=" 74.3" sub="   F" count=60             # degree F
reading main=1.500 code=0x201 count=60               # AC ampere
reading main=123.4 code=0x202 sub="  uA" count=60    # DC microampere
reading main=Auto code=6 count=60                    # the meter picks a range
reading main=230.0 code=5 sub=" 50.0" hz vfd count=60 # VFD mode
reading main=229.9 code=5 loz count=60               # LoZ mode
reading main=9.000 code=6 lowbat count=60            # low battery
loop
)";
    }

protected:
    // The prefix comes as a letter, as in prefix=M, where the 73w has only a k flag. sub is the
    // second display and hz marks it as hertz: sub=" 50.0" hz is 50.0 Hz beside the main value.
    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        reading.main = keys.Text("main").value_or(reading.main);
        reading.sub = keys.Text("sub").value_or(reading.sub);
        reading.code = CodeKey(keys);
        reading.prefix = PrefixKey(keys);
        reading.subHertz = keys.Flag("hz");
        reading.lowBattery = keys.Flag("lowbat");
        reading.vfd = keys.Flag("vfd");
        reading.loz = keys.Flag("loz");
        return BuildFrame(reading);
    }
    std::size_t FrameBytes() const override { return kFrameBytes; }
    // Any byte but the sync byte may count as noise; a stray sync byte would look like the start
    // of a frame.
    bool IsNoise(uint8_t byte) const override { return byte != kSyncByte; }
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<Meter94w95w>();
}

} // namespace serialemu::pt94w95w
