// The 39w meter on the line: it streams its 15-byte frames at 9600 baud, positions in any order.
#include "tests/emulators/serial/Frame39w.h"
#include "tests/emulators/serial/FrameFields.h"
#include "tests/emulators/serial/StreamingMeter.h"

namespace serialemu::pt39w {
namespace {

class Meter39w final : public StreamingMeter {
public:
    Meter39w() : StreamingMeter({9600, 8, serial::Parity::None, serial::StopBits::One}, 0) {}

    void BuiltInRound() override {
        struct Entry {
            const char* main;
            uint32_t code;
            char prefix;
            bool lowBattery;
        };
        const Entry round[] = {
            {"1.234", 0x006, ' ', false},  // DC volt
            {"230.1", 0x005, ' ', false},  // AC volt
            {"123.4", 0x006, 'm', false},  // DC millivolt
            {"-1.234", 0x006, ' ', false}, // negative DC volt
            {"5.000", 0x007, ' ', false},  // DC+AC volt
            {"1.000", 0x004, ' ', false},  // volt without AC or DC
            {"4.700", 0x080, 'k', false},  // kilo-ohm
            {" 0.L ", 0x080, 'M', false},  // ohm overload
            {"0.012", 0x180, ' ', false},  // continuity
            {"10.00", 0x008, 'n', false},  // nanofarad
            {"4.700", 0x008, 'u', false},  // microfarad
            {"50.00", 0x400, ' ', false},  // hertz
            {"1.000", 0x400, 'k', false},  // kilohertz
            {" 25C", 0x000, ' ', false},   // degree C
            {" 77F", 0x000, ' ', false},   // degree F
            {"1.500", 0x202, ' ', false},  // DC ampere
            {"123.4", 0x201, 'm', false},  // AC milliampere
            {"9.000", 0x006, ' ', true},   // low battery
        };
        constexpr int kFramesEach = 120; // about two seconds of frames
        for (const auto& entry : round) {
            Reading reading;
            reading.main = entry.main;
            reading.code = entry.code;
            reading.prefix = entry.prefix;
            reading.lowBattery = entry.lowBattery;
            AddFrame(BuildFrame(reading), kFramesEach);
        }
        steps_.SetWhenDone(WhenDone::Loop);
    }

protected:
    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        reading.main = keys.Text("main").value_or(reading.main);
        reading.code = static_cast<uint32_t>(keys.Number("code", 0, 0xFFFFFFFFL).value_or(0));
        reading.prefix = PrefixKey(keys);
        reading.lowBattery = keys.Flag("lowbat");
        return BuildFrame(reading);
    }
    std::size_t FrameBytes() const override { return kFrameBytes; }
    bool IsNoise(uint8_t byte) const override { return byte != kFrameMark; }
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<Meter39w>();
}

} // namespace serialemu::pt39w
