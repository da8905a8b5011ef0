#include "tests/emulators/cable/CableScript.h"

#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <vector>

namespace emulator {
namespace {

// Splits a line into words; a double-quoted part keeps its blanks (KEY="a b" is one word).
std::vector<std::string> Split(const std::string& line, int number) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == '#') {
            break;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (quoted) throw ScriptError(number, "unterminated quote");
    if (any) words.push_back(word);
    return words;
}

long Number(const std::string& text, int line, long low, long high) {
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used, 0);
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    throw ScriptError(line, "not a number from " + std::to_string(low) + " to " + std::to_string(high) +
                                ": " + text);
}

std::vector<uint8_t> Hex(const std::string& text, std::size_t bytes, int line) {
    if (text.size() != 2 * bytes)
        throw ScriptError(line, "expected " + std::to_string(2 * bytes) + " hex digits");
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < bytes; ++i) {
        const std::string pair = text.substr(2 * i, 2);
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            throw ScriptError(line, "not hex: " + text);
        out.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return out;
}

int CountArgument(const std::vector<std::string>& words, std::size_t at, int line) {
    return words.size() > at ? static_cast<int>(Number(words[at], line, 1, 1000000)) : 1;
}

void Reading(CableEmulator& cable, const std::vector<std::string>& words, int line) {
    FrameReading reading;
    int count = 1;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto& word = words[i];
        const auto equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : word.substr(equals + 1);
        const auto code = [&] { return static_cast<uint32_t>(Number(value, line, 0, 0xFFFFFFFFL)); };
        if (key == "lowbat" && equals == std::string::npos)
            reading.lowBattery = true;
        else if (equals == std::string::npos)
            throw ScriptError(line, "expected KEY=VALUE: " + word);
        else if (key == "main")
            reading.main.text = value;
        else if (key == "exp")
            reading.main.exponent = static_cast<int>(Number(value, line, -9, 6));
        else if (key == "code")
            reading.main.code = code();
        else if (key == "sub")
            reading.sub.text = value;
        else if (key == "subexp")
            reading.sub.exponent = static_cast<int>(Number(value, line, -9, 6));
        else if (key == "subcode")
            reading.sub.code = code();
        else if (key == "status")
            reading.status = static_cast<uint8_t>(Number(value, line, 0, 0xFF));
        else if (key == "count")
            count = static_cast<int>(Number(value, line, 1, 1000000));
        else
            throw ScriptError(line, "unknown key: " + key);
    }
    try {
        cable.QueueFrame(BuildLcd(cable.GetSeries(), reading), count);
    } catch (const FrameError& error) {
        throw ScriptError(line, error.what());
    }
}

void Directive(CableEmulator& cable, const std::vector<std::string>& words, int line,
               const std::filesystem::path& directory) {
    const std::string& name = words[0];
    const auto need = [&](std::size_t least, std::size_t most) {
        if (words.size() < least + 1 || words.size() > most + 1)
            throw ScriptError(line, "wrong arguments to " + name);
    };
    LiveStep step;
    if (name == "delay") {
        need(1, 1);
        step.kind = LiveStep::Kind::Delay;
        step.ms = static_cast<int>(Number(words[1], line, 0, 60000));
        cable.Queue(step);
    } else if (name == "frame") {
        need(1, 2);
        const auto bytes = Hex(words[1], kLcdBytes, line);
        Lcd lcd{};
        std::copy(bytes.begin(), bytes.end(), lcd.begin());
        cable.QueueFrame(lcd, CountArgument(words, 2, line));
    } else if (name == "reading") {
        Reading(cable, words, line);
    } else if (name == "silent") {
        need(0, 1);
        cable.QueueSilence(CountArgument(words, 1, line));
    } else if (name == "partial") {
        need(1, 2);
        const int reports = static_cast<int>(Number(words[1], line, 0, kLiveReports - 1));
        // The reports that go out carry the last frame given, as a meter that stops mid-reply.
        step.reports = reports;
        step.repeatLast = true;
        step.count = CountArgument(words, 2, line);
        cable.Queue(step);
    } else if (name == "unplug") {
        need(0, 1);
        step.kind = LiveStep::Kind::Unplug;
        step.ms = words.size() > 1 ? static_cast<int>(Number(words[1], line, 1, 3600000)) : 0;
        cable.Queue(step);
    } else if (name == "badsum") {
        need(0, 1);
        step.kind = LiveStep::Kind::BadSums;
        step.count = CountArgument(words, 1, line);
        cable.Queue(step);
    } else if (name == "memory") {
        need(1, 1);
        std::ifstream file(directory / words[1], std::ios::binary);
        if (!file) throw ScriptError(line, "cannot read " + words[1]);
        cable.SetMemory(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
    } else if (name == "version") {
        need(1, 1);
        const auto bytes = Hex(words[1], 2, line);
        cable.SetVersion(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]));
    } else if (name == "serial") {
        need(1, 1);
        const auto bytes = Hex(words[1], 8, line);
        std::array<uint8_t, 8> serial{};
        std::copy(bytes.begin(), bytes.end(), serial.begin());
        cable.SetSerial(serial);
    } else if (name == "loop" || name == "hold") {
        need(0, 0);
        cable.SetWhenDone(name == "loop" ? WhenDone::Loop : WhenDone::Hold);
    } else {
        throw ScriptError(line, "unknown directive: " + name);
    }
}

} // namespace

void LoadScript(CableEmulator& cable, std::istream& script, const std::filesystem::path& directory) {
    cable.SetWhenDone(WhenDone::Loop);
    std::string text;
    for (int line = 1; std::getline(script, text); ++line) {
        const auto words = Split(text, line);
        if (!words.empty()) Directive(cable, words, line, directory);
    }
}

void LoadBuiltInRound(CableEmulator& cable, int polls) {
    struct Entry {
        DisplayReading main;
        DisplayReading sub;
        bool lowBattery;
    };
    static const Entry k6434wRound[] = {
        {{"1.234", 0, 0x6}, {}, false},                      // DC volt
        {{"230.1", 0, 0x5}, {"50.00", 0, 0x400}, false},     // AC volt with the line frequency
        {{"-12.34", -3, 0x6}, {}, false},                    // negative DC millivolt
        {{"5.000", 0, 0x7}, {"4.998", 0, 0x5}, false},       // DC+AC volt, AC part below
        {{"1.000", 0, 0x1000005}, {}, false},                // AC volt variant
        {{"4.700", 3, 0x80}, {}, false},                     // kilo-ohm
        {{" 0.L ", 6, 0x80}, {}, false},                     // ohm overload
        {{"0.012", 0, 0x180}, {}, false},                    // continuity
        {{"10.00", -6, 0x8}, {}, false},                     // microfarad
        {{"1.000", 3, 0x400}, {}, false},                    // kilohertz
        {{"50.00", 0, 0x800}, {"1.000", 3, 0x400}, false},   // duty cycle with its frequency
        {{"1.500", 0, 0x201}, {}, false},                    // AC ampere
        {{"-0.250", -3, 0x202}, {}, false},                  // negative DC milliampere
        {{"12.00", -9, 0x1000}, {}, false},                  // nanosiemens
        {{"10.00", -3, 0x2000}, {"2.449", 0, 0x5}, false},   // dBm with its AC volt
        {{"23.5C", 0, 0x8000}, {"21.0C", 0, 0x4000}, false}, // T1 and T2 in degree C
        {{"02.5C", 0, 0xC000}, {}, false},                   // T1-T2
        {{"74.3F", 0, 0x8000}, {}, false},                   // T1 in degree F
        {{"9.000", 0, 0x6}, {}, true},                       // DC volt with a low battery
    };
    static const Entry k47wRound[] = {
        {{"12.3456", 0, 0x6}, {}, false},                      // DC volt
        {{"230.123", 0, 0x5}, {"50.00", 0, 0x400}, false},     // AC volt with the line frequency
        {{"-12.3456", -3, 0x6}, {}, false},                    // negative DC millivolt
        {{"-123.456", 0, 0x6}, {}, false},                     // negative, six digits
        {{"5.00000", 0, 0x7}, {"4.998", 0, 0x5}, false},       // DC+AC volt, AC part below
        {{"4.70000", 3, 0x80}, {}, false},                     // kilo-ohm
        {{"  0.L  ", 6, 0x80}, {}, false},                     // ohm overload
        {{"10.0000", -6, 0x8}, {}, false},                     // microfarad
        {{"1.00000", 3, 0x400}, {}, false},                    // kilohertz
        {{"50.0000", 0, 0x800}, {"1.000", 3, 0x400}, false},   // duty cycle with its frequency
        {{"1.50000", 0, 0x201}, {"1.500", 0, 0x201}, false},   // AC ampere
        {{"12.0000", -9, 0x1000}, {}, false},                  // nanosiemens
        {{"10.0000", -3, 0x2000}, {"2.449", 0, 0x5}, false},   // dBm with its AC volt
        {{" 023.5C", 0, 0x8000}, {"21.00", 0, 0x4000}, false}, // T1 in degree C, T2 below
        {{"-----C", 0, 0x8000}, {}, false},                    // T1 open
        {{" 074.3F", 0, 0x8000}, {}, false},                   // T1 in degree F
        {{"9.00000", 0, 0x6}, {}, true},                       // DC volt with a low battery
    };
    const std::span<const Entry> round = cable.GetSeries() == Series::k47w
                                             ? std::span<const Entry>(k47wRound)
                                             : std::span<const Entry>(k6434wRound);
    LiveStep delay;
    delay.kind = LiveStep::Kind::Delay;
    delay.ms = 50;
    cable.Queue(delay);
    for (const auto& entry : round) {
        FrameReading reading;
        reading.main = entry.main;
        reading.sub = entry.sub;
        reading.lowBattery = entry.lowBattery;
        cable.QueueFrame(BuildLcd(cable.GetSeries(), reading), polls);
    }
    cable.SetWhenDone(WhenDone::Loop);
}

} // namespace emulator
