/*
 * Script lines become steps here, and steps become bytes on the wire. Directive queues a Step for
 * most lines, but sets the pace and the behaviour at the end of the queue at once. NextStep takes
 * steps out and applies the delay and order settings, and PlayBytes sends what a step stands for;
 * a polled meter goes through both by way of AnswerRequest. The display helpers at the end serve
 * the frame builders.
 */
#include "tests/emulators/serial/Meter.h"

#include <algorithm>

namespace serialemu {
namespace {

// After a frame cut short a streaming meter stays quiet longer than any reader waits between two
// bytes, so the cut shows as a short read and not as the start of a mixed-up frame.
constexpr auto kCutPause = std::chrono::milliseconds(400);

constexpr int kStartBits = 1;

Nanos Ms(long ms) {
    return std::chrono::duration_cast<Nanos>(std::chrono::milliseconds(ms));
}

struct Alias {
    char written;
    char shown;
};
// Letters that a display shows with the segments of a digit.
constexpr Alias kAliases[] = {{'O', '0'}, {'S', '5'}};

} // namespace

Nanos Meter::ByteTime() const {
    // 8N1 makes 1 + 8 + 0 + 1 = 10 bits, so a byte at 9600 baud and pace 1 takes about 1.04 ms. A
    // baud rate of 0 counts as 1 to keep the division valid.
    const int bits = kStartBits + line_.dataBits + (line_.parity == serial::Parity::None ? 0 : 1) +
                     (line_.stopBits == serial::StopBits::Two ? 2 : 1);
    return Nanos(std::chrono::seconds(bits)) / (std::max<uint32_t>(1, line_.baudRate) * pace_);
}

void Meter::AddFrame(const std::vector<uint8_t>& frame, int count) {
    Step step;
    step.bytes = frame;
    step.count = count;
    steps_.Add(std::move(step));
}

// Expects at least one word, the directive's name.
void Meter::Directive(const std::vector<std::string>& words, int line, const std::filesystem::path& directory) {
    const std::string& name = words[0];
    // Counts arguments without the name: need(1, 2) accepts two or three words. It has to run
    // before words[1] and later ones are read.
    const auto need = [&](std::size_t least, std::size_t most) {
        if (words.size() < least + 1 || words.size() > most + 1)
            throw ScriptError(line, "wrong arguments to " + name);
    };
    const auto ms = [&](std::size_t at, long least) {
        return static_cast<int>(emulator::Number(words[at], line, least, 3600000));
    };
    Step step;
    if (name == "reading") {
        KeyValues keys(words, line);
        const int count = static_cast<int>(keys.Number("count", 1, 1000000).value_or(1));
        std::vector<uint8_t> frame;
        try {
            frame = ReadingFrame(keys);
        } catch (const FrameError& error) {
            // A FrameError knows nothing of the script, so it is thrown again with the line
            // number.
            throw ScriptError(line, error.what());
        }
        // Must follow ReadingFrame, which is what asks for the meter's own keys, and comes before
        // AddFrame so that a refused line queues nothing.
        keys.CheckAllTaken();
        AddFrame(frame, count);
    } else if (name == "frame") {
        need(1, 2);
        AddFrame(emulator::HexBytes(words[1], FrameBytes(), line), emulator::CountArgument(words, 2, line));
    } else if (name == "silent") {
        need(0, 1);
        step.kind = Step::Kind::Silent;
        step.count = emulator::CountArgument(words, 1, line);
        steps_.Add(step);
    } else if (name == "pause") {
        need(1, 1);
        step.kind = Step::Kind::Pause;
        step.ms = ms(1, 1);
        steps_.Add(step);
    } else if (name == "noise") {
        need(1, 1);
        step.kind = Step::Kind::Noise;
        step.count = emulator::CountArgument(words, 1, line);
        steps_.Add(step);
    } else if (name == "short") {
        need(1, 2);
        step.kind = Step::Kind::Cut;
        // At least one byte is always missing: a 15-byte frame can be cut after 0 to 14 bytes,
        // where 0 sends none of it.
        step.at = static_cast<int>(emulator::Number(words[1], line, 0, static_cast<long>(FrameBytes()) - 1));
        step.count = emulator::CountArgument(words, 2, line);
        steps_.Add(step);
    } else if (name == "gap") {
        need(2, 3);
        step.kind = Step::Kind::Gap;
        // Starting at 1 and ending one below the frame size puts bytes on both sides of the gap.
        step.at = static_cast<int>(emulator::Number(words[1], line, 1, static_cast<long>(FrameBytes()) - 1));
        step.ms = ms(2, 1);
        step.count = emulator::CountArgument(words, 3, line);
        steps_.Add(step);
    } else if (name == "hangup") {
        need(0, 1);
        step.kind = Step::Kind::HangUp;
        // 0 marks a line that stays down, which is why a written time starts at 1.
        step.ms = words.size() > 1 ? ms(1, 1) : 0;
        steps_.Add(step);
    } else if (name == "delay") {
        need(1, 1);
        step.kind = Step::Kind::Delay;
        // 0 is allowed here, to end an earlier delay.
        step.ms = ms(1, 0);
        steps_.Add(step);
    } else if (name == "pace") {
        need(1, 1);
        // Takes effect while the script is read, not at its place among the steps, so the last
        // `pace` line holds for all of them.
        pace_ = static_cast<uint32_t>(emulator::Number(words[1], line, 1, 1000));
    } else if (name == "order") {
        need(1, 1);
        step.kind = Step::Kind::Order;
        if (words[1] == "ascending")
            step.order = ByteOrder::Ascending;
        else if (words[1] == "reversed")
            step.order = ByteOrder::Reversed;
        else if (words[1] == "shuffled")
            step.order = ByteOrder::Shuffled;
        else
            throw ScriptError(line, "order is ascending, reversed or shuffled: " + words[1]);
        steps_.Add(step);
    } else if (name == "loop" || name == "hold") {
        need(0, 0);
        steps_.SetWhenDone(name == "loop" ? WhenDone::Loop : WhenDone::Hold);
    } else if (!OwnDirective(words, line, directory)) {
        // The common names are tested before OwnDirective, so a meter cannot give one of them
        // another meaning.
        throw ScriptError(line, "unknown directive: " + name);
    }
}

std::optional<Step> Meter::NextStep() {
    return steps_.Next([this](const Step& setting) {
        if (setting.kind == Step::Kind::Delay) delayMs_ = setting.ms;
        if (setting.kind == Step::Kind::Order) order_ = setting.order;
    });
}

void Meter::AnswerRequest(Wire& wire) {
    // Requests during a pause are dropped before NextStep, so they use up no step.
    if (wire.Now() < quietUntil_) return;
    const auto step = NextStep();
    if (!step) return;
    if (step->kind == Step::Kind::Pause) {
        // The request that meets the pause step goes unanswered too, and the pause counts from it.
        quietUntil_ = wire.Now() + Ms(step->ms);
        return;
    }
    // Read after NextStep, which may just have changed delayMs_, so a `delay` line already holds
    // for the frame that follows it.
    if (delayMs_ > 0) wire.Quiet(Ms(delayMs_));
    PlayBytes(wire, *step, false);
}

void Meter::PlayBytes(Wire& wire, const Step& step, bool streaming) {
    const auto cutAt = [](const std::vector<uint8_t>& frame, int at) {
        // The minimum keeps the end within a frame that is shorter than the cut position.
        return std::vector<uint8_t>(frame.begin(), frame.begin() + std::min<std::size_t>(frame.size(), at));
    };
    switch (step.kind) {
    case Step::Kind::Frame:
        wire.Send(Arrange(step.bytes));
        break;
    case Step::Kind::Silent:
        // A silent frame lasts as long as a sent one: 15 bytes at 9600 8N1 are about 15.6 ms.
        if (streaming) wire.Quiet(ByteTime() * static_cast<long>(FrameBytes()));
        break;
    case Step::Kind::Pause:
        if (streaming) wire.Quiet(Ms(step.ms));
        break;
    case Step::Kind::Noise:
        wire.Send(Noise(step.count));
        break;
    case Step::Kind::Cut: {
        wire.Send(cutAt(Arrange(steps_.LastFrame()), step.at));
        if (streaming) wire.Quiet(kCutPause);
        break;
    }
    case Step::Kind::Gap: {
        // Arranged once for both parts; a second call could shuffle anew, and the halves would
        // then repeat some positions and lack others.
        const auto frame = Arrange(steps_.LastFrame());
        const auto first = cutAt(frame, step.at);
        wire.Send(first);
        wire.Quiet(Ms(step.ms));
        wire.Send(std::vector<uint8_t>(frame.begin() + static_cast<long>(first.size()), frame.end()));
        break;
    }
    case Step::Kind::HangUp:
        wire.HangUp(step.ms > 0 ? std::optional<Nanos>(Ms(step.ms)) : std::nullopt);
        break;
    case Step::Kind::Delay:
    // NextStep has applied these already, so there is nothing to send.
    case Step::Kind::Order:
        break;
    }
}

std::vector<uint8_t> Meter::Noise(int count) {
    std::vector<uint8_t> bytes;
    std::uniform_int_distribution<int> byte(0, 255);
    // Draws again until enough bytes pass IsNoise, so a meter must accept at least one byte value
    // or this never ends. random_ starts from a fixed seed, which makes runs repeatable.
    while (static_cast<int>(bytes.size()) < count) {
        const auto b = static_cast<uint8_t>(byte(random_));
        if (IsNoise(b)) bytes.push_back(b);
    }
    return bytes;
}

// "-12.34" with 4 digits gives minus, the digits 1234 and pointBefore {0, 0, 1, 0, 0}. Sign and
// points do not count as digits, blanks do, and a "-" further on is an ordinary character.
DisplayText ParseDisplayText(const std::string& text, std::size_t digits) {
    DisplayText display;
    std::size_t at = 0;
    if (!text.empty() && text[0] == '-') {
        display.minus = true;
        at = 1;
    }
    bool point = false;
    for (; at < text.size(); ++at) {
        if (text[at] == '.') {
            if (point) throw FrameError("two points in a row: \"" + text + "\"");
            point = true;
            continue;
        }
        display.digits.push_back(text[at]);
        display.pointBefore.push_back(point);
        point = false;
    }
    // Pushed even without a trailing point, so that back() is valid for any text.
    display.pointBefore.push_back(point);
    if (display.digits.size() != digits)
        throw FrameError("expected " + std::to_string(digits) + " display characters: \"" + text + "\"");
    return display;
}

uint8_t SegmentsOf(char character, const std::vector<SegmentCode>& table) {
    const auto find = [&table](char wanted) -> std::optional<uint8_t> {
        for (const auto& code : table)
            if (code.character == wanted) return code.segments;
        return std::nullopt;
    };
    // The table comes first, so a meter with its own pattern for "S" keeps it and the alias only
    // fills in where there is none.
    if (const auto segments = find(character)) return *segments;
    for (const auto& alias : kAliases)
        if (alias.written == character)
            if (const auto segments = find(alias.shown)) return *segments;
    throw FrameError(std::string("the display cannot show '") + character + "'");
}

} // namespace serialemu
