// The 73w meter on the line: it streams its 16-byte frames at 2400 baud, positions in any order.
#include "tests/emulators/serial/Frame73w.h"
#include "tests/emulators/serial/StreamingMeter.h"

namespace serialemu::pt73w {
namespace {

class Meter73w final : public StreamingMeter {
public:
    Meter73w() : StreamingMeter({2400, 8, serial::Parity::None, serial::StopBits::One}, 0) {}

    void BuiltInRound() override {
        struct Entry {
            const char* main;
            uint32_t code;
            bool kilo;
            const char* powerFactor;
            bool lowBattery;
        };
        const Entry round[] = {
            {"230.1", 0x00005, false, "", false},     // AC volt
            {"1.234", 0x00004, false, "", false},     // volt without AC: DC
            {"1.500", 0x00201, false, "", false},     // AC ampere
            {"1234", 0x40000, true, "", false},       // kilowatt
            {"123.4", 0x00204, false, "0.87", false}, // volt-ampere with the power factor
            {"123.4", 0x20204, false, "0.50", false}, // reactive volt-ampere
            {"4.700", 0x00080, true, "", false},      // kilo-ohm
            {" 0.L ", 0x00080, false, "", false},     // ohm overload
            {"50.00", 0x00400, false, "", false},     // hertz
            {"12.34", 0x10805, false, "", false},     // AC volt with the percent bits
            {"9.000", 0x00004, false, "", true},      // low battery
        };
        constexpr int kFramesEach = 30; // two seconds of frames
        for (const auto& entry : round) {
            Reading reading;
            reading.main = entry.main;
            reading.code = entry.code;
            reading.kilo = entry.kilo;
            reading.powerFactor = entry.powerFactor;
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
        reading.kilo = keys.Flag("k");
        reading.powerFactor = keys.Text("pf").value_or("");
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
