#include "tests/emulators/serial/Frame94w95w.h"

#include "tests/emulators/serial/StreamingMeter.h"

#include <array>

namespace serialemu::pt94w95w {
namespace {

constexpr int kIndices = 31;
constexpr int kDataBits = 3;
constexpr uint8_t kLowBits = 0x01; // bit 0 of a segment byte, which no index carries

// Where one bit of the display lives: index and data bit.
struct Place {
    int index;
    int bit;
};

// The three indices of a digit: a carries segments b and g, b carries c, d and a, c carries f and e.
struct DigitGroup {
    int a, b, c;
};

constexpr DigitGroup kMainDigits[] = {{3, 2, 1}, {6, 5, 4}, {9, 8, 7}, {12, 11, 10}};
// Points before main digits 2, 3 and 4 sit in bit 0 of index c of that digit.
constexpr Place kMainMinus{1, 0};
constexpr DigitGroup kSubDigits[] = {{0, 0, 0}, {24, 23, 22}, {21, 20, 19}, {18, 17, 16}};
constexpr Place kSubDigitOne{25, 0};
constexpr Place kSubMinus{25, 1};

struct CodeBit {
    uint32_t code;
    Place place;
};
constexpr CodeBit kCodeBits[] = {
    {0x001, {29, 1}}, // AC
    {0x002, {29, 2}}, // DC
    {0x004, {14, 1}}, // volt
    {0x008, {13, 1}}, // farad
    {0x010, {28, 0}}, // code bit 4
    {0x080, {14, 2}}, // ohm
    {0x100, {26, 1}}, // code bit 8
    {0x200, {15, 0}}, // ampere
};
constexpr Place kMega{13, 0};
constexpr Place kKilo{15, 1};
constexpr Place kSubHertz{13, 2};
constexpr Place kLowBattery{27, 1};
constexpr Place kVfd{28, 1};
constexpr Place kLoz{30, 0};

const std::vector<SegmentCode> kSegments = {
    {0x00, ' '}, {0x16, 'L'}, {0x1E, 'C'}, {0x32, 'u'}, {0x40, '-'}, {0x42, 'r'}, {0x47, 'P'},
    {0x4E, 'F'}, {0x52, 'c'}, {0x56, 't'}, {0x5E, 'E'}, {0x62, 'n'}, {0x72, 'o'}, {0x76, 'b'},
    {0x7C, '5'}, {0x7E, '6'}, {0xA0, '1'}, {0xA8, '7'}, {0xBE, '0'}, {0xDA, '2'}, {0xE4, '4'},
    {0xE6, 'H'}, {0xEE, 'A'}, {0xF2, 'd'}, {0xF8, '3'}, {0xFC, '9'}, {0xFE, '8'},
};

using Data = std::array<uint8_t, kIndices>;

void Light(Data& data, Place place) {
    data[static_cast<std::size_t>(place.index)] |= static_cast<uint8_t>(1u << place.bit);
}

void LightDigit(Data& data, const DigitGroup& group, char character) {
    const uint8_t segments = SegmentsOf(character, kSegments);
    if ((segments & kLowBits) != 0)
        throw FrameError(std::string("the frame cannot carry the segments of '") + character + "'");
    data[static_cast<std::size_t>(group.a)] |= static_cast<uint8_t>(segments >> 6 & 3);
    data[static_cast<std::size_t>(group.b)] |= static_cast<uint8_t>(segments >> 3 & 7);
    data[static_cast<std::size_t>(group.c)] |= static_cast<uint8_t>(segments & 6);
}

// Points of a display: before digits 2, 3 and 4 only.
void LightPoints(Data& data, const DisplayText& display, const DigitGroup (&groups)[4], const std::string& text) {
    if (display.pointBefore[0] || display.pointBefore[4])
        throw FrameError("a point only goes before digit 2, 3 or 4: \"" + text + "\"");
    for (std::size_t digit = 1; digit < 4; ++digit)
        if (display.pointBefore[digit]) Light(data, {groups[digit].c, 0});
}

} // namespace

std::vector<uint8_t> BuildFrame(const Reading& reading) {
    Data data{};
    const DisplayText main = ParseDisplayText(reading.main, 4);
    for (std::size_t digit = 0; digit < 4; ++digit) LightDigit(data, kMainDigits[digit], main.digits[digit]);
    LightPoints(data, main, kMainDigits, reading.main);
    if (main.minus) Light(data, kMainMinus);

    const DisplayText sub = ParseDisplayText(reading.sub, 4);
    if (sub.digits[0] == '1')
        Light(data, kSubDigitOne);
    else if (sub.digits[0] != ' ')
        throw FrameError("sub digit 1 is \"1\" or blank: \"" + reading.sub + "\"");
    for (std::size_t digit = 1; digit < 4; ++digit) LightDigit(data, kSubDigits[digit], sub.digits[digit]);
    LightPoints(data, sub, kSubDigits, reading.sub);
    if (sub.minus) Light(data, kSubMinus);

    uint32_t left = reading.code;
    for (const auto& bit : kCodeBits)
        if ((reading.code & bit.code) != 0) {
            Light(data, bit.place);
            left &= ~bit.code;
        }
    if (left != 0) throw FrameError("no annunciator for code bits " + std::to_string(left));
    if (reading.prefix == 'M')
        Light(data, kMega);
    else if (reading.prefix == 'k')
        Light(data, kKilo);
    else if (reading.prefix != ' ')
        throw FrameError(std::string("the prefix is k or M: ") + reading.prefix);
    if (reading.subHertz) Light(data, kSubHertz);
    if (reading.lowBattery) Light(data, kLowBattery);
    if (reading.vfd) Light(data, kVfd);
    if (reading.loz) Light(data, kLoz);

    std::vector<uint8_t> frame{kSyncByte};
    for (int index = 1; index < kIndices; ++index)
        frame.push_back(static_cast<uint8_t>(index << kDataBits | data[static_cast<std::size_t>(index)]));
    return frame;
}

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
        const std::string prefix = keys.Text("prefix").value_or(" ");
        if (prefix.size() != 1) throw FrameError("the prefix is k or M: " + prefix);
        reading.prefix = prefix[0];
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
