#pragma once
// A 6232w meter on the scripted serial device: it answers every byte written with two bytes, the
// second the echo, a few milliseconds later, and after the attention byte and a command byte twice
// sends that command's data. A test can change the answer to any byte written.
#include "platform/serial/FakeSerialPort.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace meter6232w {

constexpr uint8_t kAttentionByte = 0x5A;
constexpr uint8_t kAbortByte = 0x7E;
constexpr uint64_t kAnswerDelayMs = 3;

inline std::vector<uint8_t> GoodEcho(uint8_t command) {
    return {0x00, static_cast<uint8_t>(command >> 1)};
}

class FakeMeter {
public:
    explicit FakeMeter(serial::FakeDevice& device) {
        device.SetResponder([this](serial::FakeDevice& d, const serial::FakeEvent& e) { OnEvent(d, e); });
    }

    // The answer to the nth writing (counted from 1) of a byte; none: a good echo.
    std::function<std::optional<std::vector<uint8_t>>(uint8_t byte, int nth)> Answer;
    // What follows a complete transaction of a command.
    std::map<uint8_t, std::vector<uint8_t>> Data;

private:
    void OnEvent(serial::FakeDevice& device, const serial::FakeEvent& event) {
        if (event.kind != serial::FakeEvent::Kind::Write) return;
        for (const uint8_t byte : event.bytes) {
            const int nth = ++counts_[byte];
            std::vector<uint8_t> answer = GoodEcho(byte);
            if (Answer)
                if (auto scripted = Answer(byte, nth)) answer = *scripted;
            written_.push_back(byte);
            const std::size_t n = written_.size();
            const bool complete = n >= 3 && written_[n - 3] == kAttentionByte && written_[n - 2] == byte &&
                                  byte != kAttentionByte;
            if (complete && Data.count(byte) != 0) answer.insert(answer.end(), Data[byte].begin(), Data[byte].end());
            device.FeedAt(device.Now() + kAnswerDelayMs, answer, 1);
        }
    }

    std::map<uint8_t, int> counts_;
    std::vector<uint8_t> written_;
};

} // namespace meter6232w
