// The 94w/95w meter on the line: it streams its frames at 9600 baud, any order after the sync byte.
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/emulators/serial/FrameFields.h"
#include "tests/emulators/serial/StreamingMeter.h"

namespace serialemu::pt94w95w {
namespace {

class Meter94w95w final : public StreamingMeter {
public:
    Meter94w95w() : StreamingMeter({9600, 8, serial::Parity::None, serial::StopBits::One}, 1) {}

    void BuiltInRound() override {
        struct Entry {
            const char* main;
            const char* sub;
            uint32_t code;
            char prefix;
            bool hertz, vfd, loz, lowBattery;
        };
        const Entry round[] = {
            {"1.234", "    ", 0x006, ' ', false, false, false, false},  // DC volt
            {"230.1", " 50.0", 0x005, ' ', true, false, false, false},  // AC volt and its frequency
            {"-0.123", "    ", 0x006, ' ', false, false, false, false}, // negative DC volt
            {"5.000", "    ", 0x007, ' ', false, false, false, false},  // DC+AC volt
            {"1.000", "    ", 0x014, ' ', false, false, false, false},  // volt, second mode
            {"4.700", "    ", 0x080, 'k', false, false, false, false},  // kilo-ohm
            {" 0.L ", "    ", 0x080, 'M', false, false, false, false},  // ohm overload
            {"0.012", "    ", 0x180, ' ', false, false, false, false},  // continuity
            {"10.00", "  nF", 0x008, ' ', false, false, false, false},  // nanofarad
            {"4.700", "  uF", 0x008, ' ', false, false, false, false},  // microfarad
            {" 23.5", "   C", 0x000, ' ', false, false, false, false},  // degree C
            {" 74.3", "   F", 0x000, ' ', false, false, false, false},  // degree F
            {"1.500", "    ", 0x201, ' ', false, false, false, false},  // AC ampere
            {"123.4", "  uA", 0x202, ' ', false, false, false, false},  // DC microampere
            {"Auto", "    ", 0x006, ' ', false, false, false, false},   // the meter picks a range
            {"230.0", " 50.0", 0x005, ' ', true, true, false, false},   // VFD mode
            {"229.9", "    ", 0x005, ' ', false, false, true, false},   // LoZ mode
            {"9.000", "    ", 0x006, ' ', false, false, false, true},   // low battery
        };
        constexpr int kFramesEach = 60; // two seconds of frames
        for (const auto& entry : round) {
            Reading reading;
            reading.main = entry.main;
            reading.sub = entry.sub;
            reading.code = entry.code;
            reading.prefix = entry.prefix;
            reading.subHertz = entry.hertz;
            reading.vfd = entry.vfd;
            reading.loz = entry.loz;
            reading.lowBattery = entry.lowBattery;
            AddFrame(BuildFrame(reading), kFramesEach);
        }
        steps_.SetWhenDone(WhenDone::Loop);
    }

protected:
    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        reading.main = keys.Text("main").value_or(reading.main);
        reading.sub = keys.Text("sub").value_or(reading.sub);
        reading.code = static_cast<uint32_t>(keys.Number("code", 0, 0xFFFFFFFFL).value_or(0));
        reading.prefix = PrefixKey(keys);
        reading.subHertz = keys.Flag("hz");
        reading.lowBattery = keys.Flag("lowbat");
        reading.vfd = keys.Flag("vfd");
        reading.loz = keys.Flag("loz");
        return BuildFrame(reading);
    }
    std::size_t FrameBytes() const override { return kFrameBytes; }
    bool IsNoise(uint8_t byte) const override { return byte != kSyncByte; }
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<Meter94w95w>();
}

} // namespace serialemu::pt94w95w
