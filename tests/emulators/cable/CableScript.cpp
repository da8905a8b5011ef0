/*
 * Turns script lines, or a fixed table of readings, into steps queued on a CableEmulator.
 * LoadScript splits each line into words and hands them to Directive, which checks the arguments
 * and either queues a LiveStep or frame or changes a setting of the cable. Readings go through
 * BuildLcd, which picks the layout from the cable's series, so the series has to be set before
 * anything is loaded. Errors in a script surface as ScriptError with the line number; whatever
 * came before the bad line has already reached the cable.
 */
#include "tests/emulators/cable/CableScript.h"

#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <vector>

namespace emulator {
namespace {

// A key that is left out keeps the default of FrameReading, for example status 0x82 and exponent
// 0. The default text is four blanks, so on a 47w, with six main digits, a reading has to give
// main.
void Reading(CableEmulator& cable, const std::vector<std::string>& words, int line) {
    FrameReading reading;
    KeyValues keys(words, line);
    const auto code = [&](const char* key, uint32_t& into) {
        if (const auto value = keys.Number(key, 0, 0xFFFFFFFFL)) into = static_cast<uint32_t>(*value);
    };
    if (const auto text = keys.Text("main")) reading.main.text = *text;
    // The range is only a first filter: 2 passes here, but BuildLcd refuses it because no
    // annunciator stands for it.
    if (const auto exponent = keys.Number("exp", -9, 6)) reading.main.exponent = static_cast<int>(*exponent);
    code("code", reading.main.code);
    if (const auto text = keys.Text("sub")) reading.sub.text = *text;
    if (const auto exponent = keys.Number("subexp", -9, 6)) reading.sub.exponent = static_cast<int>(*exponent);
    code("subcode", reading.sub.code);
    if (const auto status = keys.Number("status", 0, 0xFF)) reading.status = static_cast<uint8_t>(*status);
    reading.lowBattery = keys.Flag("lowbat");
    const int count = static_cast<int>(keys.Number("count", 1, 1000000).value_or(1));
    // Comes after the last lookup, since a key can count as taken only once it has been asked for.
    keys.CheckAllTaken();
    try {
        cable.QueueFrame(BuildLcd(cable.GetSeries(), reading), count);
    } catch (const FrameError& error) {
        // FrameError knows nothing of the script, so it is rethrown with the line that holds the
        // bad reading.
        throw ScriptError(line, error.what());
    }
}

// Runs one directive. The words must not be empty, as the first is taken as the name without a
// check; LoadScript skips lines without words.
void Directive(CableEmulator& cable, const std::vector<std::string>& words, int line,
               const std::filesystem::path& directory) {
    const std::string& name = words[0];
    // The limits count arguments without the directive's name: need(1, 2) accepts two or three
    // words in all. It runs before words[1] is read, which would otherwise be out of range on a
    // bare name.
    const auto need = [&](std::size_t least, std::size_t most) {
        if (words.size() < least + 1 || words.size() > most + 1)
            throw ScriptError(line, "wrong arguments to " + name);
    };
    // Shared by the branches that queue a step directly; each sets only the fields it needs, and
    // the rest keep their defaults.
    LiveStep step;
    if (name == "delay") {
        need(1, 1);
        step.kind = LiveStep::Kind::Delay;
        step.ms = static_cast<int>(Number(words[1], line, 0, 60000));
        cable.Queue(step);
    } else if (name == "frame") {
        need(1, 2);
        const auto bytes = HexBytes(words[1], kLcdBytes, line);
        Lcd lcd{};
        // The array has room for exactly the kLcdBytes asked of HexBytes, so the two sizes must
        // stay equal.
        std::copy(bytes.begin(), bytes.end(), lcd.begin());
        cable.QueueFrame(lcd, CountArgument(words, 2, line));
    } else if (name == "reading") {
        Reading(cable, words, line);
    } else if (name == "silent") {
        need(0, 1);
        cable.QueueSilence(CountArgument(words, 1, line));
    } else if (name == "partial") {
        need(1, 2);
        // At most 2, because all three reports would make a complete reply.
        const int reports = static_cast<int>(Number(words[1], line, 0, kLiveReports - 1));
        // The reports that go out carry the last frame given, as a meter that stops mid-reply.
        step.reports = reports;
        step.repeatLast = true;
        step.count = CountArgument(words, 2, line);
        cable.Queue(step);
    } else if (name == "unplug") {
        need(0, 1);
        step.kind = LiveStep::Kind::Unplug;
        // A wait of 0 stands for staying unplugged, which is why a written MS starts at 1.
        step.ms = words.size() > 1 ? static_cast<int>(Number(words[1], line, 1, 3600000)) : 0;
        cable.Queue(step);
    } else if (name == "badsum") {
        need(0, 1);
        step.kind = LiveStep::Kind::BadSums;
        step.count = CountArgument(words, 1, line);
        cable.Queue(step);
    } else if (name == "memory") {
        need(1, 1);
        // An absolute path replaces the directory; with an empty directory a relative one starts
        // at the working directory.
        std::ifstream file(directory / words[1], std::ios::binary);
        if (!file) throw ScriptError(line, "cannot read " + words[1]);
        // Stream buffer iterators copy the bytes raw; formatted reading would skip those that look
        // like whitespace.
        cable.SetMemory(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
    } else if (name == "version") {
        need(1, 1);
        const auto bytes = HexBytes(words[1], 2, line);
        // The first byte is the high one: 0123 gives 0x01 and 0x23, hence 0x0123.
        cable.SetVersion(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]));
    } else if (name == "serial") {
        need(1, 1);
        const auto bytes = HexBytes(words[1], 8, line);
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
    // Set before the first line is read, so that a hold in the script can still override it.
    cable.SetWhenDone(WhenDone::Loop);
    std::string text;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // script.
    for (int line = 1; std::getline(script, text); ++line) {
        const auto words = SplitWords(text, line);
        if (!words.empty()) Directive(cable, words, line, directory);
    }
}

// The series is read here to choose the table, so a later change of series would leave frames of
// the old layout in the queue.
void LoadBuiltInRound(CableEmulator& cable, int polls) {
    struct Entry {
        DisplayReading main;
        DisplayReading sub;
        bool lowBattery;
    };
    // Texts have four characters besides sign and point, and codes are sums of annunciator bits:
    // 0x7 is AC 0x1, DC 0x2 and volt 0x4. An empty sub reading is four blanks with code 0, which
    // lights nothing.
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
    // Main texts have six characters besides sign and point, sub texts four. In "-----C" the first
    // dash is a digit of its own, as the text is no longer than the display; in "-12.3456" it
    // lights the minus sign.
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
    // The two arrays differ in length and therefore in type; the spans give both branches of the
    // conditional one type.
    const std::span<const Entry> round = cable.GetSeries() == Series::k47w
                                             ? std::span<const Entry>(k47wRound)
                                             : std::span<const Entry>(k6434wRound);
    // Queued ahead of the frames so that it applies to their answers. With 40 polls, each reading
    // then lasts at least 40 * 50 ms = 2 s.
    LiveStep delay;
    delay.kind = LiveStep::Kind::Delay;
    delay.ms = 50;
    cable.Queue(delay);
    for (const auto& entry : round) {
        FrameReading reading;
        reading.main = entry.main;
        reading.sub = entry.sub;
        reading.lowBattery = entry.lowBattery;
        // A FrameError is not translated here, as there is no script line to name, so each table
        // entry has to fit its series' layout.
        cable.QueueFrame(BuildLcd(cable.GetSeries(), reading), polls);
    }
    cable.SetWhenDone(WhenDone::Loop);
}

} // namespace emulator
